/*
 * Moves a document between its six modes with SetMode and checks what a switch leaves in the
 * document's fields and in the calls a fake platform records. The table cases compare the exact
 * sequence of panel calls for a starting and a target mode, and the later tests look at what one
 * mode does on entering or leaving. The working army in armyUnits is exchanged with armyUnitsA or
 * armyUnitsB as the side changes, so several tests set or read both. Recorded calls pile up in one
 * list, so setup that makes calls is followed by ClearRecords where the list matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::test::PrintTo;

class ModeSwitchTest : public ::testing::Test {
 protected:
  ModeSwitchTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-mode-test")) {}

  // Enters `mode` and forgets what that recorded.
  void StartIn(int mode) {
    // Fields that a test wants to see reset must be set after this call, because the switch made
    // here already resets some of them, drawLayer among them.
    doc->SetMode(mode);
    platform.ClearRecords();
  }

  // The points are narrowed to uint8_t, so a value above 255 would wrap. The default position -1,
  // -1 is that of a unit not on the field.
  std::shared_ptr<CArmy> NewUnit(int points, int x = -1, int y = -1) {
    auto u = std::make_shared<CArmy>();
    u->points = uint8_t(points);
    u->fieldX = x;
    u->fieldY = y;
    return u;
  }

  // Where `call` first appears in the recorded calls; calls.size() when it does not.
  size_t IndexOf(const std::string& call) const {
    // A missing call gets the largest index, so EXPECT_LT(IndexOf(a), IndexOf(b)) fails when a was
    // never made but still passes when only b is missing.
    return size_t(std::find(platform.calls.begin(), platform.calls.end(), call) -
                  platform.calls.begin());
  }
  int Count(const std::string& call) const {
    return int(std::count(platform.calls.begin(), platform.calls.end(), call));
  }

  // Must stay declared before doc: members are built in this order and destroyed in reverse, so
  // the platform exists for as long as the document that was given it.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- What every switch does ---------------------------------------------------------

struct SwitchCase {
  const char* name;
  // Mode numbers: 0 is Draw, 1 and 2 are Pick Army for sides A and B, 3 and 4 are Place Army for A
  // and B, and 5 is Specify Ending.
  int from, to;
  std::vector<std::string> panelCalls;  // the panel operations, in order
  int viewWidth, viewHeight;            // 40 x 40 field at zoom 2 (1 after Draw mode)
};

class ModeSwitchCaseTest : public ModeSwitchTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ModeSwitchCaseTest, HidesShowsResetsAndRefreshes) {
  const SwitchCase& c = GetParam();
  StartIn(c.from);
  // These values differ from the ones expected after the switch, so a reset that did not run shows
  // up.
  doc->drawLayer = ov::kToolPortalFirstEnd;
  doc->moreLayers = 1;
  doc->fieldImageValid = 1;
  doc->zoom = 1;

  doc->SetMode(c.to);

  EXPECT_EQ(doc->mode, c.to);
  // In the Pick Army modes this field holds the panel's action, and its add state has the same
  // value as the normal tool, so one expectation fits all targets.
  EXPECT_EQ(doc->drawLayer, ov::kToolNormal);
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(doc->viewWidth, c.viewWidth);
  EXPECT_EQ(doc->viewHeight, c.viewHeight);
  EXPECT_EQ(platform.refreshViewCount, 1);
  std::vector<std::string> panelCalls;
  // Keeps the panel operations by their shared "Bar" and drops calls such as RefreshView and
  // SetArmyPointsText.
  for (const std::string& call : platform.calls)
    if (call.find("Bar") != std::string::npos) panelCalls.push_back(call);
  EXPECT_EQ(panelCalls, c.panelCalls);
}

const std::vector<std::string> kPick = {"ShowPickArmyBar", "SetPickArmyBarAction"};
// Side A fills the tables and selects a unit before the panel is shown. Side B makes the same
// three calls but shows the panel first, so the two lists can't be merged.
const std::vector<std::string> kPlaceA = {"SetPlaceArmyBarTables", "SelectPlaceArmyBarUnit",
                                          "ShowPlaceArmyBar"};
const std::vector<std::string> kPlaceB = {"ShowPlaceArmyBar", "SetPlaceArmyBarTables",
                                          "SelectPlaceArmyBarUnit"};
const std::vector<std::string> kEnding = {"SetEndingBarValues", "ShowEndingBar"};

// Puts the call for the panel being left in front. Hiding is recorded under the same Show name as
// showing, which is why a list may begin with the old panel's Show call. The list is taken by
// value, so the shared constants stay unchanged.
std::vector<std::string> Then(const std::string& first, std::vector<std::string> rest) {
  rest.insert(rest.begin(), first);
  return rest;
}

// Switches between the two sides of one panel, 1 with 2 and 3 with 4, have no leading call because
// the panel is not hidden in between.
INSTANTIATE_TEST_SUITE_P(
    Switches, ModeSwitchCaseTest,
    ::testing::Values(
        SwitchCase{"DrawToPickA", 0, 1, Then("ShowDrawBar", kPick), 375, 2375},
        SwitchCase{"DrawToPickB", 0, 2, Then("ShowDrawBar", kPick), 375, 2375},
        SwitchCase{"DrawToPlaceA", 0, 3, Then("ShowDrawBar", kPlaceA), 750, 750},
        SwitchCase{"DrawToPlaceB", 0, 4, Then("ShowDrawBar", kPlaceB), 750, 750},
        SwitchCase{"DrawToEnding", 0, 5, Then("ShowDrawBar", kEnding), 750, 750},
        SwitchCase{"PickAToPickBKeepsThePanel", 1, 2, kPick, 375, 2375},
        SwitchCase{"PickBToPickAKeepsThePanel", 2, 1, kPick, 375, 2375},
        SwitchCase{"PlaceAToPlaceBKeepsThePanel", 3, 4, kPlaceB, 750, 750},
        SwitchCase{"PlaceBToPlaceAKeepsThePanel", 4, 3, kPlaceA, 750, 750},
        SwitchCase{"PickToPlace", 1, 3, Then("ShowPickArmyBar", kPlaceA), 750, 750},
        SwitchCase{"PlaceToPick", 4, 2, Then("ShowPlaceArmyBar", kPick), 375, 2375},
        SwitchCase{"EndingToDrawCommitsThePanel", 5, 0, {"ShowEndingBar", "ShowDrawBar"}, 750, 750},
        SwitchCase{"EndingToPickA", 5, 1, Then("ShowEndingBar", kPick), 375, 2375},
        SwitchCase{"PlaceToEnding", 3, 5, Then("ShowPlaceArmyBar", kEnding), 750, 750},
        SwitchCase{"PickToDraw", 1, 0, {"ShowPickArmyBar", "ShowDrawBar"}, 750, 750}),
    ov::test::CaseName());

TEST_F(ModeSwitchTest, TheCurrentModeAgainDoesNothing) {
  for (int m = 0; m < 6; ++m) {
    StartIn(m);
    // A marker that a real switch would reset to the normal tool.
    doc->drawLayer = ov::kToolFog;
    doc->SetMode(m);
    EXPECT_TRUE(platform.calls.empty()) << "mode " << m;
    EXPECT_EQ(doc->drawLayer, ov::kToolFog);
  }
  // Numbers just outside the range 0 to 5 are ignored, so the mode is still Specify Ending from
  // the last pass of the loop.
  doc->SetMode(ov::kModeCount);
  doc->SetMode(-1);
  EXPECT_TRUE(platform.calls.empty());
  EXPECT_EQ(doc->mode, ov::kModeEnding);
}

TEST_F(ModeSwitchTest, MenuCommandsEnterTheirModes) {
  struct Command {
    void (COVDoc::*run)();
    int mode;
  };
  const Command commands[] = {{&COVDoc::OnModePickArmyA, 1},     {&COVDoc::OnModePickArmyB, 2},
                              {&COVDoc::OnModePlaceArmyA, 3},    {&COVDoc::OnModePlaceArmyB, 4},
                              {&COVDoc::OnModeSpecifyEnding, 5}, {&COVDoc::OnModeDraw, 0}};
  // Neighbouring entries name different modes and Draw comes last, so it is entered from Specify
  // Ending and not merely found as the current mode.
  for (const Command& c : commands) {
    (doc.get()->*c.run)();
    EXPECT_EQ(doc->mode, c.mode);
  }
}

TEST_F(ModeSwitchTest, PanelVisibilityFollowsTheMode) {
  // Draw comes last so that its panel has to reappear after having been hidden.
  for (int m : {1, 2, 3, 4, 5, 0}) {
    doc->SetMode(m);
    EXPECT_EQ(platform.drawBarVisible, m == 0) << m;
    EXPECT_EQ(platform.pickArmyBarVisible, m == 1 || m == 2) << m;
    EXPECT_EQ(platform.placeArmyBarVisible, m == 3 || m == 4) << m;
    EXPECT_EQ(platform.endingBarVisible, m == 5) << m;
  }
}

// ---- Draw Battlefield -------------------------------------------------------------------

TEST_F(ModeSwitchTest, EnteringDrawResetsTheToolAndMore) {
  doc->drawLayer = COVDoc::kToolPortalSecondEnd;
  doc->portalStart = {3, 3};
  StartIn(5);
  doc->moreLayers = 1;
  doc->zoom = 3;
  doc->SetMode(ov::kModeDraw);
  EXPECT_TRUE(platform.drawBarVisible);
  EXPECT_EQ(doc->moreLayers, 0);
  EXPECT_EQ(doc->portalStart, (CPoint{-1, -1}));
  EXPECT_EQ(doc->zoom, 3) << "only the Pick Army modes reset the zoom";
  EXPECT_EQ(doc->scrollToOrigin, 0);
}

// ---- Pick Army ----------------------------------------------------------------------------

TEST_F(ModeSwitchTest, PickArmyBSelectsSideBAndScrollsHome) {
  doc->armyUnitsB[0] = NewUnit(30);
  doc->armyUnitsB[7] = NewUnit(12, 4, 4);
  doc->armyNameB = "Reds";
  doc->armySoundSetB = 1;
  doc->zoom = 0;

  doc->SetMode(ov::kModePickArmyB);

  EXPECT_EQ(doc->currentArmySide, 1);
  // Compares pointers: the working army shares the side's units and does not hold copies.
  EXPECT_EQ(doc->armyUnits[7], doc->armyUnitsB[7]);
  EXPECT_EQ(doc->armyName, "Reds");
  EXPECT_EQ(doc->armySoundSet, 1);
  EXPECT_EQ(doc->zoom, 2);
  EXPECT_EQ(doc->scrollToOrigin, 1);
  EXPECT_EQ(platform.pickArmyBarAction, 0);
  // Every unit counts, placed or not; the text comes after the refresh.
  EXPECT_EQ(platform.armyPointsTexts, (std::vector<std::string>{"Army Points: 42"}));
  EXPECT_LT(IndexOf("RefreshView"), IndexOf("SetArmyPointsText"));
}

TEST_F(ModeSwitchTest, SwitchingBetweenPickArmyAAndBExchangesTheArmies) {
  // The working army is side A's until a switch, as after reading a scenario.
  doc->armyUnitsA[0] = doc->armyUnits[0] = NewUnit(1);
  doc->armyUnitsB[0] = NewUnit(2);
  StartIn(1);
  // Put into the working army only, so it can reach armyUnitsA just by the switch storing the side
  // being left.
  doc->armyUnits[1] = NewUnit(5);  // picked while in side A
  doc->armyName = "Blues";
  ov::test::Arranged(*doc);

  doc->SetMode(ov::kModePickArmyB);
  EXPECT_EQ(Count("ShowPickArmyBar"), 1);
  EXPECT_TRUE(platform.pickArmyBarVisible);
  EXPECT_EQ(doc->armyUnits[0]->points, 2);
  EXPECT_FALSE(doc->armyUnits[1]);
  ASSERT_TRUE(doc->armyUnitsA[1]);
  EXPECT_EQ(doc->armyUnitsA[1]->points, 5);
  EXPECT_EQ(doc->armyNameA, "Blues");
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 2");

  doc->SetMode(ov::kModePickArmyA);
  EXPECT_EQ(doc->armyUnits[1]->points, 5);
  EXPECT_EQ(doc->armyName, "Blues");
  // 1 for the unit that was there plus 5 for the one picked before the switch.
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 6");
}

// ---- Place Army ----------------------------------------------------------------------------

class ModeSwitchPlaceArmyTest : public ModeSwitchTest {
 protected:
  // Side slots: 0 placed inside, 1 placed off a 30 x 20 field, 2 unplaced, 3 riding in
  // an empty slot 9, 4 a transport, 5 riding in 4, 6 riding in the non-transport 0.
  void FillSide(int sideB) {
    ov::ArmySlots& side = sideB ? doc->armyUnitsB : doc->armyUnitsA;
    side[0] = NewUnit(10, 2, 2);
    side[0]->SetPlaced(true);
    side[1] = NewUnit(20, 35, 5);
    side[1]->SetPlaced(true);
    side[2] = NewUnit(40);
    side[3] = NewUnit(1);
    side[3]->SetCarrier(9);
    side[3]->SetPlaced(true);
    side[4] = NewUnit(2, 10, 10);
    side[4]->SetTransport(true);
    side[5] = NewUnit(4);
    side[5]->SetCarrier(4);
    side[6] = NewUnit(8);
    side[6]->SetCarrier(0);
    // The working army is side A's until a switch, as after reading a scenario.
    if (!sideB) doc->armyUnits = side;
    // Runs after the units are set, so that slot 1 at x 35 ends up outside a field 30 wide.
    doc->SetFieldSize(30, 20);
    platform.ClearRecords();
  }
};

TEST_F(ModeSwitchPlaceArmyTest, SideACleansUpAndSelectsTheFirstUnplacedUnit) {
  FillSide(0);
  doc->currentFacing = 5;

  doc->SetMode(ov::kModePlaceArmyA);

  const ov::ArmySlots& a = doc->armyUnits;
  EXPECT_EQ(a[1]->FieldPosition(), (CPoint{-1, -1}));
  EXPECT_FALSE(a[1]->IsPlaced()) << "off the field: no longer placed";
  EXPECT_TRUE(a[0]->IsPlaced());
  EXPECT_EQ(a[0]->FieldPosition(), (CPoint{2, 2}));
  EXPECT_EQ(a[3]->Carrier(), -1) << "its transport is gone";
  EXPECT_EQ(a[5]->Carrier(), 4);
  EXPECT_EQ(a[6]->Carrier(), -1) << "slot 0 is no transport";
  // Slot 1 counts as unplaced because the clean-up has just taken it off the field; slot 0 before
  // it is still placed.
  EXPECT_EQ(doc->selectedUnit, 1);
  EXPECT_EQ(doc->currentFacing, 0);
  EXPECT_EQ(platform.placeArmyBarUnit, 1);
  EXPECT_EQ(platform.placeArmyBarFacing, 0);
  EXPECT_EQ(platform.placeArmyBarSizes[0], 1);
  // FillSide uses slots 0 to 6, so slot 7 is the first empty one, and 255 stands for no unit.
  EXPECT_EQ(platform.placeArmyBarSizes[7], 255);
  EXPECT_TRUE(platform.placeArmyBarVisible);
  EXPECT_LT(IndexOf("SelectPlaceArmyBarUnit"), IndexOf("ShowPlaceArmyBar"));
  // Placed: slot 0 and 4 on the field, 5 in its transport.
  EXPECT_EQ(platform.armyPointsTexts, (std::vector<std::string>{"Army Points: 16"}));
  EXPECT_LT(IndexOf("RefreshView"), IndexOf("SetArmyPointsText"));
  EXPECT_EQ(doc->viewWidth, 750);
}

TEST_F(ModeSwitchPlaceArmyTest, SideBKeepsPlacedFlagsAndLinksAndShowsThePanelFirst) {
  FillSide(1);

  doc->SetMode(ov::kModePlaceArmyB);

  const ov::ArmySlots& b = doc->armyUnits;
  EXPECT_EQ(doc->currentArmySide, 1);
  EXPECT_EQ(b[1]->FieldPosition(), (CPoint{-1, -1}));
  EXPECT_TRUE(b[1]->IsPlaced());
  EXPECT_EQ(b[3]->Carrier(), 9);
  EXPECT_EQ(b[6]->Carrier(), 0);
  // Slot 1 is chosen although its placed flag is still set, so on this side the flag alone does
  // not decide the selection.
  EXPECT_EQ(doc->selectedUnit, 1);
  EXPECT_LT(IndexOf("ShowPlaceArmyBar"), IndexOf("SelectPlaceArmyBarUnit"));
  // 10 + 1 + 2 + 4 + 8. The units in slots 3 and 6 count here because their carrier links are
  // kept; slot 1 (20) is off the field and slot 2 (40) was never placed.
  EXPECT_EQ(platform.armyPointsTexts, (std::vector<std::string>{"Army Points: 25"}));
}

// ---- Specify Ending -----------------------------------------------------------------------

TEST_F(ModeSwitchTest, EndingGetsTheDocumentsValuesAndCommitsOnLeaving) {
  doc->endTurn = 40;
  doc->victoryPointsGoalB = 7;
  doc->SetMode(ov::kModeEnding);
  EXPECT_EQ(platform.endingBarValues, doc->EndingValues());
  EXPECT_TRUE(platform.endingBarVisible);
  EXPECT_FALSE(platform.endingBarCommitted);
  EXPECT_LT(IndexOf("SetEndingBarValues"), IndexOf("ShowEndingBar"));

  platform.ClearRecords();
  doc->SetMode(ov::kModePickArmyA);
  // The old panel has to be closed first, since closing it is what commits its values.
  EXPECT_EQ(platform.calls.front(), "ShowEndingBar");
  EXPECT_FALSE(platform.endingBarVisible);
  EXPECT_TRUE(platform.endingBarCommitted);
}

}  // namespace
