/*
 * Edits one army unit in place through values_: the unit's fields are loaded into it, the controls
 * are read into it, and it is stored back into the unit. The base class reaches the unit through
 * the overrides here and runs the shared controls. Since the dialog moves the live unit to the
 * first stance while open, done() has to run on each way out to undo that.
 */
#include "editors/CArmyUnitDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/DisplayScale.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"

CArmyUnitDlg::CArmyUnitDlg(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent)
    // One unit is shown: there is no paging to another slot.
    : CUnitDlgBase(Kind::kArmyUnit, doc, sets, slot, slot, parent) {
  setObjectName(QStringLiteral("armyUnitDialog"));
  // The dialog always opens on the first stance; done() gives the unit its own back.
  openingStance_ = Unit().currentStance;
  // The old stance must be saved before this overwrites it. A unit in stance 2 is edited from
  // stance 0 and gets 2 back in done().
  Unit().SetCurrentStance(0);

  auto* unitLabel = new QLabel(QStringLiteral("Unit #"), this);
  Place(unitLabel, 8, 10, 40, 20);
  templateNumber_ = new QLabel(this);
  templateNumber_->setObjectName(QStringLiteral("templateNumber"));
  templateNumber_->setFrameShape(QFrame::Panel);
  templateNumber_->setFrameShadow(QFrame::Sunken);
  Place(templateNumber_, 50, 9, 36, 20);
  auto* veteranLabel = new QLabel(QStringLiteral("Veteran Info"), this);
  Place(veteranLabel, 100, 10, 70, 20);
  veteranInfo_ = new QLabel(this);
  veteranInfo_->setObjectName(QStringLiteral("veteranInfo"));
  veteranInfo_->setFrameShape(QFrame::Panel);
  veteranInfo_->setFrameShadow(QFrame::Sunken);
  Place(veteranInfo_, 170, 9, 214, 20);

  auto* reset = ov::EditorButton(QStringLiteral("Reset to Template"), "resetToTemplate", this);
  Place(reset, kButtonX, 476, kButtonWidth, 22);
  auto* resetAll =
      ov::EditorButton(QStringLiteral("Reset ALL Units to Template"), "resetAllToTemplate", this);
  Place(resetAll, kButtonX, 502, kButtonWidth, 22);
  includeName_ = new QCheckBox(QStringLiteral("Include Template's Name in Reset"), this);
  includeName_->setObjectName(QStringLiteral("includeTemplateName"));
  Place(includeName_, kButtonX, 526, kButtonWidth, 20);
  connect(reset, &QPushButton::clicked, this, [this] { Act([&] { Reset(false); }); });
  connect(resetAll, &QPushButton::clicked, this, [this] { Act([&] { Reset(true); }); });

  BuildSharedControls();
  finished_->setAutoDefault(true);
  finished_->setDefault(true);

  FitCaptionsAndSize(580);
  LoadAndShow();
}

// The slot is looked up on each call and dereferenced unchecked, so it must go on holding a unit
// while the dialog lives.
CArmy& CArmyUnitDlg::Unit() const { return *doc_.armyUnits[size_t(slot_)]; }

CUnitStats& CArmyUnitDlg::Record() { return Unit(); }

void CArmyUnitDlg::StoreRecord() { ov::StoreUnitFields(Unit(), values_); }

// The weapon slot is passed in before values_ is replaced as a whole, so the loader still knows
// which weapon was selected.
void CArmyUnitDlg::LoadRecord() { values_ = ov::LoadUnitFields(Unit(), values_.weaponSlot); }

void CArmyUnitDlg::EstimateRecord() { ov::EstimateIntoFields(Unit(), values_, doc_.weapons); }

// Uses both labels unchecked, so it must not run before the constructor has made them.
void CArmyUnitDlg::WriteControls() {
  CUnitDlgBase::WriteControls();
  templateNumber_->setText(QString::number(values_.templateSlot));
  veteranInfo_->setText(ov::ToQString(values_.veteranInfo));
}

ov::UnitDrawingState CArmyUnitDlg::DrawingState() const {
  ov::UnitDrawingState d = CUnitDlgBase::DrawingState();
  const CArmy& u = Unit();
  // The graphic follows the stance being shown, not the one the unit had when the dialog opened.
  const CPoint at = ov::ArmyUnitGraphic(u, u.CurrentStance(), doc_.unitTemplates);
  d.graphic = QPoint(at.x, at.y);
  d.scheme = u.ColourScheme();
  return d;
}

// A field that fails its check stops the reset before anything changes. Afterwards the controls
// are filled from values_, without a reload from the unit.
void CArmyUnitDlg::Reset(bool all) {
  if (!ReadControls()) return;
  const bool includeName = includeName_->isChecked();
  if (all)
    ov::ResetAllShown(Unit(), values_, doc_.armyUnits, doc_.unitTemplates, includeName);
  else
    ov::ResetShownUnit(Unit(), values_, doc_.unitTemplates, includeName);
  WriteControls();
  RepaintDrawings();
}

void CArmyUnitDlg::accept() {
  if (guard_.Busy() || !ReadControls()) return;
  // Must come before QDialog::accept, which calls done(): the entered values belong to the shown
  // stance, and done() switches the unit back to its opening one.
  ov::WriteBackArmyUnit(Unit(), values_);
  QDialog::accept();
}

void CArmyUnitDlg::done(int result) {
  guard_.Stop();
  Unit().currentStance = static_cast<uint8_t>(openingStance_);
  QDialog::done(result);
}
