#pragma once
// The sheet's second page, "More Rules": survival, reinforcements, targeting, cover,
// morale and the display switches.

#include "rules/CRulesPage.h"

class CRules2Dlg : public CRulesPage {
  Q_OBJECT
 public:
  CRules2Dlg(ov::RulesForm& form, QWidget* parent = nullptr);
};
