// The scenario document itself: what a new one holds, Clear Mode in every mode,
// switching the working army, and the scenario read at start-up.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/COVDoc.h"

namespace {

using ovtest::TempFolder;

// These tests drive a COVDoc on a fake platform that records messages, questions, view updates and
// panel calls, and check the document's public fields afterwards. Most of them turn on the two
// kinds of army storage: a table for each side and a working army that SelectArmy stores into its
// side before it loads another. Clear Mode acts on whatever the current mode edits, so its tests
// set the mode, and where needed the working army, before the call. The start-up test builds a
// game folder on disk for each case and tells by the story name which scenario was read.
TEST(Document, ANewDocumentHoldsTheDefaults) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "/games/kestrava");
  ASSERT_EQ(doc.weapons.size(), 200u);
  ASSERT_EQ(doc.terrainTypes.size(), 1000u);
  ASSERT_EQ(doc.unitTemplates.size(), 50u);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(doc.weapons[i].name, "EmptyWeaponSlot#" + std::to_string(i));
    // Icons lie ten to a row in cells of 50 pixels, so weapon 57 is in column 7 of row 5, at (350,
    // 250).
    EXPECT_EQ(doc.weapons[i].IconPosition(), (CPoint{(i % 10) * 50, (i / 10) * 50}));
  }
  EXPECT_EQ(doc.weapons[57].IconPosition(), (CPoint{350, 250}));
  EXPECT_EQ(doc.weapons[57].damageStrength, CWeapons().damageStrength);
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(doc.terrainTypes[i].name, "EmptyTerrainSlot#" + std::to_string(i));
  EXPECT_EQ(doc.terrainTypes[999].changesTo, -1);
  for (int i = 0; i < 50; ++i) {
    const CUnit& u = doc.unitTemplates[i];
    EXPECT_EQ(u.name[0], "EmptyForcesSlot#" + std::to_string(i));
    // Unit graphics lie ten to a row in cells of 150 by 75 pixels, starting 40 down: template 23
    // is in column 3 of row 2, at 450 and 2 * 75 + 40 = 190.
    EXPECT_EQ(u.graphicX[0], (i % 10) * 150);
    EXPECT_EQ(u.graphicY[0], (i / 10) * 75 + 40);
    // The second stance keeps the record's own defaults.
    EXPECT_EQ(u.name[1], CUnit().name[1]);
    EXPECT_EQ(u.graphicX[1], CUnit().graphicX[1]);
  }
  EXPECT_EQ(doc.unitTemplates[23].graphicX[0], 450);
  EXPECT_EQ(doc.unitTemplates[23].graphicY[0], 190);
  for (int i = 0; i < ov::kArmySlots; ++i) {
    EXPECT_FALSE(doc.armyUnits[i]);
    EXPECT_FALSE(doc.armyUnitsA[i]);
    EXPECT_FALSE(doc.armyUnitsB[i]);
  }

  EXPECT_EQ(doc.ammoTypeNames[0], "Energy Cells");
  EXPECT_EQ(doc.ammoTypeNames[7], "Plasma Packs");
  EXPECT_EQ(doc.shotDescriptions[0], "Cannot not see it firing");
  EXPECT_EQ(doc.shotDescriptions[23], "Mechanical HtH Attack");
  EXPECT_EQ(doc.effectDescriptions[11], "Creates Fire Ball");
  EXPECT_EQ(doc.builtinShotDescriptions, doc.shotDescriptions);
  EXPECT_EQ(doc.builtinEffectDescriptions, doc.effectDescriptions);

  EXPECT_EQ(doc.workingFolderName, "OriginalFiles");
  EXPECT_EQ(doc.gameFolder, "/games/kestrava");
  for (const std::string* name :
       {&doc.scenarioFileName, &doc.weaponsFileName, &doc.terrainFileName, &doc.forcesFileName,
        &doc.rulesFileName, &doc.battlefieldFileName, &doc.armyFileName, &doc.placementFileNameA,
        &doc.placementFileNameB, &doc.storyFileName, &doc.openedScenarioPath})
    EXPECT_TRUE(name->empty());
  // A save range ends one past the last record while an import range names the last record itself,
  // so 200 and 199 both cover the full weapon table.
  EXPECT_EQ(doc.weaponsSaveRange.end, 200);
  EXPECT_EQ(doc.terrainSaveRange.end, 1000);
  EXPECT_EQ(doc.forcesSaveRange.end, 50);
  EXPECT_EQ(doc.weaponsImportRange.last, 199);
  EXPECT_EQ(doc.terrainImportRange.last, 999);
  EXPECT_EQ(doc.forcesImportRange.last, 49);
  EXPECT_EQ(doc.fieldWidth, 40);
  EXPECT_EQ(doc.fieldPixelHeight, 1000);
  EXPECT_EQ(doc.viewWidth, 1000);  // zoom 2 is 25 screen pixels a square
  EXPECT_EQ(doc.EndingValues(),
            (std::array<int32_t, 16>{25, 0, 1, 0, 1, 90, 90, 50, 50, 50, 50, 0, 0, 0, 100, 100}));
  EXPECT_EQ(doc.armySoundSetA, 0);
  EXPECT_EQ(doc.armySoundSetB, 1);
  EXPECT_EQ(doc.currentArmySide, 0);
  EXPECT_EQ(doc.mode, ov::kModeDraw);
  EXPECT_EQ(doc.zoom, 2);
  EXPECT_EQ(doc.portalStart, (CPoint{-1, -1}));
  EXPECT_EQ(doc.currentColourScheme, 1);
  EXPECT_EQ(doc.orderCounter, 1);
  EXPECT_EQ(doc.showSetupArea, 1);
  EXPECT_EQ(doc.gridShown, 1);
  EXPECT_EQ(doc.blockWidth, 1);
  EXPECT_EQ(doc.gasStrength, 90);
  EXPECT_EQ(doc.mechanicalText, "Mechanical");
  EXPECT_TRUE(platform.messages.empty());
}

// A name is "Div. " and a number below 9000. The working army starts on side A and must carry that
// side's name.
TEST(Document, ArmyNamesAreRandomDivisionNumbers) {
  ov::FakePlatform platform;
  std::set<std::string> names;
  for (int i = 0; i < 6; ++i) {
    COVDoc doc(platform, "");
    for (const std::string* name : {&doc.armyNameA, &doc.armyNameB}) {
      // Searching backwards from position 0 can match only at the start, so this tests the prefix;
      // the digits begin after its five characters.
      ASSERT_EQ(name->rfind("Div. ", 0), 0u) << *name;
      const std::string digits = name->substr(5);
      ASSERT_FALSE(digits.empty());
      EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << *name;
      EXPECT_LT(std::stoi(digits), 9000);
      names.insert(*name);
    }
    EXPECT_EQ(doc.armyName, doc.armyNameA);
  }
  // Six documents give twelve names. Single repeats are allowed, since the numbers are random;
  // only twelve equal names would fail.
  EXPECT_GT(names.size(), 1u);
}

// The field's own size is always 25 pixels a square, here 80 * 25 = 2000 by 20 * 25 = 500. The
// view follows the zoom, and zoom 3 doubles that to 4000 by 1000, except in the two pick modes,
// where it is 375 by 2375 whatever the field and zoom are.
TEST(Document, ComputeSizesUsesTheFixedPickArmyExtent) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  doc.fieldWidth = 80;
  doc.fieldHeight = 20;
  for (int mode = ov::kModeDraw; mode < ov::kModeCount; ++mode) {
    doc.mode = mode;
    doc.zoom = 3;
    doc.ComputeSizes();
    EXPECT_EQ(doc.fieldPixelWidth, 2000);
    EXPECT_EQ(doc.fieldPixelHeight, 500);
    const bool pick = mode == ov::kModePickArmyA || mode == ov::kModePickArmyB;
    EXPECT_EQ(doc.viewWidth, pick ? 375 : 4000) << mode;
    EXPECT_EQ(doc.viewHeight, pick ? 2375 : 1000) << mode;
  }
}

// ---- Clear Mode ----------------------------------------------------------------------

std::shared_ptr<CArmy> NewUnit(const std::string& name, int x = -1, int points = 10) {
  auto u = std::make_shared<CArmy>();
  u->name[0] = name;
  u->fieldX = x;
  // One argument sets both coordinates, so a unit given 2 stands at (2,2), and the default of -1
  // leaves it off the field.
  u->fieldY = x;
  u->points = static_cast<uint8_t>(points);
  return u;
}

// Fills the field with easily recognized values and sets every area flag, so that a test can tell
// what ClearMode changed and what it left. The units go straight into the side tables; the working
// army stays empty.
class ClearModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      doc.armyUnitsA[i] = NewUnit("A" + std::to_string(i), i);
      doc.armyUnitsB[i] = NewUnit("B" + std::to_string(i), i);
    }
    doc.battlefield.areaFlags.fill(0xFF);
    doc.battlefield.victoryPointsA.fill(7);
    doc.battlefield.terrain.fill(33);
    doc.fieldImageValid = 1;
  }
  ov::FakePlatform platform;
  COVDoc doc{platform, ""};
};

// A brush from 0 to 999 names a terrain type and is used as it is; 1200, 1000 and -1 lie outside
// the table and fall back to 0, which is also stored as the new brush. The cases share one
// document, so each fill must cover the one before. Flags and units stay.
TEST_F(ClearModeTest, DrawBattlefieldFillsTheWholeFieldWithTheBrush) {
  struct Case {
    int32_t brush, expected;
  };
  for (Case c : {Case{1200, 0}, Case{5, 5}, Case{999, 999}, Case{1000, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.brush);
    doc.brushTile = c.brush;
    doc.ClearMode();
    EXPECT_EQ(doc.brushTile, c.expected);
    for (int32_t t : doc.battlefield.terrain) ASSERT_EQ(t, c.expected);
    EXPECT_EQ(doc.battlefield.areaFlags[0], 0xFF);
    EXPECT_TRUE(doc.armyUnitsA[0] && doc.armyUnitsB[0]);
  }
}

// Every flag bit starts set. Clearing bits 2 to 5 takes 0x3C away from 0xFF and leaves 0xC3. An
// out-of-range brush is reset in this mode too, although no terrain is painted.
TEST_F(ClearModeTest, SpecifyEndingClearsOnlyTheFourObjectiveMarks) {
  doc.mode = ov::kModeEnding;
  doc.brushTile = 1200;
  doc.ClearMode();
  EXPECT_EQ(doc.brushTile, 0);
  for (int i = 0; i < CField::kSquares; ++i) {
    // Setup areas (bits 0-1) and the recover-object sides (bits 6-7) stay.
    ASSERT_EQ(doc.battlefield.areaFlags[i], 0xC3) << i;
    ASSERT_EQ(doc.battlefield.victoryPointsA[i], 7);
    ASSERT_EQ(doc.battlefield.terrain[i], 33);
  }
}

TEST_F(ClearModeTest, PickArmyEmptiesOnlyTheWorkingSide) {
  for (int mode : {ov::kModePickArmyA, ov::kModePickArmyB}) {
    SCOPED_TRACE(mode);
    ov::FakePlatform p;
    COVDoc d(p, "");
    for (int i = 0; i < 3; ++i) {
      d.armyUnitsA[i] = NewUnit("A");
      d.armyUnitsB[i] = NewUnit("B");
    }
    d.mode = mode;
    d.armyNameA = "Keep A";
    d.armyNameB = "Keep B";
    d.currentArmySide = 0;
    // SelectArmy stores the working army into side A before it loads the other side. Without this
    // copy the empty working slots would overwrite side A's units, and the check that the other
    // side keeps its three would fail in the mode for side B.
    d.armyUnits = d.armyUnitsA;
    d.armyName = "Keep A";
    d.SelectArmy(mode == ov::kModePickArmyA ? 0 : 1);
    // This unit is in the working army only, far behind the others, so clearing just the first
    // slots or just the side's table would be noticed.
    d.armyUnits[200] = NewUnit("far slot");
    d.ClearMode();
    for (const auto& u : d.armyUnits) EXPECT_FALSE(u);
    const ov::ArmySlots& cleared = mode == ov::kModePickArmyA ? d.armyUnitsA : d.armyUnitsB;
    const ov::ArmySlots& other = mode == ov::kModePickArmyA ? d.armyUnitsB : d.armyUnitsA;
    for (const auto& u : cleared) EXPECT_FALSE(u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(other[i]) << i;
    EXPECT_EQ(d.armyName, mode == ov::kModePickArmyA ? "Keep A" : "Keep B");
    EXPECT_EQ(d.armySoundSet, mode == ov::kModePickArmyA ? 0 : 1);
    EXPECT_EQ(d.battlefield.terrain[0], 0);
  }
}

// All units of the placed side end at (-1,-1), the rider included, and the other side keeps its
// positions. With nothing selected, unit 1 becomes the selection, as unit 0 is a rider, and the
// panel is told; a selection that already exists stays, and the panel hears nothing.
TEST_F(ClearModeTest, PlaceArmyTakesEveryUnitOffTheField) {
  struct Case {
    int mode;
    int selected;  // before
    int expected;  // after
    bool panelTold;
  };
  for (Case c : {Case{3, -1, 1, true}, Case{4, -1, 1, true}, Case{3, 2, 2, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", selected " + std::to_string(c.selected));
    ov::FakePlatform p;
    COVDoc d(p, "");
    for (int i = 0; i < 4; ++i) {
      d.armyUnitsA[i] = NewUnit("A", i + 1, 10 * (i + 1));
      d.armyUnitsB[i] = NewUnit("B", i + 1, 10 * (i + 1));
    }
    // Unit 0 rides in unit 3: it is neither unplaced nor placed on the field.
    (c.mode == ov::kModePlaceArmyA ? d.armyUnitsA : d.armyUnitsB)[0]->SetCarrier(3);
    d.mode = c.mode;
    // As the working army is stored when SelectArmy runs, it must hold side A's units first; the
    // assertion after the switch makes sure both sides still have theirs.
    d.armyUnits = d.armyUnitsA;
    d.SelectArmy(c.mode == ov::kModePlaceArmyA ? 0 : 1);
    ASSERT_TRUE(d.armyUnitsA[2] && d.armyUnitsB[2]);
    d.selectedUnit = c.selected;
    d.currentFacing = 6;
    d.ClearMode();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.armyUnits[i]->FieldPosition(), (CPoint{-1, -1})) << i;
    const ov::ArmySlots& other = c.mode == ov::kModePlaceArmyA ? d.armyUnitsB : d.armyUnitsA;
    EXPECT_EQ(other[2]->fieldX, 3);
    EXPECT_EQ(d.selectedUnit, c.expected);
    if (c.panelTold) {
      EXPECT_EQ(p.placeArmyBarUnit, c.expected);
      EXPECT_EQ(p.placeArmyBarFacing, 6);
      // The units are worth 10, 20, 30 and 40 points. Units 1 to 3 are waiting to be placed again,
      // so only the rider's 10 are left in the total.
      EXPECT_EQ(p.armyPointsTexts, std::vector<std::string>{"Army Points: 10"});
    } else {
      EXPECT_EQ(p.placeArmyBarUnit, -1);
      EXPECT_TRUE(p.armyPointsTexts.empty());
    }
  }
}

// Runs through every mode up to kModeCount, so a newly added mode is held to the same rule: one
// redraw, a stale field image, and neither a question nor a message.
TEST_F(ClearModeTest, EveryModeMarksTheFieldImageStaleAndRedrawsWithoutAsking) {
  for (int mode = ov::kModeDraw; mode < ov::kModeCount; ++mode) {
    SCOPED_TRACE(mode);
    ov::FakePlatform p;
    COVDoc d(p, "");
    d.mode = mode;
    d.fieldImageValid = 1;
    d.ClearMode();
    EXPECT_EQ(d.fieldImageValid, 0);
    EXPECT_EQ(p.updateAllViewsCount, 1);
    EXPECT_TRUE(p.questions.empty());
    EXPECT_TRUE(p.messages.empty());
  }
}

// The order matters here: the path is emptied by the very first platform call, before any other
// call the command makes. The terrain of 33 from SetUp must be gone as well.
TEST_F(ClearModeTest, TheNewDocumentCommandForgetsThePathFirst) {
  doc.OnNewDocument();
  ASSERT_GE(platform.calls.size(), 2u);
  EXPECT_EQ(platform.calls.front(), "SetDocumentPath");
  EXPECT_EQ(platform.documentPaths, std::vector<std::string>{""});
  EXPECT_EQ(doc.battlefield.terrain[100], 0);
}

// ---- SelectArmy --------------------------------------------------------------------

TEST(Document, SelectArmyStoresTheWorkingArmyAndTakesTheOtherSide) {
  ov::FakePlatform platform;
  COVDoc doc(platform, "");
  doc.armyUnitsB[0] = NewUnit("B0");
  doc.armyNameB = "Bravo";
  doc.armySoundSetB = 0;
  // Units picked into the working army (side A), not yet in side A's table.
  doc.armyUnits[0] = NewUnit("A0");
  doc.armyUnits[1] = NewUnit("A1");
  doc.armyName = "Alpha";
  doc.armySoundSet = 1;

  // The switch works in two steps: name, sound set and slots of the working army go to side A,
  // then those of side B are loaded. Slot 1 must come out empty, because side B has no unit there
  // and A1 must not linger.
  doc.SelectArmy(1);
  EXPECT_EQ(doc.currentArmySide, 1);
  ASSERT_TRUE(doc.armyUnitsA[1]);
  EXPECT_EQ(doc.armyUnitsA[1]->name[0], "A1");
  EXPECT_EQ(doc.armyNameA, "Alpha");
  EXPECT_EQ(doc.armySoundSetA, 1);
  EXPECT_EQ(doc.armyUnits[0], doc.armyUnitsB[0]);
  EXPECT_FALSE(doc.armyUnits[1]);
  EXPECT_EQ(doc.armyName, "Bravo");
  EXPECT_EQ(doc.armySoundSet, 0);

  // The working army shares its side's units: an edit is seen through both.
  doc.armyUnits[0]->fieldX = 9;
  EXPECT_EQ(doc.armyUnitsB[0]->fieldX, 9);
  // The slot tables are separate even though the units are shared, so a unit put into an empty
  // slot reaches side B's table only when the next SelectArmy stores it.
  doc.armyUnits[5] = NewUnit("B5");
  doc.SelectArmy(0);
  EXPECT_EQ(doc.armyUnitsB[5]->name[0], "B5");
  EXPECT_EQ(doc.armyUnits[1]->name[0], "A1");
  EXPECT_EQ(doc.armyName, "Alpha");
  // Selecting the side it already holds just stores it.
  doc.armyUnits[7] = NewUnit("A7");
  doc.armyName = "Renamed";
  doc.SelectArmy(0);
  EXPECT_EQ(doc.armyUnitsA[7], doc.armyUnits[7]);
  EXPECT_EQ(doc.armyNameA, "Renamed");
  EXPECT_EQ(doc.currentArmySide, 0);
}

// ---- The scenario read at start-up --------------------------------------------------

TEST(Document, StartUpReadsTheFirstScenarioThatCanBeRead) {
  // The states of the command line's path: not given, a readable file, a file cut short, and a
  // path with no file behind it.
  enum Cmd { none, good, damaged, missing };
  struct Case {
    const char* name;
    Cmd cmd;
    bool workingTemplate, gameTemplate;
    const char* story;  // of the scenario that ends up read; "" for none
    std::size_t messages;
  };
  // The order tried is command line, template in the working folder, template in the game folder.
  // Only a damaged file costs a message; a missing one is passed over silently, and either way the
  // search goes on.
  const Case cases[] = {
      {"command line first", good, true, true, "cmd", 0},
      {"no command line: working folder template", none, true, true, "work", 0},
      {"damaged command line: working folder template", damaged, true, true, "work", 1},
      {"missing command line: working folder template", missing, true, true, "work", 0},
      {"then the game folder template", missing, false, true, "game", 0},
      {"none at all: the defaults, silently", missing, false, false, "", 0},
      {"nothing anywhere", none, false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder game;
    auto scenario = [](const char* story) {
      // Each scenario carries its own story name, which is how the checks below tell the files
      // apart.
      ovtest::ScenarioFixture f;
      f.story = story;
      return f.Bytes();
    };
    std::string cmdPath;
    if (c.cmd != none) cmdPath = game / "battle.zqm";
    if (c.cmd == good) ovtest::WriteBytes(cmdPath, scenario("cmd"));
    // Cut before its working folder name, which would otherwise already be the document's.
    if (c.cmd == damaged) ovtest::WriteBytes(cmdPath, ovtest::Prefix(scenario("cmd"), 100));
    if (c.workingTemplate)
      ovtest::WriteBytes(game / "OriginalFiles/TemplateScenario.zqm", scenario("work"));
    if (c.gameTemplate) ovtest::WriteBytes(game / "TemplateScenario.zqm", scenario("game"));

    ov::FakePlatform p;
    COVDoc doc(p, game.path().string());
    doc.LoadStartScenario(cmdPath);
    EXPECT_EQ(doc.storyFileName, c.story);
    EXPECT_EQ(p.messages.size(), c.messages);
    const std::string story = c.story;
    if (story == "cmd") {
      // Only a scenario named on the command line enters the recent files, and it also brings its
      // own working folder name into the document.
      EXPECT_EQ(p.recentFiles, std::vector<std::string>{cmdPath});
      EXPECT_EQ(doc.workingFolderName, "FolderInFile");
    } else if (!story.empty()) {
      // A template is no recent file, and keeps the document's working folder.
      EXPECT_TRUE(p.recentFiles.empty() || c.cmd == damaged);
      EXPECT_EQ(doc.workingFolderName, "OriginalFiles");
    } else {
      // With nothing to read, the document must still hold what its constructor gave it.
      EXPECT_EQ(doc.weapons[0].name, "EmptyWeaponSlot#0");
      EXPECT_EQ(doc.fieldWidth, 40);
      EXPECT_EQ(doc.ammoTypeNames[0], "Energy Cells");
    }
    // Only the first call does anything.
    ovtest::WriteBytes(game / "TemplateScenario.zqm", scenario("later"));
    // The template just written could be read now, so an unchanged story name shows that the
    // second call did not look for one, even where the first call had found nothing.
    doc.LoadStartScenario("");
    EXPECT_EQ(doc.storyFileName, c.story);
  }
}

}  // namespace
