/*
 * Asks for a folder name in a single text field and hands it back through FolderName once the
 * dialog is accepted. Accepting goes through the overridden accept, which checks the text first;
 * Cancel rejects without a check.
 */
#include "app/CFolderDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/FieldChecks.h"

CFolderDlg::CFolderDlg(const QString& folderName, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("folderDialog"));
  setWindowTitle(QStringLiteral("Customized Files Folder Location"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(8);
  for (const QString& text :
       {QStringLiteral("Specify which Folder, off the Game Folder, the customized files for your "
                       "scenario will be found and press Accept."),
        QStringLiteral("If the files cannot be found in your Folder, they will load automatically "
                       "from the OriginalFiles Folder."),
        QStringLiteral("If you have no custom files, use the default \"OriginalFiles\".")}) {
    // One line each, never wrapped: a wrapped label takes its height from a guessed
    // width, which spaced the three lines unevenly or cut them.
    auto* line = new QLabel(text, this);
    line->setAlignment(Qt::AlignCenter);
    layout->addWidget(line);
  }

  field_ = new QLineEdit(folderName, this);
  field_->setObjectName(QStringLiteral("folderName"));
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addStretch(1);
  // Stretch factors 1, 3 and 1 keep the field centred at about three fifths of the row's width.
  fieldRow->addWidget(field_, 3);
  fieldRow->addStretch(1);
  layout->addSpacing(4);
  layout->addLayout(fieldRow);
  layout->addSpacing(4);

  auto* accept = new QPushButton(QStringLiteral("Accept"), this);
  accept->setObjectName(QStringLiteral("accept"));
  accept->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  // accept is virtual, so this pointer to QDialog's version still runs CFolderDlg::accept and its
  // check.
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addSpacing(12);
  buttons->addWidget(cancel);
  buttons->addStretch();
  layout->addLayout(buttons);

  field_->setFocus();
  // The present name starts out selected, so typing replaces it at once.
  field_->selectAll();
}

QString CFolderDlg::FolderName() const { return field_->text(); }

void CFolderDlg::accept() {
  // Returning before the base call is what keeps the dialog open when the check fails.
  if (!ov::CheckFileText(field_)) return;
  // The qualified name calls the base version; a plain accept() would call this method again
  // without end.
  QDialog::accept();
}
