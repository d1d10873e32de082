#pragma once
// One page of the rules sheet. Its controls are bound to the settings of the sheet's
// working copy (ov::RulesForm) as they are made; reading the page back goes through
// them in the order they were made, which is also the page's tab order.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/RulesForm.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class CRulesPage : public QWidget {
  Q_OBJECT
 public:
  // Every control back into the form. The first number outside what its setting
  // accepts, or text longer than its limit, shows the standard message, takes the
  // focus and gives false; the page then stays.
  bool ReadBack();

 protected:
  CRulesPage(ov::RulesForm& form, QWidget* parent);
  ov::RulesForm& Form() { return form_; }

  // The controls; each is named after its setting ("friendlyFireMiss[2]").
  QLineEdit* Number(int32_t& setting);
  QCheckBox* Check(const QString& text, int32_t& setting);
  // A box for one of the form's flags, named `name`.
  QCheckBox* Check(const QString& text, bool& flag, const char* name);
  // A group of radio buttons, one per choice, the setting being the chosen position.
  QGroupBox* Radios(const QString& title, const QStringList& choices, int32_t& setting);
  QComboBox* List(const QStringList& choices, int32_t& setting);
  QLineEdit* Text(std::string& setting);

  // Layout helpers. A label and its field as one more row of `grid`.
  QLabel* Label(const QString& text);
  static void AddRow(QGridLayout* grid, QWidget* label, QWidget* field);

 private:
  void Name(QWidget* control, std::string_view name);

  ov::RulesForm& form_;
  std::vector<std::function<bool()>> readers_;
};
