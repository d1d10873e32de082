#pragma once
// "Weapon Firing Descriptions": renames the 24 shot types and the 12 shot effects weapons
// choose from, each beside the built-in text of its number. A text is applied to the
// document when its field loses the focus; an empty one never is.

#include <QDialog>
#include <string>

#include "editors/EditorWidgets.h"
#include "editors/FieldBinder.h"

class COVDoc;
class QComboBox;
class QLabel;
class QLineEdit;

class CWeaponDescDlg : public QDialog {
  Q_OBJECT
 public:
  // `doc` must outlive the dialog. It opens on shot type 0 and effect 0.
  explicit CWeaponDescDlg(COVDoc& doc, QWidget* parent = nullptr);

  // Both lists filled again with the document's texts, shot type `shotType` and effect
  // `effect` selected, their texts in the fields and their built-in texts beside
  // "Original:"; then the controls show it.
  void RefreshLists(int shotType, int effect);

  // "Finished": closes only when both texts pass their length checks.
  void accept() override;
  void done(int result) override;

 private:
  void ListChosen();
  void ShotTextLeft();
  void EffectTextLeft();
  void SetAllToDefault();

  COVDoc& doc_;
  int shotType_ = 0;
  int effect_ = 0;
  std::string shotText_, effectText_;
  ov::FieldBinder binder_;
  ov::OperationGuard guard_;

  QComboBox* shotList_ = nullptr;
  QComboBox* effectList_ = nullptr;
  QLineEdit* shotField_ = nullptr;
  QLineEdit* effectField_ = nullptr;
  QLabel* originalShot_ = nullptr;
  QLabel* originalEffect_ = nullptr;
};
