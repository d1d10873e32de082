#pragma once
// "Customize Weapons": pages through the document's 200 weapons and edits every value of
// the shown one, the eight ammo type names all weapons share, defaults, copying one weapon
// onto another and importing a range from a weapons file. It works on the document in
// place: each operation stores at once, and whenever the dialog closes the shown weapon is
// stored from the values last read from the controls.
//
// The rules are ov::LoadWeaponFields, ov::StoreWeaponFields and their neighbours in
// core/editors; the dialog moves values between its controls and those.

#include <QDialog>
#include <QRect>

#include "editors/EditorWidgets.h"
#include "editors/FieldBinder.h"
#include "editors/WeaponFields.h"

class CBitmapSets;
class COVDoc;
class ImportGroup;
class PagingRow;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class CWeaponsDlg : public QDialog {
  Q_OBJECT
 public:
  // The icon cell in the weapon sheet, and where it is drawn in the client area before
  // the display scale factors: 50 x 50 at (40, 40).
  static constexpr int kIconLeft = 40, kIconTop = 40, kIconSize = 50;

  // `doc` and `sets` must outlive the dialog. It opens on weapon 0.
  CWeaponsDlg(COVDoc& doc, const CBitmapSets& sets, QWidget* parent = nullptr);

  int CurrentSlot() const { return slot_; }
  const ov::WeaponFields& Values() const { return values_; }
  // The client rectangle the icon is drawn into, scaled.
  static QRect IconRect();

  // "&Finished": closes only when every field passes its check.
  void accept() override;
  // However the dialog closes, the shown weapon is stored from the values.
  void done(int result) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The controls, each group in a function of its own in reading order: the head (slot,
  // name, icon position), the numbers, the lists, the flags, then the ammo types with the
  // copy and import groups and the buttons.
  static constexpr int kMargin = 10;
  void BuildControls();
  QHBoxLayout* BuildHead();
  void BuildIconLocation(QGridLayout* head);
  QGridLayout* BuildNumbers();
  QGridLayout* BuildLists();
  void AddFlags(QGridLayout* middle);
  QVBoxLayout* BuildAmmoCopyAndImport();
  void BindControls();
  // The values into the controls, the corner label with them.
  void WriteControls();
  // Weapon `slot_` into the values and the controls, and its icon drawn.
  void LoadAndShow();
  bool ReadControls(const QWidget* skip = nullptr) { return binder_.Read(skip); }

  void Page(ov::PageStep step);
  void ApplyTypedSlot();
  void ShotTypeChosen();
  void IconFieldLeft();
  void DefaultLocation(bool all);
  void SetToDefault(bool all);
  void CopyFrom();
  void Import();

  COVDoc& doc_;
  const CBitmapSets& sets_;
  int slot_ = 0;
  ov::WeaponFields values_;
  int copySource_ = 0;
  ov::ImportFields import_;
  ov::FieldBinder binder_;
  ov::OperationGuard guard_;

  PagingRow* paging_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* iconX_ = nullptr;
  QLineEdit* iconY_ = nullptr;
  QLabel* cornerLabel_ = nullptr;
  QComboBox* shotType_ = nullptr;
  QComboBox* shotEffect_ = nullptr;
  QComboBox* laserColor_ = nullptr;
  QComboBox* explosionArea_ = nullptr;
  QLineEdit* copySourceField_ = nullptr;
  ImportGroup* importGroup_ = nullptr;
};
