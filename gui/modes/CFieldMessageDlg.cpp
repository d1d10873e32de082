#include "modes/CFieldMessageDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/FieldChecks.h"
#include "platform/DrawDialogsUi.h"

CFieldMessageDlg::CFieldMessageDlg(const QString& message, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fieldMessageDialog"));
  setWindowTitle(QStringLiteral("Field Message"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  layout->addWidget(new QLabel(
      QStringLiteral("This message will appear once for each side when a unit enters the square:"),
      this));
  // No typing limit: a longer text read from a file is shown whole and refused at "OK".
  field_ = new QLineEdit(message, this);
  field_->setObjectName(QStringLiteral("message"));
  layout->addWidget(field_);

  QHBoxLayout* buttons = ov::OkCancelButtons(this);
  layout->addSpacing(4);
  layout->addLayout(buttons);

  // Room for a sentence or two; set on the field, since a least width on the dialog
  // itself would let the layout squeeze the text above it.
  field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * 80);
  field_->setFocus();
  field_->selectAll();
}

QString CFieldMessageDlg::Message() const { return field_->text(); }

void CFieldMessageDlg::accept() {
  if (!ov::CheckMaxChars(field_, ov::DrawDialogsUi::kMaxFieldMessage)) return;
  QDialog::accept();
}
