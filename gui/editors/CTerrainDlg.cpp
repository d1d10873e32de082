/*
 * Lays out the terrain editor and connects it to one slot of the document. Each control is bound
 * to a member, mostly of values_, so reading and writing the controls moves the whole record at
 * once. The base class runs paging, copying from a slot, defaults and import; the name, the
 * changes-to slot and copying to a range have their own operations here. Two blocks of tiles, for
 * the shown terrain and for the one it changes to, are painted directly on the dialog, in a space
 * the head layout leaves free.
 */
#include "editors/CTerrainDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <tuple>

#include "common/DisplayScale.h"
#include "common/TextCodec.h"
#include "editors/ImportGroup.h"
#include "editors/PagingRow.h"
#include "model/COVDoc.h"
#include "modes/TerrainPalette.h"
#include "view/CBitmapSets.h"

namespace {

using ov::DisplayScale;
using ov::TerrainFields;

constexpr int kTile = ov::kTerrainTileSize;
// The side of a painted block in pixels. Display scaling moves a block's origin but leaves this
// size alone.
constexpr int kBlockSize = CTerrainDlg::kBlockTiles * kTile;

// The order matters in these lists: ListControl binds the box to a plain int and gives the items
// no data of their own. "x1" stands at position 0 and "Impassable" at 7.
const char* const kMovementItems[] = {"x1", "x1.5", "x2", "x2.5", "x3", "x3.5", "x4", "Impassable"};
const char* const kPathItems[] = {"None", "Small", "Medium", "Large"};
const char* const kSizeItems[] = {"1x1", "3x3", "5x5"};

QString L(const char* text) { return QString::fromLatin1(text); }

// A label with a second, smaller-print line under it ("Strength" over "(-100-100)").
QLabel* TwoLineLabel(const char* first, const char* second, QWidget* parent) {
  return ov::EditorLabel(L(first) + QLatin1Char('\n') + L(second), parent);
}

}  // namespace

// A first slot outside the range opens slot 0 instead, so -1 gives 0 and so does kLastTerrainSlot
// + 1. BuildControls must come before LoadAndShow, which writes into the controls.
CTerrainDlg::CTerrainDlg(COVDoc& doc, const CBitmapSets& sets, int firstSlot, QWidget* parent)
    : CRecordEditorDlg(doc, sets,
                       firstSlot >= 0 && firstSlot <= ov::kLastTerrainSlot ? firstSlot : 0,
                       ov::kLastTerrainSlot, parent) {
  setObjectName(QStringLiteral("terrainDialog"));
  setWindowTitle(QStringLiteral("Customize Terrain"));
  BuildControls();
  LoadAndShow();
}

// The layout, the repaint requests and the painting all take the position from here, so they agree
// on where the block lies.
QPoint CTerrainDlg::CurrentBlockOrigin() {
  return QPoint(DisplayScale::X(kBlockLeft), DisplayScale::Y(kCurrentBlockTop));
}

QPoint CTerrainDlg::ChangesToBlockOrigin() {
  return QPoint(DisplayScale::X(kBlockLeft), DisplayScale::Y(kChangesToBlockTop));
}

// ---- Controls ---------------------------------------------------------------------------

void CTerrainDlg::BuildControls() {
  // Every control is bound as it is made, so the binding order is the reading order.
  // ---- Body: terrain values | flags and the dangerous-terrain attack | copy, import, buttons.
  QHBoxLayout* body = AddHeadAndBody(BuildHead());
  body->addLayout(BuildValues());
  // The damage and stun groups go into the layout made here, so they are built and bound after the
  // flags and the attack.
  QVBoxLayout* middle = BuildFlagsAndAttack();
  middle->addLayout(BuildDamageAndStun());
  middle->addStretch(1);
  body->addLayout(middle);
  body->addLayout(BuildCopyAndImport());
}

// The binder keeps `value` for later reads and writes, so it must point to something that lives as
// long as the dialog, such as a member. Calls without a range use the defaults declared with the
// method.
QLineEdit* CTerrainDlg::NumberControl(const char* name, int* value, int min, int max) {
  QLineEdit* f = ov::NumberField(name, 4, this);
  binder_.Int(f, value, min, max);
  return f;
}

QComboBox* CTerrainDlg::ListControl(const char* name, std::span<const char* const> items,
                                    int* value) {
  auto* l = new QComboBox(this);
  l->setObjectName(L(name));
  // The items go in before the box is bound, so a value written later finds its entry.
  for (const char* item : items) l->addItem(L(item));
  binder_.Choice(l, value);
  return l;
}

QCheckBox* CTerrainDlg::CheckControl(const QString& text, const char* name, bool* value) {
  auto* b = new QCheckBox(text, this);
  b->setObjectName(L(name));
  binder_.Check(b, value);
  return b;
}

QHBoxLayout* CTerrainDlg::BuildHead() {
  // ---- Top: the tile blocks' place, the slot, the name and the changes-to slot.
  auto* top = new QHBoxLayout;
  // Both blocks start at the same left edge, so the lower one alone tells how much room the pair
  // needs.
  const QPoint lowest = ChangesToBlockOrigin();
  // Holds the place of the painted blocks, which no layout knows about. Block positions count from
  // the dialog's corner but the layout starts inside its margin, so the margin comes off: with a
  // margin of 10, a block ending at x = 200 needs a spacer 190 wide.
  top->addItem(new QSpacerItem(lowest.x() + kBlockSize - DisplayScale::X(kMargin),
                               lowest.y() + kBlockSize - DisplayScale::Y(kMargin),
                               QSizePolicy::Fixed, QSizePolicy::Fixed));
  top->addSpacing(DisplayScale::X(14));
  auto* head = new QGridLayout;
  head->setHorizontalSpacing(8);
  head->setVerticalSpacing(6);
  top->addLayout(head, 1);

  // ConnectPaging sets paging_, which the next lines use, so it has to come first.
  ConnectPaging(new PagingRow("terrainIndex", this));
  head->addWidget(ov::EditorLabel(QStringLiteral("Terrain Index"), this), 0, 0);
  head->addWidget(paging_, 0, 1, 1, 2);
  // Since the slot field is bound, an operation that reads the controls checks it too; only
  // ApplyTypedSlot leaves it out.
  binder_.Int(paging_->Field(), &values_.slot, 0, ov::kLastTerrainSlot);

  name_ = ov::TextField("terrainName", 26, this);
  // Multiplying before dividing keeps the half in integer arithmetic: a minimum width of 201 gives
  // 301, where 3 / 2 taken first would give 201.
  name_->setMaximumWidth(name_->minimumWidth() * 3 / 2);
  head->addWidget(ov::EditorLabel(QStringLiteral("Terrain Name"), this), 1, 0);
  head->addWidget(name_, 1, 1, 1, 2);
  binder_.Text(name_, &values_.name, ov::kMaxTerrainNameChars);
  ov::WhenFocusLeaves(name_, [this] { Act([&] { NameLeft(); }); });

  // This row is not given to ConnectPaging, because its steps change a value of the shown record
  // and not the slot being shown.
  changesToRow_ = new PagingRow("changesTo", this);
  head->addWidget(ov::EditorLabel(QStringLiteral("Changes to Terrain"), this), 2, 0);
  head->addWidget(changesToRow_, 2, 1);
  binder_.Int(changesToRow_->Field(), &values_.changesTo, 0, ov::kLastTerrainSlot);
  connect(changesToRow_, &PagingRow::paged, this,
          [this](ov::PageStep step) { Act([&] { PageChangesTo(step); }); });
  ov::WhenFocusLeaves(changesToRow_->Field(), [this] { Act([&] { ChangesToLeft(); }); });
  changesToName_ = ov::TextField("changesToName", 26, this);
  changesToName_->setMaximumWidth(changesToName_->minimumWidth() * 3 / 2);
  // Display only: the field is not bound, so its text is never read back, and WriteControls and
  // NameLeft fill it from values_.
  changesToName_->setReadOnly(true);
  changesToName_->setFocusPolicy(Qt::NoFocus);
  head->addWidget(changesToName_, 3, 1, 1, 2);

  coordinates_ = ov::EditorLabel(QString(), this);
  coordinates_->setObjectName(QStringLiteral("coordinates"));
  head->addWidget(coordinates_, 4, 0, 1, 3);
  head->setColumnStretch(2, 1);
  // The empty row below the last one takes the spare height, so the rows above stay together at
  // the top.
  head->setRowStretch(5, 1);
  return top;
}

QGridLayout* CTerrainDlg::BuildValues() {
  auto* values = new QGridLayout;
  values->setHorizontalSpacing(6);
  values->setVerticalSpacing(5);
  // Shared by addRow and the loop below. The eight addRow calls use rows 0 to 7 and the loop rows
  // 8 and 9, which leaves 10 for the stretch at the end.
  int row = 0;
  auto addRow = [&](const char* label, QWidget* w) {
    values->addWidget(ov::EditorLabel(L(label), this), row, 0);
    // The row moves on only with the second widget, so a label and its control share a line.
    values->addWidget(w, row++, 1, Qt::AlignLeft);
  };
  // The control is made, and so bound, as an argument before addRow places it; the order of these
  // calls is therefore also the reading order.
  addRow("Toughness (1-100)", NumberControl("toughness", &values_.toughness));
  addRow("Save (0-100)", NumberControl("save", &values_.save));
  addRow("Movement Modifier",
         ListControl("movementModifier", kMovementItems, &values_.movementModifier));
  addRow("Following forces leave a path", ListControl("pathLeft", kPathItems, &values_.pathLeft));
  addRow("Number of Hits (100 = Indestructible)", NumberControl("hits", &values_.hits));
  addRow("Diminishes Visibility by (0-100%)",
         NumberControl("visibilityReduction", &values_.visibilityReduction));
  addRow("Diminishes Fire Power by (0-100%)",
         NumberControl("firePowerReduction", &values_.firePowerReduction));
  addRow("Chance of Triggering (0-100):       Small Unit",
         NumberControl("triggerChanceSmall", &values_.triggerChanceSmall));
  // These two continue the "Small Unit" line above, so their labels are set to the right, under
  // the end of that longer label. The member pointer picks the field of values_ to bind.
  for (const auto& [label, name, member] :
       {std::tuple{"Medium Unit", "triggerChanceMedium", &TerrainFields::triggerChanceMedium},
        std::tuple{"Large Unit", "triggerChanceLarge", &TerrainFields::triggerChanceLarge}}) {
    values->addWidget(ov::EditorLabel(L(label), this), row, 0, Qt::AlignRight);
    values->addWidget(NumberControl(name, &(values_.*member)), row++, 1, Qt::AlignLeft);
  }
  values->setRowStretch(row, 1);
  return values;
}

// The layout has no parent until BuildControls adds it to the body; the check boxes belong to the
// dialog from the start.
QVBoxLayout* CTerrainDlg::BuildFlagsAndAttack() {
  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(
      CheckControl(QStringLiteral("Blocks All Weapon Fire\nand Thermal Scans\n (used to "
                                  "separate parts of the field)"),
                   "blocksFireAndScans", &values_.blocksFireAndScans));
  middle->addWidget(CheckControl(QStringLiteral("\"Water\""), "water", &values_.water));
  middle->addWidget(
      CheckControl(QStringLiteral("Doesn't Show Dead"), "doesntShowDead", &values_.doesntShowDead));
  middle->addWidget(CheckControl(QStringLiteral("Vehicles Can Enter"), "vehiclesCanEnter",
                                 &values_.vehiclesCanEnter));
  middle->addWidget(CheckControl(QStringLiteral("Non-vehicles Can Enter"), "nonVehiclesCanEnter",
                                 &values_.nonVehiclesCanEnter));
  middle->addSpacing(6);
  middle->addWidget(
      CheckControl(QStringLiteral("Dangerous Terrain"), "dangerous", &values_.dangerous));
  middle->addWidget(CheckControl(QStringLiteral("Hidden from Gamer"), "hiddenFromGamer",
                                 &values_.hiddenFromGamer));
  middle->addWidget(CheckControl(QStringLiteral("Only Triggers Once"), "onlyTriggersOnce",
                                 &values_.onlyTriggersOnce));
  auto* attack = new QGridLayout;
  attack->setHorizontalSpacing(6);
  attack->setVerticalSpacing(4);
  attack->addWidget(ov::EditorLabel(QStringLiteral("Effect"), this), 0, 0);
  // The list spans the three columns that the ammo type, the size label and the size list share on
  // the next row.
  attack->addWidget(ListControl("damageEffect", ov::kTerrainEffectItems, &values_.damageEffect), 0,
                    1, 1, 3);
  attack->addWidget(TwoLineLabel("Ammo Type (1-8)", "(See Weapons)", this), 1, 0);
  attack->addWidget(NumberControl("ammoType", &values_.ammoType), 1, 1, Qt::AlignLeft);
  attack->addWidget(ov::EditorLabel(QStringLiteral("Size (1-3)"), this), 1, 2, Qt::AlignRight);
  attack->addWidget(ListControl("damageArea", kSizeItems, &values_.damageArea), 1, 3);
  attack->setColumnStretch(1, 1);
  middle->addLayout(attack);
  return middle;
}

QHBoxLayout* CTerrainDlg::BuildDamageAndStun() {
  auto* groups = new QHBoxLayout;
  auto* damage = new QGroupBox(QStringLiteral(" Damage "), this);
  damage->setObjectName(QStringLiteral("damageGroup"));
  // Installed on the group box, so a field made with the dialog as its parent moves into the box
  // when it is added here.
  auto* damageGrid = new QGridLayout(damage);
  damageGrid->setVerticalSpacing(4);
  damageGrid->addWidget(TwoLineLabel("Strength", "(-100-100)", damage), 0, 0);
  damageGrid->addWidget(NumberControl("damageStrength", &values_.damageStrength), 0, 1);
  damageGrid->addWidget(TwoLineLabel("Save", "(-100-100)", damage), 1, 0);
  damageGrid->addWidget(NumberControl("damageSave", &values_.damageSave), 1, 1);
  damageGrid->addWidget(ov::EditorLabel(QStringLiteral("Min (1-100)"), damage), 2, 0);
  damageGrid->addWidget(NumberControl("damageMin", &values_.damageMin), 2, 1);
  damageGrid->addWidget(ov::EditorLabel(QStringLiteral("Max (1-100)"), damage), 3, 0);
  damageGrid->addWidget(NumberControl("damageMax", &values_.damageMax), 3, 1);
  groups->addWidget(damage);
  auto* stun = new QGroupBox(QStringLiteral(" Stun "), this);
  stun->setObjectName(QStringLiteral("stunGroup"));
  auto* stunGrid = new QGridLayout(stun);
  stunGrid->setVerticalSpacing(4);
  stunGrid->addWidget(TwoLineLabel("Chance", "(0%-100%)", stun), 0, 0);
  // Spans columns 1 to 4, which the duration row fills with its two numbers and two words. In a
  // single column, the width of this field would push that row apart.
  stunGrid->addWidget(NumberControl("stunChance", &values_.stunChance), 0, 1, 1, 4, Qt::AlignLeft);
  stunGrid->addWidget(TwoLineLabel("Save", "(-100-100)", stun), 1, 0);
  stunGrid->addWidget(NumberControl("stunSave", &values_.stunSave), 1, 1, 1, 4, Qt::AlignLeft);
  stunGrid->addWidget(ov::EditorLabel(QStringLiteral("Duration :"), stun), 2, 0);
  stunGrid->addWidget(NumberControl("stunDurationMin", &values_.stunDurationMin), 2, 1);
  stunGrid->addWidget(ov::EditorLabel(QStringLiteral("to"), stun), 2, 2);
  stunGrid->addWidget(NumberControl("stunDurationMax", &values_.stunDurationMax), 2, 3);
  stunGrid->addWidget(ov::EditorLabel(QStringLiteral("turns"), stun), 2, 4);
  // Damage has four rows and stun three; the stretch takes the difference, so the stun rows are
  // not spread out.
  stunGrid->setRowStretch(3, 1);
  groups->addWidget(stun);
  return groups;
}

QVBoxLayout* CTerrainDlg::BuildCopyAndImport() {
  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  auto* copyTo = new QGridLayout;
  copyTo->setHorizontalSpacing(6);
  QPushButton* copyToButton =
      ov::EditorButton(QStringLiteral("Copy These Stats to Terrains"), "copyTo", this);
  copyTo->addWidget(copyToButton, 0, 0, 1, 5);
  // The copy fields are bound like the record's own, so a bad number here also stops paging or
  // "Finished" until it is corrected.
  copyTo->addWidget(NumberControl("copyFirst", &copyFirst_, 0, ov::kLastTerrainSlot), 1, 0);
  copyTo->addWidget(ov::EditorLabel(QStringLiteral("to"), this), 1, 1);
  copyTo->addWidget(NumberControl("copyLast", &copyLast_, 0, ov::kLastTerrainSlot), 1, 2);
  copyTo->addWidget(ov::EditorLabel(QStringLiteral("Step"), this), 1, 3);
  // A step of 0 passes this check and reaches CopyTerrainFieldsToRange as it is.
  copyTo->addWidget(NumberControl("copyStep", &copyStep_, 0, ov::kMaxCopyStep), 1, 4);
  // One check box serves both directions: CopyTo and CopyRecordFrom read the same flag.
  copyTo->addWidget(CheckControl(QStringLiteral("Include \"Changes to\" value"), "includeChangesTo",
                                 &includeChangesTo_),
                    2, 0, 1, 5);
  copyTo->setColumnStretch(5, 1);
  right->addLayout(copyTo);
  connect(copyToButton, &QPushButton::clicked, this, [this] { Act([&] { CopyTo(); }); });

  auto* copyFrom = new QHBoxLayout;
  QPushButton* copyFromButton =
      ov::EditorButton(QStringLiteral("Copy These Stats from Terrain"), "copyFrom", this);
  copyFrom->addWidget(copyFromButton);
  // copySource_ belongs to the base class, whose CopyFrom hands it to CopyRecordFrom.
  copyFrom->addWidget(NumberControl("copySource", &copySource_, 0, ov::kLastTerrainSlot));
  copyFrom->addStretch();
  right->addLayout(copyFrom);
  ConnectCopyFrom(copyFromButton);

  // Sets importGroup_, so it must come before the group is bound and placed.
  ConnectImport(new ImportGroup(QStringLiteral("Terrain"), this));
  importGroup_->Bind(binder_, import_, ov::kLastTerrainSlot);
  right->addWidget(importGroup_);
  right->addStretch(1);

  AddDefaultAndFinishedButtons(right, QStringLiteral("Finished"));
  return right;
}

// The binder fills the bound controls. The changes-to name and the coordinates are not bound and
// have to be set by hand.
void CTerrainDlg::WriteControls() {
  binder_.Write();
  changesToName_->setText(ov::ToQString(values_.changesToName));
  coordinates_->setText(ov::ToQString(values_.coordinatesText));
}

// Assigns into the same values_ object, so the addresses given to the binder stay valid when
// another slot is loaded.
void CTerrainDlg::LoadRecord() { values_ = ov::LoadTerrainFields(doc_, slot_); }

void CTerrainDlg::StoreRecord() { ov::StoreTerrainFields(doc_, slot_, values_); }

void CTerrainDlg::RepaintRecord() { RedrawTiles(); }

// update() only asks for a later paint, and that paint reads slot_ and values_ as they are by
// then. Only the two squares are requested, not the controls around them.
void CTerrainDlg::RedrawTiles() {
  update(QRect(CurrentBlockOrigin(), QSize(kBlockSize, kBlockSize)));
  update(QRect(ChangesToBlockOrigin(), QSize(kBlockSize, kBlockSize)));
}

// ---- Operations ---------------------------------------------------------------------------

void CTerrainDlg::PageChangesTo(ov::PageStep step) {
  // "<" at slot 0 and ">" at the last do nothing at all.
  if (!ov::PageTarget(values_.changesTo, step, ov::kLastTerrainSlot)) return;
  if (!ReadControls()) return;
  // The whole record is stored first, so the reload below does not lose what was typed in other
  // fields.
  StoreRecord();
  // The target is worked out again because reading the controls may have changed the value: if 5
  // was shown and the field now holds 9, ">" goes to 10. If the number read is already at the end,
  // it stays.
  const int from = values_.changesTo;
  ov::StoreTerrainChangesTo(doc_, slot_,
                            ov::PageTarget(from, step, ov::kLastTerrainSlot).value_or(from));
  LoadAndShow();
}

void CTerrainDlg::ChangesToLeft() {
  if (!ReadControls()) return;
  // Only the changes-to slot is stored; other typing not yet stored is replaced.
  ov::StoreTerrainChangesTo(doc_, slot_, values_.changesTo);
  // The reload brings in the name of the new changes-to slot and has its tiles painted.
  LoadAndShow();
}

// Stores the name alone and does not reload, so typing in the other fields stays in the controls
// and in values_.
void CTerrainDlg::NameLeft() {
  if (!ReadControls()) return;
  ov::StoreTerrainName(doc_, slot_, values_.name);
  // Read after the store, because a terrain may change to itself: if slot 4 changes to 4, the new
  // name must show in both places.
  values_.changesToName = ov::TerrainName(doc_, values_.changesTo);
  changesToName_->setText(ov::ToQString(values_.changesToName));
  RedrawTiles();
}

void CTerrainDlg::CopyTo() {
  if (!ReadControls()) return;
  // The source is values_ as just read, not the stored record, so typing not yet stored is copied
  // too. The controls are then rewritten from values_ without a reload.
  ov::CopyTerrainFieldsToRange(doc_, values_, copyFirst_, copyLast_, copyStep_, includeChangesTo_);
  WriteControls();
}

// Works from slot to slot within the document, unlike CopyTo. The result tells CopyFrom whether to
// reload; after a refusal the controls stay as they are.
bool CTerrainDlg::CopyRecordFrom(int source) {
  return ov::CopyTerrainStats(doc_, source, slot_, includeChangesTo_);
}

// Changes only the document; SetToDefault reloads the shown record afterwards.
void CTerrainDlg::DefaultRecords(bool all) {
  if (all)
    ov::DefaultAllTerrain(doc_);
  else
    ov::DefaultTerrain(doc_, slot_);
}

// import_ was filled when Import read the controls. A false result makes Import keep the shown
// values instead of loading the slot again.
bool CTerrainDlg::ImportRecords() { return ov::ImportTerrain(doc_, import_); }

// ---- Tiles --------------------------------------------------------------------------------

void CTerrainDlg::paintEvent(QPaintEvent* event) {
  // The base class paints first, so that the tiles come out on top of its background.
  QDialog::paintEvent(event);
  QPainter painter(this);
  PaintBlock(painter, CurrentBlockOrigin(), slot_);
  // Uses the value last loaded or read, so a number still being typed does not change the picture.
  PaintBlock(painter, ChangesToBlockOrigin(), values_.changesTo);
}

void CTerrainDlg::PaintBlock(QPainter& painter, QPoint origin, int slot) {
  // Where a slot's tile lies depends on whether the sheet is the narrow one, so the flag goes
  // along with the slot.
  const ov::SheetPoint corner = ov::TerrainTileOrigin(slot, sets_.narrowTerrainSheet);
  const QRect source(corner.x, corner.y, kTile, kTile);
  // The whole tile must lie on the sheet: one that sticks out by a single pixel counts as missing,
  // and an empty sheet holds none.
  const bool onSheet = sets_.terrainSheet.rect().contains(source);
  for (int r = 0; r < kBlockTiles; ++r)
    for (int c = 0; c < kBlockTiles; ++c) {
      // The same tile is repeated over the block; row 1, column 2 starts two tiles to the right of
      // the origin and one below it.
      const QPoint at = origin + QPoint(kTile * c, kTile * r);
      // A tile the sheet does not hold shows black.
      if (onSheet)
        painter.drawImage(at, sets_.terrainSheet, source);
      else
        painter.fillRect(QRect(at, QSize(kTile, kTile)), Qt::black);
    }
}
