/*
 * Edits the document's weapons one slot at a time, together with the ammo type names and each
 * weapon's icon position. Tables at the top describe most number fields and check boxes; the Build
 * functions create controls from them under object names, and BindControls finds those names again
 * and ties each control to a member of values_. Reading fills values_ from the controls,
 * StoreRecord puts it into the document, and LoadRecord with WriteControls goes the other way. The
 * icon is painted straight from the document, so a new position must be stored before it can show.
 */
#include "editors/CWeaponsDlg.h"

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

#include "common/DisplayScale.h"
#include "common/TextCodec.h"
#include "editors/ImportGroup.h"
#include "editors/PagingRow.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"

namespace {

using ov::DisplayScale;
using ov::WeaponFields;
using IntMember = int WeaponFields::*;
using BoolMember = bool WeaponFields::*;

// The left column's number rows: a label and one to three fields.
struct NumberRow {
  const char* label;
  // Object names of the row's fields. Entries left out are null, and the first null ends the row
  // both when building and when binding.
  const char* names[3];
  // members[i] is the value edited by the field names[i], so the two arrays must be filled in
  // step.
  IntMember members[3];
};
// The order here is both the order on screen and the order in which the fields are read. The
// ranges in the captions are plain text: these rows are bound without limits.
const NumberRow kNumberRows[] = {
    {"Damage Strength (1-100)", {"damageStrength"}, {&WeaponFields::damageStrength}},
    {"Max Range (1-100)", {"maxRange"}, {&WeaponFields::maxRange}},
    {"Long Range (1-100)", {"longRange"}, {&WeaponFields::longRange}},
    {"Short Range (1-100)", {"shortRange"}, {&WeaponFields::shortRange}},
    {"Short / Long Dam Str Bonus (-100 - +100)",
     {"shortRangeDamageBonus", "longRangeDamageBonus"},
     {&WeaponFields::shortRangeDamageBonus, &WeaponFields::longRangeDamageBonus}},
    {"Short / Long To Hit Bonus (-100 - +100)",
     {"shortRangeToHitBonus", "longRangeToHitBonus"},
     {&WeaponFields::shortRangeToHitBonus, &WeaponFields::longRangeToHitBonus}},
    {"Minimum Damage Per Square (-100-100)",
     {"minDamagePerSquare"},
     {&WeaponFields::minDamagePerSquare}},
    {"Maximum Damage Per Square (-100-100)",
     {"maxDamagePerSquare"},
     {&WeaponFields::maxDamagePerSquare}},
    {"Damage Save Mod. (-100 - +100)", {"damageSaveMod"}, {&WeaponFields::damageSaveMod}},
    {"Ammo (1-499, 500 = Unlimited)", {"ammo"}, {&WeaponFields::ammo}},
};
// Kept apart from kNumberRows because the "Damage is Prorated" box stands between the two groups,
// on screen and in the reading order.
const NumberRow kStunRows[] = {
    {"Chance of Jamming/Clearing/Breaking",
     {"jamChance", "clearChance", "breakChance"},
     {&WeaponFields::jamChance, &WeaponFields::clearChance, &WeaponFields::breakChance}},
    {"Chance of Stunning", {"stunChance"}, {&WeaponFields::stunChance}},
    {"Stun Save Mod. (-100 - +100)", {"stunSaveMod"}, {&WeaponFields::stunSaveMod}},
    {"Min/Max Turns Will Stun (1-10)",
     {"stunTurnsMin", "stunTurnsMax"},
     {&WeaponFields::stunTurnsMin, &WeaponFields::stunTurnsMax}},
};

// A check box as data: its caption, the object name by which BindControls finds it, and the flag
// it edits.
struct FlagBox {
  const char* text;
  const char* name;
  BoolMember member;
};
// AddFlags counts to four over this table, so its loop must change along with the number of
// entries.
const FlagBox kEffectiveOn[] = {{"Biological", "biological", &WeaponFields::biological},
                                {"Mechanical", "mechanical", &WeaponFields::mechanical},
                                {"Vehicles", "vehicles", &WeaponFields::vehicles},
                                {"Non-vehicles", "nonVehicles", &WeaponFields::nonVehicles}};
const FlagBox kWeaponFlags[] = {
    {"Ignores Terrain", "ignoresTerrain", &WeaponFields::ignoresTerrain},
    {"Uses a Spotter", "usesSpotter", &WeaponFields::usesSpotter},
    {"Cannot Attack if Unit Moved", "cannotAttackIfMoved", &WeaponFields::cannotAttackIfMoved},
    {"Can Attack Even if Unit Charged", "canAttackEvenIfCharged",
     &WeaponFields::canAttackEvenIfCharged},
    {"Modified by Unit Strength", "modifiedByStrength", &WeaponFields::modifiedByStrength}};

const char* const kLaserItems[] = {"Color 1 (Red)", "Color 2 (Yellow)", "Color 3 (Green)",
                                   "--------------------"};
// The bound value is the index of the chosen item, so the order matters: "5x5" is stored in
// values_ as 2.
const char* const kAreaItems[] = {"1x1", "3x3", "5x5"};

QString L(const char* text) { return QString::fromLatin1(text); }

}  // namespace

// The order of the three calls is fixed: binding looks up controls that must already exist, and
// loading shows its values through the bindings.
CWeaponsDlg::CWeaponsDlg(COVDoc& doc, const CBitmapSets& sets, QWidget* parent)
    : CRecordEditorDlg(doc, sets, 0, ov::kLastWeaponSlot, parent) {
  setObjectName(QStringLiteral("weaponsDialog"));
  setWindowTitle(QStringLiteral("Customize Weapons"));
  BuildControls();
  BindControls();
  LoadAndShow();
}

// The layout's spacer, the painting and the repaint requests all use this rectangle, so the icon's
// place is changed here alone. The casts drop any fraction of a pixel from the scaled size.
QRect CWeaponsDlg::IconRect() {
  return QRect(DisplayScale::X(kIconLeft), DisplayScale::Y(kIconTop),
               static_cast<int>(kIconSize * DisplayScale::horizontal),
               static_cast<int>(kIconSize * DisplayScale::vertical));
}

// ---- Controls ---------------------------------------------------------------------------

void CWeaponsDlg::BuildControls() {
  // ---- Body: numbers | lists and flags | ammo types, copy, import and the buttons.
  QHBoxLayout* body = AddHeadAndBody(BuildHead());
  body->addLayout(BuildNumbers());
  QGridLayout* middle = BuildLists();
  AddFlags(middle);
  // The middle column has the stretch factor, so it takes the spare width when the dialog grows.
  body->addLayout(middle, 1);
  body->addLayout(BuildAmmoCopyAndImport());
}

QHBoxLayout* CWeaponsDlg::BuildHead() {
  // ---- Top: the icon's place, the slot, the name and the icon position.
  auto* top = new QHBoxLayout;
  // The icon is painted into the client area at its own position; nothing else goes there.
  const QRect icon = IconRect();
  // QRect::right() is the last pixel inside, hence the + 1. The margin comes off because the
  // layout already starts there: an icon from 10 to 41 with a margin of 10 needs a spacer 32 wide.
  top->addItem(new QSpacerItem(icon.right() + 1 - DisplayScale::X(kMargin),
                               icon.bottom() + 1 - DisplayScale::Y(kMargin), QSizePolicy::Fixed,
                               QSizePolicy::Fixed));
  auto* head = new QGridLayout;
  head->setHorizontalSpacing(8);
  head->setVerticalSpacing(4);
  top->addSpacing(DisplayScale::X(12));
  top->addLayout(head, 1);
  // Comes before the row is laid out, because the grid below takes it from paging_.
  ConnectPaging(new PagingRow("weaponIndex", this));
  head->addWidget(ov::EditorLabel(QStringLiteral("Weapon Index"), this), 0, 0);
  head->addWidget(paging_, 0, 1, 1, 2);

  name_ = ov::TextField("weaponName", 26, this);
  // The name field may grow to half as much again as its minimum: 200 pixels would allow 300.
  name_->setMaximumWidth(name_->minimumWidth() * 3 / 2);
  head->addWidget(ov::EditorLabel(QStringLiteral("Weapon Name"), this), 1, 0);
  head->addWidget(name_, 1, 1, 1, 2);
  BuildIconLocation(head);
  return top;
}

void CWeaponsDlg::BuildIconLocation(QGridLayout* head) {
  auto* location = new QHBoxLayout;
  location->setSpacing(3);
  location->addWidget(ov::EditorLabel(QStringLiteral("Bitmap Location ("), this));
  iconX_ = ov::NumberField("iconX", 5, this);
  location->addWidget(iconX_);
  location->addWidget(ov::EditorLabel(QStringLiteral(","), this));
  iconY_ = ov::NumberField("iconY", 5, this);
  location->addWidget(iconY_);
  cornerLabel_ = ov::EditorLabel(QString(), this);
  cornerLabel_->setObjectName(QStringLiteral("cornerLabel"));
  // Room for a text with two four-digit numbers is reserved from the start, so the buttons to the
  // right do not jump as the corner text changes.
  cornerLabel_->setMinimumWidth(
      fontMetrics().horizontalAdvance(QStringLiteral(") - ( 0000 , 0000 )")));
  location->addWidget(cornerLabel_);
  location->addSpacing(8);
  QPushButton* defaultLoc = ov::EditorButton(QStringLiteral("Default &Loc"), "defaultLoc", this);
  QPushButton* allDefaultLoc =
      ov::EditorButton(QStringLiteral("All Default Lo&c"), "allDefaultLoc", this);
  location->addWidget(defaultLoc);
  location->addWidget(allDefaultLoc);
  location->addStretch();
  head->addLayout(location, 2, 0, 1, 3);
  head->setColumnStretch(2, 1);
  // Leaving either field handles both coordinates together, so x and y are stored as a pair.
  for (QLineEdit* f : {iconX_, iconY_})
    ov::WhenFocusLeaves(f, [this] { Act([&] { IconFieldLeft(); }); });
  connect(defaultLoc, &QPushButton::clicked, this,
          [this] { Act([&] { DefaultLocation(false); }); });
  connect(allDefaultLoc, &QPushButton::clicked, this,
          [this] { Act([&] { DefaultLocation(true); }); });
}

QGridLayout* CWeaponsDlg::BuildNumbers() {
  auto* numbers = new QGridLayout;
  numbers->setHorizontalSpacing(6);
  numbers->setVerticalSpacing(4);
  int row = 0;
  auto addNumberRow = [&](const NumberRow& r) {
    numbers->addWidget(ov::EditorLabel(L(r.label), this), row, 0);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(4);
    // Stops at three fields or at the first null name; the "Ammo" row gets one field, the jamming
    // row three.
    for (int i = 0; i < 3 && r.names[i]; ++i)
      fields->addWidget(ov::NumberField(r.names[i], 4, this));
    fields->addStretch();
    numbers->addLayout(fields, row, 1);
    ++row;
  };
  for (const NumberRow& r : kNumberRows) addNumberRow(r);
  auto* prorated = new QCheckBox(QStringLiteral("Damage is Prorated based on Unit's Hits"), this);
  prorated->setObjectName(QStringLiteral("damageProrated"));
  numbers->addWidget(prorated, row++, 0, 1, 2);
  for (const NumberRow& r : kStunRows) addNumberRow(r);
  // row is now one past the last row used: ten number rows, the box and four stun rows fill 0 to
  // 14, so row 15 takes the spare height and keeps the others together at the top.
  numbers->setRowStretch(row, 1);
  return numbers;
}

QGridLayout* CWeaponsDlg::BuildLists() {
  auto* middle = new QGridLayout;
  middle->setHorizontalSpacing(6);
  middle->setVerticalSpacing(4);
  auto addList = [&](int r, const QString& label, const char* name) {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaxVisibleItems(24);
    middle->addWidget(ov::EditorLabel(label, this), r, 0);
    middle->addWidget(list, r, 1, 1, 2);
    return list;
  };
  shotType_ = addList(0, QStringLiteral("Type of Shot"), "shotType");
  shotEffect_ = addList(1, QStringLiteral("Effect of Shot"), "shotEffect");
  laserColor_ = addList(2, QStringLiteral("Laser Color"), "laserColor");
  explosionArea_ = addList(3, QStringLiteral("Area of Explosion"), "explosionArea");
  // The lists keep the texts they were given when the dialog opened.
  for (const std::string& s : doc_.shotDescriptions) shotType_->addItem(ov::ToQString(s));
  for (const std::string& s : doc_.effectDescriptions) shotEffect_->addItem(ov::ToQString(s));
  for (const char* s : kLaserItems) laserColor_->addItem(L(s));
  for (const char* s : kAreaItems) explosionArea_->addItem(L(s));
  shotType_->setMinimumContentsLength(24);
  // Activated is emitted for the user's choice only, so showing another weapon, which sets this
  // list from code, does not store anything through ShotTypeChosen.
  connect(shotType_, &QComboBox::activated, this, [this] { Act([&] { ShotTypeChosen(); }); });

  middle->addWidget(ov::EditorLabel(QStringLiteral("Min/Max shots per Firing"), this), 4, 0);
  auto* shots = new QHBoxLayout;
  shots->setSpacing(4);
  shots->addWidget(ov::NumberField("minShots", 4, this));
  shots->addWidget(ov::NumberField("maxShots", 4, this));
  shots->addStretch();
  middle->addLayout(shots, 4, 1);
  middle->addWidget(ov::EditorLabel(QStringLiteral("Ammo Type"), this), 5, 0);
  middle->addWidget(ov::NumberField("ammoType", 4, this), 5, 1, Qt::AlignLeft);
  return middle;
}

void CWeaponsDlg::AddFlags(QGridLayout* middle) {
  auto* effective = new QGroupBox(QStringLiteral(" Effective on... "), this);
  effective->setObjectName(QStringLiteral("effectiveOn"));
  auto* effectiveGrid = new QGridLayout(effective);
  // Two boxes to a row: i = 2, "Vehicles", goes to row 1, column 0.
  for (int i = 0; i < 4; ++i) {
    auto* box = new QCheckBox(L(kEffectiveOn[i].text), effective);
    box->setObjectName(L(kEffectiveOn[i].name));
    effectiveGrid->addWidget(box, i / 2, i % 2);
  }
  // BuildLists has used rows 0 to 5 of this grid. A row added there must move this one and flagRow
  // below.
  middle->addWidget(effective, 6, 0, 1, 3);
  int flagRow = 7;
  for (const FlagBox& f : kWeaponFlags) {
    auto* box = new QCheckBox(L(f.text), this);
    box->setObjectName(L(f.name));
    middle->addWidget(box, flagRow++, 0, 1, 3);
  }
  // After the five flags in rows 7 to 11, row 12 takes the spare height.
  middle->setRowStretch(flagRow, 1);
  middle->setColumnStretch(2, 1);
}

QVBoxLayout* CWeaponsDlg::BuildAmmoCopyAndImport() {
  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  auto* ammo = new QGroupBox(QStringLiteral("Types of Ammo (Global to All Weapons)"), this);
  ammo->setObjectName(QStringLiteral("ammoTypes"));
  auto* ammoGrid = new QGridLayout(ammo);
  ammoGrid->setVerticalSpacing(3);
  // Captions and object names count from 1 while the values count from 0: "ammoTypeName1" edits
  // ammoTypeNames[0]. BindControls builds the same names, so the two loops must change together.
  for (int i = 0; i < ov::kAmmoTypes; ++i) {
    ammoGrid->addWidget(ov::EditorLabel(QStringLiteral("%1 =").arg(i + 1), ammo), i, 0);
    const std::string name = "ammoTypeName" + std::to_string(i + 1);
    ammoGrid->addWidget(ov::TextField(name.c_str(), 20, ammo), i, 1);
  }
  right->addWidget(ammo);

  auto* copy = new QHBoxLayout;
  QPushButton* copyButton =
      ov::EditorButton(QStringLiteral("Copy These Stats from Weapon"), "copyFrom", this);
  copySourceField_ = ov::NumberField("copySource", 4, this);
  copy->addWidget(copyButton);
  copy->addWidget(copySourceField_);
  copy->addStretch();
  right->addLayout(copy);
  ConnectCopyFrom(copyButton);

  // As with the paging row, connecting comes before importGroup_ is put into the layout.
  ConnectImport(new ImportGroup(QStringLiteral("Weapons"), this));
  right->addWidget(importGroup_);
  right->addStretch(1);

  AddDefaultAndFinishedButtons(right, QStringLiteral("&Finished"));
  return right;
}

void CWeaponsDlg::BindControls() {
  // In the order the controls are read; the first failing check stops the read there.
  auto field = [this](const char* name) { return findChild<QLineEdit*>(L(name)); };
  // findChild searches nested children too, so the controls inside the group boxes are found as
  // well. It gives null when no child of that type has the name, so the names here must match
  // those given in the Build functions.
  auto box = [this](const char* name) { return findChild<QCheckBox*>(L(name)); };
  // The typed slot goes to values_.slot, not slot_, so reading the controls does not by itself
  // change which weapon is shown or stored.
  binder_.Int(paging_->Field(), &values_.slot, 0, ov::kLastWeaponSlot);
  binder_.Text(name_, &values_.name, ov::kMaxWeaponNameChars);
  // Bound without a range, so negative and very large positions are possible; paintEvent is
  // written to cope with them.
  binder_.Int(iconX_, &values_.iconX);
  binder_.Int(iconY_, &values_.iconY);
  auto bindRows = [&](const auto& rows) {
    // The index applies before the member pointer, so the second jamming field yields the address
    // of values_.clearChance. The loop ends like the one in BuildNumbers, so the fields looked up
    // are exactly those created.
    for (const NumberRow& r : rows)
      for (int i = 0; i < 3 && r.names[i]; ++i)
        binder_.Int(field(r.names[i]), &(values_.*r.members[i]));
  };
  bindRows(kNumberRows);
  binder_.Check(box("damageProrated"), &values_.damageProrated);
  bindRows(kStunRows);
  binder_.Choice(shotType_, &values_.shotType);
  binder_.Choice(shotEffect_, &values_.shotEffect);
  binder_.Choice(laserColor_, &values_.laserColor);
  binder_.Choice(explosionArea_, &values_.explosionArea);
  binder_.Int(field("minShots"), &values_.minShots);
  binder_.Int(field("maxShots"), &values_.maxShots);
  binder_.Int(field("ammoType"), &values_.ammoType);
  for (const FlagBox& f : kEffectiveOn) binder_.Check(box(f.name), &(values_.*f.member));
  for (const FlagBox& f : kWeaponFlags) binder_.Check(box(f.name), &(values_.*f.member));
  for (int i = 0; i < ov::kAmmoTypes; ++i) {
    const std::string name = "ammoTypeName" + std::to_string(i + 1);
    binder_.Text(field(name.c_str()), &values_.ammoTypeNames[size_t(i)], ov::kMaxAmmoTypeNameChars);
  }
  binder_.Int(copySourceField_, &copySource_);
  importGroup_->Bind(binder_, import_, ov::kLastWeaponSlot);
}

void CWeaponsDlg::WriteControls() {
  binder_.Write();
  // The corner text has no binding and is set by hand after the bound controls.
  cornerLabel_->setText(ov::ToQString(values_.iconCornerText));
}

// The binder holds addresses inside values_, so the new values are assigned into the same object.
void CWeaponsDlg::LoadRecord() { values_ = ov::LoadWeaponFields(doc_, slot_); }

void CWeaponsDlg::StoreRecord() { ov::StoreWeaponFields(doc_, slot_, values_); }

// Only the icon's rectangle is painted by hand; the child widgets repaint themselves.
void CWeaponsDlg::RepaintRecord() { update(IconRect()); }

// ---- Operations ---------------------------------------------------------------------------

void CWeaponsDlg::ShotTypeChosen() {
  // A failed read stops here with the document unchanged. Otherwise the weapon is stored with its
  // new shot type and loaded again, so the controls show the values as the document now holds
  // them.
  if (!ReadControls()) return;
  StoreRecord();
  LoadAndShow();
}

void CWeaponsDlg::IconFieldLeft() {
  if (!ReadControls()) return;
  // Only the icon position goes to the document. The other values just read stay in values_ until
  // StoreRecord.
  ov::StoreWeaponIcon(doc_, slot_, values_.iconX, values_.iconY);
  // The corner text is refreshed alone, without loading the record, which would replace the other
  // edits held in values_.
  values_.iconCornerText = ov::EditedWeaponIconCornerText(values_.iconX, values_.iconY);
  cornerLabel_->setText(ov::ToQString(values_.iconCornerText));
  update(IconRect());
}

void CWeaponsDlg::DefaultLocation(bool all) {
  if (all)
    ov::DefaultAllWeaponIcons(doc_);
  else
    ov::DefaultWeaponIcon(doc_, slot_);
  // The position was changed in the document, not in values_, so the record is loaded again to
  // bring the fields into line.
  LoadAndShow();
}

// Changes the document only. Unlike DefaultLocation it does not load the record again, which
// leaves showing the result to the caller.
void CWeaponsDlg::DefaultRecords(bool all) {
  if (all)
    ov::DefaultAllWeapons(doc_);
  else
    ov::DefaultWeapon(doc_, slot_);
}

// Copies inside the document from `source` to the slot shown; values_ is not touched here.
bool CWeaponsDlg::CopyRecordFrom(int source) { return ov::CopyWeaponStats(doc_, source, slot_); }

bool CWeaponsDlg::ImportRecords() {
  // The file's ammo type names show at once; the two lists keep their opening texts.
  return ov::ImportWeapons(doc_, import_);
}

// ---- Icon -------------------------------------------------------------------------------

void CWeaponsDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  const QRect target = IconRect();
  // Black where the sheet has no pixels (no sheet, or a cell reaching past its edge).
  painter.fillRect(target, Qt::black);
  const QImage& sheet = sets_.weaponSheet;
  // Taken from the document, not from values_: the icon shows the stored position, even while
  // another is being typed.
  const CWeapons& weapon = doc_.weapons[size_t(slot_)];
  // A position stored as typed may lie anywhere an int reaches; a cell that cannot touch
  // the sheet stays black before its far edge, which an int may not hold, is formed.
  const auto touches = [](int at, int sheetSize) {
    // A cell touches the sheet when its far edge lies past 0 and its near edge before the sheet's
    // end. At -kIconSize the sum is 0 and nothing shows; one pixel further right, one column does.
    // The sum is formed as long long because a position near the top of int would overflow.
    return static_cast<long long>(at) + kIconSize > 0 && at < sheetSize;
  };
  if (!touches(weapon.iconX, sheet.width()) || !touches(weapon.iconY, sheet.height())) return;
  const QRect cell(weapon.iconX, weapon.iconY, kIconSize, kIconSize);
  const QRect part = cell.intersected(sheet.rect());
  // An absent sheet has size 0, and a position of -1 on both axes still passes the test above; the
  // empty intersection ends the painting here.
  if (part.isEmpty()) return;
  // The factors come from the target's whole-pixel size, not from DisplayScale, so a full cell
  // fills the black rectangle exactly.
  const double sx = double(target.width()) / kIconSize, sy = double(target.height()) / kIconSize;
  // Keeps a cut-off cell at its true place. For a cell at x = -8 the visible part starts at 0, so
  // it is drawn 8 * sx from the left and the strip before it stays black.
  const QRectF into(target.x() + (part.x() - cell.x()) * sx,
                    target.y() + (part.y() - cell.y()) * sy, part.width() * sx, part.height() * sy);
  painter.drawImage(into, sheet, part);
}
