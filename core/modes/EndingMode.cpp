// Specify Ending mode: objective areas, recover objects and victory points marked on the
// battlefield, and the panel's sixteen ending values.

#include "modes/EndingMode.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Geometry.h"
#include "modes/CommandNames.h"
#include "modes/DragLine.h"
#include "modes/ViewRules.h"

namespace ov {

// The positions name the stored order.
static_assert(kEndingFields[EndingValue::kEndTurn] == &EndingSettings::endTurn);
// These assertions tie each name in the enum to the field stored at that position. A change to the
// order of either stops the build instead of mixing up values at run time.
static_assert(kEndingFields[EndingValue::kObjectiveKindA1] == &EndingSettings::objectiveKindA1);
static_assert(kEndingFields[EndingValue::kObjectiveKindA2] == &EndingSettings::objectiveKindA2);
static_assert(kEndingFields[EndingValue::kObjectiveKindB1] == &EndingSettings::objectiveKindB1);
static_assert(kEndingFields[EndingValue::kObjectiveKindB2] == &EndingSettings::objectiveKindB2);
static_assert(kEndingFields[EndingValue::kCasualtyLimitA] == &EndingSettings::casualtyLimitA);
static_assert(kEndingFields[EndingValue::kCasualtyLimitB] == &EndingSettings::casualtyLimitB);
// The four shares are stored in the order A2, B1, A1, B2, which is not the order of the objective
// kinds above.
static_assert(kEndingFields[EndingValue::kObjectivePercentA2] ==
              &EndingSettings::objectivePercentA2);
static_assert(kEndingFields[EndingValue::kObjectivePercentB1] ==
              &EndingSettings::objectivePercentB1);
static_assert(kEndingFields[EndingValue::kObjectivePercentA1] ==
              &EndingSettings::objectivePercentA1);
static_assert(kEndingFields[EndingValue::kObjectivePercentB2] ==
              &EndingSettings::objectivePercentB2);
static_assert(kEndingFields[EndingValue::kObjectiveJoinA] == &EndingSettings::objectiveJoinA);
static_assert(kEndingFields[EndingValue::kObjectiveJoinB] == &EndingSettings::objectiveJoinB);
static_assert(kEndingFields[EndingValue::kPlayForVictoryPoints] ==
              &EndingSettings::playForVictoryPoints);
static_assert(kEndingFields[EndingValue::kVictoryPointsGoalA] ==
              &EndingSettings::victoryPointsGoalA);
static_assert(kEndingFields[EndingValue::kVictoryPointsGoalB] ==
              &EndingSettings::victoryPointsGoalB);

// Rows belong to values by position alone: ClampEndingForm and EndingCommitName use one index for
// this table and for the value array. The assertions above cover the enum and the fields but not
// these rows, so a row moved here would give its range and step name to another value.
const std::array<EndingValueRule, kEndingValueCount> kEndingValueRules = {{
    {EndingValueRule::kNumber, 1, 5000, "Turn Limit"},              // endTurn
    {EndingValueRule::kList, 0, 2, "Side A Objective1"},            // Occupy, Destroy, Recover
    {EndingValueRule::kList, 0, 2, "Side A Objective2"},            // objectiveKindA2
    {EndingValueRule::kList, 0, 2, "Side B Objective1"},            // objectiveKindB1
    {EndingValueRule::kList, 0, 2, "Side B Objective2"},            // objectiveKindB2
    {EndingValueRule::kNumber, 0, 100, "Side A Casualty Level"},    // casualtyLimitA
    {EndingValueRule::kNumber, 0, 100, "Side B Casualty Level"},    // casualtyLimitB
    {EndingValueRule::kNumber, 0, 100, "Side A Objective2 Share"},  // objectivePercentA2
    {EndingValueRule::kNumber, 0, 100, "Side B Objective1 Share"},  // objectivePercentB1
    {EndingValueRule::kNumber, 0, 100, "Side A Objective1 Share"},  // objectivePercentA1
    {EndingValueRule::kNumber, 0, 100, "Side B Objective2 Share"},  // objectivePercentB2
    {EndingValueRule::kList, 0, 1, "Side A OR/AND"},                // objectiveJoinA: OR, AND
    {EndingValueRule::kList, 0, 2, "Side B OR/AND"},                // and an empty entry
    {EndingValueRule::kCheck, 0, 1, "Play for Victory Points"},     // playForVictoryPoints
    {EndingValueRule::kNumber, 1, 5000, "Side A Victory Points"},   // victoryPointsGoalA
    {EndingValueRule::kNumber, 1, 5000, "Side B Victory Points"},   // victoryPointsGoalB
}};

// Remembers the first position that differs and gives up its name as soon as a second one turns
// up. A turn limit going from 30 to 40 alone gives "Turn Limit"; with a casualty level changed as
// well, or with nothing changed, the result is "Specify Ending".
std::string EndingCommitName(const EndingValueArray& before, const EndingValueArray& after) {
  int changed = -1;
  for (int i = 0; i < kEndingValueCount; ++i) {
    if (before[size_t(i)] == after[size_t(i)]) continue;
    if (changed >= 0) return "Specify Ending";
    changed = i;
  }
  return changed >= 0 ? kEndingValueRules[size_t(changed)].stepName : "Specify Ending";
}

// The result starts as a copy of `current`, so a value that is skipped or refused below keeps what
// it had.
EndingValueArray ClampEndingForm(const EndingForm& form, const EndingValueArray& current) {
  EndingValueArray values = current;
  for (int i = 0; i < kEndingValueCount; ++i) {
    if (!form[i]) continue;
    const int32_t v = *form[i];
    const EndingValueRule& rule = kEndingValueRules[i];
    switch (rule.control) {
      case EndingValueRule::kNumber:
        // A number out of range moves to the nearest limit: a turn limit of 0 becomes 1, and 9000
        // becomes 5000.
        values[i] = std::clamp(v, rule.min, rule.max);
        break;
      case EndingValueRule::kList:
        // A list value out of range is dropped, not clamped, because the nearest entry would be a
        // choice nobody made. A 2 for side A's OR/AND is refused, while side B's list takes it.
        if (v >= rule.min && v <= rule.max) values[i] = v;
        break;
      case EndingValueRule::kCheck:
        values[i] = v != 0 ? 1 : 0;
        break;
    }
  }
  return values;
}

// From (2, 3) to (5, 3) the result is (3, 3), (4, 3), (5, 3). The line is given to SquaresOnLine
// in pixels, so both squares are first turned into pixel positions.
std::vector<CPoint> SquaresAfter(CPoint from, CPoint to) {
  // The line between the two squares' middles, walked as a Draw mode stroke walks it.
  auto middle = [](CPoint square) {
    return CPoint{square.x * kSquarePixels + kSquarePixels / 2,
                  square.y * kSquarePixels + kSquarePixels / 2};
  };
  std::vector<CPoint> squares = SquaresOnLine(middle(from), middle(to));
  // The first entry is `from` itself, which the click or the previous drag step has dealt with.
  // The erase needs a list with at least one entry.
  squares.erase(squares.begin());
  return squares;
}

}  // namespace ov

namespace {

using ov::InField;
using ov::kSquarePixels;

// The test is made on pixels, before any division to squares. Integer division rounds toward zero,
// so a position just left of the field would otherwise count as column 0.
bool InFieldPixels(const COVDoc& doc, int px, int py) {
  return px >= 0 && py >= 0 && px < doc.fieldPixelWidth && py < doc.fieldPixelHeight;
}

// The objective-area bit an objective tool sets and clears.
uint8_t ObjectiveBit(int tool) {
  switch (tool) {
    case ov::kToolObjectiveA1:
      return CField::kObjectiveA1;
    case ov::kToolObjectiveA2:
      return CField::kObjectiveA2;
    case ov::kToolObjectiveB1:
      return CField::kObjectiveB1;
    // MarkSquare asks IsObjectiveTool first, so only kToolObjectiveB2 arrives here. Any other tool
    // passed in would be given side B's second area.
    default:
      return CField::kObjectiveB2;
  }
}

void RedrawSquare(COVDoc& doc, int x, int y) { doc.view().RedrawSquares(x, y, 1, 1); }

// One square under a click or a stroke: the objective tools set (`set`) or clear their
// area; the recover-object tool clears the square's sides when not setting. Squares outside
// the battlefield are left alone.
void MarkSquare(COVDoc& doc, int x, int y, bool set) {
  // Strokes depend on this test, since SquareOf sets no limit to the right or below and a line can
  // run over squares outside the field.
  if (!InField(doc, x, y)) return;
  const int tool = doc.drawLayer;
  if (ov::IsObjectiveTool(tool)) {
    doc.battlefield.SetArea(x, y, ObjectiveBit(tool), set);
  } else if (tool == ov::kToolRecoverObjects && !set) {
    doc.battlefield.SetRecoverSides(x, y, 0);
  } else {
    // Reached by the victory-points tool with either button, and by the recover-object tool when
    // setting. Their values come from a dialog that a click opens, so a stroke has nothing to
    // write and nothing to redraw.
    return;
  }
  RedrawSquare(doc, x, y);
}

// The square of a mouse position, inside the battlefield or not; nothing left of or above it.
std::optional<CPoint> SquareOf(int px, int py) {
  // Negative positions must go before the division, which would round small ones to square 0.
  if (px < 0 || py < 0) return std::nullopt;
  return CPoint{px / kSquarePixels, py / kSquarePixels};
}

// Longer steps between two positions are not walked: no window is that large.
constexpr int kMaxStrokeStep = 40 * CField::kSide;

}  // namespace

void COVDoc::EndingClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 0));
  // Recorded before the field test, so a press to the right of or below the field still gives the
  // following drag a starting square. A press to the left or above leaves it empty.
  strokeSquare = SquareOf(px, py);
  if (!InFieldPixels(*this, px, py)) return;
  const int x = px / kSquarePixels, y = py / kSquarePixels;
  switch (drawLayer) {
    case ov::kToolRecoverObjects:
      EditRecoverObject(x, y);
      return;
    case ov::kToolVictoryPoints:
      EditVictoryPoints(x, y);
      return;
    default:
      MarkSquare(*this, x, y, true);
      return;
  }
}

void COVDoc::EndingRightClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 1));
  strokeSquare = SquareOf(px, py);
  if (!InFieldPixels(*this, px, py)) return;
  // The right button opens no dialog: it clears the tool's objective area or the square's recover
  // sides, and does nothing with the victory-points tool.
  MarkSquare(*this, px / kSquarePixels, py / kSquarePixels, false);
}

void COVDoc::EndingDrag(int px, int py, int dragButton) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, dragButton));
  // The previous square has to be read before the next line overwrites it.
  const std::optional<CPoint> from = strokeSquare;
  strokeSquare = SquareOf(px, py);
  // Leaving to the left or above empties strokeSquare, so the stroke starts afresh where the
  // pointer comes back and draws no line from where it left.
  if (!strokeSquare) return;
  const CPoint to = *strokeSquare;
  const bool set = dragButton == 0;
  // Every square the pointer passed since the last position, each once; those outside
  // the battlefield are left alone.
  if (from && *from != to && std::abs(to.x - from->x) <= kMaxStrokeStep &&
      std::abs(to.y - from->y) <= kMaxStrokeStep) {
    for (const CPoint& p : ov::SquaresAfter(*from, to)) MarkSquare(*this, p.x, p.y, set);
  } else {
    // Used without a previous square, after too long a step, or while the pointer stays in one
    // square, which then gets the same mark again.
    MarkSquare(*this, to.x, to.y, set);
  }
}

void COVDoc::SetEndingTool(int tool) {
  // An unknown tool number leaves the current tool as it is.
  if (tool < 0 || tool >= ov::kEndingToolCount) return;
  drawLayer = tool;
}

void COVDoc::EditRecoverObject(int x, int y) {
  if (!InField(*this, x, y)) return;
  ov::EditCommand command(*this, "Recover Object");
  const auto sides = endingDialogs().EditRecoverObject(battlefield.RecoverSides(x, y));
  // Without an answer from the dialog the square keeps its sides and is not drawn again.
  if (!sides) return;
  battlefield.SetRecoverSides(x, y, *sides);
  RedrawSquare(*this, x, y);
}

void COVDoc::EditVictoryPoints(int x, int y) {
  if (!InField(*this, x, y)) return;
  ov::EditCommand command(*this, "Victory Points");
  const ov::EndingDialogsUi::VictoryPoints current{battlefield.VictoryPointsA(x, y),
                                                   battlefield.VictoryPointsB(x, y)};
  if (const auto points = endingDialogs().EditVictoryPoints(current)) {
    battlefield.SetVictoryPointsA(x, y, points->sideA);
    battlefield.SetVictoryPointsB(x, y, points->sideB);
  }
  RedrawSquare(*this, x, y);
}

// The step is named from the values after clamping, so an entry that clamps back to its present
// value does not count as a change. With a limit of 5000, typing 9000 alone gives "Specify
// Ending". The caller gets back the values as kept, which can differ from the form.
ov::EndingValueArray COVDoc::CommitEndingValues(const ov::EndingForm& form) {
  const ov::EndingValueArray before = EndingValues();
  const ov::EndingValueArray values = ov::ClampEndingForm(form, before);
  ov::EditCommand command(*this, ov::EndingCommitName(before, values));
  SetEndingValues(values);
  return values;
}
