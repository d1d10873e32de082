// Undo, redo and the count of unsaved edits: steps around the document's commands, what
// undo brings back and refreshes, the memory budget and the saved state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "files/CloseCheck.h"
#include "model/COVDoc.h"
#include "model/DocSnapshot.h"
#include "model/EditCommand.h"
#include "modes/EndingMode.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

// The field pixel in the middle of square (x, y).
int Px(int x) { return 25 * x + 12; }

// Each test gets a document of its own with ten units on the field, terrain 7 in each square and
// an empty history. The tests lean on these numbers: 7 is the terrain an undo has to bring back,
// and slots 0 to 4 of each side are taken, so the next unit added lands in slot 5.
class EditHistoryTest : public ::testing::Test {
 protected:
  EditHistoryTest() : doc(std::make_unique<COVDoc>(platform, folder.path().string())) {
    doc->battlefield.terrain.fill(7);
    // Both sides picked and placed, every square of the field in use.
    for (int i = 0; i < 5; ++i) {
      // Side A stands in row 0 with 10 to 14 points, side B in row 5 with 20 to 24, both in
      // columns 0 to 4. Unit 2 of side A, for example, has 12 points and stands on (2, 0).
      doc->armyUnitsA[i] = NewUnit(10 + i, i, 0);
      doc->armyUnitsB[i] = NewUnit(20 + i, i, 5);
    }
    // Copying the array copies shared pointers, so the working army and side A hold the same unit
    // objects. A unit changed through one array is seen changed through the other, until a slot
    // itself is replaced.
    doc->armyUnits = doc->armyUnitsA;
    doc->SelectArmy(1);
    // The writes above go straight to the document, outside any command. The reset makes their
    // result the starting state, so they count neither as a step nor as an unsaved change.
    doc->history.Reset();
    platform.ClearRecords();
  }

  // A position of (-1, -1) stands for a unit that is not on the field. The points are narrowed to
  // eight bits, so a value above 255 would wrap; the tests stay at 40 or below.
  static std::shared_ptr<CArmy> NewUnit(int points, int x = -1, int y = -1) {
    auto u = std::make_shared<CArmy>();
    u->points = uint8_t(points);
    u->fieldX = x;
    u->fieldY = y;
    return u;
  }

  // Takes the document's state as it is now, to be held against the live document later with
  // Matches. It has to be called before the change under test, since a snapshot does not follow
  // the document.
  ov::DocSnapshot State() const { return ov::DocSnapshot::Take(*doc); }
  ov::EditHistory& history() { return doc->history; }

  ovtest::TempFolder folder;
  // The document is built with both the folder and the platform, so the two are declared before
  // it. Members are constructed in declaration order and destroyed in reverse, which lets the
  // document go first.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- Steps of the commands ------------------------------------------------------------

TEST_F(EditHistoryTest, APressDragReleaseIsOneStepUndoneAndRedoneWhole) {
  const ov::DocSnapshot before = State();
  doc->brushTile = 3;
  {
    // The command stays open to the closing brace, so the click and the 28 drags inside it end up
    // in one step. The snapshot after the brace is taken once that step is closed.
    ov::EditCommand press(*doc, "Paint");
    doc->DrawClick(Px(2), Px(2));
    // The stroke runs down a slope: at the last x, 29, y is 29 / 2 + 1 = 15 in whole numbers,
    // which is why square (29, 15) is checked for the brush tile and later for the old 7.
    for (int x = 2; x < 30; ++x) doc->DrawDrag(Px(x), Px(x / 2 + 1), 0);
  }
  const ov::DocSnapshot painted = State();
  ASSERT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().UndoName(), "Paint");
  EXPECT_EQ(doc->battlefield.Terrain(29, 15), 3);

  // Painting also reaches the platform, so its records are emptied here. The counts of 1 below
  // then belong to the undo alone.
  platform.ClearRecords();
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(before.Matches(*doc));
  EXPECT_EQ(doc->battlefield.Terrain(29, 15), 7);
  EXPECT_EQ(history().UndoCount(), 0u);
  EXPECT_EQ(history().RedoName(), "Paint");
  // The view is drawn again from the restored document.
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(platform.refreshViewCount, 1);
  EXPECT_EQ(platform.updateAllViewsCount, 1);

  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(painted.Matches(*doc));
  EXPECT_EQ(history().UndoName(), "Paint");
  EXPECT_FALSE(history().CanRedo());
}

TEST_F(EditHistoryTest, FillAllIsUndoneAndRedone) {
  // Fog and a portal are set so that the fill has more than terrain to wipe out. They are written
  // outside a command, and the reset two lines down makes them part of the starting state.
  doc->battlefield.SetFog(4, 4, true);
  doc->battlefield.SetPortal(1, 1, 9, 9);
  doc->history.Reset();
  const ov::DocSnapshot before = State();
  doc->brushTile = 12;
  doc->moreLayers = 1;
  doc->DrawToolButton(2);  // "Fill All"
  const ov::DocSnapshot filled = State();
  EXPECT_EQ(history().UndoName(), "Fill All");
  EXPECT_FALSE(doc->battlefield.Fog(4, 4));

  history().Undo();
  EXPECT_TRUE(before.Matches(*doc));
  EXPECT_TRUE(doc->battlefield.Fog(4, 4));
  EXPECT_EQ(doc->battlefield.Portal(1, 1), (CPoint{9, 9}));
  history().Redo();
  EXPECT_TRUE(filled.Matches(*doc));
}

// Clear Mode in each mode, from a document that each of them changes.
struct ModeCase {
  const char* name;
  ov::Mode mode;
};
using ov::test::PrintTo;

// Joins the document fixture with a parameter, so the test below runs once for each mode listed,
// each time on a fresh document.
class ClearModeUndoTest : public EditHistoryTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ClearModeUndoTest, ClearModeIsUndoneAndRedone) {
  const int mode = GetParam().mode;
  // An objective area and a brush tile other than 7 give Clear Mode something to change in the
  // modes that do not touch the armies.
  doc->battlefield.SetArea(3, 3, CField::kObjectiveA1, true);
  doc->brushTile = 9;
  doc->history.Reset();
  doc->SetMode(mode);
  // Entering a mode may itself alter the document. Resetting again takes that into the starting
  // state, so the single step counted below can only come from Clear Mode.
  doc->history.Reset();
  const ov::DocSnapshot before = State();

  doc->OnNewDocument();
  const ov::DocSnapshot cleared = State();
  // Without this check the comparison after the undo would also pass for a command that did
  // nothing at all.
  ASSERT_FALSE(before.Matches(*doc)) << "Clear Mode changed nothing";
  ASSERT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().UndoName(), "Clear Mode");

  history().Undo();
  EXPECT_TRUE(before.Matches(*doc));
  EXPECT_EQ(doc->mode, mode);
  history().Redo();
  EXPECT_TRUE(cleared.Matches(*doc));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ClearModeUndoTest,
                         ::testing::Values(ModeCase{"Draw", ov::kModeDraw},
                                           ModeCase{"PickArmyA", ov::kModePickArmyA},
                                           ModeCase{"PickArmyB", ov::kModePickArmyB},
                                           ModeCase{"PlaceArmyA", ov::kModePlaceArmyA},
                                           ModeCase{"PlaceArmyB", ov::kModePlaceArmyB},
                                           ModeCase{"Ending", ov::kModeEnding}),
                         ov::test::CaseName());

TEST_F(EditHistoryTest, AnArmyPickIsUndoneEvenAfterTheModeChanged) {
  doc->SetMode(COVDoc::kModePickArmyA);
  doc->history.Reset();
  // The second click on a selected template adds a unit, to the working army only.
  doc->PickTemplate(3);
  EXPECT_EQ(history().UndoCount(), 0u) << "selecting a template changes nothing";
  doc->PickTemplate(3);
  // The fixture fills slots 0 to 4, so the added unit takes slot 5. The template it was made from,
  // 3, is what tells it from the fixture's units.
  ASSERT_NE(doc->armyUnits[5], nullptr);
  EXPECT_EQ(doc->armyUnits[5]->templateSlot, 3);
  EXPECT_EQ(history().UndoName(), "Add Unit");
  doc->SetMode(COVDoc::kModeDraw);
  EXPECT_EQ(history().UndoCount(), 1u) << "switching to Draw changed nothing";

  // The undo happens in Draw mode although the unit was added in Pick Army. Going back to that
  // mode afterwards shows whether the unit is gone from the working army as well as from side A,
  // and whether its neighbour with 14 points was left alone.
  history().Undo();
  doc->SetMode(COVDoc::kModePickArmyA);
  EXPECT_EQ(doc->armyUnits[5], nullptr);
  EXPECT_EQ(doc->armyUnitsA[5], nullptr);
  ASSERT_NE(doc->armyUnits[4], nullptr);
  EXPECT_EQ(doc->armyUnits[4]->points, 14);

  // Emptied so that the last points text found below was sent by the redo and not by the earlier
  // pick or mode change.
  platform.ClearRecords();
  history().Redo();
  ASSERT_NE(doc->armyUnits[5], nullptr);
  EXPECT_EQ(doc->armyUnits[5]->templateSlot, 3);
  // The working army and its side hold the same units again, and the points line counts them.
  EXPECT_EQ(doc->armyUnits[5], doc->armyUnitsA[5]);
  ASSERT_FALSE(platform.armyPointsTexts.empty());
  EXPECT_EQ(platform.armyPointsTexts.back(), doc->ArmyPointsText());
}

TEST_F(EditHistoryTest, TheArmysNameAndSoundSetAreUndone) {
  doc->SetMode(COVDoc::kModePickArmyB);
  const std::string name = doc->armyNameB;
  // The answer is queued before the command asks for it. Naming comes first and the sound set
  // second, so the undos take them back the other way round: first the sound set returns to 1,
  // then the old name.
  platform.armyNameAnswers.push_back("Border Watch");
  doc->OnNameArmy();
  doc->ToggleArmySoundSet();
  EXPECT_EQ(history().UndoName(), "Sound Set");
  history().Undo();
  EXPECT_EQ(doc->armySoundSet, 1);
  EXPECT_EQ(history().UndoName(), "Name Army");
  history().Undo();
  // The name is held twice, once for the working army and once for side B, and undo has to restore
  // both.
  EXPECT_EQ(doc->armyName, name);
  EXPECT_EQ(doc->armyNameB, name);
}

TEST_F(EditHistoryTest, UndoElsewhereKeepsUnitsTheWorkingArmyHoldsAlone) {
  doc->SetMode(COVDoc::kModePickArmyA);
  {
    // An army file read in Pick Army fills the working army alone, and Draw Battlefield
    // leaves it there.
    ov::EditCommand read(*doc, "Open File");
    doc->armyUnits[5] = NewUnit(40);
  }
  doc->SetMode(COVDoc::kModeDraw);
  ASSERT_EQ(doc->armyUnitsA[5], nullptr);
  // The step undone here has nothing to do with armies. Side A's slot 5 is empty at this point, so
  // an undo that refilled the working army from its side would lose the 40-point unit for good.
  doc->FillAll();
  history().Undo();
  doc->SetMode(COVDoc::kModePickArmyA);
  ASSERT_NE(doc->armyUnits[5], nullptr);
  EXPECT_EQ(doc->armyUnits[5]->points, 40);
}

TEST_F(EditHistoryTest, APlacementIsUndoneAndThePanelShowsTheUnitUnplaced) {
  // The unit object is shared with the working army, so one write takes it off the field in both
  // arrays. As the only unplaced unit of side A it is the one selected on entering Place Army A.
  doc->armyUnitsA[2]->fieldX = -1;
  doc->armyUnitsA[2]->fieldY = -1;
  doc->history.Reset();
  doc->SetMode(COVDoc::kModePlaceArmyA);
  doc->history.Reset();
  ASSERT_EQ(doc->selectedUnit, 2);
  {
    // The placement is written by hand as one command: unit 2 goes to (10, 10) and nothing stays
    // selected. Undo therefore has to restore the unit, the selection and the panel that shows it.
    ov::EditCommand place(*doc, "Place Army A");
    doc->armyUnits[2]->fieldX = 10;
    doc->armyUnits[2]->fieldY = 10;
    doc->selectedUnit = -1;
  }
  platform.ClearRecords();
  history().Undo();
  EXPECT_EQ(doc->armyUnits[2]->fieldX, -1);
  // This compares pointers, so it holds only if the two arrays share one unit object again. Two
  // equal copies would fail, and a later change to one would not reach the other.
  EXPECT_EQ(doc->armyUnitsA[2], doc->armyUnits[2]);
  EXPECT_EQ(doc->selectedUnit, 2);
  EXPECT_EQ(platform.placeArmyBarUnit, 2);
  EXPECT_EQ(platform.placeArmyBarTemplates[2], doc->armyUnits[2]->templateSlot);

  history().Redo();
  EXPECT_EQ(doc->armyUnits[2]->fieldX, 10);
  EXPECT_EQ(doc->selectedUnit, -1) << "no unit of side A is left to place";
}

TEST_F(EditHistoryTest, AWeaponsFileReadIsUndone) {
  // A second document writes the file, which leaves the one under test untouched until it reads.
  // The file carries a changed weapon and a changed ammunition name, and undo has to take back
  // both.
  COVDoc other(platform, folder.path().string());
  other.weapons[3].name = "Railgun";
  other.ammoTypeNames[0] = "Slugs";
  ASSERT_TRUE(other.WriteWeaponsFile(folder / "w.wpn", 0, 200));
  const ov::DocSnapshot before = State();

  doc->ReadWeaponsFile(folder / "w.wpn", 0, 199, 0);
  EXPECT_EQ(doc->weapons[3].name, "Railgun");
  EXPECT_EQ(history().UndoName(), "Load Weapons");
  history().Undo();
  EXPECT_TRUE(before.Matches(*doc));
  EXPECT_EQ(doc->ammoTypeNames[0], "Energy Cells");
  history().Redo();
  EXPECT_EQ(doc->weapons[3].name, "Railgun");
}

TEST_F(EditHistoryTest, TableRecordsComeBackOneByOneFromAStepOfTheirRun) {
  const ov::DocSnapshot before = State();
  const std::string defaultName = doc->terrainTypes[18].name;
  {
    ov::EditCommand command(*doc, "Terrain Types");
    doc->terrainTypes[17].name = "Scree";
    doc->terrainTypes[999].hits = 55;  // the table's last record, in a shorter run
  }
  {
    ov::EditCommand command(*doc, "Terrain Types");
    doc->terrainTypes[18].name = "Ash";  // beside the last command's record
  }
  // The second command touched record 18 alone. Undoing it must put back the default name there
  // and leave 17 and 999 as the first command set them, even though 17 is the neighbouring record.
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(doc->terrainTypes[18].name, defaultName);
  EXPECT_EQ(doc->terrainTypes[17].name, "Scree");
  EXPECT_EQ(doc->terrainTypes[999].hits, 55);
  ASSERT_TRUE(history().Undo());
  // The whole document is compared here, not just the three records, so a neighbour restored with
  // a wrong value would show too. The difference is printed on failure.
  EXPECT_TRUE(before.Matches(*doc)) << before.Difference(*doc);
  history().Redo();
  history().Redo();
  EXPECT_EQ(doc->terrainTypes[17].name, "Scree");
  EXPECT_EQ(doc->terrainTypes[18].name, "Ash");
  EXPECT_EQ(doc->terrainTypes[999].hits, 55);
}

TEST_F(EditHistoryTest, EndingValuesComeBackIntoTheEndingPanel) {
  doc->SetMode(COVDoc::kModeEnding);
  doc->history.Reset();
  // The panel's fields as typed: the end turn changed.
  ov::EndingForm form;
  const ov::EndingValueArray values = doc->EndingValues();
  // The form starts with the document's present values, so a commit changes just those fields the
  // test alters afterwards.
  for (std::size_t i = 0; i < form.size(); ++i) form[i] = values[i];
  form[0] = 44;
  doc->CommitEndingValues(form);
  ASSERT_EQ(doc->endTurn, 44);
  EXPECT_EQ(history().UndoName(), "Turn Limit");
  // The form still holds 44 and so does the document. Nothing differs, and the count stays at 1.
  doc->CommitEndingValues(form);
  EXPECT_EQ(history().UndoCount(), 1u) << "committing the same fields again changes nothing";
  // One field is named by what it holds; several are the panel's.
  form[ov::EndingValue::kCasualtyLimitB] = 60;
  doc->CommitEndingValues(form);
  EXPECT_EQ(history().UndoName(), "Side B Casualty Level");
  form[ov::EndingValue::kObjectiveJoinA] = 1;
  form[ov::EndingValue::kVictoryPointsGoalA] = 300;
  doc->CommitEndingValues(form);
  EXPECT_EQ(history().UndoName(), "Specify Ending");
  // Four commits were made but the repeated one left no step, so three undos lead back to the
  // start: first the joined objective and the victory points goal, then the casualty limit, then
  // the end turn from 44 to 25.
  history().Undo();
  history().Undo();
  history().Undo();
  EXPECT_EQ(doc->endTurn, 25);
  EXPECT_EQ(platform.endingBarValues[0], 25);
}

TEST_F(EditHistoryTest, AWorkingFolderChangeIsUndoneWithTheBitmapsReadAgain) {
  {
    ov::EditCommand folderChange(*doc, "Working Folder");
    doc->workingFolderName = "Custom";
  }
  // Cleared after the change, so that the 1 found below was set by the undo and not by anything
  // before it.
  doc->reloadPending = 0;
  history().Undo();
  EXPECT_EQ(doc->workingFolderName, "OriginalFiles");
  EXPECT_EQ(doc->reloadPending, 1);

  // Undo of anything else leaves the bitmap sets alone.
  doc->reloadPending = 0;
  doc->FillAll();
  history().Undo();
  EXPECT_EQ(doc->reloadPending, 0);
}

// ---- Every command: one step, undone and redone exactly ----------------------------------

// A command as the editor gives it: `arrange` prepares the document (its changes are the
// starting point), `act` runs the command the way its menu item, panel button, dialog or
// press does. A press is a gesture of the view.
struct CommandCase {
  const char* name;
  std::function<void(COVDoc&, ov::FakePlatform&)> arrange;
  std::function<void(COVDoc&)> act;
};

// Runs the input as one press of the mouse. Commands that the input starts between the two calls
// are merged into one step, which a stroke needs because its click and its drags would otherwise
// be steps of their own.
void Press(COVDoc& doc, const std::function<void()>& input) {
  doc.history.BeginGesture();
  input();
  doc.history.EndGesture();
}

// To add a command, give it an arrange that leaves something for act to change and that queues the
// answers its dialogs will ask for. The shared test fails a row whose act changes nothing or
// leaves more or less than one step.
const CommandCase kCommands[] = {
    {"PaintStroke", [](COVDoc& d, ov::FakePlatform&) { d.brushTile = 3; },
     [](COVDoc& d) {
       Press(d, [&] {
         d.DrawClick(Px(2), Px(2));
         for (int x = 3; x < 9; ++x) d.DrawDrag(Px(x), Px(2), 0);
       });
     }},
    {"EraseBuildings",
     [](COVDoc& d, ov::FakePlatform&) {
       // The erase needs a building to remove. Without one the command would change nothing and
       // the test would stop at its first check.
       d.battlefield.SetBuilding(4, 4, true);
       d.SetDrawTool(COVDoc::kToolBuildings);
     },
     [](COVDoc& d) { Press(d, [&] { d.EraseClick(Px(4), Px(4)); }); }},
    {"FillAll", [](COVDoc& d, ov::FakePlatform&) { d.brushTile = 12; },
     [](COVDoc& d) { d.FillAll(); }},
    {"ClearMode", [](COVDoc& d, ov::FakePlatform&) { d.brushTile = 2; },
     [](COVDoc& d) { d.OnNewDocument(); }},
    {"FieldSize",
     [](COVDoc&, ov::FakePlatform& p) {
       // A size is queued for the dialog. With no answer queued the dialog counts as cancelled,
       // which is the case tested further down for a command that leaves no step.
       p.fieldSizeAnswers.push_back({{30, 25}});
     },
     [](COVDoc& d) { d.OnFieldSize(); }},
    {"FieldMessage",
     [](COVDoc&, ov::FakePlatform& p) { p.fieldMessageAnswers.push_back("Hold the bridge"); },
     [](COVDoc& d) { d.EditFieldMessage(6, 6); }},
    {"ObjectiveStroke",
     [](COVDoc& d, ov::FakePlatform&) {
       d.SetMode(COVDoc::kModeEnding);
       d.SetEndingTool(ov::kToolObjectiveA1);
     },
     [](COVDoc& d) {
       Press(d, [&] {
         d.EndingClick(Px(1), Px(1));
         d.EndingDrag(Px(4), Px(1), 0);
       });
     }},
    {"VictoryPointsDialog",
     [](COVDoc& d, ov::FakePlatform& p) {
       d.SetMode(COVDoc::kModeEnding);
       d.SetEndingTool(ov::kToolVictoryPoints);
       p.victoryPointsAnswers.push_back({{7, 9}});
     },
     [](COVDoc& d) { Press(d, [&] { d.EndingClick(Px(2), Px(3)); }); }},
    {"EndingPanel", [](COVDoc& d, ov::FakePlatform&) { d.SetMode(COVDoc::kModeEnding); },
     [](COVDoc& d) {
       ov::EndingForm form;
       const ov::EndingValueArray values = d.EndingValues();
       for (std::size_t i = 0; i < form.size(); ++i) form[i] = values[i];
       form[0] = 44;
       d.CommitEndingValues(form);
     }},
    {"AddUnit", [](COVDoc& d, ov::FakePlatform&) { d.SetMode(COVDoc::kModePickArmyB); },
     [](COVDoc& d) {
       // The first pick only selects the template and leaves no step, the second adds the unit.
       // That is why two calls outside a gesture still make one step.
       d.PickTemplate(3);
       d.PickTemplate(3);
     }},
    {"NameArmy",
     [](COVDoc& d, ov::FakePlatform& p) {
       d.SetMode(COVDoc::kModePickArmyA);
       p.armyNameAnswers.push_back("Border Watch");
     },
     [](COVDoc& d) { d.OnNameArmy(); }},
    {"SoundSet", [](COVDoc& d, ov::FakePlatform&) { d.SetMode(COVDoc::kModePickArmyB); },
     [](COVDoc& d) { d.ToggleArmySoundSet(); }},
    {"RemoveVeteran",
     [](COVDoc& d, ov::FakePlatform& p) {
       d.SetMode(COVDoc::kModePickArmyA);
       // A unit with battles behind it is no plain removal, so a yes is queued for the
       // confirmation.
       d.armyUnits[1]->battlesFought = 2;
       p.confirmAnswers.push_back(true);
     },
     [](COVDoc& d) { d.RemoveArmyUnit(1); }},
    {"UnitSettingsDialog",
     [](COVDoc& d, ov::FakePlatform& p) {
       d.SetMode(COVDoc::kModePlaceArmyA);
       p.unitSettingsAnswers.push_back({{3, true}});
     },
     [](COVDoc& d) { Press(d, [&] { d.PlaceRightClick(Px(0), Px(0)); }); }},
    {"TakeUnitOff", [](COVDoc& d, ov::FakePlatform&) { d.SetMode(COVDoc::kModePlaceArmyA); },
     [](COVDoc& d) { d.TakeOffField(2); }},
    {"RulesChange", [](COVDoc&, ov::FakePlatform&) {},
     [](COVDoc& d) {
       // These fields are written directly, with no document method around them to open a command,
       // so the row opens its own. Otherwise the changes would belong to no step.
       ov::EditCommand command(d, "Modify Rules");
       d.gasStrength = 3;
       d.waterText = "Deep Water";
     }},
};

class CommandStepTest : public EditHistoryTest,
                        public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandStepTest, LeavesOneStepThatUndoAndRedoTakeExactly) {
  const CommandCase& c = GetParam();
  c.arrange(*doc, platform);
  // What arrange did becomes the starting state here. The snapshot must come after it, since undo
  // goes back to the prepared document and not to the fixture's.
  doc->history.Reset();
  const ov::DocSnapshot before = State();

  c.act(*doc);
  ASSERT_FALSE(before.Matches(*doc)) << "the command changed nothing";
  EXPECT_EQ(history().UndoCount(), 1u);
  const ov::DocSnapshot after = State();

  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(before.Matches(*doc)) << before.Difference(*doc);
  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(after.Matches(*doc)) << after.Difference(*doc);
  // After an undo and a redo the document is one step away from the reset, so the count is 1 and
  // not the number of moves made.
  EXPECT_EQ(history().ChangeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Every, CommandStepTest, ::testing::ValuesIn(kCommands),
                         ov::test::CaseName());

TEST_F(EditHistoryTest, AGestureMergesItsStepsIntoTheFirstsName) {
  doc->brushTile = 3;
  doc->history.BeginGesture();
  doc->DrawClick(Px(2), Px(2));
  doc->DrawDrag(Px(3), Px(2), 0);
  // The tool changes halfway, so the last drag lays fog instead of terrain. It still joins the
  // open step, which keeps the name of the click that began it.
  doc->SetDrawTool(COVDoc::kToolFog);  // a key press during the drag, say
  doc->DrawDrag(Px(4), Px(2), 0);
  doc->history.EndGesture();
  ASSERT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().UndoName(), "Paint");
  // After the gesture every command is a step of its own again.
  doc->DrawClick(Px(6), Px(6));
  EXPECT_EQ(history().UndoCount(), 2u);
  EXPECT_EQ(history().UndoName(), "Draw Fog");
  history().Undo();
  // The second undo takes back the whole gesture, the terrain on (3, 2) along with the fog on (4,
  // 2).
  history().Undo();
  EXPECT_EQ(doc->battlefield.Terrain(3, 2), 7);
  EXPECT_FALSE(doc->battlefield.Fog(4, 2));
}

TEST_F(EditHistoryTest, AChangeOutsideAnyStepIsReportedWithTheCommandBeforeIt) {
  doc->FillAll();
  std::vector<std::string> heard;
  // The handler is static and so shared by every history in the program. It is kept here and put
  // back before the first ASSERT, because a failing ASSERT leaves the test at once and would leave
  // behind a handler that refers to a local vector.
  const auto previous = ov::EditHistory::GetStrayChangeHandler();
  ov::EditHistory::SetStrayChangeHandler([&](const std::string& m) { heard.push_back(m); });
  doc->battlefield.SetFog(1, 1, true);
  // The stray fog is noticed when the next command begins, so the message can name both the
  // command before it and the one just starting.
  doc->ClearMode();
  ov::EditHistory::SetStrayChangeHandler(previous);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find("after \"Fill All\""), std::string::npos) << heard[0];
  EXPECT_NE(heard[0].find("as \"Clear Mode\" began"), std::string::npos) << heard[0];
}

// ---- No step, nesting, a new history ----------------------------------------------------

TEST_F(EditHistoryTest, ACommandThatChangedNothingLeavesNoStep) {
  doc->OnFieldSize();  // cancelled
  doc->ReadTerrainFile(folder / "missing.trr", 0, 999, 0);
  doc->brushTile = 7;
  {
    ov::EditCommand nothing(*doc, "Paint");
    doc->DrawClick(Px(1), Px(1));  // paints the tile that is there
  }
  {
    // Tools, pages and zoom are not part of the document's edits.
    ov::EditCommand settings(*doc, "Tools");
    doc->SetDrawTool(COVDoc::kToolFog);
    doc->SetTerrainPage(4);
    doc->zoom = 3;
  }
  doc->brushTile = 2;
  // The one change in this test that counts. A final count of 1 thus shows that the cancelled
  // dialog, the missing file, the repaint with the same tile, the tool settings and the second
  // Clear Mode each left no step.
  doc->ClearMode();
  doc->ClearMode();  // the second finds the field cleared already
  EXPECT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().UndoName(), "Clear Mode");
}

TEST_F(EditHistoryTest, CommandsInsideACommandBelongToIt) {
  {
    ov::EditCommand outer(*doc, "Edit Objects");
    // Fill All opens a command of its own while the outer one is still open. It must not close or
    // name the step: one undo takes back the fill and the message together.
    doc->FillAll();
    EXPECT_FALSE(history().CanUndo()) << "nothing is undone while a command is open";
    doc->battlefield.SetMessage(0, 0, "Hello");
  }
  EXPECT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().UndoName(), "Edit Objects");
  history().Undo();
  EXPECT_EQ(doc->battlefield.Message(0, 0), "");
  EXPECT_EQ(doc->battlefield.Terrain(0, 0), 7);
}

TEST_F(EditHistoryTest, UndoGivesEverySquareOfAColumnItsOwnText) {
  const std::string longText(300, 'w');
  {
    ov::EditCommand arrange(*doc, "Edit Field Message");
    doc->battlefield.SetMessage(4, 0, "first");
    doc->battlefield.SetMessage(4, 2, longText);
    doc->battlefield.SetMessage(4, 79, "last");
  }
  {
    ov::EditCommand edit(*doc, "Edit Field Message");
    // A text appears on row 1 and the 300-character one on row 2 goes, while rows 0 and 79 stay.
    // If undo matched texts to the wrong squares, one of these four rows of column 4 would show
    // it.
    doc->battlefield.SetMessage(4, 1, "between");
    doc->battlefield.SetMessage(4, 2, "");
  }
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(doc->battlefield.Message(4, 0), "first");
  EXPECT_EQ(doc->battlefield.Message(4, 1), "");
  EXPECT_EQ(doc->battlefield.Message(4, 2), longText);
  EXPECT_EQ(doc->battlefield.Message(4, 79), "last");
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(doc->battlefield.Message(4, 1), "between");
  EXPECT_EQ(doc->battlefield.Message(4, 2), "");
}

TEST_F(EditHistoryTest, ANewCommandAfterUndoDropsTheRedoSteps) {
  doc->brushTile = 1;
  doc->FillAll();
  doc->brushTile = 2;
  doc->FillAll();
  history().Undo();
  doc->brushTile = 3;
  doc->FillAll();
  // The fill with 3 replaces the step that led to 2, so there is nothing left to redo. One undo
  // then leads back to tile 1, the state the new fill started from.
  EXPECT_FALSE(history().CanRedo());
  history().Undo();
  EXPECT_EQ(doc->battlefield.Terrain(0, 0), 1);
}

TEST_F(EditHistoryTest, ReadingAScenarioStartsANewHistory) {
  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  doc->FillAll();
  // Leaves a step waiting to be redone, so that the check after the read proves the redo list was
  // emptied and not merely empty already.
  history().Undo();
  ov::test::ChangesOutsideSteps stray;
  doc->battlefield.SetFog(1, 1, true);  // outside any command
  ASSERT_TRUE(doc->ReadScenario(folder / "battle.zqm"));
  EXPECT_FALSE(history().CanUndo());
  EXPECT_FALSE(history().CanRedo());
  EXPECT_EQ(history().ChangeCount(), 0);
}

TEST_F(EditHistoryTest, ANewHistoryInsideACommandStartsWhereTheCommandEnds) {
  doc->brushTile = 3;
  doc->FillAll();
  {
    ov::EditCommand command(*doc, "Open Scenario");
    doc->battlefield.SetTerrain(1, 1, 4);
    // One square is changed before the reset and one after it, both within the same command. The
    // new history has to start with both, so the undo further down must find 4 on (1, 1) and 5 on
    // (2, 2).
    history().Reset();
    doc->battlefield.SetTerrain(2, 2, 5);
  }
  EXPECT_FALSE(history().CanUndo());
  EXPECT_EQ(history().ChangeCount(), 0);
  // The next step goes back to the state the command ended with, not to one inside it.
  doc->brushTile = 6;
  doc->FillAll();
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(doc->battlefield.Terrain(1, 1), 4);
  EXPECT_EQ(doc->battlefield.Terrain(2, 2), 5);
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(EditHistoryTest, AScenarioReadThatFailsPartWayCanBeUndone) {
  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  std::vector<uint8_t> bytes = ovtest::ReadBytes(folder / "battle.zqm");
  bytes.resize(bytes.size() / 2);  // the armies are read, the tables are cut off
  ovtest::WriteBytes(folder / "cut.zqm", bytes);
  // The file was written with terrain 7. Filling the field with 8 first makes the part that was
  // read visible: 7 after the failed read, and the earlier state again after the undo.
  doc->battlefield.terrain.fill(8);
  doc->history.Reset();
  doc->FillAll();
  const ov::DocSnapshot before = State();

  EXPECT_FALSE(doc->ReadScenario(folder / "cut.zqm"));
  EXPECT_EQ(doc->battlefield.Terrain(0, 0), 7);
  // A read that succeeds starts a new history, but one that fails part way leaves a step, since
  // the document was already partly overwritten.
  EXPECT_EQ(history().UndoName(), "Open Scenario");
  history().Undo();
  EXPECT_TRUE(before.Matches(*doc));
}

// ---- Memory budget ----------------------------------------------------------------------

TEST_F(EditHistoryTest, TheBudgetDropsTheOldestSteps) {
  const std::size_t start = history().MemoryUsed();
  doc->brushTile = 10;
  doc->FillAll();
  // The memory one Fill All adds is measured instead of assumed, so the budget below keeps its
  // meaning if the size of a step changes.
  const std::size_t fillStep = history().MemoryUsed() - start;
  // The current state and about three Fill All steps.
  history().SetMemoryBudget(history().MemoryUsed() + 2 * fillStep + fillStep / 2);
  for (int tile = 11; tile <= 20; ++tile) {
    doc->brushTile = tile;
    doc->FillAll();
  }
  const std::size_t kept = history().UndoCount();
  EXPECT_GE(kept, 2u);
  EXPECT_LT(kept, 10u);
  EXPECT_LE(history().MemoryUsed(), history().MemoryBudget());

  // Undo returns false once no step is left, which ends the loop at the oldest state still held.
  while (history().Undo()) {
  }
  // The newest steps are the ones kept.
  EXPECT_EQ(doc->battlefield.Terrain(0, 0), int(20 - kept));
  EXPECT_EQ(history().RedoCount(), kept);
}

TEST_F(EditHistoryTest, StepsShareWhatTheyDidNotChange) {
  const std::size_t start = history().MemoryUsed();
  doc->FillAll();
  const std::size_t fillStep = history().MemoryUsed() - start;
  // Fill All copies the squares' flags, never the tables, the armies or the messages.
  EXPECT_GT(fillStep, CField::kSquares * 5u);
  EXPECT_LT(fillStep, CField::kSquares * 20u);

  // A one-square paint copies one column of squares.
  const std::size_t beforePaint = history().MemoryUsed();
  {
    ov::EditCommand press(*doc, "Paint");
    doc->brushTile = 2;
    doc->DrawClick(Px(4), Px(4));
  }
  ASSERT_EQ(history().UndoCount(), 2u);
  EXPECT_LT(history().MemoryUsed() - beforePaint, 16u * 1024);
}

TEST_F(EditHistoryTest, TheMemoryTotalFollowsStepsDroppedAndUndone) {
  // The running total is what a count from scratch of the same snapshots gives.
  const std::size_t start = history().MemoryUsed();
  for (int tile = 1; tile <= 4; ++tile) {
    doc->brushTile = tile;
    doc->FillAll();
  }
  const std::size_t four = history().MemoryUsed();
  history().Undo();
  history().Undo();
  EXPECT_EQ(history().MemoryUsed(), four) << "undo only moves snapshots between the lists";
  doc->brushTile = 9;
  // Four steps were held, two of them undone. The new fill drops those two and adds one, so three
  // remain and the total must fall.
  doc->FillAll();  // drops the two redo steps
  EXPECT_LT(history().MemoryUsed(), four);
  history().Reset();
  // A second history over the same document counts its state from nothing. If the running total
  // had drifted while steps were added and dropped, the two numbers would differ.
  ov::EditHistory fresh(*doc);
  fresh.Reset();
  EXPECT_EQ(history().MemoryUsed(), fresh.MemoryUsed()) << "a reset holds the state alone";
  EXPECT_GT(history().MemoryUsed(), start / 2);
}

TEST_F(EditHistoryTest, TheDefaultBudgetIs64MB) {
  EXPECT_EQ(history().MemoryBudget(), std::size_t{64} * 1024 * 1024);
}

// ---- Unsaved changes --------------------------------------------------------------------

TEST_F(EditHistoryTest, ChangeCountFollowsReadEditSaveAndUndo) {
  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  ASSERT_TRUE(doc->ReadScenario(folder / "battle.zqm"));
  EXPECT_EQ(history().ChangeCount(), 0);

  doc->brushTile = 1;
  doc->FillAll();
  doc->brushTile = 2;
  doc->FillAll();
  EXPECT_EQ(history().ChangeCount(), 2);
  EXPECT_TRUE(history().HasUnsavedChanges());

  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  EXPECT_EQ(history().ChangeCount(), 0);

  // A save that fails leaves the count alone.
  doc->brushTile = 3;
  doc->FillAll();
  // The folder does not exist, so the file cannot be written. A count of 1 shows that the fill
  // made since the last good save is still unsaved.
  EXPECT_FALSE(doc->WriteScenario((folder.path() / "no such folder" / "battle.zqm").string()));
  EXPECT_EQ(history().ChangeCount(), 1);
  // So does one the save checks stop.
  doc->armyUnitsA.fill(nullptr);
  doc->OnSaveScenario();
  EXPECT_EQ(platform.messages.back(), "Army A has not been placed.");
  EXPECT_EQ(history().ChangeCount(), 2) << "the emptied army counts as a change";

  // Undo back to the saved state counts as unchanged, and past it as changed again.
  doc->history.Undo();  // the stray army change comes back on redo
  EXPECT_EQ(history().ChangeCount(), 1);
  history().Redo();
  history().Undo();
  EXPECT_EQ(history().ChangeCount(), 1) << "the stray change is still counted";
}

TEST_F(EditHistoryTest, UndoBackToTheSavedStateCountsAsUnchanged) {
  doc->brushTile = 1;
  doc->FillAll();
  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  doc->brushTile = 2;
  doc->FillAll();
  EXPECT_EQ(history().ChangeCount(), 1);
  history().Undo();
  EXPECT_EQ(history().ChangeCount(), 0);
  // This goes to the state before the save, which is also one step away from it. The count is a
  // distance and grows in both directions, so it is 1 again.
  history().Undo();
  EXPECT_EQ(history().ChangeCount(), 1);
  history().Redo();
  history().Redo();
  EXPECT_EQ(history().ChangeCount(), 1);

  // Going back past the save and on with another edit leaves the saved state behind.
  history().Undo();
  history().Undo();
  doc->brushTile = 5;
  doc->FillAll();
  // The new fill dropped the redo steps, and the saved state with them. What is counted is the way
  // from the save back to the start, 1, and the new edit, 1, which gives 2. The undo after it
  // leaves the first.
  EXPECT_EQ(history().ChangeCount(), 2);
  history().Undo();
  EXPECT_EQ(history().ChangeCount(), 1);
}

TEST_F(EditHistoryTest, ASaveInsideACommandCountsForTheStateItEndsWith) {
  {
    ov::EditCommand command(*doc, "Paint");
    doc->FillAll();
    // The save happens while the command is still open, yet the count is 0 once it has closed,
    // because the state at the end of the command is the one marked as saved. Undoing the command
    // moves one step away from it.
    ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  }
  EXPECT_EQ(history().UndoCount(), 1u);
  EXPECT_EQ(history().ChangeCount(), 0);
  history().Undo();
  EXPECT_EQ(history().ChangeCount(), 1);
}

TEST_F(EditHistoryTest, AChangeOutsideAnyCommandCountsAsUnsaved) {
  EXPECT_FALSE(history().HasUnsavedChanges());
  ov::test::ChangesOutsideSteps stray;
  doc->battlefield.SetBuilding(2, 2, true);
  EXPECT_EQ(history().ChangeCount(), 1);
  ASSERT_TRUE(doc->WriteScenario(folder / "battle.zqm"));
  EXPECT_EQ(history().ChangeCount(), 0);
}

TEST_F(EditHistoryTest, TheListenerHearsOfEveryChangeToUndoAndRedo) {
  int heard = 0;
  history().SetListener([&] { ++heard; });
  doc->FillAll();
  EXPECT_EQ(heard, 1);
  history().Undo();
  history().Redo();
  EXPECT_EQ(heard, 3);
  { ov::EditCommand nothing(*doc, "Nothing"); }
  EXPECT_EQ(heard, 3);
  // The listener holds a reference to the local counter, while the document outlives the test
  // body. It has to be taken away before the counter goes out of scope.
  history().SetListener(nullptr);
}

}  // namespace

// ---- Closing ------------------------------------------------------------------------------

namespace {

class CloseCheckTest : public EditHistoryTest {
 protected:
  // MayClose with `answer` scripted; how often it was asked goes to `asked`.
  bool MayClose(ov::SaveChangesAnswer answer) {
    platform.saveChangesAnswers = {answer};
    const bool may = ov::MayClose(*doc);
    // One answer was queued. If the question was asked the answer has been used, so 1 - 0 adds
    // one; if not, it is still there and 1 - 1 adds nothing.
    asked += 1 - static_cast<int>(platform.saveChangesAnswers.size());
    // An answer nobody asked for must not stay behind for a later question.
    platform.saveChangesAnswers.clear();
    return may;
  }
  int asked = 0;
};

TEST_F(CloseCheckTest, WithoutUnsavedEditsNothingIsAsked) {
  // Cancel is scripted on purpose: had the question been asked, the result would be false. The
  // second half repeats this for an edit that was undone, which counts as no change.
  EXPECT_TRUE(MayClose(ov::SaveChangesAnswer::cancel));
  EXPECT_EQ(asked, 0);
  doc->FillAll();
  history().Undo();
  EXPECT_TRUE(MayClose(ov::SaveChangesAnswer::cancel));
  EXPECT_EQ(asked, 0);
}

TEST_F(CloseCheckTest, DiscardClosesAndCancelStays) {
  doc->FillAll();
  EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::cancel));
  EXPECT_TRUE(MayClose(ov::SaveChangesAnswer::discard));
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(platform.fileRequests.empty());
  EXPECT_TRUE(folder.Files().empty());
}

TEST_F(CloseCheckTest, SaveWritesTheScenarioFileAndCloses) {
  doc->scenarioFileName = folder / "battle.zqm";
  doc->FillAll();
  EXPECT_TRUE(MayClose(ov::SaveChangesAnswer::save));
  EXPECT_TRUE(platform.fileRequests.empty());
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"battle.zqm"});
}

TEST_F(CloseCheckTest, SaveAsksForAFileWhenTheScenarioHasNoneOfItsOwn) {
  // Both names count as having no file of their own, the second because saving must ask before it
  // touches the template.
  for (const std::string& name : {std::string(), folder / "TemplateScenario.zqm"}) {
    SCOPED_TRACE(name);
    doc->scenarioFileName = name;
    // The brush moves on in each round so that the fill changes the field again. An unchanged
    // field would leave nothing to ask about.
    doc->brushTile += 1;
    doc->FillAll();
    platform.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::save)) << "Save As was cancelled";
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_TRUE(platform.fileRequests[0].save);
    platform.fileAnswers.push_back(folder / "mine.zqm");
    EXPECT_TRUE(MayClose(ov::SaveChangesAnswer::save));
    EXPECT_EQ(doc->scenarioFileName, folder / "mine.zqm");
    // The request count is compared with 1 in each round, so the requests of the first must not
    // carry over into the second.
    platform.ClearRecords();
  }
}

TEST_F(CloseCheckTest, ASaveThatFailsKeepsTheEditorOpen) {
  doc->scenarioFileName = (folder.path() / "gone" / "battle.zqm").string();
  doc->FillAll();
  EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::save));
  ASSERT_EQ(platform.messages.size(), 1u);
  {
    // The army is emptied inside a command, so it is an ordinary step and not a stray change. The
    // file path is valid from here on, which leaves the missing army as the one thing that stops
    // the save.
    ov::EditCommand emptied(*doc, "Arrange");
    doc->armyUnitsA.fill(nullptr);
  }
  doc->scenarioFileName = folder / "battle.zqm";
  EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::save)) << "the save checks stop it";
  EXPECT_TRUE(folder.Files().empty());
}

TEST_F(CloseCheckTest, TheQuestionNamesTheTitle) {
  EXPECT_EQ(ov::SaveChangesQuestion("battle.zqm"),
            "Save the changes to battle.zqm before closing?");
  EXPECT_EQ(ov::SaveChangesBeforeOpeningQuestion("Untitled", "other.zqm"),
            "Save the changes to Untitled before opening other.zqm?");
  doc->FillAll();
  EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::cancel));
  // The title comes from the document's path and is Untitled until one is set. Both questions were
  // cancelled, so the edits stay unsaved and the second question is asked at all.
  doc->SetDocumentPath(folder / "battle.zqm");
  EXPECT_FALSE(MayClose(ov::SaveChangesAnswer::cancel));
  EXPECT_EQ(platform.saveChangesQuestions,
            (std::vector<std::string>{"Save the changes to Untitled before closing?",
                                      "Save the changes to battle.zqm before closing?"}));
}

// ---- Opening another scenario over unsaved edits --------------------------------------------

class OpenOverEditsTest : public CloseCheckTest {
 protected:
  // The width tells the two scenarios apart: 31 in the file to be opened, 40 in the document with
  // unsaved edits. A test reads it afterwards to see which one it has.
  OpenOverEditsTest() {
    other = folder / "other.zqm";
    SetWidth(31);
    // EXPECT is used because the ASSERT macros return from the function on failure, which a
    // constructor does not allow.
    EXPECT_TRUE(doc->WriteScenario(other));
    SetWidth(40);
    doc->scenarioFileName = folder / "mine.zqm";
    doc->SetDocumentPath(doc->scenarioFileName);
    doc->brushTile = 3;
    // Leaves the unsaved edit the tests are about, as the newest step, with terrain 3 where the
    // other file has 7.
    doc->FillAll();
    platform.ClearRecords();
  }
  // Each way a scenario file replaces the document: "O&pen Scenario...", and the path of a
  // recent-file entry (or one typed into "&Open File...").
  void Open(bool fromMenu) {
    if (fromMenu) {
      // The menu command asks for a file, so the path is queued as the dialog's answer. The other
      // way is given the path directly and needs none.
      platform.fileAnswers.push_back(other);
      doc->OnOpenScenario();
    } else {
      doc->OpenModeFile(other);
    }
  }
  // The field's width changed the way the Field Size command changes it.
  void SetWidth(int width) {
    ov::EditCommand command(*doc, "Field Size");
    doc->fieldWidth = width;
  }
  std::string other;
};

TEST_F(OpenOverEditsTest, CancelKeepsTheDocumentItsHistoryAndItsCaption) {
  for (bool fromMenu : {true, false}) {
    SCOPED_TRACE(fromMenu ? "menu" : "recent file");
    platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::cancel);
    Open(fromMenu);
    EXPECT_EQ(platform.saveChangesQuestions,
              std::vector<std::string>{"Save the changes to mine.zqm before opening other.zqm?"});
    EXPECT_EQ(doc->fieldWidth, 40);
    EXPECT_EQ(doc->battlefield.Terrain(0, 0), 3);
    EXPECT_EQ(history().UndoName(), "Fill All");
    EXPECT_TRUE(history().HasUnsavedChanges());
    EXPECT_EQ(doc->scenarioFileName, folder / "mine.zqm");
    EXPECT_TRUE(platform.documentPaths.empty());
    // Nothing was saved on the way to the cancel. As the document stays as it was, the second
    // round can start from it with just the records cleared.
    EXPECT_FALSE(std::filesystem::exists(folder / "mine.zqm"));
    platform.ClearRecords();
  }
}

TEST_F(OpenOverEditsTest, DiscardOpensAndSaveOpensOnlyOnceSaved) {
  for (bool fromMenu : {true, false}) {
    SCOPED_TRACE(fromMenu ? "menu" : "recent file");
    // Save, with the scenario's own file in a folder that is not there: nothing opens.
    doc->scenarioFileName = (folder.path() / "gone" / "mine.zqm").string();
    platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::save);
    Open(fromMenu);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(doc->fieldWidth, 40);
    EXPECT_EQ(history().UndoName(), "Fill All");

    doc->scenarioFileName = folder / "mine.zqm";
    platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::save);
    Open(fromMenu);
    EXPECT_TRUE(std::filesystem::exists(folder / "mine.zqm"));
    EXPECT_EQ(doc->fieldWidth, 31);
    EXPECT_EQ(history().UndoCount(), 0u);

    // Without unsaved edits nothing is asked.
    platform.ClearRecords();
    // The document was replaced by a file just read and has no unsaved edits. No answer is queued,
    // and no question may be recorded.
    Open(fromMenu);
    EXPECT_TRUE(platform.saveChangesQuestions.empty());

    SetWidth(40);
    doc->FillAll();
    platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::discard);
    Open(fromMenu);
    EXPECT_EQ(doc->fieldWidth, 31);
    EXPECT_FALSE(history().HasUnsavedChanges());
    // The rest puts back the state the fixture made for the second round. Without the removal the
    // check that the save wrote the file would pass on the first round's copy, and the fill has to
    // come last because its name is expected as the newest step.
    std::filesystem::remove(folder / "mine.zqm");
    SetWidth(40);
    doc->FillAll();
    platform.ClearRecords();
  }
}

}  // namespace
