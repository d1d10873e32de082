#pragma once
// The sheet's first page, "Rules ": movement, visibility, gas, damage, ammunition,
// the movement-point costs and friendly fire.

#include "rules/CRulesPage.h"

class CRulesDlg : public CRulesPage {
  Q_OBJECT
 public:
  CRulesDlg(ov::RulesForm& form, QWidget* parent = nullptr);
};
