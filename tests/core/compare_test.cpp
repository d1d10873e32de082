// The comparison of two documents: each kind of change found, named and given both values,
// and the listing's lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakePlatform.h"
#include "compare/ChangeText.h"
#include "compare/CompareDocuments.h"
#include "model/COVDoc.h"

namespace {

struct Docs {
  // Declared before the documents, which are constructed with them. Each document gets a platform
  // of its own.
  ov::FakePlatform platformA, platformB;
  COVDoc before{platformA, "/tmp/ov-compare-test"};
  COVDoc after{platformB, "/tmp/ov-compare-test"};
};

// Builds a unit with the same name in both stances. Coordinates of -1 mean it is not placed. The
// fixed 12 wounds and template 4 turn up again in the expected lines below.
std::shared_ptr<CArmy> Unit(const char* name, int x, int y) {
  auto u = std::make_shared<CArmy>();
  u->name = {name, name};
  u->fieldX = x;
  u->fieldY = y;
  u->wounds = 12;
  u->templateSlot = 4;
  return u;
}

// Side B is not the working army of a new document, so its slots are read as they are.
// The names are random in a new document.
void Named(COVDoc& doc) {
  // Side A is the working army, whose name is read from armyName, so both fields get the same name
  // to stay in step.
  doc.armyNameA = doc.armyName = "Red";
  doc.armyNameB = "Blue";
}

// Gives a document fixed contents. It is applied to both sides of a comparison, so that the edit
// made afterwards is the one difference.
void WithUnits(COVDoc& doc) {
  Named(doc);
  // Lies outside the 40 x 40 field of a new document: squares beyond the field's size are compared
  // too. The mixed terrain case needs this different old value.
  doc.battlefield.SetTerrain(51, 50, 2);
  doc.armyUnitsB[3] = Unit("Light Tank", 10, 12);
  doc.armyUnitsB[5] = Unit("Scout", -1, -1);
}

struct ChangeCase {
  const char* name;
  // Applied to the second document alone, so a line's left value is the one from WithUnits or a
  // new document.
  std::function<void(COVDoc&)> edit;
  // The whole listing in order, not a selection: a line too many fails the case.
  std::vector<std::string> lines;
};

// Lets the test library print a case by its name, as it has no other way to print the function
// inside.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class OneChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(OneChange, IsFoundNamedAndGivesBothValues) {
  Docs d;
  WithUnits(d.before);
  WithUnits(d.after);
  GetParam().edit(d.after);
  const ov::ChangeList changes = ov::CompareDocuments(d.before, d.after);
  std::vector<std::string> lines;
  for (const ov::ChangeLine& line : ov::ChangeLines(changes)) lines.push_back(line.text);
  EXPECT_EQ(lines, GetParam().lines);
}

// The slot must be one that WithUnits fills, 3 or 5, or one the edit has filled, as the pointer is
// not tested.
CArmy& B(COVDoc& d, int slot) { return *d.armyUnitsB[size_t(slot)]; }

INSTANTIATE_TEST_SUITE_P(
    Compare, OneChange,
    ::testing::Values(
        ChangeCase{
            "FieldSize", [](COVDoc& d) { d.fieldWidth = 60; }, {"field size: 40 x 40 -> 60 x 40"}},
        ChangeCase{"TerrainRectangle",
                   [](COVDoc& d) {
                     // 7 columns by 3 rows give the 21 squares. They form a full rectangle with
                     // one old and one new value, so a single line says it all.
                     for (int x = 3; x <= 9; ++x)
                       for (int y = 4; y <= 6; ++y) d.battlefield.SetTerrain(x, y, 37);
                   },
                   {"terrain: 21 squares, (3,4)-(9,6): 0 -> 37"}},
        ChangeCase{"TerrainInPieces",
                   [](COVDoc& d) {
                     // The first two squares touch and make one piece; the third is apart, so it
                     // is just counted as "1 more". With several pieces the line gives no values.
                     d.battlefield.SetTerrain(3, 4, 37);
                     d.battlefield.SetTerrain(4, 4, 37);
                     d.battlefield.SetTerrain(20, 30, 38);
                   },
                   {"terrain: 3 squares, (3,4)-(4,4) and 1 more"}},
        ChangeCase{"TerrainPaintedOverSeveralKinds",
                   [](COVDoc& d) {
                     // The old values are 0 and 2, which the line gives as (mixed); the new value
                     // is shared and shown.
                     d.battlefield.SetTerrain(50, 50, 37);
                     d.battlefield.SetTerrain(51, 50, 37);
                   },
                   {"terrain: 2 squares, (50,50)-(51,50): (mixed) -> 37"}},
        ChangeCase{"Flags",
                   [](COVDoc& d) {
                     // Each kind of flag gets a line of its own, and stored numbers become words:
                     // recover sides 3 reads as "both".
                     d.battlefield.SetFog(2, 2, true);
                     d.battlefield.SetArea(7, 1, CField::kSetupB, true);
                     d.battlefield.SetRecoverSides(8, 8, 3);
                   },
                   {"fog: 1 square, (2,2): no -> yes", "setupB: 1 square, (7,1): no -> yes",
                    "recover: 1 square, (8,8): none -> both"}},
        ChangeCase{"Portal",
                   [](COVDoc& d) { d.battlefield.SetPortal(1, 2, 30, 31); },
                   {"portal: 1 square, (1,2): none -> (30,31)"}},
        ChangeCase{"ObjectAndMessage",
                   [](COVDoc& d) {
                     // The object type is shown as its number, while a message is quoted, with ""
                     // for a square that had none.
                     d.battlefield.SetObjectType(4, 5, CField::kArmor);
                     d.battlefield.SetMessage(5, 5, "Go north");
                   },
                   {"objectType: 1 square, (4,5): 0 -> 9", "message (5,5): \"\" -> \"Go north\""}},
        ChangeCase{"ArmyName",
                   [](COVDoc& d) { d.armyNameB = "Green"; },
                   {"side B: armyNameB \"Blue\" -> \"Green\""}},
        ChangeCase{"UnitField",
                   [](COVDoc& d) { B(d, 3).wounds = 18; },
                   {"B slot 3 Light Tank: wounds 12 -> 18"}},
        ChangeCase{"UnitPerStanceField",
                   [](COVDoc& d) { B(d, 3).movement[1] = 120; },
                   {"B slot 3 Light Tank: movement[1] 4 -> 120"}},
        ChangeCase{"UnitMoved",
                   [](COVDoc& d) { B(d, 3).fieldY = 20; },
                   {"B slot 3 Light Tank: moved from (10,12) to (10,20)"}},
        ChangeCase{"UnitPlaced",
                   [](COVDoc& d) {
                     // Starts from -1, -1, so the line says "placed" with the new square alone;
                     // the case above, which had a square before, says "moved".
                     B(d, 5).SetFieldPosition({1, 2});
                   },
                   {"B slot 5 Scout: placed at (1,2)"}},
        ChangeCase{"StanceFacingCarrier",
                   [](COVDoc& d) {
                     // Stances count from 0 in the unit but from 1 in the text, so 0 to 1 reads "1
                     // -> 2". Facing and carrier slot are shown as stored.
                     B(d, 3).SetCurrentStance(1);
                     B(d, 3).SetFacing(3);
                     B(d, 5).SetCarrier(3);
                   },
                   {"B slot 3 Light Tank: stance 1 -> 2", "B slot 3 Light Tank: facing 0 -> 3",
                    "B slot 5 Scout: carrier none -> slot 3"}},
        ChangeCase{"UnitAddedAndRemoved",
                   [](COVDoc& d) {
                     // A removed unit is described from the first document and an added one from
                     // the second, since each exists in just one of them. Their fields are not
                     // listed one by one.
                     d.armyUnitsB[5].reset();
                     d.armyUnitsB[7] = Unit("Heavy Tank", 30, 30);
                   },
                   {"B slot 5 Scout: removed (template 4, not placed)",
                    "B slot 7 Heavy Tank: added (template 4, at (30,30))"}},
        ChangeCase{"WeaponField",
                   [](COVDoc& d) {
                     // Both lines call the weapon by its new name, even the one that reports the
                     // renaming.
                     d.weapons[42].name = "Heavy Rifle";
                     d.weapons[42].maxRange = 12;
                   },
                   {"weapon 42 Heavy Rifle: name \"EmptyWeaponSlot#42\" -> \"Heavy Rifle\"",
                    "weapon 42 Heavy Rifle: maxRange 15 -> 12"}},
        ChangeCase{"TerrainAndTemplateFields",
                   [](COVDoc& d) {
                     d.terrainTypes[7].hits = 55;
                     // The first index is the stance and the second the weapon slot. 255 is what a
                     // new document holds there.
                     d.unitTemplates[2].slotWeapon[1][0] = 9;
                   },
                   {"terrain 7 EmptyTerrainSlot#7: hits 10 -> 55",
                    "template 2 EmptyForcesSlot#2: slotWeapon[1][0] 255 -> 9"}},
        ChangeCase{"Texts",
                   [](COVDoc& d) { d.ammoTypeNames[2] = "Shells"; },
                   {"ammoTypeNames[2]: \"Large Arm Bullets\" -> \"Shells\""}},
        ChangeCase{"Rules",
                   [](COVDoc& d) {
                     // Covers the three shapes a rule can take here: a number, an entry of an
                     // array with its index, and a quoted text.
                     d.gasStrength = 80;
                     d.friendlyFireMiss[2] = 1;
                     d.fogText = "Mist";
                   },
                   {"rule gasStrength: 90 -> 80", "rule friendlyFireMiss[2]: 65 -> 1",
                    "rule fogText: \"Fog\" -> \"Mist\""}},
        ChangeCase{"EndingValues",
                   [](COVDoc& d) {
                     // Ending values are listed under their label texts, and choices by their
                     // words: kind 2 reads "Recover". Join value 2 has no word to show and reads
                     // "(empty)".
                     d.endTurn = 30;
                     d.objectiveKindA1 = 2;
                     d.objectiveJoinB = 2;
                     d.playForVictoryPoints = 1;
                   },
                   {"ending Or On Game Turn: 25 -> 30",
                    "ending Side A must, Objective1: Occupy -> Recover",
                    "ending Side B must, Objective1 OR/AND Objective2: OR -> (empty)",
                    "ending Play for Victory Points (ignore Objectives 1 & 2): no -> yes"}}));

TEST(Compare, ADocumentEqualsItselfAndAFreshCopy) {
  Docs d;
  WithUnits(d.before);
  EXPECT_TRUE(ov::CompareDocuments(d.before, d.before).empty());
  WithUnits(d.after);
  // The units of the two documents are separate objects with equal contents, so this holds just
  // because fields are compared and not pointers.
  EXPECT_TRUE(ov::CompareDocuments(d.before, d.after).empty());
  EXPECT_EQ(ov::ChangesText({}), "");
}

TEST(Compare, PortalsThatLeadNowhereAreOneValue) {
  // Either coordinate alone says "no portal", so squares whose bytes differ can mean
  // the same; their group still gives the one old value.
  CField before, after;
  // Written straight into the array to set one coordinate and leave the other alone. Square (2,2)
  // keeps both at their first values, so the two squares differ in bytes but not in meaning.
  before.fogPortalX[size_t(CField::Index(1, 2))] = 5;
  after.SetPortal(1, 2, 30, 31);
  after.SetPortal(2, 2, 30, 31);
  ov::ChangeList changes;
  // Adds to the list it is given. The two squares end up in one group because their old values
  // both read "none".
  ov::CompareBattlefield(before, after, changes);
  EXPECT_EQ(ov::ChangesText(changes), "portal: 2 squares, (1,2)-(2,2): none -> (30,31)\n");
}

TEST(Compare, TheWorkingArmyStandsForItsSide) {
  Docs d;
  Named(d.before);
  Named(d.after);
  // Side A is the working army of both documents: its slots there are out of date.
  d.after.armyUnits[1] = Unit("Rider", 2, 2);
  // The edits go to the working army, yet the changes below carry side A's own paths, armyNameA
  // and armyUnitsA[1].
  d.after.armyName = "Crimson";
  const ov::ChangeList changes = ov::CompareDocuments(d.before, d.after);
  // Stops the test before the entries below are read from a list that is too short.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].Path(), "armyNameA");
  EXPECT_EQ(changes[0].Before(), "Red");
  EXPECT_EQ(changes[1].Path(), "armyUnitsA[1]");
  EXPECT_EQ(changes[1].kind, ov::ChangeKind::added);

  // An army file's army is the working army alone.
  const ov::ChangeList army = ov::CompareDocuments(d.before, d.after, ov::kCompareArmy);
  // The same two edits, now under the working army's own path and without a side in the text:
  // "slot 1", not "A slot 1".
  ASSERT_EQ(army.size(), 2u);
  EXPECT_EQ(army[0].Path(), "armyName");
  EXPECT_EQ(ov::ChangeText(army[1]), "slot 1 Rider: added (template 4, at (2,2))");
}

TEST(Compare, EveryChangeCarriesItsPathAndPlace) {
  Docs d;
  WithUnits(d.before);
  WithUnits(d.after);
  // One edit each to a square, a unit and a weapon; the changes come back in that order.
  d.after.battlefield.SetTerrain(3, 4, 9);
  B(d.after, 3).fieldX = 11;
  d.after.weapons[42].maxRange = 12;
  const ov::ChangeList changes = ov::CompareDocuments(d.before, d.after);
  ASSERT_EQ(changes.size(), 3u);
  // The path holds the index into the flat array, while the text below gives the square as (3,4).
  EXPECT_EQ(changes[0].Path(), "battlefield.terrain[" + std::to_string(CField::Index(3, 4)) + "]");
  EXPECT_EQ(changes[0].place.kind, ov::ChangePlace::square);
  EXPECT_EQ(changes[0].Before(), "0");
  EXPECT_EQ(changes[0].After(), "9");
  // The text of a single change leaves out the word "terrain", which the grouped listing puts in
  // front.
  EXPECT_EQ(ov::ChangeText(changes[0]), "(3,4): 0 -> 9");
  EXPECT_EQ(changes[1].Path(), "armyUnitsB[3].fieldX");
  EXPECT_EQ(changes[1].place.kind, ov::ChangePlace::unit);
  EXPECT_EQ(changes[1].place.side, 1);
  EXPECT_EQ(changes[1].place.slot, 3);
  // The place is taken from the second document: 11 is the new x, not the 10 the unit had before.
  EXPECT_EQ(changes[1].place.x, 11);
  EXPECT_EQ(changes[2].Path(), "weapons[42].maxRange");
  // For a table entry, slot holds its number in the table.
  EXPECT_EQ(changes[2].place.slot, 42);
}

}  // namespace
