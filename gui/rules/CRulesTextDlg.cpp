/*
 * Builds a page of text fields in which each row pairs a built-in wording with the setting that
 * replaces it. The constructor measures the label width first, because the groups made afterwards
 * all use it for their first column. It then creates the groups in reading order, derives the
 * heading width from the first group's grid, and arranges everything in two columns. Text from the
 * base class binds each field to the working copy, so nothing here stores values.
 */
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
  // The copied font keeps the page's family and size and changes only the weight.
  QFont bold = replace->font();
  bold.setBold(true);
  replace->setFont(bold);
  with->setFont(bold);
  // The fixed width makes the second heading begin where the fields begin.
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
  // Every label column is as wide as the widest label, so the headings stand over
  // the labels and fields of every group.
  labelWidth_ = fontMetrics().horizontalAdvance(
      QStringLiteral("Found [number] rounds of [ammo description]"));
  ov::RuleSettings& r = Form().values;
  // Controls are made in the page's tab order; the layouts place them afterwards.
  auto [misc, miscGrid] = BuildMiscellaneous(r);
  QGroupBox* damage = BuildSpecialDamage(r);
  QGroupBox* status = BuildUnitStatus(r);
  QGroupBox* report = BuildBattleReport(r);

  // The fields start after the grid's left margin, the label column and the gap between columns.
  // With a label width of 240, a margin of 9 and a gap of 6, the headings' first column is 255
  // wide.
  const int headingWidth =
      labelWidth_ + miscGrid->contentsMargins().left() + miscGrid->horizontalSpacing();
  auto* left = new QVBoxLayout;
  left->addLayout(Headings(this, headingWidth));
  left->addWidget(misc);
  left->addWidget(damage);
  left->addStretch();
  auto* right = new QVBoxLayout;
  // A widget can stand in only one layout, so the right column gets its own pair of headings.
  right->addLayout(Headings(this, headingWidth));
  right->addWidget(status);
  right->addWidget(report);
  right->addStretch();
  auto* page = new QHBoxLayout(this);
  page->addLayout(left, 1);
  page->addSpacing(12);
  page->addLayout(right, 1);
}

// The label column has a minimum width, so short labels do not pull their fields to the left, and
// the field column takes the remaining width. labelWidth_ has to be set before the first call.
std::pair<QGroupBox*, QGridLayout*> CRulesTextDlg::Group(const QString& title,
                                                         QWidget* parentWidget) {
  auto* box = new QGroupBox(title, parentWidget);
  auto* grid = new QGridLayout(box);
  grid->setColumnMinimumWidth(0, labelWidth_);
  grid->setColumnStretch(1, 1);
  return {box, grid};
}

void CRulesTextDlg::TextRow(QGridLayout* grid, const QString& label, std::string& setting) {
  AddRow(grid, Label(label), Text(setting));
}

// The grid is returned along with the box because the constructor needs its margin and spacing for
// the headings.
std::pair<QGroupBox*, QGridLayout*> CRulesTextDlg::BuildMiscellaneous(ov::RuleSettings& r) {
  auto [misc, miscGrid] = Group(QStringLiteral(" Miscellaneous "), this);
  TextRow(miscGrid, QStringLiteral("Water"), r.waterText);
  TextRow(miscGrid, QStringLiteral("Building"), r.buildingText);
  TextRow(miscGrid, QStringLiteral("Boat"), r.boatText);
  TextRow(miscGrid, QStringLiteral("Fog"), r.fogText);
  TextRow(miscGrid, QStringLiteral("Hoverer"), r.hovererText);
  TextRow(miscGrid, QStringLiteral("Biological"), r.biologicalText);
  TextRow(miscGrid, QStringLiteral("Non-Biological"), r.mechanicalText);
  // This message is replaced in two parts, the words before the number and those between the
  // number and the ammunition, so two fields share one row.
  auto* found = new QHBoxLayout;
  found->addWidget(Text(r.foundText));
  found->addWidget(Text(r.roundsOfText));
  // AddRow accepts only widgets, so this row is placed by hand. The seven rows above fill 0 to 6,
  // which makes rowCount() 7, the next free row.
  const int foundRow = miscGrid->rowCount();
  miscGrid->addWidget(
      Label(QStringLiteral("Found [number] rounds of [ammo description]\n21 characters max")),
      foundRow, 0);
  miscGrid->addLayout(found, foundRow, 1);
  return {misc, miscGrid};
}

QGroupBox* CRulesTextDlg::BuildSpecialDamage(ov::RuleSettings& r) {
  auto [damage, damageGrid] = Group(QStringLiteral(" Special Damage / Improvements "), this);
  TextRow(damageGrid, QStringLiteral("Steering Damaged"), r.steeringDamagedText);
  TextRow(damageGrid, QStringLiteral("Engine Damaged"), r.engineDamagedText);
  TextRow(damageGrid, QStringLiteral("Armor Weakened"), r.armorWeakenedText);
  TextRow(damageGrid, QStringLiteral("Picked up Hover Ability"), r.hoverPickedUpText);
  return damage;
}

QGroupBox* CRulesTextDlg::BuildUnitStatus(ov::RuleSettings& r) {
  auto [status, statusGrid] = Group(QStringLiteral(" Unit Status "), this);
  // The length in this label is only a note to the user; the limit that is checked on reading back
  // comes from the setting's info entry.
  TextRow(statusGrid, QStringLiteral("Panicked\n16 characters max"), r.panickedText);
  TextRow(statusGrid, QStringLiteral("Badly Shaken"), r.badlyShakenText);
  TextRow(statusGrid, QStringLiteral("Stun (as in \"Stun Chance\")"), r.stunText);
  TextRow(statusGrid, QStringLiteral("Stunned\n16 characters max"), r.stunnedText);
  return status;
}

QGroupBox* CRulesTextDlg::BuildBattleReport(ov::RuleSettings& r) {
  // This outer box has no grid of its own, since its rows sit in two nested groups. It is
  // therefore made directly rather than through Group.
  auto* report = new QGroupBox(QStringLiteral(" End of Battle Report "), this);
  auto [biological, biologicalGrid] = Group(QStringLiteral(" Biological "), report);
  TextRow(biologicalGrid, QStringLiteral("Killed in Action"), r.killedInActionText);
  TextRow(biologicalGrid, QStringLiteral("Missing in Action"), r.missingInActionText);
  auto [machinery, machineryGrid] = Group(QStringLiteral(" Machinery "), report);
  TextRow(machineryGrid, QStringLiteral("Destroyed"), r.destroyedText);
  TextRow(machineryGrid, QStringLiteral("Missing"), r.missingText);
  // The nested boxes are already children of the report box; this layout stacks them inside it,
  // and its margin is needed for the inset below.
  auto* reportColumn = new QVBoxLayout(report);
  reportColumn->addWidget(biological);
  reportColumn->addWidget(machinery);

  // The nested groups are indented by the report group's margin; their label
  // columns give that back so their fields line up with the rest.
  const int inset = reportColumn->contentsMargins().left() + report->contentsMargins().left();
  // This replaces the minimum that Group set. With a label width of 240 and an inset of 12, the
  // nested label columns become 228 wide and the fields start at the same place as in the group
  // above.
  biologicalGrid->setColumnMinimumWidth(0, labelWidth_ - inset);
  machineryGrid->setColumnMinimumWidth(0, labelWidth_ - inset);
  return report;
}
