/*
 * Builds one labelled number field per ammunition type and reads them all back on "OK". The
 * fields, the form's names and the values share one index. Result changes only when every field
 * has passed, so a cancelled dialog still gives the opening values.
 */
#include "modes/CAmmoToughnessDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/FieldChecks.h"
#include "common/TextCodec.h"

CAmmoToughnessDlg::CAmmoToughnessDlg(const Form& form, QWidget* parent)
    : QDialog(parent), values_(form.values) {
  setObjectName(QStringLiteral("ammoToughnessDialog"));
  setWindowTitle(QStringLiteral("Toughness Modifiers per Ammo Type"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(10);
  auto* body = new QHBoxLayout;
  body->setSpacing(16);

  auto* rows = new QGridLayout;
  rows->setVerticalSpacing(4);
  rows->setHorizontalSpacing(8);
  for (int a = 0; a < Form::kTypes; ++a) {
    auto* name = new QLabel(ov::ToQString(form.names[size_t(a)]), this);
    name->setObjectName(QStringLiteral("ammoName%1").arg(a + 1));
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* field = new QLineEdit(QString::number(form.values[size_t(a)]), this);
    field->setObjectName(QStringLiteral("ammo%1").arg(a + 1));
    field->setAlignment(Qt::AlignRight);
    // Room for six digits in the dialog's font, more than the three that the largest value needs.
    field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    // Ties the label to its field, so an access key in the name would move the focus there.
    name->setBuddy(field);
    rows->addWidget(name, a, 0);
    rows->addWidget(field, a, 1);
    fields_[size_t(a)] = field;
  }
  body->addLayout(rows);

  auto* note = new QLabel(
      QStringLiteral("The toughness (front, rear and side) for the unit will be modified by the "
                     "percent entered in the box.  The number may range from 0%-250%.\n\nSet "
                     "to 251 if the\nunit does not take damage from this type of ammo."),
      this);
  note->setObjectName(QStringLiteral("note"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 14);
  body->addWidget(note, 1);
  layout->addLayout(body);

  layout->addLayout(ov::OkCancelButtons(this));
  fields_[0]->setFocus();
  fields_[0]->selectAll();
}

void CAmmoToughnessDlg::accept() {
  // Works on a copy: if the first two fields read well and the third holds 300, the method returns
  // with values_ untouched and the dialog open.
  Values v = values_;
  for (int a = 0; a < Form::kTypes; ++a)
    if (!ov::ReadIntField(fields_[size_t(a)], Form::kMin, Form::kMax, v[size_t(a)])) return;
  values_ = v;
  // Closes the dialog as accepted, so it runs only after the values are stored.
  QDialog::accept();
}
