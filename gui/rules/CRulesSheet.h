#pragma once
// The rules sheet: the three rules pages over one working copy of the settings, with
// "OK", "Cancel" and an "Apply" that stays disabled (no page marks itself changed).
// A page is read back, with its checks, whenever it is left and on "OK"; a failed
// check keeps it showing.

#include <QDialog>
#include <array>

#include "rules/RulesForm.h"

class COVDoc;
class CRulesPage;
class QPushButton;
class QTabWidget;

class CRulesSheet : public QDialog {
  Q_OBJECT
 public:
  explicit CRulesSheet(const ov::RuleSettings& rules, QWidget* parent = nullptr);

  // What the pages hold; complete once "OK" has been accepted.
  const ov::RulesForm& Form() const { return form_; }
  QTabWidget* Tabs() const { return tabs_; }

  // Reads the showing page back; a failure keeps the sheet open on it.
  void accept() override;

 private:
  void PageChosen(int index);

  ov::RulesForm form_;
  QTabWidget* tabs_ = nullptr;
  std::array<CRulesPage*, 3> pages_{};
  int shownPage_ = 0;
  bool turningBack_ = false;
};

namespace ov {

// "&Rules" / "&Modify...": the sheet over `parent`, modal, on the "Rules " page. "OK"
// stores the pages into the document (ov::StoreRulesForm) and gives true; "Cancel"
// leaves the document as it was.
bool OpenRulesSheet(COVDoc& doc, QWidget* parent);

}  // namespace ov
