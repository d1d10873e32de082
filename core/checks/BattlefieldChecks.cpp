// The checks on the battlefield: portals, the ending, the setup areas, the field messages
// and the story beside the scenario.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "checks/CheckSupport.h"
#include "model/COVDoc.h"
#include "modes/EndingMode.h"
#include "modes/Story.h"
#include "modes/ViewRules.h"

namespace ov {
namespace {

// A battlefield file passes HasField but not IsScenario, and an army file passes neither. The
// checks below use the two to leave early before they read something the file does not hold.
bool IsScenario(const CheckInput& in) { return in.options.contents == CheckedContents::scenario; }
bool HasField(const CheckInput& in) { return in.options.contents != CheckedContents::army; }

// Calls `f` (x, y) for every square of the battlefield in use, column by column.
template <class F>
void ForEachSquare(const COVDoc& doc, F&& f) {
  // The bounds are the size in use, so squares stored beyond it are not visited.
  const int w = FieldColumns(doc), h = FieldRows(doc);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) f(x, y);
}

// The first square stays at -1, -1 when no square matches, so read it only after testing squares >
// 0.
struct AreaCount {
  int squares = 0;
  int firstX = -1, firstY = -1;
};
// A square counts only when it has every bit in `bits`, so passing two areas joined with | counts
// their overlap, not their union. "First" follows the column order of ForEachSquare: (0, 5) comes
// before (1, 0).
AreaCount CountArea(const COVDoc& doc, uint8_t bits) {
  AreaCount c;
  ForEachSquare(doc, [&](int x, int y) {
    if ((doc.battlefield.areaFlags[CField::Index(x, y)] & bits) != bits) return;
    if (c.squares++ == 0) {
      c.firstX = x;
      c.firstY = y;
    }
  });
  return c;
}

// The ending values as the messages name them, in stored order.
constexpr const char* kEndingLabels[kEndingValueCount] = {
    "The last game turn",
    "Side A's objective 1 kind",
    "Side A's objective 2 kind",
    "Side B's objective 1 kind",
    "Side B's objective 2 kind",
    "Side A's casualty level",
    "Side B's casualty level",
    "Side A's objective 2 share",
    "Side B's objective 1 share",
    "Side A's objective 1 share",
    "Side B's objective 2 share",
    "Side A's combination of objectives",
    "Side B's combination of objectives",
    "\"Play for Victory Points\"",
    "The victory points side A needs",
    "The victory points side B needs",
};
constexpr const char* kObjectiveKinds[] = {"Occupy", "Destroy", "Recover"};
// Also the last index of kObjectiveKinds, which CheckObjectives uses as the upper bound for a kind
// it can name.
constexpr int kRecover = 2;
constexpr int kJoinAnd = 1;

// The values a battlefield file stores: the last turn, the casualty levels, the shares and
// the combinations.
bool StoredInBattlefieldFile(int index) {
  // The range test relies on the indices from kCasualtyLimitA to kObjectiveJoinB being contiguous.
  // The objective kinds and the victory point values fall outside it, so they are checked for
  // scenarios only.
  return index == EndingValue::kEndTurn ||
         (index >= EndingValue::kCasualtyLimitA && index <= EndingValue::kObjectiveJoinB);
}

void CheckEndingValues(const CheckInput& in, Problems& out) {
  const EndingValueArray values = in.doc.EndingValues();
  // Every field is filled with the stored value, so any difference in the clamped result comes
  // from the panel's rules and not from an edit.
  EndingForm form;
  for (int i = 0; i < kEndingValueCount; ++i) form[i] = values[i];
  // What the Specify Ending panel would make of the values if it committed them now.
  const EndingValueArray kept = ClampEndingForm(form, values);
  for (int i = 0; i < kEndingValueCount; ++i) {
    if (!IsScenario(in) && !StoredInBattlefieldFile(i)) continue;
    const EndingValueRule& rule = kEndingValueRules[i];
    const int32_t v = values[i];
    const std::string range = std::to_string(rule.min) + ".." + std::to_string(rule.max);
    std::string what;
    // Numbers are compared with the clamped result, so the message can name the value the panel
    // would store. The other controls offer a fixed choice, so for them only the rule's range is
    // tested and no replacement is named.
    if (rule.control == EndingValueRule::kNumber && kept[i] != v)
      what = " is " + std::to_string(v) + ", outside " + range +
             ": the Specify Ending panel will make it " + std::to_string(kept[i]);
    else if (rule.control != EndingValueRule::kNumber && (v < rule.min || v > rule.max))
      what = " is " + std::to_string(v) + ", which the Specify Ending panel does not offer (" +
             range + ")";
    if (!what.empty())
      out.push_back(PlainProblem("ending", Severity::warning, kEndingLabels[i] + what));
  }
}

// Tests each side twice, independently: first whether its objectives have areas, then whether a
// Recover objective has something to pick up. A Recover objective without an area can therefore
// give two problems.
void CheckObjectives(const CheckInput& in, Problems& out) {
  const COVDoc& d = in.doc;
  const int32_t kinds[2][2] = {{d.objectiveKindA1, d.objectiveKindA2},
                               {d.objectiveKindB1, d.objectiveKindB2}};
  const uint8_t areas[2][2] = {{CField::kObjectiveA1, CField::kObjectiveA2},
                               {CField::kObjectiveB1, CField::kObjectiveB2}};
  const int32_t joins[2] = {d.objectiveJoinA, d.objectiveJoinB};
  for (int side = 0; side < 2; ++side) {
    const std::string name = "Side " + SideLetter(side);
    const AreaCount count[2] = {CountArea(d, areas[side][0]), CountArea(d, areas[side][1])};
    // A stored kind outside 0..2 is shown as its number, which also keeps the lookup inside the
    // table.
    auto kindName = [&](int k) {
      const int kind = kinds[side][k];
      return kind >= 0 && kind <= kRecover ? std::string(kObjectiveKinds[kind])
                                           : std::to_string(kind);
    };
    // A side without any objective area plays for the casualty levels and the last turn.
    if (count[0].squares == 0 && count[1].squares == 0) {
      out.push_back(PlainProblem("ending", Severity::note,
                                 name + " has no objective area: the battle ends for it by the "
                                        "casualty levels or on the last game turn"));
    } else {
      // At least one of the two objectives has an area here, so an empty one is an error on its
      // own and not the deliberate absence noted above.
      for (int k = 0; k < 2; ++k) {
        if (count[k].squares != 0) continue;
        std::string message = name + "'s objective " + std::to_string(k + 1) + " (" + kindName(k) +
                              ") has no square in its objective area";
        if (joins[side] == kJoinAnd) message += ", and with AND the side can never meet both";
        out.push_back(PlainProblem("ending", Severity::error, message));
      }
    }
    // RecoverSides is read as a mask with 1 for side A and 2 for side B, so an object marked 3
    // counts for both.
    const int recoverBit = side == 0 ? 1 : 2;
    bool recoverable = false;
    ForEachSquare(d, [&](int x, int y) {
      recoverable = recoverable || (d.battlefield.RecoverSides(x, y) & recoverBit) != 0;
    });
    for (int k = 0; k < 2; ++k)
      if (kinds[side][k] == kRecover && !recoverable)
        out.push_back(PlainProblem("ending", Severity::error,
                                   name + "'s objective " + std::to_string(k + 1) +
                                       " is Recover, but no square holds a recover object " + name +
                                       " may pick up"));
  }
}

// Adds up what the squares are worth to each side and compares the sum with that side's goal. With
// a goal of 50, squares worth 30 are an error and squares worth exactly 50 are enough. A sum of 0
// is tested first, so a side gets one message at most.
void CheckVictoryPoints(const CheckInput& in, Problems& out) {
  const COVDoc& d = in.doc;
  // Wider than the goals, so that adding up a whole battlefield of values cannot overflow.
  long long sums[2] = {0, 0};
  ForEachSquare(d, [&](int x, int y) {
    sums[0] += d.battlefield.VictoryPointsA(x, y);
    sums[1] += d.battlefield.VictoryPointsB(x, y);
  });
  const int32_t goals[2] = {d.victoryPointsGoalA, d.victoryPointsGoalB};
  for (int side = 0; side < 2; ++side) {
    const std::string name = "Side " + SideLetter(side);
    if (sums[side] == 0)
      out.push_back(PlainProblem("ending", Severity::error,
                                 name + " plays for victory points, but no square is worth any "
                                        "to it"));
    else if (sums[side] < goals[side])
      out.push_back(PlainProblem("ending", Severity::error,
                                 name + " needs " + std::to_string(goals[side]) +
                                     " victory points, but its squares are worth only " +
                                     std::to_string(sums[side])));
  }
}

}  // namespace

// Two portals that lead to each other give no problem. The tests run in order and the first that
// fits words the message: if (2, 3) leads to (5, 5) and (5, 5) leads to (7, 1), the problem at (2,
// 3) says that the target leads on to (7, 1).
void CheckPortals(const CheckInput& in, Problems& out) {
  if (!HasField(in)) return;
  const CField& f = in.doc.battlefield;
  const int w = FieldColumns(in.doc), h = FieldRows(in.doc);
  ForEachSquare(in.doc, [&](int x, int y) {
    const CPoint t = f.Portal(x, y);
    // A negative x means the square has no portal.
    if (t.x < 0) return;
    const std::string lead =
        "The portal at " + SquareText(x, y) + " leads to " + SquareText(t.x, t.y);
    std::string what;
    // This must come before the target's own portal is looked up below, because a target beyond
    // the size in use has nothing to compare. `back`, declared in a later condition, stays in
    // scope for the branch after it.
    if (t.x >= w || t.y >= h)
      what = lead + ", off the battlefield";
    else if (t.x == x && t.y == y)
      what = "The portal at " + SquareText(x, y) + " leads to itself";
    else if (const CPoint back = f.Portal(t.x, t.y); back.x < 0)
      what = lead + ", which is no portal back";
    else if (back.x != x || back.y != y)
      what = lead + ", whose portal leads on to " + SquareText(back.x, back.y) + ", not back";
    if (!what.empty()) out.push_back(SquareProblem("portal", Severity::warning, x, y, what));
  });
}

void CheckEnding(const CheckInput& in, Problems& out) {
  if (!HasField(in)) return;
  CheckEndingValues(in, out);
  // A battlefield file holds neither the objective kinds nor the victory points.
  if (!IsScenario(in)) return;
  // The two ways of winning exclude each other: with victory points on, missing objective areas
  // are not reported, and the other way round.
  if (in.doc.playForVictoryPoints != 0)
    CheckVictoryPoints(in, out);
  else
    CheckObjectives(in, out);
}

// Looks first at the areas themselves, for any file with a battlefield, and then at the units, for
// a scenario only, since both entries of in.armies are needed there.
void CheckSetupAreas(const CheckInput& in, Problems& out) {
  if (!HasField(in)) return;
  const COVDoc& d = in.doc;
  const uint8_t bits[2] = {CField::kSetupA, CField::kSetupB};
  const AreaCount areas[2] = {CountArea(d, bits[0]), CountArea(d, bits[1])};
  for (int side = 0; side < 2; ++side)
    if (areas[side].squares == 0) {
      Problem p = PlainProblem("setup-area", Severity::warning,
                               "Side " + SideLetter(side) + " has no setup area");
      // Only the side is set, not a slot, so the problem names a side without pointing to a unit.
      p.side = side;
      out.push_back(std::move(p));
    }
  // Both bits together make CountArea count the squares that belong to both areas.
  const AreaCount both = CountArea(d, bits[0] | bits[1]);
  if (both.squares > 0)
    out.push_back(SquareProblem(
        "setup-area", Severity::warning, both.firstX, both.firstY,
        std::to_string(both.squares) + (both.squares == 1 ? " square belongs" : " squares belong") +
            " to both setup areas, the first at " + SquareText(both.firstX, both.firstY)));
  if (!IsScenario(in)) return;
  for (int side = 0; side < 2; ++side) {
    // The missing area is already reported above; without this, every placed unit of the side
    // would be reported as well.
    if (areas[side].squares == 0) continue;
    const ArmySlots& army = *in.armies[side];
    for (int slot = 0; slot < kArmySlots; ++slot) {
      const CArmy* u = army[slot].get();
      if (!u || u->fieldX == -1) continue;
      const int s = u->Footprint();
      // One square outside is enough, and the flag ends both loops. A unit at (4, 6) with a
      // footprint of 2 is tested on columns 4 to 5 and rows 6 to 7. Squares off the battlefield
      // are skipped and do not count as outside the area.
      bool outside = false;
      for (int i = u->fieldX; i < u->fieldX + s && !outside; ++i)
        for (int j = u->fieldY; j < u->fieldY + s && !outside; ++j)
          outside = InField(d, i, j) && !d.battlefield.HasArea(i, j, bits[side]);
      if (outside)
        out.push_back(UnitProblem("setup-area", Severity::warning, side, slot, *u,
                                  "stands outside side " + SideLetter(side) + "'s setup area"));
    }
  }
}

void CheckMessages(const CheckInput& in, Problems& out) {
  if (!HasField(in)) return;
  ForEachSquare(in.doc, [&](int x, int y) {
    const std::string_view m = in.doc.battlefield.message[CField::Index(x, y)];
    if (m.empty()) return;
    // The characters are taken as unsigned because 0xA0, the no-break space, would be negative in
    // a signed char and never match.
    const bool blank = std::all_of(m.begin(), m.end(), [](unsigned char c) {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0;
    });
    if (blank)
      out.push_back(SquareProblem("messages", Severity::note, x, y,
                                  "The field message at " + SquareText(x, y) +
                                      " is blank: a unit entering the square shows an empty "
                                      "message"));
  });
}

void CheckStory(const CheckInput& in, Problems& out) {
  if (!IsScenario(in) || in.options.scenarioPath.empty()) return;
  const std::string story = StoryPathFor(in.options.scenarioPath);
  // With an error code the test returns false instead of throwing, so a path that cannot be read
  // is reported like a missing story. A folder of that name does not count either.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(story, ec))
    out.push_back(PlainProblem("story", Severity::note,
                               "No story beside the scenario: " + story + " cannot be found"));
}

}  // namespace ov
