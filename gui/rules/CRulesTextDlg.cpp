#include "rules/CRulesTextDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// "Replace this Text" over the labels, "With this Text" over the fields, for a column
// of groups whose label column is `labelWidth` wide.
QHBoxLayout* Headings(QWidget* page, int labelWidth) {
  auto* replace = new QLabel(QStringLiteral("Replace this Text"), page);
  auto* with = new QLabel(QStringLiteral("With this Text"), page);
  QFont bold = replace->font();
  bold.setBold(true);
  replace->setFont(bold);
  with->setFont(bold);
  replace->setFixedWidth(labelWidth);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(replace);
  row->addWidget(with, 1);
  return row;
}

}  // namespace

CRulesTextDlg::CRulesTextDlg(ov::RulesForm& form, QWidget* parent) : CRulesPage(form, parent) {
  setObjectName(QStringLiteral("textStringsPage"));
  ov::RuleSettings& r = Form().values;
  // Every label column is as wide as the widest label, so the headings stand over
  // the labels and fields of every group.
  const int labelWidth = fontMetrics().horizontalAdvance(
      QStringLiteral("Found [number] rounds of [ammo description]"));
  auto group = [&](const QString& title, QWidget* parentWidget) {
    auto* box = new QGroupBox(title, parentWidget);
    auto* grid = new QGridLayout(box);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
    return std::pair{box, grid};
  };
  auto row = [this](QGridLayout* grid, const QString& label, std::string& setting) {
    AddRow(grid, Label(label), Text(setting));
  };

  // Controls are made in the page's tab order; the layouts place them afterwards.
  auto [misc, miscGrid] = group(QStringLiteral(" Miscellaneous "), this);
  row(miscGrid, QStringLiteral("Water"), r.waterText);
  row(miscGrid, QStringLiteral("Building"), r.buildingText);
  row(miscGrid, QStringLiteral("Boat"), r.boatText);
  row(miscGrid, QStringLiteral("Fog"), r.fogText);
  row(miscGrid, QStringLiteral("Hoverer"), r.hovererText);
  row(miscGrid, QStringLiteral("Biological"), r.biologicalText);
  row(miscGrid, QStringLiteral("Non-Biological"), r.mechanicalText);
  auto* found = new QHBoxLayout;
  found->addWidget(Text(r.foundText));
  found->addWidget(Text(r.roundsOfText));
  const int foundRow = miscGrid->rowCount();
  miscGrid->addWidget(
      Label(QStringLiteral("Found [number] rounds of [ammo description]\n21 characters max")),
      foundRow, 0);
  miscGrid->addLayout(found, foundRow, 1);

  auto [damage, damageGrid] = group(QStringLiteral(" Special Damage / Improvements "), this);
  row(damageGrid, QStringLiteral("Steering Damaged"), r.steeringDamagedText);
  row(damageGrid, QStringLiteral("Engine Damaged"), r.engineDamagedText);
  row(damageGrid, QStringLiteral("Armor Weakened"), r.armorWeakenedText);
  row(damageGrid, QStringLiteral("Picked up Hover Ability"), r.hoverPickedUpText);

  auto [status, statusGrid] = group(QStringLiteral(" Unit Status "), this);
  row(statusGrid, QStringLiteral("Panicked\n16 characters max"), r.panickedText);
  row(statusGrid, QStringLiteral("Badly Shaken"), r.badlyShakenText);
  row(statusGrid, QStringLiteral("Stun (as in \"Stun Chance\")"), r.stunText);
  row(statusGrid, QStringLiteral("Stunned\n16 characters max"), r.stunnedText);

  auto* report = new QGroupBox(QStringLiteral(" End of Battle Report "), this);
  auto [biological, biologicalGrid] = group(QStringLiteral(" Biological "), report);
  row(biologicalGrid, QStringLiteral("Killed in Action"), r.killedInActionText);
  row(biologicalGrid, QStringLiteral("Missing in Action"), r.missingInActionText);
  auto [machinery, machineryGrid] = group(QStringLiteral(" Machinery "), report);
  row(machineryGrid, QStringLiteral("Destroyed"), r.destroyedText);
  row(machineryGrid, QStringLiteral("Missing"), r.missingText);
  auto* reportColumn = new QVBoxLayout(report);
  reportColumn->addWidget(biological);
  reportColumn->addWidget(machinery);

  // The nested groups are indented by the report group's margin; their label
  // columns give that back so their fields line up with the rest.
  const int inset = reportColumn->contentsMargins().left() + report->contentsMargins().left();
  biologicalGrid->setColumnMinimumWidth(0, labelWidth - inset);
  machineryGrid->setColumnMinimumWidth(0, labelWidth - inset);

  const int headingWidth =
      labelWidth + miscGrid->contentsMargins().left() + miscGrid->horizontalSpacing();
  auto* left = new QVBoxLayout;
  left->addLayout(Headings(this, headingWidth));
  left->addWidget(misc);
  left->addWidget(damage);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(Headings(this, headingWidth));
  right->addWidget(status);
  right->addWidget(report);
  right->addStretch();
  auto* page = new QHBoxLayout(this);
  page->addLayout(left, 1);
  page->addSpacing(12);
  page->addLayout(right, 1);
}
