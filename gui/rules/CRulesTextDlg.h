#pragma once
// The sheet's third page, "Text Strings": the words the game shows, each beside the
// default it replaces.

#include "rules/CRulesPage.h"

class CRulesTextDlg : public CRulesPage {
  Q_OBJECT
 public:
  CRulesTextDlg(ov::RulesForm& form, QWidget* parent = nullptr);
};
