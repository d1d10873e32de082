/*
 * Asks for one line of text, starting from the current name fully selected so that typing replaces
 * it, and checks its length before closing.
 */
#include "modes/CArmyNameDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/FieldChecks.h"
#include "platform/PickArmyDialogsUi.h"

CArmyNameDlg::CArmyNameDlg(const QString& name, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("armyNameDialog"));
  setWindowTitle(QStringLiteral("Army Name"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  layout->addWidget(new QLabel(QStringLiteral("Enter a name for this Army"), this));
  // No typing limit: a longer name read from a file is shown whole and refused at "OK".
  field_ = new QLineEdit(name, this);
  field_->setObjectName(QStringLiteral("armyName"));
  // Wide enough for about 28 average characters, so a name of the permitted 20 normally fits
  // without scrolling.
  field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * 28);
  layout->addWidget(field_);

  layout->addSpacing(4);
  layout->addLayout(ov::OkCancelButtons(this));
  field_->setFocus();
  field_->selectAll();
}

// Gives the text as it stands, untrimmed and even after a cancel, so look at the dialog's result
// first.
QString CArmyNameDlg::Name() const { return field_->text(); }

void CArmyNameDlg::accept() {
  if (!ov::CheckMaxChars(field_, ov::PickArmyDialogsUi::kMaxArmyName)) return;
  QDialog::accept();
}
