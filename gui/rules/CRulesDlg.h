#pragma once
// The sheet's first page, "Rules ": movement, visibility, gas, damage, ammunition,
// the movement-point costs and friendly fire.

#include "rules/CRulesPage.h"

class QGridLayout;
class QGroupBox;
class QVBoxLayout;

class CRulesDlg : public CRulesPage {
  Q_OBJECT
 public:
  CRulesDlg(ov::RulesForm& form, QWidget* parent = nullptr);

 private:
  // The page's groups of controls, in its tab order: three columns of settings, then the
  // movement-point costs and the friendly-fire chances.
  QVBoxLayout* BuildSwitchColumn(ov::RuleSettings& r);
  QGridLayout* BuildGasColumn(ov::RuleSettings& r);
  QVBoxLayout* BuildAmmoColumn(ov::RuleSettings& r);
  QGroupBox* BuildMovementGroup(ov::RuleSettings& r);
  QGroupBox* BuildFriendlyFireGroup(ov::RuleSettings& r);
};
