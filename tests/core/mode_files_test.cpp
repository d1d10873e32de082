// Battlefield, army and placement files: the file of each mode, its versions,
// the checks on what it holds, writing and reading back, and the commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "ByteFixture.h"
#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

namespace {

using ovtest::ByteFixture;
using ovtest::TempFolder;

// A battlefield file. A negative first int is followed by the tag.
std::vector<uint8_t> FieldFile(int32_t first, const std::string& tag, int layout,
                               int32_t width = 30, int32_t height = 20) {
  // The parts come in file order: end turn, tag, eight settings, size, squares. The reader tells
  // the tagged form from the untagged one by the sign of the first number, so the tag may be
  // written only after a negative one.
  ByteFixture f;
  f.Int(first);
  if (first < 0) f.String(tag);
  // Each setting gets its own number, so a value read out of order shows: casualtyLimitA must come
  // back as 61, the first, and objectiveJoinB as 68, the last.
  for (int i = 61; i <= 68; ++i) f.Int(i);  // casualty limits, percents, joins
  f.Int(width).Int(height);
  // The squares do not depend on width and height: a 30 x 20 file still gives terrain 9 at (79,0).
  ovtest::AppendField(f, layout, 9, "Field note");
  return f.Bytes();
}

// An army unit in the newest layout, the carrier byte as given.
CArmy Unit(const std::string& name, int x = -1, int y = -1, int carrierByte = 0xFF) {
  CArmy u;
  u.name = {name, name + " (2)"};
  u.fieldX = x;
  u.fieldY = y;
  u.carrierIndex = static_cast<uint8_t>(carrierByte);
  // These differ from what a unit gets when its layout lacks them: 70 against 50 for the second
  // victory value, and 4 against 25 for the second role flag. That is how the tests see whether a
  // block was read.
  u.victoryPoints = {60, 70};
  u.roleFlags = {3, 4};
  u.points = 5;
  return u;
}

// The unit's bytes in the layout of `layout` (1 to 3). The newest layout ends
// with the victory block (8 bytes) and the role block, which for a unit
// without sound names is 64 bytes; the older layouts are the same without them.
std::vector<uint8_t> UnitBytes(const CArmy& u, int layout) {
  CArchive ar;
  u.Store(ar, 0);
  std::vector<uint8_t> b = ar.TakeBytes();
  // Layout 1 lacks both blocks, 64 + 8 = 72 bytes, and layout 2 only the role block. Cutting the
  // tail works because both blocks stand at the end.
  const std::size_t cut = layout >= 3 ? 0 : layout == 2 ? 64 : 72;
  // The min keeps the start of the erased range inside the vector if the unit came out shorter
  // than the cut.
  b.erase(b.end() - static_cast<std::ptrdiff_t>(std::min(cut, b.size())), b.end());
  return b;
}

// storedName is the name as the file holds it, with the sound set as a leading digit: 1Marines is
// sound set 1 and the name Marines. A given count replaces the real number of units, so a file can
// claim more units than it has, or a negative number.
std::vector<uint8_t> ArmyFile(const std::string& tag, const std::string& storedName,
                              const std::vector<CArmy>& units, int layout = 3,
                              std::optional<int32_t> count = std::nullopt) {
  ByteFixture f;
  f.String(tag).String(storedName).Int(count.value_or(static_cast<int32_t>(units.size())));
  std::vector<uint8_t> bytes = f.Bytes();
  for (const CArmy& u : units) {
    std::vector<uint8_t> r = UnitBytes(u, layout);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

class ModeFilesTest : public ::testing::Test {
 protected:
  // The extension in the name matters, because the document decides by it whether the current mode
  // reads the file.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string path = dir / name;
    ovtest::WriteBytes(path, bytes);
    return path;
  }
  TempFolder dir;
  ov::FakePlatform platform;
  // Declared last because its initializer uses platform and dir. Tests that loop over cases build
  // their own platform and document, so that messages and counts start afresh.
  COVDoc doc{platform, dir.path().string()};
};

// ---- Battlefield files -------------------------------------------------------------

TEST_F(ModeFilesTest, BattlefieldFilesWithAndWithoutTheNegatedEndTurn) {
  struct Case {
    const char* name;
    int32_t first;
    const char* tag;
    int layout;  // the version the file should be read with
    int32_t endTurn;
  };
  // A first number of zero or more is the end turn itself. A negative one is negated, so -40 gives
  // 40. The smallest 32-bit number has no positive counterpart and becomes the largest,
  // 2147483647. The unknown 2.3 tag is read in layout 1.
  const Case cases[] = {
      {"plain end turn, no tag", 40, "", 1, 40},
      {"end turn 0, no tag", 0, "", 1, 0},
      {"2.2 tag", -40, "ZQM 2.2 Field File", 3, 40},
      {"2.1 tag", -40, "ZQM 2.1 Field File", 2, 40},
      {"other tag", -7, "ZQM 2.3 Field File", 1, 7},
      {"most negative end turn", INT32_MIN, "ZQM 2.2 Field File", 3, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    // Set before the load so that the checks below catch a reader that resets what the file does
    // not carry.
    d.objectiveKindA1 = 2;
    d.playForVictoryPoints = 1;
    d.victoryPointsGoalB = 321;
    EXPECT_TRUE(d.OpenModeFile(Write(FieldFile(c.first, c.tag, c.layout), "f.btt")));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(d.endTurn, c.endTurn);
    EXPECT_EQ(d.casualtyLimitA, 61);
    EXPECT_EQ(d.objectiveJoinB, 68);
    EXPECT_EQ(d.fieldWidth, 30);
    EXPECT_EQ(d.fieldHeight, 20);
    // 20 squares of 25 pixels: the load must keep the pixel size in step with the size in squares.
    EXPECT_EQ(d.fieldPixelHeight, 500);
    EXPECT_EQ(d.battlefield.Terrain(79, 0), 9);
    EXPECT_EQ(d.battlefield.Message(0, 0), c.layout >= 2 ? "Field note" : "");
    // The object at (3,3) comes back with amount 1 from layout 3 and with 5 from the two older
    // ones.
    EXPECT_EQ(d.battlefield.ObjectAmount(3, 3), c.layout >= 3 ? 1 : 5);
    // Not in the file: these stay.
    EXPECT_EQ(d.objectiveKindA1, 2);
    EXPECT_EQ(d.playForVictoryPoints, 1);
    EXPECT_EQ(d.victoryPointsGoalB, 321);
    EXPECT_EQ(p.refreshViewCount, 1);
    EXPECT_EQ(d.fieldImageValid, 0);
  }
}

// One side is wrong at a time, and 0 and 81 are the nearest values outside the range. A refused
// size must not reach the document, which keeps its 40 x 40 field.
TEST_F(ModeFilesTest, BattlefieldSizesOutsideOneToEightyAreRefused) {
  struct Case {
    int32_t width, height;
  };
  for (Case c :
       {Case{0, 20}, Case{81, 20}, Case{-3, 20}, Case{20, 0}, Case{20, 81}, Case{20, INT32_MIN}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    const std::string path =
        Write(FieldFile(-30, "ZQM 2.2 Field File", 3, c.width, c.height), "f.btt");
    EXPECT_FALSE(d.OpenModeFile(path));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0], "Error! Not the correct file format: " + path);
    EXPECT_EQ(d.fieldWidth, 40);
    EXPECT_EQ(d.fieldHeight, 40);
    EXPECT_EQ(d.battlefield.Terrain(0, 0), 0);  // no square was read
  }
}

// A file cut five bytes short is found out only near its end. The load reports failure but rolls
// nothing back: the end turn, the size and the squares already read stay, and the pixel width has
// followed the new size, 30 * 25 = 750.
TEST_F(ModeFilesTest, ADamagedBattlefieldFileKeepsWhatWasRead) {
  const std::vector<uint8_t> whole = FieldFile(-30, "ZQM 2.2 Field File", 3);
  const std::string path = Write(ovtest::Prefix(whole, whole.size() - 5), "cut.btt");
  EXPECT_FALSE(doc.OpenModeFile(path));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], "Error! Not the correct file format: " + path);
  EXPECT_EQ(doc.endTurn, 30);
  EXPECT_EQ(doc.fieldWidth, 30);
  EXPECT_EQ(doc.fieldPixelWidth, 750);
  EXPECT_EQ(doc.battlefield.Terrain(79, 78), 9);
}

TEST_F(ModeFilesTest, BattlefieldWrittenAndReadBack) {
  for (int mode : {ov::kModeDraw, ov::kModeEnding}) {
    SCOPED_TRACE(mode);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = mode;
    d.fieldWidth = 61;
    d.fieldHeight = 17;
    // In order: the end turn, four objective kinds, the eight settings of the file header and
    // three victory-point settings. Only the end turn and the eight go into a battlefield file.
    d.SetEndingValues({12, 1, 2, 0, 1, 80, 70, 11, 22, 33, 44, 1, 0, 1, 150, 160});
    for (int i = 0; i < CField::kSquares; ++i) {
      // Terrain numbers that differ from square to square show any shift or swap of squares. i %
      // 13 runs through object types 0 to 12, and a message on every ninth square mixes filled and
      // empty texts.
      d.battlefield.terrain[i] = i;
      d.battlefield.objectType[i] = static_cast<uint8_t>(i % 13);
      if (i % 9 == 0) d.battlefield.message.Set(i, "note " + std::to_string(i));
    }
    const std::string path = dir / "out.btt";
    ASSERT_TRUE(d.SaveModeFile(path));

    ByteFixture head;
    // The end turn is written negated, because a negative first number is what announces the tag.
    head.Int(-12).String("ZQM 2.2 Field File");
    for (int v : {80, 70, 11, 22, 33, 44, 1, 0}) head.Int(v);
    head.Int(61).Int(17);
    const std::vector<uint8_t> bytes = ovtest::ReadBytes(path);
    // Comparing with a header built by hand catches a mistake that writing and reading share,
    // which the read back below could not show.
    EXPECT_EQ(ovtest::Prefix(bytes, head.Size()), head.Bytes());

    ov::FakePlatform p2;
    COVDoc back(p2, dir.path().string());
    ASSERT_TRUE(back.OpenModeFile(path));
    EXPECT_TRUE(back.battlefield == d.battlefield);
    // Starts from all sixteen values of the writer; the seven that the file does not carry are
    // then replaced by those of a new document, since nothing has set them in the one read back.
    std::array<int32_t, 16> expected = d.EndingValues();
    // The objective kinds, victory-point settings are not in the file.
    for (int i : {1, 2, 3, 4, 13, 14, 15}) expected[i] = COVDoc(p2, "").EndingValues()[i];
    EXPECT_EQ(back.EndingValues(), expected);
    EXPECT_EQ(back.fieldWidth, 61);
    EXPECT_EQ(back.fieldHeight, 17);
  }
}

// Negating 0 or -5 gives 0 or 5, which is not negative, so a reader would expect no tag and take
// the tag's bytes for settings. Such turns therefore come back as 1, the smallest end turn that
// can be negated into a tagged file.
TEST_F(ModeFilesTest, AnEndTurnBelowOneIsWrittenSoTheFileStaysReadable) {
  for (int32_t turn : {0, -5, INT32_MIN}) {
    SCOPED_TRACE(turn);
    doc.endTurn = turn;
    const std::string path = dir / "zero.btt";
    ASSERT_TRUE(doc.SaveModeFile(path));
    ov::FakePlatform p;
    COVDoc back(p, dir.path().string());
    EXPECT_TRUE(back.OpenModeFile(path));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(back.endTurn, 1);
    EXPECT_EQ(back.casualtyLimitA, doc.casualtyLimitA);
  }
}

// ---- Which files each mode reads ---------------------------------------------------

TEST_F(ModeFilesTest, EachModeReadsOnlyItsOwnKindOfFile) {
  const std::vector<uint8_t> field = FieldFile(-55, "ZQM 2.2 Field File", 3);
  const std::vector<uint8_t> army = ArmyFile("ZQM 2.2 Army File", "0Fileborn", {Unit("F0", 1, 1)});
  struct Case {
    int mode;
    const char* file;
    bool readsField, readsArmy;
  };
  // Draw mode reads .btt files and the army modes .arm, .pla and .plb files, as far as these rows
  // go; mode 5 reads nothing from a .btt. The extension must match in case, so a.BTT and a.ARM are
  // passed over, and so is a name without one.
  const Case cases[] = {
      {0, "a.btt", true, false},  {0, "a.arm", false, false}, {0, "a.BTT", false, false},
      {5, "a.btt", false, false}, {1, "a.arm", false, true},  {1, "a.btt", false, false},
      {2, "a.pla", false, true},  {3, "a.arm", false, true},  {4, "a.plb", false, true},
      {4, "a.ARM", false, false}, {3, "a", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + c.file);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = c.mode;
    // The mode is written directly to its field, so the side being worked on has to be set to
    // match it.
    d.currentArmySide = c.mode == ov::kModePickArmyB || c.mode == ov::kModePlaceArmyB ? 1 : 0;
    const std::string path =
        Write(c.mode == ov::kModeDraw || c.mode == ov::kModeEnding ? field : army, c.file);
    // A file that the mode does not read is no error: the call still returns true and gives no
    // message. Only the document shows the difference, with the end turn still at 25 and no unit
    // in slot 0.
    EXPECT_TRUE(d.OpenModeFile(path));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(d.endTurn, c.readsField ? 55 : 25);
    EXPECT_EQ(static_cast<bool>(d.armyUnits[0]), c.readsArmy);
    EXPECT_EQ(d.armyName == "Fileborn", c.readsArmy);
  }
}

// The .zqm extension outweighs the mode, so one file is opened in each mode and must always give
// the same story file name.
TEST_F(ModeFilesTest, AScenarioPathIsReadAsAScenarioInEveryMode) {
  ovtest::ScenarioFixture f;
  const std::string path = Write(f.Bytes(), "any.zqm");
  for (int mode = ov::kModeDraw; mode < ov::kModeCount; ++mode) {
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = mode;
    EXPECT_TRUE(d.OpenModeFile(path)) << mode;
    EXPECT_EQ(d.storyFileName, "story.txt") << mode;
    EXPECT_EQ(d.scenarioFileName, path);
  }
  // Even a scenario that fails to read counts as opened.
  EXPECT_TRUE(doc.OpenModeFile(Write({1, 2, 3}, "bad.zqm")));
  // The message is the only sign of the failure, since the result above is true.
  EXPECT_EQ(platform.messages.size(), 1u);
}

// A missing file is reported before the extension is weighed: gone.arm gives the message even in
// Draw mode, which would silently pass over an .arm file that exists.
TEST_F(ModeFilesTest, AMissingFileGivesThePlatformsMessage) {
  for (int mode = ov::kModeDraw; mode < ov::kModeCount; ++mode) {
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = mode;
    const std::string path = dir / "gone.arm";
    EXPECT_FALSE(d.OpenModeFile(path));
    EXPECT_EQ(p.messages, std::vector<std::string>{path + " was not found."}) << mode;
  }
}

// ---- Army and placement files ------------------------------------------------------

TEST_F(ModeFilesTest, ArmyFileTagsPickTheirLayouts) {
  struct Case {
    const char* tag;
    int layout;
  };
  // The unknown 9.9 tag is read in the newest layout. Battlefield files do the opposite and read
  // an unknown tag in layout 1.
  for (Case c : {Case{"ZQM 2.0 Army File", 1}, Case{"ZQM 2.1 Army File", 2},
                 Case{"ZQM 2.2 Army File", 3}, Case{"ZQM 9.9 Army File", 3}}) {
    SCOPED_TRACE(c.tag);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = ov::kModePickArmyA;
    const std::string path = Write(
        ArmyFile(c.tag, "1Marines", {Unit("M0", 4, 5), Unit("M1", -1, -1, 0)}, c.layout), "m.arm");
    ASSERT_TRUE(d.OpenModeFile(path));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(d.armyName, "Marines");
    EXPECT_EQ(d.armySoundSet, 1);
    ASSERT_TRUE(d.armyUnits[1]);
    EXPECT_FALSE(d.armyUnits[2]);
    EXPECT_EQ(d.armyUnits[0]->name[1], "M0 (2)");
    EXPECT_EQ(d.armyUnits[0]->fieldY, 5);
    // A carrier byte of 0 is a real slot: M1 rides in the unit at slot 0, M0.
    EXPECT_EQ(d.armyUnits[1]->Carrier(), 0);
    EXPECT_EQ(d.armyUnits[0]->victoryPoints[1], c.layout >= 2 ? 70 : 50);
    EXPECT_EQ(d.armyUnits[0]->roleFlags[1], c.layout >= 3 ? 4 : 25);
  }
}

// A count above 100 is no error: the first 100 units are kept and the load succeeds. A load that
// fails keeps the units it had read by then, but none of the army that was there before.
TEST_F(ModeFilesTest, ArmyFileCountsAndNames) {
  std::vector<CArmy> many;
  for (int i = 0; i < 130; ++i) many.push_back(Unit("U" + std::to_string(i)));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    int units;  // in the working army afterwards
    // Null where the name is not checked, because the file ends inside it.
    const char* armyName;
    int soundSet;
  };
  const std::vector<CArmy> three = {Unit("a"), Unit("b"), Unit("c")};
  // Without a leading digit the whole text is the name and the sound set is 0. An empty name fails
  // before any unit is read. A count of 50 with three units keeps the three and fails at the
  // fourth; a count of -1 fails after the name and before the first unit.
  const Case cases[] = {
      {"130 units give 100", ArmyFile("ZQM 2.2 Army File", "0Horde", many), true, 100, "Horde", 0},
      {"100 units",
       ArmyFile("ZQM 2.2 Army File", "1Horde",
                std::vector<CArmy>(many.begin(), many.begin() + 100)),
       true, 100, "Horde", 1},
      {"no digit means sound set 0", ArmyFile("ZQM 2.2 Army File", "Div. 7", three), true, 3,
       "Div. 7", 0},
      {"only the digit", ArmyFile("ZQM 2.2 Army File", "1", three), true, 3, "", 1},
      {"an empty name", ArmyFile("ZQM 2.2 Army File", "", three), false, 0, "", 0},
      {"fewer units than the count", ArmyFile("ZQM 2.2 Army File", "0Few", three, 3, 50), false, 3,
       "Few", 0},
      {"a negative count", ArmyFile("ZQM 2.2 Army File", "0Few", three, 3, -1), false, 0, "Few", 0},
      {"cut in the name", ovtest::Prefix(ArmyFile("ZQM 2.2 Army File", "0Horde", three), 21), false,
       0, nullptr, 0},
  };
  for (int mode : {ov::kModePickArmyB, ov::kModePlaceArmyA}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
      ov::FakePlatform p;
      COVDoc d(p, dir.path().string());
      d.mode = mode;
      d.currentArmySide = mode == ov::kModePickArmyB ? 1 : 0;
      ov::ArmySlots& side = mode == ov::kModePickArmyB ? d.armyUnitsB : d.armyUnitsA;
      // The working army and the side's own table start with the same units, so anything left over
      // from before the load can be told by the name old.
      for (int i = 0; i < 5; ++i) side[i] = d.armyUnits[i] = std::make_shared<CArmy>(Unit("old"));
      // Slot 4 is empty after a three-unit load, so the selection has to move.
      d.selectedUnit = 4;
      const std::string path = Write(c.bytes, mode == ov::kModePickArmyB ? "x.arm" : "x.pla");
      EXPECT_EQ(d.OpenModeFile(path), c.ok);
      if (c.ok)
        EXPECT_TRUE(p.messages.empty());
      else
        EXPECT_EQ(p.messages,
                  std::vector<std::string>{"Error! Not the correct file format: " + path});
      int units = 0;
      for (const auto& u : d.armyUnits) units += u ? 1 : 0;
      EXPECT_EQ(units, c.units);
      // The units read must fill the slots from 0 on without gaps.
      for (int i = 0; i < c.units; ++i) EXPECT_NE(d.armyUnits[i]->name[0], "old");
      // The side's own table was emptied; it receives the units on the next store.
      for (const auto& u : side) EXPECT_FALSE(u);
      if (c.armyName) {
        EXPECT_EQ(d.armyName, c.armyName);
        EXPECT_EQ(d.armySoundSet, c.soundSet);
      }
      EXPECT_EQ(d.fieldImageValid, 0);
      EXPECT_GE(p.updateAllViewsCount, 1);
      if (mode == ov::kModePlaceArmyA) {
        // The panel offers only units that are there.
        EXPECT_EQ(d.selectedUnit, c.units ? 0 : -1);
        EXPECT_EQ(p.placeArmyBarUnit, d.selectedUnit);
        // The entry holds the slot of a unit, and 255 when there is none to offer.
        EXPECT_EQ(p.placeArmyBarTemplates[0], c.units ? 0 : 255);
      }
    }
  }
}

// P2 stands at x 25, outside a field 20 squares wide, so it loses its position while P0 keeps
// (3,4). P0 is already on the field, which makes P1 the first unit still to be placed and the one
// selected.
TEST_F(ModeFilesTest, APlacementFileInPlaceArmyAKeepsItsPositions) {
  doc.mode = ov::kModePlaceArmyA;
  doc.fieldWidth = 20;
  doc.fieldHeight = 20;
  const std::string path =
      Write(ArmyFile("ZQM 2.2 Army File", "0Placed",
                     {Unit("P0", 3, 4), Unit("P1"), Unit("P2", 25, 1), Unit("P3", -1, -1, 0)}),
            "p.arm");
  ASSERT_TRUE(doc.OpenModeFile(path));
  EXPECT_EQ(doc.armyUnits[0]->FieldPosition(), (CPoint{3, 4}));
  EXPECT_EQ(doc.armyUnits[2]->FieldPosition(), (CPoint{-1, -1}));  // beyond the 20 x 20 field
  EXPECT_EQ(doc.selectedUnit, 1);
  EXPECT_EQ(doc.currentFacing, 0);
  EXPECT_EQ(platform.placeArmyBarUnit, 1);
  // Entry 3 belongs to the last of the four units; the entry after it is filled with 255.
  EXPECT_EQ(platform.placeArmyBarSizes[3], 1);
  EXPECT_EQ(platform.placeArmyBarSizes[4], 255);
  // Stored into side A when the working army is next stored.
  EXPECT_FALSE(doc.armyUnitsA[0]);
  // Selecting an army first stores the working one. The side's table receives the same unit
  // objects and not copies, so the pointers compare equal.
  doc.SelectArmy(0);
  EXPECT_EQ(doc.armyUnitsA[0], doc.armyUnits[0]);
  EXPECT_EQ(doc.armyNameA, "Placed");
}

TEST_F(ModeFilesTest, AnArmyWrittenAndReadBack) {
  doc.mode = ov::kModePlaceArmyB;
  doc.currentArmySide = 1;
  // The name starts with a digit of its own. The sound set goes in front of it, giving 10-Day
  // Raiders in the file, and reading must take off only that first digit.
  doc.armyName = "0-Day Raiders";
  doc.armySoundSet = 1;
  // 120 units with a gap after every two; unit at slot 7 rides in slot 19, unit
  // at slot 30 in slot 160, which is beyond the 100 units a file keeps.
  for (int slot = 0; slot < 180; ++slot)
    if (slot % 3 != 2)
      doc.armyUnits[slot] = std::make_shared<CArmy>(Unit("R" + std::to_string(slot), slot % 40, 1));
  // A carrier is a slot number here, but the file closes the gaps and must renumber it. Slots 0 to
  // 18 hold 13 units, so slot 19 becomes 13. Slot 160 would become 107, past the 100 units kept,
  // so R30 must come back without a carrier.
  doc.armyUnits[7]->SetCarrier(19);
  doc.armyUnits[30]->SetCarrier(160);
  const std::string path = dir / "out.plb";
  ASSERT_TRUE(doc.SaveModeFile(path));

  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  back.mode = ov::kModePickArmyB;
  ASSERT_TRUE(back.OpenModeFile(path));
  EXPECT_EQ(back.armyName, "0-Day Raiders");
  EXPECT_EQ(back.armySoundSet, 1);
  // The units the file should hold: the first 100 in slot order, the last of them from slot 148.
  std::vector<const CArmy*> kept;
  for (const auto& u : doc.armyUnits)
    if (u && kept.size() < 100) kept.push_back(u.get());
  ASSERT_EQ(kept.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(back.armyUnits[i]) << i;
    EXPECT_EQ(back.armyUnits[i]->name, kept[i]->name) << i;
    EXPECT_EQ(back.armyUnits[i]->FieldPosition(), kept[i]->FieldPosition()) << i;
  }
  EXPECT_FALSE(back.armyUnits[100]);
  // Looks a unit up by name, because its slot changes when the gaps close. It reads the slots
  // without a null check, so the loop above must first have proved all 100 filled.
  auto storedAt = [&](const std::string& name) {
    for (int i = 0; i < 100; ++i)
      if (back.armyUnits[i]->name[0] == name) return i;
    return -1;
  };
  EXPECT_EQ(back.armyUnits[storedAt("R7")]->Carrier(), storedAt("R19"));
  EXPECT_EQ(storedAt("R19"), 13);
  EXPECT_EQ(back.armyUnits[storedAt("R30")]->Carrier(), -1);
}

// ---- The commands ------------------------------------------------------------------

TEST_F(ModeFilesTest, CommandsUseEachModesDialogAndFileName) {
  struct Case {
    int mode;
    // Points to the field that remembers the path for this kind of file, so that one loop can
    // check all modes.
    std::string COVDoc::*member;
    const char* defaultName;
    const char* extension;
    const char* filter;
  };
  // The two battlefield modes share one remembered path, and so do the two Pick Army modes, while
  // placement files have one for each side.
  const Case cases[] = {
      {0, &COVDoc::battlefieldFileName, "bfield.btt", "btt",
       "Kestrava Battlefield File (*.btt) | *.btt; ||"},
      {5, &COVDoc::battlefieldFileName, "bfield.btt", "btt",
       "Kestrava Battlefield File (*.btt) | *.btt; ||"},
      {1, &COVDoc::armyFileName, "army.arm", "arm", "Kestrava Army File (*.arm) | *.arm; ||"},
      {2, &COVDoc::armyFileName, "army.arm", "arm", "Kestrava Army File (*.arm) | *.arm; ||"},
      {3, &COVDoc::placementFileNameA, "army.pla", "pla",
       "Kestrava Side A Placement File (*.pla) | *.pla; ||"},
      {4, &COVDoc::placementFileNameB, "army.plb", "plb",
       "Kestrava Side B Placement File (*.plb) | *.plb; ||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.mode = c.mode;
    d.currentArmySide = c.mode == ov::kModePickArmyB || c.mode == ov::kModePlaceArmyB ? 1 : 0;
    // Cancelled, all three change nothing.
    d.OnOpenModeFile();
    d.OnSaveModeFile();
    d.OnSaveModeFileAs();
    // With no answer queued, the fake dialog acts as cancelled. Plain Save asks too at this point,
    // because no path is remembered yet.
    ASSERT_EQ(p.fileRequests.size(), 3u);
    for (const auto& r : p.fileRequests) {
      EXPECT_EQ(r.initialName, c.defaultName);
      EXPECT_EQ(r.folder, "");
      EXPECT_EQ(r.defaultExtension, c.extension);
      EXPECT_EQ(r.filter, c.filter);
    }
    EXPECT_FALSE(p.fileRequests[0].save);
    EXPECT_TRUE(p.fileRequests[1].save);
    EXPECT_TRUE((d.*c.member).empty());
    EXPECT_TRUE(dir.Files().empty());

    // Save As remembers the choice; Save then writes there without asking.
    const std::string path = dir / (std::string("mine.") + c.extension);
    p.fileAnswers.push_back(path);
    d.OnSaveModeFileAs();
    EXPECT_EQ(d.*c.member, path);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Removed so that the next check proves that Save wrote the file again and did not just find
    // the one from Save As.
    std::filesystem::remove(path);
    d.OnSaveModeFile();
    EXPECT_TRUE(std::filesystem::exists(path));
    // Three cancelled requests and one answered Save As; the plain Save has added none.
    EXPECT_EQ(p.fileRequests.size(), 4u);
    // Open starts at the file's name and remembers the choice.
    d.*c.member = "C:\\old\\" + std::string(c.defaultName);
    p.fileAnswers.push_back(path);
    d.OnOpenModeFile();
    EXPECT_EQ(p.fileRequests.back().initialName, c.defaultName);
    EXPECT_EQ(p.fileRequests.back().folder, "C:\\old");  // the dialog opens where it is
    EXPECT_EQ(d.*c.member, path);
    // No answer is left, so this request is cancelled and writes nothing. It is made only to see
    // that Save As starts from the path just opened.
    d.OnSaveModeFileAs();
    EXPECT_EQ(p.fileRequests.back().initialName, path);
    EXPECT_TRUE(p.messages.empty());
    // The next mode uses the same folder and begins by checking that it is empty.
    std::filesystem::remove(path);
  }
}

}  // namespace
