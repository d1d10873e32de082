// Scenario files: every layout tag, the army names and links, template paths,
// damaged files and what the document holds after them, the save checks, and
// a scenario written and read back whole.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ByteFixture.h"
#include "DocFiles.h"
#include "FakePlatform.h"
#include "files/CloseCheck.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "values/RuleSettings.h"

namespace {

using ovtest::ByteFixture;
using ovtest::ScenarioFixture;
using ovtest::TempFolder;

// An army unit in the newest layout with the carrier byte exactly as given.
std::vector<uint8_t> UnitBytes(const std::string& name, int carrierByte = 0xFF, int x = -1,
                               int y = -1) {
  // The defaults describe a unit that is neither carried nor placed: carrier byte 0xFF reads back
  // as carrier -1, and a field position of -1 means off the field. The raw carrier field is filled
  // directly so that tests can use the file's own numbering, in which side B's units follow side
  // A's.
  CArmy u;
  u.name = {name, name + " (2)"};
  u.carrierIndex = static_cast<uint8_t>(carrierByte);
  u.fieldX = x;
  u.fieldY = y;
  u.points = 10;
  CArchive ar;
  u.Store(ar, 0);
  return ar.TakeBytes();
}

// For records whose `Store` needs nothing but the archive, such as `CUnit`.
template <class Record>
std::vector<uint8_t> Stored(const Record& r) {
  CArchive ar;
  r.Store(ar);
  return ar.TakeBytes();
}

// The layout given here must match the fixture's `layout`, because what a record holds differs
// between layouts and the reader picks one for the whole file from the tag.
std::vector<uint8_t> TerrainRecord(int layout, const std::string& name) {
  ByteFixture f;
  ovtest::AppendTerrain(f, layout, name, 3, 42);
  return f.Bytes();
}

std::vector<uint8_t> WeaponRecord(int layout, const std::string& name) {
  ByteFixture f;
  ovtest::AppendWeapon(f, layout, name, 42, 5, 6);
  return f.Bytes();
}

// A test writes a made-up scenario into its own folder and reads it into `doc` or into a fresh
// document. As in any class, members are built in the order declared, so the folder and the
// platform must stay ahead of the document that uses them.
class ScenarioFileTest : public ::testing::Test {
 protected:
  // Returns the path so that the call can stand inside `ReadScenario(...)`. With the default name
  // each call replaces the file of the call before, which is what the loops rely on.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "s.zqm") {
    std::string path = dir / name;
    ovtest::WriteBytes(path, bytes);
    return path;
  }
  std::string Write(const ScenarioFixture& f, const std::string& name = "s.zqm") {
    return Write(f.Bytes(), name);
  }
  TempFolder dir;
  ov::FakePlatform platform;
  COVDoc doc{platform, dir.path().string()};
};

// The fixture stores setting n as a base plus n, so each setting has its own value and one read
// from the wrong place is noticed.
int RuleFromFile(const ScenarioFixture& f, int n) { return f.ruleBase + n; }

// Reads one file for each tag and checks what came from the file against what had to be filled in.
// A fresh `RuleSettings` supplies the expected defaults, so changing a default does not break the
// test.
TEST_F(ScenarioFileTest, EveryTagReadsItsLayoutAndFillsInTheRest) {
  struct Case {
    const char* tag;
    int layout;  // what the tag selects; an unknown tag reads as the newest
  };
  // The last two tags are not among the known ones as written, and both must read as the newest
  // layout, 4.
  const Case cases[] = {{"ZQM V2.00", 1}, {"ZQM V2.10", 2}, {"ZQM V2.20", 3},
                        {"ZQM V2.21", 4}, {"ZQM V7.00", 4}, {"zqm v2.21", 4}};
  const ov::RuleSettings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    ScenarioFixture f;
    f.tag = c.tag;
    f.layout = c.layout;
    f.terrain = {TerrainRecord(c.layout, "T0")};
    f.weapons = {WeaponRecord(c.layout, "W0")};
    // The first message, if there is one, is printed on failure, because the result alone does not
    // tell why the read stopped.
    ASSERT_TRUE(d.ReadScenario(Write(f))) << (p.messages.empty() ? "" : p.messages[0]);
    EXPECT_TRUE(p.messages.empty());

    // `n` counts settings from 1, as the ranges below do. `present` says whether this layout
    // carries the setting; if not, the document must show the default.
    auto fromFile = [&](int n, bool present) {
      EXPECT_EQ(ov::IntSetting(d, n - 1),
                present ? RuleFromFile(f, n) : ov::IntSetting(defaults, n - 1))
          << "setting " << n;
    };
    // Setting 13 is the exception within this run: it is taken from the file from layout 3 on.
    for (int n = 1; n <= 38; ++n) fromFile(n, n != 13 || c.layout >= 3);
    for (int n : {39, 47, 48, 49, 50, 51, 52, 53}) fromFile(n, true);
    // These seven are not in scenario files and end up as 0, not as their defaults.
    for (int n = 40; n <= 46; ++n) EXPECT_EQ(ov::IntSetting(d, n - 1), 0) << n;
    for (int n = 54; n <= 66; ++n) fromFile(n, c.layout >= 2);
    for (int n = 67; n <= 70; ++n) fromFile(n, c.layout >= 3);
    for (int n = 1; n <= 21; ++n) {
      // The texts came in three steps: 1 and 2 with layout 2, 3 to 17 with layout 3, and 18 to 21
      // with layout 4. In a layout 3 file, text 17 is therefore the file's and text 18 the
      // default.
      const bool present = n <= 2 ? c.layout >= 2 : n <= 17 ? c.layout >= 3 : c.layout >= 4;
      EXPECT_EQ(ov::TextSetting(d, n - 1),
                present ? ScenarioFixture::Text(n) : ov::TextSetting(defaults, n - 1))
          << "text " << n;
    }
    EXPECT_EQ(d.objectiveKindA1, 2);
    EXPECT_EQ(d.objectiveKindB2, 1);
    // Layout 1 has no victory point values, so the document must show 0 and a goal of 100.
    EXPECT_EQ(d.playForVictoryPoints, c.layout >= 2 ? 1 : 0);
    EXPECT_EQ(d.victoryPointsGoalB, c.layout >= 2 ? 400 : 100);
    EXPECT_EQ(d.endTurn, 33);
    EXPECT_EQ(d.casualtyLimitA, 11);
    EXPECT_EQ(d.objectiveJoinB, 18);
    EXPECT_EQ(d.workingFolderName, "FolderInFile");
    EXPECT_EQ(d.storyFileName, "story.txt");
    EXPECT_EQ(d.ammoTypeNames[7], "Ammo 8");
    EXPECT_EQ(d.fieldWidth, 30);
    // A square is 25 pixels, so 500 is a field 20 squares high.
    EXPECT_EQ(d.fieldPixelHeight, 500);

    // The battlefield and every record read with the tag's version.
    EXPECT_EQ(d.battlefield.Terrain(79, 79), 7);
    EXPECT_EQ(d.battlefield.Message(0, 0), c.layout >= 2 ? "Hello" : "");
    EXPECT_EQ(d.battlefield.ObjectType(5, 5), c.layout >= 3 ? 0 : 4);
    EXPECT_EQ(d.terrainTypes[0].name, "T0");
    EXPECT_EQ(d.terrainTypes[0].terrainFlags3, 0x0A);
    EXPECT_EQ(d.terrainTypes[0].stunChance, c.layout >= 3 ? 25 : 0);
    // The file holds a single terrain type. The slots after it keep their placeholder name and
    // change to themselves, here slot 1 to 1.
    EXPECT_EQ(d.terrainTypes[1].name, "EmptyTerrainSlot#1");
    EXPECT_EQ(d.terrainTypes[1].changesTo, 1);
    EXPECT_EQ(d.weapons[0].name, "W0");
    EXPECT_EQ(d.weapons[0].jamChance, c.layout >= 2 ? 7 : 0);
    EXPECT_EQ(d.weapons[0].IconPosition(), (c.layout >= 3 ? CPoint{5, 6} : CPoint{0, 0}));
  }
}

TEST_F(ScenarioFileTest, ANegativeEndTurnCountsAsItsDistanceFromZero) {
  struct Case {
    int32_t stored, read;
  };
  // `INT32_MIN` has no positive counterpart in 32 bits, since 2147483648 is one too many, so it is
  // read as `INT32_MAX`; simply negating it would overflow.
  for (Case c : {Case{-30, 30}, Case{30, 30}, Case{0, 0}, Case{INT32_MIN, INT32_MAX}}) {
    ScenarioFixture f;
    f.endTurn = c.stored;
    ASSERT_TRUE(doc.ReadScenario(Write(f)));
    EXPECT_EQ(doc.endTurn, c.read) << c.stored;
  }
}

// A leading 0 or 1 is the sound set and is taken off the name. Any other start leaves the name
// whole and gives the side its own set, 0 for side A and 1 for side B. The same string is stored
// for both sides to show that difference.
TEST_F(ScenarioFileTest, TheSoundSetDigitLeadsTheStoredArmyName) {
  struct Case {
    const char* stored;
    const char* nameA;
    int setA;  // stored for side A
    const char* nameB;
    int setB;  // the same string stored for side B
  };
  const Case cases[] = {
      {"1Div. 12", "Div. 12", 1, "Div. 12", 1},
      {"0Div. 12", "Div. 12", 0, "Div. 12", 0},
      {"Div. 7", "Div. 7", 0, "Div. 7", 1},
      {"", "", 0, "", 1},
      {"1", "", 1, "", 1},
      {"2nd Army", "2nd Army", 0, "2nd Army", 1},
      {"01st Army", "1st Army", 0, "1st Army", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ScenarioFixture f;
    f.nameA = c.stored;
    f.nameB = c.stored;
    ASSERT_TRUE(doc.ReadScenario(Write(f)));
    EXPECT_EQ(doc.armyNameA, c.nameA);
    EXPECT_EQ(doc.armySoundSetA, c.setA);
    EXPECT_EQ(doc.armyNameB, c.nameB);
    EXPECT_EQ(doc.armySoundSetB, c.setB);
  }
}

// Two rules overlap. "Template" with a capital T makes the path a template, and it counts in a
// folder's name as well as in the file's. A file name that begins with "TemplateScenario" also
// keeps the document's working folder. The temporary folder's own path must not contain the word,
// or the last two rows would fail.
TEST_F(ScenarioFileTest, TemplatePathsKeepTheRecentListAndMaybeTheWorkingFolder) {
  struct Case {
    const char* file;
    bool isTemplate;   // no recent entry, title or opened path
    bool keepsFolder;  // the working folder stays the document's own
  };
  const Case cases[] = {
      {"TemplateScenario.zqm", true, true},
      {"TemplateScenarioOld.zqm", true, true},
      {"maps/TemplateScenario.zqm", true, true},
      {"MyTemplate.zqm", true, false},
      {"Templates/battle.zqm", true, false},
      {"template.zqm", false, false},
      {"battle.zqm", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    // Marker values: whatever the read does not set must still hold them afterwards.
    d.workingFolderName = "Mine";
    d.openedScenarioPath = "before";
    const std::string path = Write(ScenarioFixture(), c.file);
    ASSERT_TRUE(d.ReadScenario(path));
    EXPECT_EQ(d.scenarioFileName, path);
    EXPECT_EQ(d.workingFolderName, c.keepsFolder ? "Mine" : "FolderInFile");
    if (c.isTemplate) {
      EXPECT_TRUE(p.recentFiles.empty());
      EXPECT_TRUE(p.documentPaths.empty());
      EXPECT_EQ(d.openedScenarioPath, "before");
    } else {
      EXPECT_EQ(p.recentFiles, std::vector<std::string>{path});
      EXPECT_EQ(p.documentPaths, std::vector<std::string>{path});
      EXPECT_EQ(d.openedScenarioPath, path);
    }
  }
}

TEST_F(ScenarioFileTest, SaveOnATemplateAsksForANewFileWhereTheLastScenarioWas) {
  ScenarioFixture f;
  // Both sides have a placed unit because the save checks would otherwise stop each command before
  // its dialog opens.
  f.unitsA = {UnitBytes("A0", 0xFF, 1, 1)};
  f.unitsB = {UnitBytes("B0", 0xFF, 2, 2)};
  const std::string templatePath = Write(f, "TemplateScenario.zqm");
  const auto templateBytes = ovtest::ReadBytes(templatePath);
  std::filesystem::create_directories(dir.path() / "maps");
  const std::string battle = Write(f, "maps/battle.zqm");

  // At first the platform chooses the folder (the user's home); after a scenario was read,
  // the dialog opens in its folder. Save, Save As and the close prompt's Save all ask.
  struct Case {
    const char* name;
    std::string readFirst;
    std::string folder;
  };
  const Case cases[] = {{"nothing read before", "", ""},
                        {"a scenario read before", battle, (dir.path() / "maps").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    if (!c.readFirst.empty()) {
      // This scenario is read before the template, so the expected folder also shows that reading
      // a template does not replace the remembered one.
      ASSERT_TRUE(d.ReadScenario(c.readFirst));
    }
    ASSERT_TRUE(d.ReadScenario(templatePath));
    EXPECT_EQ(d.scenarioFileName, templatePath);
    // The document still knows which file it read, but does not count the template as its own file
    // to save into. That is why plain Save asks for a name.
    EXPECT_EQ(d.OwnScenarioFile(), "");
    {
      ov::EditCommand edit(d, "Edit");
      d.storyFileName = "changed.txt";
    }
    d.OnSaveScenario();
    d.OnSaveScenarioAs();
    // The user chooses to save, but no file name is queued, so the save dialog is cancelled.
    // Nothing was saved, and closing must therefore be refused.
    p.saveChangesAnswers.push_back(ov::SaveChangesAnswer::save);
    EXPECT_FALSE(ov::MayClose(d));
    ASSERT_EQ(p.fileRequests.size(), 3u);
    for (const ov::FileDialogRequest& r : p.fileRequests) {
      EXPECT_TRUE(r.save);
      EXPECT_EQ(r.initialName, "zqm1.zqm");
      EXPECT_EQ(r.folder, c.folder);
    }
    // None of the three attempts may have written over the template.
    EXPECT_EQ(ovtest::ReadBytes(templatePath), templateBytes);
  }
}

TEST_F(ScenarioFileTest, AfterSavingUnderANewNameTheCaptionAndTheStoryNameThatFile) {
  // One placed unit on each side is the least that gets past the save checks.
  doc.armyUnitsA[0] = std::make_shared<CArmy>();
  doc.armyUnitsA[0]->fieldX = 1;
  doc.armyUnitsB[0] = std::make_shared<CArmy>();
  doc.armyUnitsB[0]->fieldX = 1;
  const std::string first = dir / "first.zqm";
  const std::string second = dir / "second.zqm";
  ASSERT_TRUE(doc.WriteScenario(first));
  // Reading the file back makes it the document's opened scenario, so the later save has an older
  // name to replace.
  ASSERT_TRUE(doc.ReadScenario(first));
  // Forgets the paths recorded by the read, so that the lists below hold just what Save As adds.
  platform.ClearRecords();

  platform.fileAnswers.push_back(second);
  doc.OnSaveScenarioAs();
  EXPECT_EQ(platform.documentPaths, std::vector<std::string>{second});
  EXPECT_EQ(doc.DocumentTitle(), "second.zqm");
  EXPECT_EQ(doc.openedScenarioPath, second);
  EXPECT_TRUE(platform.recentFiles.empty()) << "saving keeps the recent files";

  {
    ov::EditCommand edit(doc, "Edit");
    doc.fieldWidth = 33;
    doc.battlefield.SetBuilding(1, 1, true);
  }
  // Cancel keeps the document open and unsaved; the question is queued here to see which file it
  // names.
  platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::cancel);
  EXPECT_FALSE(ov::MayClose(doc));
  EXPECT_EQ(platform.saveChangesQuestions,
            std::vector<std::string>{"Save the changes to second.zqm before closing?"});
  doc.OnSaveScenario();
  // Reads the file into a separate document, so the answer comes from the disk and `doc` keeps its
  // state.
  auto widthIn = [&](const std::string& path) {
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    EXPECT_TRUE(d.ReadScenario(path));
    return d.fieldWidth;
  };
  EXPECT_EQ(widthIn(second), 33);
  // Plain Save went to the newer file; the first one still has the width it was written with.
  EXPECT_NE(widthIn(first), 33);

  // A save that fails names nothing new.
  platform.ClearRecords();
  // The folder does not exist, so the write fails after the dialog has already given a name.
  platform.fileAnswers.push_back(dir / "no such folder/third.zqm");
  doc.OnSaveScenarioAs();
  EXPECT_TRUE(platform.documentPaths.empty());
  EXPECT_EQ(doc.DocumentTitle(), "second.zqm");
}

TEST_F(ScenarioFileTest, SideBTransportLinksAreNumberedAfterSideA) {
  ScenarioFixture f;
  // Side A: unit 2 rides in unit 1. Side B: unit 1 rides in B's unit 0, which
  // the file numbers 3, after side A's three units.
  f.unitsA = {UnitBytes("A0"), UnitBytes("A1"), UnitBytes("A2", 1)};
  f.unitsB = {UnitBytes("B0"), UnitBytes("B1", 3)};
  ASSERT_TRUE(doc.ReadScenario(Write(f)));
  // Stops here if a unit is missing, as the lines below would follow an empty pointer.
  ASSERT_TRUE(doc.armyUnitsA[2] && doc.armyUnitsB[1]);
  EXPECT_EQ(doc.armyUnitsA[2]->Carrier(), 1);
  // The file's number 3 less side A's three units gives slot 0 of side B.
  EXPECT_EQ(doc.armyUnitsB[1]->Carrier(), 0);
  EXPECT_EQ(doc.armyUnitsB[0]->Carrier(), -1);
  EXPECT_FALSE(doc.armyUnitsA[3]);
  EXPECT_FALSE(doc.armyUnitsB[2]);

  // Written from slots with gaps, the units close up and the links follow them.
  {
    // Moves each carrier to a later slot and points its passenger at the new place. Side A then
    // holds A0, A2 and A1 in slots 0, 2 and 5, and side B holds B1 and B0 in slots 1 and 7.
    ov::EditCommand edit(doc, "Edit");
    doc.armyUnitsA[5] = doc.armyUnitsA[1];
    doc.armyUnitsA[1].reset();
    doc.armyUnitsA[2]->SetCarrier(5);
    doc.armyUnitsB[7] = doc.armyUnitsB[0];
    doc.armyUnitsB[0].reset();
    doc.armyUnitsB[1]->SetCarrier(7);
  }
  const std::string out = dir / "out.zqm";
  ASSERT_TRUE(doc.WriteScenario(out));
  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  ASSERT_TRUE(back.ReadScenario(out));
  std::vector<std::string> namesA, namesB;
  for (const auto& u : back.armyUnitsA)
    if (u) namesA.push_back(u->name[0]);
  for (const auto& u : back.armyUnitsB)
    if (u) namesB.push_back(u->name[0]);
  // The units keep their slot order but lose the gaps, so A1 moves from slot 5 to slot 2, and A2's
  // link must change from 5 to 2 with it. On side B the link goes from 7 to 1.
  EXPECT_EQ(namesA, (std::vector<std::string>{"A0", "A2", "A1"}));
  EXPECT_EQ(namesB, (std::vector<std::string>{"B1", "B0"}));
  EXPECT_EQ(back.armyUnitsA[1]->Carrier(), 2);
  EXPECT_EQ(back.armyUnitsB[0]->Carrier(), 1);
}

TEST_F(ScenarioFileTest, EmptyShotDescriptionsKeepTheDocumentsOwn) {
  ScenarioFixture f;
  // The full 24 descriptions with an empty one in the middle: the empty text must not wipe out the
  // document's own, and those after it must not move up.
  for (int i = 0; i < 24; ++i) f.shots.push_back(i == 4 ? "" : "FileShot" + std::to_string(i));
  ASSERT_TRUE(doc.ReadScenario(Write(f)));
  EXPECT_EQ(doc.shotDescriptions[3], "FileShot3");
  EXPECT_EQ(doc.shotDescriptions[4], "Fires Thin Laser");
  EXPECT_EQ(doc.shotDescriptions[23], "FileShot23");

  ov::FakePlatform p;
  COVDoc d(p, dir.path().string());
  // With fewer than 24 in the file, the remaining descriptions stay as the document had them.
  f.shots = {"One", "Two", "Three"};
  ASSERT_TRUE(d.ReadScenario(Write(f)));
  EXPECT_EQ(d.shotDescriptions[2], "Three");
  EXPECT_EQ(d.shotDescriptions[3], "Fires Cone of Flames");
}

TEST_F(ScenarioFileTest, AMissingFileFailsSilently) {
  const std::string path = dir / "none.zqm";
  doc.storyFileName = "kept";
  EXPECT_FALSE(doc.ReadScenario(path));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.recentFiles.empty());
  EXPECT_EQ(platform.updateAllViewsCount, 0);
  // The path is taken over even though nothing could be read, while the content stays. A damaged
  // file behaves differently: it leaves the name empty.
  EXPECT_EQ(doc.scenarioFileName, path);
  EXPECT_EQ(doc.storyFileName, "kept");
  EXPECT_FALSE(doc.ReadScenario(dir.path().string()));  // a folder cannot be read either
  EXPECT_TRUE(platform.messages.empty());
}

// The working army, the panels and the selection depend on the mode, so the same file is read once
// in each mode with the document set to wrong values first.
TEST_F(ScenarioFileTest, ASuccessfulReadBringsTheModesPanelsUpToDate) {
  ScenarioFixture f;
  f.width = 10;
  f.height = 10;
  // Side A: an unplaced unit, one on the field, one off the new field's edge.
  f.unitsA = {UnitBytes("A0", 0xFF, 3, 3), UnitBytes("A1"), UnitBytes("A2", 0xFF, 15, 2)};
  f.unitsB = {UnitBytes("B0")};
  CUnit t;
  // The template's points and size are followed into the panel numbers and `templateSlotSize`
  // below.
  t.points = 9;
  t.SetSize(0, 3);
  f.templates = {Stored(t)};
  struct Case {
    int mode;
    // Name of the first unit expected in the working army.
    const char* workingFirst;
    int side;
  };
  // Modes 1 and 3 work on side A; the others end with side B.
  for (Case c : {Case{0, "B0", 1}, Case{1, "A0", 0}, Case{2, "B0", 1}, Case{3, "A0", 0},
                 Case{4, "B0", 1}, Case{5, "B0", 1}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = c.mode;
    // Starts on the opposite side, so a read that forgets to switch is caught.
    d.currentArmySide = c.side == 0 ? 1 : 0;
    d.selectedUnit = 7;
    d.currentFacing = 5;
    d.fieldImageValid = 1;
    ASSERT_TRUE(d.ReadScenario(Write(f)));
    ASSERT_TRUE(d.armyUnits[0]);
    EXPECT_EQ(d.armyUnits[0]->name[0], c.workingFirst);
    EXPECT_EQ(d.currentArmySide, c.side);
    EXPECT_EQ(d.armyName, c.side ? "Bravo" : "Alpha");
    EXPECT_EQ(d.armySoundSet, c.side);
    for (int i = 0; i < 250; ++i)
      EXPECT_EQ(d.armyUnits[i], c.side ? d.armyUnitsB[i] : d.armyUnitsA[i]);
    EXPECT_EQ(d.reloadPending, 1);
    EXPECT_EQ(d.fieldImageValid, 0);
    EXPECT_EQ(p.refreshViewCount, 1);
    EXPECT_GE(p.updateAllViewsCount, 1);
    EXPECT_EQ(d.templateSlotSize[0], 3);
    EXPECT_EQ(p.pickArmyBarNumbers[0], 9);
    if (c.mode == ov::kModePlaceArmyA) {
      EXPECT_EQ(d.armyUnits[2]->fieldX, -1);  // off the 10 x 10 field
      // Unit 0 is on the field, so the selection goes to unit 1, the first that still has to be
      // placed.
      EXPECT_EQ(d.selectedUnit, 1);
      EXPECT_EQ(d.currentFacing, 0);
      EXPECT_EQ(p.placeArmyBarUnit, 1);
      EXPECT_EQ(p.placeArmyBarTemplates[3], 255);
    } else if (c.mode == ov::kModePlaceArmyB) {
      EXPECT_EQ(d.selectedUnit, 0);
    } else {
      // Modes without placement leave the selection alone, even at 7, where this file has no unit.
      EXPECT_EQ(d.selectedUnit, 7);
    }
    if (c.mode == ov::kModeEnding) {
      EXPECT_EQ(p.endingBarValues, d.EndingValues());
      EXPECT_EQ(p.endingBarValues[0], 33);
    } else {
      EXPECT_EQ(p.endingBarValues[0], 0);
    }
  }
}

// ---- Damaged files -----------------------------------------------------------------

TEST_F(ScenarioFileTest, CountsAboveATablesCapacityAreRefused) {
  // Each case overrides one count in the file, independently of the records that follow it. The
  // member pointers let a single loop body serve all the tables.
  struct Case {
    const char* name;
    std::optional<int32_t> ScenarioFixture::*count;
    std::vector<std::vector<uint8_t>> ScenarioFixture::*records;  // null for the texts
    int32_t stored;
    std::vector<uint8_t> record;
  };
  const std::vector<uint8_t> unit = UnitBytes("U"), terrain = TerrainRecord(4, "T"),
                             weapon = WeaponRecord(4, "W"), unitTemplate = Stored(CUnit());
  // The first six rows are one above what the tables hold: 250 units a side, 1000 terrain types,
  // 200 weapons, 50 templates and 24 shot descriptions. The others try huge and negative counts.
  const Case cases[] = {
      {"side A 251 units", &ScenarioFixture::countA, &ScenarioFixture::unitsA, 251, unit},
      {"side B 251 units", &ScenarioFixture::countB, &ScenarioFixture::unitsB, 251, unit},
      {"1001 terrain types", &ScenarioFixture::terrainCount, &ScenarioFixture::terrain, 1001,
       terrain},
      {"201 weapons", &ScenarioFixture::weaponCount, &ScenarioFixture::weapons, 201, weapon},
      {"51 templates", &ScenarioFixture::templateCount, &ScenarioFixture::templates, 51,
       unitTemplate},
      {"25 shot descriptions", &ScenarioFixture::shotCount, nullptr, 25, {}},
      {"side A 2^31-1 units", &ScenarioFixture::countA, &ScenarioFixture::unitsA, INT32_MAX, unit},
      {"2^31-1 terrain types", &ScenarioFixture::terrainCount, &ScenarioFixture::terrain, INT32_MAX,
       terrain},
      {"2^31-1 weapons", &ScenarioFixture::weaponCount, &ScenarioFixture::weapons, INT32_MAX,
       weapon},
      {"2^31-1 templates", &ScenarioFixture::templateCount, &ScenarioFixture::templates, INT32_MAX,
       unitTemplate},
      {"2^31-1 shot descriptions", &ScenarioFixture::shotCount, nullptr, INT32_MAX, {}},
      {"2^31-1 second texts", &ScenarioFixture::extraCount, nullptr, INT32_MAX, {}},
      {"-1 units", &ScenarioFixture::countB, &ScenarioFixture::unitsB, -1, unit},
      {"-1 weapons", &ScenarioFixture::weaponCount, &ScenarioFixture::weapons, -1, weapon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFixture f;
    f.*c.count = c.stored;
    // As many whole records as the count says, up to one past the table, so a
    // reader without the capacity check would run over the end of it.
    const int64_t n = std::min<int64_t>(c.stored, 1001);
    if (c.records)
      for (int64_t i = 0; i < n; ++i) (f.*c.records).push_back(c.record);
    else if (c.count == &ScenarioFixture::shotCount)
      for (int64_t i = 0; i < std::min<int64_t>(n, 30); ++i) f.shots.push_back("FileShot");
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    const std::string path = Write(f);
    EXPECT_FALSE(d.ReadScenario(path));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0], "Error! Not the correct file format: " + path);
    // The tables have a fixed number of slots, and a refused count must not have resized them.
    EXPECT_EQ(d.weapons.size(), 200u);
    EXPECT_EQ(d.terrainTypes.size(), 1000u);
    EXPECT_EQ(d.unitTemplates.size(), 50u);
  }
}

TEST_F(ScenarioFileTest, BattlefieldSizesOutsideOneToEightyAreRefused) {
  struct Case {
    int32_t width, height;
  };
  // Each row breaks one side and keeps the other valid, so neither check can hide behind the
  // other.
  for (Case c : {Case{0, 20}, Case{81, 20}, Case{-1, 20}, Case{30, 0}, Case{30, 81},
                 Case{INT32_MIN, 20}, Case{30, INT32_MAX}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    ScenarioFixture f;
    f.width = c.width;
    f.height = c.height;
    EXPECT_FALSE(d.ReadScenario(Write(f)));
    EXPECT_EQ(p.messages.size(), 1u);
    // The refused size must not reach the document: it keeps its own 40 x 40 squares and 40 * 25 =
    // 1000 pixels.
    EXPECT_EQ(d.fieldWidth, 40);
    EXPECT_EQ(d.fieldHeight, 40);
    EXPECT_EQ(d.fieldPixelWidth, 1000);
  }
  // The edges themselves are fine.
  ScenarioFixture f;
  f.width = 1;
  f.height = 80;
  EXPECT_TRUE(doc.ReadScenario(Write(f)));
  EXPECT_EQ(doc.fieldPixelHeight, 2000);
}

// A scenario whose every part holds something, cut at the given places.
ScenarioFixture FullFixture() {
  ScenarioFixture f;
  // A2 rides in A1, and B1 in B0, which the file numbers 3. The transport links are thus part of
  // what the cuts go through.
  f.unitsA = {UnitBytes("A0", 0xFF, 1, 1), UnitBytes("A1", 0xFF, 2, 2), UnitBytes("A2", 1)};
  f.unitsB = {UnitBytes("B0", 0xFF, 5, 5), UnitBytes("B1", 3)};
  f.terrain = {TerrainRecord(4, "T0"), TerrainRecord(4, "T1")};
  f.weapons = {WeaponRecord(4, "W0"), WeaponRecord(4, "W1")};
  f.templates = {Stored(CUnit()), Stored(CUnit())};
  f.shots = {"S0", "S1"};
  f.extra = {"E0", "E1"};
  return f;
}

// Whatever part the file breaks off in, the document must stay consistent: the working army equals
// its side, the selection points at a unit or at nothing, and saving and reading still work.
TEST_F(ScenarioFileTest, AfterAFailedReadTheWorkingArmyMatchesItsSide) {
  ScenarioFixture f = FullFixture();
  const std::vector<uint8_t> whole = f.Bytes();
  // Cuts before, in and just after the start of each part, plus one that loses the last byte
  // alone.
  std::vector<std::size_t> cuts = {0, 3, 100, f.offsets["tag"] + 2, f.offsets["field"] + 10};
  for (const char* part : {"sideA", "sideB", "terrain", "weapons", "templates", "shots", "extra"})
    for (std::size_t d : {0, 4, 9, 40}) cuts.push_back(f.offsets[part] + d);
  cuts.push_back(whole.size() - 1);
  for (int mode : {ov::kModePickArmyA, ov::kModePlaceArmyA, ov::kModeDraw}) {
    for (std::size_t cut : cuts) {
      // An offset into a short last part can pass the end of the file. Such a "cut" would be the
      // whole file, which reads without error.
      if (cut >= whole.size()) continue;
      SCOPED_TRACE("mode " + std::to_string(mode) + ", cut at " + std::to_string(cut));
      ov::FakePlatform p;
      COVDoc d(p, dir.path().string());
      d.mode = mode;
      d.currentArmySide = 0;
      // Units picked in the working army, not yet stored into side A.
      for (int i = 0; i < 4; ++i) {
        // These units exist in the working army alone. If the read refreshed it from side A
        // without storing it there first, the user's picks would be lost.
        d.armyUnits[i] = std::make_shared<CArmy>();
        d.armyUnits[i]->name[0] = "Mine" + std::to_string(i);
        d.armyUnits[i]->fieldX = i == 0 ? 2 : -1;
        d.armyUnits[i]->fieldY = 2;
      }
      d.selectedUnit = 3;
      const std::string path = Write(ovtest::Prefix(whole, cut));
      EXPECT_FALSE(d.ReadScenario(path));
      ASSERT_EQ(p.messages.size(), 1u);
      EXPECT_EQ(p.messages[0], "Error! Not the correct file format: " + path);
      // Pointers are compared, so equal copies would not be enough.
      for (int i = 0; i < 250; ++i) ASSERT_EQ(d.armyUnits[i], d.armyUnitsA[i]) << i;
      EXPECT_EQ(d.armyName, d.armyNameA);
      if (cut < f.offsets["sideA"]) {
        // The armies were not reached: the picked units are all still there.
        ASSERT_TRUE(d.armyUnits[3]);
        EXPECT_EQ(d.armyUnits[3]->name[0], "Mine3");
      }
      if (mode == ov::kModePlaceArmyA) {
        // The selection was on slot 3, which the partly read army may have left empty; it has to
        // be cleared or moved to a slot with a unit.
        EXPECT_TRUE(d.selectedUnit == -1 || d.armyUnits[d.selectedUnit]);
        EXPECT_EQ(p.placeArmyBarUnit, d.selectedUnit);
      }
      EXPECT_EQ(d.fieldPixelWidth, d.fieldWidth * 25);
      EXPECT_EQ(d.fieldImageValid, 0);

      // The editor goes on: saving and reading again work.
      d.ScenarioSaveChecks();
      const std::string again = dir / "again.zqm";
      p.messages.clear();
      ASSERT_TRUE(d.WriteScenario(again));
      ASSERT_TRUE(d.ReadScenario(again));
      EXPECT_TRUE(p.messages.empty());
    }
  }
}

TEST_F(ScenarioFileTest, AFailedReadKeepsTheCaptionAndRecentFilesAndSavingAsksForAName) {
  ScenarioFixture f;
  f.unitsA = {UnitBytes("A0", 0xFF, 1, 1)};
  f.unitsB = {UnitBytes("B0", 0xFF, 2, 2)};
  const std::string good = Write(f, "good.zqm");
  ASSERT_TRUE(doc.ReadScenario(good));
  const std::vector<uint8_t> whole = f.Bytes();
  const std::string damaged = Write(ovtest::Prefix(whole, whole.size() - 3), "damaged.zqm");
  // Kept to show later that no save went into the damaged file.
  const auto damagedBytes = ovtest::ReadBytes(damaged);
  EXPECT_FALSE(doc.ReadScenario(damaged));
  EXPECT_EQ(platform.recentFiles, std::vector<std::string>{good});
  EXPECT_EQ(platform.documentPaths, std::vector<std::string>{good});
  EXPECT_EQ(doc.openedScenarioPath, good);
  // With the name cleared, the next Save has to ask. Had the name stayed, Save would replace the
  // damaged file, and with it what might still be recovered, by a half-read document.
  EXPECT_EQ(doc.scenarioFileName, "");

  // "Sa&ve Scenario" asks, as "Save As S&cenario..." does; cancelled, nothing is written.
  platform.fileAnswers.push_back(std::nullopt);
  doc.OnSaveScenario();
  ASSERT_EQ(platform.fileRequests.size(), 1u);
  EXPECT_TRUE(platform.fileRequests[0].save);
  EXPECT_EQ(ovtest::ReadBytes(damaged), damagedBytes);
  const std::string chosen = dir / "chosen.zqm";
  platform.fileAnswers.push_back(chosen);
  doc.OnSaveScenario();
  EXPECT_EQ(platform.fileRequests.size(), 2u);
  EXPECT_EQ(doc.scenarioFileName, chosen);
  EXPECT_TRUE(doc.ReadScenario(chosen));
}

TEST_F(ScenarioFileTest, EveryCutThroughAScenarioIsReportedNeverCrashes) {
  // A smaller battlefield has no smaller file, so cut the whole file at a
  // spread of places, the last byte of each part included.
  ScenarioFixture f = FullFixture();
  const std::vector<uint8_t> whole = f.Bytes();
  // Steps of 7 cover the dense start of the file, and steps of 997 from there on keep the run
  // short: the cuts go 0, 7, ... 1995, 2002, 2999.
  for (std::size_t cut = 0; cut < whole.size(); cut += cut < 2000 ? 7 : 997) {
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    EXPECT_FALSE(d.ReadScenario(Write(ovtest::Prefix(whole, cut)))) << cut;
    EXPECT_EQ(p.messages.size(), 1u) << cut;
  }
  ov::FakePlatform p;
  COVDoc d(p, dir.path().string());
  // The uncut file must read, which shows that the failures above come from the cutting and not
  // from the fixture.
  EXPECT_TRUE(d.ReadScenario(Write(whole)));
}

// ---- The save checks and commands -------------------------------------------------

TEST_F(ScenarioFileTest, SaveChecksNeedBothArmiesPickedAndPlaced) {
  struct Case {
    const char* name;
    // The slot that holds the side's single unit.
    int slotA, slotB;  // -1: no unit
    bool placedA, placedB;
    std::vector<std::string> messages;
  };
  // An empty side is reported both as not picked and as not placed, with the picking messages
  // first. Slots 0 to 49 count for these checks: a unit in slot 49 is enough, one in slot 50 is
  // not.
  const Case cases[] = {
      {"both placed", 0, 3, true, true, {}},
      {"side A empty",
       -1,
       0,
       false,
       true,
       {"Army A has not been picked.", "Army A has not been placed."}},
      {"both empty",
       -1,
       -1,
       false,
       false,
       {"Army A has not been picked.", "Army B has not been picked.", "Army A has not been placed.",
        "Army B has not been placed."}},
      {"side B unplaced", 0, 0, true, false, {"Army B has not been placed."}},
      {"side A only in slot 50",
       50,
       0,
       true,
       true,
       {"Army A has not been picked.", "Army A has not been placed."}},
      {"side B in slot 49", 0, 49, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    auto put = [](ov::ArmySlots& slots, int slot, bool placed) {
      if (slot < 0) return;
      slots[slot] = std::make_shared<CArmy>();
      slots[slot]->fieldX = placed ? 4 : -1;
    };
    put(d.armyUnitsA, c.slotA, c.placedA);
    put(d.armyUnitsB, c.slotB, c.placedB);
    const std::string path = dir / (std::string(c.name) + ".zqm");
    // With a name already set, Save writes without a dialog, so the file's existence shows whether
    // the checks let it through.
    d.scenarioFileName = path;
    d.OnSaveScenario();
    EXPECT_EQ(p.messages, c.messages);
    EXPECT_EQ(std::filesystem::exists(path), c.messages.empty());
    p.messages.clear();
    p.fileAnswers.push_back(path + ".as");
    d.OnSaveScenarioAs();
    EXPECT_EQ(p.messages, c.messages);
    // The checks come before the dialog, so a user is not asked for a name when the save cannot go
    // ahead.
    EXPECT_EQ(p.fileRequests.size(), c.messages.empty() ? 1u : 0u);
  }
}

// The other side gets its unit directly, while the side being edited has one in the working army
// alone. The checks can pass only if they store that army first.
TEST_F(ScenarioFileTest, SaveChecksStoreTheWorkingArmyIntoItsSideFirst) {
  for (int mode :
       {ov::kModePickArmyA, ov::kModePickArmyB, ov::kModePlaceArmyA, ov::kModePlaceArmyB}) {
    SCOPED_TRACE(mode);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = mode;
    const int side = mode == ov::kModePickArmyA || mode == ov::kModePlaceArmyA ? 0 : 1;
    (side ? d.armyUnitsA : d.armyUnitsB)[0] = std::make_shared<CArmy>();
    (side ? d.armyUnitsA : d.armyUnitsB)[0]->fieldX = 1;
    d.currentArmySide = side;
    d.armyUnits[0] = std::make_shared<CArmy>();
    d.armyUnits[0]->fieldX = 2;
    d.armyName = "Working";
    EXPECT_TRUE(d.ScenarioSaveChecks());
    // The side must hold the very unit of the working army, not a copy.
    EXPECT_EQ((side ? d.armyUnitsB : d.armyUnitsA)[0], d.armyUnits[0]);
    EXPECT_EQ(side ? d.armyNameB : d.armyNameA, "Working");
  }
}

TEST_F(ScenarioFileTest, ScenarioCommandsDialogsAndCancel) {
  // Both sides are ready, so the commands get as far as their dialogs, which are then cancelled.
  doc.armyUnitsA[0] = std::make_shared<CArmy>();
  doc.armyUnitsA[0]->fieldX = 1;
  doc.armyUnitsB[0] = std::make_shared<CArmy>();
  doc.armyUnitsB[0]->fieldX = 1;
  const char* filter = "Kestrava Scenario File (*.zqm) | *.zqm; ||";
  doc.OnOpenScenario();
  doc.OnSaveScenario();  // no name yet: Save As
  doc.OnSaveScenarioAs();
  ASSERT_EQ(platform.fileRequests.size(), 3u);
  for (const auto& r : platform.fileRequests) {
    EXPECT_EQ(r.defaultExtension, "zqm");
    EXPECT_EQ(r.filter, filter);
    EXPECT_EQ(r.initialName, "zqm1.zqm");
  }
  EXPECT_FALSE(platform.fileRequests[0].save);
  EXPECT_TRUE(platform.fileRequests[2].save);
  EXPECT_TRUE(doc.scenarioFileName.empty());
  EXPECT_TRUE(dir.Files().empty());
  EXPECT_TRUE(platform.messages.empty());

  const std::string path = dir / "chosen.zqm";
  platform.fileAnswers.push_back(path);
  doc.OnSaveScenarioAs();
  EXPECT_EQ(doc.scenarioFileName, path);
  ASSERT_TRUE(std::filesystem::exists(path));
  // Clears the earlier requests, so an empty list after Save means that no dialog opened.
  platform.ClearRecords();
  doc.OnSaveScenario();
  EXPECT_TRUE(platform.fileRequests.empty());
  doc.OnOpenScenario();
  doc.OnSaveScenarioAs();
  ASSERT_EQ(platform.fileRequests.size(), 2u);
  // The two dialogs start differently: Open with the bare file name, Save As with the whole path.
  EXPECT_EQ(platform.fileRequests[0].initialName, "chosen.zqm");
  EXPECT_EQ(platform.fileRequests[1].initialName, path);

  platform.fileAnswers.push_back(path);
  // A change that is not in the file. After the reload the unit has the name it was saved with,
  // the one a new unit starts with.
  doc.armyUnitsA[0]->name[0] = "Changed";
  platform.saveChangesAnswers.push_back(ov::SaveChangesAnswer::discard);
  doc.OnOpenScenario();
  EXPECT_EQ(doc.armyUnitsA[0]->name[0], "EmptyArmySlot");
}

// ---- A whole scenario, written and read back ---------------------------------------

void FillEverything(COVDoc& d) {
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    ov::IntSetting(d, i) = (i % 2 ? -1 : 1) * static_cast<int32_t>(1000 + 7 * i);
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    ov::TextSetting(d, i) = i == 5 ? "" : "Text number " + std::to_string(i);
  d.workingFolderName = "Custom";
  d.fieldWidth = 57;
  d.fieldHeight = 33;
  d.storyFileName = "story of it.txt";
  for (int i = 0; i < 8; ++i) d.ammoTypeNames[i] = "Ammo kind " + std::to_string(i);
  std::array<int32_t, 16> endings;
  for (int i = 0; i < 16; ++i) endings[i] = 100 + i;
  d.SetEndingValues(endings);
  for (int i = 0; i < CField::kSquares; ++i) {
    d.battlefield.terrain[i] = i % 1000;
    // The casts wrap at 256 on purpose: square 86 gets 258 - 256 = 2. The bytes therefore run
    // through their full range.
    d.battlefield.fogPortalX[i] = static_cast<uint8_t>(i * 3);
    d.battlefield.buildingPortalY[i] = static_cast<uint8_t>(i * 5);
    d.battlefield.areaFlags[i] = static_cast<uint8_t>(i * 7);
    d.battlefield.objectType[i] = static_cast<uint8_t>(i % 13);
    d.battlefield.objectAmount[i] = static_cast<uint8_t>(1 + i % 200);
    d.battlefield.weaponOfObject[i] = static_cast<uint8_t>(i % 200);
    d.battlefield.victoryPointsA[i] = static_cast<uint8_t>(i % 250);
    // Taken modulo 249, where side A uses 250, so the two tables differ from square 249 on and a
    // mix-up is seen.
    d.battlefield.victoryPointsB[i] = static_cast<uint8_t>(i % 249);
    if (i % 11 == 0) d.battlefield.message.Set(i, "Message at " + std::to_string(i));
  }
  d.armyNameA = "1st Legion";  // a name that itself starts with a digit
  d.armySoundSetA = 0;
  d.armyNameB = "Raiders";
  // Not the set side B would receive by itself, so the 0 can only come from the stored digit.
  d.armySoundSetB = 0;
  // Ten units for side A and five for side B, without gaps: the writer closes gaps up, and the
  // units would then not return to the same slots.
  for (int i = 0; i < 10; ++i) {
    CUnit t;
    t.points = static_cast<uint8_t>(i + 1);
    auto a = std::make_shared<CArmy>(t, i);
    a->name = {"Legion " + std::to_string(i), "Legion prone " + std::to_string(i)};
    a->fieldX = i;
    a->fieldY = 2 * i;
    a->SetColourScheme(i);
    a->SetFacing(i);
    d.armyUnitsA[i] = a;
    if (i < 5) {
      // A separate copy, made before the links are set below, so renaming or loading side B's unit
      // does not touch side A's.
      auto b = std::make_shared<CArmy>(*a);
      b->name[0] = "Raider " + std::to_string(i);
      d.armyUnitsB[i] = b;
    }
  }
  d.armyUnitsA[3]->SetCarrier(1);
  // A carried unit has no position of its own on the field.
  d.armyUnitsA[3]->fieldX = d.armyUnitsA[3]->fieldY = -1;
  d.armyUnitsB[2]->SetCarrier(0);
  d.armyUnitsB[4]->SetCarrier(3);
  // The working army is kept equal to side B in units, name and sound set, so the document does
  // not contradict itself when it is written.
  d.armyUnits = d.armyUnitsB;
  d.currentArmySide = 1;
  d.armyName = d.armyNameB;
  d.armySoundSet = d.armySoundSetB;
  for (int i = 0; i < ov::kTerrainSlots; ++i) {
    CTerrain& t = d.terrainTypes[i];
    t.name = "Ground " + std::to_string(i);
    t.changesTo = (i * 7) % 1000;
    t.hits = static_cast<uint8_t>(i);
    t.terrainFlags3 = static_cast<uint8_t>(i * 3);
    t.stunSave = static_cast<uint8_t>(i * 11);
  }
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    CWeapons& w = d.weapons[i];
    w.name = "Gun " + std::to_string(i);
    w.secondText = i % 2 ? "odd" : "";
    w.ammo = i * 13;
    w.iconX = 3 * i;
    w.iconY = 1000 - i;
    w.jamChance = static_cast<uint8_t>(i);
  }
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = d.unitTemplates[i];
    u.name = {"Template " + std::to_string(i), "Template prone " + std::to_string(i)};
    // The highest value is 49 * 4 = 196, which still fits in a byte.
    u.points = static_cast<uint8_t>(i * 4);
    u.soundDying[1] = "die" + std::to_string(i) + ".wav";
    u.portraitX[0] = i;
  }
  for (int i = 0; i < 24; ++i) d.shotDescriptions[i] = "Shot kind " + std::to_string(i);
}

TEST_F(ScenarioFileTest, AScenarioWrittenAndReadBackIsTheSame) {
  FillEverything(doc);
  const std::string path = dir / "whole.zqm";
  ASSERT_TRUE(doc.WriteScenario(path));
  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  ASSERT_TRUE(back.ReadScenario(path));
  EXPECT_TRUE(p.messages.empty());

  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) {
    // Indexes 39 to 45, as the index is one less than the setting's number. They differ between
    // the documents, because reading leaves them at 0.
    if (i >= 39 && i <= 45) continue;  // settings 40-46 are not in scenario files
    EXPECT_EQ(ov::IntSetting(back, i), ov::IntSetting(doc, i)) << "setting " << i + 1;
  }
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(ov::TextSetting(back, i), ov::TextSetting(doc, i)) << "text " << i + 1;
  EXPECT_EQ(back.workingFolderName, doc.workingFolderName);
  EXPECT_EQ(back.fieldWidth, 57);
  EXPECT_EQ(back.fieldHeight, 33);
  EXPECT_EQ(back.fieldPixelWidth, 57 * 25);
  EXPECT_EQ(back.storyFileName, doc.storyFileName);
  EXPECT_EQ(back.ammoTypeNames, doc.ammoTypeNames);
  EXPECT_EQ(back.EndingValues(), doc.EndingValues());
  EXPECT_TRUE(back.battlefield == doc.battlefield);
  EXPECT_EQ(back.armyNameA, "1st Legion");
  EXPECT_EQ(back.armySoundSetA, 0);
  EXPECT_EQ(back.armyNameB, doc.armyNameB);
  EXPECT_EQ(back.armySoundSetB, 0);
  for (int i = 0; i < ov::kArmySlots; ++i) {
    // Whether a slot is filled is settled first, since the comparisons below follow both pointers.
    ASSERT_EQ(!back.armyUnitsA[i], !doc.armyUnitsA[i]) << i;
    ASSERT_EQ(!back.armyUnitsB[i], !doc.armyUnitsB[i]) << i;
    if (doc.armyUnitsA[i]) {
      EXPECT_TRUE(*back.armyUnitsA[i] == *doc.armyUnitsA[i]) << i;
    }
    if (doc.armyUnitsB[i]) {
      EXPECT_TRUE(*back.armyUnitsB[i] == *doc.armyUnitsB[i]) << i;
    }
  }
  EXPECT_TRUE(back.terrainTypes == doc.terrainTypes);
  EXPECT_TRUE(back.weapons == doc.weapons);
  EXPECT_TRUE(back.unitTemplates == doc.unitTemplates);
  EXPECT_EQ(back.shotDescriptions, doc.shotDescriptions);

  // And the bytes the second document writes are the bytes the first wrote.
  const std::string again = dir / "again.zqm";
  ASSERT_TRUE(back.WriteScenario(again));
  // Comparing bytes also covers anything the comparisons above leave out, and shows that the
  // settings missing from the file do not influence it.
  EXPECT_EQ(ovtest::ReadBytes(again), ovtest::ReadBytes(path));
}

// Builds the expected start of a fresh document's file by hand, because the round trip above would
// not notice a writer and a reader that both use the wrong order.
TEST_F(ScenarioFileTest, TheWriterPutsTheRowsInTheirPlaces) {
  // The start of the file, to the battlefield, built independently.
  const std::string path = dir / "fresh.zqm";
  ASSERT_TRUE(doc.WriteScenario(path));
  ByteFixture f;
  for (std::size_t n = 1; n <= 38; ++n) f.Int(ov::IntSetting(doc, n - 1));
  f.Int(0).Int(1).Int(0).Int(1);
  // The file does not follow the settings' numbering here: 50 and 51 come before 47 to 49.
  for (std::size_t n : {39, 50, 51, 47, 48, 49}) f.Int(ov::IntSetting(doc, n - 1));
  // The tag is not at the start of the file. Before it come 48 numbers, 14 bytes of folder name
  // and the two field sizes, so it begins at byte 192 + 14 + 8 = 214.
  f.String("OriginalFiles").Int(40).Int(40).String("ZQM V2.21");
  f.Int(doc.transportLoadingRatio).Int(doc.startOnOverwatch);
  for (int i = 0; i < 4; ++i) f.String("");
  f.String("");
  for (const auto& n : doc.ammoTypeNames) f.String(n);
  // Written as plain numbers, not taken from `doc`, so a changed default or a moved row is noticed
  // here.
  f.Int(25).Int(90).Int(90).Int(50).Int(50).Int(50).Int(50).Int(0).Int(0);
  f.Int(75).Int(25).Int(50).Int(5).Int(5).Int(100).Int(100).Int(0).Int(1);
  f.String("Boat").String("Water");
  f.Int(0).Int(0).Int(0).Int(0).Int(0).Int(100).Int(100);
  f.Int(0).Int(0).Int(0).Int(0);
  for (std::size_t n = 3; n <= 21; ++n) f.String(ov::TextSetting(doc, n - 1));
  const std::vector<uint8_t> bytes = ovtest::ReadBytes(path);
  // More must follow than was built here, as the battlefield and the tables come next. It also
  // makes sure that the prefix below is a real one.
  ASSERT_GT(bytes.size(), f.Size());
  EXPECT_EQ(ovtest::Prefix(bytes, f.Size()), f.Bytes());
}

}  // namespace
