#pragma once
// "Toughness Modifiers per Ammo Type": one integer field per ammunition type, each named
// after the type, for one stance of a unit template or army unit. "OK" checks every field
// against 0..251 in order and stays open on the first that fails. The unit editors open it
// through the document (COVDoc::EditAmmoToughness), which stores what it gives back.

#include <QDialog>
#include <array>

#include "platform/UnitDialogsUi.h"

class QLabel;
class QLineEdit;

class CAmmoToughnessDlg : public QDialog {
  Q_OBJECT
 public:
  using Form = ov::UnitDialogsUi::AmmoToughnessForm;
  using Values = std::array<int, Form::kTypes>;

  explicit CAmmoToughnessDlg(const Form& form, QWidget* parent = nullptr);

  // The values "OK" read; before that, the opening ones.
  const Values& Result() const { return values_; }

  void accept() override;

 private:
  Values values_;
  std::array<QLineEdit*, Form::kTypes> fields_{};
};
