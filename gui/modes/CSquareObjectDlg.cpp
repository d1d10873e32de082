/*
 * Edits a square's object as a form: the constructor fills the controls from a copy, and accept()
 * reads them back into it. The choice constants tie the parts together, serving as radio button
 * ids and as grid rows, so each choice's fields sit beside its button. Stored values the controls
 * cannot represent are handled when the lists are built and again in accept(), and the two places
 * have to agree. Until accept() succeeds, Result() gives the opening state.
 */
#include "modes/CSquareObjectDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/FieldChecks.h"
#include "common/TextCodec.h"

CSquareObjectDlg::CSquareObjectDlg(const ov::DrawDialogsUi::SquareObjectDialog& dialog,
                                   QWidget* parent)
    : QDialog(parent), form_(dialog.form) {
  setObjectName(QStringLiteral("squareObjectDialog"));
  // No caption text. Qt shows the application's name in place of an empty title, so
  // the title is a blank.
  setWindowTitle(QStringLiteral(" "));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  // Column 2 holds the two lists; the minimum keeps them usable when their entries are short or
  // absent.
  grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("M")) * 14);

  // Qt's default tab order follows the creation of the widgets, so reordering these calls changes
  // how Tab moves through the dialog.
  AddChoices(grid);
  AddAmmunitionAndArmor(grid, dialog);
  AddWeapon(grid, dialog);
  AddBonuses(grid);

  QHBoxLayout* buttons = ov::OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
}

QLabel* CSquareObjectDlg::RightLabel(const char* text) {
  auto* l = new QLabel(QString::fromLatin1(text), this);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

void CSquareObjectDlg::AddChoices(QGridLayout* grid) {
  // The ids must be distinct and not negative, since they are also row numbers and the group
  // reports -1 when nothing is checked.
  choices_ = new QButtonGroup(this);
  const struct {
    int id;
    const char* name;
    const char* text;
  } choices[] = {
      {Form::kNoObject, "noObject", "No Object in the Square"},
      {Form::kAmmunition, "ammunition", "Ammunition"},
      {Form::kArmor, "armor", "Armor"},
      {Form::kWeapon, "weapon", "Weapon"},
      {Form::kAccuracy, "accuracyBonus", "Attack Accuracy Bonus"},
      {Form::kStealth, "stealthImprovement", "Stealth Skill Improvement"},
  };
  for (const auto& c : choices) {
    auto* radio = new QRadioButton(QString::fromLatin1(c.text), this);
    radio->setObjectName(QString::fromLatin1(c.name));
    choices_->addButton(radio, c.id);
    grid->addWidget(radio, c.id, 0);
  }
  // A damaged object type selects none of them.
  if (QAbstractButton* chosen = choices_->button(form_.choice)) chosen->setChecked(true);
}

void CSquareObjectDlg::AddAmmunitionAndArmor(QGridLayout* grid,
                                             const ov::DrawDialogsUi::SquareObjectDialog& dialog) {
  // Ammunition: its type and rounds.
  grid->addWidget(RightLabel("Type"), Form::kAmmunition, 1);
  ammoType_ = new QComboBox(this);
  ammoType_->setObjectName(QStringLiteral("ammoType"));
  for (const std::string& name : dialog.ammoTypeNames) ammoType_->addItem(ov::ToQString(name));
  // A stored type outside the list leaves the box without a selection, and accept() then reads -1
  // unless the user picks one.
  ammoType_->setCurrentIndex(
      form_.ammoType >= 0 && form_.ammoType < ammoType_->count() ? form_.ammoType : -1);
  grid->addWidget(ammoType_, Form::kAmmunition, 2);
  ammoRounds_ = AddNumberField("ammoRounds", form_.ammoRounds);
  grid->addWidget(RightLabel("# of Rounds (1 - 250)"), Form::kAmmunition, 3);
  grid->addWidget(ammoRounds_, Form::kAmmunition, 4);

  // Armor.
  toughness_ = AddNumberField("toughness", form_.toughness);
  grid->addWidget(RightLabel("Toughness Increase\n(1% - 250%)"), Form::kArmor, 3);
  grid->addWidget(toughness_, Form::kArmor, 4);
}

void CSquareObjectDlg::AddWeapon(QGridLayout* grid,
                                 const ov::DrawDialogsUi::SquareObjectDialog& dialog) {
  // Weapon: list position = weapon slot.
  weapon_ = new QComboBox(this);
  weapon_->setObjectName(QStringLiteral("weaponList"));
  weapon_->setMaxVisibleItems(20);
  // Keeps the count within the names supplied, so the loop cannot index past them; a negative
  // count gives an empty list.
  const int weapons = std::clamp(dialog.weaponCount, 0, int(dialog.weaponNames.size()));
  listedWeapons_ = weapons;
  for (int i = 0; i < weapons; ++i) weapon_->addItem(ov::ToQString(dialog.weaponNames[size_t(i)]));
  // A stored weapon the list does not reach is an entry of its own after the list.
  if (!dialog.outsideWeaponName.empty()) weapon_->addItem(ov::ToQString(dialog.outsideWeaponName));
  // With 40 listed weapons, a stored 7 selects entry 7. A stored 55 selects entry 40, the extra
  // one, if an outside name was given, and otherwise nothing.
  weapon_->setCurrentIndex(form_.weapon >= 0 && form_.weapon < weapons ? form_.weapon
                           : dialog.outsideWeaponName.empty()          ? -1
                                                                       : weapons);
  grid->addWidget(weapon_, Form::kWeapon, 2);
  weaponRounds_ = AddNumberField("weaponRounds", form_.weaponRounds);
  grid->addWidget(RightLabel("# of Rounds (0 - 250, -1 = Unlimited)"), Form::kWeapon, 3);
  grid->addWidget(weaponRounds_, Form::kWeapon, 4);
}

void CSquareObjectDlg::AddBonuses(QGridLayout* grid) {
  accuracy_ = AddNumberField("accuracy", form_.accuracy);
  grid->addWidget(RightLabel("(1% - 250%)"), Form::kAccuracy, 3);
  grid->addWidget(accuracy_, Form::kAccuracy, 4);

  stealth_ = AddNumberField("stealth", form_.stealth);
  grid->addWidget(RightLabel("(1% - 100%)"), Form::kStealth, 3);
  grid->addWidget(stealth_, Form::kStealth, 4);
}

// Shows the value as it is, even out of range; limits are applied only in accept().
QLineEdit* CSquareObjectDlg::AddNumberField(const char* name, int value) {
  auto* field = new QLineEdit(QString::number(value), this);
  field->setObjectName(QString::fromLatin1(name));
  field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
  return field;
}

// Works on a copy, so a failed check leaves Result() unchanged. Every number field is checked,
// whichever choice is selected: a bad toughness typed in stops "OK" even when the weapon is
// chosen.
void CSquareObjectDlg::accept() {
  // In the order of the controls; the first failure stops on its field. A field still
  // showing the square's stored value passes, whatever it is: only typed values are checked.
  Form f = form_;
  auto read = [](QLineEdit* field, int min, int max, int& value) {
    return ov::ReadIntFieldOrShown(field, min, max, value);
  };
  if (!read(ammoRounds_, Form::kMinAmount, Form::kMaxAmount, f.ammoRounds)) return;
  if (!read(toughness_, Form::kMinAmount, Form::kMaxAmount, f.toughness)) return;
  // The lower limit is the marker for unlimited rounds, so it passes the same range check as an
  // ordinary count.
  if (!read(weaponRounds_, Form::kUnlimitedRounds, Form::kMaxAmount, f.weaponRounds)) return;
  if (!read(accuracy_, Form::kMinAmount, Form::kMaxAmount, f.accuracy)) return;
  if (!read(stealth_, Form::kMinAmount, Form::kMaxStealth, f.stealth)) return;
  f.choice = choices_->checkedId();  // -1 when none is checked
  f.ammoType = ammoType_->currentIndex();
  // Reverses the mapping in AddWeapon(): with 40 listed weapons, position 7 gives weapon 7,
  // position 40 gives back the stored number, and no selection gives -1. This needs form_ to still
  // hold the opening values.
  const int position = weapon_->currentIndex();
  // The entry after the list stands for the stored weapon it names.
  f.weapon = position >= 0 && position < listedWeapons_ ? position
             : position == listedWeapons_               ? form_.weapon
                                                        : -1;
  // Stored before the base call, which emits accepted(), so a handler that reads Result() gets the
  // new values.
  form_ = f;
  QDialog::accept();
}
