/*
 * Builds a page of rule controls, each tied to a field of the sheet's shared working copy. The
 * constructor lets the two column builders create their controls first and makes three long check
 * boxes after them, which fixes the order in which ReadBack runs. Only then are the pieces laid
 * out, the columns side by side and the long boxes underneath at full width. The builders return
 * layouts that have no owner yet, so the constructor has to add them to the page.
 */
#include "rules/CRules2Dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CRules2Dlg::CRules2Dlg(ov::RulesForm& form, QWidget* parent) : CRulesPage(form, parent) {
  setObjectName(QStringLiteral("moreRulesPage"));
  // This refers to the working copy itself, so the readers registered by the controls write
  // straight into the form.
  ov::RuleSettings& r = Form().values;
  // Controls are made in the page's tab order; the layouts place them afterwards.
  QVBoxLayout* left = BuildLeftColumn(r);
  QVBoxLayout* right = BuildRightColumn(r);
  QCheckBox* firstSquare = Check(
      QStringLiteral("Include First Square of LOS when calculating Terrain Visibility Modifiers"),
      r.firstSquareOfLos);
  QCheckBox* overwatch = Check(QStringLiteral("Sides Start On Overwatch"), r.startOnOverwatch);
  // This is a bool flag of the form, not an int32_t rule setting, so its object name is given here
  // instead of being looked up.
  QCheckBox* destroyed = Check(QStringLiteral("Destroyed graphic for each unit is located "
                                              "directly below the normal unit graphic in "
                                              "ZQMUnit.bmp"),
                               Form().destroyedGraphicBelow, "destroyedGraphicBelow");

  auto* columns = new QHBoxLayout;
  // Equal stretch factors make the two columns share the width that the fixed gap leaves over.
  columns->addLayout(left, 1);
  columns->addSpacing(12);
  columns->addLayout(right, 1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(columns);
  page->addWidget(firstSquare);
  page->addWidget(overwatch);
  page->addWidget(destroyed);
  page->addStretch();
}

QVBoxLayout* CRules2Dlg::BuildLeftColumn(ov::RuleSettings& r) {
  auto* survival = new QGroupBox(QStringLiteral("  Casualties Survival Percentage  "), this);
  auto* survivalGrid = new QGridLayout(survival);
  // Number makes the field as a child of the page; adding it to the group's grid moves it into the
  // group box.
  AddRow(survivalGrid, Label(QStringLiteral("Winner")), Number(r.survivalWinner));
  AddRow(survivalGrid, Label(QStringLiteral("Loser")), Number(r.survivalLoser));
  AddRow(survivalGrid, Label(QStringLiteral("Draw / Retreat")), Number(r.survivalDraw));

  auto* reinforcement =
      new QGroupBox(QStringLiteral("  Chance Each Reinforcement Will Appear  "), this);
  auto* reinforcementGrid = new QGridLayout(reinforcement);
  AddRow(reinforcementGrid, Label(QStringLiteral("Side A")), Number(r.reinforcementChanceA));
  AddRow(reinforcementGrid, Label(QStringLiteral("Side B")), Number(r.reinforcementChanceB));

  // The ratio reads on from its field: "5 : 1 - Distance : Miss By Ratio".
  auto* targeting = new QGroupBox(QStringLiteral("  Targeting Factors  "), this);
  auto* targetingGrid = new QGridLayout(targeting);
  // AddRow puts its first widget in column 0 whatever it is, so passing the field first places it
  // in front of its text.
  AddRow(targetingGrid, Number(r.missByRatio),
         Label(QStringLiteral(": 1 - Distance : Miss By Ratio")));
  AddRow(targetingGrid, Number(r.maxMissDistance), Label(QStringLiteral("Maximum Miss Distance")));
  // The text column takes the spare width, which keeps each text next to its field.
  targetingGrid->setColumnStretch(1, 1);

  // This grid belongs to no group box, so it needs adding to the column below before the page can
  // arrange its widgets.
  auto* global = new QGridLayout;
  AddRow(global, Label(QStringLiteral("Global Terrain Diminishes Visibility By %")),
         Number(r.globalVisibilityLoss));

  QCheckBox* atRest = Check(QStringLiteral("Transports must be at rest to load vehicles"),
                            Form().transportsAtRest, "transportsAtRest");
  QCheckBox* drifts =
      Check(QStringLiteral("Smoke and gas blows but doesn't dissipate"), r.smokeDrifts);
  QCheckBox* tiles = Check(QStringLiteral("Using Tile Graphics (unit graphics do not rotate)"),
                           Form().tileGraphics, "tileGraphics");

  auto* left = new QVBoxLayout;
  left->addWidget(survival);
  left->addWidget(reinforcement);
  left->addWidget(targeting);
  left->addLayout(global);
  left->addWidget(atRest);
  left->addWidget(drifts);
  left->addWidget(tiles);
  left->addStretch();
  return left;
}

QVBoxLayout* CRules2Dlg::BuildRightColumn(ov::RuleSettings& r) {
  // The position in this list is the setting's value: 0 is in front of the unit, 1 the square it
  // is in, 2 not at all. Reordering the texts would change what existing settings mean.
  QGroupBox* cover = Radios(QStringLiteral("  'Cover' Applies to Square... "),
                            {QStringLiteral("In Front of Unit"), QStringLiteral("Unit is in"),
                             QStringLiteral("Not at all")},
                            r.coverAppliesTo);

  auto* familiar = new QGroupBox(QStringLiteral("  Familiar with Field"), this);
  auto* familiarRow = new QHBoxLayout(familiar);
  familiarRow->addWidget(Check(QStringLiteral("Side A"), r.familiarWithFieldA));
  familiarRow->addWidget(Check(QStringLiteral("Side B"), r.familiarWithFieldB));

  QGroupBox* dead = Radios(QStringLiteral("  Graphics for Dead Units Represent... "),
                           {QStringLiteral("Biological / Machine Units"),
                            QStringLiteral("Graphics Set 1 / Set 2 (Matches Sound Set)")},
                           r.deadUnitGraphics);

  auto* morale = new QGroupBox(QStringLiteral("  Overal Morale Modifier  "), this);
  auto* moraleGrid = new QGridLayout(morale);
  AddRow(moraleGrid, Label(QStringLiteral("Side A")), Number(r.moraleModifierA));
  AddRow(moraleGrid, Label(QStringLiteral("Side B")), Number(r.moraleModifierB));
  // The hint starts at row 0 of column 2 and spans two rows, so it stands beside the fields of
  // both sides.
  moraleGrid->addWidget(Label(QStringLiteral("-10 to +10, +100 = Never Routs")), 0, 2, 2, 1);
  moraleGrid->setColumnStretch(2, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(cover);
  right->addWidget(familiar);
  right->addWidget(dead);
  right->addWidget(morale);
  right->addStretch();
  return right;
}
