/*
 * Checks the text that COVDoc::HoverText gives for a pixel, and when it gives one. The result is
 * an optional: a text replaces what the pane shows, an empty text clears it, and no value leaves
 * it alone. The document remembers the last square and the last roster slot, so the order of calls
 * within a test matters, and a fresh fixture starts each test without a memory. The parameterized
 * cases set mode, tool and marks and then hover once over square (12,7); the later tests make
 * several calls in a row and end with UnitAt, which finds the unit on a square.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::test::PrintTo;

// The field pixel in the middle of square (x, y).
int Px(int x) { return 25 * x + 12; }

class HoverTextTest : public ::testing::Test {
 protected:
  // Only the entries that the cases look up get names, so an expected text also proves that the
  // right index was used. Squares left alone have terrain 0, which shows as EmptyTerrainSlot#0.
  HoverTextTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-hover-test")) {
    doc->terrainTypes[305].name = "Grass";
    doc->battlefield.SetTerrain(12, 7, 305);
    // Entry 2 names object type 3: the Ammunition case puts type 3 on the square and expects
    // Shells.
    doc->ammoTypeNames[2] = "Shells";
    doc->weapons[1].name = "Musket";
    // Two named slots tell a plain lookup from the fallback: slot 4 must show Rifle, while a
    // stored slot of 230 must show Musket, the name of slot 1.
    doc->weapons[4].name = "Rifle";
  }

  // Only builds the unit; the caller puts it into a slot of armyUnits, and that slot is the number
  // the text shows. Position (-1,-1) is a unit that is not on the battlefield. The size is the
  // side of the block of squares it covers in its current stance.
  std::shared_ptr<CArmy> NewUnit(const std::string& first, const std::string& second, int x, int y,
                                 int size = 1) {
    auto u = std::make_shared<CArmy>();
    u->name = {first, second};
    u->fieldX = x;
    u->fieldY = y;
    u->SetSize(size);
    return u;
  }

  // Declared before doc because members are built in this order and the document's constructor
  // takes the platform.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
  CField& field() { return doc->battlefield; }
};

// The expected texts for square (12,7) are built on this, so it must agree with the terrain number
// and name set in the fixture.
const std::string kGrass = "Location (12,7) - Tile 305 (Grass)";

// ---- Draw, Place Army and Specify Ending: the square's text --------------------------

struct SquareCase {
  const char* name;
  // The tool goes into drawLayer. Only the Draw cases vary it; the other two suites keep the
  // normal tool.
  int mode, tool;
  // May be null for a square without marks. It runs after mode and tool are set.
  std::function<void(COVDoc&)> setUp;
  std::string text;
};

class HoverSquareTextTest : public HoverTextTest,
                            public ::testing::WithParamInterface<SquareCase> {};

// Mode and tool are written straight to the fields, not through SetMode, so only setUp changes the
// document further. This is the first hover of a fresh document, so a text must come back even
// where the square has no detail to add.
TEST_P(HoverSquareTextTest, TextForSquare12_7) {
  const SquareCase& c = GetParam();
  doc->mode = c.mode;
  doc->drawLayer = c.tool;
  if (c.setUp) c.setUp(*doc);
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), std::optional<std::string>(c.text));
}

void Object(COVDoc& d, int type, int amount, int weapon = 0) {
  d.battlefield.SetObjectType(12, 7, type);
  d.battlefield.SetObjectAmount(12, 7, amount);
  // Written to the raw array, so a slot number such as 230 gets in unchanged.
  d.battlefield.weaponOfObject[CField::Index(12, 7)] = uint8_t(weapon);
}

// Puts several kinds of mark on the square at once, so a case shows that its tool picks out its
// own mark and leaves the others unsaid. With the fog tool the text ends in Fog although there is
// also a building, a portal and a message.
void EveryDrawMark(COVDoc& d) {
  CField& f = d.battlefield;
  f.SetBuilding(12, 7, true);
  f.SetFog(12, 7, true);
  f.SetArea(12, 7, CField::kSetupA | CField::kSetupB, true);
  f.SetPortal(12, 7, 3, 3);
  f.SetMessage(12, 7, "Beware");
  Object(d, CField::kArmor, 5);
}

// In these cases Draw mode adds one detail at most, chosen by the tool. For objects the wording
// follows the type: 3 gives an ammunition name and the amount, 9 a percentage, 10 a weapon name
// and the amount, while 11 and 12 add nothing.
INSTANTIATE_TEST_SUITE_P(
    Draw, HoverSquareTextTest,
    ::testing::Values(
        SquareCase{"PlainSquare", ov::kModeDraw, COVDoc::kToolNormal, nullptr, kGrass},
        SquareCase{"NormalToolGivesNoDetail", ov::kModeDraw, COVDoc::kToolNormal, EveryDrawMark,
                   kGrass},
        SquareCase{"PortalToolGivesNoDetail", ov::kModeDraw, COVDoc::kToolPortalSecondEnd,
                   EveryDrawMark, kGrass},
        SquareCase{"Building", ov::kModeDraw, COVDoc::kToolBuildings, EveryDrawMark,
                   kGrass + " - Building"},
        SquareCase{"NoBuilding", ov::kModeDraw, COVDoc::kToolBuildings, nullptr, kGrass},
        SquareCase{"Fog", ov::kModeDraw, COVDoc::kToolFog, EveryDrawMark, kGrass + " - Fog"},
        SquareCase{"SetupA", ov::kModeDraw, COVDoc::kToolSetupA, EveryDrawMark,
                   kGrass + " - Side A Setup Area"},
        SquareCase{"SetupB", ov::kModeDraw, COVDoc::kToolSetupB, EveryDrawMark,
                   kGrass + " - Side B Setup Area"},
        SquareCase{"Ammunition", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 3, 40); }, kGrass + " - Ammo: Shells (40)"},
        SquareCase{"Armor", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 9, 25); }, kGrass + " - Armor: +25%"},
        SquareCase{"UnlimitedWeaponShows255", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 10, 255, 4); }, kGrass + " - Weapon: Rifle (255)"},
        SquareCase{"DamagedWeaponSlotReadsAsOne", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 10, 3, 230); }, kGrass + " - Weapon: Musket (3)"},
        SquareCase{"AccuracyGivesNoDetail", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 11, 3); }, kGrass},
        SquareCase{"StealthGivesNoDetail", ov::kModeDraw, COVDoc::kToolObjects,
                   [](COVDoc& d) { Object(d, 12, 3); }, kGrass},
        SquareCase{"Message", ov::kModeDraw, COVDoc::kToolMessages, EveryDrawMark,
                   kGrass + " - Beware"},
        SquareCase{"DamagedTerrainIndex", ov::kModeDraw, COVDoc::kToolNormal,
                   [](COVDoc& d) { d.battlefield.SetTerrain(12, 7, 20000); },
                   "Location (12,7) - Tile ERROR ()"}),
    ov::test::CaseName());

// Marks side A only, which is what lets SideBIgnoresAreaA tell the sides apart.
void SetupAreas(COVDoc& d) { d.battlefield.SetArea(12, 7, CField::kSetupA, true); }

// Place Army puts the setup area first and the unit after it, joined by a comma. The area counts
// only for the side being placed.
INSTANTIATE_TEST_SUITE_P(
    PlaceArmy, HoverSquareTextTest,
    ::testing::Values(SquareCase{"SetupAreaA", ov::kModePlaceArmyA, ov::kToolNormal, SetupAreas,
                                 kGrass + " - Setup Area"},
                      SquareCase{"SetupAreaHidden", ov::kModePlaceArmyA, ov::kToolNormal,
                                 [](COVDoc& d) {
                                   SetupAreas(d);
                                   // Zero takes the area out of the text although the square keeps
                                   // its mark.
                                   d.showSetupArea = 0;
                                 },
                                 kGrass},
                      SquareCase{"SideBIgnoresAreaA", ov::kModePlaceArmyB, ov::kToolNormal,
                                 SetupAreas, kGrass},
                      SquareCase{"SetupAreaAndUnit", ov::kModePlaceArmyA, ov::kToolNormal,
                                 [](COVDoc& d) {
                                   SetupAreas(d);
                                   auto u = std::make_shared<CArmy>();
                                   u->name = {"Tank", "Tank (dug in)"};
                                   // From (11,6) a size of 2 covers x 11 to 12 and y 6 to 7, so
                                   // the hovered square is the unit's far corner and not its own
                                   // position.
                                   u->SetSize(2);
                                   u->fieldX = 11;
                                   u->fieldY = 6;
                                   d.armyUnits[3] = u;
                                 },
                                 kGrass + " - Setup Area, Unit 3: Tank / Tank (dug in)"},
                      SquareCase{"UnitAlone", ov::kModePlaceArmyB, ov::kToolNormal,
                                 [](COVDoc& d) {
                                   auto u = std::make_shared<CArmy>();
                                   u->name = {"Scout", "Scout"};
                                   u->fieldX = 12;
                                   u->fieldY = 7;
                                   // Slot 0 is a real unit number and must not be taken for no
                                   // unit.
                                   d.armyUnits[0] = u;
                                 },
                                 kGrass + " - Unit 0: Scout / Scout"}),
    ov::test::CaseName());

// recover is 0 for none, 1 for side A, 2 for side B and 3 for both. Zero points and an empty areas
// mask add no text.
void Marks(COVDoc& d, uint8_t areas, int recover, int pointsA, int pointsB) {
  d.battlefield.SetArea(12, 7, areas, true);
  d.battlefield.SetRecoverSides(12, 7, recover);
  d.battlefield.SetVictoryPointsA(12, 7, pointsA);
  d.battlefield.SetVictoryPointsB(12, 7, pointsB);
}

// Ending mode lists the marks in a fixed order: objectives, the object to recover, then victory
// points, with side A before side B.
INSTANTIATE_TEST_SUITE_P(
    Ending, HoverSquareTextTest,
    ::testing::Values(
        SquareCase{"Unmarked", ov::kModeEnding, ov::kToolNormal, nullptr, kGrass},
        SquareCase{"ObjectiveAndPoints", ov::kModeEnding, ov::kToolNormal,
                   [](COVDoc& d) { Marks(d, CField::kObjectiveA1, 0, 0, 5); },
                   kGrass + " - Side A Objective 1, Side B VPs:5"},
        SquareCase{"RecoverA", ov::kModeEnding, ov::kToolNormal,
                   [](COVDoc& d) { Marks(d, 0, 1, 0, 0); }, kGrass + " - Recover Object(A)"},
        SquareCase{"RecoverB", ov::kModeEnding, ov::kToolNormal,
                   [](COVDoc& d) { Marks(d, 0, 2, 0, 0); }, kGrass + " - Recover Object(B)"},
        SquareCase{"AllSevenMarks", ov::kModeEnding, ov::kToolNormal,
                   [](COVDoc& d) {
                     Marks(d,
                           CField::kObjectiveA1 | CField::kObjectiveA2 | CField::kObjectiveB1 |
                               CField::kObjectiveB2,
                           3, 250, 12);
                   },
                   kGrass + " - Side A Objective 1, Side A Objective 2, Side B Objective 1, Side B "
                            "Objective 2, Recover Object(Both), Side A VPs:250, Side B VPs:12"}),
    ov::test::CaseName());

// The fallback to slot 1 exists only in the text. Hovering must not write it back, or moving the
// mouse would edit the document.
TEST_F(HoverTextTest, HoveringADamagedWeaponSlotLeavesTheSquareAlone) {
  doc->mode = ov::kModeDraw;
  doc->drawLayer = COVDoc::kToolObjects;
  Object(*doc, 10, 3, 230);
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), kGrass + " - Weapon: Musket (3)");
  EXPECT_EQ(field().StoredObjectWeapon(12, 7), 230);
}

// ---- When the pane changes ------------------------------------------------------------

TEST_F(HoverTextTest, TheTextChangesOnlyWhenTheSquareDoes) {
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), kGrass);
  // Square (12,7) spans pixels 300 to 324 across and 175 to 199 down. This is its first corner and
  // the next call its last.
  EXPECT_EQ(doc->HoverText(25 * 12, 25 * 7), std::nullopt) << "same square";
  EXPECT_EQ(doc->HoverText(25 * 12 + 24, 25 * 7 + 24), std::nullopt) << "same square";
  // The field is 40 squares of 25 pixels, so pixel 1000 is the first one beyond it.
  EXPECT_EQ(doc->HoverText(1000, Px(3)), std::nullopt) << "beyond the battlefield";
  EXPECT_EQ(doc->HoverText(Px(3), 1000), std::nullopt);
  EXPECT_EQ(doc->HoverText(-1, 0), std::nullopt);
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), std::nullopt) << "the memory survives leaving";
  EXPECT_EQ(doc->HoverText(Px(13), Px(7)), "Location (13,7) - Tile 0 (EmptyTerrainSlot#0)");
}

// The memory holds the square, not its text. New points and another mode give nothing while the
// mouse stays on (12,7); the new text comes only after a visit to (12,8).
TEST_F(HoverTextTest, AModeSwitchKeepsTheRememberedSquare) {
  doc->battlefield.SetFog(12, 7, true);
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), kGrass);
  doc->SetMode(COVDoc::kModeEnding);
  doc->battlefield.SetVictoryPointsA(12, 7, 9);
  ov::test::Arranged(*doc);
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), std::nullopt);
  EXPECT_EQ(doc->HoverText(Px(12), Px(8)), "Location (12,8) - Tile 0 (EmptyTerrainSlot#0)");
  EXPECT_EQ(doc->HoverText(Px(12), Px(7)), kGrass + " - Side A VPs:9");
}

// ---- Pick Army: roster slots -------------------------------------------------------------

TEST_F(HoverTextTest, PickArmyNamesTheUnitOfTheRosterSlot) {
  // Roster slots are 75 pixels wide and 95 high, five to a row, so the slot is row * 5 + column.
  // Pixel (155,100) is column 2 of row 1, slot 7.
  doc->mode = COVDoc::kModePickArmyA;
  doc->armyUnits[0] = NewUnit("Rifles", "Rifles (prone)", -1, -1);
  doc->armyUnits[7] = NewUnit("Guns", "Guns (limbered)", -1, -1);

  struct Step {
    int px, py;
    std::optional<std::string> text;
  };
  // The steps share one document and depend on their order: a missing text means the slot is the
  // same as in the step before, or that the pixel is off the field.
  const Step steps[] = {
      {10, 10, "Unit 0: Rifles / Rifles (prone)"},
      {74, 94, std::nullopt},  // still slot 0
      {75 * 2 + 5, 95 + 5, "Unit 7: Guns / Guns (limbered)"},
      {75 * 3, 95, ""},  // slot 8 is empty: the pane is cleared
      {75 * 3 + 70, 100, std::nullopt},
      {375, 10, ""},  // right of the fifth column: no slot
      {380, 500, std::nullopt},
      {10, 10, "Unit 0: Rifles / Rifles (prone)"},
      {10, 1000, std::nullopt},  // beyond the 40 x 40 battlefield's pixels
  };
  for (const Step& s : steps) EXPECT_EQ(doc->HoverText(s.px, s.py), s.text) << s.px << "," << s.py;
}

// A field 10 squares high ends at pixel 250, and that limit holds for the roster too. Pixel 290 is
// in slot 15 but past the limit, so nothing changes; pixel 249 is in slot 10, which is empty and
// clears the pane. RosterHoverText takes the slot itself and is not bound by the limit.
TEST_F(HoverTextTest, PickArmyOnASmallBattlefieldIgnoresTheLowerRoster) {
  doc->SetFieldSize(20, 10);
  doc->mode = COVDoc::kModePickArmyB;
  doc->armyUnits[15] = NewUnit("Low", "Low", -1, -1);  // row 3, from pixel 285
  ov::test::Arranged(*doc);
  EXPECT_EQ(doc->HoverText(10, 290), std::nullopt);
  EXPECT_EQ(doc->HoverText(10, 249), "");
  EXPECT_EQ(doc->RosterHoverText(15), "Unit 15: Low / Low");
}

// Hovering over roster slot 0 leaves the remembered square (0,0) in place, so back in Draw mode
// that square gives no new text.
TEST_F(HoverTextTest, RosterAndSquareMemoriesAreSeparate) {
  EXPECT_EQ(doc->HoverText(Px(0), Px(0)), "Location (0,0) - Tile 0 (EmptyTerrainSlot#0)");
  doc->mode = COVDoc::kModePickArmyA;
  EXPECT_EQ(doc->HoverText(Px(0), Px(0)), "");
  doc->mode = COVDoc::kModeDraw;
  EXPECT_EQ(doc->HoverText(Px(0), Px(0)), std::nullopt);
}

// ---- UnitAt ---------------------------------------------------------------------------------

TEST_F(HoverTextTest, UnitAtFindsTheFirstUnitCoveringTheSquare) {
  // The size 3 unit covers 10 to 12 both ways, so it shares (12,12) with slot 5 and the lower slot
  // wins. (13,12) and (12,13) lie one square past its edge.
  doc->armyUnits[2] = NewUnit("Big", "Big", 10, 10, 3);
  doc->armyUnits[5] = NewUnit("Small", "Small", 12, 12);
  doc->armyUnits[6] = NewUnit("Riding", "Riding", -1, -1);
  struct Case {
    int x, y, slot;
  };
  for (const Case& c : {Case{10, 10, 2}, Case{12, 12, 2}, Case{13, 12, -1}, Case{12, 13, -1},
                        Case{9, 10, -1}, Case{0, 0, -1}})
    EXPECT_EQ(doc->UnitAt(c.x, c.y), c.slot) << c.x << "," << c.y;
  doc->armyUnits[2]->SetCurrentStance(1);  // its second stance is one square
  EXPECT_EQ(doc->UnitAt(12, 12), 5);
  // Damaged size bits 0 still cover the unit's own square.
  doc->armyUnits[5]->unitFlags = {0, 0};
  EXPECT_EQ(doc->UnitAt(12, 12), 5);
  EXPECT_EQ(doc->UnitAt(13, 12), -1);
}

}  // namespace
