/*
 * Runs the document checks over a scenario that is clean at first and then broken in one known
 * way. The fixture builds the clean document, a test or a table entry edits it, and
 * CheckDocument's result is reduced to ids, severities and places and compared as a whole list, so
 * an extra problem fails a test just as a missing one does. Edits to the document are followed by
 * Arranged before the checks run. Later tests narrow the checks to one kind of file, add a story
 * path or art sheets, and finish with the bundled template scenario.
 */
#include "checks/Checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CheckScenario.h"
#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::Severity;
using ov::test::PrintTo;

// What a problem is and where, without its words.
struct Found {
  std::string id;
  Severity severity;
  // -1 stands for "none": x and y without a square, side and slot without a unit. Side 0 is A and
  // 1 is B. Slots count from 0 here but from 1 in messages, so {0, 3} is the unit a message calls
  // A4.
  int x, y, side, slot;
  // Compares each field; on vectors of Found this makes the order and number of problems count
  // too.
  friend bool operator==(const Found&, const Found&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << f.id << "/" << ov::SeverityName(f.severity) << " at (" << f.x << ", " << f.y
              << ") unit " << f.side << ":" << f.slot;
  }
};

// Keeps the order in which the problems were reported, so expected lists must be written in that
// order.
std::vector<Found> Where(const ov::Problems& problems) {
  std::vector<Found> out;
  for (const ov::Problem& p : problems) out.push_back({p.id, p.severity, p.x, p.y, p.side, p.slot});
  return out;
}

// One line per problem, used as the failure text so that a mismatch shows the wording that Where
// leaves out.
std::string Messages(const ov::Problems& problems) {
  std::string out;
  for (const ov::Problem& p : problems) out += "  " + p.message + " [" + p.id + "]\n";
  return out;
}

// The members are public because the table's lambdas, which are not members, edit the document
// through a ChecksTest reference.
class ChecksTest : public ::testing::Test {
 public:
  ChecksTest() : doc(platform, "/tmp/ov-checks-test") {
    ov::test::MakeCleanScenario(doc);
    ov::test::Arranged(doc);
  }

  // The slot must hold a unit: the pointer is followed without a test for null.
  CArmy& A(int slot) { return *doc.armyUnitsA[slot]; }
  CArmy& B(int slot) { return *doc.armyUnitsB[slot]; }

  // Declared before doc, which is constructed with it: members are built in this order and
  // destroyed in reverse.
  ov::FakePlatform platform;
  COVDoc doc;
};

// The base for the planted cases: because nothing is reported here, whatever a case reports comes
// from its own edit.
TEST_F(ChecksTest, TheCleanScenarioHasNoProblem) {
  const ov::Problems problems = ov::CheckDocument(doc);
  EXPECT_TRUE(problems.empty()) << Messages(problems);
}

// ---- One planted problem per case, found at its place; the clean scenario is its twin ----

struct PlantedCase {
  const char* name;
  // Edits the fixture's document in place. An edit that would also set off a second check must
  // either undo that side effect or list the second problem in expected.
  std::function<void(ChecksTest&)> plant;
  std::vector<Found> expected;
  const char* says;  // a part of the first problem's message
};

constexpr Severity E = Severity::error, W = Severity::warning, N = Severity::note;

// Slots in the clean scenario that the cases rely on: A(0) stands at (1, 1), A(1) is a transport
// at (2, 5), A(2) rides in it and is off the field, and B(0) stands at (26, 1). Portals at (10,
// 10) and (12, 12) lead to each other.
const PlantedCase kPlanted[] = {
    {"ArmyBNotPicked",
     [](ChecksTest& t) { t.doc.armyUnitsB = {}; },
     {{"not-picked", E, -1, -1, 1, -1}, {"not-placed", E, -1, -1, 1, -1}},
     "Army B has not been picked."},
    {"ArmyBNotPlaced",
     [](ChecksTest& t) { t.B(0).fieldX = t.B(0).fieldY = -1; },
     {{"not-placed", E, -1, -1, 1, -1}},
     "Army B has not been placed."},
    {"UnitOnAWall",
     [](ChecksTest& t) { t.doc.battlefield.SetTerrain(1, 1, ov::test::kWall); },
     {{"placement", E, 1, 1, 0, 0}},
     "Wall is impassable"},
    {"UnitOffTheBattlefieldInUse",
     [](ChecksTest& t) { t.B(0).fieldX = 31; },
     {{"placement", E, 31, 1, 1, 0}},
     "off the battlefield"},
    {"TwoUnitsOfASideOnOneSquare",
     [](ChecksTest& t) { ov::test::AddCheckUnit(t.doc, t.doc.armyUnitsA, 3, 1, 1); },
     {{"placement", E, 1, 1, 0, 0}, {"placement", E, 1, 1, 0, 3}},
     "unit A4 Rifle Squad"},
    {"UnitsOfBothSidesOnOneSquare",
     [](ChecksTest& t) {
       // Makes the shared square part of B's area, so B's unit is not reported as outside it. The
       // square then belongs to both areas, which is the second expected problem.
       t.doc.battlefield.SetArea(1, 1, CField::kSetupB, true);
       t.B(0).fieldX = t.B(0).fieldY = 1;
     },
     {{"placement", E, 1, 1, 1, 0}, {"setup-area", W, 1, 1, -1, -1}},
     "unit A1 Rifle Squad"},
    {"CarriedUnitOnTheField",
     [](ChecksTest& t) { t.A(2).fieldX = t.A(2).fieldY = 3; },
     {{"transport", E, 3, 3, 0, 2}},
     "on the field and carried by unit A2"},
    {"CarriedByAnEmptySlot",
     [](ChecksTest& t) {
       // Slot 7 is A8 in the message. The old transport has lost its rider, so its stored count
       // goes to 0; otherwise the load count warning would join the list.
       t.A(2).SetCarrier(7);
       t.A(1).loadedCount = 0;
     },
     {{"transport", E, -1, -1, 0, 2}},
     "slot A8, which is empty"},
    {"CarriedByNoTransport",
     [](ChecksTest& t) {
       // Slot 0 holds a unit, but one that cannot carry. The count is cleared for the same reason
       // as in the case above.
       t.A(2).SetCarrier(0);
       t.A(1).loadedCount = 0;
     },
     {{"transport", E, -1, -1, 0, 2}},
     "which is not a transport"},
    {"CarriedByATransportOffTheField",
     [](ChecksTest& t) { t.A(1).fieldX = t.A(1).fieldY = -1; },
     {{"transport", E, -1, -1, 0, 2}},
     "which is not on the battlefield"},
    {"TransportOverItsCapacity",
     [](ChecksTest& t) { t.A(1).SetTransportCapacity(0); },
     {{"transport", E, 2, 5, 0, 1}},
     "carries 1 unit but holds only 0"},
    {"CarriedUnitBiggerThanASquare",
     [](ChecksTest& t) { t.A(2).SetSize(0, 2); },
     {{"transport", E, -1, -1, 0, 2}},
     "bigger than one square"},
    {"StoredLoadCountDisagrees",
     [](ChecksTest& t) { t.A(1).loadedCount = 3; },
     {{"transport", W, 2, 5, 0, 1}},
     "stored load count of 3, but 1 unit rides"},
    {"PortalOffTheBattlefield",
     [](ChecksTest& t) { t.doc.battlefield.SetPortal(10, 10, 35, 3); },
     {{"portal", W, 10, 10, -1, -1}, {"portal", W, 12, 12, -1, -1}},
     "off the battlefield"},
    {"PortalToItself",
     [](ChecksTest& t) {
       // The portal at (12, 12) has to go as well: it would lead to a square that no longer leads
       // back, and give a warning of its own.
       t.doc.battlefield.SetPortal(10, 10, 10, 10);
       t.doc.battlefield.RemovePortal(12, 12);
     },
     {{"portal", W, 10, 10, -1, -1}},
     "leads to itself"},
    {"PortalWithoutWayBack",
     [](ChecksTest& t) { t.doc.battlefield.RemovePortal(12, 12); },
     {{"portal", W, 10, 10, -1, -1}},
     "which is no portal back"},
    {"ObjectiveWithoutArea",
     [](ChecksTest& t) { t.doc.battlefield.SetArea(15, 6, CField::kObjectiveA2, false); },
     {{"ending", E, -1, -1, -1, -1}},
     "Side A's objective 2 (Destroy) has no square"},
    {"RecoverWithoutRecoverObject",
     [](ChecksTest& t) {
       // Kind 2 is Recover. The recover object at (20, 10) is changed so that it no longer counts
       // for side A, whose first objective this is.
       t.doc.objectiveKindA1 = 2;
       t.doc.battlefield.SetRecoverSides(20, 10, 2);
     },
     {{"ending", E, -1, -1, -1, -1}},
     "objective 1 is Recover"},
    {"VictoryPointsOutOfReach",
     [](ChecksTest& t) {
       t.doc.playForVictoryPoints = 1;
       // A's squares are worth 40 of the 100 needed, while B's 150 are enough, so just one side is
       // reported.
       t.doc.battlefield.SetVictoryPointsA(20, 11, 40);
       t.doc.battlefield.SetVictoryPointsB(20, 11, 150);
     },
     {{"ending", E, -1, -1, -1, -1}},
     "needs 100 victory points, but its squares are worth only 40"},
    {"NoVictoryPointsAtAll",
     [](ChecksTest& t) {
       t.doc.playForVictoryPoints = 1;
       // Exactly 100 is enough for side A, which leaves side B, with no square of worth, as the
       // one problem.
       t.doc.battlefield.SetVictoryPointsA(20, 11, 100);
     },
     {{"ending", E, -1, -1, -1, -1}},
     "Side B plays for victory points, but no square"},
    {"LastTurnThePanelClamps",
     [](ChecksTest& t) { t.doc.endTurn = 0; },
     {{"ending", W, -1, -1, -1, -1}},
     "will make it 1"},
    {"CasualtyLevelThePanelClamps",
     [](ChecksTest& t) { t.doc.casualtyLimitB = 150; },
     {{"ending", W, -1, -1, -1, -1}},
     "will make it 100"},
    {"SideWithoutSetupArea",
     [](ChecksTest& t) {
       // Clears columns 25 to 29 in rows 0 to 19. The side as a whole is reported once, and its
       // unit is not reported again as standing outside the area.
       for (int x = 25; x < 30; ++x)
         for (int y = 0; y < 20; ++y) t.doc.battlefield.SetArea(x, y, CField::kSetupB, false);
     },
     {{"setup-area", W, -1, -1, 1, -1}},
     "Side B has no setup area"},
    {"UnitOutsideItsSetupArea",
     [](ChecksTest& t) { t.A(0).fieldX = 10; },
     {{"setup-area", W, 10, 1, 0, 0}},
     "outside side A's setup area"},
    {"SetupAreasOverlap",
     [](ChecksTest& t) { t.doc.battlefield.SetArea(3, 19, CField::kSetupB, true); },
     {{"setup-area", W, 3, 19, -1, -1}},
     "1 square belongs to both setup areas"},
    {"UnitWithAnEmptyWeapon",
     [](ChecksTest& t) { t.A(0).SetWeapon(0, 2, 5); },
     {{"tables", W, 1, 1, 0, 0}},
     "weapon slot 3 (EmptyWeaponSlot#5)"},
    {"TemplateWithAnEmptyWeapon",
     [](ChecksTest& t) { t.doc.unitTemplates[0].SetWeapon(1, 4, 6); },
     {{"tables", W, -1, -1, -1, -1}},
     "slot 5 of the second stance (EmptyWeaponSlot#6)"},
    {"UnitOfAnEmptyTemplate",
     [](ChecksTest& t) { t.B(0).templateSlot = 7; },
     {{"tables", W, 26, 1, 1, 0}},
     "EmptyForcesSlot#7"},
    {"TemplateSlotOutsideTheTable",
     [](ChecksTest& t) { t.B(0).templateSlot = 60; },
     {{"tables", E, 26, 1, 1, 0}},
     "outside the table of 50"},
    {"ArmyPointsBeyondWhatThePanelShows",
     [](ChecksTest& t) {
       // 40 units of 255 points make the 10200 in the message. They are added without a place on
       // the field, and the large gap between the armies brings the note as the second problem.
       for (int s = 10; s < 50; ++s) ov::test::AddCheckUnit(t.doc, t.doc.armyUnitsB, s, -1, -1);
       for (int s = 10; s < 50; ++s) t.doc.armyUnitsB[s]->points = 255;
     },
     {{"points", E, -1, -1, 1, -1}, {"points", N, -1, -1, -1, -1}},
     "10200 points"},
    {"ArmiesFarApart",
     [](ChecksTest& t) {
       // The note compares both armies, so it names no side.
       t.A(0).points = 10;
       t.B(0).points = 4;
     },
     {{"points", N, -1, -1, -1, -1}},
     "A 10, B 4"},
    {"BlankFieldMessage",
     [](ChecksTest& t) { t.doc.battlefield.SetMessage(5, 5, "   "); },
     {{"messages", N, 5, 5, -1, -1}},
     "(5, 5) is blank"},
};

class PlantedProblemTest : public ChecksTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedProblemTest, IsFoundAtItsPlace) {
  // The order matters: plant, arrange, then check, so that the checks see the edited document
  // after Arranged has run on it.
  GetParam().plant(*this);
  ov::test::Arranged(doc);
  const ov::Problems problems = ov::CheckDocument(doc);
  EXPECT_EQ(Where(problems), GetParam().expected) << Messages(problems);
  // An ASSERT, because the next line reads problems[0], which an empty list does not have.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].message.find(GetParam().says), std::string::npos) << Messages(problems);
}

INSTANTIATE_TEST_SUITE_P(Checks, PlantedProblemTest, ::testing::ValuesIn(kPlanted),
                         ov::test::CaseName{});

// ---- The working army, other contents, the story -------------------------------------------

TEST_F(ChecksTest, TheSideBeingEditedIsCheckedAsItsWorkingArmyHoldsIt) {
  // Picking for B makes side B's units the working army, so the checks must read armyUnits in
  // place of armyUnitsB. The result is that of the ArmyBNotPicked case.
  doc.SetMode(COVDoc::kModePickArmyB);
  // Removed in the working army only: the side's own table still has the unit.
  doc.armyUnits[0].reset();
  ov::test::Arranged(doc);
  EXPECT_EQ(Where(ov::CheckDocument(doc)), (std::vector<Found>{{"not-picked", E, -1, -1, 1, -1},
                                                               {"not-placed", E, -1, -1, 1, -1}}));
}

TEST_F(ChecksTest, ABattlefieldFileIsCheckedWithoutArmiesOrObjectives) {
  doc.armyUnitsA = {};
  doc.armyUnitsB = {};
  // Refills the working army from side A's slots, emptied above, so that no unit is left there
  // either.
  doc.TakeWorkingArmyFrom(0);
  doc.objectiveKindA1 = 2;  // not stored in a battlefield file
  // The last turn is still checked for a battlefield file and gives the ending warning.
  doc.endTurn = 9000;
  doc.battlefield.RemovePortal(12, 12);
  ov::test::Arranged(doc);
  ov::CheckOptions options;
  options.contents = ov::CheckedContents::battlefield;
  EXPECT_EQ(Where(ov::CheckDocument(doc, options)),
            (std::vector<Found>{{"portal", W, 10, 10, -1, -1}, {"ending", W, -1, -1, -1, -1}}));
}

TEST_F(ChecksTest, AnArmyFileIsCheckedForItsLinksAndSlotsOnly) {
  doc.mode = COVDoc::kModePickArmyA;
  doc.armyUnits = doc.armyUnitsA;
  doc.armyUnits[0]->SetWeapon(0, 2, 5);  // an army file brings no weapons table
  // One unit still rides in slot 1, so a stored count of 0 disagrees with it and gives the one
  // expected warning.
  doc.armyUnits[1]->loadedCount = 0;
  ov::test::Arranged(doc);
  ov::CheckOptions options;
  options.contents = ov::CheckedContents::army;
  // Decides the side that problems are reported for: 1 here, although the units came from side A
  // and the mode is A's.
  options.armySide = 1;
  EXPECT_EQ(Where(ov::CheckDocument(doc, options)),
            (std::vector<Found>{{"transport", W, 2, 5, 1, 1}}));
}

TEST_F(ChecksTest, AScenarioWithoutStoryGetsANote) {
  ovtest::TempFolder folder;
  ov::CheckOptions options;
  // The dot inside the name matters: just the last extension is replaced, so the story is looked
  // for as battle.v2.txt and not battle.txt. Without a scenario path, as in the tests above, no
  // story note is given.
  options.scenarioPath = folder / "battle.v2.zqm";
  EXPECT_EQ(Where(ov::CheckDocument(doc, options)),
            (std::vector<Found>{{"story", N, -1, -1, -1, -1}}));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next check.
  std::ofstream(folder / "battle.v2.txt") << "Once upon a time";
  EXPECT_TRUE(ov::CheckDocument(doc, options).empty());
}

// ---- Art -----------------------------------------------------------------------------------

class ArtChecksTest : public ChecksTest {
 protected:
  // Gives the sheets' sizes in pixels without loading pictures. At 40 tiles across 1000 pixels a
  // tile is 25 wide, and 600 / 25 gives the 24 rows.
  ArtChecksTest() {
    ov::ArtSheets art;
    art.terrain = {true, 1000, 600};  // 24 rows of 40 tiles: 0 to 959
    art.units = {true, 1500, 400};
    art.weapons = {true, 500, 1000};
    art.portraits = {true, 100, 100};
    options.art = art;
  }
  ov::CheckOptions options;
};

TEST_F(ArtChecksTest, PicturesOnTheirSheetsAreClean) {
  // The last tile on the sheet: 24 * 40 - 1.
  doc.battlefield.SetTerrain(7, 7, 959);
  ov::test::Arranged(doc);
  EXPECT_TRUE(ov::CheckDocument(doc, options).empty()) << Messages(ov::CheckDocument(doc, options));
}

TEST_F(ArtChecksTest, PicturesOffTheirSheetsAreFound) {
  // One past the last tile. Both squares use the same picture, so they share one problem, placed
  // at the first of them; 1200 is another picture and gets its own.
  doc.battlefield.SetTerrain(7, 7, 960);
  doc.battlefield.SetTerrain(8, 8, 960);
  doc.battlefield.SetTerrain(9, 9, 1200);  // no terrain type at all
  B(0).SetGraphic(1, {1460, 0});           // the diagonal view runs off the sheet
  // The portrait sheet is 100 wide, so x = 150 is past its edge. This unit is carried, hence the
  // -1, -1 in its expected place.
  A(2).SetPortrait(0, {150, 0});
  ov::test::Arranged(doc);
  const ov::Problems problems = ov::CheckDocument(doc, options);
  EXPECT_EQ(Where(problems), (std::vector<Found>{{"art", W, 7, 7, -1, -1},
                                                 {"art", W, 9, 9, -1, -1},
                                                 {"art", W, -1, -1, 0, 2},
                                                 {"art", W, 26, 1, 1, 0}}))
      << Messages(problems);
  EXPECT_NE(problems[0].message.find("2 squares draw black"), std::string::npos);
}

TEST_F(ArtChecksTest, ASheetThatDoesNotLoadIsOneProblem) {
  // An empty entry counts as a sheet that did not load. It is reported once without a place, not
  // once for each unit that draws from it.
  options.art->units = {};
  EXPECT_EQ(Where(ov::CheckDocument(doc, options)),
            (std::vector<Found>{{"art", W, -1, -1, -1, -1}}));
}

// ---- The bundled data ------------------------------------------------------------------------

TEST(TemplateScenarioChecks, PickedAndPlacedItHasNoError) {
  const char* folder = std::getenv("OV_GAME_FOLDER");
  // Without the game folder this test fails; it does not skip.
  ASSERT_NE(folder, nullptr);
  ov::FakePlatform platform;
  COVDoc doc(platform, folder);
  ASSERT_TRUE(doc.ReadScenario(std::string(folder) + "/TemplateScenario.zqm"));
  for (int side = 0; side < 2; ++side) {
    // Each side is picked and then placed before the next one starts, since the mode decides which
    // army the two steps work on.
    doc.SetMode(side == 0 ? COVDoc::kModePickArmyA : COVDoc::kModePickArmyB);
    for (int t = 0; t < 4; ++t) ASSERT_NE(doc.AddArmyUnit(t), -1);
    doc.SetMode(side == 0 ? COVDoc::kModePlaceArmyA : COVDoc::kModePlaceArmyB);
    // Each unit on the first square along its own row where it fits.
    for (int row = 0; doc.selectedUnit != -1 && row < doc.fieldHeight; row += 3)
      for (int x = side == 0 ? 1 : doc.fieldWidth - 4;
           x >= 0 && x < doc.fieldWidth && doc.selectedUnit != -1; x += side == 0 ? 1 : -1) {
        // An accepted click moves the selection to another unit, or to -1 when none is left to
        // place. An unchanged selection means the unit did not fit, and the next square is tried.
        const int before = doc.selectedUnit;
        // The middle of a 25-pixel square: x = 1 gives pixel 37.
        doc.PlaceClick(25 * x + 12, 25 * row + 12);
        if (doc.selectedUnit != before) break;
      }
    EXPECT_EQ(doc.selectedUnit, -1) << "side " << side << " is not all placed";
  }
  doc.SetMode(COVDoc::kModeDraw);
  const ov::Problems problems = ov::CheckDocument(doc, std::string(folder));
  // Warnings and notes are allowed here; errors alone fail the test.
  EXPECT_EQ(ov::CountProblems(problems).errors, 0) << Messages(problems);
}

TEST(ProblemTexts, SavedWithErrors) {
  EXPECT_EQ(ov::SavedWithErrorsText(0), "");
  EXPECT_EQ(ov::SavedWithErrorsText(1), "Saved with 1 error: see Problems");
  EXPECT_EQ(ov::SavedWithErrorsText(2), "Saved with 2 errors: see Problems");
}

}  // namespace
