// Pick Army mode: picking templates, adding and removing units, the veteran questions,
// colour schemes, the change order with its counter, the labels, the sound set, the
// army name, the points and the panel's hit tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "modes/PickArmyPanel.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using Button = COVDoc::PickArmyButton;
using ov::test::PrintTo;
using Label = ov::FakePlatform::RosterLabel;

// The roster pixel in the middle of slot `slot`'s cell.
int CellX(int slot) { return 75 * (slot % 5) + 37; }
// Cells are 75 wide and 95 high, five to a row. Slot 7 is column 2 of row 1, which gives x 187 and
// y 135.
int CellY(int slot) { return 95 * (slot / 5) + 40; }

// Starts in Pick Army for side A with an empty army. Template t is named "First" and "Second" plus
// t for its two stances and costs 10 + t points, so names and totals tell which units are present.
class PickArmyTest : public ::testing::Test {
 protected:
  PickArmyTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-pick-test")) {
    for (int t = 0; t < ov::kTemplateSlots; ++t) {
      CUnit& u = doc->unitTemplates[t];
      u.name = {"First" + std::to_string(t), "Second" + std::to_string(t)};
      u.points = uint8_t(10 + t);
    }
    doc->SetMode(COVDoc::kModePickArmyA);
    platform.ClearRecords();
  }

  // Adds units from templates, one per entry, and forgets the records.
  void AddUnits(const std::vector<int>& templates) {
    // Units go to the lowest free slot, so on an empty army the n-th entry lands in slot n,
    // counted from 0. Tests that pass 0, 1, 2 and so on rely on template and slot number being
    // equal.
    for (int t : templates) doc->AddArmyUnit(t);
    platform.ClearRecords();
  }
  // What the click does depends on the action in drawLayer: it removes a unit in the add state,
  // and repaints, reorders or toggles a flag in others.
  void ClickSlot(int slot) { doc->PickClick(CellX(slot), CellY(slot)); }
  // The pointer is borrowed from the army and is null for an empty slot. Don't keep it across a
  // step that may remove the unit.
  const CArmy* Unit(int slot) { return doc->armyUnits[slot].get(); }
  // Uses the name of stance 0, which moves with the unit, so it shows which unit sits in a slot
  // after a swap.
  std::string Name(int slot) { return Unit(slot) ? Unit(slot)->name[0] : "(empty)"; }

  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- Entering the mode --------------------------------------------------------------

TEST_F(PickArmyTest, EnteringTheModeStartsAddingWithNoTemplateSelected) {
  // Leaves the mode first and then spoils the fields, so that entering it again has something to
  // reset.
  doc->SetMode(COVDoc::kModeDraw);
  doc->selectedUnit = 7;
  doc->drawLayer = COVDoc::kToolPortalFirstEnd;
  doc->SetMode(COVDoc::kModePickArmyB);
  EXPECT_EQ(doc->drawLayer, COVDoc::kPickAddRemove);
  EXPECT_EQ(doc->selectedUnit, -1);
  EXPECT_EQ(platform.pickArmyBarAction, COVDoc::kPickAddRemove);
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 0");
  // All 125 slots are on the sheet.
  EXPECT_EQ(doc->viewWidth, 375);
  // 125 slots in five columns make 25 rows: 5 * 75 is 375 wide and 25 * 95 is 2375 high.
  EXPECT_EQ(doc->viewHeight, 2375);
}

// ---- Templates and adding -----------------------------------------------------------

TEST_F(PickArmyTest, FirstClickSelectsASecondOneAddsAUnitPerClick) {
  doc->PickTemplate(4);
  EXPECT_EQ(doc->selectedUnit, 4);
  EXPECT_EQ(Unit(0), nullptr);

  // Template 4 is selected now, so this press and the next each add one unit.
  doc->PickTemplate(4);
  doc->PickTemplate(4);
  EXPECT_EQ(Name(0), "First4");
  EXPECT_EQ(Name(1), "First4");
  EXPECT_EQ(Unit(2), nullptr);
  // An add draws just the slot it filled and then reports the new total: 10 + 4 is 14, and twice
  // that is 28.
  EXPECT_EQ(platform.rosterSlotsDrawn, (std::vector<int>{0, 1}));
  EXPECT_EQ(platform.armyPointsTexts,
            (std::vector<std::string>{"Army Points: 14", "Army Points: 28"}));

  // Another template is selected first; outside the add state a click only selects.
  doc->PickTemplate(9);
  EXPECT_EQ(doc->selectedUnit, 9);
  // Leaves the add state. Template 9 is already selected, so in the add state the next press would
  // have added a unit.
  doc->PickArmyButtonPressed(Button::mustSurviveFlags);
  doc->PickTemplate(9);
  EXPECT_EQ(Unit(2), nullptr);
  // Slots outside 0-49 change nothing.
  doc->PickTemplate(50);
  doc->PickTemplate(-1);
  EXPECT_EQ(doc->selectedUnit, 9);
}

TEST_F(PickArmyTest, AUnitIsTheTemplateInTheCurrentSchemeUnplaced) {
  CUnit& t = doc->unitTemplates[12];
  // Pairs hold one value for each stance. The two differ here, so a copy that took one stance for
  // both would fail.
  t.movement = {7, 9};
  t.transportCapacity = 4;
  t.graphicX = {100, 150};
  t.graphicY = {0, 375};
  t.SetSize(1, 2);
  ov::test::Arranged(*doc);
  // The scheme is stamped on a unit when it is added, so it has to be set before AddArmyUnit.
  doc->SetCurrentColourScheme(37);

  const int slot = doc->AddArmyUnit(12);

  // Stops the test on failure, because the next line dereferences slot 0.
  ASSERT_EQ(slot, 0);
  const CArmy& u = *Unit(0);
  EXPECT_EQ(u.name[1], "Second12");
  EXPECT_EQ(u.movement[0], 7);
  EXPECT_EQ(u.movement[1], 9);
  EXPECT_EQ(u.Size(1), 2);
  EXPECT_EQ(u.graphicY[1], 375);
  EXPECT_EQ(u.TransportCapacity(), 4);
  EXPECT_EQ(u.TemplateSlot(), 12);
  EXPECT_EQ(u.ColourScheme(), 37);
  EXPECT_EQ(u.FieldPosition(), (CPoint{-1, -1}));
  EXPECT_FALSE(u.IsPlaced(0));
  EXPECT_EQ(u.Carrier(), -1);
  // The side shares it, so a side switch keeps it.
  EXPECT_EQ(doc->armyUnitsA[0].get(), &u);
  doc->SetMode(COVDoc::kModePickArmyB);
  doc->SetMode(COVDoc::kModePickArmyA);
  // The same object must come back, not an equal copy. The reference u stays valid meanwhile
  // because side A's slots share ownership of the unit.
  EXPECT_EQ(Unit(0), &u);
}

TEST_F(PickArmyTest, AFullArmyIgnoresAddsAndHolesFillFromTheLowestSlot) {
  // AddArmyUnit returns the slot it filled, so this also checks that the slots fill in order. The
  // 50 templates are used in turn.
  for (int i = 0; i < 125; ++i) ASSERT_EQ(doc->AddArmyUnit(i % 50), i);
  platform.ClearRecords();
  EXPECT_EQ(doc->AddArmyUnit(3), -1);
  EXPECT_EQ(doc->ArmyUnitCount(), 125);
  // A refused add neither redraws the roster nor sends a new points text.
  EXPECT_TRUE(platform.calls.empty());
  // The array reaches past the 125 slots an army may use, and the first one beyond them has to
  // stay empty.
  EXPECT_EQ(doc->armyUnits[125], nullptr);

  // A unit in the last row of the roster can be clicked and removed.
  ClickSlot(124);
  ClickSlot(40);
  ClickSlot(7);
  EXPECT_EQ(doc->ArmyUnitCount(), 122);
  EXPECT_EQ(Name(8), "First8");  // slots are not closed up
  // The three holes at 7, 40 and 124 are filled in that order, whatever order they were made in.
  EXPECT_EQ(doc->AddArmyUnit(49), 7);
  EXPECT_EQ(doc->AddArmyUnit(49), 40);
  EXPECT_EQ(doc->AddArmyUnit(49), 124);
}

// ---- Removing -----------------------------------------------------------------------

struct VeteranCase {
  const char* name;
  int battles, honours;
  const char* question;  // empty: none asked
};

class VeteranTest : public PickArmyTest, public ::testing::WithParamInterface<VeteranCase> {};

TEST_P(VeteranTest, TheQuestionDependsOnBattlesAndHonours) {
  const VeteranCase& c = GetParam();
  // Slot 0 keeps its 10 points throughout, which is the total expected once slot 1 is gone.
  AddUnits({0, 1});
  doc->armyUnits[1]->battlesFought = uint8_t(c.battles);
  doc->armyUnits[1]->battleHonors = uint8_t(c.honours);
  ov::test::Arranged(*doc);
  const bool asked = *c.question != 0;

  // "No" keeps the unit.
  platform.confirmAnswers = {false};
  // When no question is due this click already removes the unit, and the queued "No" plays no
  // part.
  ClickSlot(1);
  if (asked) {
    ASSERT_EQ(platform.confirmations.size(), 1u);
    EXPECT_EQ(platform.confirmations[0], (ov::FakePlatform::Confirmation{c.question, "Yes", "No"}));
    EXPECT_NE(Unit(1), nullptr);
    // A refused removal must not redraw the slot.
    EXPECT_TRUE(platform.rosterSlotsDrawn.empty());
    // "Yes" removes it.
    platform.confirmAnswers = {true};
    ClickSlot(1);
  } else {
    EXPECT_TRUE(platform.confirmations.empty());
  }
  // Both branches arrive here with the unit removed, either by the first click or by the one after
  // "Yes".
  EXPECT_EQ(Unit(1), nullptr);
  EXPECT_EQ(doc->armyUnitsA[1], nullptr);
  EXPECT_EQ(platform.rosterSlotsDrawn.back(), 1);
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 10");
}

// The window ends the press when the question closes, before the unit goes; the removal is
// still a step that undo takes back.
TEST_F(PickArmyTest, AVeteranRemovedAfterTheQuestionIsAStep) {
  AddUnits({0, 1});
  // One battle is enough for the question to be asked.
  doc->armyUnits[1]->battlesFought = 1;
  ov::test::Arranged(*doc);
  platform.confirmAnswers = {true};
  ClickSlot(1);
  ASSERT_EQ(Unit(1), nullptr);
  EXPECT_TRUE(doc->history.HasUnsavedChanges());
  EXPECT_EQ(doc->history.UndoName(), "Remove Unit");
  // Undo has to bring the unit back into its old slot, 1.
  ASSERT_TRUE(doc->history.Undo());
  EXPECT_NE(Unit(1), nullptr);
}

// Honours matter only after at least one battle. From there 0 honours is a plain veteran, 1 to 30
// a decorated one and 31 or more a highly decorated one, so the cases sit on both sides of each
// limit.
INSTANTIATE_TEST_SUITE_P(
    Honours, VeteranTest,
    ::testing::Values(
        VeteranCase{"NewRecruitWithHonours", 0, 50, ""},
        VeteranCase{"Veteran", 1, 0,
                    "This is a Veteran.  Are you sure you want to remove him from your army?"},
        VeteranCase{"DecoratedAtOne", 3, 1,
                    "This is a decorated Veteran.  Are you sure you want to remove him from your "
                    "army?"},
        VeteranCase{"DecoratedAtThirty", 3, 30,
                    "This is a decorated Veteran.  Are you sure you want to remove him from your "
                    "army?"},
        VeteranCase{"HighlyDecoratedAtThirtyOne", 3, 31,
                    "This is a highly decorated Veteran!  Are you sure you want to remove him from "
                    "your army?"}),
    ov::test::CaseName());

TEST_F(PickArmyTest, RemovingATransportFreesTheUnitsItCarried) {
  AddUnits({0, 1, 2, 3});
  // Matches the two riders set up below, in slots 0 and 3.
  doc->armyUnits[1]->loadedCount = 2;
  for (int rider : {0, 3}) {
    doc->armyUnits[rider]->SetCarrier(1);
    doc->armyUnits[rider]->SetPlaced(0, true);
  }
  // A link to another transport, which the removal of slot 1 has to leave alone.
  doc->armyUnits[2]->SetCarrier(3);
  ov::test::Arranged(*doc);

  ClickSlot(1);

  for (int rider : {0, 3}) {
    EXPECT_EQ(Unit(rider)->Carrier(), -1) << rider;
    // Riders counted as placed through their transport, so they lose the flag together with the
    // link.
    EXPECT_FALSE(Unit(rider)->IsPlaced(0)) << rider;
  }
  EXPECT_EQ(Unit(2)->Carrier(), 3);

  // A carried unit that goes leaves room in its transport.
  doc->armyUnits[3]->loadedCount = 1;
  ov::test::Arranged(*doc);
  ClickSlot(2);
  // The count drops from 1 to 0 when its rider in slot 2 is removed.
  EXPECT_EQ(Unit(3)->loadedCount, 0);
}

TEST_F(PickArmyTest, EmptyCellsAndOtherModesIgnoreClicks) {
  AddUnits({0});
  ClickSlot(1);
  doc->PickClick(375, 10);   // right of the fifth column
  doc->PickClick(10, 2375);  // below the last row
  EXPECT_TRUE(platform.calls.empty());
  doc->SetMode(COVDoc::kModeDraw);
  platform.ClearRecords();
  // In Pick Army mode this same click would remove the unit.
  ClickSlot(0);
  EXPECT_NE(Unit(0), nullptr);
}

// ---- Colour schemes -----------------------------------------------------------------

TEST_F(PickArmyTest, ColourSchemeClicksRepaintTheUnit) {
  AddUnits({0, 1});
  // 63 is the last scheme; they run from 0.
  doc->SetCurrentColourScheme(63);
  doc->PickArmyButtonPressed(Button::colourScheme);
  EXPECT_EQ(platform.pickArmyBarAction, COVDoc::kPickColourScheme);
  doc->armyUnits[1]->SetPlaced(0, true);
  ov::test::Arranged(*doc);

  ClickSlot(1);

  EXPECT_EQ(Unit(1)->ColourScheme(), 63);
  // Repainting changes the scheme and keeps the unit's other state, such as being placed.
  EXPECT_TRUE(Unit(1)->IsPlaced(0));
  // Still the scheme it was added with, before 63 was chosen.
  EXPECT_EQ(Unit(0)->ColourScheme(), 1);
  EXPECT_EQ(platform.rosterSlotsDrawn, (std::vector<int>{1}));
  // A number beyond the last scheme leaves 63 as the current one.
  doc->SetCurrentColourScheme(99);
  EXPECT_EQ(doc->currentColourScheme, 63);
}

// ---- Change order -------------------------------------------------------------------

TEST_F(PickArmyTest, ChangeOrderPutsTheClickedUnitAtTheCounter) {
  AddUnits({0, 1, 2, 3, 4, 5, 6, 7, 8});
  // Three links for the swap of slots 7 and 2 below: one to each of the swapped slots and one to
  // slot 4, which takes no part.
  doc->armyUnits[5]->SetCarrier(7);
  doc->armyUnits[6]->SetCarrier(2);
  doc->armyUnits[8]->SetCarrier(4);
  ov::test::Arranged(*doc);
  doc->PickArmyButtonPressed(Button::changeOrder);
  EXPECT_EQ(platform.rosterLabels.size(), 9u);
  // Labels count from 1, so slot 7 reads "8".
  EXPECT_EQ(platform.rosterLabels[7], (Label{7, "8"}));
  EXPECT_EQ(doc->PickArmyButtonText(Button::changeOrder), "Index 1");
  // The counter also starts from 1, so 3 names slot 2.
  doc->orderCounter = 3;
  platform.ClearRecords();

  ClickSlot(7);

  EXPECT_EQ(Name(2), "First7");
  EXPECT_EQ(Name(7), "First2");
  // The side's own slots are swapped with the working ones; otherwise a side switch would bring
  // back the old order.
  EXPECT_EQ(doc->armyUnitsA[2], doc->armyUnits[2]);
  EXPECT_EQ(doc->orderCounter, 4);
  // The clicked slot is redrawn first, then the target.
  EXPECT_EQ(platform.rosterSlotsDrawn, (std::vector<int>{7, 2}));
  EXPECT_EQ(platform.rosterLabels, (std::vector<Label>{{7, "8"}, {2, "3"}}));
  // Links follow the units; the others stay.
  EXPECT_EQ(Unit(5)->Carrier(), 2);
  EXPECT_EQ(Unit(6)->Carrier(), 7);
  EXPECT_EQ(Unit(8)->Carrier(), 4);
  EXPECT_EQ(doc->PickArmyButtonText(Button::changeOrder), "Index 4");
}

TEST_F(PickArmyTest, TheCounterStopsAtTheArmySizeAndAnEmptyTargetDoesNothing) {
  AddUnits({0, 1, 2, 3, 4});
  doc->PickArmyButtonPressed(Button::changeOrder);
  // The counter is at the army's size, so the click swaps slots 0 and 4 and the counter does not
  // go on to 6.
  doc->orderCounter = 5;
  ClickSlot(0);
  EXPECT_EQ(Name(4), "First0");
  EXPECT_EQ(doc->orderCounter, 5);

  // "Ordering" is the second press: it opens with the counter and 100 stops at 5.
  platform.orderingAnswers = {100};
  doc->PickArmyButtonPressed(Button::changeOrder);
  EXPECT_EQ(platform.orderingRequests, (std::vector<int>{5}));
  EXPECT_EQ(doc->orderCounter, 5);
  EXPECT_EQ(doc->drawLayer, COVDoc::kPickChangeOrder);
  // "Cancel" keeps it.
  doc->PickArmyButtonPressed(Button::changeOrder);
  EXPECT_EQ(doc->orderCounter, 5);

  // Slot 2 emptied: a counter naming it leaves the clicked unit where it is.
  doc->PickArmyButtonPressed(Button::addForces);
  // Back in the add state, so this click removes the unit and leaves a hole between slots 1 and 3.
  ClickSlot(2);
  // Coming from another state, this press only enters the change order state; the ordering
  // question comes with a press made while already in it.
  doc->PickArmyButtonPressed(Button::changeOrder);
  doc->orderCounter = 3;
  platform.ClearRecords();
  ClickSlot(3);
  EXPECT_EQ(Name(3), "First3");
  // The counter moves on only after a swap, and nothing is redrawn either.
  EXPECT_EQ(doc->orderCounter, 3);
  EXPECT_TRUE(platform.calls.empty());
}

// ---- Labels and buttons -------------------------------------------------------------

TEST_F(PickArmyTest, EachActionWritesItsLabels) {
  AddUnits({0, 1, 2});
  doc->armyUnits[1]->SetPlaced(0, true);
  doc->armyUnits[2]->SetMustSurvive(true);
  // Makes the name label of this unit come from its second stance, "Second2".
  doc->armyUnits[2]->SetCurrentStance(1);
  ov::test::Arranged(*doc);
  // The order matters, because a press acts on the state the previous one left. Each button
  // differs from the one before it, so Change Order is pressed once and does not open its
  // question, and the last row checks the add state as entered from the colour scheme state.
  struct Step {
    Button button;
    std::vector<Label> labels;
  } steps[] = {
      {Button::activeReserves, {{0, "Reserve"}, {1, "Active"}, {2, "Reserve"}}},
      {Button::mustSurviveFlags, {{0, "Fodder"}, {1, "Fodder"}, {2, "Must Survive"}}},
      {Button::addForces, {{0, "First0"}, {1, "First1"}, {2, "Second2"}}},
      {Button::changeOrder, {{0, "1"}, {1, "2"}, {2, "3"}}},
      {Button::colourScheme, {{0, ""}, {1, ""}, {2, ""}}},
      {Button::addForces, {}},  // nothing to replace after the colour scheme state
  };
  for (const Step& s : steps) {
    platform.ClearRecords();
    doc->PickArmyButtonPressed(s.button);
    EXPECT_EQ(platform.rosterLabels, s.labels) << int(s.button);
  }

  doc->PickArmyButtonPressed(Button::mustSurviveFlags);
  platform.ClearRecords();
  // A click flips the flag: slot 0 gains it and slot 2 loses it. The label written after a click
  // is "Must Live", while pressing the button labels the same flag "Must Survive".
  ClickSlot(0);
  ClickSlot(2);
  EXPECT_TRUE(Unit(0)->MustSurvive());
  EXPECT_FALSE(Unit(2)->MustSurvive());
  EXPECT_EQ(platform.rosterLabels, (std::vector<Label>{{0, "Must Live"}, {2, "Fodder"}}));
  // Active/reserves clicks change nothing.
  doc->PickArmyButtonPressed(Button::activeReserves);
  platform.ClearRecords();
  ClickSlot(0);
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(PickArmyTest, ButtonsAreEnabledAndCaptionedFromTheState) {
  // The seven flags are read by casting their index to Button, so their order must match that of
  // the enumerators. An action disables its own button, apart from Change Order, whose second
  // press opens the ordering question. The page buttons are off only in the colour scheme state.
  struct Row {
    int action;
    // previous, next, add, colour, order, active, survive
    std::array<bool, 7> enabled;
  } rows[] = {
      {COVDoc::kPickAddRemove, {true, true, false, true, true, true, true}},
      {COVDoc::kPickColourScheme, {false, false, true, false, true, true, true}},
      {COVDoc::kPickChangeOrder, {true, true, true, true, true, true, true}},
      {COVDoc::kPickActiveReserves, {true, true, true, true, true, false, true}},
      {COVDoc::kPickMustSurvive, {true, true, true, true, true, true, false}},
  };
  for (const Row& r : rows) {
    // Set directly and not by a press, so the result depends on the action alone.
    doc->drawLayer = r.action;
    for (int b = 0; b < 7; ++b)
      EXPECT_EQ(doc->PickArmyButtonEnabled(Button(b)), r.enabled[size_t(b)])
          << "action " << r.action << " button " << b;
    for (Button always : {Button::soundSet, Button::nameArmy, Button::writeStats})
      EXPECT_TRUE(doc->PickArmyButtonEnabled(always));
  }

  // Pages are stored from 0 and shown from 1, and they wrap among six: page 0 offers 6 as previous
  // and 2 as next.
  struct Page {
    int page;
    const char *previous, *next;
  } pages[] = {{0, "Goto Page 6", "Goto Page 2"},
               {3, "Goto Page 3", "Goto Page 5"},
               {5, "Goto Page 5", "Goto Page 1"}};
  doc->drawLayer = COVDoc::kPickAddRemove;
  for (const Page& p : pages) {
    doc->templatePage = p.page;
    EXPECT_EQ(doc->PickArmyButtonText(Button::previousPage), p.previous);
    EXPECT_EQ(doc->PickArmyButtonText(Button::nextPage), p.next);
  }
  doc->templatePage = 0;
  // Wraps from the first page to the last, and the press after it wraps back.
  doc->PickArmyButtonPressed(Button::previousPage);
  EXPECT_EQ(doc->templatePage, 5);
  EXPECT_EQ(platform.pickArmyBarPage, 5);
  doc->PickArmyButtonPressed(Button::nextPage);
  EXPECT_EQ(doc->templatePage, 0);
  // Disabled buttons do nothing.
  doc->PickArmyButtonPressed(Button::colourScheme);
  // The colour scheme state was entered by the press before, and in it the page buttons are
  // disabled.
  doc->PickArmyButtonPressed(Button::nextPage);
  EXPECT_EQ(doc->templatePage, 0);
  // The button shows the counter only while the change order state is active.
  EXPECT_EQ(doc->PickArmyButtonText(Button::changeOrder), "Change Order");
}

// ---- Sound set, name, points --------------------------------------------------------

TEST_F(PickArmyTest, SoundSetAndNameGoToTheCurrentSideToo) {
  doc->armyName = "Old";
  doc->armySoundSet = 0;
  // Differs from the 0 in use for side A, so the switch to B further down shows whose value is
  // loaded.
  doc->armySoundSetB = 1;
  ov::test::Arranged(*doc);
  // The caption shows the stored value plus 1, so set 0 reads as 1.
  EXPECT_EQ(doc->PickArmyButtonText(Button::soundSet), "Use Sound Set 1");
  EXPECT_EQ(doc->PickArmyButtonText(Button::nameArmy), "Old (Army Name)");

  doc->PickArmyButtonPressed(Button::soundSet);
  EXPECT_EQ(doc->armySoundSet, 1);
  EXPECT_EQ(doc->armySoundSetA, 1);
  EXPECT_EQ(doc->PickArmyButtonText(Button::soundSet), "Use Sound Set 2");
  // Three answers in turn: a name, an empty one, which becomes "Army", and no value, which is a
  // cancel.
  platform.armyNameAnswers = {std::string("Blue Lancers"), std::string(), std::nullopt};
  doc->PickArmyButtonPressed(Button::nameArmy);
  EXPECT_EQ(doc->armyName, "Blue Lancers");
  EXPECT_EQ(doc->armyNameA, "Blue Lancers");
  doc->PickArmyButtonPressed(Button::nameArmy);
  EXPECT_EQ(doc->armyName, "Army");
  doc->PickArmyButtonPressed(Button::nameArmy);  // "Cancel"
  EXPECT_EQ(doc->armyName, "Army");
  // The question opens with the name in force at that moment.
  EXPECT_EQ(platform.armyNameRequests, (std::vector<std::string>{"Old", "Blue Lancers", "Army"}));

  // Side B keeps its own through the switch, and takes B's changes.
  doc->SetMode(COVDoc::kModePickArmyB);
  EXPECT_EQ(doc->armySoundSet, 1);
  doc->PickArmyButtonPressed(Button::soundSet);
  EXPECT_EQ(doc->armySoundSetB, 0);
  // Side A keeps the 1 it was given earlier; the press in B toggles only B's value, from 1 to 0.
  EXPECT_EQ(doc->armySoundSetA, 1);
  doc->SetMode(COVDoc::kModePickArmyA);
  EXPECT_EQ(doc->armyName, "Army");
  EXPECT_EQ(doc->armySoundSet, 1);
}

TEST_F(PickArmyTest, PointsBeyondTenThousandShowAsError) {
  // 255 is the most a uint8_t can hold, so the total passes ten thousand with few units.
  for (int t = 0; t < 50; ++t) doc->unitTemplates[t].points = 255;
  ov::test::Arranged(*doc);
  // 39 * 255 is 9945, still shown as a number. The fortieth unit makes 10200, which is over the
  // limit.
  for (int i = 0; i < 39; ++i) doc->AddArmyUnit(0);
  EXPECT_EQ(doc->ArmyPointsText(), "Army Points: 9945");
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 9945");
  doc->AddArmyUnit(0);
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: ERROR");
}

TEST_F(PickArmyTest, AfterTheEditorsThePanelAndTheRosterShowTheEdits) {
  // Written straight into the template, as an editor would; the panel learns of it through
  // UnitTemplatesEdited.
  doc->unitTemplates[3].points = 77;
  doc->unitTemplates[3].SetSize(0, 3);
  doc->templatePage = 2;
  ov::test::Arranged(*doc);
  doc->UnitTemplatesEdited();
  EXPECT_EQ(platform.pickArmyBarNumbers[3], 77);
  EXPECT_EQ(platform.pickArmyBarSizes[3], 3);
  // The refresh must not turn back to the first page.
  EXPECT_EQ(platform.pickArmyBarPage, 2);

  AddUnits({0});
  doc->ArmyUnitEdited(0);
  // Only the edited slot is drawn again.
  EXPECT_EQ(platform.rosterSlotsDrawn, (std::vector<int>{0}));
}

TEST_F(PickArmyTest, TemplateStatusTextNamesBothStances) {
  EXPECT_EQ(doc->TemplateStatusText(0), "Template 0: First0 / Second0");
  EXPECT_EQ(doc->TemplateStatusText(49), "Template 49: First49 / Second49");
  // The number is one past the last template and gives an empty text.
  EXPECT_EQ(doc->TemplateStatusText(50), "");
}

TEST_F(PickArmyTest, AnArmyFileSaysHowManyUnitsItLeftOut) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ov-pick-army-file";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "big.arm").string();
  // An army holds up to 125 units but its file takes 100, so three are left over.
  for (int i = 0; i < 103; ++i) doc->AddArmyUnit(i % 50);
  platform.ClearRecords();

  ASSERT_TRUE(doc->SaveModeFile(path));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("3 units after the first 100 were not saved"),
            std::string::npos)
      << platform.messages[0];

  // A hundred exactly say nothing.
  doc->RemoveArmyUnit(0);
  doc->RemoveArmyUnit(1);
  doc->RemoveArmyUnit(2);
  // 100 units remain, in slots 3 to 102. The limit counts units and not slot numbers, so the save
  // now gives no message.
  platform.ClearRecords();
  ASSERT_TRUE(doc->SaveModeFile(path));
  EXPECT_TRUE(platform.messages.empty());
  platform.ClearRecords();
  ASSERT_TRUE(doc->OpenModeFile(path));
  EXPECT_EQ(doc->ArmyUnitCount(), 100);
  // The points line shows the army read, and Clear Mode's empty one.
  EXPECT_EQ(platform.armyPointsTexts, (std::vector<std::string>{doc->ArmyPointsText()}));
  doc->ClearMode();
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 0");
  // Removes the file and its directory, so a later run starts without them.
  std::filesystem::remove_all(dir);
}

// ---- The panel's hit tests ----------------------------------------------------------

struct HitCase {
  // Shared by the template and the colour scheme tests. The scale applies to both axes, slot is -1
  // where nothing is hit, and the scheme test doesn't use page.
  const char* name;
  float scale;
  int x, y, page;
  int slot;
};

class TemplateHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(TemplateHitTest, FindsTheSlot) {
  const HitCase& c = GetParam();
  EXPECT_EQ(ov::PickArmyPanel::TemplateAt(c.x, c.y, c.page, c.scale, c.scale), c.slot);
}

// Cells start at 5, 50 and are 75 by 95, three by three to a page; the edges at 230 and 335 are
// outside. On page 1 the point 100, 200 is column 1, row 1, so 9 + 4 = 13. On page 5, 229, 200
// would be 45 + 5 = 50, past the last template. Scaled edges are cut to whole pixels: 5 * 1.25 =
// 6.25 becomes 6, and 230 * 1.25 = 287.5 becomes 287.
INSTANTIATE_TEST_SUITE_P(
    Edges, TemplateHitTest,
    ::testing::Values(
        HitCase{"FirstPixel", 1.0f, 5, 50, 0, 0}, HitCase{"LeftOfTheCells", 1.0f, 4, 60, 0, -1},
        HitCase{"AboveTheCells", 1.0f, 40, 49, 0, -1}, HitCase{"SecondColumn", 1.0f, 80, 144, 0, 1},
        HitCase{"SecondRow", 1.0f, 79, 145, 0, 3}, HitCase{"LastColumnEdge", 1.0f, 229, 334, 0, 8},
        HitCase{"RightEdgeExcluded", 1.0f, 230, 100, 0, -1},
        HitCase{"BottomEdgeExcluded", 1.0f, 100, 335, 0, -1},
        HitCase{"SecondPage", 1.0f, 100, 200, 1, 13},
        HitCase{"LastTemplate", 1.0f, 100, 100, 5, 46}, HitCase{"LastOne", 1.0f, 100, 200, 5, 49},
        HitCase{"PastTheLastTemplate", 1.0f, 229, 200, 5, -1},
        HitCase{"ScaledFirst", 1.25f, 6, 62, 0, 0}, HitCase{"ScaledLeftOut", 1.25f, 5, 62, 0, -1},
        HitCase{"ScaledThirdColumn", 1.25f, 193, 62, 0, 2},
        HitCase{"ScaledRightEdgeExcluded", 1.25f, 287, 62, 0, -1}),
    ov::test::CaseName());

class SchemeHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(SchemeHitTest, FindsTheScheme) {
  const HitCase& c = GetParam();
  EXPECT_EQ(ov::PickArmyPanel::SchemeAt(c.x, c.y, c.scale, c.scale), c.slot);
}

// Swatches start at 20, 50, are 25 apart and stand eight to a row. Unlike the template cells, the
// far edges at 215 and 245 still count. Scaled edges are cut to whole pixels too: 215 * 1.25 =
// 268.75 makes 268 the last column hit and 269 a miss.
INSTANTIATE_TEST_SUITE_P(Edges, SchemeHitTest,
                         ::testing::Values(HitCase{"FirstPixel", 1.0f, 20, 50, 0, 0},
                                           HitCase{"LeftOut", 1.0f, 19, 50, 0, -1},
                                           HitCase{"AboveOut", 1.0f, 20, 49, 0, -1},
                                           HitCase{"SecondSwatch", 1.0f, 45, 74, 0, 1},
                                           HitCase{"SecondRow", 1.0f, 44, 75, 0, 8},
                                           HitCase{"RightEdgeIncluded", 1.0f, 215, 245, 0, 63},
                                           HitCase{"RightOut", 1.0f, 216, 100, 0, -1},
                                           HitCase{"BottomOut", 1.0f, 100, 246, 0, -1},
                                           HitCase{"Scaled", 1.25f, 56, 94, 0, 9},
                                           HitCase{"ScaledRightEdge", 1.25f, 268, 306, 0, 63},
                                           HitCase{"ScaledRightOut", 1.25f, 269, 306, 0, -1}),
                         ov::test::CaseName());

}  // namespace
