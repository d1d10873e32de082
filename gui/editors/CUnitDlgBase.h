#pragma once
// What the two "Customize Units" dialogs share: the controls of one stance of a unit at
// their places (names, numbers, flags, pictures, transport, death scene, sounds, the six
// weapon slots), the stance button, the weapon-slot, placement, firing-arc, size and
// viewing-angle actions, "Copy Stats From Other Stance", "Modify Per Ammo Type",
// "Estimate", and the three drawings. CUnitTemplateDlg and CArmyUnitDlg add their own
// controls and say which record is shown and how it is stored.
//
// Every action reads the controls into the values, calls the rules in core/editors
// (UnitFields.h) on the document's record, and shows the values again.

#include <QString>
#include <vector>

#include "editors/CRecordEditorDlg.h"
#include "editors/UnitDrawings.h"
#include "editors/UnitFields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CUnitDlgBase : public CRecordEditorDlg {
  Q_OBJECT
 public:
  const ov::UnitFields& Values() const { return values_; }
  // What the drawings show now.
  virtual ov::UnitDrawingState DrawingState() const;

 protected:
  // Client positions before the display scale factors: the right-hand fields and the
  // column of buttons; the client area's width.
  static constexpr int kFieldX = 600, kButtonX = 600, kButtonWidth = 204, kClientWidth = 812;

  // Which of the two dialogs: they differ in a few labels and checks.
  enum class Kind { kTemplate, kArmyUnit };
  // Opens on `slot` of 0..lastSlot.
  CUnitDlgBase(Kind kind, COVDoc& doc, const CBitmapSets& sets, int slot, int lastSlot,
               QWidget* parent);

  // The record shown; StoreRecord() puts the values into it with the limits.
  virtual CUnitStats& Record() = 0;
  const CUnitStats& Record() const { return const_cast<CUnitDlgBase*>(this)->Record(); }
  // "Estimate": the values stored with the limits and the estimate into the values.
  virtual void EstimateRecord() = 0;

  // A widget at a client position before the display scale factors.
  void Place(QWidget* w, int x, int y, int width, int height);
  // The template places fit the template's font, not every platform's: each caption its
  // text does not fit is widened (a right-aligned one to the left), and the dialog is
  // `height` high and wide enough for every control. Called last by each dialog.
  void FitCaptionsAndSize(int height);
  // Builds, places and binds the shared controls; the derived dialog adds its own first.
  void BuildSharedControls();
  // The values into the controls, with the texts that follow them.
  void WriteControls() override;
  void RepaintRecord() override { RepaintDrawings(); }
  void RepaintDrawings() { update(ov::UnitDrawingsRect()); }

  void paintEvent(QPaintEvent* event) override;

  const Kind kind_;
  ov::UnitFields values_;

  QLineEdit* name_ = nullptr;
  QPushButton* stanceButton_ = nullptr;
  QLineEdit* graphicX_ = nullptr;
  QLineEdit* graphicY_ = nullptr;
  QLabel* viewingAngle_ = nullptr;
  QComboBox* size_ = nullptr;
  QComboBox* deathScene_ = nullptr;
  QLineEdit* weaponSlotField_ = nullptr;
  QLineEdit* weaponGroupField_ = nullptr;
  QLineEdit* weaponField_ = nullptr;
  QLabel* weaponSlotText_ = nullptr;
  QLabel* weaponGroupText_ = nullptr;
  QLabel* weaponName_ = nullptr;
  QPushButton* finished_ = nullptr;

 private:
  void BuildNumbers();
  void BuildFlags();
  void BuildPictures();
  void BuildTransportAndDeathScene();
  void BuildWeaponRows();
  void BuildSoundsAndButtons();
  void Bind();
  // Moves `w` right by `by` pixels, keeping its right edge when `keepRightEdge`.
  static void ShiftRight(QWidget* w, int by, bool keepRightEdge);
  QLineEdit* Number(const char* name, int x, int y, int width = 36);
  QLabel* Label(const QString& text, int x, int y, int width, int height = 20);
  QCheckBox* Box(const QString& text, const char* name, int x, int y, int width);
  QPushButton* Button(const QString& text, const char* name, int x, int y, int width,
                      int height = 22);

  // The shared actions.
  void SwitchStance();
  void WeaponSlotStep(int step);
  void WeaponSlotTyped();
  void WeaponGroupStep(int step);
  void WeaponGroupTyped();
  void WeaponStep(int step);
  void WeaponTyped();
  void PlacementStep(int step);
  void ArcStep(ov::ArcEnd end, int step);
  void SizeChosen();
  void ViewingAngleStep(int step);
  void GraphicFieldLeft();
  void CopyOtherStance();
  void ModifyPerAmmoType();
  void Estimate();
  // The typed number of a weapon field after its own check (the message shown when it
  // fails), or `fallback` when it holds no number.
  int TypedNumber(QLineEdit* field, int min, int max, int fallback);
  void ShowWeaponSlotTexts();

  // How far the weapon rows and the sounds move right to clear the flag column's captions.
  int middleShift_ = 0;
};
