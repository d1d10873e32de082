/*
 * Makes controls that show a setting and at the same time register a reader that carries the
 * control's content back to it. ReadBack later runs those readers, so a derived page needs no code
 * of its own for loading or storing. The readers hold references into the form and pointers to the
 * controls, so both have to exist whenever ReadBack is called.
 */
#include "rules/CRulesPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/FieldChecks.h"
#include "common/TextCodec.h"

CRulesPage::CRulesPage(ov::RulesForm& form, QWidget* parent) : QWidget(parent), form_(form) {}

bool CRulesPage::ReadBack() {
  // Stops at the first refusal. Settings read before it are already written to the form, and later
  // ones keep their old values.
  for (const auto& read : readers_)
    if (!read()) return false;
  return true;
}

void CRulesPage::Name(QWidget* control, std::string_view name) {
  // The length is passed along because a string_view need not end in a null character.
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QLineEdit* CRulesPage::Number(int32_t& setting) {
  const ov::IntSettingInfo& info = ov::FieldInfo(form_, setting);
  auto* field = new QLineEdit(QString::number(setting), this);
  Name(field, info.name);
  field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000000")));
  // The references captured here refer to the form's field and its info entry, not to this call's
  // parameters, so both must outlive the page.
  readers_.push_back([field, &info, &setting] {
    int value = 0;
    if (!ov::ReadIntField(field, info.min, info.max, value)) return false;
    // Reached only after the range check, so a refused entry leaves the setting as it was.
    setting = value;
    return true;
  });
  return field;
}

QCheckBox* CRulesPage::Check(const QString& text, int32_t& setting) {
  auto* box = new QCheckBox(text, this);
  Name(box, ov::FieldInfo(form_, setting).name);
  // Any nonzero setting shows as ticked.
  box->setChecked(setting != 0);
  readers_.push_back([box, &setting] {
    ov::StoreCheckBox(setting, box->isChecked());
    return true;
  });
  return box;
}

QCheckBox* CRulesPage::Check(const QString& text, bool& flag, const char* name) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(flag);
  readers_.push_back([box, &flag] {
    flag = box->isChecked();
    return true;
  });
  return box;
}

QGroupBox* CRulesPage::Radios(const QString& title, const QStringList& choices, int32_t& setting) {
  auto* group = new QGroupBox(title, this);
  const std::string_view name = ov::FieldInfo(form_, setting).name;
  Name(group, name);
  auto* buttons = new QButtonGroup(group);
  auto* column = new QVBoxLayout(group);
  for (int i = 0; i < choices.size(); ++i) {
    auto* radio = new QRadioButton(choices[i], group);
    Name(radio, std::string(name) + "_" + std::to_string(i));
    radio->setChecked(i == setting);
    // The id is the position in the list, which lets checkedId() give the choice directly; it
    // gives -1 when no button is checked, as with a setting outside the list.
    buttons->addButton(radio, i);
    column->addWidget(radio);
  }
  readers_.push_back([buttons, &setting] {
    ov::StoreChoice(setting, buttons->checkedId());
    return true;
  });
  return group;
}

QComboBox* CRulesPage::List(const QStringList& choices, int32_t& setting) {
  auto* list = new QComboBox(this);
  Name(list, ov::FieldInfo(form_, setting).name);
  list->addItems(choices);
  // A setting outside the list selects nothing: with five choices, 5 becomes -1, and
  // currentIndex() then gives -1 on reading back.
  list->setCurrentIndex(setting >= 0 && setting < choices.size() ? setting : -1);
  readers_.push_back([list, &setting] {
    ov::StoreChoice(setting, list->currentIndex());
    return true;
  });
  return list;
}

QLineEdit* CRulesPage::Text(std::string& setting) {
  const ov::TextSettingInfo& info = ov::FieldInfo(form_, setting);
  // No typing limit: a longer text from a file is shown whole and refused on reading back.
  auto* field = new QLineEdit(ov::ToQString(setting), this);
  Name(field, info.name);
  field->setCursorPosition(0);  // a text longer than the field shows its start
  field->setMinimumWidth(fontMetrics().averageCharWidth() * 22);
  readers_.push_back([field, &info, &setting] {
    return ov::ReadFileText(field, static_cast<int>(info.maxLength), setting);
  });
  return field;
}

QLabel* CRulesPage::Label(const QString& text) { return new QLabel(text, this); }

void CRulesPage::AddRow(QGridLayout* grid, QWidget* label, QWidget* field) {
  // An empty grid still counts one row.
  const int row = grid->count() == 0 ? 0 : grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
}
