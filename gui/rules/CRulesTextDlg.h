#pragma once
// The sheet's third page, "Text Strings": the words the game shows, each beside the
// default it replaces.

#include <string>
#include <utility>

#include "rules/CRulesPage.h"

class QGridLayout;
class QGroupBox;

class CRulesTextDlg : public CRulesPage {
  Q_OBJECT
 public:
  CRulesTextDlg(ov::RulesForm& form, QWidget* parent = nullptr);

 private:
  // A titled group whose label column is `labelWidth_` wide, and one text row in it.
  std::pair<QGroupBox*, QGridLayout*> Group(const QString& title, QWidget* parentWidget);
  void TextRow(QGridLayout* grid, const QString& label, std::string& setting);
  // The page's groups in its tab order.
  std::pair<QGroupBox*, QGridLayout*> BuildMiscellaneous(ov::RuleSettings& r);
  QGroupBox* BuildSpecialDamage(ov::RuleSettings& r);
  QGroupBox* BuildUnitStatus(ov::RuleSettings& r);
  QGroupBox* BuildBattleReport(ov::RuleSettings& r);

  int labelWidth_ = 0;
};
