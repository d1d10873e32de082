/*
 * Shows a message above two centred buttons and reports the choice as the dialog's accepted or
 * rejected result. It keeps no state of its own.
 */
#include "modes/CConfirmDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CConfirmDlg::CConfirmDlg(const QString& message, const QString& yes, const QString& no,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("confirmDialog"));
  setWindowTitle(QString());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(12);
  auto* text = new QLabel(message, this);
  text->setObjectName(QStringLiteral("message"));
  text->setWordWrap(true);
  // A wrapping label can shrink to a narrow column; about 44 average characters keeps the lines
  // readable.
  text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 44);
  layout->addWidget(text);

  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* accept = new QPushButton(yes, this);
  accept->setObjectName(QStringLiteral("yes"));
  // Enter presses this button unless the other one has the focus.
  accept->setDefault(true);
  auto* reject = new QPushButton(no, this);
  reject->setObjectName(QStringLiteral("no"));
  row->addWidget(accept);
  row->addWidget(reject);
  row->addStretch();
  layout->addLayout(row);
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  // Escape and the window's close button end in the same rejected result.
  connect(reject, &QPushButton::clicked, this, &QDialog::reject);
}
