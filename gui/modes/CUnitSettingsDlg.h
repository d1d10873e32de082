#pragma once
// "Unit Settings": an army unit's AI mission, chosen from nine entries whose list position
// is the stored mission, and its must-survive flag.

#include <QDialog>
#include <array>

#include "platform/UnitDialogsUi.h"

class QCheckBox;
class QComboBox;

class CUnitSettingsDlg : public QDialog {
  Q_OBJECT
 public:
  using Form = ov::UnitDialogsUi::UnitSettingsForm;

  // The list entries, by mission.
  static const std::array<const char*, Form::kMissionEntries> kMissionTexts;

  explicit CUnitSettingsDlg(const Form& form, QWidget* parent = nullptr);

  // The controls as they are now: the list's selection (-1 for none) and the box.
  Form Result() const;

 private:
  QComboBox* mission_;
  QCheckBox* mustSurvive_;
};
