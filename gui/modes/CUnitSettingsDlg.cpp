/*
 * Turns a settings form into a list and a check box, and reads them back into a new form. The
 * constructor fills the list from kMissionTexts and selects the entry at the form's mission
 * number. Result() reads the controls at the moment of the call, so the form passed in is neither
 * kept nor changed.
 */
#include "modes/CUnitSettingsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/FieldChecks.h"

// The order is data: a text's index is the mission number, so index 3 is "Go After Objectives".
// Moving or inserting an entry would change what stored missions mean.
const std::array<const char*, CUnitSettingsDlg::Form::kMissionEntries>
    CUnitSettingsDlg::kMissionTexts = {"No Mission Specified",
                                       "Attack Enemy Units",
                                       "Defend Current Placement",
                                       "Go After Objectives",
                                       "Defend Until Enemy Spotted",
                                       "Hold Until Enemy within 5 Squares",
                                       "Hold Until Enemy within 10 Squares",
                                       "Hold Until Enemy within 15 Squares",
                                       "Avoid the Enemy"};

CUnitSettingsDlg::CUnitSettingsDlg(const Form& form, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("unitSettingsDialog"));
  setWindowTitle(QStringLiteral("Unit Settings"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(8);

  auto* group = new QGroupBox(QStringLiteral(" AI Mission "), this);
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addWidget(new QLabel(QStringLiteral("This unit's primary mission will be: "), group));
  mission_ = new QComboBox(group);
  mission_->setObjectName(QStringLiteral("mission"));
  // Without free text the selection is one of the entries or none.
  mission_->setEditable(false);
  for (const char* text : kMissionTexts) mission_->addItem(QString::fromLatin1(text));
  // A stored mission without an entry shows no selection.
  mission_->setCurrentIndex(form.mission >= 0 && form.mission < Form::kMissionEntries ? form.mission
                                                                                      : -1);
  inGroup->addWidget(mission_);
  layout->addWidget(group);

  mustSurvive_ = new QCheckBox(QStringLiteral("Must Survive Battle for Side to Win"), this);
  mustSurvive_->setObjectName(QStringLiteral("mustSurvive"));
  mustSurvive_->setChecked(form.mustSurvive);
  layout->addWidget(mustSurvive_);

  layout->addLayout(ov::OkCancelButtons(this));
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 28);
}

// A mission that had no entry when the dialog opened comes back as -1 unless the user picks one;
// the number first given is not remembered.
CUnitSettingsDlg::Form CUnitSettingsDlg::Result() const {
  Form f;
  f.mission = mission_->currentIndex();
  f.mustSurvive = mustSurvive_->isChecked();
  return f;
}
