#pragma once
// "Customize Weapons": pages through the document's 200 weapons and edits every value of
// the shown one, the eight ammo type names all weapons share, defaults, copying one weapon
// onto another and importing a range from a weapons file. It works on the document in
// place: each operation stores at once, and whenever the dialog closes the shown weapon is
// stored from the values last read from the controls.
//
// The rules are ov::LoadWeaponFields, ov::StoreWeaponFields and their neighbours in
// core/editors; the dialog moves values between its controls and those.

#include <QRect>

#include "editors/CRecordEditorDlg.h"
#include "editors/WeaponFields.h"

class CBitmapSets;
class COVDoc;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class CWeaponsDlg : public CRecordEditorDlg {
  Q_OBJECT
 public:
  // The icon cell in the weapon sheet, and where it is drawn in the client area before
  // the display scale factors: 50 x 50 at (40, 40).
  static constexpr int kIconLeft = 40, kIconTop = 40, kIconSize = 50;

  // `doc` and `sets` must outlive the dialog. It opens on weapon 0.
  CWeaponsDlg(COVDoc& doc, const CBitmapSets& sets, QWidget* parent = nullptr);

  const ov::WeaponFields& Values() const { return values_; }
  // The client rectangle the icon is drawn into, scaled.
  static QRect IconRect();

 protected:
  void LoadRecord() override;
  void StoreRecord() override;
  void WriteControls() override;
  void RepaintRecord() override;
  bool CopyRecordFrom(int source) override;
  void DefaultRecords(bool all) override;
  bool ImportRecords() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The controls, each group in a function of its own in reading order: the head (slot,
  // name, icon position), the numbers, the lists, the flags, then the ammo types with the
  // copy and import groups and the buttons.
  void BuildControls();
  QHBoxLayout* BuildHead();
  void BuildIconLocation(QGridLayout* head);
  QGridLayout* BuildNumbers();
  QGridLayout* BuildLists();
  void AddFlags(QGridLayout* middle);
  QVBoxLayout* BuildAmmoCopyAndImport();
  void BindControls();

  void ShotTypeChosen();
  void IconFieldLeft();
  void DefaultLocation(bool all);

  ov::WeaponFields values_;

  QLineEdit* name_ = nullptr;
  QLineEdit* iconX_ = nullptr;
  QLineEdit* iconY_ = nullptr;
  QLabel* cornerLabel_ = nullptr;
  QComboBox* shotType_ = nullptr;
  QComboBox* shotEffect_ = nullptr;
  QComboBox* laserColor_ = nullptr;
  QComboBox* explosionArea_ = nullptr;
  QLineEdit* copySourceField_ = nullptr;
};
