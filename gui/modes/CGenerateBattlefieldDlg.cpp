/*
 * Lets the user set up a generated battlefield and see the resulting landscape before accepting
 * it. The constructor merges the caller's form with the role table and options kept in QSettings,
 * then builds the controls from that form. A control change leads, at once or after a short pause,
 * to UpdatePreviewNow, which reads the controls into a copy of the form, generates a landscape and
 * renders it through a private document. Only accept() writes the controls back to form_ and to
 * the settings, so a cancelled dialog leaves both as they were. roles_ holds the current role
 * table, of which the combo boxes show just the first tile per role, and found_ keeps the caller's
 * table for comparison and reset.
 */
#include "modes/CGenerateBattlefieldDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <type_traits>

#include "common/DisplayScale.h"
#include "common/FieldChecks.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"
#include "view/FieldRenderer.h"

namespace {

using ov::DisplayScale;
using ov::TerrainRole;

constexpr int kPreviewSide = 340;  // the preview's largest side, in pixels at scale 1
constexpr int kPreviewPause = 80;  // ms of quiet before the preview follows the controls
constexpr int kNoTileRow = 0;      // the tile list's first row: the role is left out

// The options last generated with; the size is the battlefield's own.
const QString kOptionsGroup = QStringLiteral("BattlefieldGenerator/options");

// The position in this list is the value kept in form.water and in the settings: picking "Lake"
// stores 2. Reordering the names would change the meaning of stored options, and a new entry also
// needs the clamp to 0..3 in BuildOptions widened.
const char* const kWaterNames[] = {"None", "River", "Lake", "Coast"};

// One settings key per working folder: its full path, encoded so the path's separators
// make no settings groups.
QString RolesKey(const std::string& gameFolder, const std::string& workingFolder) {
  // The error_code overload reports failure instead of throwing. On success, different spellings
  // of one folder, such as a path with "..", share a key; on failure the joined path is used as it
  // stands.
  std::error_code error;
  std::filesystem::path folder = std::filesystem::path(gameFolder) / workingFolder;
  const std::filesystem::path full = std::filesystem::weakly_canonical(folder, error);
  if (!error) folder = full;
  return QStringLiteral("BattlefieldGenerator/roles/") +
         QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(folder.string())));
}

}  // namespace

// Gives nullopt when nothing is stored for the folder, which is how the constructor knows to keep
// the roles of its form. The slots are not checked against a terrain table here, so a caller has
// to do that itself.
std::optional<ov::TerrainRoles> CGenerateBattlefieldDlg::RememberedRoles(
    const std::string& gameFolder, const std::string& workingFolder) {
  const QVariant text = QSettings().value(RolesKey(gameFolder, workingFolder));
  if (!text.isValid()) return std::nullopt;
  return ov::RolesFromText(text.toString().toStdString());
}

// The order of the steps matters: form_ must be final before the controls take their opening
// values from it, and the timer must exist before BuildOptions, whose controls can start it.
// found_ is taken from the parameter, so the remembered roles put into form_ below do not touch
// it.
CGenerateBattlefieldDlg::CGenerateBattlefieldDlg(const COVDoc& doc, const CBitmapSets& sets,
                                                 const ov::GenerateForm& form, QWidget* parent)
    : QDialog(parent),
      doc_(doc),
      sets_(sets),
      form_(form),
      found_(ov::RolesOf(form)),
      previewDoc_(std::make_unique<COVDoc>(ov::Platform{}, doc.gameFolder)) {
  setObjectName(QStringLiteral("generateBattlefieldDialog"));
  setWindowTitle(QStringLiteral("Generate Battlefield"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (std::optional<ov::TerrainRoles> remembered =
          RememberedRoles(doc.gameFolder, doc.workingFolderName)) {
    // A slot emptied since then is no tile any more.
    for (std::vector<int32_t>& tiles : remembered->tiles)
      std::erase_if(tiles, [&](int32_t slot) {
        // A negative slot becomes a huge size_t, so the bounds test drops it before the table is
        // indexed.
        return size_t(slot) >= doc.terrainTypes.size() ||
               !ov::IsNamedTerrainSlot(doc.terrainTypes[size_t(slot)]);
      });
    form_.roles.assign(remembered->tiles.begin(), remembered->tiles.end());
  }
  // From here on roles_ may differ from found_: it includes the remembered table, if there was
  // one.
  roles_ = ov::RolesOf(form_);
  RestoreOptions(form_);

  previewDoc_->terrainTypes = doc.terrainTypes;
  // The renderer refers to *previewDoc_. The header declares renderer_ after previewDoc_, so it is
  // destroyed first; keep that order.
  renderer_ = std::make_unique<ov::FieldRenderer>(*previewDoc_, sets_);
  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(kPreviewPause);
  connect(previewTimer_, &QTimer::timeout, this, &CGenerateBattlefieldDlg::UpdatePreviewNow);

  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(DisplayScale::X(12));
  auto* options = new QGroupBox(QStringLiteral("Landscape"), this);
  BuildOptions(options);
  auto* roles = new QGroupBox(QStringLiteral("Terrain for Each Role"), this);
  BuildRoleTable(roles);
  auto* left = new QVBoxLayout;
  left->addWidget(options);
  left->addStretch(1);
  columns->addLayout(left);
  columns->addWidget(roles);
  columns->addWidget(BuildPreview(), 1);
  layout->addLayout(columns, 1);

  auto* generate = new QPushButton(QStringLiteral("&Generate"), this);
  generate->setObjectName(QStringLiteral("generate"));
  generate->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  // accept() is virtual, so the click reaches this class's override with its seed check and
  // saving, although the base class is named here.
  connect(generate, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(generate);
  buttons->addSpacing(12);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Has to come last, since it reads all the controls and writes to the preview and notes labels.
  // It also stops a timer started while the controls were being set up.
  UpdatePreviewNow();
}

// Defined here because the header only forward-declares COVDoc and FieldRenderer, and unique_ptr
// needs the complete types to delete them.
CGenerateBattlefieldDlg::~CGenerateBattlefieldDlg() = default;

void CGenerateBattlefieldDlg::BuildOptions(QWidget* box) {
  using Size = ov::DrawDialogsUi::FieldSize;
  auto* form = new QFormLayout(box);
  auto spin = [this](const char* name, int min, int max, int value, const char* suffix = "") {
    auto* s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(name));
    // The range goes in before the value, because setValue clamps to the range then in force. A
    // remembered value outside the limits therefore opens at the nearest one. The signal is
    // connected only afterwards, so these calls schedule no preview.
    s->setRange(min, max);
    s->setValue(value);
    s->setSuffix(QString::fromLatin1(suffix));
    s->setAlignment(Qt::AlignRight);
    connect(s, &QSpinBox::valueChanged, this, &CGenerateBattlefieldDlg::SchedulePreview);
    return s;
  };

  seed_ = new QLineEdit(QString::number(form_.seed), this);
  seed_->setObjectName(QStringLiteral("seed"));
  // The pattern limits typing to digits but does not guarantee a seed: an empty field and
  // 4294967296, one more than 32 bits hold, both pass it. ReadControls catches these.
  seed_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), seed_));
  seed_->setAlignment(Qt::AlignRight);
  seed_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
  connect(seed_, &QLineEdit::textChanged, this, &CGenerateBattlefieldDlg::SchedulePreview);
  auto* newSeed = new QPushButton(QStringLiteral("&New Seed"), this);
  newSeed->setObjectName(QStringLiteral("newSeed"));
  // setText starts the preview timer through textChanged; UpdatePreviewNow stops it again, so a
  // new seed is drawn once and without the pause.
  connect(newSeed, &QPushButton::clicked, this, [this] {
    seed_->setText(QString::number(ov::NewSeed()));
    UpdatePreviewNow();
  });
  auto* seedRow = new QHBoxLayout;
  seedRow->addWidget(seed_, 1);
  seedRow->addWidget(newSeed);
  auto* seedLabel = new QLabel(QStringLiteral("&Seed:"), this);
  seedLabel->setBuddy(seed_);
  form->addRow(seedLabel, seedRow);

  width_ = spin("fieldWidth", Size::kMinWidth, Size::kMaxWidth, form_.width);
  height_ = spin("fieldHeight", Size::kMinHeight, Size::kMaxHeight, form_.height);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(width_);
  sizeRow->addWidget(new QLabel(QStringLiteral("x"), this));
  sizeRow->addWidget(height_);
  sizeRow->addStretch();
  auto* sizeLabel = new QLabel(QStringLiteral("Si&ze:"), this);
  sizeLabel->setBuddy(width_);
  form->addRow(sizeLabel, sizeRow);

  water_ = new QComboBox(this);
  water_->setObjectName(QStringLiteral("water"));
  for (const char* name : kWaterNames) water_->addItem(QString::fromLatin1(name));
  // The value may come from the settings, so it is forced onto one of the four rows.
  water_->setCurrentIndex(std::clamp(form_.water, 0, 3));
  connect(water_, &QComboBox::currentIndexChanged, this, &CGenerateBattlefieldDlg::SchedulePreview);
  form->addRow(QStringLiteral("&Water:"), water_);

  using Form = ov::GenerateForm;
  roads_ = spin("roads", 0, Form::kMaxRoads, form_.roads);
  form->addRow(QStringLiteral("&Roads:"), roads_);
  woods_ = spin("woodsPercent", 0, Form::kMaxPercent, form_.woodsPercent, " %");
  form->addRow(QStringLiteral("W&oods:"), woods_);
  fields_ = spin("fieldsPercent", 0, Form::kMaxPercent, form_.fieldsPercent, " %");
  form->addRow(QStringLiteral("&Fields:"), fields_);
  // Woods and fields share the land: each leaves the other the rest.
  auto share = [this] {
    // With woods at 30, fields can go up to kMaxPercent - 30. Lowering a maximum below the current
    // value lowers the value too, which emits valueChanged and runs this again; it settles because
    // the second pass finds nothing left to cut.
    woods_->setMaximum(Form::kMaxPercent - fields_->value());
    fields_->setMaximum(Form::kMaxPercent - woods_->value());
  };
  connect(woods_, &QSpinBox::valueChanged, this, share);
  connect(fields_, &QSpinBox::valueChanged, this, share);
  // Applies the limit to the opening values. If together they exceed it, woods give way first, as
  // their maximum is set first. This can start the preview timer, but it fires only from the event
  // loop, after the constructor has built the remaining controls.
  share();
  villages_ = spin("villages", 0, Form::kMaxVillages, form_.villages);
  form->addRow(QStringLiteral("&Villages:"), villages_);

  setupAreas_ = new QCheckBox(QStringLiteral("Setup &areas for both sides"), this);
  setupAreas_->setObjectName(QStringLiteral("setupAreas"));
  setupAreas_->setChecked(form_.setupAreas);
  connect(setupAreas_, &QCheckBox::toggled, this, &CGenerateBattlefieldDlg::SchedulePreview);
  form->addRow(setupAreas_);
  objectives_ = new QCheckBox(QStringLiteral("O&bjectives in the villages"), this);
  objectives_->setObjectName(QStringLiteral("objectives"));
  objectives_->setChecked(form_.objectives);
  connect(objectives_, &QCheckBox::toggled, this, &CGenerateBattlefieldDlg::SchedulePreview);
  form->addRow(objectives_);
}

void CGenerateBattlefieldDlg::BuildRoleTable(QWidget* box) {
  // One list of tiles serves every role's box: "no tile" first, then each named slot with
  // its picture.
  const QSize icon(DisplayScale::X(20), DisplayScale::Y(20));
  tiles_ = new QStandardItemModel(this);
  auto* none = new QStandardItem(QStringLiteral("(no tile: left out)"));
  // The -1 marks "no tile" for RoleChosen, which treats a negative slot as an empty list.
  none->setData(-1, Qt::UserRole);
  tiles_->appendRow(none);
  for (int slot = 0; slot < int(doc_.terrainTypes.size()); ++slot) {
    const CTerrain& t = doc_.terrainTypes[size_t(slot)];
    if (!ov::IsNamedTerrainSlot(t)) continue;
    auto* item = new QStandardItem(QStringLiteral("%1  %2").arg(slot).arg(ov::ToQString(t.name)));
    // Rows and slots differ because unnamed slots are skipped: if slots 0 and 1 have no name, slot
    // 2 sits in row 1. The slot is therefore stored with the item and looked up by data, never by
    // row.
    item->setData(slot, Qt::UserRole);
    const QImage tile = sets_.terrainSheet.copy(
        QRect(sets_.TerrainTileOrigin(slot), QSize(ov::kSquarePixels, ov::kSquarePixels)));
    if (!tile.isNull()) item->setIcon(QPixmap::fromImage(tile.scaled(icon)));
    tiles_->appendRow(item);
  }

  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(DisplayScale::Y(3));
  grid->setColumnStretch(1, 1);
  for (int r = 0; r < ov::kTerrainRoles; ++r) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("role%1").arg(r));
    combo->setModel(tiles_);
    combo->setIconSize(icon);
    combo->setMaxVisibleItems(20);
    combo->setMinimumContentsLength(15);
    // Keeps a long terrain name from widening the box; the width follows the 15 characters set
    // above plus the icon.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    roleTiles_[size_t(r)] = combo;
    auto* label = new QLabel(
        QString::fromLatin1(ov::TerrainRoleName(TerrainRole(r))) + QLatin1Char(':'), this);
    label->setBuddy(combo);
    auto* variety = new QLabel(this);
    variety->setObjectName(QStringLiteral("roleVariety%1").arg(r));
    roleVariety_[size_t(r)] = variety;
    grid->addWidget(label, r, 0);
    grid->addWidget(combo, r, 1);
    grid->addWidget(variety, r, 2);
  }
  ShowRoles(roles_);
  // activated is emitted only for a choice by the user. With currentIndexChanged, the
  // setCurrentIndex calls in ShowRoles would come back into RoleChosen and replace tile lists that
  // nobody touched.
  for (int r = 0; r < ov::kTerrainRoles; ++r)
    connect(roleTiles_[size_t(r)], &QComboBox::activated, this, [this, r] { RoleChosen(r); });

  auto* reset = new QPushButton(QStringLiteral("Roles as Fo&und"), this);
  reset->setObjectName(QStringLiteral("rolesAsFound"));
  reset->setToolTip(QStringLiteral("The tiles found for each role in the terrain table"));
  connect(reset, &QPushButton::clicked, this, [this] {
    // Once roles_ equals found_ again, accept() removes the folder's stored table instead of
    // writing one.
    roles_ = found_;
    ShowRoles(roles_);
    UpdatePreviewNow();
  });
  grid->addWidget(reset, ov::kTerrainRoles, 1, 1, 2, Qt::AlignLeft);
}

QWidget* CGenerateBattlefieldDlg::BuildPreview() {
  auto* box = new QGroupBox(QStringLiteral("Preview"), this);
  auto* layout = new QVBoxLayout(box);
  preview_ = new QLabel(box);
  preview_->setObjectName(QStringLiteral("preview"));
  // The fixed size lets UpdatePreviewNow scale to preview_->size() in the constructor, before any
  // layout has run.
  preview_->setFixedSize(DisplayScale::X(kPreviewSide), DisplayScale::Y(kPreviewSide));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setToolTip(
      QStringLiteral("Shaded: side A's setup area blue, side B's cyan, the objectives red"));
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  notes_ = new QLabel(box);
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setWordWrap(true);
  notes_->setFixedWidth(DisplayScale::X(kPreviewSide));
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(notes_, 1);
  return box;
}

// Brings the combo boxes and variety labels in line with `roles` without changing roles_. A role
// with tiles {5, 6, 7} shows slot 5 and "+2 like it".
void CGenerateBattlefieldDlg::ShowRoles(const ov::TerrainRoles& roles) {
  for (int r = 0; r < ov::kTerrainRoles; ++r) {
    const std::vector<int32_t>& tiles = roles.tiles[size_t(r)];
    QComboBox* combo = roleTiles_[size_t(r)];
    // findData gives -1 for a slot that is not in the list; the box then falls back to the "no
    // tile" row.
    const int row = tiles.empty() ? kNoTileRow : combo->findData(tiles.front(), Qt::UserRole);
    combo->setCurrentIndex(row < 0 ? kNoTileRow : row);
    const size_t more = tiles.empty() ? 0 : tiles.size() - 1;
    roleVariety_[size_t(r)]->setText(more == 0 ? QString()
                                               : QStringLiteral("+%1 like it").arg(more));
    roleVariety_[size_t(r)]->setToolTip(
        more == 0 ? QString()
                  : QStringLiteral("Numbered variations of the tile, mixed in for variety"));
  }
}

// Replaces the role's whole list, not just its first tile, with the chosen tile and its
// variations. ShowRoles runs again because the number of variations changes with the tile.
void CGenerateBattlefieldDlg::RoleChosen(int role) {
  const int slot = roleTiles_[size_t(role)]->currentData(Qt::UserRole).toInt();
  roles_.tiles[size_t(role)] =
      slot < 0 ? std::vector<int32_t>{} : ov::TileAndVariations(doc_.terrainTypes, slot);
  ShowRoles(roles_);
  UpdatePreviewNow();
}

// Fills in everything even when the seed is unusable; form.seed then keeps the value the caller
// passed in. The preview ignores the result and carries on with that seed, while accept() stops on
// it.
bool CGenerateBattlefieldDlg::ReadControls(ov::GenerateForm& form) const {
  bool ok = false;
  const uint seed = seed_->text().trimmed().toUInt(&ok);
  if (ok) form.seed = uint32_t(seed);
  form.width = width_->value();
  form.height = height_->value();
  form.water = water_->currentIndex();
  form.roads = roads_->value();
  form.woodsPercent = woods_->value();
  form.fieldsPercent = fields_->value();
  form.villages = villages_->value();
  form.setupAreas = setupAreas_->isChecked();
  form.objectives = objectives_->isChecked();
  // Taken from roles_ rather than from the combo boxes, which know only the first tile of each
  // role.
  form.roles.assign(roles_.tiles.begin(), roles_.tiles.end());
  return ok;
}

// Starting a running timer begins its interval anew: changes at 0, 50 and 100 ms lead to one
// preview at about 180 ms.
void CGenerateBattlefieldDlg::SchedulePreview() { previewTimer_->start(); }

void CGenerateBattlefieldDlg::UpdatePreviewNow() {
  // Drops a pending update, which would only draw the same landscape again.
  previewTimer_->stop();
  ov::GenerateForm form = form_;
  ReadControls(form);  // a seed being typed keeps the last whole one
  const ov::Landscape land =
      ov::GenerateLandscape(ov::OptionsOf(form), ov::RolesOf(form), doc_.terrainTypes);
  previewDoc_->battlefield = land.field;
  previewDoc_->fieldWidth = land.width;
  previewDoc_->fieldHeight = land.height;
  // Called once the new field and its dimensions are in place and before the picture is rebuilt,
  // so that neither step works on the previous landscape.
  previewDoc_->ComputeSizes();
  renderer_->RebuildPicture({ov::FieldRenderer::PictureMarks::none, false});
  QImage picture =
      renderer_->Image().scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  ShadeAreas(picture, land);
  preview_->setPixmap(QPixmap::fromImage(picture));

  QStringList notes;
  for (const std::string& note : land.notes) notes << ov::ToQString(note);
  notes_->setText(notes.join(QLatin1Char('\n')));
}

void CGenerateBattlefieldDlg::ShadeAreas(QImage& picture, const ov::Landscape& land) const {
  // The Draw tools' marks would hide the tiles at this size: the areas are shaded instead,
  // in the marks' colours.
  if (land.width <= 0) return;
  // Pixels per square after scaling. At scale 1, a field 80 wide in a picture 340 wide gives 4.25,
  // which is why the rectangles below use fractions. The same side serves for the height, since
  // the picture was scaled with its aspect ratio kept.
  const double side = double(picture.width()) / land.width;
  const QColor setupA(ov::FieldRenderer::kBlue), setupB(ov::FieldRenderer::kCyan);
  const QColor objective(ov::FieldRenderer::kRed);
  constexpr uint8_t kObjectives =
      CField::kObjectiveA1 | CField::kObjectiveA2 | CField::kObjectiveB1 | CField::kObjectiveB2;
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  for (int y = 0; y < land.height; ++y)
    for (int x = 0; x < land.width; ++x) {
      // The first match wins, so a square in both a setup area and an objective gets the setup
      // colour. Squares in none of the areas are left as drawn.
      QColor shade;
      if (land.field.HasArea(x, y, CField::kSetupA))
        shade = setupA;
      else if (land.field.HasArea(x, y, CField::kSetupB))
        shade = setupB;
      else if (land.field.HasArea(x, y, kObjectives))
        shade = objective;
      else
        continue;
      // 80 of 255 is a little under a third opaque, so the tiles stay visible through the colour.
      shade.setAlpha(80);
      painter.fillRect(QRectF(x * side, y * side, side, side), shade);
    }
}

// Width and height are left out on purpose of the form: they stay those the caller passed. An
// option with no stored value keeps the caller's value as well.
void CGenerateBattlefieldDlg::RestoreOptions(ov::GenerateForm& form) {
  QSettings settings;
  settings.beginGroup(kOptionsGroup);
  // The type to convert to comes from the form field itself, so one lambda serves numbers and
  // flags. The reference has to be stripped because decltype of `value` is a reference type.
  // Ranges are not checked here; the controls clamp what they are given.
  auto restore = [&](const char* key, auto& value) {
    const QVariant v = settings.value(QString::fromLatin1(key));
    if (v.isValid()) value = v.value<std::remove_reference_t<decltype(value)>>();
  };
  restore("seed", form.seed);
  restore("water", form.water);
  restore("roads", form.roads);
  restore("woodsPercent", form.woodsPercent);
  restore("fieldsPercent", form.fieldsPercent);
  restore("villages", form.villages);
  restore("setupAreas", form.setupAreas);
  restore("objectives", form.objectives);
}

// The keys must match those in RestoreOptions, or an option silently opens with the caller's value
// next time.
void CGenerateBattlefieldDlg::RememberOptions(const ov::GenerateForm& form) {
  QSettings settings;
  settings.beginGroup(kOptionsGroup);
  settings.setValue(QStringLiteral("seed"), form.seed);
  settings.setValue(QStringLiteral("water"), form.water);
  settings.setValue(QStringLiteral("roads"), form.roads);
  settings.setValue(QStringLiteral("woodsPercent"), form.woodsPercent);
  settings.setValue(QStringLiteral("fieldsPercent"), form.fieldsPercent);
  settings.setValue(QStringLiteral("villages"), form.villages);
  settings.setValue(QStringLiteral("setupAreas"), form.setupAreas);
  settings.setValue(QStringLiteral("objectives"), form.objectives);
}

void CGenerateBattlefieldDlg::accept() {
  // Works on a copy, so that returning early over a bad seed leaves form_, and with it Result(),
  // unchanged and stores nothing.
  ov::GenerateForm form = form_;
  if (!ReadControls(form)) {
    uint32_t seed = 0;
    if (!ov::ReadUnsignedField(seed_, seed)) return;
  }
  form_ = form;
  RememberOptions(form_);
  // A table as found needs no remembering: it follows the terrain table as it changes.
  const QString key = RolesKey(doc_.gameFolder, doc_.workingFolderName);
  // Without a key, RememberedRoles gives nullopt and the next dialog for this folder starts from
  // the roles its caller found.
  if (roles_ == found_)
    QSettings().remove(key);
  else
    QSettings().setValue(key, QString::fromStdString(ov::RolesText(roles_)));
  QDialog::accept();
}
