/*
 * Asks for one army position and keeps it if it lies within the limits of ov::PickArmyDialogsUi.
 * The constructor shows the opening number selected, so typing replaces it; accept stores the
 * number read in start_, which Result returns.
 */
#include "modes/COrderingDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/FieldChecks.h"
#include "platform/PickArmyDialogsUi.h"

COrderingDlg::COrderingDlg(int start, QWidget* parent) : QDialog(parent), start_(start) {
  setObjectName(QStringLiteral("orderingDialog"));
  setWindowTitle(QStringLiteral("Ordering"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Start with Force"), this));
  field_ = new QLineEdit(QString::number(start), this);
  field_->setObjectName(QStringLiteral("startWithForce"));
  field_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  field_->setAlignment(Qt::AlignRight);
  row->addWidget(field_);
  layout->addLayout(row);

  layout->addSpacing(4);
  layout->addLayout(ov::OkCancelButtons(this));
  field_->setFocus();
  field_->selectAll();
}

void COrderingDlg::accept() {
  // The reading goes into a local, so after a refused entry and a Cancel, start_ still holds the
  // opening number.
  int value = start_;
  if (!ov::ReadIntField(field_, ov::PickArmyDialogsUi::kMinOrdering,
                        ov::PickArmyDialogsUi::kMaxOrdering, value))
    return;
  start_ = value;
  QDialog::accept();
}
