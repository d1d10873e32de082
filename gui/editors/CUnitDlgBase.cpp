/*
 * Builds the controls that the template and army unit editors have in common, fills them from the
 * shown unit record and carries out their buttons. Tables describe the repeated fields; the Build
 * functions place them in template coordinates scaled to the display, and Bind ties them to
 * values_. A typical action reads the controls into values_, changes or stores the record behind
 * Record(), and then refills the controls. The weapon, placement, arc, size and viewing angle
 * actions work on the record at once, while plain fields wait for the next store. The drawings are
 * painted from the record, so a change shows there only once it has reached the record.
 */
#include "editors/CUnitDlgBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include "common/DisplayScale.h"
#include "common/FieldChecks.h"
#include "common/TemplateFont.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"

namespace {

using ov::DisplayScale;
using ov::UnitFields;
using IntMember = int UnitFields::*;
using BoolMember = bool UnitFields::*;

QString L(const char* text) { return QString::fromLatin1(text); }

// The left column's number rows, top to bottom: a label and one to three fields. The army
// unit editor labels a few of them differently.
struct NumberRow {
  const char* label;
  const char* armyLabel;  // null: the same label
  // names[i] and members[i] belong together. Places left out of an initializer are null, and the
  // first null name ends the row. Each name is also the object name by which Bind finds the field
  // again, so it must be unique in the dialog.
  const char* names[3];
  IntMember members[3];
  bool fieldsBelow = false;  // the fields on a row of their own under the label
};
// The order here is used twice: for the layout from top to bottom and, in Bind, for the order in
// which the fields are read and checked. A row added here also pushes down everything after it in
// the left column.
const NumberRow kNumberRows[] = {
    {"Morale Modifier (-10 - +10)", nullptr, {"morale"}, {&UnitFields::morale}},
    {"Weapon Skill (1 - 100%)", nullptr, {"weaponSkill"}, {&UnitFields::weaponSkill}},
    {"Movement", nullptr, {"movement"}, {&UnitFields::movement}},
    {"Acceleration", nullptr, {"acceleration"}, {&UnitFields::acceleration}},
    {"Turning Ratio", nullptr, {"turningRatio"}, {&UnitFields::turningRatio}},
    {"Shadow Height", nullptr, {"shadowHeight"}, {&UnitFields::shadowHeight}},
    {"Wounds", nullptr, {"wounds"}, {&UnitFields::wounds}},
    {"Endurance Recovery (per turn)",
     nullptr,
     {"enduranceRecovery"},
     {&UnitFields::enduranceRecovery}},
    {"Victory Points (-50 - +50)",
     "Victory Points\n(-50 - +50)",
     {"victoryPoints"},
     {&UnitFields::victoryPoints}},
    {"Chance of Regenerating", nullptr, {"regenChance"}, {&UnitFields::regenChance}},
    {"Min / Max Hits per Turn",
     nullptr,
     {"regenMin", "regenMax"},
     {&UnitFields::regenMin, &UnitFields::regenMax}},
    {"Toughness (F/S/R)",
     "Toughness (F/S/R) (0-100)",
     {"toughnessFront", "toughnessSide", "toughnessRear"},
     {&UnitFields::toughnessFront, &UnitFields::toughnessSide, &UnitFields::toughnessRear},
     true},
};
// The leading blanks indent the two labels under the "Save against attacks" heading, which
// BuildNumbers adds between the tables.
const NumberRow kSaveRows[] = {
    {"    Damage (0-100)", "    Damage (0 - 100)", {"damageSave"}, {&UnitFields::damageSave}},
    {"    Stun (0-100)", "    Stun (0 - 100)", {"stunSave"}, {&UnitFields::stunSave}},
};
// The last label has two lines in both editors, so its row takes 31 units in each; "Victory
// Points" does so only in the army unit editor.
const NumberRow kLowerRows[] = {
    {"Stealth (0-100)", nullptr, {"stealth"}, {&UnitFields::stealth}},
    {"Inspiration Modifier (-10 to 10)",
     nullptr,
     {"inspirationModifier"},
     {&UnitFields::inspirationModifier}},
    {"Inspiration Distance", nullptr, {"inspirationDistance"}, {&UnitFields::inspirationDistance}},
    {"Weapon Str Modifier\n(-100% to +1000%)",
     nullptr,
     {"weaponStrengthMod"},
     {&UnitFields::weaponStrengthMod}},
};

// The name is the object name Box gives the control and the key Bind looks it up by; the member is
// where its state is kept in values_.
struct FlagBox {
  const char* text;
  const char* name;
  BoolMember member;
};
// The column of flags under the "Size" list; the scan range sits after the scanner.
const FlagBox kUpperFlags[] = {
    {"Vehicle", "vehicle", &UnitFields::vehicle},
    {"Boat ", "boat", &UnitFields::boat},
    {"Hoverer", "hoverer", &UnitFields::hoverer},
    {"Rammer", "rammer", &UnitFields::rammer},
    {"Can Enter Water", "canEnterWater", &UnitFields::canEnterWater},
    {"Thermal Scanner", "thermalScanner", &UnitFields::thermalScanner},
};
// These boxes stand to the left of the weapon rows and the sounds, so their widths decide how far
// those are moved right; see middleShift_ in BuildFlags.
const FlagBox kLowerFlags[] = {
    {"Affected by Gas", "affectedByGas", &UnitFields::affectedByGas},
    {"Ignores Dangerous Terrain", "ignoresDangerousTerrain", &UnitFields::ignoresDangerousTerrain},
    {"Ignores Movement Modifiers", "ignoresMovementModifiers",
     &UnitFields::ignoresMovementModifiers},
    {"Biological ", "biological", &UnitFields::biological},
    {"Unit Appears On Thermal Scans", "showsOnThermalScans", &UnitFields::showsOnThermalScans},
    {"Transportable", "transportable", &UnitFields::transportable},
    {"Can Occupy Objective", "canOccupyObjective", &UnitFields::canOccupyObjective},
    {"Can Hold Recover Object", "canHoldRecoverObject", &UnitFields::canHoldRecoverObject},
    {"Can Change Stance", "canChangeStance", &UnitFields::canChangeStance},
};

// Bind gives these texts no length limit of its own, passing INT_MAX where the unit name has
// kMaxUnitNameChars.
struct SoundRow {
  const char* label;
  const char* name;
  std::string UnitFields::*member;
};
const SoundRow kSounds[] = {
    {"Acknowledgement", "soundAcknowledge", &UnitFields::soundAcknowledge},
    {"Panic", "soundPanic", &UnitFields::soundPanic},
    {"Recover", "soundRecover", &UnitFields::soundRecover},
    {"Dying", "soundDying", &UnitFields::soundDying},
};

// Rows of the left column and of the flag column.
constexpr int kTop = 40, kRow = 23, kFlagRow = 21;
// All of these are template units, not pixels; Place scales them. Values that are already pixels,
// such as widget geometry or middleShift_, must not be passed through Place again.
constexpr int kLeftX = 8, kLeftFieldX = 160;
constexpr int kFlagX = 215, kFlagTop = 172;
constexpr int kRightX = 390;
// The lower flags are placed from 215 to 403, so the weapon rows begin only 2 units after them.
// Any wider flag caption has to be made up for by middleShift_.
constexpr int kWeaponX = 405, kWeaponTop = 345;

}  // namespace

// Makes no controls itself. BuildSharedControls has to run before anything that uses the widget
// pointers, such as WriteControls.
CUnitDlgBase::CUnitDlgBase(Kind kind, COVDoc& doc, const CBitmapSets& sets, int slot, int lastSlot,
                           QWidget* parent)
    : CRecordEditorDlg(doc, sets, slot, lastSlot, parent), kind_(kind) {
  setWindowTitle(QStringLiteral("Customize Units"));
  // Set before the controls are made: they inherit this font, and TextWidth and the size hints
  // measure with it to decide shifts and widths.
  setFont(ov::TemplateFont());
}

// Scales both edges and takes the width as their difference instead of scaling the width. Two
// controls that meet at one template coordinate therefore meet on the screen too, with no gap or
// overlap from rounding.
void CUnitDlgBase::Place(QWidget* w, int x, int y, int width, int height) {
  const int left = DisplayScale::X(x), top = DisplayScale::Y(y);
  w->setGeometry(left, top, DisplayScale::X(x + width) - left, DisplayScale::Y(y + height) - top);
}

namespace {
// How wide `text` is in `w`'s font, its widest line when it has several.
int TextWidth(const QWidget* w, const QString& text) {
  int wide = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    wide = std::max(wide, w->fontMetrics().horizontalAdvance(line));
  return wide;
}
}  // namespace

// Widens labels and check boxes whose text does not fit, then fixes the dialog's size so that the
// rightmost control has a small margin. It sees only the direct children that exist when it is
// called, so it belongs after the last control is placed. The width can grow beyond kClientWidth;
// the height is just the scaled argument.
void CUnitDlgBase::FitCaptionsAndSize(int height) {
  int right = DisplayScale::X(kClientWidth);
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QRect g = w->geometry();
    // Kinds of widget not handled below keep this width, so they are never resized here but still
    // count towards the right edge. The same holds for the width of a label that wraps its words.
    int need = g.width();
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
      need = TextWidth(label, label->text()) + (g.width() - label->contentsRect().width());
    else if (auto* box = qobject_cast<QCheckBox*>(w))
      need = box->sizeHint().width();
    const auto* label = qobject_cast<QLabel*>(w);
    if (need > g.width()) {
      // A right-aligned caption grows to the left, so that it still ends beside its field.
      // QRect::right() is left + width - 1, hence the + 1: a label at 476 of width 60 has right()
      // 535, and a need of 70 moves its left to 466.
      if (label && (label->alignment() & Qt::AlignRight))
        g.setLeft(g.right() + 1 - need);
      else
        g.setWidth(need);
    }
    // Each of a caption's lines whole too, the text staying centred where it was.
    if (label && !label->text().isEmpty()) {
      const int high =
          label->fontMetrics().height() * int(label->text().count(QLatin1Char('\n')) + 1) +
          (g.height() - label->contentsRect().height());
      // The missing height is split between top and bottom, the odd pixel going to the bottom:
      // with 5 missing, the top rises by 2 and the bottom sinks by 3.
      if (high > g.height())
        g.adjust(0, -(high - g.height()) / 2, 0, high - g.height() - (high - g.height()) / 2);
    }
    if (g != w->geometry()) w->setGeometry(g);
    right = std::max(right, g.right() + 1 + DisplayScale::X(4));
  }
  setFixedSize(right, DisplayScale::Y(height));
}

// Moves a control by pixels that are already scaled. With keepRightEdge only the left edge moves,
// so the control becomes narrower by that amount instead of running into what stands to its right.
void CUnitDlgBase::ShiftRight(QWidget* w, int by, bool keepRightEdge) {
  QRect g = w->geometry();
  if (keepRightEdge)
    g.setLeft(g.left() + by);
  else
    g.translate(by, 0);
  w->setGeometry(g);
}

QLineEdit* CUnitDlgBase::Number(const char* name, int x, int y, int width) {
  QLineEdit* f = ov::NumberField(name, 4, this);
  // setGeometry respects a widget's minimum and maximum width, so both limits are lifted first;
  // otherwise a limit set on the field could override the width asked for here.
  f->setMinimumWidth(0);
  f->setMaximumWidth(QWIDGETSIZE_MAX);
  Place(f, x, y, width, 20);
  return f;
}

QLabel* CUnitDlgBase::Label(const QString& text, int x, int y, int width, int height) {
  QLabel* l = ov::EditorLabel(text, this);
  Place(l, x, y, width, height);
  return l;
}

QCheckBox* CUnitDlgBase::Box(const QString& text, const char* name, int x, int y, int width) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(L(name));
  Place(box, x, y, width, 20);
  // Widened at once, not left to FitCaptionsAndSize, because BuildFlags reads the final right edge
  // of the boxes to compute middleShift_.
  if (box->sizeHint().width() > box->width()) box->resize(box->sizeHint().width(), box->height());
  return box;
}

QPushButton* CUnitDlgBase::Button(const QString& text, const char* name, int x, int y, int width,
                                  int height) {
  QPushButton* b = ov::EditorButton(text, name, this);
  Place(b, x, y, width, height);
  return b;
}

// ---- Controls ---------------------------------------------------------------------------

void CUnitDlgBase::BuildSharedControls() {
  Label(QStringLiteral("Unit Name"), 476, 10, 60)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  name_ = ov::TextField("unitName", 30, this);
  name_->setMinimumWidth(0);
  Place(name_, 538, 8, 232, 22);
  stanceButton_ = Button(QStringLiteral("Stance 1"), "stance", 392, 8, 72, 24);
  connect(stanceButton_, &QPushButton::clicked, this, [this] { Act([&] { SwitchStance(); }); });

  // The order matters. BuildFlags computes middleShift_, which BuildWeaponRows and
  // BuildSoundsAndButtons use, and Bind comes last because it looks up controls by name and takes
  // the pointers the other functions set.
  BuildNumbers();
  BuildFlags();
  BuildPictures();
  BuildTransportAndDeathScene();
  BuildWeaponRows();
  BuildSoundsAndButtons();
  Bind();
}

void CUnitDlgBase::BuildNumbers() {
  const bool army = kind_ == Kind::kArmyUnit;
  int y = kTop;
  // Adds one table row at y and moves y on to the next. A one-line row takes 23 units and a
  // two-line label 31; a row with its fields below takes 20 for the label and 23 for the fields,
  // 43 together. In the template editor the twelve rows of kNumberRows thus run from 40 to 336, in
  // the army unit editor to 344.
  auto addRow = [&](const NumberRow& r) {
    const char* text = army && r.armyLabel ? r.armyLabel : r.label;
    int count = 0;
    while (count < 3 && r.names[count]) ++count;
    // Either width ends 4 units before the first field: 8 + 148 = 156 before a single field at
    // 160, and 8 + 112 = 120 before a pair that starts at 124.
    const int labelWidth = count == 1 ? kLeftFieldX - kLeftX - 4 : 112;
    // Only a label written in two lines takes two; every other stands on one.
    const bool twoLines = std::string(text).find('\n') != std::string::npos;
    if (r.fieldsBelow) {
      Label(L(text), kLeftX, y, 190);
      y += 20;
      for (int i = 0; i < count; ++i) Number(r.names[i], kLeftX + 70 + 42 * i, y, 36);
    } else {
      QLabel* label = Label(L(text), kLeftX, y, labelWidth, twoLines ? 28 : 20);
      // The fields follow a label wider than its template place, and end before the flags.
      const int textEnd = label->x() + TextWidth(label, label->text()) + DisplayScale::X(4);
      // The fields may not reach past this edge, 3 units before the flag column. At a scale of 1
      // it is 212: a single field at 160, 36 wide, can shift by 16 in full width, while a shift of
      // 20 puts it at 180 and cuts it to 32.
      const int limit = DisplayScale::X(kFlagX - 3);
      int shift = 0;
      for (int i = 0; i < count; ++i) {
        QLineEdit* f = Number(r.names[i], count == 1 ? kLeftFieldX : 124 + 38 * i,
                              y + (twoLines ? 4 : 0), count == 1 ? 36 : 34);
        // Measured on the row's first field and then used for all of them, so that a pair of
        // fields keeps its spacing.
        if (i == 0) shift = std::max(0, textEnd - f->x());
        const int x = f->x() + shift;
        f->setGeometry(x, f->y(), std::min(f->width(), limit - x), f->height());
      }
    }
    y += twoLines ? kRow + 8 : kRow;
  };
  for (const NumberRow& r : kNumberRows) addRow(r);
  Label(QStringLiteral("Save against attacks"), kLeftX, y, 190);
  y += 20;
  for (const NumberRow& r : kSaveRows) addRow(r);
  // Not in a table because the row also holds the "Estimate" button. Bind therefore names "points"
  // by itself, between the save rows and the lower rows.
  Label(QStringLiteral("Points"), kLeftX, y, 40);
  Number("points", 50, y, 36);
  QPushButton* estimate = Button(QStringLiteral("Estimate"), "estimate", 94, y - 1, 60);
  connect(estimate, &QPushButton::clicked, this, [this] { Act([&] { Estimate(); }); });
  y += kRow + 2;
  for (const NumberRow& r : kLowerRows) addRow(r);
}

void CUnitDlgBase::BuildFlags() {
  Label(QStringLiteral("Viewing Angle"), kFlagX, kTop, 80);
  // Only a display: it is not bound, and its number changes through the two buttons below or when
  // the record is shown again.
  viewingAngle_ = Label(QString(), 298, kTop, 34);
  viewingAngle_->setObjectName(QStringLiteral("viewingAngle"));
  viewingAngle_->setFrameShape(QFrame::Panel);
  viewingAngle_->setFrameShadow(QFrame::Sunken);
  viewingAngle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPushButton* less = Button(QStringLiteral("-"), "viewingLess", 305, 100, 22);
  QPushButton* more = Button(QStringLiteral("+"), "viewingMore", 331, 100, 22);
  connect(less, &QPushButton::clicked, this, [this] { Act([&] { ViewingAngleStep(-1); }); });
  connect(more, &QPushButton::clicked, this, [this] { Act([&] { ViewingAngleStep(+1); }); });

  Label(QStringLiteral("Size"), kFlagX, kFlagTop + 2, 30);
  size_ = new QComboBox(this);
  size_->setObjectName(QStringLiteral("size"));
  // Item 0 is size 1, item 1 is size 2 and item 2 is size 3. WriteControls subtracts 1 and
  // SizeChosen adds it back.
  for (int s = 1; s <= 3; ++s) size_->addItem(L(ov::SizeText(s)));
  Place(size_, kFlagX + 34, kFlagTop, 64, 22);
  // QComboBox sends activated only when the user picks an item. The setCurrentIndex call in
  // WriteControls therefore does not run SizeChosen and change the record.
  connect(size_, &QComboBox::activated, this, [this] { Act([&] { SizeChosen(); }); });

  // The column runs on from here: six flags from 198 to 324, the scan range, then nine flags from
  // 347 to 536 and the stance change points below them.
  int y = kFlagTop + 26;
  for (const FlagBox& f : kUpperFlags) {
    Box(L(f.text), f.name, kFlagX, y, 160);
    y += kFlagRow;
  }
  Label(QStringLiteral("Scan Range"), kFlagX + 18, y, 70);
  Number("scanRange", kFlagX + 92, y, 36);
  y += kFlagRow + 2;
  for (const FlagBox& f : kLowerFlags) {
    const QCheckBox* box = Box(L(f.text), f.name, kFlagX, y, 188);
    // Keeps the largest overlap of any lower flag, plus a gap, with the template place of the
    // weapon rows. At a scale of 1, a box of the template width ends at 215 + 188 = 403, and 403 +
    // 4 - 405 gives a shift of 2; a caption needing 200 gives 215 + 200 + 4 - 405 = 14. The result
    // is in pixels.
    middleShift_ = std::max(
        middleShift_, box->geometry().right() + 1 + DisplayScale::X(4) - DisplayScale::X(kWeaponX));
    y += kFlagRow;
  }
  Label(QStringLiteral("MPs to Change\n x100"), kFlagX, y, 80, 28);
  Number("stanceChangePoints", kFlagX + 92, y + 4, 36);
}

void CUnitDlgBase::BuildPictures() {
  const bool army = kind_ == Kind::kArmyUnit;
  Label(army ? QStringLiteral("Graphic") : QStringLiteral("Bitmap Coordinates:    Facing North"),
        army ? 470 : kRightX, kTop, army ? kFieldX - 475 : kFieldX - kRightX - 4)
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  graphicX_ = Number("graphicX", kFieldX, kTop, 40);
  graphicY_ = Number("graphicY", kFieldX + 44, kTop, 40);
  QPushButton* enter = Button(QStringLiteral("E"), "graphicEnter", kFieldX + 88, kTop, 20, 20);
  (void)enter;  // takes the focus from the field, which stores it
  for (QLineEdit* f : {graphicX_, graphicY_})
    ov::WhenFocusLeaves(f, [this] { Act([&] { GraphicFieldLeft(); }); });
  QLabel* portrait = Label(QStringLiteral("Portrait"), 470, kTop + 46, kFieldX - 475);
  portrait->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Unlike the graphic's coordinates, these two have no leave action. The portrait is not part of
  // the drawings here, so its numbers simply go in with the next store.
  Number("portraitX", kFieldX, kTop + 46, 40);
  Number("portraitY", kFieldX + 44, kTop + 46, 40);
}

void CUnitDlgBase::BuildTransportAndDeathScene() {
  const int y = kTop + 72;
  Box(QStringLiteral("Transport  "), "transport", kRightX, y, 86);
  Label(QStringLiteral("# Can Transport (0-10)"), 490, y, 150);
  Number("transportCapacity", kFieldX + 44, y, 40);
  Label(QStringLiteral("% Repairs/Turn"), kRightX, y + 23, 96);
  Number("repairsPerTurn", 488, y + 23, 36);
  Label(QStringLiteral("% Rearms/Turn"), 540, y + 23, 100);
  Number("rearmsPerTurn", kFieldX + 44, y + 23, 40);

  auto* group = new QGroupBox(QStringLiteral(" Death Scene "), this);
  group->setObjectName(QStringLiteral("deathSceneGroup"));
  Place(group, kRightX, 160, 392, 62);
  // The controls inside the frame are children of the dialog, not of the group. They keep the
  // dialog's coordinates and FitCaptionsAndSize reaches them, but the frame has to lie beneath
  // them in the stacking order.
  group->lower();
  deathScene_ = new QComboBox(this);
  deathScene_->setObjectName(QStringLiteral("deathScene"));
  for (int i = 0; i < ov::kDeathSceneItems; ++i) deathScene_->addItem(L(ov::DeathSceneText(i)));
  Place(deathScene_, kRightX + 8, 176, 110, 22);
  Label(QStringLiteral("% Chance"), 530, 177, 60);
  Number("deathSceneChance", 592, 177, 36);
  Label(QStringLiteral("Damage"), kRightX + 8, 200, 52);
  Number("deathDamageMin", 452, 200, 34);
  Number("deathDamageMax", 490, 200, 34);
  Label(QStringLiteral("Strength"), 534, 200, 56);
  Number("deathStrength", 592, 200, 36);
  Label(QStringLiteral("Save"), 640, 200, 34);
  Number("deathSave", 676, 200, 36);
}

void CUnitDlgBase::BuildWeaponRows() {
  // The placement square and the firing disc are drawn; their buttons beside them.
  Label(QStringLiteral("Placement"), 378, 316, 62)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPushButton* placeLess = Button(QStringLiteral("-"), "placementLess", 440, 315, 20);
  QPushButton* placeMore = Button(QStringLiteral("+"), "placementMore", 462, 315, 20);
  connect(placeLess, &QPushButton::clicked, this, [this] { Act([&] { PlacementStep(-1); }); });
  connect(placeMore, &QPushButton::clicked, this, [this] { Act([&] { PlacementStep(+1); }); });
  Label(QStringLiteral("Firing Arc"), 596, 232, 80);
  struct ArcButton {
    const char* text;
    const char* name;
    ov::ArcEnd end;
    int step;
    int x, y;
  };
  const ArcButton arcs[] = {{"-", "arcStartLess", ov::ArcEnd::kStart, -1, 632, 256},
                            {"+", "arcStartMore", ov::ArcEnd::kStart, +1, 654, 256},
                            {"-", "arcEndLess", ov::ArcEnd::kEnd, -1, 632, 282},
                            {"+", "arcEndMore", ov::ArcEnd::kEnd, +1, 654, 282}};
  Label(QStringLiteral("Start"), 596, 257, 34);
  Label(QStringLiteral("End"), 596, 283, 34);
  for (const ArcButton& a : arcs) {
    QPushButton* b = Button(L(a.text), a.name, a.x, a.y, 20);
    // The end and step are captured by value, since the arcs table is local and gone by the time a
    // button is clicked.
    connect(b, &QPushButton::clicked, this,
            [this, end = a.end, step = a.step] { Act([&] { ArcStep(end, step); }); });
  }

  // Holds the addresses of the member pointers, not the widgets, because the widgets are made in
  // the loop below and stored through these addresses. The two member functions serve the row's
  // arrows and the leaving of its field.
  struct WeaponRow {
    const char* name;
    QLineEdit** field;
    QLabel** text;
    void (CUnitDlgBase::*step)(int);
    void (CUnitDlgBase::*typed)();
  };
  const WeaponRow rows[] = {{"weaponSlot", &weaponSlotField_, &weaponSlotText_,
                             &CUnitDlgBase::WeaponSlotStep, &CUnitDlgBase::WeaponSlotTyped},
                            {"weaponGroup", &weaponGroupField_, &weaponGroupText_,
                             &CUnitDlgBase::WeaponGroupStep, &CUnitDlgBase::WeaponGroupTyped},
                            {"weapon", &weaponField_, &weaponName_, &CUnitDlgBase::WeaponStep,
                             &CUnitDlgBase::WeaponTyped}};
  int y = kWeaponTop;
  for (const WeaponRow& r : rows) {
    const std::string n = r.name;
    QPushButton* less = Button(QStringLiteral("<"), (n + "Less").c_str(), kWeaponX, y, 20);
    *r.field = Number(r.name, kWeaponX + 22, y, 34);
    QPushButton* more = Button(QStringLiteral(">"), (n + "More").c_str(), kWeaponX + 58, y, 20);
    // Has no click action of its own: pressing it takes the focus from the field, and that runs
    // the row's typed function.
    Button(QStringLiteral("E"), (n + "Enter").c_str(), kWeaponX + 80, y, 18);
    *r.text = Label(QString(), kWeaponX + 104, y, r.field == &weaponField_ ? 276 : 110);
    (*r.text)->setObjectName(L((n + "Text").c_str()));
    // The four controls of a row move together and keep their widths, so the gaps within the row
    // stay the same.
    for (QWidget* w : {static_cast<QWidget*>(less), static_cast<QWidget*>(*r.field),
                       static_cast<QWidget*>(more), findChild<QWidget*>(L((n + "Enter").c_str()))})
      ShiftRight(w, middleShift_, false);
    // The weapon's name keeps its right edge; the shorter slot and group texts move along.
    ShiftRight(*r.text, middleShift_, r.field == &weaponField_);
    connect(less, &QPushButton::clicked, this,
            [this, s = r.step] { Act([&] { (this->*s)(-1); }); });
    connect(more, &QPushButton::clicked, this,
            [this, s = r.step] { Act([&] { (this->*s)(+1); }); });
    ov::WhenFocusLeaves(*r.field, [this, t = r.typed] { Act([&] { (this->*t)(); }); });
    y += 24;
  }
  // Both flags belong to the selected weapon slot, so ShowWeaponSlotTexts sets them again whenever
  // another slot is chosen.
  Box(QStringLiteral("Can Drop"), "canDrop", 620, kWeaponTop, 80);
  Box(QStringLiteral("Can Fill"), "canFill", 702, kWeaponTop, 80);
}

void CUnitDlgBase::BuildSoundsAndButtons() {
  auto* group = new QGroupBox(QStringLiteral(" Sounds "), this);
  group->setObjectName(QStringLiteral("soundsGroup"));
  Place(group, kWeaponX, 420, kButtonX - kWeaponX - 8, 150);
  // The frame and the text fields in it give up width on the left and keep their right edges, so
  // they stay clear of the button column. The labels keep their width and move along.
  ShiftRight(group, middleShift_, true);
  group->lower();
  int y = 438;
  for (const SoundRow& s : kSounds) {
    QLabel* label = Label(L(s.label), kWeaponX + 8, y, 100);
    ShiftRight(label, middleShift_, false);
    QLineEdit* f = ov::TextField(s.name, 12, this);
    f->setMinimumWidth(0);
    Place(f, kWeaponX + 108, y, kButtonX - kWeaponX - 122, 20);
    ShiftRight(f, middleShift_, true);
    // The field begins after a label wider than its template place.
    const int textEnd = label->x() + TextWidth(label, label->text()) + DisplayScale::X(4);
    // The field keeps its right edge and loses the difference. At a scale of 1, a label at 413
    // with a text 120 wide ends at 537 with the gap; a field that began at 513 then starts 24
    // further right and is 24 narrower.
    if (textEnd > f->x())
      f->setGeometry(textEnd, f->y(), f->x() + f->width() - textEnd, f->height());
    y += 23;
  }
  ShiftRight(Label(QStringLiteral("Leave blank for\ndefault sound"), kWeaponX + 8, y + 2, 170, 28),
             middleShift_, false);

  QPushButton* other = Button(QStringLiteral("Copy Stats From Other Stance"), "copyOtherStance",
                              kButtonX, 424, kButtonWidth);
  connect(other, &QPushButton::clicked, this, [this] { Act([&] { CopyOtherStance(); }); });
  QPushButton* ammo = Button(QStringLiteral("Modify Per Ammo Type"), "modifyPerAmmoType", kButtonX,
                             450, kButtonWidth);
  connect(ammo, &QPushButton::clicked, this, [this] { Act([&] { ModifyPerAmmoType(); }); });
  finished_ = Button(QStringLiteral("&Finished"), "finished", kButtonX, 546, kButtonWidth, 24);
  // Closes through accept directly, without the Act wrapper the other connected buttons use.
  connect(finished_, &QPushButton::clicked, this, &QDialog::accept);
}

void CUnitDlgBase::Bind() {
  // In reading order; the first failing check stops the read there.
  const bool army = kind_ == Kind::kArmyUnit;
  // findChild returns null for a name no control has, so the names used below must match, letter
  // for letter, those given when the controls were built.
  auto field = [this](const char* name) { return findChild<QLineEdit*>(L(name)); };
  auto box = [this](const char* name) { return findChild<QCheckBox*>(L(name)); };
  // The binder keeps these addresses and works through them on later reads and writes. Loading a
  // record therefore has to fill values_ itself, not some other copy.
  binder_.Text(name_, &values_.name, ov::kMaxUnitNameChars);
  auto bindRows = [&](const auto& rows) {
    for (const NumberRow& r : rows)
      for (int i = 0; i < 3 && r.names[i]; ++i)
        binder_.Int(field(r.names[i]), &(values_.*r.members[i]));
  };
  bindRows(kNumberRows);
  bindRows(kSaveRows);
  binder_.Int(field("points"), &values_.points);
  bindRows(kLowerRows);
  for (const FlagBox& f : kUpperFlags) binder_.Check(box(f.name), &(values_.*f.member));
  binder_.Int(field("scanRange"), &values_.scanRange);
  for (const FlagBox& f : kLowerFlags) binder_.Check(box(f.name), &(values_.*f.member));
  binder_.Int(field("stanceChangePoints"), &values_.stanceChangePoints);
  binder_.Int(graphicX_, &values_.graphicX);
  binder_.Int(graphicY_, &values_.graphicY);
  binder_.Int(field("portraitX"), &values_.portraitX);
  binder_.Int(field("portraitY"), &values_.portraitY);
  binder_.Check(box("transport"), &values_.transport);
  binder_.Int(field("transportCapacity"), &values_.transportCapacity);
  binder_.Int(field("repairsPerTurn"), &values_.repairsPerTurn);
  binder_.Int(field("rearmsPerTurn"), &values_.rearmsPerTurn);
  binder_.Choice(deathScene_, &values_.deathScene);
  binder_.Int(field("deathSceneChance"), &values_.deathSceneChance);
  binder_.Int(field("deathDamageMin"), &values_.deathDamageMin);
  binder_.Int(field("deathDamageMax"), &values_.deathDamageMax);
  binder_.Int(field("deathStrength"), &values_.deathStrength);
  binder_.Int(field("deathSave"), &values_.deathSave);
  for (const SoundRow& s : kSounds) binder_.Text(field(s.name), &(values_.*s.member), INT_MAX);
  // The template editor checks the weapon fields' ranges; the army unit editor none.
  // The slot number is taken only by its own leave action, which selects that slot.
  if (army) {
    // The slot field is left out here altogether, so a general read in the army unit editor does
    // not look at it.
    binder_.Int(weaponGroupField_, &values_.weaponGroup);
    binder_.Int(weaponField_, &values_.weapon);
  } else {
    // Checks the range but is given no place to store the number, so a read never changes
    // values_.weaponSlot behind the back of the slot's own actions.
    binder_.CheckedInt(weaponSlotField_, ov::kFirstWeaponSlotNumber, ov::kLastWeaponSlotNumber);
    binder_.Int(weaponGroupField_, &values_.weaponGroup, ov::kFirstWeaponGroup,
                ov::kLastWeaponGroup);
    binder_.Int(weaponField_, &values_.weapon, ov::kNoWeapon, ov::kLastWeapon);
  }
  binder_.Check(box("canDrop"), &values_.canDrop);
  binder_.Check(box("canFill"), &values_.canFill);
}

// Shows values_ in the controls. The binder writes what is bound; the size, the stance caption,
// the viewing angle and the weapon slot's number and descriptions are not bound to a value and are
// set one by one. A size of 0 would give index -1, which leaves the list without a selection.
void CUnitDlgBase::WriteControls() {
  binder_.Write();
  // The size list shows the record's size; the slot number is shown 1-based.
  size_->setCurrentIndex(values_.size - 1);
  stanceButton_->setText(ov::ToQString(ov::StanceButtonText(Record())));
  viewingAngle_->setText(QString::number(values_.viewingAngle));
  ShowWeaponSlotTexts();
}

// Shows again just what depends on the weapon slot, so the weapon actions need not rewrite the
// whole dialog. The slot is kept from 0 and shown from 1: slot 0 appears as 1.
void CUnitDlgBase::ShowWeaponSlotTexts() {
  weaponSlotField_->setText(QString::number(values_.weaponSlot + 1));
  weaponGroupField_->setText(QString::number(values_.weaponGroup));
  weaponField_->setText(QString::number(values_.weapon));
  weaponSlotText_->setText(ov::ToQString(ov::WeaponSlotText(values_.weaponSlot)));
  weaponGroupText_->setText(ov::ToQString(ov::WeaponGroupText(values_.weaponGroup)));
  weaponName_->setText(ov::ToQString(ov::SlotWeaponText(doc_.weapons, values_.weapon)));
  findChild<QCheckBox*>(QStringLiteral("canDrop"))->setChecked(values_.canDrop);
  findChild<QCheckBox*>(QStringLiteral("canFill"))->setChecked(values_.canFill);
}

// Takes everything from the record for its current stance; only the choice of weapon slot comes
// from values_. That slot must not be negative, since it becomes an unsigned index. Mind the order
// of the indices: the arc arrays take the slot first and then the stance, while Placement takes
// the stance first.
ov::UnitDrawingState CUnitDlgBase::DrawingState() const {
  const CUnitStats& u = Record();
  const int s = u.CurrentStance();
  const size_t k = static_cast<size_t>(values_.weaponSlot);
  ov::UnitDrawingState d;
  d.arcStart = u.slotArcStart[k][s];
  d.arcEnd = u.slotArcEnd[k][s];
  d.viewingAngle = u.viewingArc[s];
  d.disc = kind_ == Kind::kTemplate ? ov::ViewingDisc::kTemplate : ov::ViewingDisc::kArmyUnit;
  d.size = u.Size(s);
  d.placement = u.Placement(s, values_.weaponSlot);
  d.graphic = QPoint(u.graphicX[s], u.graphicY[s]);
  return d;
}

void CUnitDlgBase::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  const QRect area = ov::UnitDrawingsRect();
  // Repaints that touch only other parts of the dialog skip the drawing work.
  if (!event->rect().intersects(area)) return;
  // Drawn off screen over the dialog's background, then copied in one piece.
  QImage client(area.right() + 1, area.bottom() + 1, QImage::Format_RGB32);
  // The image starts at the client area's origin, so the drawing code can use the dialog's own
  // coordinates, although only the drawings' rectangle is copied. A new QImage has undefined
  // contents, so it must be filled first.
  client.fill(palette().color(backgroundRole()));
  ov::DrawUnitDrawings(client, DrawingState(), sets_.unitSheet);
  QPainter painter(this);
  painter.drawImage(area.topLeft(), client, area);
}

// ---- Shared actions -------------------------------------------------------------------------

void CUnitDlgBase::SwitchStance() {
  // If a check fails, nothing is stored and the stance stays as it is.
  if (!ReadControls()) return;
  StoreRecord();
  CUnitStats& u = Record();
  // Turns 0 into 1 and 1 into 0. The store has to come before this, while the values read still
  // belong to the current stance; the load after it brings in the other stance's values.
  u.SetCurrentStance(1 - u.CurrentStance());
  LoadAndShow();
}

// Returns the number typed in a weapon field, or the fallback, which callers set to the present
// value, when the text is empty, not a number or too large for an int. The number is not limited
// here: it goes on to the ov function as typed. " 7 " gives 7, "abc" the fallback.
int CUnitDlgBase::TypedNumber(QLineEdit* field, int min, int max, int fallback) {
  // Copied before the check below, so the result does not depend on anything the check does to the
  // field.
  const QString typed = field->text();
  // The field's own check shows its message; the typed number still counts, limited.
  if (kind_ == Kind::kTemplate) {
    int checked = 0;
    ov::ReadIntField(field, min, max, checked);
  }
  bool isNumber = false;
  const int number = typed.trimmed().toInt(&isNumber);
  return isNumber ? number : fallback;
}

// Reads first, so that values_ holds what was typed for the slot being left when SelectWeaponSlot
// gets it. That function takes the number as shown, from 1: with index 2, shown as 3, a step of +1
// asks for 4.
void CUnitDlgBase::WeaponSlotStep(int step) {
  if (!ReadControls()) return;
  ov::SelectWeaponSlot(Record(), values_, values_.weaponSlot + 1 + step);
  ShowWeaponSlotTexts();
  RepaintDrawings();
}

void CUnitDlgBase::WeaponSlotTyped() {
  // The field is named to ReadControls because its own text is dealt with separately, by
  // TypedNumber.
  if (!ReadControls(weaponSlotField_)) return;
  const int number = TypedNumber(weaponSlotField_, ov::kFirstWeaponSlotNumber,
                                 ov::kLastWeaponSlotNumber, values_.weaponSlot + 1);
  ov::SelectWeaponSlot(Record(), values_, number);
  ShowWeaponSlotTexts();
  RepaintDrawings();
}

// Passes the neighbouring group number without limiting it here. No repaint is needed, since
// DrawingState does not use the group; the same goes for the weapon.
void CUnitDlgBase::WeaponGroupStep(int step) {
  if (!ReadControls()) return;
  ov::SetWeaponGroup(Record(), values_, values_.weaponGroup + step);
  ShowWeaponSlotTexts();
}

void CUnitDlgBase::WeaponGroupTyped() {
  if (!ReadControls(weaponGroupField_)) return;
  const int group = TypedNumber(weaponGroupField_, ov::kFirstWeaponGroup, ov::kLastWeaponGroup,
                                values_.weaponGroup);
  ov::SetWeaponGroup(Record(), values_, group);
  ShowWeaponSlotTexts();
}

void CUnitDlgBase::WeaponStep(int step) {
  if (!ReadControls()) return;
  ov::SetSlotWeapon(Record(), values_, values_.weapon + step);
  ShowWeaponSlotTexts();
}

void CUnitDlgBase::WeaponTyped() {
  if (!ReadControls(weaponField_)) return;
  // kNoWeapon is the lower end of the range, so an empty slot can be typed as well as a weapon.
  const int weapon = TypedNumber(weaponField_, ov::kNoWeapon, ov::kLastWeapon, values_.weapon);
  ov::SetSlotWeapon(Record(), values_, weapon);
  ShowWeaponSlotTexts();
}

// The record is changed directly and no control shows the placement, so a repaint is all that must
// follow. ArcStep works the same way.
void CUnitDlgBase::PlacementStep(int step) {
  if (!ReadControls()) return;
  ov::StepPlacement(Record(), values_.weaponSlot, step);
  RepaintDrawings();
}

void CUnitDlgBase::ArcStep(ov::ArcEnd end, int step) {
  if (!ReadControls()) return;
  ov::StepFiringArc(Record(), values_.weaponSlot, end, step);
  RepaintDrawings();
}

void CUnitDlgBase::SizeChosen() {
  // Only the size goes in at once; the other fields wait for the next store.
  ov::ChangeSize(Record(), size_->currentIndex() + 1);
  // Taken back from the record, so that values_ agrees with it and a later store does not bring
  // back the earlier size.
  values_.size = Record().Size();
  RepaintDrawings();
}

// Works without reading the controls, so a wrong entry in some other field does not block it. The
// new angle is read back from the record, where StepViewingAngle has left its result.
void CUnitDlgBase::ViewingAngleStep(int step) {
  ov::StepViewingAngle(Record(), step);
  values_.viewingAngle = Record().viewingArc[Record().CurrentStance()];
  viewingAngle_->setText(QString::number(values_.viewingAngle));
  RepaintDrawings();
}

// Stores the whole record, not just the two coordinates, because the drawings take the graphic
// from the record. If any checked field fails, the new graphic does not go in.
void CUnitDlgBase::GraphicFieldLeft() {
  if (!ReadControls()) return;
  StoreRecord();
  LoadAndShow();
}

void CUnitDlgBase::CopyOtherStance() {
  if (!ReadControls()) return;
  StoreRecord();
  // Changes the record behind values_, so the reload after it is essential: without it, the next
  // store would write the old values over the copied ones.
  ov::CopyFromOtherStance(Record());
  LoadAndShow();
}

void CUnitDlgBase::ModifyPerAmmoType() {
  // The dialog's own controls are neither read nor stored: the modifiers are not among them.
  doc_.EditAmmoToughness(Record());
}

// Works from what is typed at the moment, then rewrites the controls from values_. This function
// neither stores the record nor loads it again, so other edits stay in the fields.
void CUnitDlgBase::Estimate() {
  if (!ReadControls()) return;
  EstimateRecord();
  WriteControls();
}
