/*
 * Exercises army placement in COVDoc by acting as the user: a test arranges terrain and units,
 * enters the placement mode, sends clicks in field pixels, then checks both the document and what
 * FakePlatform recorded. Dialogs are answered from lists in the platform, so an answer has to be
 * queued before the click that opens the dialog. Units and squares are written straight into the
 * document, and ov::test::Arranged then makes that state the starting point, so it does not count
 * as an edit. Records pile up over a test, and ClearRecords cuts them off just before the action
 * being checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "editors/UnitFields.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::test::PrintTo;
using Button = ov::TransportDialogUi::TransportButton;
using Buttons = ov::TransportDialogUi::TransportButtons;
using Settings = ov::UnitDialogsUi::UnitSettingsForm;

// The field pixel in the middle of square (x, y).
int Px(int square) { return 25 * square + 12; }

// Terrain types of the test battlefield.
enum Tile {
  // The values index doc->terrainTypes, and kTiles, being last, is the number of types the
  // constructor sets up. A new type goes before kTiles.
  kGround = 0,
  kShallowWater,
  kDeepWater,  // water, impassable
  kWall,       // impassable, not water
  kWindow,
  kNoVehicles,
  kNoFoot,
  kTiles
};

// A 30 x 20 battlefield of ground, with terrain types for every placement rule, and an
// army of side A built from a template, in Place Army A.
class PlaceArmyTest : public ::testing::Test {
 protected:
  // Every type gets its defaults first, and each line after the loop adds one difference, so a
  // refusal in a test can be put down to that difference.
  PlaceArmyTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-place-test")) {
    for (int t = 0; t < kTiles; ++t) doc->terrainTypes[t].SetDefaults();
    doc->terrainTypes[kGround].name = "Grass";
    doc->terrainTypes[kShallowWater].name = "Shallow Water";
    doc->terrainTypes[kShallowWater].SetWater(true);
    doc->terrainTypes[kDeepWater].name = "Deep Water";
    doc->terrainTypes[kDeepWater].SetWater(true);
    doc->terrainTypes[kDeepWater].SetMovementModifierIndex(CTerrain::kImpassable);
    doc->terrainTypes[kWall].name = "Wall";
    doc->terrainTypes[kWall].SetMovementModifierIndex(CTerrain::kImpassable);
    // The window type differs from its defaults in its name alone, with no flag set. The window
    // cases therefore show that the rule goes by the name, and the odd capitals show that case
    // does not matter.
    doc->terrainTypes[kWindow].name = "Brick WiNDow";
    doc->terrainTypes[kNoVehicles].name = "Trees";
    doc->terrainTypes[kNoVehicles].SetVehiclesBarred(true);
    doc->terrainTypes[kNoFoot].name = "Tank Trap";
    doc->terrainTypes[kNoFoot].SetNonVehiclesBarred(true);
    doc->SetFieldSize(30, 20);
    doc->battlefield.terrain.fill(kGround);
    ov::test::Arranged(*doc);
  }

  // A unit of the working army (and side A) in `slot`, of `size` in both stances unless
  // `second` gives the second stance's size.
  CArmy& Unit(int slot, int points = 1, int size = 1, int second = 0) {
    // The same object goes into both armyUnitsA and armyUnits, so a change made through one is
    // seen through the other. The returned reference is good while a slot holds that object, and
    // calling this again for a slot replaces its unit. The points pass through uint8_t, so they
    // must stay within 0 to 255.
    CUnit tmpl;
    tmpl.points = uint8_t(points);
    tmpl.name = {"First" + std::to_string(slot), "Second" + std::to_string(slot)};
    auto u = std::make_shared<CArmy>(tmpl, 3);
    u->SetSize(0, size);
    // A `second` of 0 stands for "same as the first", so Unit(0, 1, 2) is 2 x 2 in both stances
    // and Unit(0, 1, 2, 1) shrinks to 1 x 1 in the second.
    u->SetSize(1, second ? second : size);
    doc->armyUnitsA[slot] = u;
    doc->armyUnits[slot] = u;
    return *u;
  }
  // Puts the transport on the field directly, without a CanPlace check, so the caller picks a
  // square that suits it. Position and placed flag are set together because
  // ExpectEachUnitInOneState accepts neither without the other. Its 5 points show up in the
  // expected "Army Points" totals.
  CArmy& Transport(int slot, int capacity, int x, int y) {
    CArmy& t = Unit(slot, 5);
    t.SetTransport(true);
    t.SetTransportCapacity(capacity);
    t.fieldX = x;
    t.fieldY = y;
    t.SetPlaced(0, true);
    return t;
  }
  // The units and squares the test arranged are the scenario as opened.
  void EnterPlaceArmyA() {
    // The order matters: the arranged state is fixed before the mode is entered, and the records
    // are cleared last so that calls made while entering do not show up in the test's checks.
    // Entering selects the first unplaced unit, which many tests rely on for their first click.
    ov::test::Arranged(*doc);
    doc->SetMode(COVDoc::kModePlaceArmyA);
    platform.ClearRecords();
  }
  void Paint(int x, int y, int w, int h, Tile tile) {
    for (int i = x; i < x + w; ++i)
      for (int j = y; j < y + h; ++j) doc->battlefield.SetTerrain(i, j, tile);
  }
  // Takes squares and sends the middle pixel of the square, since PlaceClick works in pixels:
  // Click(4, 6) sends (112, 162).
  void Click(int x, int y) { doc->PlaceClick(Px(x), Px(y)); }

  // Each unit is unplaced, on the field or riding in a transport, never two or none.
  void ExpectEachUnitInOneState() const {
    for (int i = 0; i < ov::kArmySlots; ++i) {
      const auto& u = doc->armyUnits[i];
      if (!u) continue;
      // The three conditions exclude each other, so the sum below is 1 or 0, and a failure means a
      // mixed state. A unit with both a field position and a carrier, for example, matches none of
      // them, as does a rider whose placed flag is clear.
      const bool onField = u->fieldX != -1 && u->Carrier() == -1 && u->IsPlaced(0);
      const bool carried = u->fieldX == -1 && u->Carrier() != -1 && u->IsPlaced(0);
      const bool unplaced = u->fieldX == -1 && u->Carrier() == -1 && !u->IsPlaced(0);
      EXPECT_EQ(int(onField) + int(carried) + int(unplaced), 1) << "slot " << i;
      // A transport stores its count as well, so the stored number is compared with what
      // TransportLoad works out for the slot.
      if (u->IsTransport()) {
        EXPECT_EQ(u->loadedCount, doc->TransportLoad(i)) << "slot " << i;
      }
    }
    // A selected unit must be one still waiting to be placed, because the next click on a free
    // square would place it. ASSERT_TRUE leaves only this helper, not the test that called it, and
    // it guards the dereference on the following line.
    if (doc->selectedUnit != -1) {
      ASSERT_TRUE(doc->armyUnits[doc->selectedUnit]);
      EXPECT_TRUE(doc->armyUnits[doc->selectedUnit]->Unplaced());
    }
  }

  // Declared before doc because the document is built with a reference to it; members are
  // destroyed in reverse order, so the platform outlives the document.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- CanPlace --------------------------------------------------------------------------

struct CanPlaceCase {
  const char* name;
  // A null function leaves the unit as Unit(0) made it.
  std::function<void(CArmy&)> unit;  // applied to a 1 x 1 foot unit in slot 0
  Tile tile;                         // painted on squares (10..12, 10..12)
  int x, y;
  bool expected;
};

// Each case runs on a fresh fixture, so terrain painted for one case is gone in the next.
class CanPlaceCaseTest : public PlaceArmyTest,
                         public ::testing::WithParamInterface<CanPlaceCase> {};

TEST_P(CanPlaceCaseTest, AppliesEveryRule) {
  const CanPlaceCase& c = GetParam();
  CArmy& u = Unit(0);
  if (c.unit) c.unit(u);
  // The patch covers 10 to 12 in both directions. A 2 x 2 unit at (12, 12) thus has one square on
  // it and three on grass, while a 3 x 3 unit at (13, 13) just misses it.
  Paint(10, 10, 3, 3, c.tile);
  ov::test::Arranged(*doc);
  EXPECT_EQ(doc->CanPlace(0, c.x, c.y, -1), c.expected);
}

// Changes the first stance only, which is the one a new unit stands in; the second stays 1 x 1.
auto Size2 = [](CArmy& u) { u.SetSize(0, 2); };
auto Vehicle = [](CArmy& u) { u.SetVehicle(true); };
// Both flags are needed: the case BoatThatCannotEnterWater sets the first alone and is refused
// even on shallow water.
auto Boat = [](CArmy& u) {
  u.SetBoat(0, true);
  u.SetCanEnterWater(0, true);
};
auto Swimmer = [](CArmy& u) { u.SetCanEnterWater(0, true); };

// On the 30 x 20 field a 2 x 2 unit at (28, 18) covers columns 28 and 29 and rows 18 and 19, the
// last of each, while column 29 or row 19 as its corner would need a square outside. Of the
// impassable types, a boat may stand on the water one but not on the wall, and a swimmer on
// neither.
INSTANTIATE_TEST_SUITE_P(
    Rules, CanPlaceCaseTest,
    ::testing::Values(CanPlaceCase{"FootOnGround", nullptr, kGround, 10, 10, true},
                      CanPlaceCase{"Size2AtTheLastColumnSticksOut", Size2, kGround, 29, 5, false},
                      CanPlaceCase{"Size2AtTheLastRowSticksOut", Size2, kGround, 5, 19, false},
                      CanPlaceCase{"Size2OneColumnInFits", Size2, kGround, 28, 18, true},
                      CanPlaceCase{"OutsideTheField", nullptr, kGround, 30, 0, false},
                      CanPlaceCase{"BoatOnGround", Boat, kGround, 10, 10, false},
                      CanPlaceCase{"BoatOnWater", Boat, kShallowWater, 10, 10, true},
                      CanPlaceCase{"BoatOnImpassableWater", Boat, kDeepWater, 10, 10, true},
                      CanPlaceCase{"BoatThatCannotEnterWater", [](CArmy& u) { u.SetBoat(0, true); },
                                   kShallowWater, 10, 10, false},
                      CanPlaceCase{"BoatOnAWall", Boat, kWall, 10, 10, false},
                      CanPlaceCase{"FootOnAWall", nullptr, kWall, 10, 10, false},
                      CanPlaceCase{"SwimmerOnImpassableWater", Swimmer, kDeepWater, 10, 10, false},
                      CanPlaceCase{"SwimmerOnWater", Swimmer, kShallowWater, 10, 10, true},
                      CanPlaceCase{"FootOnWater", nullptr, kShallowWater, 10, 10, false},
                      CanPlaceCase{"FootOnAWindow", nullptr, kWindow, 10, 10, true},
                      CanPlaceCase{"VehicleOnAWindow", Vehicle, kWindow, 10, 10, false},
                      CanPlaceCase{"Size2OnAWindow", Size2, kWindow, 10, 10, false},
                      CanPlaceCase{"Size2PartlyOnAWindow", Size2, kWindow, 12, 12, false},
                      CanPlaceCase{"Size3BesideAWindow", [](CArmy& u) { u.SetSize(0, 3); }, kWindow,
                                   13, 13, true},
                      CanPlaceCase{"VehicleWhereVehiclesCannotGo", Vehicle, kNoVehicles, 10, 10,
                                   false},
                      CanPlaceCase{"FootWhereVehiclesCannotGo", nullptr, kNoVehicles, 10, 10, true},
                      CanPlaceCase{"FootWhereOnlyVehiclesGo", nullptr, kNoFoot, 10, 10, false},
                      CanPlaceCase{"VehicleWhereOnlyVehiclesGo", Vehicle, kNoFoot, 10, 10, true},
                      // The second stance's flags count once the unit stands in it.
                      CanPlaceCase{"SecondStanceIsABoat",
                                   [](CArmy& u) {
                                     u.SetBoat(1, true);
                                     u.SetCanEnterWater(1, true);
                                     // Without this line the unit would still be in its first
                                     // stance, on foot, and be refused like FootOnWater.
                                     u.SetCurrentStance(1);
                                   },
                                   kShallowWater, 10, 10, true}),
    ov::test::CaseName());

TEST_F(PlaceArmyTest, CanPlaceCountsOtherUnitsButNotItself) {
  CArmy& other = Unit(1, 1, 2);
  // The placed flag is left clear here: a field position alone makes a unit occupy its squares for
  // CanPlace.
  other.fieldX = 5;
  other.fieldY = 5;
  Unit(0, 1, 2);
  // The last argument names the slot whose own squares are ignored, and -1 ignores none. At (4, 4)
  // the 2 x 2 unit covers 4 to 5 both ways and meets the other's corner; at (3, 3) it ends at 4
  // and passes.
  EXPECT_FALSE(doc->CanPlace(0, 4, 4, -1)) << "overlaps (5, 5)";
  EXPECT_TRUE(doc->CanPlace(0, 3, 3, -1));
  EXPECT_TRUE(doc->CanPlace(1, 5, 5, 1)) << "its own squares are free to it";
  // Slot 0 is the one ignored here and it is not on the field, so unit 1 is blocked by its own
  // square (5, 5).
  EXPECT_FALSE(doc->CanPlace(1, 4, 4, 0));
  // A damaged terrain index names no terrain type.
  doc->battlefield.SetTerrain(20, 10, 1000);
  ov::test::Arranged(*doc);
  // The 2 x 2 unit at (19, 9) reaches (20, 10), the square with the bad index. It must be refused
  // without looking up type 1000.
  EXPECT_FALSE(doc->CanPlace(0, 19, 9, -1));
  EXPECT_FALSE(doc->CanPlace(7, 0, 0, -1)) << "an empty slot";
}

// ---- The place click -------------------------------------------------------------------

TEST_F(PlaceArmyTest, AClickPlacesTheSelectedUnitAndSelectsTheNext) {
  Unit(0, 7);
  Unit(1, 3);
  EnterPlaceArmyA();
  ASSERT_EQ(doc->selectedUnit, 0);
  // The facing is kept as the current one as well as given to the selected unit, which is how the
  // unit selected after the click comes to face 3 too.
  doc->SetPlaceFacing(3);

  Click(4, 6);

  const CArmy& u = *doc->armyUnits[0];
  EXPECT_EQ(u.FieldPosition(), (CPoint{4, 6}));
  EXPECT_TRUE(u.IsPlaced(0));
  EXPECT_EQ(u.Facing(), 3);
  EXPECT_EQ(platform.placedUnitsDrawn, std::vector<int>{0});
  EXPECT_EQ(doc->selectedUnit, 1);
  EXPECT_EQ(doc->armyUnits[1]->Facing(), 3) << "the next unit takes the current facing";
  EXPECT_EQ(platform.placeArmyBarUnit, 1);
  // Only placed units count: the 7 of slot 0, without the 3 of slot 1 that is still waiting.
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 7");
  EXPECT_EQ(doc->UnitAt(4, 6), 0);

  // Outside the battlefield's pixels nothing happens.
  platform.ClearRecords();
  // Pixel 750 is the first one to the right of column 29, and pixel 500 in the next call the first
  // one below row 19.
  doc->PlaceClick(30 * 25, 0);
  doc->PlaceClick(0, 20 * 25);
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(PlaceArmyTest, AFirstStanceThatDoesNotFitTriesTheSecond) {
  // 2 x 2 standing, 1 x 1 prone: at the last column only the prone stance fits.
  Unit(0, 1, 2, 1);
  EnterPlaceArmyA();
  Click(29, 3);
  EXPECT_EQ(doc->armyUnits[0]->FieldPosition(), (CPoint{29, 3}));
  EXPECT_EQ(doc->armyUnits[0]->CurrentStance(), 1);
  // The only unit is now on the field, so the search for the next one finds nothing, and the bar
  // is told so with -1.
  EXPECT_EQ(doc->selectedUnit, -1);
  EXPECT_EQ(platform.placeArmyBarUnit, -1);
}

TEST_F(PlaceArmyTest, ARefusedUnitWaitsInItsSecondStance) {
  // Both stances are 2 x 2 and would need column 30, so the second try fails as well. The unit
  // keeps the stance tried last, stays selected and gets no message.
  Unit(0, 1, 2, 2);
  EnterPlaceArmyA();
  Click(29, 3);
  EXPECT_TRUE(doc->armyUnits[0]->Unplaced());
  EXPECT_FALSE(doc->armyUnits[0]->IsPlaced(0));
  EXPECT_EQ(doc->armyUnits[0]->CurrentStance(), 1);
  EXPECT_EQ(doc->selectedUnit, 0);
  EXPECT_TRUE(platform.placedUnitsDrawn.empty());
  EXPECT_TRUE(platform.messages.empty());
}

// Clicks on an ordinary placed unit walk it through a cycle: first stance, second stance, off the
// field. Unit 1 becomes selected with the first click, so the later clicks also show that hitting
// a placed unit takes priority over placing the selected one.
TEST_F(PlaceArmyTest, APlacedUnitGoesToItsSecondStanceThenOff) {
  Unit(0, 4, 1, 2);
  Unit(1, 2);
  EnterPlaceArmyA();
  Click(5, 5);
  platform.ClearRecords();

  Click(5, 5);  // its 2 x 2 second stance fits
  EXPECT_EQ(doc->armyUnits[0]->CurrentStance(), 1);
  // The repainted rectangle has the size the unit had before the change, 1 x 1, and the unit is
  // then drawn in its new size.
  EXPECT_EQ(platform.redrawnSquares, (std::vector<ov::FakePlatform::SquareRect>{{5, 5, 1, 1}}));
  EXPECT_EQ(platform.placedUnitsDrawn, std::vector<int>{0});
  EXPECT_EQ(doc->UnitAt(6, 6), 0);

  platform.ClearRecords();
  Click(6, 6);  // in its second stance: taken off
  EXPECT_TRUE(doc->armyUnits[0]->Unplaced());
  EXPECT_FALSE(doc->armyUnits[0]->IsPlaced(0));
  // The rectangle starts at the unit's corner (5, 5) although the click came at (6, 6), and it
  // covers the 2 x 2 stance being left.
  EXPECT_EQ(platform.redrawnSquares, (std::vector<ov::FakePlatform::SquareRect>{{5, 5, 2, 2}}));
  EXPECT_EQ(doc->selectedUnit, 1) << "a unit was still selected";
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 0");
  ExpectEachUnitInOneState();
}

TEST_F(PlaceArmyTest, ABlockedSecondStanceTakesTheUnitOff) {
  // The second stance at (5, 5) would cover (6, 6), where the neighbour stands. With no room for
  // it, the second click skips that step of the cycle and removes the unit.
  Unit(0, 4, 1, 2);
  CArmy& neighbour = Unit(1);
  neighbour.fieldX = 6;
  neighbour.fieldY = 6;
  neighbour.SetPlaced(0, true);
  EnterPlaceArmyA();
  Click(5, 5);
  // The neighbour counts as placed, so nothing is left to select; the removal below depends on
  // this to reselect slot 0.
  ASSERT_EQ(doc->selectedUnit, -1);
  platform.ClearRecords();

  Click(5, 5);

  EXPECT_TRUE(doc->armyUnits[0]->Unplaced());
  // Next Unit puts the unit it selects into its first stance.
  EXPECT_EQ(doc->armyUnits[0]->CurrentStance(), 0);
  EXPECT_EQ(doc->selectedUnit, 0) << "nothing was selected, so Next Unit found it";
  EXPECT_EQ(platform.placedUnitsDrawn, std::vector<int>{});
  ExpectEachUnitInOneState();
}

// ---- Next and Previous Unit ------------------------------------------------------------

TEST_F(PlaceArmyTest, NextAndPreviousWrapRoundTheSlots) {
  Unit(0);
  Unit(100);
  // Starting in the second stance lets the checks tell Next, which resets the stance, from
  // Previous, which leaves it.
  Unit(249).SetCurrentStance(1);
  EnterPlaceArmyA();
  doc->SetPlaceFacing(6);
  // Written directly, so none of the effects of selecting a unit (facing, stance, bar) happen
  // before the calls under test.
  doc->selectedUnit = 249;

  doc->NextUnit();
  EXPECT_EQ(doc->selectedUnit, 0) << "from 249 to slot 0";
  doc->NextUnit();
  EXPECT_EQ(doc->selectedUnit, 100);
  doc->PreviousUnit();
  EXPECT_EQ(doc->selectedUnit, 0);
  platform.ClearRecords();
  doc->PreviousUnit();
  EXPECT_EQ(doc->selectedUnit, 249) << "from 0 to slot 249";
  EXPECT_EQ(doc->armyUnits[249]->CurrentStance(), 1) << "Previous keeps the stance";
  EXPECT_EQ(doc->armyUnits[249]->Facing(), 6);
  EXPECT_EQ(platform.placeArmyBarUnit, 249);
  EXPECT_TRUE(platform.armyPointsTexts.empty()) << "Previous leaves the points";
  doc->selectedUnit = 100;
  doc->NextUnit();
  EXPECT_EQ(doc->selectedUnit, 249);
  EXPECT_EQ(doc->armyUnits[249]->CurrentStance(), 0) << "Next puts it in its first stance";
}

TEST_F(PlaceArmyTest, WithNoUnitLeftNothingIsSelected) {
  CArmy& only = Unit(3);
  Transport(4, 2, 8, 8);
  EnterPlaceArmyA();
  // Unit 3 is put on the field by hand after the mode was entered, so the selection still dates
  // from before; NextUnit then searches and comes back with nothing, the transport being placed
  // too.
  only.fieldX = 1;
  only.fieldY = 1;
  only.SetPlaced(0, true);
  ov::test::Arranged(*doc);
  doc->NextUnit();
  EXPECT_EQ(doc->selectedUnit, -1);
  EXPECT_EQ(platform.placeArmyBarUnit, -1);
  doc->PreviousUnit();
  EXPECT_EQ(doc->selectedUnit, -1);
  // A free square with nothing selected does nothing.
  platform.ClearRecords();
  Click(10, 10);
  EXPECT_TRUE(platform.calls.empty());
}

// ---- Facings and the setup area --------------------------------------------------------

TEST_F(PlaceArmyTest, AFacingButtonTurnsTheSelectedUnit) {
  Unit(2).SetMustSurvive(true);
  EnterPlaceArmyA();
  doc->SetPlaceFacing(5);
  EXPECT_EQ(doc->currentFacing, 5);
  // 0x45 is the must-survive bit 0x40 with facing 5 in the low bits. Storing the facing alone
  // would give 0x05 and lose the bit.
  EXPECT_EQ(doc->armyUnits[2]->facingFlags, 0x45) << "the must-survive bit stays";
  EXPECT_EQ(platform.placeArmyBarUnit, 2);
  EXPECT_EQ(platform.placeArmyBarFacing, 5);

  doc->selectedUnit = -1;
  platform.ClearRecords();
  doc->SetPlaceFacing(7);
  EXPECT_EQ(doc->currentFacing, 7);
  EXPECT_TRUE(platform.calls.empty()) << "with no unit only the current facing changes";
}

TEST_F(PlaceArmyTest, ShowSetupAreaTogglesAndRepaints) {
  EnterPlaceArmyA();
  // Set by hand so that the drop to 0, which makes the stored field picture stale, can be seen
  // after the toggle.
  doc->fieldImageValid = 1;
  doc->ToggleShowSetupArea();
  EXPECT_EQ(doc->showSetupArea, 0);
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(platform.updateAllViewsCount, 1);
  doc->ToggleShowSetupArea();
  EXPECT_EQ(doc->showSetupArea, 1);
}

// ---- Transports ------------------------------------------------------------------------

TEST_F(PlaceArmyTest, ATransportClickOffersItsButtons) {
  // Each click changes one condition: a 2 x 2 unit selected, then a 1 x 1 unit, then a transport
  // with a load and nothing selected. The first two button values follow these, and the last two
  // stay true throughout.
  Transport(0, 4, 10, 10);
  Unit(1, 1, 2);
  Unit(2, 1, 1);
  EnterPlaceArmyA();
  ASSERT_EQ(doc->selectedUnit, 1);

  Click(10, 10);  // cancelled
  doc->selectedUnit = 2;
  platform.transportAnswers = {Button::kLoad};
  Click(10, 10);
  // After the load the 2 x 2 unit in slot 1 is still unplaced and would be selected next, so the
  // selection is cleared by hand.
  doc->selectedUnit = -1;
  Click(10, 10);

  ASSERT_EQ(platform.transportRequests.size(), 3u);
  EXPECT_EQ(platform.transportRequests[0], (Buttons{false, false, true, true}))
      << "a 2 x 2 unit cannot be loaded";
  EXPECT_EQ(platform.transportRequests[1], (Buttons{true, false, true, true}));
  EXPECT_EQ(platform.transportRequests[2], (Buttons{false, true, true, true}))
      << "loaded and nothing selected";
  EXPECT_EQ(doc->armyUnits[2]->Carrier(), 0);
}

TEST_F(PlaceArmyTest, LoadingCarriesTheSelectedUnit) {
  Transport(0, 2, 10, 10);
  Unit(1, 6);
  Unit(2, 9);
  EnterPlaceArmyA();
  platform.transportAnswers = {Button::kLoad};

  Click(10, 10);

  const CArmy& u = *doc->armyUnits[1];
  // A rider gives up its field position but keeps its placed flag; the link to the carrier is what
  // sets it apart from a unit on the field.
  EXPECT_EQ(u.FieldPosition(), (CPoint{-1, -1}));
  EXPECT_EQ(u.Carrier(), 0);
  EXPECT_TRUE(u.IsPlaced(0));
  EXPECT_EQ(doc->armyUnits[0]->loadedCount, 1);
  EXPECT_EQ(doc->selectedUnit, 2);
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 11") << "transport and its load";
  // Riders are stored at (-1, -1), so a lookup that merely compared positions would find unit 1
  // there.
  EXPECT_EQ(doc->UnitAt(-1, -1), -1);
  ExpectEachUnitInOneState();
}

TEST_F(PlaceArmyTest, AFullTransportRefusesTheLoad) {
  for (int capacity : {0, 2}) {
    SCOPED_TRACE(capacity);
    // Each pass builds its own army and selects slot 5 directly, as the mode is not entered here.
    // For capacity 0 the rider loop does not run, so an empty transport without room is tested as
    // well as one holding 2 of 2.
    doc->armyUnits = {};
    Transport(0, capacity, 10, 10);
    for (int i = 1; i <= capacity; ++i) {
      Unit(i).SetCarrier(0);
      doc->armyUnits[i]->SetPlaced(0, true);
    }
    doc->armyUnits[0]->loadedCount = uint8_t(capacity);
    Unit(5);
    doc->selectedUnit = 5;
    ov::test::Arranged(*doc);
    platform.ClearRecords();
    platform.transportAnswers = {Button::kLoad};

    Click(10, 10);

    EXPECT_EQ(platform.messages, std::vector<std::string>{"The transport is full"});
    EXPECT_TRUE(doc->armyUnits[5]->Unplaced());
    EXPECT_EQ(doc->armyUnits[0]->loadedCount, capacity);
    EXPECT_EQ(doc->selectedUnit, 5);
  }
}

TEST_F(PlaceArmyTest, TheLoadIsCountedFromTheLinks) {
  // A stored count of 3 with one unit riding: two more fit in a transport of 3.
  CArmy& t = Transport(0, 3, 10, 10);
  Unit(1).SetCarrier(0);
  doc->armyUnits[1]->SetPlaced(0, true);
  t.loadedCount = 3;
  Unit(2);
  Unit(3);
  Unit(4);
  EnterPlaceArmyA();
  // The links give 1 rider, then 2 and 3 after the first two clicks, so the third click finds the
  // transport full and unit 4 stays behind. Going by the stored 3, even unit 2 would have been
  // refused.
  platform.transportAnswers = {Button::kLoad, Button::kLoad, Button::kLoad};
  Click(10, 10);
  Click(10, 10);
  Click(10, 10);
  EXPECT_EQ(t.loadedCount, 3);
  EXPECT_EQ(doc->armyUnits[2]->Carrier(), 0);
  EXPECT_EQ(doc->armyUnits[3]->Carrier(), 0);
  EXPECT_TRUE(doc->armyUnits[4]->Unplaced());
  EXPECT_EQ(platform.messages, std::vector<std::string>{"The transport is full"});
}

TEST_F(PlaceArmyTest, EmptyingUnloadsEveryCarriedUnit) {
  CArmy& t = Transport(7, 4, 10, 10);
  for (int slot : {2, 3, 5}) Unit(slot, 2);
  EnterPlaceArmyA();
  platform.transportAnswers = {Button::kLoad, Button::kLoad, Button::kLoad};
  // Each load selects the next waiting unit, so the same click three times takes slots 2, 3 and 5
  // aboard and leaves nothing selected.
  for (int i = 0; i < 3; ++i) Click(10, 10);
  ASSERT_EQ(t.loadedCount, 3);
  ASSERT_EQ(doc->selectedUnit, -1);
  platform.ClearRecords();
  platform.transportAnswers = {Button::kEmpty};

  Click(10, 10);

  for (int slot : {2, 3, 5}) {
    EXPECT_TRUE(doc->armyUnits[slot]->Unplaced()) << slot;
    EXPECT_FALSE(doc->armyUnits[slot]->IsPlaced(0)) << slot;
  }
  EXPECT_EQ(t.loadedCount, 0);
  EXPECT_EQ(t.FieldPosition(), (CPoint{10, 10})) << "the transport stays";
  // With nothing selected beforehand, the search begins at slot 0 and stops at 2, the lowest slot
  // just unloaded.
  EXPECT_EQ(doc->selectedUnit, 2);
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 5");
  ExpectEachUnitInOneState();
}

TEST_F(PlaceArmyTest, RemovingALoadedTransportEmptiesItThenTakesItOff) {
  CArmy& t = Transport(0, 4, 10, 10);
  Unit(1, 2);
  Unit(2, 2);
  EnterPlaceArmyA();
  platform.transportAnswers = {Button::kLoad, Button::kLoad, Button::kRemove};
  Click(10, 10);
  Click(10, 10);
  platform.ClearRecords();

  // The riders must be freed along with the removal, or they would stay linked to a transport that
  // is no longer on the field, a state in which no click could reach them.
  Click(10, 10);

  EXPECT_TRUE(t.Unplaced());
  EXPECT_FALSE(t.IsPlaced(0));
  EXPECT_EQ(t.loadedCount, 0);
  EXPECT_TRUE(doc->armyUnits[1]->Unplaced());
  EXPECT_TRUE(doc->armyUnits[2]->Unplaced());
  // One rectangle is enough: the riders had no squares of their own to repaint.
  EXPECT_EQ(platform.redrawnSquares, (std::vector<ov::FakePlatform::SquareRect>{{10, 10, 1, 1}}));
  EXPECT_EQ(doc->selectedUnit, 0) << "nothing was selected, so Next Unit ran from slot 0";
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 0");
  ExpectEachUnitInOneState();
}

// "Reset ALL Units to Template" in the army unit editor, opened on the Place Army panel's
// unit, resets the transports on the field too. Transport 0 carries slots 1, 2 and 4; every
// unit is of template 3, which the reset then copies into each.
class ResetUnderRidersTest : public PlaceArmyTest {
 protected:
  // Leaves transport 0 with three riders aboard when template 3 is copied over every unit, so the
  // riders must be fitted to the new flag and capacity. The template can be changed first because
  // Unit and Transport build from a template of their own; its values reach the units only through
  // the reset.
  CArmy& ResetAllToTemplate3(bool transport, int capacity) {
    CUnit& tmpl = doc->unitTemplates[3];
    tmpl.SetTransport(transport);
    tmpl.transportCapacity = uint8_t(capacity);
    tmpl.points = 2;
    CArmy& t = Transport(0, 4, 10, 10);
    for (int slot : {1, 2, 4}) Unit(slot, 2);
    // A fourth unit that stays behind, so that one is still selected for the editor to be opened
    // on.
    Unit(5, 2);
    EnterPlaceArmyA();
    platform.transportAnswers = {Button::kLoad, Button::kLoad, Button::kLoad};
    for (int i = 0; i < 3; ++i) Click(10, 10);
    EXPECT_EQ(t.loadedCount, 3);
    EXPECT_EQ(doc->selectedUnit, 5);
    platform.ClearRecords();
    {
      // The block ends the command before the unit is returned, so the tests look at the finished
      // edit.
      ov::EditCommand command(*doc, "Edit Army Unit");
      ov::UnitFields fields = ov::LoadUnitFields(*doc->armyUnits[5]);
      ov::ResetAllShown(*doc->armyUnits[5], fields, doc->armyUnits, doc->unitTemplates, false);
      doc->ArmyUnitEdited(5);
    }
    return t;
  }
};

TEST_F(ResetUnderRidersTest, ALowerCapacityKeepsTheFirstRidersAboard) {
  const CArmy& t = ResetAllToTemplate3(true, 1);
  // With room for 1 of the 3 riders, the lowest slot stays and slots 2 and 4 go back to waiting.
  EXPECT_EQ(doc->armyUnits[1]->Carrier(), 0);
  for (int slot : {2, 4}) {
    EXPECT_TRUE(doc->armyUnits[slot]->Unplaced()) << slot;
    EXPECT_FALSE(doc->armyUnits[slot]->IsPlaced(0)) << slot;
  }
  EXPECT_EQ(t.loadedCount, 1);
  EXPECT_EQ(t.FieldPosition(), (CPoint{10, 10})) << "the transport stays";
  EXPECT_EQ(doc->selectedUnit, 5) << "the unit box keeps its unit";
  ASSERT_FALSE(platform.armyPointsTexts.empty());
  // The reset gave each unit 2 points: the transport and its one rider make 4, replacing the
  // transport's former 5.
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 4");
  ExpectEachUnitInOneState();
}

TEST_F(ResetUnderRidersTest, NoTransportAnyMoreCarriesNone) {
  // The capacity stays large enough for all three, so it is the transport flag alone that puts
  // them off.
  const CArmy& t = ResetAllToTemplate3(false, 4);
  for (int slot : {1, 2, 4}) EXPECT_TRUE(doc->armyUnits[slot]->Unplaced()) << slot;
  // Checked directly because ExpectEachUnitInOneState compares the count only for units that are
  // still transports.
  EXPECT_EQ(t.loadedCount, 0);
  ASSERT_FALSE(platform.armyPointsTexts.empty());
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 2");
  ExpectEachUnitInOneState();
}

TEST_F(PlaceArmyTest, ATransportChangesStanceOnlyWhereItFits) {
  CArmy& t = Transport(0, 2, 10, 10);
  // In its second stance the transport covers 10 to 11 both ways and meets the blocker at (11,
  // 11). Unlike an ordinary unit in that position, which is taken off, it stays as it is and
  // nothing is repainted.
  t.SetSize(1, 2);
  CArmy& blocker = Unit(1);
  blocker.fieldX = 11;
  blocker.fieldY = 11;
  blocker.SetPlaced(0, true);
  EnterPlaceArmyA();
  platform.transportAnswers = {Button::kChangeStance};
  Click(10, 10);
  EXPECT_EQ(t.CurrentStance(), 0);
  EXPECT_TRUE(platform.redrawnSquares.empty());
  EXPECT_TRUE(platform.placedUnitsDrawn.empty());

  blocker.fieldX = 20;
  ov::test::Arranged(*doc);
  platform.transportAnswers = {Button::kChangeStance, Button::kChangeStance};
  Click(10, 10);
  EXPECT_EQ(t.CurrentStance(), 1);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<ov::FakePlatform::SquareRect>{{10, 10, 1, 1}}));
  EXPECT_EQ(platform.placedUnitsDrawn, std::vector<int>{0});
  // (11, 11) belongs to the transport only because of its larger stance; the click opens its
  // dialog, and the change back repaints the 2 x 2 area it leaves.
  Click(11, 11);
  EXPECT_EQ(t.CurrentStance(), 0);
  EXPECT_EQ(platform.redrawnSquares.back(), (ov::FakePlatform::SquareRect{10, 10, 2, 2}));
}

// A long run of clicks and dialog answers never leaves a unit in two states or none.
TEST_F(PlaceArmyTest, EveryActionKeepsEachUnitInOneState) {
  Transport(0, 2, 3, 3);
  Transport(1, 1, 8, 3).SetSize(1, 2);
  // Slots 3 and 6 are 2 x 2 in their first stance and 1 x 1 in the second, so they cannot be
  // loaded while standing in the first.
  for (int slot = 2; slot < 9; ++slot) Unit(slot, slot, slot % 3 == 0 ? 2 : 1, 1);
  EnterPlaceArmyA();
  const Button answers[] = {Button::kLoad,  Button::kChangeStance, Button::kLoad,
                            Button::kEmpty, Button::kRemove,       Button::kCancel};
  // The squares follow from the step, not from chance, so a failure comes back in the same round:
  // steps 0, 1 and 2 click (0, 0), (7, 5) and (2, 4). The pattern of squares repeats after 12
  // rounds and that of the answers after 6.
  unsigned step = 0;
  for (int round = 0; round < 60; ++round) {
    const int x = int(step * 7 % 12), y = int(step * 5 % 6);
    // Replaces the list instead of adding to it, so an answer that no dialog used does not carry
    // over to the next round.
    platform.transportAnswers = {answers[step % 6]};
    ++step;
    if (round % 5 == 4) doc->NextUnit();
    Click(x, y);
    // An extra click on transport 0's starting square. It can use up this round's answer if the
    // first click opened no dialog, and otherwise runs as a cancelled one.
    if (round % 9 == 8) doc->PlaceClick(Px(3), Px(3));
    ExpectEachUnitInOneState();
    // Stops at the first bad round, since the later ones would only repeat the same failure.
    if (HasFailure()) FAIL() << "after round " << round;
  }
}

// A load is one step: undone, the unit waits unplaced again and the transport is empty.
TEST_F(PlaceArmyTest, ALoadAndAFacingAreUndoneAsSteps) {
  Transport(0, 2, 10, 10);
  Unit(1, 6);
  EnterPlaceArmyA();
  ov::test::Arranged(*doc);
  doc->SetPlaceFacing(4);
  EXPECT_EQ(doc->history.UndoName(), "Facing");
  platform.transportAnswers = {Button::kLoad};
  {
    // Makes the click one step in the history; the block closes it before Undo is called.
    ov::EditCommand press(*doc, "Place Unit");
    Click(10, 10);
  }
  ASSERT_EQ(doc->armyUnits[1]->Carrier(), 0);
  ASSERT_TRUE(doc->history.Undo());
  EXPECT_TRUE(doc->armyUnits[1]->Unplaced());
  EXPECT_FALSE(doc->armyUnits[1]->IsPlaced(0));
  EXPECT_EQ(doc->armyUnits[0]->loadedCount, 0);
  // Undo restores the selection too: after the load no unit was left to select.
  EXPECT_EQ(doc->selectedUnit, 1);
  ExpectEachUnitInOneState();
  // The second Undo reaches the facing change, which was its own step made before the press.
  ASSERT_TRUE(doc->history.Undo());
  EXPECT_EQ(doc->armyUnits[1]->Facing(), 0);
}

// The transport dialog's answer belongs to the press that opened the dialog: one step, named
// after the press, that counts as an unsaved edit.
TEST_F(PlaceArmyTest, ATransportDialogsAnswerIsPartOfThePressStep) {
  CArmy& t = Transport(0, 2, 10, 10);
  t.SetSize(1, 1);
  EnterPlaceArmyA();
  ov::test::Arranged(*doc);
  platform.transportAnswers = {Button::kChangeStance};
  // No EditCommand is open in the test around this click, so the step named "Place Unit" has to
  // come from the click itself.
  Click(10, 10);
  ASSERT_EQ(t.CurrentStance(), 1);
  EXPECT_TRUE(doc->history.HasUnsavedChanges());
  EXPECT_EQ(doc->history.UndoName(), "Place Unit");
  ASSERT_TRUE(doc->history.Undo());
  // Read from the slot again instead of through t, which refers to the unit as it was before Undo.
  EXPECT_EQ(doc->armyUnits[0]->CurrentStance(), 0);
}

// Undo and redo in this mode bring the points line back to the restored placements.
TEST_F(PlaceArmyTest, UndoAndRedoRefreshThePlacedPoints) {
  Unit(0, 7);
  Unit(1, 3);
  EnterPlaceArmyA();
  ov::test::Arranged(*doc);
  {
    ov::EditCommand press(*doc, "Place Unit");
    Click(4, 6);
  }
  ASSERT_EQ(platform.armyPointsTexts.back(), "Army Points: 7");
  ASSERT_TRUE(doc->history.Undo());
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 0");
  ASSERT_TRUE(doc->history.Redo());
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 7");
}

// ---- Unit settings ---------------------------------------------------------------------

TEST_F(PlaceArmyTest, UnitSettingsStoreTheMissionNibbleAndTheMustSurviveBit) {
  CArmy& t = Transport(0, 3, 10, 10);
  t.SetFacing(5);
  EnterPlaceArmyA();

  // A right click on a free square or outside does nothing.
  doc->PlaceRightClick(Px(2), Px(2));
  doc->PlaceRightClick(30 * 25, 0);
  EXPECT_TRUE(platform.unitSettingsRequests.empty());

  // Two answers for three requests: the last EditUnitSettings call finds the list empty, which
  // counts as Cancel.
  platform.unitSettingsAnswers = {Settings{8, false}, Settings{8, true}};
  doc->PlaceRightClick(Px(10), Px(10));
  EXPECT_EQ(platform.unitSettingsRequests.at(0), (Settings{0, false})) << "the defaults";
  // The mission sits in the high four bits and the capacity in the low four: 8 and 3 make 0x83.
  EXPECT_EQ(t.transportInfo, 0x83) << "Avoid the Enemy; the capacity stays 3";
  EXPECT_EQ(t.facingFlags, 0x05);

  doc->EditUnitSettings(0);
  EXPECT_EQ(t.facingFlags, 0x45);
  EXPECT_EQ(t.transportInfo, 0x83);

  // Cancel changes nothing.
  doc->EditUnitSettings(0);
  EXPECT_EQ(platform.unitSettingsRequests.at(2), (Settings{8, true}));
  EXPECT_EQ(t.transportInfo, 0x83);
  EXPECT_EQ(t.facingFlags, 0x45);
}

TEST_F(PlaceArmyTest, AMissionWithoutAnEntryShowsNoneAndStaysUnlessOneIsChosen) {
  CArmy& u = Unit(0);
  // Mission 12 is 0xC in the high four bits, giving 0xC2 with capacity 2. The form has no entry
  // for it, so it shows no selection, and an answer with no selection must leave the 12 alone
  // while still storing the must-survive choice. Choosing 1 then gives 0x12.
  u.SetMission(12);
  u.SetTransportCapacity(2);
  ov::test::Arranged(*doc);
  platform.unitSettingsAnswers = {Settings{Settings::kNoSelection, true}, Settings{1, false}};
  doc->EditUnitSettings(0);
  EXPECT_EQ(platform.unitSettingsRequests.at(0).mission, Settings::kNoSelection);
  EXPECT_EQ(u.transportInfo, 0xC2);
  EXPECT_TRUE(u.MustSurvive());
  doc->EditUnitSettings(0);
  EXPECT_EQ(u.transportInfo, 0x12);
  doc->EditUnitSettings(42);  // an empty slot
  EXPECT_EQ(platform.unitSettingsRequests.size(), 2u);
}

// ---- Ammunition toughness --------------------------------------------------------------

TEST_F(PlaceArmyTest, AmmoToughnessEditsTheCurrentStanceOnly) {
  CUnit tmpl;
  for (int a = 0; a < 8; ++a) {
    doc->ammoTypeNames[size_t(a)] = "Ammo" + std::to_string(a);
    // Each pair holds the first stance's value and then the second's. The first-stance values
    // differ by type, so a write to the wrong stance or type would show.
    tmpl.ammoToughness[size_t(a)] = {uint8_t(100 + a), uint8_t(252)};
  }
  ov::test::Arranged(*doc);
  tmpl.SetCurrentStance(1);
  // The first answer covers all eight types, with 251 at the end as the largest value used;
  // nullopt is Cancel.
  platform.ammoToughnessAnswers = {std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 251}, std::nullopt};

  doc->EditAmmoToughness(tmpl);

  const auto& request = platform.ammoToughnessRequests.at(0);
  EXPECT_EQ(request.names[7], "Ammo7");
  EXPECT_EQ(request.values[0], 252) << "a stored value above 251 is shown as it is";
  for (int a = 0; a < 8; ++a) {
    EXPECT_EQ(tmpl.ammoToughness[size_t(a)][0], 100 + a) << "the first stance stays";
    EXPECT_EQ(tmpl.ammoToughness[size_t(a)][1], a == 7 ? 251 : a);
  }
  doc->EditAmmoToughness(tmpl);  // cancelled
  EXPECT_EQ(tmpl.ammoToughness[7][1], 251);
}

// ---- Entering and saving ---------------------------------------------------------------

TEST_F(PlaceArmyTest, SideAClearsALinkToAMissingTransportAndItsPlacedFlag) {
  CArmy& rider = Unit(1);
  // Slot 9 is empty, so the link leads nowhere; clearing the link without the placed flag would
  // leave the unit in no valid state.
  rider.SetCarrier(9);
  rider.SetPlaced(0, true);
  CArmy& offField = Unit(2);
  // Column 40 lies outside the 30 columns. Both stances' placed flags are set so that clearing
  // only the current one would be noticed.
  offField.fieldX = 40;
  offField.fieldY = 2;
  offField.SetCurrentStance(1);
  offField.SetPlaced(0, true);
  offField.SetPlaced(1, true);
  EnterPlaceArmyA();
  EXPECT_EQ(rider.Carrier(), -1);
  EXPECT_FALSE(rider.IsPlaced(0));
  EXPECT_FALSE(offField.IsPlaced(0));
  EXPECT_FALSE(offField.IsPlaced(1));
  EXPECT_EQ(doc->selectedUnit, 1);
  ExpectEachUnitInOneState();
}

// A battlefield made smaller under placed units: a unit whose corner is still inside but
// whose squares reach over the new edge is taken off like one entirely outside it.
TEST_F(PlaceArmyTest, AUnitReachingOverASmallerBattlefieldsEdgeIsTakenOff) {
  CArmy& inside = Unit(0, 1, 2);
  // After the cut to 20 x 10 this 2 x 2 unit ends exactly at the edge, 18 + 2 = 20 and 8 + 2 = 10,
  // and may stay. The 3 x 3 one below begins at column 19 and would need columns 20 and 21.
  inside.fieldX = 18;
  inside.fieldY = 8;
  CArmy& overEdge = Unit(1, 1, 3);
  overEdge.fieldX = 19;
  overEdge.fieldY = 2;
  for (CArmy* u : {&inside, &overEdge}) u->SetPlaced(0, true);
  ov::test::Arranged(*doc);
  doc->SetFieldSize(20, 10);
  EnterPlaceArmyA();
  EXPECT_EQ(inside.FieldPosition(), (CPoint{18, 8}));
  EXPECT_EQ(overEdge.FieldPosition(), (CPoint{-1, -1}));
  EXPECT_FALSE(overEdge.IsPlaced(0));
  EXPECT_EQ(doc->selectedUnit, 1);
  ExpectEachUnitInOneState();
  // Side B has no clean-up of its own; the panel's refresh takes the unit off all the same.
  doc->SetMode(COVDoc::kModePickArmyB);
  // A copy, so that side A's unit keeps the state just checked. At (18, 9) its 3 x 3 squares reach
  // past both the right and the bottom edge.
  doc->armyUnits[0] = std::make_shared<CArmy>(overEdge);
  doc->armyUnits[0]->fieldX = 18;
  doc->armyUnits[0]->fieldY = 9;
  ov::test::Arranged(*doc);
  doc->SetMode(COVDoc::kModePlaceArmyB);
  EXPECT_EQ(doc->armyUnits[0]->FieldPosition(), (CPoint{-1, -1}));
}

TEST_F(PlaceArmyTest, PlacementsAndLinksOfBothSidesSurviveASave) {
  Transport(0, 2, 10, 10);
  Unit(1, 3);
  Unit(2, 4, 1, 2);
  EnterPlaceArmyA();
  platform.transportAnswers = {Button::kLoad};
  Click(10, 10);  // slot 1 rides
  Click(4, 4);    // slot 2 stands
  Click(4, 4);    // in its second stance
  doc->SetMode(COVDoc::kModePlaceArmyB);
  for (int slot : {0, 1}) {
    // Built by hand because Unit would put the units into side A's slots. Here the rider's slot
    // lies below its transport's, the reverse of side A.
    CUnit tmpl;
    tmpl.points = 2;
    doc->armyUnits[slot] = std::make_shared<CArmy>(tmpl, 1);
    doc->armyUnitsB[slot] = doc->armyUnits[slot];
  }
  doc->armyUnits[1]->SetTransport(true);
  doc->armyUnits[1]->SetTransportCapacity(1);
  doc->armyUnits[1]->fieldX = 20;
  doc->armyUnits[1]->fieldY = 15;
  doc->armyUnits[1]->SetPlaced(0, true);
  // The units were added after the mode was entered, so the selection made on entering knows
  // nothing of them.
  doc->selectedUnit = 0;
  ov::test::Arranged(*doc);
  platform.transportAnswers = {Button::kLoad};
  Click(20, 15);
  ASSERT_EQ(doc->armyUnits[0]->Carrier(), 1);
  ASSERT_TRUE(doc->ScenarioSaveChecks());
  EXPECT_TRUE(platform.messages.empty());

  CArchive out;
  doc->StoreScenario(out);
  // A second platform and document, so what is read back can come only from the archive's bytes.
  ov::FakePlatform platform2;
  COVDoc read(platform2, "/tmp/ov-place-test");
  CArchive in(out.Bytes());
  ASSERT_TRUE(read.LoadScenario(in, "/tmp/ov-place-test/placed.zqm"));

  const auto& a = read.armyUnitsA;
  EXPECT_EQ(a[0]->FieldPosition(), (CPoint{10, 10}));
  EXPECT_EQ(a[0]->loadedCount, 1);
  EXPECT_EQ(a[1]->Carrier(), 0);
  EXPECT_EQ(a[1]->FieldPosition(), (CPoint{-1, -1}));
  EXPECT_TRUE(a[1]->IsPlaced(0));
  EXPECT_EQ(a[2]->FieldPosition(), (CPoint{4, 4}));
  EXPECT_EQ(a[2]->CurrentStance(), 1);
  const auto& b = read.armyUnitsB;
  EXPECT_EQ(b[0]->Carrier(), 1) << "side B's links count from its own first unit";
  EXPECT_EQ(b[1]->FieldPosition(), (CPoint{20, 15}));
  EXPECT_EQ(b[1]->loadedCount, 1);
}

}  // namespace
