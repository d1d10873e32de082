/*
 * Runs a modal dialog over a copy of the rules and stores the copy in the document only when the
 * dialog is accepted. The pages share that copy, so what one page has read back is kept while
 * another is showing. Both changing tabs and accepting go through ReadBack of the showing page,
 * and shownPage_ records which one that is.
 */
#include "rules/CRulesSheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "rules/CRules2Dlg.h"
#include "rules/CRulesDlg.h"
#include "rules/CRulesTextDlg.h"

CRulesSheet::CRulesSheet(const ov::RuleSettings& rules, QWidget* parent)
    : QDialog(parent), form_(ov::LoadRulesForm(rules)) {
  setObjectName(QStringLiteral("rulesSheet"));
  // The sheet has no caption of its own.
  setWindowTitle(QString());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("rulesTabs"));
  // The pages are made without a parent; addTab hands them to the tab widget, which then owns
  // them.
  pages_ = {new CRulesDlg(form_), new CRules2Dlg(form_), new CRulesTextDlg(form_)};
  tabs_->addTab(pages_[0], QStringLiteral("Rules "));
  tabs_->addTab(pages_[1], QStringLiteral("More Rules"));
  tabs_->addTab(pages_[2], QStringLiteral("Text Strings"));
  tabs_->setCurrentIndex(0);
  // Connected after the tabs are filled, so that setting them up does not call PageChosen.
  connect(tabs_, &QTabWidget::currentChanged, this, &CRulesSheet::PageChosen);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  apply->setObjectName(QStringLiteral("apply"));
  apply->setEnabled(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
}

void CRulesSheet::PageChosen(int index) {
  // The signal arrives when the tabs have already switched. Going from 0 to 2, the tabs return to
  // 0, page 0 is read back, and only on success do they move to 2. Both calls emit the signal
  // again, and turningBack_ makes those nested calls return here.
  if (turningBack_ || index == shownPage_) return;
  // The page being left shows again while it is read back, so a failed check can put
  // the focus on its field; the chosen page comes up only once the check passed.
  turningBack_ = true;
  tabs_->setCurrentIndex(shownPage_);
  turningBack_ = false;
  if (!pages_[static_cast<std::size_t>(shownPage_)]->ReadBack()) return;
  shownPage_ = index;
  turningBack_ = true;
  tabs_->setCurrentIndex(index);
  turningBack_ = false;
}

void CRulesSheet::accept() {
  // Pages left earlier passed their check on the way out, so only the showing one remains.
  if (!pages_[static_cast<std::size_t>(shownPage_)]->ReadBack()) return;
  QDialog::accept();
}

namespace ov {

bool OpenRulesSheet(COVDoc& doc, QWidget* parent) {
  EditCommand command(doc, "Modify Rules");
  CRulesSheet sheet(doc, parent);
  if (sheet.exec() != QDialog::Accepted) return false;
  StoreRulesForm(sheet.Form(), doc);
  return true;
}

}  // namespace ov
