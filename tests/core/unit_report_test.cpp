// The unit template report and the army report, which share the unit block.

#include <gtest/gtest.h>

#include <functional>

#include "FakePlatform.h"
#include "ReportLines.h"
#include "model/COVDoc.h"
#include "reports/ArmyStats.h"
#include "reports/UnitStats.h"

namespace {

using ovtest::CountLines;
using ovtest::Lines;
using ovtest::ReportLines;
using ovtest::Section;

// Checks the text of the unit reports line by line. The template tests reset one probe unit,
// change a few of its fields, render it through ov::AppendUnitBlock and compare the section
// between two anchor lines with a list of exact lines. Case tables pair each change with the lines
// it must give. The army tests copy the same probe into army slots and compare the whole-army
// text, chiefly where it departs from the template's: the slot number, the capacity and when two
// stances count as the same.
const std::string kHyphens(31, '-');
// The four leading spaces belong to the value, since lines are compared exactly. A stance block
// writes this line above and below the stance's name.
const std::string kRule = "    ---------------";

// The stance block of a freshly defaulted template stance.
Lines DefaultStanceBlock(int stance, const std::string& name, const std::string& location) {
  // Only the stance number, the name and the sheet location vary between stances. The "None" line
  // follows the six slots because no slot holds a weapon, and the line with a single space closes
  // the stance block before whatever comes next.
  return {"  Stance : " + std::to_string(stance),
          kRule,
          "    " + name,
          kRule,
          "    ZQMUnits.bmp Location : " + location,
          "    ZQMUnitPortraits.bmp Location : (-1,-1)",
          "    Size : 1",
          "    Shooting Skill : 75",
          "    Weapons",
          "Empty Slot 0",
          "Empty Slot 1",
          "Empty Slot 2",
          "Empty Slot 3",
          "Empty Slot 4",
          "Empty Slot 5",
          "      None",
          "    Viewing Arc : 180 Degrees",
          "    Movement : 4.00",
          "    Endurance Recovery : 50",
          "    Stealth : 100",
          "    Morale Modifier : 0",
          "    Not Affected By Gas",
          "    Chance of Regenerating Hits : 0%",
          "    Victory Point Worth : 0%",
          "    Non-Biological Entity",
          "    Shadow Height : 4",
          "    Toughness",
          "      Front   : 80",
          "      Side    : 80",
          "      Rear    : 80",
          "      Average : 80",
          "      Toughness Modifiers By Ammo",
          "        Energy Cells : 100%",
          "        Small Arms Bullets : 100%",
          "        Large Arm Bullets : 100%",
          "        Rockets : 100%",
          "        Grenades : 100%",
          "        Fuel Cells : 100%",
          "        Artillery Rounds : 100%",
          "        Plasma Packs : 100%",
          "    Damage Save : 100",
          "    Stun Save   : 100",
          "    Weapon Strength Modifier : 0",
          "    Can Be Transported",
          "    Can hold a Recover Object",
          "    Can Occupy Objectives",
          "    Acknowledge Sound : Default",
          "    Dying Sound       : Default",
          "    Panic Sound       : Default",
          "    Recover Sound     : Default",
          "    Cannot Change from this Stance",
          " "};
}

// Appends the parts in order, so literal lists and stored Lines can be mixed in one expectation.
// An empty part adds nothing, which the death scene cases rely on when no extra lines are
// expected.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// GoogleTest builds a new fixture for each test, so documents are not shared between tests. Within
// one test the document lives on from case to case, and Probe resets only template 3: a weapon or
// ammo name set by the test stays in force for its later cases.
class UnitReport : public ::testing::Test {
 protected:
  // Template 3 as a plain unit whose two stances are the same, for the cases.
  CUnit& Probe() {
    // This is a reference into the document, so what a test changes through it is what ProbeLines
    // and the whole-document reports read afterwards.
    CUnit& u = doc.unitTemplates[3];
    // Drops whatever the case before has set. Without it a flag from one case would show up in the
    // next one's lines.
    u = CUnit();
    // Both stances get the same name and picture, so the unit starts out with identical stances,
    // and a case that changes only index 1 makes exactly one difference.
    u.name = {"Probe", "Probe"};
    u.graphicX = {150, 150};
    u.graphicY = {40, 40};
    return u;
  }
  // Renders template 3 as it stands now, so it must be called after the case's changes.
  Lines ProbeLines() {
    std::string out;
    const CUnit& u = doc.unitTemplates[3];
    // The slot number, the capacity and the identical flag are handed in by the caller instead of
    // being worked out in the block. That lets the army tests expect other values for the same
    // unit.
    ov::AppendUnitBlock(out, doc, u, {3, u.TransportCapacity(), u.StancesIdentical()});
    return ReportLines(out);
  }

  // One row of a table: the label shown on failure, the change made to a freshly reset probe, and
  // the exact lines of the checked section.
  struct Case {
    const char* what;
    std::function<void(CUnit&)> setup;
    Lines expected;
  };
  // The lines between two anchors of the first stance block, per case.
  void CheckSections(const std::vector<Case>& cases, std::string_view from, std::string_view to) {
    for (const Case& c : cases) {
      // Holds until the end of this loop pass, so a failure below names the case it came from.
      SCOPED_TRACE(c.what);
      // The reset comes first, then the change, then the rendering in the next statement.
      c.setup(Probe());
      // The section includes the line that matches the first anchor and stops before the one that
      // matches the second. An anchor may be just the beginning of a line, such as "    Movement"
      // for "    Movement : 4.00".
      EXPECT_EQ(Section(ProbeLines(), from, to), c.expected);
    }
  }

  // Must stay declared before the document: members are constructed in order of declaration, and
  // the document's initializer takes the platform.
  ov::FakePlatform platform;
  COVDoc doc{platform, "/tmp/ov-report-test"};
};

// An arc step is 45 degrees. Steps 0 to 4 print as they are, and from 5 on 360 is taken off: 5 *
// 45 = 225, and 225 - 360 = -135.
TEST(ReportArcText, StepsToDegrees) {
  const char* expected[] = {"+0", "+45", "+90", "+135", "+180", "-135", "-90", "-45"};
  for (int steps = 0; steps < 8; ++steps) EXPECT_EQ(ov::ArcText(steps), expected[steps]);
  // -1 * 45 = -45, and -45 - 360 = -405, so a negative step also has the 360 taken off.
  EXPECT_EQ(ov::ArcText(-1), "-405");  // a damaged value goes through the same rule
  // An oversized number is expected as the word ERROR, as is the strength modifier of 20000
  // further down.
  EXPECT_EQ(ov::ArcText(1000), "ERROR");
}

TEST_F(UnitReport, DefaultDocumentWrites50Blocks) {
  const Lines lines = ReportLines(ov::UnitStatsText(doc));
  // Each unit block closes with one hyphen line, so counting these lines counts the blocks.
  EXPECT_EQ(CountLines(lines, kHyphens), 50);
  EXPECT_EQ(lines.back(), kHyphens);
  // The document names only the first stance, so the second differs and is written too.
  const Lines expected = Join({{"Unit 0", "  Point Worth : 20", "  Hits : 8", "  Non-Vehicle"},
                               DefaultStanceBlock(1, "EmptyForcesSlot#0", "(0,40)"),
                               DefaultStanceBlock(2, "EmptyUnitSlot", "(-1,-1)"),
                               {kHyphens, "Unit 1"}});
  // The compared stretch runs one line past the first block, so the heading of Unit 1 has to
  // follow the hyphen line directly, with nothing in between.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
}

TEST_F(UnitReport, IdenticalSecondStanceIsOneLine) {
  // Changes to the second stance that must still count as identical. The sheet picture, the hover
  // flag, the transport bit in the second flag byte and the spare byte are all left out of the
  // comparison.
  const std::vector<std::pair<const char*, std::function<void(CUnit&)>>> identical = {
      {"same in everything", [](CUnit&) {}},
      {"pictures differ",
       [](CUnit& u) {
         u.graphicX[1] = 300;
         u.graphicY[1] = 115;
       }},
      {"hover flag differs", [](CUnit& u) { u.SetHoverer(1, true); }},
      {"transport bit differs in the second byte",
       [](CUnit& u) { u.unitFlags[1] |= CUnitStats::kTransport; }},
      {"unused byte differs", [](CUnit& u) { u.spareStanceByte[1] = 7; }},
  };
  for (const auto& [what, setup] : identical) {
    SCOPED_TRACE(what);
    setup(Probe());
    const Lines lines = ProbeLines();
    // A fatal check, because the next statement steps back three lines from the end and needs them
    // to exist.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{" ", "  Second Stance Identical to First", kHyphens}));
    // The one-line form replaces the second stance's block entirely, so its heading must not
    // appear as well.
    EXPECT_EQ(CountLines(lines, "  Stance : 2"), 0);
    // In the hover case only the second stance has the flag, and that stance is not written, so
    // the word must not turn up anywhere.
    EXPECT_EQ(CountLines(lines, "    Hoverer"), 0);
  }

  // Each change here touches one value of the second stance, and that alone must bring back the
  // full second block. The name comparison is case-sensitive: "probe" differs from "Probe".
  const std::vector<std::pair<const char*, std::function<void(CUnit&)>>> different = {
      {"name differs in case", [](CUnit& u) { u.name[1] = "probe"; }},
      {"rammer flag", [](CUnit& u) { u.SetRammer(1, true); }},
      {"a weapon arc", [](CUnit& u) { u.slotArcEnd[5][1] = 2; }},
      {"an ammo modifier", [](CUnit& u) { u.ammoToughness[7][1] = 90; }},
      {"a sound", [](CUnit& u) { u.soundPanic[1] = "eek.wav"; }},
      {"a death value", [](CUnit& u) { u.deathSave[1] = 101; }},
      {"the portrait", [](CUnit& u) { u.portraitY[1] = 5; }},
  };
  for (const auto& [what, setup] : different) {
    SCOPED_TRACE(what);
    setup(Probe());
    const Lines lines = ProbeLines();
    // The heading and the one-line form exclude each other, so both are counted.
    EXPECT_EQ(CountLines(lines, "  Stance : 2"), 1);
    EXPECT_EQ(CountLines(lines, "  Second Stance Identical to First"), 0);
    EXPECT_EQ(lines.back(), kHyphens);
    // A second stance written in full ends with its own line of one space, right before the hyphen
    // line.
    EXPECT_EQ(lines[lines.size() - 2], " ");
  }
}

TEST_F(UnitReport, WeaponSlots) {
  // Weapon names come from the document's table. Both names are set once and hold for every case,
  // since the probe reset does not touch the table.
  doc.weapons[12].name = "Autocannon";
  doc.weapons[199].name = "Last";
  // Builds a setup that puts weapon 12 into slot 1 of the first stance, with the given unit size
  // and placement. Slot 1 keeps its number in the report although slot 0 is empty.
  auto armed = [](int size, int placement) {
    // The inner lambda copies size and placement, because it is stored in the table and runs after
    // this call has returned.
    return [=](CUnit& u) {
      u.SetSize(0, size);
      u.SetWeapon(0, 1, 12);
      u.SetPlacement(0, 1, placement);
      // The group is stored from 0 and printed from 1, so 2 reads as 3. Note the order of indexes:
      // the arrays take the slot first and then the stance, while the setters above take the
      // stance first.
      u.slotGroup[1][0] = 2;
      // Step 6 is 270 - 360 = -90 and step 2 on the next line is +90, which gives "-90 to +90".
      u.slotArcStart[1][0] = 6;
      u.slotArcEnd[1][0] = 2;
    };
  };
  const Lines slot1 = {"      Weapon 1 : Autocannon (#12)", "        Weapon Grouping  : 3",
                       "        Firing Arc       : -90 to +90 degrees"};
  // Placement numbers start at 0 and depend on the size. Size 2 has a line for place 3 but none
  // for 4, size 3 has lines for places 1 and 4 but none for 9, and size 1 writes none even for
  // place 3. A number without a place drops only that line; the weapon itself is still listed.
  const std::vector<Case> cases = {
      {"empty slots with their flags",
       [](CUnit& u) {
         // With no weapon in any slot the list still closes with "None", after the flag lines.
         // Those lines are indented by two spaces under an empty slot and by eight under an armed
         // one.
         u.SetCanDrop(0, 2, true);
         u.SetCanFill(0, 4, true);
         u.SetCanDrop(0, 5, true);
         u.SetCanFill(0, 5, true);
       },
       {"    Weapons", "Empty Slot 0", "Empty Slot 1", "Empty Slot 2",
        "  Weapon can be dropped from this slot", "Empty Slot 3", "Empty Slot 4",
        "  Weapon can be picked up into this slot", "Empty Slot 5",
        "  Weapon can be dropped from this slot", "  Weapon can be picked up into this slot",
        "      None"}},
      {"size 1 never places", armed(1, 3),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"Empty Slot 2", "Empty Slot 3", "Empty Slot 4", "Empty Slot 5"}})},
      {"size 2 back right", armed(2, 3),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"        Weapon Placed Back Right", "Empty Slot 2", "Empty Slot 3", "Empty Slot 4",
              "Empty Slot 5"}})},
      {"size 2 has no fifth place", armed(2, 4),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"Empty Slot 2", "Empty Slot 3", "Empty Slot 4", "Empty Slot 5"}})},
      {"size 3 middle", armed(3, 4),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"        Weapon Placed in the Middle", "Empty Slot 2", "Empty Slot 3", "Empty Slot 4",
              "Empty Slot 5"}})},
      {"size 3 front middle", armed(3, 1),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"        Weapon Placed Front Middle", "Empty Slot 2", "Empty Slot 3", "Empty Slot 4",
              "Empty Slot 5"}})},
      {"size 3 has no tenth place", armed(3, 9),
       Join({{"    Weapons", "Empty Slot 0"},
             slot1,
             {"Empty Slot 2", "Empty Slot 3", "Empty Slot 4", "Empty Slot 5"}})},
      {"armed slot flags, last weapon, damaged number",
       [](CUnit& u) {
         // Group and arcs are left as the reset made them, so the expected lines show the
         // defaults: grouping 1 and an arc from -45 to +45. With an armed slot present the "None"
         // line is gone.
         u.SetWeapon(0, 0, 199);
         u.SetCanDrop(0, 0, true);
         u.SetCanFill(0, 0, true);
         // Written straight into the array instead of through SetWeapon. The report must keep the
         // stored number beside the substitute name.
         u.slotWeapon[5][0] = 201;  // names no weapon; a damaged file can hold it
       },
       {"    Weapons", "      Weapon 0 : Last (#199)",
        "        Weapon can be dropped from this slot",
        "        Weapon can be picked up into this slot", "        Weapon Grouping  : 1",
        "        Firing Arc       : -45 to +45 degrees", "Empty Slot 1", "Empty Slot 2",
        "Empty Slot 3", "Empty Slot 4", "      Weapon 5 : Unknown Weapon (#201)",
        "        Weapon Grouping  : 1", "        Firing Arc       : -45 to +45 degrees"}},
  };
  // The first match of the anchors lies in the first stance's block. These setups may therefore
  // leave the second stance different without disturbing the result.
  CheckSections(cases, "    Weapons", "    Viewing Arc");
}

TEST_F(UnitReport, UnitValuesAndStanceHeading) {
  const std::vector<Case> header = {
      {"plain", [](CUnit&) {}, {"Unit 3", "  Point Worth : 20", "  Hits : 8", "  Non-Vehicle"}},
      {"vehicle transport carrying the whole byte",
       [](CUnit& u) {
         u.points = 140;
         u.wounds = 25;
         u.SetVehicle(true);
         u.SetTransport(true);
         // 0x13 is 16 + 3 = 19. Reading only the low four bits, as the army report does, would
         // give 3.
         u.transportCapacity = 0x13;  // a template shows the whole byte
       },
       {"Unit 3", "  Point Worth : 140", "  Hits : 25", "  Vehicle", "  Transport",
        "  # Can Carry : 19"}},
  };
  CheckSections(header, "Unit 3", "  Stance : 1");

  const std::vector<Case> heading = {
      {"no flags",
       [](CUnit&) {},
       {"  Stance : 1", kRule, "    Probe", kRule, "    ZQMUnits.bmp Location : (150,40)",
        "    ZQMUnitPortraits.bmp Location : (-1,-1)", "    Size : 1", "    Shooting Skill : 75"}},
      {"every movement flag of a vehicle, size 3",
       [](CUnit& u) {
         // Needed for the Rammer line: a later case sets the rammer flag on a unit that is no
         // vehicle and expects no such line.
         u.SetVehicle(true);
         for (int s = 0; s < 2; ++s) {
           u.SetHoverer(s, true);
           u.SetRammer(s, true);
           u.SetBoat(s, true);
           u.SetCanEnterWater(s, true);
           u.SetSize(s, 3);
           u.SetPortrait(s, {60, 120});
           u.weaponSkill[s] = 90;
         }
       },
       {"  Stance : 1", kRule, "    Probe", kRule, "    Hoverer", "    Rammer", "    Boat",
        "    Can Enter Water", "    ZQMUnits.bmp Location : (150,40)",
        "    ZQMUnitPortraits.bmp Location : (60,120)", "    Size : 3", "    Shooting Skill : 90"}},
      {"a rammer that is no vehicle does not ram",
       [](CUnit& u) {
         // Replaces the whole flag byte of both stances. The 2 is what the report shows as size 1,
         // and no vehicle flag is set, so the rammer bit alone must not produce a line.
         u.unitFlags = {uint8_t(2 | CUnitStats::kRammer), uint8_t(2 | CUnitStats::kRammer)};
       },
       {"  Stance : 1", kRule, "    Probe", kRule, "    ZQMUnits.bmp Location : (150,40)",
        "    ZQMUnitPortraits.bmp Location : (-1,-1)", "    Size : 1", "    Shooting Skill : 75"}},
      {"damaged size bits 0 are reported as stored",
       [](CUnit& u) {
         // Only the boat bit is set, which leaves the size bits at 0. The report prints that 0 and
         // does not raise it to 1.
         u.unitFlags = {uint8_t(CUnitStats::kBoat), uint8_t(CUnitStats::kBoat)};
       },
       {"  Stance : 1", kRule, "    Probe", kRule, "    Boat",
        "    ZQMUnits.bmp Location : (150,40)", "    ZQMUnitPortraits.bmp Location : (-1,-1)",
        "    Size : 0", "    Shooting Skill : 75"}},
  };
  CheckSections(heading, "  Stance : 1", "    Weapons");
}

// Only 0, printed as "Blind", and steps of 45 up to 360 have a line. 100 is no such step, 405 is
// one but lies above 360, and negative values are left out too. Because the line can be missing
// altogether, the section starts at the slot list's last line and not at the arc itself.
TEST_F(UnitReport, ViewingArcs) {
  auto viewing = [](int degrees) { return [=](CUnit& u) { u.viewingArc = {degrees, degrees}; }; };
  // The probe has no weapons, so its slot list ends with "None" right before the arc.
  CheckSections({{"blind", viewing(0), {"      None", "    Viewing Arc : Blind"}},
                 {"45", viewing(45), {"      None", "    Viewing Arc : 45 Degrees"}},
                 {"315", viewing(315), {"      None", "    Viewing Arc : 315 Degrees"}},
                 {"360", viewing(360), {"      None", "    Viewing Arc : 360 Degrees"}},
                 {"100 writes no line", viewing(100), {"      None"}},
                 {"405 writes no line", viewing(405), {"      None"}},
                 {"negative writes no line", viewing(-45), {"      None"}}},
                "      None", "    Movement");
}

TEST_F(UnitReport, MovementToShadow) {
  // Morale is stored 10 higher than it prints: 0 reads -10 and 20 reads 10. 21 has a text of its
  // own, and 25 is expected as 0, not as 15. Both stances get the value, so they stay alike.
  auto morale = [](int stored) {
    return [=](CUnit& u) { u.morale = {uint8_t(stored), uint8_t(stored)}; };
  };
  // Surrounds the morale line with the default neighbours, so a case also fails if the morale
  // value adds, drops or alters another line of the section.
  auto withMorale = [](const char* line) {
    return Lines{"    Movement : 4.00",
                 "    Endurance Recovery : 50",
                 "    Stealth : 100",
                 line,
                 "    Not Affected By Gas",
                 "    Chance of Regenerating Hits : 0%",
                 "    Victory Point Worth : 0%",
                 "    Non-Biological Entity",
                 "    Shadow Height : 4"};
  };
  const std::vector<Case> cases = {
      {"morale 21 never panics", morale(21), withMorale("    Doesn't Panic")},
      {"morale 25 reads 0", morale(25), withMorale("    Morale Modifier : 0")},
      {"morale 0 reads -10", morale(0), withMorale("    Morale Modifier : -10")},
      {"morale 20 reads 10", morale(20), withMorale("    Morale Modifier : 10")},
      {"vehicle with every ability",
       [](CUnit& u) {
         // A vehicle gets the Vehicle Stats lines and no Endurance Recovery line. The gas line is
         // missing as well, because it is written only for units that gas does not affect.
         u.SetVehicle(true);
         for (int s = 0; s < 2; ++s) {
           u.movement[s] = 7;
           u.acceleration[s] = 3;
           u.turningRatio[s] = 12;
           u.stealth[s] = 40;
           u.SetIgnoresMovementModifiers(s, true);
           u.SetIgnoresDangerousTerrain(s, true);
           u.SetAffectedByGas(s, true);
           u.SetThermalScanner(s, true);
           // Only the far end is stored; the printed range starts at 1, so 14 reads "1 - 14". The
           // inspiration distance below works the same way.
           u.scanRange[s] = 14;
           u.inspirationDistance[s] = 3;
           u.SetInspirationModifier(s, -4);
           // The line with minimum and maximum hits belongs to a chance above zero; the default of
           // 0% is followed directly by the victory points.
           u.regenChance[s] = 30;
           u.regenMin[s] = 1;
           u.regenMax[s] = 2;
           u.SetVictoryPointsValue(s, -20);
           u.SetBiological(s, true);
           // Height 0 prints as "Casts No Shadow" instead of a number.
           u.SetShadowHeight(s, 0);
           // Only switching this off adds a line; a unit that does show on scans is not mentioned.
           u.SetShowsOnThermalScans(s, false);
         }
       },
       {"    Movement : 7.00", "    Ignores Movement Modifiers", "    Ignores Dangerous Terrain",
        "    Vehicle Stats", "      Acceleration : 3.00", "      Turn Ratio : 12",
        "    Stealth : 40", "    Morale Modifier : 0", "    Has a Thermal Scanner",
        "      Range : 1 - 14", "    Inspiration", "      Modifier : -4", "      Range : 1 - 3",
        "    Chance of Regenerating Hits : 30%", "      Min/Max Hits Regained per turn : 1/2",
        "    Victory Point Worth : -20%", "    Biological Entity", "    Casts No Shadow",
        "    Does not show on Thermal Scan"}},
      {"shadow height 15, victory +50",
       [](CUnit& u) {
         for (int s = 0; s < 2; ++s) {
           u.SetShadowHeight(s, 15);
           u.SetVictoryPointsValue(s, 50);
         }
       },
       {"    Movement : 4.00", "    Endurance Recovery : 50", "    Stealth : 100",
        "    Morale Modifier : 0", "    Not Affected By Gas",
        "    Chance of Regenerating Hits : 0%", "    Victory Point Worth : 50%",
        "    Non-Biological Entity", "    Shadow Height : 15"}},
  };
  CheckSections(cases, "    Movement", "    Toughness");
}

TEST_F(UnitReport, ToughnessToStanceChange) {
  // One heading and eight ammo types at their default. The big case below cuts its unchanged
  // middle out of this list.
  const Lines ammo = {"      Toughness Modifiers By Ammo",
                      "        Energy Cells : 100%",
                      "        Small Arms Bullets : 100%",
                      "        Large Arm Bullets : 100%",
                      "        Rockets : 100%",
                      "        Grenades : 100%",
                      "        Fuel Cells : 100%",
                      "        Artillery Rounds : 100%",
                      "        Plasma Packs : 100%"};
  // The top bit of the byte says whether the stance can be left, and the low seven bits hold the
  // cost in quarter points. 0x8D is 128 + 13, so 13 * 0.25 = 3.25, and 0xFF gives 127 * 0.25 =
  // 31.75. In 0x05 the top bit is clear, so the 5 is ignored.
  auto change = [](uint8_t byte) { return [=](CUnit& u) { u.stanceChange = {byte, byte}; }; };
  // The end of the whole unit block. It holds only while a case sets both stances alike; otherwise
  // the full second stance would stand here.
  const Lines tail = {" ", "  Second Stance Identical to First", kHyphens};
  auto costSection = [&](const char* line) {
    return Join({{"    Recover Sound     : Default", line}, tail});
  };
  CheckSections({{"cannot change", change(0x05), costSection("    Cannot Change from this Stance")},
                 {"cost 0", change(0x80), costSection("    MPs to Change Stance : 0.00")},
                 {"cost 1", change(0x81), costSection("    MPs to Change Stance : 0.25")},
                 {"cost 2", change(0x82), costSection("    MPs to Change Stance : 0.50")},
                 {"cost 4", change(0x84), costSection("    MPs to Change Stance : 1.00")},
                 {"cost 13", change(0x8D), costSection("    MPs to Change Stance : 3.25")},
                 {"cost 127", change(0xFF), costSection("    MPs to Change Stance : 31.75")}},
                "    Recover Sound", "");

  auto death = [](int scene) {
    return [=](CUnit& u) {
      for (int s = 0; s < 2; ++s) {
        u.SetDeathScene(s, scene);
        u.deathSceneChance[s] = 35;
        // Strength, save and both damage values are stored 100 too high: 160 prints as 60 and 98
        // as -2. Positive results carry no plus sign.
        u.deathStrength[s] = 160;   // +60
        u.deathSave[s] = 90;        // -10
        u.deathDamageMin[s] = 98;   // -2
        u.deathDamageMax[s] = 105;  // +5
      }
    };
  };
  const Lines values = {"      Strength       : 60", "      Save           : -10",
                        "      Damage Min/Max : -2/5"};
  auto deathSection = [&](Lines lines) { return Join({{"    Can Be Transported"}, lines}); };
  // Scene 0 writes nothing, even though the chance and the values are set. Scenes 1 to 3 name the
  // explosion's size ahead of the values, while 4 and 5 write the values alone, without a chance.
  CheckSections({{"no explosion", death(0), deathSection({})},
                 {"1x1", death(1),
                  deathSection(Join({{"    35% chance of 1x1 explosion on death"}, values}))},
                 {"3x3", death(2),
                  deathSection(Join({{"    35% chance of 3x3 explosion on death"}, values}))},
                 {"5x5", death(3),
                  deathSection(Join({{"    35% chance of 5x5 explosion on death"}, values}))},
                 {"smoke billows", death(4), deathSection(values)},
                 {"gas billows", death(5), deathSection(values)}},
                "    Can Be Transported", "    Can hold");

  // The ammo names in the report come from the document, so a renamed type must show up there. The
  // probe reset does not undo this.
  doc.ammoTypeNames[0] = "Batteries";
  CheckSections({{"every value set",
                  [](CUnit& u) {
                    // The two percentages for transportees are expected here, while the plain
                    // probe's block has neither line.
                    u.SetTransport(true);
                    for (int s = 0; s < 2; ++s) {
                      // The average of the three sides is 34 / 3 = 11.33 and prints as the whole
                      // number 11.
                      u.toughnessFront[s] = 10;
                      u.toughnessSide[s] = 11;
                      u.toughnessRear[s] = 13;
                      // Only the first and the last ammo type change. The expected lines take the
                      // six between them from the list above, skipping its heading and first type
                      // at the front and its last type at the end.
                      u.ammoToughness[0][s] = 50;
                      u.ammoToughness[7][s] = 250;
                      u.damageSave[s] = 30;
                      u.stunSave[s] = 45;
                      u.weaponStrengthMod[s] = -100;
                      u.SetTransportable(s, false);
                      u.rearmsPerTurn[s] = 20;
                      u.repairsPerTurn[s] = 10;
                      u.SetCanHoldRecoverObject(s, false);
                      u.SetCanOccupyObjective(s, false);
                      u.soundAcknowledge[s] = "yes.wav";
                      u.soundRecover[s] = "got.wav";
                    }
                  },
                  Join({{"    Toughness", "      Front   : 10", "      Side    : 11",
                         "      Rear    : 13", "      Average : 11",
                         "      Toughness Modifiers By Ammo", "        Batteries : 50%"},
                        Lines(ammo.begin() + 2, ammo.end() - 1),
                        {"        Plasma Packs : 250%", "    Damage Save : 30",
                         "    Stun Save   : 45", "    Weapon Strength Modifier : -100",
                         "    Cannot Be Transported", "    % Transportees Rearmed: 20",
                         "    % Transportees Repaired: 10", "    Cannot hold a Recover Object",
                         "    Cannot Occupy Objectives", "    Acknowledge Sound : yes.wav",
                         "    Dying Sound       : Default", "    Panic Sound       : Default",
                         "    Recover Sound     : got.wav", "    Cannot Change from this Stance"},
                        tail})}},
                "    Toughness", "");
  CheckSections({{"huge strength modifier",
                  [](CUnit& u) {
                    // This modifier is printed as stored, without the offset of 100 that the death
                    // values have.
                    u.weaponStrengthMod = {20000, 20000};
                  },
                  {"    Weapon Strength Modifier : ERROR"}}},
                "    Weapon Strength", "    Can Be Transported");
}

TEST_F(UnitReport, CurrentStanceIsNotUsedNorChanged) {
  CUnit& u = Probe();
  u.name[1] = "Probe (prone)";
  u.movement[1] = 1;
  // Makes the second stance the current one before the report runs. The report must still start
  // with the first stance and must leave this field as it found it.
  u.currentStance = 1;
  const Lines lines = ReportLines(ov::UnitStatsText(doc));
  EXPECT_EQ(u.currentStance, 1);
  // The first stance block still shows the first stance.
  const Lines unit = Section(lines, "Unit 3", "Unit 4");
  // The shorter rule text is enough as an end anchor, since an anchor need only match the
  // beginning of a line.
  EXPECT_EQ(Section(unit, "  Stance : 1", "    ---")[0], "  Stance : 1");
  // Index 2 is the name: the stance heading and the rule come before it.
  EXPECT_EQ(Section(unit, "  Stance : 1", "    Weapons")[2], "    Probe");
  EXPECT_EQ(Section(unit, "  Stance : 2", "    Weapons")[2], "    Probe (prone)");
  EXPECT_EQ(Section(unit, "    Movement")[0], "    Movement : 4.00");
  // The inner call first cuts the text down to the second stance. Without it the search would stop
  // at the first stance's movement line.
  EXPECT_EQ(Section(Section(unit, "  Stance : 2"), "    Movement")[0], "    Movement : 1.00");
}

// ---------------------------------------------------------------------------
// The army report

class ArmyReport : public UnitReport {
 protected:
  // Fills an army slot with a unit made from the template, so the probe has to be set up first.
  // The document owns the unit, and the returned reference is valid as long as that slot keeps it.
  CArmy& Add(int slot, int templateSlot) {
    doc.armyUnits[slot] = std::make_shared<CArmy>(doc.unitTemplates[templateSlot], templateSlot);
    return *doc.armyUnits[slot];
  }
};

// Empty slots leave no trace, not even a hyphen line.
TEST_F(ArmyReport, EmptyArmyWritesNothing) { EXPECT_EQ(ov::ArmyStatsText(doc), ""); }

TEST_F(ArmyReport, SlotNumbersWithGaps) {
  Probe();
  Add(0, 3);
  // The new name makes the two stances differ, so this unit is written with both blocks. It still
  // counts as one unit, with one closing hyphen line.
  Add(1, 3).name[0] = "Second";
  Add(5, 3);
  const Lines lines = ReportLines(ov::ArmyStatsText(doc));
  EXPECT_EQ(CountLines(lines, kHyphens), 3);
  std::vector<std::string> heads;
  // Lines about a stance are indented, so only the unit headings begin with this word.
  for (const auto& l : lines)
    if (ovtest::StartsWith(l, "Unit ")) heads.push_back(l);
  EXPECT_EQ(heads, (std::vector<std::string>{"Unit 0", "Unit 1", "Unit 5"}));
  // The block is the template's block under its army slot number.
  std::string templateBlock;
  const CUnit& t = doc.unitTemplates[3];
  // Slot 5 replaces the template's own number 3. The capacity can be 0 because the probe is no
  // transport and the value is not printed.
  ov::AppendUnitBlock(templateBlock, doc, t, {5, 0, t.StancesIdentical()});
  EXPECT_EQ(Section(lines, "Unit 5"), ReportLines(templateBlock));
}

TEST_F(ArmyReport, CapacityIsTheLowFourBits) {
  Probe().SetTransport(true);
  CArmy& a = Add(2, 3);
  // The low four bits of 0xF3 give 3, whereas the whole byte would read 243.
  a.transportInfo = 0xF3;  // mission 15, capacity 3
  EXPECT_EQ(Section(ReportLines(ov::ArmyStatsText(doc)), "  Transport", "  Stance : 1"),
            (Lines{"  Transport", "  # Can Carry : 3"}));
}

TEST_F(ArmyReport, StancesDifferingOnlyInPictureAreBothWritten) {
  CUnit& t = Probe();
  t.graphicX[1] = 450;
  CArmy& a = Add(0, 3);
  // The picture must have reached the army unit, or the comparison below would prove nothing.
  ASSERT_EQ(a.graphicX[1], 450);
  // The same unit counts as identical in the template report, which ignores the picture; the army
  // report does not.
  EXPECT_EQ(CountLines(ProbeLines(), "  Second Stance Identical to First"), 1);
  const Lines army = ReportLines(ov::ArmyStatsText(doc));
  EXPECT_EQ(CountLines(army, "  Second Stance Identical to First"), 0);
  // Index 4 is the sheet location, after the heading, the rule, the name and the second rule.
  EXPECT_EQ(Section(army, "  Stance : 2", "    ZQMUnitPortraits")[4],
            "    ZQMUnits.bmp Location : (450,40)");
}

TEST_F(ArmyReport, ValuesComeFromTheArmyUnit) {
  Probe();
  CArmy& a = Add(0, 3);
  a.points = 55;
  // From here on only the first stance changes, so the template's values remain in the second one.
  a.SetDeathScene(0, 2);
  a.deathSceneChance[0] = 20;
  // With the 100 taken off, 130 prints as 30, 95 as -5, and the damage of 101 and 103 as 1/3.
  a.deathStrength[0] = 130;
  a.deathSave[0] = 95;
  a.deathDamageMin[0] = 101;
  a.deathDamageMax[0] = 103;
  a.currentStance = 1;
  const Lines lines = ReportLines(ov::ArmyStatsText(doc));
  EXPECT_EQ(a.currentStance, 1);
  // The second line of the text, right below the heading "Unit 0".
  EXPECT_EQ(lines[1], "  Point Worth : 55");
  EXPECT_EQ(Section(lines, "    Can Be Transported", "    Can hold"),
            (Lines{"    Can Be Transported", "    20% chance of 3x3 explosion on death",
                   "      Strength       : 30", "      Save           : -5",
                   "      Damage Min/Max : 1/3"}));
  // The second stance keeps the template's values, so it is written in full.
  EXPECT_EQ(CountLines(lines, "  Stance : 2"), 1);
}

}  // namespace
