/*
 * Builds a page of rule controls in five steps, each creating one block and returning it unplaced.
 * The controls bind themselves to the shared working copy as they are made, so the order of the
 * build calls is also the order in which the page is read back and checked. The constructor then
 * stacks two bands: three columns of settings on top, and the movement and friendly-fire groups
 * below. Moving a block on screen is a matter of the layout part alone, while moving a build call
 * changes the checking order.
 */
#include "rules/CRulesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CRulesDlg::CRulesDlg(ov::RulesForm& form, QWidget* parent) : CRulesPage(form, parent) {
  setObjectName(QStringLiteral("rulesPage"));
  // The builders keep references to fields of this object, so the form has to outlive the page.
  ov::RuleSettings& r = Form().values;
  // Controls are made in the page's tab order; the layouts place them afterwards.
  QVBoxLayout* first = BuildSwitchColumn(r);
  // Each builder returns a layout or group box that shows properly only once it is added to the
  // page layout below.
  QGridLayout* second = BuildGasColumn(r);
  QVBoxLayout* third = BuildAmmoColumn(r);
  QGroupBox* movement = BuildMovementGroup(r);
  QGroupBox* friendlyFire = BuildFriendlyFireGroup(r);

  auto* columns = new QHBoxLayout;
  columns->addLayout(first);
  columns->addSpacing(12);
  columns->addLayout(second);
  columns->addSpacing(12);
  columns->addLayout(third);
  auto* groups = new QHBoxLayout;
  // The movement group holds two inner columns and gets three quarters of the stretch, friendly
  // fire one quarter.
  groups->addWidget(movement, 3);
  groups->addWidget(friendlyFire, 1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(columns);
  page->addSpacing(6);
  page->addLayout(groups);
}

QVBoxLayout* CRulesDlg::BuildSwitchColumn(ov::RuleSettings& r) {
  // First column: switches, then three numbers.
  auto* first = new QVBoxLayout;
  first->addWidget(Check(QStringLiteral("Use Wind"), r.useWind));
  first->addWidget(Check(QStringLiteral("Movement Based on Damage"), r.movementByDamage));
  first->addWidget(Check(QStringLiteral("Shooting Skill Based on Damage"), r.shootingByDamage));
  first->addWidget(Check(QStringLiteral("Allow Hard Breaking"), r.allowHardBreaking));
  first->addWidget(Check(QStringLiteral("Show Stunned Enemies"), r.showStunnedEnemies));
  first->addWidget(Check(QStringLiteral("Units can both Move and Overwatch"), r.moveAndOverwatch));
  // The numbers get a grid of their own so that their labels and fields line up independently of
  // the check boxes above.
  auto* firstNumbers = new QGridLayout;
  AddRow(firstNumbers, Label(QStringLiteral("Endurance Spent Per Full Movement")),
         Number(r.enduranceSpentPerMove));
  AddRow(firstNumbers, Label(QStringLiteral("Base Damage Roll")), Number(r.baseDamageRoll));
  AddRow(firstNumbers, Label(QStringLiteral("Aiming Bonus")), Number(r.aimingBonus));
  first->addLayout(firstNumbers);
  // The stretch at the end takes the spare height and keeps the controls together at the top.
  first->addStretch();
  return first;
}

QGridLayout* CRulesDlg::BuildGasColumn(ov::RuleSettings& r) {
  // Second column: the loading ratio, visibility and gas.
  auto* second = new QGridLayout;
  // The list works with positions, not factors: a setting of 0 shows "x1" and a setting of 4 shows
  // "x5". A new factor belongs at the end, or existing settings would shift.
  AddRow(second, Label(QStringLiteral("Top Transport Loading Ratio")),
         List({QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3"),
               QStringLiteral("x4"), QStringLiteral("x5")},
              r.transportLoadingRatio));
  AddRow(second, Label(QStringLiteral("% Visibility Diminished for Smoke")),
         Number(r.smokeVisibilityLoss));
  AddRow(second, Label(QStringLiteral("% Visibility Diminished for Fog")),
         Number(r.fogVisibilityLoss));
  AddRow(second, Label(QStringLiteral("% Visibility Diminished for Gas")),
         Number(r.gasVisibilityLoss));
  AddRow(second, Label(QStringLiteral("Strength of Poisonous Gas")), Number(r.gasStrength));
  AddRow(second, Label(QStringLiteral("Minimum Damage for Gas")), Number(r.gasMinDamage));
  AddRow(second, Label(QStringLiteral("Maximum Damage for Gas")), Number(r.gasMaxDamage));
  // Seven rows fill 0 to 6, so rowCount() is 7 and the stretch goes to an empty row 7 that takes
  // the spare height. This has to follow the last AddRow, because setting the stretch makes the
  // grid count that row too and a later row would land below the gap.
  second->setRowStretch(second->rowCount(), 1);
  return second;
}

QVBoxLayout* CRulesDlg::BuildAmmoColumn(ov::RuleSettings& r) {
  // Third column: poison, what is left behind, the starting ammunition of each side.
  auto* third = new QVBoxLayout;
  auto* thirdNumbers = new QGridLayout;
  AddRow(thirdNumbers, Label(QStringLiteral("Poison Checks per Turn")),
         Number(r.poisonChecksPerTurn));
  AddRow(thirdNumbers, Label(QStringLiteral("% Chance Ammo or Weapon is left behind")),
         Number(r.leftBehindChance));
  third->addLayout(thirdNumbers);
  // Both sides use the same list, and the setting is the position rather than the percentage: 1
  // selects 25% and 4 selects 100%.
  const QStringList levels = {QStringLiteral("0%"), QStringLiteral("25%"), QStringLiteral("50%"),
                              QStringLiteral("75%"), QStringLiteral("100%")};
  auto* ammo = new QHBoxLayout;
  ammo->addWidget(Radios(QStringLiteral("Side A Ammo Levels"), levels, r.ammoLevelA));
  ammo->addWidget(Radios(QStringLiteral("Side B Ammo Levels"), levels, r.ammoLevelB));
  third->addLayout(ammo);
  third->addStretch();
  return third;
}

QGroupBox* CRulesDlg::BuildMovementGroup(ov::RuleSettings& r) {
  // The movement-point costs, for non-vehicles and vehicles, and the other costs.
  auto* movement =
      new QGroupBox(QStringLiteral("Movement Points (x100)  Must be Multiple of 25"), this);
  // The inner groups are children of the movement group from the start; that group gets its own
  // layout only at the end of this method.
  auto* nonVehicles = new QGroupBox(QStringLiteral("Non Vehicles"), movement);
  auto* nonVehicleGrid = new QGridLayout(nonVehicles);
  AddRow(nonVehicleGrid, Label(QStringLiteral("Forward Adjacent")), Number(r.mpForwardAdjacent));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Forward Diagonal")), Number(r.mpForwardDiagonal));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Back Adjacent")), Number(r.mpBackAdjacent));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Back Diagonal")), Number(r.mpBackDiagonal));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Left/Right  Adjacent")), Number(r.mpSideAdjacent));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Left/Right  Diagonal")), Number(r.mpSideDiagonal));
  AddRow(nonVehicleGrid, Label(QStringLiteral("Turn Left/Right")), Number(r.mpTurn));
  // As in the gas column, an empty row after the seven filled ones takes the spare height, so the
  // rows stay packed at the top.
  nonVehicleGrid->setRowStretch(nonVehicleGrid->rowCount(), 1);
  auto* vehicles = new QGroupBox(QStringLiteral("Vehicles"), movement);
  auto* vehicleGrid = new QGridLayout(vehicles);
  AddRow(vehicleGrid, Label(QStringLiteral("Forward")), Number(r.vehicleMpForward));
  AddRow(vehicleGrid, Label(QStringLiteral("Forward Diagonal")),
         Number(r.vehicleMpForwardDiagonal));
  AddRow(vehicleGrid, Label(QStringLiteral("Turn Left/Right Adjacent")),
         Number(r.vehicleMpTurnAdjacent));
  AddRow(vehicleGrid, Label(QStringLiteral("Turn Left/Right Diagonal")),
         Number(r.vehicleMpTurnDiagonal));
  // Four rows are filled here, so the stretch goes to row 4.
  vehicleGrid->setRowStretch(vehicleGrid->rowCount(), 1);
  // These costs have no frame of their own; they go under the vehicles group in the same column.
  auto* costs = new QGridLayout;
  AddRow(costs, Label(QStringLiteral("Thermal Scan")), Number(r.thermalScanCost));
  AddRow(costs, Label(QStringLiteral("Free Turns")), Number(r.freeTurns));
  AddRow(costs, Label(QStringLiteral("Pick up Object")), Number(r.pickUpObjectCost));
  AddRow(costs, Label(QStringLiteral("Drop Object")), Number(r.dropObjectCost));
  // The two object costs are shares of a unit's movement points.
  auto* share = Label(QStringLiteral("% of MPs\n(0%-200%)"));
  // Pick up and drop are rows 2 and 3 of this grid, so the note starts at row 2 in column 2 and
  // spans both. Adding a row above them means moving the note as well.
  costs->addWidget(share, 2, 2, 2, 1);
  costs->setRowStretch(costs->rowCount(), 1);
  // Installing the layout on the movement group makes the group the parent of the cost widgets,
  // which were created as children of the page.
  auto* movementRow = new QHBoxLayout(movement);
  auto* vehicleColumn = new QVBoxLayout;
  vehicleColumn->addWidget(vehicles);
  vehicleColumn->addLayout(costs);
  movementRow->addWidget(nonVehicles);
  movementRow->addLayout(vehicleColumn);
  return movement;
}

QGroupBox* CRulesDlg::BuildFriendlyFireGroup(ov::RuleSettings& r) {
  auto* friendlyFire = new QGroupBox(QStringLiteral("Friendly Fire"), this);
  auto* fireColumn = new QVBoxLayout(friendlyFire);
  auto* fireNote = Label(QStringLiteral(
      "Percent Chance Friendly Unit will be missed.  Based on distance from the Firing Weapon"));
  // Without wrapping, this long sentence would force the group to be as wide as its text.
  fireNote->setWordWrap(true);
  fireColumn->addWidget(fireNote);
  auto* fireGrid = new QGridLayout;
  // This needs at least as many entries as friendlyFireMiss, since the loop below indexes it by
  // that array's size.
  const char* const squares[] = {"First Square", "Second Square", "Third Square", "Fourth Square",
                                 "Fifth Square"};
  // Index 0 is the square next to the firing weapon: friendlyFireMiss[2], for example, gets the
  // label "Third Square".
  for (std::size_t i = 0; i < r.friendlyFireMiss.size(); ++i)
    AddRow(fireGrid, Label(QString::fromLatin1(squares[i])), Number(r.friendlyFireMiss[i]));
  // Distances past the listed squares share this one value, which is a separate setting and not
  // part of the array.
  AddRow(fireGrid, Label(QStringLiteral("Beyond Five")), Number(r.friendlyFireMissBeyond));
  fireColumn->addLayout(fireGrid);
  fireColumn->addStretch();
  return friendlyFire;
}
