// The terrain editor's rules in core: storing with every limit, the changes-to rules,
// copying to a range and from a slot, defaults, the effect list, the tile coordinates on
// both sheet layouts, the import and what the battlefield is told afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "editors/EditorSlots.h"
#include "editors/TerrainFields.h"
#include "model/COVDoc.h"
#include "modes/TerrainPalette.h"
#include "support/CaseNames.h"

namespace {

using ov::test::PrintTo;

using ov::PageStep;
using ov::TerrainFields;

// Gives each test a fresh document on a fake platform. The tests reach the records in two ways:
// through the ov:: functions, which work on the document and a TerrainFields value, and directly
// through Terrain(), to set up a record or to see what was really written.
class TerrainEditorTest : public ::testing::Test {
 protected:
  // A fresh terrain holds changesTo -1, which loading and storing replace with the slot's own
  // number. Presetting the own number keeps that replacement out of tests about other values; a
  // test about the unset value writes -1 itself.
  TerrainEditorTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-terrain-editor-test")) {
    for (int s = 0; s < ov::kTerrainSlots; ++s) doc->terrainTypes[size_t(s)].changesTo = s;
  }
  // Returns a reference into the document's table, so writes through it change the document. The
  // index is not checked: the slot must lie in 0 to kTerrainSlots - 1.
  CTerrain& Terrain(int slot) { return doc->terrainTypes[size_t(slot)]; }

  // Declared before doc, because members are built in this order and destroyed in reverse: the
  // platform exists when the document is constructed with it and outlives it.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- Storing ---------------------------------------------------------------------

struct StoreCase {
  const char* name;
  // Changes the loaded fields as a user's typing would; what it leaves alone is stored back as
  // loaded.
  std::function<void(TerrainFields&)> enter;
  // Looks at the stored record rather than at reloaded fields, so the encoding is tested too.
  std::function<void(const CTerrain&)> check;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class TerrainStoreTest : public TerrainEditorTest,
                         public ::testing::WithParamInterface<StoreCase> {};

// Takes slot 40 through load, enter and store. The slot number matters to the last case, where an
// out-of-table changes-to value of 1500 must come back as 40.
TEST_P(TerrainStoreTest, StoresTheLimitedValues) {
  TerrainFields f = ov::LoadTerrainFields(*doc, 40);
  GetParam().enter(f);
  ov::StoreTerrainFields(*doc, 40, f);
  GetParam().check(Terrain(40));
}

// The damageEffect field holds a position in the effect list, not the effect number, so the cases
// look the position up by its text. An unknown text gives -1, which the store writes as effect 1,
// so a misspelt text here fails the checks for effects 11 and 9.
int EffectItem(const char* text) {
  for (size_t i = 0; i < ov::kTerrainEffectItems.size(); ++i)
    if (std::string(ov::kTerrainEffectItems[i]) == text) return int(i);
  return -1;
}

// The ammo field counts from 1 and the record from 0: 2 is stored as 1, while 0 and 9 both lie
// outside the list and are stored as 7. The movement item is limited to 0 to 7 even from INT_MIN
// and INT_MAX. Item 2 of the sizes is stored as size 3. With no item chosen the two lists differ:
// the effect becomes 1, the size stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Examples, TerrainStoreTest,
    ::testing::Values(
        StoreCase{"DamageMin30Max10",
                  [](TerrainFields& f) {
                    // A minimum above the maximum pulls the maximum up: 30 and 10 are stored as 30
                    // and 30.
                    f.damageMin = 30;
                    f.damageMax = 10;
                  },
                  [](const CTerrain& terrain) {
                    EXPECT_EQ(terrain.DamageMin(), 30);
                    EXPECT_EQ(terrain.DamageMax(), 30);
                  }},
        StoreCase{"DamageBeyond100",
                  [](TerrainFields& f) {
                    // These four are signed percentages with limits at both ends, -100 and 100, so
                    // -101 is already one too low.
                    f.damageMin = -150;
                    f.damageMax = 150;
                    f.damageSave = -101;
                    f.stunSave = 300;
                  },
                  [](const CTerrain& terrain) {
                    EXPECT_EQ(terrain.DamageMin(), -100);
                    EXPECT_EQ(terrain.DamageMax(), 100);
                    EXPECT_EQ(terrain.DamageSave(), -100);
                    EXPECT_EQ(terrain.StunSave(), 100);
                  }},
        StoreCase{"StunDuration0And20",
                  [](TerrainFields& f) {
                    // The duration's limits are 1 and 15: 0 is raised to 1 and 20 lowered to 15.
                    f.stunDurationMin = 0;
                    f.stunDurationMax = 20;
                  },
                  [](const CTerrain& terrain) {
                    EXPECT_EQ(terrain.StunDurationMin(), 1);
                    EXPECT_EQ(terrain.StunDurationMax(), 15);
                  }},
        StoreCase{"StunDuration9And3KeepTheirOrder",
                  [](TerrainFields& f) {
                    // Both durations share one byte, the maximum in the high four bits and the
                    // minimum in the low four, so 3 and 9 give 0x39. Unlike the damage pair, a
                    // minimum above the maximum is not corrected.
                    f.stunDurationMin = 9;
                    f.stunDurationMax = 3;
                  },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.stunDuration, 0x39); }},
        StoreCase{"MovementItemAtTheLargestNumber",
                  [](TerrainFields& f) { f.movementModifier = INT_MAX; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.MovementModifierIndex(), 7); }},
        StoreCase{"MovementItemAtTheSmallestNumber",
                  [](TerrainFields& f) { f.movementModifier = INT_MIN; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.MovementModifierIndex(), 0); }},
        StoreCase{"AmmoType9", [](TerrainFields& f) { f.ammoType = 9; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.AmmoType(), 7); }},
        StoreCase{"AmmoType0", [](TerrainFields& f) { f.ammoType = 0; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.AmmoType(), 7); }},
        StoreCase{"AmmoType2", [](TerrainFields& f) { f.ammoType = 2; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.AmmoType(), 1); }},
        StoreCase{"FireBallItemIsEffect11",
                  [](TerrainFields& f) { f.damageEffect = EffectItem("Creates Fire Ball"); },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.damageEffect, 11); }},
        StoreCase{"DisruptorItemIsEffect9",
                  [](TerrainFields& f) { f.damageEffect = EffectItem("Produces Disruptor"); },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.damageEffect, 9); }},
        StoreCase{"NoEffectItemWritesEffect1", [](TerrainFields& f) { f.damageEffect = -1; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.damageEffect, 1); }},
        StoreCase{"SizeItem", [](TerrainFields& f) { f.damageArea = 2; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.DamageArea(), 3); }},
        StoreCase{"NoSizeItemKeepsTheSize", [](TerrainFields& f) { f.damageArea = -1; },
                  // The default terrain holds size 0.
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.DamageArea(), 0); }},
        StoreCase{"UnsignedLimits",
                  [](TerrainFields& f) {
                    // Toughness is the one value here with a lower limit of 1; the others are
                    // entered at or above their upper limit of 100. The medium chance of exactly
                    // 100 shows that the limit itself is allowed.
                    f.toughness = 0;
                    f.save = 101;
                    f.hits = 250;
                    f.visibilityReduction = 200;
                    f.firePowerReduction = 101;
                    f.triggerChanceSmall = 101;
                    f.triggerChanceMedium = 100;
                    f.triggerChanceLarge = 1000;
                    f.damageStrength = 120;
                    f.stunChance = 255;
                  },
                  [](const CTerrain& terrain) {
                    EXPECT_EQ(terrain.toughness, 1);
                    EXPECT_EQ(terrain.save, 100);
                    EXPECT_EQ(terrain.hits, 100);
                    EXPECT_EQ(terrain.visibilityReduction, 100);
                    EXPECT_EQ(terrain.firePowerReduction, 100);
                    EXPECT_EQ(terrain.triggerChanceSmall, 100);
                    EXPECT_EQ(terrain.triggerChanceMedium, 100);
                    EXPECT_EQ(terrain.triggerChanceLarge, 100);
                    EXPECT_EQ(terrain.damageStrength, 100);
                    EXPECT_EQ(terrain.stunChance, 100);
                  }},
        StoreCase{"ListsAndEntryBoxes",
                  [](TerrainFields& f) {
                    f.movementModifier = 7;
                    f.pathLeft = 2;
                    // The field says who can enter, the record who is barred, so false here must
                    // set the vehicles' flag. The field for non-vehicles is not touched and their
                    // flag must stay clear.
                    f.vehiclesCanEnter = false;
                    f.water = true;
                    f.blocksFireAndScans = true;
                    f.onlyTriggersOnce = false;
                  },
                  [](const CTerrain& terrain) {
                    // Item 7, the last of the movement list, is the impassable one.
                    EXPECT_EQ(terrain.MovementModifierIndex(), CTerrain::kImpassable);
                    EXPECT_EQ(terrain.PathLeft(), 2);
                    EXPECT_TRUE(terrain.VehiclesBarred());
                    EXPECT_FALSE(terrain.NonVehiclesBarred());
                    EXPECT_TRUE(terrain.Water());
                    EXPECT_TRUE(terrain.BlocksFireAndScans());
                    EXPECT_FALSE(terrain.OnlyTriggersOnce());
                  }},
        StoreCase{"ChangesToOutsideTheTableIsTheOwnSlot",
                  [](TerrainFields& f) { f.changesTo = 1500; },
                  [](const CTerrain& terrain) { EXPECT_EQ(terrain.changesTo, 40); }}),
    ov::test::CaseName());

// Values inside the limits must survive a load and a store unchanged, otherwise opening a terrain
// and storing it without an edit would alter the document.
TEST_F(TerrainEditorTest, LoadShowsPlainValuesAndStoringThemChangesNothing) {
  CTerrain& t = Terrain(300);
  t.name = "Lava";
  t.toughness = 20;  // the default 0 is below the field's limit
  // A set value other than the own slot, so that both the number and the other slot's name can be
  // checked in the fields.
  t.changesTo = 12;
  t.SetDangerous(true);
  t.damageEffect = 10;
  t.SetDamageArea(2);
  t.SetDamageMin(-20);
  t.SetDamageMax(40);
  t.SetStunSave(-5);
  t.SetAmmoType(6);
  t.SetNonVehiclesBarred(true);
  t.SetMovementModifierIndex(3);
  t.stunDuration = 0x42;
  // A copy, not a reference: the store below writes to slot 300 itself, and the comparison needs
  // the earlier state.
  const CTerrain before = t;

  const TerrainFields f = ov::LoadTerrainFields(*doc, 300);
  EXPECT_EQ(f.changesTo, 12);
  // The name is looked up in slot 12, the target, and not in the slot being shown.
  EXPECT_EQ(f.changesToName, "EmptyTerrainSlot#12");
  // Effect 10 need not be item 10 of the list, so the item's text is compared instead of its
  // position.
  EXPECT_EQ(std::string(ov::kTerrainEffectItems[size_t(f.damageEffect)]), "Produces Yellow Splat");
  // Size 2 is item 1, as the size list starts at size 1.
  EXPECT_EQ(f.damageArea, 1);
  EXPECT_EQ(f.damageMin, -20);
  EXPECT_EQ(f.damageMax, 40);
  EXPECT_EQ(f.stunSave, -5);
  // The stored 6 shows as 7, since the field counts from 1.
  EXPECT_EQ(f.ammoType, 7);
  EXPECT_TRUE(f.vehiclesCanEnter);
  EXPECT_FALSE(f.nonVehiclesCanEnter);
  EXPECT_EQ(f.movementModifier, 3);
  // 0x42 splits into a low half of 2 for the minimum and a high half of 4 for the maximum.
  EXPECT_EQ(f.stunDurationMin, 2);
  EXPECT_EQ(f.stunDurationMax, 4);

  ov::StoreTerrainFields(*doc, 300, f);
  // Compares the whole record, so a value missing from the checks above is still covered.
  EXPECT_EQ(Terrain(300), before);
}

// The limits act while storing, so the user sees them after the fields are loaded again. The ammo
// field shows the same: 9 is stored as 7 and comes back as 8.
TEST_F(TerrainEditorTest, StunDurationShowsLimitedAfterTheStore) {
  TerrainFields f = ov::LoadTerrainFields(*doc, 8);
  f.stunDurationMin = 0;
  f.stunDurationMax = 20;
  ov::StoreTerrainFields(*doc, 8, f);
  // Replaces the typed 0 and 20 in f; the second store below then starts from the limited values.
  f = ov::LoadTerrainFields(*doc, 8);
  EXPECT_EQ(f.stunDurationMin, 1);
  EXPECT_EQ(f.stunDurationMax, 15);
  f.ammoType = 9;
  ov::StoreTerrainFields(*doc, 8, f);
  EXPECT_EQ(ov::LoadTerrainFields(*doc, 8).ammoType, 8);
}

TEST_F(TerrainEditorTest, UnsetChangesToShowsAndStoresTheOwnSlot) {
  // Undoes the fixture's preset for this slot.
  Terrain(77).changesTo = -1;
  const TerrainFields f = ov::LoadTerrainFields(*doc, 77);
  EXPECT_EQ(f.changesTo, 77);
  EXPECT_EQ(f.changesToName, "EmptyTerrainSlot#77");
  // Storing writes the shown 77 over the -1, so an unset value does not survive a store even when
  // the user changes nothing.
  ov::StoreTerrainFields(*doc, 77, f);
  EXPECT_EQ(Terrain(77).changesTo, 77);
}

TEST_F(TerrainEditorTest, EffectAndSizeWithNoItemShowNone) {
  // No item of the list stands for effect 12. The field shows -1, and the store then writes effect
  // 1, so the 12 is lost.
  Terrain(5).damageEffect = 12;
  // Clearing the mask's bits gives size 0, which the list, starting at size 1, cannot show. The
  // cast is needed because ~ yields an int.
  Terrain(5).terrainFlags &= uint8_t(~CTerrain::kDamageAreaMask);  // size 0
  const TerrainFields f = ov::LoadTerrainFields(*doc, 5);
  EXPECT_EQ(f.damageEffect, -1);
  EXPECT_EQ(f.damageArea, -1);
  ov::StoreTerrainFields(*doc, 5, f);
  EXPECT_EQ(Terrain(5).damageEffect, 1);
  EXPECT_EQ(Terrain(5).DamageArea(), 0) << "left as it was";
}

// ---- Paging, typing and the coordinates --------------------------------------------

TEST(TerrainSlotsTest, PagingTypingAndCoordinates) {
  // A typed number is brought to the nearest end of the table: 1500 to 999, -3 to 0.
  EXPECT_EQ(ov::TypedSlot(1500, ov::kLastTerrainSlot), 999);
  EXPECT_EQ(ov::TypedSlot(-3, ov::kLastTerrainSlot), 0);
  // A step past an end stops on it: 995 + 10 would be 1005 and gives 999, 42 - 100 gives 0. The
  // 899 case lands on 999 exactly.
  EXPECT_EQ(ov::PageTarget(995, PageStep::kForward10, ov::kLastTerrainSlot), 999);
  EXPECT_EQ(ov::PageTarget(42, PageStep::kBack100, ov::kLastTerrainSlot), 0);
  EXPECT_EQ(ov::PageTarget(899, PageStep::kForward100, ov::kLastTerrainSlot), 999);
  // On the end itself there is nowhere to go, and the answer is nullopt rather than the same slot,
  // so a caller must test it before use.
  EXPECT_EQ(ov::PageTarget(999, PageStep::kForward1, ov::kLastTerrainSlot), std::nullopt);
  EXPECT_EQ(ov::PageTarget(0, PageStep::kBack1, ov::kLastTerrainSlot), std::nullopt);
  // Tiles are 25 pixels wide and high. In layout 0, slot 37 lies in the top row at 37 * 25 = 925.
  EXPECT_EQ(ov::TerrainCoordinatesText(37, 0), "Bitmap Coordinates:  (925,0)-(950,25)");
  // Layout 1 has ten tiles to a row: slot 37 is column 7 of row 3, which gives 175 and 75.
  EXPECT_EQ(ov::TerrainCoordinatesText(37, 1), "Bitmap Coordinates:  (175,75)-(200,100)");
  // The last slot is column 9 of row 99: 9 * 25 = 225 and 99 * 25 = 2475.
  EXPECT_EQ(ov::TerrainTileOrigin(999, 1).x, 225);
  EXPECT_EQ(ov::TerrainTileOrigin(999, 1).y, 2475);
}

TEST_F(TerrainEditorTest, CoordinatesFollowTheDocumentsSheetLayout) {
  // The load takes the layout from the document, so the same slot 37 now reads as in layout 1.
  doc->narrowTerrainSheet = 1;
  EXPECT_EQ(ov::LoadTerrainFields(*doc, 37).coordinatesText,
            "Bitmap Coordinates:  (175,75)-(200,100)");
}

// ---- Copying ---------------------------------------------------------------------------

struct RangeCase {
  const char* name;
  // Both ends belong to the range; step is the distance between written slots.
  int first, last, step;
  // The slots that must be written, and their number must equal the function's return value. Slot
  // 3 must not appear, since the test uses it as the shown terrain that stays untouched.
  std::vector<int> written;
};

class TerrainCopyRangeTest : public TerrainEditorTest,
                             public ::testing::WithParamInterface<RangeCase> {};

// Checks the whole table and not just the listed slots, so a write outside the expected ones is
// found as well.
TEST_P(TerrainCopyRangeTest, WritesExactlyTheseSlots) {
  const RangeCase& c = GetParam();
  TerrainFields f = ov::LoadTerrainFields(*doc, 3);
  f.name = "Copied";
  f.hits = 55;
  // The last argument stands for the changes-to box; with false each target keeps its own value.
  EXPECT_EQ(ov::CopyTerrainFieldsToRange(*doc, f, c.first, c.last, c.step, false),
            int(c.written.size()));
  for (int s = 0; s < ov::kTerrainSlots; ++s) {
    const bool expected = std::find(c.written.begin(), c.written.end(), s) != c.written.end();
    // ASSERT stops at the first wrong slot; a range off by one could otherwise report a failure
    // for slot after slot.
    ASSERT_EQ(Terrain(s).name == "Copied", expected) << "slot " << s;
    if (expected) {
      EXPECT_EQ(Terrain(s).hits, 55);
    }
    EXPECT_EQ(Terrain(s).changesTo, s) << "no changes-to value without the box";
  }
  EXPECT_EQ(Terrain(3).name, "EmptyTerrainSlot#3") << "the shown terrain is not stored";
}

// From 10 to 22 in steps of 5 the next slot after 20 would be 25, so 20 is the last written. Step
// 0 writes the first slot and ends instead of repeating it. A last slot of 1000 refuses the whole
// copy, although 990 to 999 exist. Step 100 is the largest accepted; 101 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TerrainCopyRangeTest,
    ::testing::Values(
        RangeCase{"From10To20Step5", 10, 20, 5, {10, 15, 20}},
        RangeCase{"From10To22Step5", 10, 22, 5, {10, 15, 20}},
        RangeCase{"Step0WritesTheFirstOnly", 10, 20, 0, {10}},
        RangeCase{"FirstEqualsLast", 500, 500, 7, {500}},
        RangeCase{"From20To10Nothing", 20, 10, 5, {}},
        RangeCase{"LastOutsideNothing", 990, 1000, 1, {}},
        RangeCase{"StepAbove100Nothing", 0, 999, 101, {}},
        RangeCase{"Step100", 0, 999, 100, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}}),
    ov::test::CaseName());

TEST_F(TerrainEditorTest, CopyToRangeWithChangesToGivesUnsetTargetsTheirOwnSlot) {
  // With the box set, targets 10 and 20 take the entered 600, but a target that was unset gets its
  // own number 15 instead.
  Terrain(15).changesTo = -1;
  TerrainFields f = ov::LoadTerrainFields(*doc, 3);
  f.changesTo = 600;
  ov::CopyTerrainFieldsToRange(*doc, f, 10, 20, 5, true);
  EXPECT_EQ(Terrain(10).changesTo, 600);
  EXPECT_EQ(Terrain(15).changesTo, 15);
  EXPECT_EQ(Terrain(20).changesTo, 600);
}

TEST_F(TerrainEditorTest, CopyFromASlotTakesEveryValue) {
  CTerrain& source = Terrain(200);
  source.name = "Barbed Wire";
  source.hits = 33;
  source.changesTo = 201;
  source.SetDangerous(true);
  source.SetHiddenFromGamer(true);
  source.SetVehiclesBarred(true);
  source.SetMovementModifierIndex(4);
  source.terrainFlags &= uint8_t(~CTerrain::kDamageAreaMask);  // size 0
  source.SetDamageMin(-30);
  source.stunDuration = 0x53;
  source.triggerChanceLarge = 90;

  // Copies from slot 200 to slot 9, without the changes-to value.
  ASSERT_TRUE(ov::CopyTerrainStats(*doc, 200, 9, false));
  CTerrain expected = source;
  expected.changesTo = 9;
  // A source of size 0 arrives as size 1, unlike a store with no size item, which leaves the
  // target's size alone.
  expected.SetDamageArea(1);
  EXPECT_EQ(Terrain(9), expected);

  ASSERT_TRUE(ov::CopyTerrainStats(*doc, 200, 10, true));
  EXPECT_EQ(Terrain(10).changesTo, 201);
  // A source outside the table, on either side, is refused with false.
  EXPECT_FALSE(ov::CopyTerrainStats(*doc, 1000, 10, true));
  EXPECT_FALSE(ov::CopyTerrainStats(*doc, -1, 10, true));
}

TEST_F(TerrainEditorTest, SingleValuesAndDefaults) {
  ov::StoreTerrainChangesTo(*doc, 12, 44);
  EXPECT_EQ(Terrain(12).changesTo, 44);
  // A number outside the table means the own slot, as in the full store.
  ov::StoreTerrainChangesTo(*doc, 12, -5);
  EXPECT_EQ(Terrain(12).changesTo, 12);
  ov::StoreTerrainName(*doc, 12, "Marsh");
  EXPECT_EQ(Terrain(12).name, "Marsh");

  Terrain(12).hits = 100;
  ov::DefaultTerrain(*doc, 12);
  CTerrain expected;
  expected.name = "EmptyTerrainSlot#12";
  // The default record is a newly constructed terrain plus the numbered name, so the changesTo
  // written above is unset again. The fields still show 12, because the load replaces -1.
  EXPECT_EQ(Terrain(12), expected);
  EXPECT_EQ(ov::LoadTerrainFields(*doc, 12).changesTo, 12);

  Terrain(999).name = "Last";
  ov::DefaultAllTerrain(*doc);
  EXPECT_EQ(Terrain(999).name, "EmptyTerrainSlot#999");
  EXPECT_EQ(Terrain(0).changesTo, -1);
}

// ---- Import and the battlefield ----------------------------------------------------------

TEST_F(TerrainEditorTest, ImportSetsTheRangeAndRunsTheTerrainFileCommand) {
  ovtest::TempFolder dir;
  COVDoc other(platform, dir.path().string());
  for (int s = 0; s < ov::kTerrainSlots; ++s)
    other.terrainTypes[size_t(s)].name = "File#" + std::to_string(s);
  ASSERT_TRUE(other.WriteTerrainFile(dir / "t.trr", 0, 1000));
  // Drops what writing the file recorded, so the count of file requests below belongs to the
  // import.
  platform.ClearRecords();
  // Must be queued before the import, which asks the platform for the file name.
  platform.fileAnswers.push_back(dir / "t.trr");

  // The three numbers are the first and last slot to fill and the first entry to take from the
  // file: slot 990 gets entry 0 and slot 999 entry 9.
  EXPECT_TRUE(ov::ImportTerrain(*doc, {990, 999, 0}));
  ASSERT_EQ(platform.fileRequests.size(), 1u);
  EXPECT_EQ(Terrain(989).name, "EmptyTerrainSlot#989");
  EXPECT_EQ(Terrain(990).name, "File#0");
  EXPECT_EQ(Terrain(999).name, "File#9");
  EXPECT_EQ(Terrain(999).changesTo, 999) << "an unset changes-to value after a whole read";
  // The range lives in the document during the command and is back at its start afterwards; a
  // leftover 990 would carry over to a later read.
  EXPECT_EQ(doc->terrainImportRange.first, 0);

  // A last slot of 1000 is refused before the user is asked for a file, so the count of requests
  // stays at 1.
  EXPECT_FALSE(ov::ImportTerrain(*doc, {0, 1000, 0}));
  EXPECT_EQ(platform.fileRequests.size(), 1u);
}

TEST_F(TerrainEditorTest, ClosingTheEditorRebuildsTheFieldImage) {
  // Set to valid first, so that the 0 below proves the call cleared it.
  doc->fieldImageValid = 1;
  ov::ShowTerrainEdits(*doc);
  EXPECT_EQ(doc->fieldImageValid, 0);
  EXPECT_EQ(platform.updateAllViewsCount, 1);
}

}  // namespace
