// Specify Ending mode: the panel's values kept to their ranges, the marks of the six tools
// under clicks, right clicks and strokes, and the two square dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/CommandNames.h"
#include "modes/EndingMode.h"
#include "support/CaseNames.h"
#include "support/StepChecks.h"

namespace {

using ov::test::PrintTo;

using V = ov::EndingValue;
using Rect = ov::FakePlatform::SquareRect;
using Points = ov::EndingDialogsUi::VictoryPoints;
using Values = ov::EndingValueArray;

// The field pixel in the middle of square (x, y).
int Px(int x) { return 25 * x + 12; }

// Holds a fake platform and a document already in Ending mode. The helpers take squares and pass
// field pixels on: Click(5, 6) presses at pixel (137, 162), since 25 * 5 + 12 = 137 and 25 * 6 +
// 12 = 162.
class EndingModeTest : public ::testing::Test {
 protected:
  EndingModeTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-ending-test")) {
    doc->SetMode(COVDoc::kModeEnding);
    // Several tests expect no platform calls at all or an exact list of redraws, so anything
    // recorded while the mode was entered has to go first.
    platform.ClearRecords();
  }

  void Tool(int tool) { doc->SetEndingTool(tool); }
  void Click(int x, int y) { doc->EndingClick(Px(x), Px(y)); }
  void RightClick(int x, int y) { doc->EndingRightClick(Px(x), Px(y)); }
  // The button is 0 for left and 1 for right. A drag goes on from the position of the previous
  // press or drag, so the order of the calls decides which squares a stroke crosses.
  void Drag(int x, int y, int button) { doc->EndingDrag(Px(x), Px(y), button); }

  // Every square whose area byte, recover sides or victory points differ from `before`.
  std::set<std::pair<int, int>> Changed(const CField& before) const {
    std::set<std::pair<int, int>> changed;
    for (int x = 0; x < CField::kSide; ++x)
      for (int y = 0; y < CField::kSide; ++y) {
        const int i = CField::Index(x, y);
        // The recover sides need no comparison of their own, because they are the top two bits of
        // the area byte. Terrain, messages and objects are not compared.
        if (before.areaFlags[i] != field().areaFlags[i] ||
            before.victoryPointsA[i] != field().victoryPointsA[i] ||
            before.victoryPointsB[i] != field().victoryPointsB[i])
          changed.insert({x, y});
      }
    return changed;
  }

  const CField& field() const { return doc->battlefield; }
  CField& field() { return doc->battlefield; }

  // Must stay above doc: members are constructed in this order and destroyed in reverse, so the
  // platform exists before the document is built on it and outlives it.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- The panel's values ---------------------------------------------------------------

struct ClampCase {
  const char* name;
  int index;
  std::optional<int32_t> typed;  // nothing: no integer in the field, no list selection
  int32_t stored;                // the document's value before the commit
  int32_t expected;
};

class EndingClampTest : public EndingModeTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(EndingClampTest, CommitKeepsTheValueInRange) {
  const ClampCase& c = GetParam();
  Values before = doc->EndingValues();
  before[c.index] = c.stored;
  // SetEndingValues applies none of the commit's limits. The row with the stored kind 7 relies on
  // that to get an out-of-range value into the document.
  doc->SetEndingValues(before);
  ov::test::Arranged(*doc);
  ov::EndingForm form;
  for (int i = 0; i < ov::kEndingValueCount; ++i) form[i] = before[i];
  // The other entries repeat what is stored, so a commit that disturbs a neighbouring value fails
  // as well. An empty optional here stands for a field without a usable entry.
  form[c.index] = c.typed;

  const Values shown = doc->CommitEndingValues(form);

  Values expected = before;
  expected[c.index] = c.expected;
  EXPECT_EQ(doc->EndingValues(), expected);
  EXPECT_EQ(shown, expected) << "the panel shows what was stored";
}

// The rows pin these ranges: 1 to 5000 for the last turn and the victory point needs, 0 to 100 for
// casualty levels and shares. The join list of side B accepts entry 2, while for side A the same
// entry ends as 1. A check box stores 1 for a nonzero entry, so 5 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Values, EndingClampTest,
    ::testing::Values(
        ClampCase{"LastTurnZeroBecomesOne", V::kEndTurn, 0, 25, 1},
        ClampCase{"LastTurnNegativeBecomesOne", V::kEndTurn, -40, 25, 1},
        ClampCase{"LastTurn9000Becomes5000", V::kEndTurn, 9000, 25, 5000},
        ClampCase{"LastTurnInRangeIsKept", V::kEndTurn, 5000, 25, 5000},
        ClampCase{"CasualtyLevel150Becomes100", V::kCasualtyLimitA, 150, 90, 100},
        ClampCase{"CasualtyLevelBelowZeroBecomesZero", V::kCasualtyLimitB, -1, 90, 0},
        ClampCase{"ShareAbove100Becomes100", V::kObjectivePercentB2, 101, 50, 100},
        ClampCase{"ShareZeroIsKept", V::kObjectivePercentA1, 0, 50, 0},
        ClampCase{"VictoryPointNeedZeroBecomesOne", V::kVictoryPointsGoalA, 0, 100, 1},
        ClampCase{"VictoryPointNeed9000Becomes5000", V::kVictoryPointsGoalB, 9000, 100, 5000},
        ClampCase{"NoIntegerKeepsTheStoredValue", V::kEndTurn, std::nullopt, 33, 33},
        ClampCase{"SideBJoinTakesItsEmptyThirdEntry", V::kObjectiveJoinB, 2, 0, 2},
        ClampCase{"SideAJoinHasNoThirdEntry", V::kObjectiveJoinA, 2, 1, 1},
        ClampCase{"ObjectiveKindRecover", V::kObjectiveKindB2, 2, 1, 2},
        // A damaged file's kind shows as no selection and stays as it was.
        ClampCase{"ListWithoutSelectionKeepsTheStoredValue", V::kObjectiveKindA1, std::nullopt, 7,
                  7},
        ClampCase{"CheckBoxSetIsOne", V::kPlayForVictoryPoints, 5, 0, 1},
        ClampCase{"CheckBoxClearIsZero", V::kPlayForVictoryPoints, 0, 1, 0}),
    ov::test::CaseName());

TEST_F(EndingModeTest, CommitStoresAllSixteenValuesInTheirOrder) {
  // All entries lie inside their ranges, so they must come back unclamped. The four shares differ,
  // which exposes a mix-up of the order: entry 7 (11) belongs to A2 and entry 9 (33) to A1, so A2
  // comes before A1.
  const Values typed = {12, 1, 2, 0, 1, 80, 70, 11, 22, 33, 44, 1, 2, 1, 150, 160};
  ov::EndingForm form;
  for (int i = 0; i < ov::kEndingValueCount; ++i) form[i] = typed[i];
  EXPECT_EQ(doc->CommitEndingValues(form), typed);
  EXPECT_EQ(doc->endTurn, 12);
  EXPECT_EQ(doc->objectiveKindA2, 2);
  EXPECT_EQ(doc->objectivePercentA2, 11);
  EXPECT_EQ(doc->objectivePercentA1, 33);
  EXPECT_EQ(doc->objectiveJoinB, 2);
  EXPECT_EQ(doc->playForVictoryPoints, 1);
  EXPECT_EQ(doc->victoryPointsGoalB, 160);
  // Nothing on the battlefield depends on them.
  EXPECT_TRUE(platform.redrawnSquares.empty());
  EXPECT_EQ(platform.refreshViewCount, 0);
}

// ---- Tools ----------------------------------------------------------------------------

TEST_F(EndingModeTest, ToolButtonsChooseTheToolAndRedrawNothing) {
  EXPECT_EQ(doc->drawLayer, ov::kToolObjectiveA1) << "entering the mode";
  for (int tool = 0; tool < ov::kEndingToolCount; ++tool) {
    Tool(tool);
    EXPECT_EQ(doc->drawLayer, tool);
    // Exactly one button is disabled at a time, the one of the tool in use.
    for (int b = 0; b < ov::kEndingToolCount; ++b)
      EXPECT_EQ(doc->EndingToolEnabled(b), b != tool) << tool << " " << b;
  }
  // The loop left the last tool chosen. Numbers just past either end of the range, 6 and -1, must
  // be ignored and leave that choice alone.
  Tool(6);
  Tool(-1);
  EXPECT_EQ(doc->drawLayer, ov::kToolVictoryPoints);
  EXPECT_EQ(platform.refreshViewCount, 0);
  EXPECT_EQ(doc->fieldImageValid, 0) << "unchanged since the mode switch";
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(EndingModeTest, ObjectiveToolsSetAndClearTheirOwnAreaOnly) {
  // Indexed by tool number, so the order has to match the tools 0 to 3.
  const uint8_t bits[] = {CField::kObjectiveA1, CField::kObjectiveA2, CField::kObjectiveB1,
                          CField::kObjectiveB2};
  field().SetArea(5, 6, CField::kSetupA, true);
  // Two sides are stored as 2 << 6 = 0x80 in the same byte as the areas. That is the 0x80 in the
  // expected values below, which must survive both the mark and the clear.
  field().SetRecoverSides(5, 6, 2);
  ov::test::Arranged(*doc);
  for (int tool = 0; tool < 4; ++tool) {
    SCOPED_TRACE(tool);
    Tool(tool);
    // Without this the redraws of earlier tools would add up; each tool is expected to cause two,
    // one for each button.
    platform.ClearRecords();
    Click(5, 6);
    EXPECT_EQ(field().areaFlags[CField::Index(5, 6)], CField::kSetupA | bits[tool] | 0x80);
    RightClick(5, 6);
    EXPECT_EQ(field().areaFlags[CField::Index(5, 6)], CField::kSetupA | 0x80);
    EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{5, 6, 1, 1}, {5, 6, 1, 1}}));
  }
}

TEST_F(EndingModeTest, OneSquareCarriesAllSevenMarks) {
  field().SetArea(3, 4, CField::kSetupB, true);
  ov::test::Arranged(*doc);
  for (int tool = 0; tool < 4; ++tool) {
    Tool(tool);
    Click(3, 4);
  }
  // Answers are queued before the click because the dialog is opened and answered inside it.
  platform.recoverObjectAnswers.push_back(3);
  Tool(ov::kToolRecoverObjects);
  Click(3, 4);
  platform.victoryPointsAnswers.push_back(Points{7, 250});
  Tool(ov::kToolVictoryPoints);
  Click(3, 4);

  EXPECT_TRUE(field().HasArea(3, 4, CField::kObjectiveA1));
  EXPECT_TRUE(field().HasArea(3, 4, CField::kObjectiveA2));
  EXPECT_TRUE(field().HasArea(3, 4, CField::kObjectiveB1));
  EXPECT_TRUE(field().HasArea(3, 4, CField::kObjectiveB2));
  EXPECT_EQ(field().RecoverSides(3, 4), 3);
  EXPECT_EQ(field().VictoryPointsA(3, 4), 7);
  EXPECT_EQ(field().VictoryPointsB(3, 4), 250);
  EXPECT_TRUE(field().HasArea(3, 4, CField::kSetupB)) << "the setup area stays";
  // One redraw for each of the six clicks; the last click stores the points of both sides at once.
  EXPECT_EQ(platform.redrawnSquares.size(), 6u);
}

TEST_F(EndingModeTest, RecoverObjectDialogOpensWithTheSidesAndStoresWhatOkLeft) {
  Tool(ov::kToolRecoverObjects);
  field().SetRecoverSides(8, 2, 2);
  field().SetArea(8, 2, CField::kObjectiveB1, true);
  ov::test::Arranged(*doc);

  // "Cancel": nothing changes and nothing is redrawn.
  Click(8, 2);
  // With no answer queued the fake behaves as if the dialog was cancelled. The request records the
  // sides the dialog was opened with.
  EXPECT_EQ(platform.recoverObjectRequests, std::vector<int>{2});
  EXPECT_EQ(field().RecoverSides(8, 2), 2);
  EXPECT_TRUE(platform.redrawnSquares.empty());

  // Both boxes checked, then both unchecked: the object is gone, the area stays.
  platform.recoverObjectAnswers = {3, 0};
  // The two answers are used up in order. The request list still holds the cancelled one, so it
  // reads 2, 2, 3: the last dialog opens with the 3 that the first answer stored. An answer of 0
  // is a real result, unlike a cancel.
  Click(8, 2);
  EXPECT_EQ(field().RecoverSides(8, 2), 3);
  Click(8, 2);
  EXPECT_EQ(platform.recoverObjectRequests, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(field().RecoverSides(8, 2), 0);
  EXPECT_TRUE(field().HasArea(8, 2, CField::kObjectiveB1));
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{8, 2, 1, 1}, {8, 2, 1, 1}}));

  // A right click clears the sides without a dialog.
  field().SetRecoverSides(8, 2, 1);
  ov::test::Arranged(*doc);
  // Drops the three earlier requests, so that an empty list proves the right click asked nothing.
  platform.ClearRecords();
  RightClick(8, 2);
  EXPECT_EQ(field().RecoverSides(8, 2), 0);
  EXPECT_TRUE(platform.recoverObjectRequests.empty());
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{8, 2, 1, 1}}));
}

TEST_F(EndingModeTest, VictoryPointsDialogOpensWithTheSquaresPointsAndStoresBoth) {
  Tool(ov::kToolVictoryPoints);
  field().SetVictoryPointsA(1, 9, 40);
  field().SetVictoryPointsB(1, 9, 0);
  ov::test::Arranged(*doc);

  Click(1, 9);  // cancelled: unchanged, the square is still redrawn
  EXPECT_EQ(platform.victoryPointsRequests, (std::vector<Points>{{40, 0}}));
  EXPECT_EQ(field().VictoryPointsA(1, 9), 40);
  EXPECT_EQ(platform.redrawnSquares, (std::vector<Rect>{{1, 9, 1, 1}}));

  // A zero is stored like any other number: the 40 points of the first side must go while the
  // second side gets 120.
  platform.victoryPointsAnswers.push_back(Points{0, 120});
  Click(1, 9);
  EXPECT_EQ(field().VictoryPointsA(1, 9), 0);
  EXPECT_EQ(field().VictoryPointsB(1, 9), 120);

  // The right button does nothing with this tool, not even a redraw.
  const CField before = field();
  platform.ClearRecords();
  RightClick(1, 9);
  Drag(6, 9, 1);
  Drag(6, 2, 1);
  EXPECT_TRUE(Changed(before).empty());
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(EndingModeTest, PositionsOutsideTheBattlefieldDoNothing) {
  // 20 by 10 squares of 25 pixels make 500 by 250 pixels, so 500 and 250 are the first positions
  // outside. The arrays still have room for square (20, 0), and Changed scans them whole, so a
  // write just past the edge would show.
  doc->SetFieldSize(20, 10);
  platform.ClearRecords();
  const CField before = field();
  for (int tool = 0; tool < ov::kEndingToolCount; ++tool) {
    Tool(tool);
    doc->EndingClick(500, 12);  // the first pixel right of the field
    doc->EndingClick(12, 250);  // and below it
    doc->EndingRightClick(500, 12);
    // The stroke runs from column 20 to column 24 and so never crosses the field.
    doc->EndingDrag(600, 300, 0);
  }
  EXPECT_TRUE(Changed(before).empty());
  EXPECT_TRUE(platform.calls.empty());
}

// ---- Strokes --------------------------------------------------------------------------

TEST_F(EndingModeTest, AStrokeMarksEverySquareOnTheWayOnce) {
  Tool(ov::kToolObjectiveB2);
  const CField before = field();
  Click(2, 2);
  // Six columns and three rows apart make nine steps, each to a square sharing a side with the
  // last one. With the pressed square that gives the ten squares listed below.
  Drag(8, 5, 0);  // one far jump
  Drag(8, 5, 0);  // no farther: the square under the pointer again
  // Every square the line crosses, joined side to side.
  const std::vector<std::pair<int, int>> crossed = {{2, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 3},
                                                    {5, 4}, {6, 4}, {7, 4}, {7, 5}, {8, 5}};
  const std::set<std::pair<int, int>> line(crossed.begin(), crossed.end());
  EXPECT_EQ(Changed(before), line);
  std::vector<Rect> expected;
  std::vector<std::pair<int, int>> redrawn = crossed;
  redrawn.push_back({8, 5});
  // The list is compared in order, so it checks the direction of the walk too. It has eleven
  // entries, because the drag that did not move redraws (8, 5) once more.
  for (auto [x, y] : redrawn) expected.push_back({x, y, 1, 1});
  EXPECT_EQ(platform.redrawnSquares, expected);

  // The right button clears along a stroke: down a column and back.
  RightClick(4, 0);
  // Column 4 meets the line only at (4, 3), so the other nine squares must keep their marks.
  Drag(4, 6, 1);
  for (auto [x, y] : line) EXPECT_EQ(field().HasArea(x, y, CField::kObjectiveB2), x != 4) << x;
}

TEST_F(EndingModeTest, AStrokeFromOutsideMarksOnlyTheSquaresInside) {
  doc->SetFieldSize(20, 10);
  Tool(ov::kToolObjectiveA2);
  const CField before = field();
  doc->EndingClick(Px(24), Px(3));  // outside: nothing, but the stroke starts there
  // Coming from column 24, the walk marks 19 down to 16 and skips the columns beyond the edge. The
  // next drag covers 17 to 19 again and then leaves the field, so the result is columns 16 to 19.
  Drag(16, 3, 0);
  Drag(26, 3, 0);  // out again: the squares up to the edge
  std::set<std::pair<int, int>> expected;
  for (int x = 16; x < 20; ++x) expected.insert({x, 3});
  EXPECT_EQ(Changed(before), expected);
}

TEST_F(EndingModeTest, StrokesOfTheDialogToolsOpenNoDialog) {
  for (int x = 0; x < 10; ++x) field().SetRecoverSides(x, 7, 3);
  ov::test::Arranged(*doc);
  Tool(ov::kToolRecoverObjects);
  // Only the press may use this answer: it leaves side value 1 in the first square, which tells it
  // apart from the 3 of the untouched squares.
  platform.recoverObjectAnswers = {1};
  doc->EndingClick(Px(0), Px(7));
  platform.ClearRecords();
  Drag(5, 7, 0);  // the left button: nothing
  EXPECT_TRUE(platform.calls.empty());
  EXPECT_EQ(field().RecoverSides(3, 7), 3);

  RightClick(1, 7);
  // The press cleared square 1 and the drag clears 2 to 6. Square 0 keeps the 1 from the dialog,
  // and 7 to 9 keep their 3.
  Drag(6, 7, 1);  // the right button takes the objects away
  EXPECT_TRUE(platform.recoverObjectRequests.empty());
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(field().RecoverSides(x, 7), x == 0 ? 1 : x <= 6 ? 0 : 3) << x;

  Tool(ov::kToolVictoryPoints);
  platform.ClearRecords();
  Drag(9, 9, 0);
  EXPECT_TRUE(platform.calls.empty());
}

TEST(SquaresAfterTest, WalksTheLineOneSquareAtATime) {
  using ov::SquaresAfter;
  // The start square is not part of the result, since the press has already handled it; the target
  // is. Without movement nothing is left.
  EXPECT_TRUE(SquaresAfter({3, 3}, {3, 3}).empty());
  EXPECT_EQ(SquaresAfter({3, 3}, {0, 3}), (std::vector<CPoint>{{2, 3}, {1, 3}, {0, 3}}));
  // Through the corners of a diagonal the stroke stays joined side to side, as in Draw mode.
  EXPECT_EQ(SquaresAfter({0, 0}, {2, 2}), (std::vector<CPoint>{{1, 0}, {1, 1}, {2, 1}, {2, 2}}));
  // Steeper than a diagonal: every square crossed, each once, ending at the target.
  const auto steep = SquaresAfter({5, 10}, {3, 2});
  // Two columns and eight rows apart make 2 + 8 = 10 steps. As each step below moves by one square
  // and the walk ends at the target, ten steps leave no room for a detour or a repeated square.
  ASSERT_EQ(steep.size(), 10u);
  CPoint previous{5, 10};
  for (const CPoint& p : steep) {
    EXPECT_EQ(std::abs(p.x - previous.x) + std::abs(p.y - previous.y), 1);
    previous = p;
  }
  EXPECT_EQ(steep.back(), (CPoint{3, 2}));
}

}  // namespace

namespace {

// ---- Steps ------------------------------------------------------------------------------

// A press on the battlefield is one step, named after what the tool did to the square.
struct StepCase {
  const char* name;
  int tool;
  int button;
  const char* step;
};

class EndingStepTest : public EndingModeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EndingStepTest, APressIsAStepNamedAfterItsTool) {
  const StepCase& c = GetParam();
  // Something for the right button to clear.
  field().SetArea(3, 3, CField::kObjectiveB1, true);
  // Together with the area above, this gives both right-button rows a mark to take away: B1 for
  // the objective tool, sides for the recover object tool.
  field().SetRecoverSides(3, 3, 3);
  ov::test::Arranged(*doc);
  Tool(c.tool);
  // Queued for every row, but only the victory points tool asks for it. The 9 and 4 differ from
  // the square's initial zeros, so that edit is a real change.
  platform.victoryPointsAnswers.push_back(Points{9, 4});
  {
    // The name is worked out from the current tool and the button, so the tool has to be chosen
    // before this line. The braces end the command's life before the history is read below.
    ov::EditCommand press(*doc, ov::FieldCommandName(*doc, c.button));
    if (c.button == 0)
      Click(3, 3);
    else
      RightClick(3, 3);
  }
  EXPECT_EQ(doc->history.UndoName(), c.step);
}

// The name depends on the kind of tool and the button, not on the side: the A2 and B1 rows both
// speak of an objective area, once marked and once cleared.
INSTANTIATE_TEST_SUITE_P(
    Tools, EndingStepTest,
    ::testing::Values(StepCase{"ObjectiveMarked", ov::kToolObjectiveA2, 0, "Mark Objective Area"},
                      StepCase{"ObjectiveCleared", ov::kToolObjectiveB1, 1, "Clear Objective Area"},
                      StepCase{"RecoverObjectRemoved", ov::kToolRecoverObjects, 1,
                               "Remove Recover Object"},
                      StepCase{"VictoryPointsEdited", ov::kToolVictoryPoints, 0, "Victory Points"}),
    ov::test::CaseName{});

}  // namespace
