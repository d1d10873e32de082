// The weapon and terrain reports, and the file choice all four reports share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FakePlatform.h"
#include "ReportLines.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"
#include "reports/ArmyStats.h"
#include "reports/ReportText.h"
#include "reports/TerrainStats.h"
#include "reports/UnitStats.h"
#include "reports/WeaponStats.h"

namespace {

namespace fs = std::filesystem;
using ovtest::CountLines;
using ovtest::Lines;
using ovtest::ReportLines;
using ovtest::Section;

// Closing line of a weapon or terrain block. The default-document tests count lines equal to it to
// learn how many blocks were written, so its length of 31 has to match the reports exactly.
const std::string kHyphens(31, '-');

// Renders one slot by itself, so a test can compare a single block without building the whole
// report. The slot number goes in beside the record because the heading prints it, as in "Weapon
// 3: Probe".
std::string WeaponBlock(const COVDoc& doc, int slot) {
  std::string out;
  ov::AppendWeaponBlock(out, doc, slot, doc.weapons[slot]);
  return out;
}

std::string TerrainBlock(const COVDoc& doc, int slot) {
  std::string out;
  ov::AppendTerrainBlock(out, doc, slot, doc.terrainTypes[slot]);
  return out;
}

// ---------------------------------------------------------------------------
// Line writer and table lookups

TEST(ReportText, EveryLineEndsInCrLfAndNothingElse) {
  // The buffer is appended to, so the second call also shows that earlier text stays. The single
  // space comes back as " \r\n", which means a blank-looking line is neither trimmed nor dropped.
  std::string out;
  ov::WriteReportLine(out, "a");
  ov::WriteReportLine(out, " ");
  EXPECT_EQ(out, "a\r\n \r\n");
}

// An index outside the table gives the fallback label, " #" and the number instead of an element.
// The index is signed: with two entries, 2 is the first one past the end, and -1 is printed as -1
// rather than as a large unsigned value.
TEST(ReportText, IndexOutsideTableNamesItsNumber) {
  const std::array<std::string, 2> table = {"zero", "one"};
  EXPECT_EQ(ov::TableEntry(table, 1, "Unknown"), "one");
  EXPECT_EQ(ov::TableEntry(table, 2, "Unknown"), "Unknown #2");
  EXPECT_EQ(ov::TableEntry(table, -1, "Unknown"), "Unknown #-1");
}

// ---------------------------------------------------------------------------
// Weapons

class WeaponReport : public ::testing::Test {
 protected:
  // Declared before doc because members are built in declaration order and doc's constructor takes
  // the platform.
  ov::FakePlatform platform;
  COVDoc doc{platform, "/tmp/ov-report-test"};
};

TEST_F(WeaponReport, DefaultDocumentWrites200DefaultBlocks) {
  const Lines lines = ReportLines(ov::WeaponStatsText(doc));
  EXPECT_EQ(CountLines(lines, kHyphens), 200);
  // A default block has 24 lines, so 25 lines cover block 0 and the heading of block 1, which
  // shows that nothing stands between two blocks.
  const Lines first(lines.begin(), lines.begin() + 25);
  EXPECT_EQ(first, (Lines{"Weapon 0: EmptyWeaponSlot#0",
                          "  Cannot not see it firing",
                          "  Produces No End Effect",
                          "  Number of Attacks : 1",
                          "  Ammo : Energy Cells",
                          "    Enough for 100 Attacks",
                          "  Range",
                          "    Short  : 0 - 5",
                          "    Medium : 6 - 14",
                          "    Long   : 15",
                          "    Short Range To Hit Bonus : 0",
                          "    Long Range To Hit Bonus  : 0",
                          "  Damage Strength : 50",
                          "    Short Range Damage Bonus : 0",
                          "    Long Range Damage Bonus  : 0",
                          "    Damage : 1 - 4",
                          "    Damage Save : 0",
                          "  Stun Chance : 0",
                          "Effective on Biological Units",
                          "Effective on Mechanical Units",
                          "Effective on Vehicles",
                          "Effective on Non-vehicles",
                          "Bitmap Location (0,0)-(50,50)",
                          kHyphens,
                          "Weapon 1: EmptyWeaponSlot#1"}));
  EXPECT_EQ(lines.back(), kHyphens);
  // With no end anchor the section runs to the end of the report, so a size of 24 also shows that
  // nothing follows the last block. Index 22 is the line before the hyphens. Slot 199 is 19 * 10 +
  // 9, which fits ten icons of 50 pixels to a row: left 9 * 50 = 450, top 19 * 50 = 950.
  const Lines last = Section(lines, "Weapon 199:");
  ASSERT_EQ(last.size(), 24u);
  EXPECT_EQ(last[22], "Bitmap Location (450,950)-(500,1000)");
}

// One row of a table-driven test: a label for the failure trace, a change made to a fresh weapon,
// and the exact lines the chosen section must then hold.
struct WeaponCase {
  const char* what;
  std::function<void(CWeapons&)> setup;
  Lines expected;
};

// Checks the lines between two anchors of the block of a weapon set up by each case.
void CheckWeaponSections(COVDoc& doc, const std::vector<WeaponCase>& cases, std::string_view from,
                         std::string_view to = {}) {
  // Slot 3 is replaced by a newly constructed weapon for each case, so no field leaks from one
  // case into the next. That also discards what the document had put in the slot, such as its icon
  // position, so expected lines have to follow the defaults of CWeapons itself. The start anchor's
  // line belongs to the section, the end anchor's line does not.
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE(c.what);
    doc.weapons[3] = CWeapons();
    doc.weapons[3].name = "Probe";
    c.setup(doc.weapons[3]);
    EXPECT_EQ(Section(ReportLines(WeaponBlock(doc, 3)), from, to), c.expected);
  }
}

// The section starts at the first indented line, which skips the heading, and stops before the
// attack count. Cases leave unset fields at their defaults, so shot type 0 gives "Cannot not see
// it firing" and effect 0 gives "Produces No End Effect".
TEST_F(WeaponReport, ShotAndEffectLines) {
  auto shot = [](int type, int colour) {
    return [=](CWeapons& w) {
      w.shotType = uint8_t(type);
      // The colour sits just above bit 0 of the flag byte, so yellow, 1, is stored as 2. Assigning
      // the whole byte clears the other flags, which keeps terrain, spotter and movement lines out
      // of the colour cases.
      w.weaponFlags = uint8_t(colour << 1);
    };
  };
  auto effect = [](int e, int area) {
    return [=](CWeapons& w) {
      w.shotEffect = uint8_t(e);
      // The printed side is 2 * area - 1, so areas 1, 2 and 3 give 1x1, 3x3 and 5x5. Only effects
      // 4 and 11 get a size line here; effect 6 with area 3 gets none.
      w.explosionArea = uint8_t(area);
    };
  };
  // Sets the raw byte so that flags can be combined freely. The moved and charged flags are not
  // independent lines: each has its own sentence when alone, and the two together give one third
  // sentence, "Can only be used if Unit Charges".
  auto flags = [](uint8_t f) { return [=](CWeapons& w) { w.weaponFlags = f; }; };
  const std::vector<WeaponCase> cases = {
      {"thin laser red",
       shot(4, 0),
       {"  Fires Thin Laser", "    Laser is Red", "  Produces No End Effect"}},
      {"thick laser yellow",
       shot(7, 1),
       {"  Fires Thick Laser", "    Laser is Yellow", "  Produces No End Effect"}},
      {"double laser green",
       shot(8, 2),
       {"  Fires Double Laser", "    Laser is Green", "  Produces No End Effect"}},
      {"solid laser, fourth colour value",
       shot(10, 3),
       {"  Fires Solid Laser", "  Produces No End Effect"}},
      {"not a laser, colour set", shot(5, 1), {"  Fires Flaming Ball", "  Produces No End Effect"}},
      {"not a laser, shot type 9",
       shot(9, 2),
       {"  Fires Stream of Flames", "  Produces No End Effect"}},
      {"explosion area 2",
       effect(4, 2),
       {"  Cannot not see it firing", "  Creates Explosion", "    Size of Explosion : 3x3"}},
      {"fire ball area 3",
       effect(11, 3),
       {"  Cannot not see it firing", "  Creates Fire Ball", "    Size of Fire Ball : 5x5"}},
      {"explosion area 1",
       effect(4, 1),
       {"  Cannot not see it firing", "  Creates Explosion", "    Size of Explosion : 1x1"}},
      {"other effect never sized", effect(6, 3), {"  Cannot not see it firing", "  Billows Smoke"}},
      {"ignores terrain, spotter",
       flags(CWeapons::kIgnoresTerrain | CWeapons::kUsesSpotter),
       {"  Cannot not see it firing", "  Produces No End Effect", "  Ignores Terrain",
        "  Uses Spotter"}},
      {"moved and charged",
       flags(CWeapons::kCannotAttackIfMoved | CWeapons::kCanAttackEvenIfCharged),
       {"  Cannot not see it firing", "  Produces No End Effect",
        "  Can only be used if Unit Charges"}},
      {"moved only",
       flags(CWeapons::kCannotAttackIfMoved),
       {"  Cannot not see it firing", "  Produces No End Effect",
        "  Cannot be used if Unit Moves"}},
      {"charged only",
       flags(CWeapons::kCanAttackEvenIfCharged),
       {"  Cannot not see it firing", "  Produces No End Effect",
        "  Can be used even if Unit Charges"}},
      {"damaged effect", effect(12, 2), {"  Cannot not see it firing", "  Unknown Effect #12"}},
      {"damaged shot type", shot(24, 0), {"  Unknown Shot Type #24", "  Produces No End Effect"}},
  };
  CheckWeaponSections(doc, cases, "  ", "  Number of Attacks");
}

// Separates the two sources of a line. Descriptions come from the document's tables, which can be
// edited, while the choice to print a colour or a size, and the wording of the size line, depend
// on the stored index. Comparing description texts instead would break as soon as a text is
// changed.
TEST_F(WeaponReport, DecisionsGoByIndexAndTextsAreTheCurrentOnes) {
  doc.shotDescriptions[7] = "Zaps";
  doc.effectDescriptions[4] = "Goes Bang";
  doc.effectDescriptions[11] = "Creates Explosion";  // a text that reads like effect 4
  doc.ammoTypeNames[2] = "Slugs";
  CWeapons& w = doc.weapons[0];
  w.shotType = 7;
  w.SetLaserColor(CWeapons::kGreen);
  w.shotEffect = 4;
  w.explosionArea = 3;
  w.ammoType = 2;
  Lines lines = ReportLines(WeaponBlock(doc, 0));
  EXPECT_EQ(Section(lines, "  ", "  Ammo"),
            (Lines{"  Zaps", "    Laser is Green", "  Goes Bang", "    Size of Explosion : 5x5",
                   "  Number of Attacks : 1"}));
  EXPECT_EQ(Section(lines, "  Ammo", "    Enough")[0], "  Ammo : Slugs");

  // Effect 11 now carries the usual text of effect 4, yet the size line must still say "Fire
  // Ball". w refers to the slot inside the document, so rendering the block again picks up the
  // change.
  w.shotEffect = 11;
  lines = ReportLines(WeaponBlock(doc, 0));
  EXPECT_EQ(Section(lines, "  Creates Explosion", "  Number"),
            (Lines{"  Creates Explosion", "    Size of Fire Ball : 5x5"}));
}

// Equal minimum and maximum collapse to one number, and a reversed pair such as 4 and 2 is printed
// as stored. For the amount, 1 takes the singular "Attack", 499 is still a count, 500 reads as
// unlimited and 10001 as ERROR. Ammo type 7 is the last name in the table, so 8 falls back to its
// number.
TEST_F(WeaponReport, AttacksAndAmmunition) {
  auto shots = [](int lo, int hi, int ammo, int type) {
    return [=](CWeapons& w) {
      w.minShotsPerFiring = uint8_t(lo);
      w.maxShotsPerFiring = uint8_t(hi);
      w.ammo = ammo;
      w.ammoType = uint8_t(type);
    };
  };
  const std::vector<WeaponCase> cases = {
      {"one shot",
       shots(1, 1, 100, 0),
       {"  Number of Attacks : 1", "  Ammo : Energy Cells", "    Enough for 100 Attacks"}},
      {"one to three",
       shots(1, 3, 500, 7),
       {"  Number of Attacks : 1 - 3", "  Ammo : Plasma Packs", "    Unlimited Attacks"}},
      {"one attack",
       shots(2, 2, 1, 3),
       {"  Number of Attacks : 2", "  Ammo : Rockets", "    Enough for 1 Attack"}},
      {"damaged amount and type",
       shots(4, 2, 10001, 8),
       {"  Number of Attacks : 4 - 2", "  Ammo : Unknown Ammo Type #8",
        "    Enough for ERROR Attacks"}},
      {"499",
       shots(3, 5, 499, 1),
       {"  Number of Attacks : 3 - 5", "  Ammo : Small Arms Bullets",
        "    Enough for 499 Attacks"}},
  };
  CheckWeaponSections(doc, cases, "  Number of Attacks", "  Range");
}

// The medium band is not stored but is what lies between the other two: from short + 1 to long -
// 1. Ranges 5 and 7 leave just 6, printed as one number; 5 and 6 leave nothing, so the line is
// dropped; 5 and 3 would run from 6 to 2 and is dropped too. The long band runs from longRange to
// maxRange and collapses when they are equal, and a short range of 0 prints as "0".
TEST_F(WeaponReport, RangeBands) {
  auto range = [](int s, int l, int m) {
    return [=](CWeapons& w) {
      w.shortRange = uint8_t(s);
      w.longRange = uint8_t(l);
      w.maxRange = uint8_t(m);
    };
  };
  auto bonus = [](int s, int l) {
    return [=](CWeapons& w) {
      w.SetShortRangeToHitBonus(s);
      w.SetLongRangeToHitBonus(l);
    };
  };
  const std::vector<WeaponCase> cases = {
      {"one medium square",
       range(5, 7, 15),
       {"  Range", "    Short  : 0 - 5", "    Medium : 6", "    Long   : 7 - 15"}},
      {"no medium band", range(5, 6, 6), {"  Range", "    Short  : 0 - 5", "    Long   : 6"}},
      {"long starts inside short",
       range(5, 3, 9),
       {"  Range", "    Short  : 0 - 5", "    Long   : 3 - 9"}},
      {"short range 0",
       range(0, 2, 4),
       {"  Range", "    Short  : 0", "    Medium : 1", "    Long   : 2 - 4"}},
      {"wide medium",
       range(2, 10, 10),
       {"  Range", "    Short  : 0 - 2", "    Medium : 3 - 9", "    Long   : 10"}},
  };
  CheckWeaponSections(doc, cases, "  Range", "    Short Range To Hit");
  // The to-hit lines follow the bands directly, so this second pass begins at the anchor where the
  // first one stopped. The value -100 checks that the setter and the report both keep the sign.
  CheckWeaponSections(
      doc,
      {{"signed to-hit bonuses",
        bonus(-100, 35),
        {"    Short Range To Hit Bonus : -100", "    Long Range To Hit Bonus  : 35"}}},
      "    Short Range To Hit", "  Damage Strength");
}

TEST_F(WeaponReport, DamageAndStun) {
  const std::vector<WeaponCase> damage = {
      {"signed damage values",
       [](CWeapons& w) {
         w.damageStrength = 70;
         w.shortRangeDamageBonus = -20;
         w.longRangeDamageBonus = 15;
         // Equal damage ends are not collapsed, unlike attack counts and range bands: -5 and -5
         // print as "-5 - -5".
         w.SetMinDamagePerSquare(-5);
         w.SetMaxDamagePerSquare(-5);
         w.SetDamageSaveMod(-30);
         w.SetFlag(CWeapons::kDamageProrated, true);
       },
       {"  Damage Strength : 70", "    Short Range Damage Bonus : -20",
        "    Long Range Damage Bonus  : 15", "    Damage : -5 - -5", "    Damage Save : -30",
        "    Damage is prorated based on Unit's hits remaining"}},
      {"strength 0 hides the damage lines, prorated or not",
       [](CWeapons& w) {
         // Strength 0 ends this part after its own line. The prorated flag is set as well to show
         // that its line belongs to the hidden group and does not survive alone.
         w.damageStrength = 0;
         w.SetFlag(CWeapons::kDamageProrated, true);
       },
       {"  Damage Strength : 0"}},
  };
  CheckWeaponSections(doc, damage, "  Damage Strength", "  Stun Chance");

  // These sections run to the end of the block, so they also cover the strength line, the target
  // lines, the bitmap line and the closing hyphens. The first case changes nothing: a stun chance
  // of 0 hides the turns and save lines, and the icon position of a bare CWeapons, (-1,-1), gives
  // a rectangle ending at (49,49), 50 further each way.
  const std::vector<WeaponCase> stun = {
      {"no stun, default effective-on",
       [](CWeapons&) {},
       {"  Stun Chance : 0", "Effective on Biological Units", "Effective on Mechanical Units",
        "Effective on Vehicles", "Effective on Non-vehicles", "Bitmap Location (-1,-1)-(49,49)",
        kHyphens}},
      {"stun 1 to 3, strength, two targets",
       [](CWeapons& w) {
         w.stunChance = 40;
         w.SetStunTurnsMin(1);
         w.SetStunTurnsMax(3);
         w.SetStunSaveMod(-7);
         w.SetFlag(CWeapons::kModifiedByStrength, true);
         // Assigned as a whole, so the two targets not named are switched off and their lines
         // vanish.
         w.effectiveOn = CWeapons::kMechanical | CWeapons::kNonVehicles;
         w.SetIconPosition({100, 250});
       },
       {"  Stun Chance : 40", "    Turns will Stun : 1 - 3", "    StunSave : -7",
        "Modified by Unit Strength", "Effective on Mechanical Units", "Effective on Non-vehicles",
        "Bitmap Location (100,250)-(150,300)", kHyphens}},
      {"equal stun turns, no targets",
       [](CWeapons& w) {
         w.stunChance = 5;
         // Both halves of the packed byte hold 2, so shortest and longest stun are equal and print
         // as the single number 2.
         w.stunTurns = 0x22;
         w.effectiveOn = 0;
         w.SetIconPosition({0, 0});
       },
       {"  Stun Chance : 5", "    Turns will Stun : 2", "    StunSave : 0",
        "Bitmap Location (0,0)-(50,50)", kHyphens}},
  };
  CheckWeaponSections(doc, stun, "  Stun Chance");
}

// ---------------------------------------------------------------------------
// Terrain

class TerrainReport : public ::testing::Test {
 protected:
  ov::FakePlatform platform;
  COVDoc doc{platform, "/tmp/ov-report-test"};
};

TEST_F(TerrainReport, DefaultDocumentWrites1000DefaultBlocks) {
  const Lines lines = ReportLines(ov::TerrainStatsText(doc));
  EXPECT_EQ(CountLines(lines, kHyphens), 1000);
  // With 1000 separators this gives nine lines a block, and the last block therefore starts nine
  // lines from the end, at index 8991.
  EXPECT_EQ(lines.size(), 1000u * 9);
  const Lines first(lines.begin(), lines.begin() + 10);
  EXPECT_EQ(first, (Lines{"Terrain 0: EmptyTerrainSlot#0", "  Movement Modifier: x1", "  Hits : 10",
                          "  Changes to Terrain #-1", "  Diminishes Visibility by 0%",
                          "  Diminishes Fire Power by 0%", "  Toughness : 0",
                          "  Damage Save : -100", kHyphens, "Terrain 1: EmptyTerrainSlot#1"}));
  EXPECT_EQ(lines[lines.size() - 9], "Terrain 999: EmptyTerrainSlot#999");
}

// The steps build on one another: t stays impassable and keeps path value 3 after the loops, and
// the full block further down expects both. Reordering the steps changes that expected block.
TEST_F(TerrainReport, MovementPathsHitsAndFlags) {
  CTerrain& t = doc.terrainTypes[5];
  const char* movement[] = {"x1", "x1.5", "x2", "x2.5", "x3", "x3.5", "x4"};
  for (int i = 0; i < 7; ++i) {
    t.SetMovementModifierIndex(i);
    EXPECT_EQ(ReportLines(TerrainBlock(doc, 5))[1],
              std::string("  Movement Modifier: ") + movement[i]);
  }
  // Impassable takes the place of the modifier line instead of adding one, so the lines after it
  // keep their positions.
  t.SetMovementModifierIndex(CTerrain::kImpassable);
  EXPECT_EQ(ReportLines(TerrainBlock(doc, 5))[1], "  Impassable");

  const char* paths[] = {"  All units leave a path", "  Size 2 & 3 Units leave a path",
                         "  Size 3 Units leave a path"};
  // Path values start at 1, hence the p - 1. The path line is inserted at index 2, where the hits
  // line stands in a default block, which has no path line at all.
  for (int p = 1; p <= 3; ++p) {
    t.SetPathLeft(p);
    EXPECT_EQ(ReportLines(TerrainBlock(doc, 5))[2], paths[p - 1]);
  }

  // At 100 hits the block says "Indestructible" and leaves out both the hit count and the terrain
  // it changes to, even though changesTo is set to 12.
  t.hits = 100;
  t.changesTo = 12;
  t.visibilityReduction = 30;
  t.firePowerReduction = 45;
  t.toughness = 60;
  t.SetDamageSave(25);
  t.SetWater(true);
  t.SetDoesntShowDead(true);
  t.SetBlocksFireAndScans(true);
  t.SetVehiclesBarred(true);
  t.SetNonVehiclesBarred(true);
  EXPECT_EQ(
      ReportLines(TerrainBlock(doc, 5)),
      (Lines{"Terrain 5: EmptyTerrainSlot#5", "  Impassable", "  Size 3 Units leave a path",
             "  Indestructible", "  Diminishes Visibility by 30%", "  Diminishes Fire Power by 45%",
             "  Toughness : 60", "  Damage Save : 25", "  Water", "  Doesn't Show Dead Units",
             "  Blocks all Weapon Fire and Thermal Scans", "  Vehicles Cannot Enter",
             "  Non-Vehicles cannot enter", kHyphens}));

  // One hit below the limit brings back the count and, with it, the changes-to line that was
  // suppressed above.
  t.hits = 99;
  EXPECT_EQ(Section(ReportLines(TerrainBlock(doc, 5)), "  Hits", "  Diminishes Visibility"),
            (Lines{"  Hits : 99", "  Changes to Terrain #12"}));
}

// The danger lines come after the ordinary ones and, in this test, run to the closing hyphens.
// Effect and ammunition texts are read from the document's tables, here replaced ones, while the
// size line follows the effect index just as it does for weapons.
TEST_F(TerrainReport, DangerousTerrainBlock) {
  doc.effectDescriptions[4] = "Blows Up";
  doc.ammoTypeNames[5] = "Acid";
  CTerrain& t = doc.terrainTypes[7];
  t.name = "Minefield";
  t.SetDangerous(true);
  t.damageEffect = 4;
  t.SetDamageArea(3);
  t.SetAmmoType(5);
  t.damageStrength = 35;
  t.SetDamageMin(-3);
  t.SetDamageMax(12);
  t.save = 40;
  t.stunChance = 15;
  t.SetStunSave(-20);
  // Both halves are 2 again, but terrain writes the two ends out as "2 to 2 turn(s)" where a
  // weapon would print a single 2.
  t.stunDuration = 0x22;
  t.triggerChanceSmall = 10;
  t.triggerChanceMedium = 20;
  t.triggerChanceLarge = 30;
  EXPECT_EQ(Section(ReportLines(TerrainBlock(doc, 7)), "  Dangerous"),
            (Lines{"  Dangerous Terrain", "    Visible to Gamer", "    Blows Up",
                   "      Size of Explosion : 5x5", "    Only attacks once", "    Acid",
                   "    Strength : 35", "    Damage : -3 - 12", "    Save Modifier : 40",
                   "    Stun Stats", "      Chance : 15", "      Save     : -20",
                   "      Duration : 2 to 2 turn(s)", "    Chance of going off",
                   "      Size 1 Unit : 10%", "      Size 2 Unit : 20%", "      Size 3 Unit : 30%",
                   kHyphens}));

  t.damageEffect = 11;
  // No replacement sentence is written when the terrain can trigger repeatedly: the "Only attacks
  // once" line just disappears, so the size line is directly followed by the ammunition. The
  // hidden flag, in contrast, swaps one sentence for another.
  t.SetOnlyTriggersOnce(false);
  t.SetHiddenFromGamer(true);
  EXPECT_EQ(Section(ReportLines(TerrainBlock(doc, 7)), "  Dangerous", "    Acid"),
            (Lines{"  Dangerous Terrain", "    Hidden from Gamer", "    Creates Fire Ball",
                   "      Size of Fire Ball : 5x5"}));

  // A file can hold explosion size 0 and an effect beyond the table.
  t.damageEffect = 4;
  // Clears just the area bits and leaves the other terrain flags alone. The size formula is
  // applied without a lower limit, so area 0 gives 2 * 0 - 1 = -1. The cast is there because the
  // bitwise operators work on int.
  t.terrainFlags = uint8_t(t.terrainFlags & ~CTerrain::kDamageAreaMask);
  EXPECT_EQ(Section(ReportLines(TerrainBlock(doc, 7)), "      Size of", "    Acid")[0],
            "      Size of Explosion : -1x-1");
  // An index past the table prints its number and gets no size line, so the ammunition text
  // follows at once.
  t.damageEffect = 200;
  EXPECT_EQ(Section(ReportLines(TerrainBlock(doc, 7)), "    Hidden", "    Acid"),
            (Lines{"    Hidden from Gamer", "    Unknown Effect #200"}));

  // Not dangerous: nothing of the danger is written, whatever the fields hold.
  t.SetDangerous(false);
  // Nine lines is the length of a default block, so the effect, stun and trigger values still
  // stored in t must add nothing.
  EXPECT_EQ(ReportLines(TerrainBlock(doc, 7)).size(), 9u);
}

// ---------------------------------------------------------------------------
// The file choice, for each of the four reports

struct ReportCommand {
  // Ties together the file name a command offers in the dialog, the document method that runs the
  // command, and the function that yields the same text directly. The tests below loop over these
  // rows, so a new report needs only another row, apart from the file count at the end of
  // FailedWriteKeepsTheOldFileAndSaysSo, which is fixed at 4.
  const char* defaultName;
  void (COVDoc::*command)();
  std::string (*text)(const COVDoc&);
};

const ReportCommand kCommands[] = {
    {"WeaponStats.txt", &COVDoc::OnWriteWeaponStats, &ov::WeaponStatsText},
    {"TerrainStats.txt", &COVDoc::OnWriteTerrainStats, &ov::TerrainStatsText},
    {"UnitStats.txt", &COVDoc::OnWriteUnitStats, &ov::UnitStatsText},
    {"ArmyStats.txt", &COVDoc::OnWriteArmyStats, &ov::ArmyStatsText},
};

class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests of this fixture do not share files. It is removed
    // first because an interrupted run may have left files behind, and several tests check that
    // the folder is empty or count what is in it.
    folder = fs::temp_directory_path() /
             ("ov-report-file-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Something in the army, so its report is not empty; both units shown in
    // their second stance, which the reports must leave as it is.
    doc.unitTemplates[4].currentStance = 1;
    // Made from the template after its stance is set, since WritesTheReportToTheChosenFile expects
    // the unit to have stance 1 too.
    doc.armyUnits[2] = std::make_shared<CArmy>(doc.unitTemplates[4], 4);
  }
  void TearDown() override {
    // The failure limit is set through a free function and not held by the fixture, so it could
    // outlast a test that ends early; -1 switches it off.
    ov::SetSaveFailureForTesting(-1);
    fs::remove_all(folder);
  }
  static std::string Read(const fs::path& p) {
    // Binary mode keeps the "\r\n" pairs as they are on every platform. The empty braces in the
    // return are the end-of-stream iterator. A missing file also reads as an empty string, so
    // tests that care about existence ask the file system.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& p, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the command under test touches it.
    std::ofstream(p, std::ios::binary) << text;
  }

  fs::path folder;
  ov::FakePlatform platform;
  COVDoc doc{platform, "/tmp/ov-report-test"};
};

TEST_F(ReportFile, WritesTheReportToTheChosenFile) {
  for (const ReportCommand& c : kCommands) {
    SCOPED_TRACE(c.defaultName);
    // Drops the requests and messages of the previous round, since the checks below expect exactly
    // one request and no message for each command.
    platform.ClearRecords();
    const fs::path target = folder / c.defaultName;
    Write(target, std::string(2'000'000, 'x'));  // longer than any report: replacing truncates
    // Queues the answer before the command runs, because the fake dialog has no user to wait for.
    platform.fileAnswers.push_back(target.string());
    (doc.*c.command)();

    // ASSERT rather than EXPECT, because the next line takes element 0.
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const ov::FileDialogRequest& r = platform.fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.defaultExtension, "txt");
    EXPECT_EQ(r.filter, "Text File (*.txt) | *.txt; ||");
    EXPECT_EQ(r.initialName, c.defaultName);
    EXPECT_TRUE(platform.messages.empty());
    const std::string expected = c.text(doc);
    // Keeps the comparison from passing on two empty strings. For the army report this depends on
    // the unit added in SetUp.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Read(target), expected);
  }
  // Checked after every command and text function has run, so a report that switches stances while
  // it works must put them back.
  EXPECT_EQ(doc.unitTemplates[4].currentStance, 1);
  EXPECT_EQ(doc.armyUnits[2]->currentStance, 1);
}

TEST_F(ReportFile, CancelWritesNothingAndSaysNothing) {
  for (const ReportCommand& c : kCommands) {
    SCOPED_TRACE(c.defaultName);
    platform.ClearRecords();
    // An empty optional stands for a dialog closed without a choice. The request is still
    // recorded, but neither a message nor a file may result.
    platform.fileAnswers.push_back(std::nullopt);
    (doc.*c.command)();
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());
  }
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ReportFile, UnopenablePathGivesTheMessage) {
  // Two ways for opening to fail: the parent folder does not exist, and the path is itself a
  // folder. The final emptiness check shows that the missing parent is not created along the way.
  std::vector<std::string> paths = {(folder / "no-such-folder" / "out.txt").string(),
                                    folder.string()};
  // A folder that exists but takes no new file, not even from root.
  if (fs::is_directory("/proc/self")) paths.push_back("/proc/self/ov-report.txt");
  for (const ReportCommand& c : kCommands) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(std::string(c.defaultName) + " to " + path);
      platform.ClearRecords();
      platform.fileAnswers.push_back(path);
      (doc.*c.command)();
      // The whole message is compared here, so for a path that cannot be opened nothing may follow
      // it, and there must be exactly one message.
      EXPECT_EQ(platform.messages, (std::vector<std::string>{"Could Not Write File: " + path}));
    }
  }
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ReportFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  for (const ReportCommand& c : kCommands) {
    SCOPED_TRACE(c.defaultName);
    platform.ClearRecords();
    const fs::path target = folder / c.defaultName;
    // Gives the command something to lose: if it truncated the target before the new text was
    // complete, the old line would be gone when read back.
    Write(target, "old report\r\n");
    ov::SetSaveFailureForTesting(100);  // as if the disk filled after 100 bytes
    platform.fileAnswers.push_back(target.string());
    (doc.*c.command)();
    // Switched off before the checks, so that the limit covers a single command only.
    ov::SetSaveFailureForTesting(-1);

    EXPECT_EQ(Read(target), "old report\r\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    // Only the beginning is fixed, which leaves room for a reason after the path; the full message
    // is shown if the check fails.
    EXPECT_TRUE(
        ovtest::StartsWith(platform.messages[0], "Could Not Write File: " + target.string()))
        << platform.messages[0];

    // A new file that fails half-way is not left behind, not even empty.
    platform.ClearRecords();
    const fs::path fresh = folder / ("new-" + std::string(c.defaultName));
    ov::SetSaveFailureForTesting(100);
    platform.fileAnswers.push_back(fresh.string());
    (doc.*c.command)();
    ov::SetSaveFailureForTesting(-1);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(platform.messages.size(), 1u);
  }
  // Only the old files are left: no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST_F(ReportFile, EmptyArmyWritesAnEmptyFile) {
  // Removes the unit that SetUp added. An empty report is still a successful write: the file is
  // created with length 0 and no message appears.
  doc.armyUnits = {};
  const fs::path target = folder / "ArmyStats.txt";
  platform.fileAnswers.push_back(target.string());
  doc.OnWriteArmyStats();
  EXPECT_TRUE(platform.messages.empty());
  // Must hold before the size is asked for, since fs::file_size throws when the file does not
  // exist.
  ASSERT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0u);
}

}  // namespace
