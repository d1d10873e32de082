#pragma once
// The object dialog of one battlefield square: what lies there for a unit to pick up
// (ammunition of one type, armor, a weapon, an accuracy bonus or a stealth improvement)
// and how much of it. It edits a copy of the square's state; the document stores what
// "OK" leaves.

#include <QDialog>

#include "platform/DrawDialogsUi.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class CSquareObjectDlg : public QDialog {
  Q_OBJECT
 public:
  using Form = ov::DrawDialogsUi::SquareObjectForm;

  explicit CSquareObjectDlg(const ov::DrawDialogsUi::SquareObjectDialog& dialog,
                            QWidget* parent = nullptr);

  // The controls as "OK" read them; before that, the opening state.
  const Form& Result() const { return form_; }

  // Checks every number typed against its field's range first; a failure keeps the dialog
  // open. A field left showing the stored value passes as it is.
  void accept() override;

 private:
  // The rows of the grid in tab order: the six choices, then each choice's fields.
  void AddChoices(QGridLayout* grid);
  void AddAmmunitionAndArmor(QGridLayout* grid,
                             const ov::DrawDialogsUi::SquareObjectDialog& dialog);
  void AddWeapon(QGridLayout* grid, const ov::DrawDialogsUi::SquareObjectDialog& dialog);
  void AddBonuses(QGridLayout* grid);
  QLabel* RightLabel(const char* text);
  QLineEdit* AddNumberField(const char* name, int value);

  Form form_;
  QButtonGroup* choices_ = nullptr;
  QComboBox* ammoType_ = nullptr;
  QComboBox* weapon_ = nullptr;
  QLineEdit* ammoRounds_ = nullptr;
  QLineEdit* toughness_ = nullptr;
  QLineEdit* weaponRounds_ = nullptr;
  QLineEdit* accuracy_ = nullptr;
  QLineEdit* stealth_ = nullptr;
  int listedWeapons_ = 0;  // entries of the weapon list that are weapon slots
};
