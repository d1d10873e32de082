#pragma once
// The sheet's second page, "More Rules": survival, reinforcements, targeting, cover,
// morale and the display switches.

#include "rules/CRulesPage.h"

class QVBoxLayout;

class CRules2Dlg : public CRulesPage {
  Q_OBJECT
 public:
  CRules2Dlg(ov::RulesForm& form, QWidget* parent = nullptr);

 private:
  // The two columns of the page, in its tab order: casualties, reinforcements, targeting and
  // the loading and graphics switches; then cover, familiarity, dead units and morale.
  QVBoxLayout* BuildLeftColumn(ov::RuleSettings& r);
  QVBoxLayout* BuildRightColumn(ov::RuleSettings& r);
};
