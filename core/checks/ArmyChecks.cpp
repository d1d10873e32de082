// The checks on the armies: picked and placed, where units stand, transports, the tables
// the units are made from, and the points.

#include <cstdlib>

#include "checks/CheckSupport.h"
#include "files/SaveChecks.h"
#include "model/COVDoc.h"
#include "modes/ArmyPoints.h"
#include "modes/Placement.h"

namespace ov {
namespace {

// Only a scenario brings both armies and its own tables; checks that dereference both army
// pointers without a null test return first unless this holds.
bool IsScenario(const CheckInput& in) { return in.options.contents == CheckedContents::scenario; }

// The name follows the stance the unit is in now, so the same unit can be named differently in
// problems after it changes stance.
const std::string& NameOf(const CArmy& unit) { return unit.name[unit.CurrentStance()]; }

// A fieldX of -1 marks a unit that is not placed; fieldY is not consulted.
bool OnField(const CArmy& unit) { return unit.fieldX != -1; }

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned. A string shorter than the lead gives false.
bool StartsWith(const std::string& s, std::string_view lead) { return s.rfind(lead, 0) == 0; }

// Units(1) gives "1 unit", Units(0) and Units(3) give "0 units" and "3 units".
std::string Units(int n) { return std::to_string(n) + (n == 1 ? " unit" : " units"); }

// The placement rule's text for a refusal at the square it names.
std::string RefusalText(const CheckInput& in, const ArmySlots& army, int side,
                        const PlacementResult& r) {
  // The occupant can be named only when its slot really holds a unit; otherwise the general rule
  // text below is used.
  if (r.rule == PlacementRule::occupied && army[r.occupiedBy])
    return "unit " + UnitLabel(side, r.occupiedBy, NameOf(*army[r.occupiedBy])) +
           " stands there too";
  // The tile number is tested against the table before it indexes terrainTypes. A number outside
  // it gives an empty name, and the rule text is still produced.
  const int tile = in.doc.battlefield.Terrain(r.x, r.y);
  const std::string name = tile >= 0 && tile < kTerrainSlots ? in.doc.terrainTypes[tile].name : "";
  return PlacementRuleText(r.rule, name);
}

// The weapon slots of `stats` whose weapon is still an empty default: "slot 2
// (EmptyWeaponSlot#5)", the second stance's own marked as such; empty when there is none.
std::string EmptyWeaponSlots(const CheckInput& in, const CUnitStats& stats) {
  // Slots are the outer loop, so both stances of one slot come out side by side and numbered from
  // 1: "2 (EmptyWeaponSlot#5), 2 of the second stance (EmptyWeaponSlot#7)".
  std::string list;
  for (int slot = 0; slot < CUnitStats::kWeaponSlots; ++slot)
    for (int stance = 0; stance < CUnitStats::kStances; ++stance) {
      const int w = stats.Weapon(stance, slot);
      // A negative number means no weapon at all, which is no problem; it must be ruled out before
      // it indexes the weapons table. Empty defaults are recognised by the start of their name, so
      // renaming such a weapon takes it off the list.
      if (w < 0 || !StartsWith(in.doc.weapons[w].name, "EmptyWeaponSlot")) continue;
      // The same weapon in both stances is one entry.
      if (stance == 1 && stats.Weapon(0, slot) == w) continue;
      if (!list.empty()) list += ", ";
      list += std::to_string(slot + 1);
      if (stance == 1) list += " of the second stance";
      list += " (" + in.doc.weapons[w].name + ")";
    }
  return list;
}

}  // namespace

// SaveCheckFailures decides what counts as a failure and words it; here each one is only turned
// into a problem. A failure with picked set means that side has units but none placed, hence
// "not-placed"; without it the side has picked none.
void CheckPickedAndPlaced(const CheckInput& in, Problems& out) {
  if (!IsScenario(in)) return;
  for (const SaveCheckFailure& f : SaveCheckFailures(*in.armies[0], *in.armies[1])) {
    Problem p = PlainProblem(f.picked ? "not-placed" : "not-picked", Severity::error, f.message);
    // PlainProblem sets no side, so it is filled in afterwards.
    p.side = f.side;
    out.push_back(std::move(p));
  }
}

// Each placed unit is tried again at the square where it already stands, first against the ground
// and its own army, then, for side B, against side A's units. A unit gets at most one problem
// here, since a refusal skips the second step.
void CheckPlacements(const CheckInput& in, Problems& out) {
  if (!IsScenario(in)) return;
  // The ground comes from the document alone, so one copy serves both armies.
  const PlacementGround ground = GroundOf(in.doc);
  for (int side = 0; side < 2; ++side) {
    const ArmySlots& army = *in.armies[side];
    const ArmySlots& enemy = *in.armies[1 - side];
    for (int slot = 0; slot < kArmySlots; ++slot) {
      const CArmy* u = army[slot].get();
      if (!u || !OnField(*u)) continue;
      // The unit is already in the army it is tested against, so its own slot is passed along with
      // the square.
      const PlacementResult r = CheckPlacement(ground, army, slot, u->fieldX, u->fieldY, slot);
      if (r.rule != PlacementRule::fits) {
        Problem p = UnitProblem("placement", Severity::error, side, slot, *u,
                                "cannot stand at " + SquareText(u->fieldX, u->fieldY) + ": " +
                                    RefusalText(in, army, side, r));
        // UnitProblem gives the unit's own square when that lies on the grid. If it does not, the
        // square that caused the refusal is used, provided that one is on the grid, so the problem
        // can still point somewhere.
        if (!p.HasSquare() && CField::Contains(r.x, r.y)) {
          p.x = r.x;
          p.y = r.y;
        }
        out.push_back(std::move(p));
        continue;
      }
      // The two armies share the battlefield; side B's units report what they overlap.
      if (side == 0) continue;
      // A footprint of 2 at (4, 6) covers columns 4 and 5 and rows 6 and 7; each of these squares
      // is looked up in the other army.
      const int s = u->Footprint();
      for (int i = u->fieldX; i < u->fieldX + s; ++i)
        for (int j = u->fieldY; j < u->fieldY + s; ++j) {
          const int other = OtherUnitAt(enemy, i, j, -1);
          if (other == -1) continue;
          out.push_back(UnitProblem("placement", Severity::error, side, slot, *u,
                                    "cannot stand at " + SquareText(u->fieldX, u->fieldY) +
                                        ": unit " + UnitLabel(0, other, NameOf(*enemy[other])) +
                                        " stands on " + SquareText(i, j)));
          // The break leaves only the inner loop, so i is moved to the end of the footprint to
          // stop the outer one too.
          i = u->fieldX + s;  // one problem for the unit
          break;
        }
    }
  }
}

// Works for an army file as well as a scenario, since links and loads lie within one army; a side
// whose pointer is null is skipped. A unit is looked at twice over, as a passenger and as a
// transport, and can get several problems.
void CheckTransports(const CheckInput& in, Problems& out) {
  for (int side = 0; side < 2; ++side) {
    if (!in.armies[side]) continue;
    const ArmySlots& army = *in.armies[side];
    for (int slot = 0; slot < kArmySlots; ++slot) {
      const CArmy* u = army[slot].get();
      if (!u) continue;
      auto problem = [&](Severity severity, const std::string& what) {
        out.push_back(UnitProblem("transport", severity, side, slot, *u, what));
      };
      const int c = u->Carrier();
      if (c != -1) {
        const CArmy* t = army[c].get();
        // An empty carrier slot has no unit to name, so only its label is given, such as "slot
        // A3".
        const std::string carrier =
            t ? "unit " + UnitLabel(side, c, NameOf(*t)) : "slot " + UnitLabel(side, c, "");
        // Stands apart from the chain below, so a unit both placed and carried also gets any
        // problem its carrier has.
        if (OnField(*u)) problem(Severity::error, "is on the field and carried by " + carrier);
        // The order matters: the null test must come before the carrier is dereferenced, and a
        // unit carrying itself is reported as that alone in this chain.
        if (c == slot)
          problem(Severity::error, "is carried by itself");
        else if (!t)
          problem(Severity::error, "is carried by " + carrier + ", which is empty");
        else if (!t->IsTransport())
          problem(Severity::error, "is carried by " + carrier + ", which is not a transport");
        else if (!OnField(*t))
          problem(Severity::error,
                  "is carried by " + carrier + ", which is not on the battlefield");
        // Asked only when another unit really is the carrier; the size matters even if that
        // carrier was already found not to be a transport.
        if (c != slot && t && u->Footprint() > 1)
          problem(Severity::error, "is bigger than one square and cannot ride in a transport");
      }
      if (!u->IsTransport()) continue;
      // The load is worked out from the army rather than taken from loadedCount, so the stored
      // count can be compared with it. A full transport passes: a load of 4 with a capacity of 4
      // is accepted, 5 is not.
      const int load = TransportLoadOf(army, slot);
      if (load > u->TransportCapacity())
        problem(Severity::error, "carries " + Units(load) + " but holds only " +
                                     std::to_string(u->TransportCapacity()));
      // A wrong count is a warning, while the rules on carrying itself give errors.
      if (u->loadedCount != load)
        problem(Severity::warning, "has a stored load count of " + std::to_string(u->loadedCount) +
                                       ", but " + Units(load) + (load == 1 ? " rides" : " ride") +
                                       " in it");
    }
  }
}

// Looks at each unit first, then at the templates themselves, so a template with an empty weapon
// is reported even when no unit uses it.
void CheckTables(const CheckInput& in, Problems& out) {
  const bool scenario = IsScenario(in);
  for (int side = 0; side < 2; ++side) {
    if (!in.armies[side]) continue;
    const ArmySlots& army = *in.armies[side];
    for (int slot = 0; slot < kArmySlots; ++slot) {
      const CArmy* u = army[slot].get();
      if (!u) continue;
      const int t = u->TemplateSlot();
      // No continue here: a scenario unit with a bad template slot still has its weapons checked.
      // The message shows the raw templateSlot, as TemplateSlot() has already turned it into -1.
      if (t == -1) {
        out.push_back(UnitProblem("tables", Severity::error, side, slot, *u,
                                  "is made from template slot " + std::to_string(u->templateSlot) +
                                      ", outside the table of " + std::to_string(kTemplateSlots)));
      }
      // An army file comes without its tables: the document's are the defaults.
      if (!scenario) continue;
      // The -1 test guards the index into unitTemplates.
      if (t != -1 && StartsWith(in.doc.unitTemplates[t].name[0], "EmptyForcesSlot"))
        out.push_back(UnitProblem("tables", Severity::warning, side, slot, *u,
                                  "is made from template " + std::to_string(t) + ", which is " +
                                      in.doc.unitTemplates[t].name[0] + ", never set up"));
      // The unit's own weapon numbers are checked, not those of its template.
      if (const std::string empty = EmptyWeaponSlots(in, *u); !empty.empty())
        out.push_back(UnitProblem("tables", Severity::warning, side, slot, *u,
                                  "has weapons never set up in weapon slot " + empty));
    }
  }
  if (!scenario) return;
  for (int t = 0; t < kTemplateSlots; ++t) {
    const CUnit& tmpl = in.doc.unitTemplates[t];
    // A template still under its default name was not set up, so its empty weapons are to be
    // expected and would only flood the list.
    if (StartsWith(tmpl.name[0], "EmptyForcesSlot")) continue;
    if (const std::string empty = EmptyWeaponSlots(in, tmpl); !empty.empty())
      out.push_back(PlainProblem("tables", Severity::warning,
                                 "Template " + std::to_string(t) + " " + tmpl.name[0] +
                                     " has weapons never set up in weapon slot " + empty));
  }
}

void CheckPoints(const CheckInput& in, Problems& out) {
  constexpr long long kShown = 10000;  // beyond it the panels show "ERROR"
  long long points[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    if (!in.armies[side]) continue;
    points[side] = ArmyPoints(*in.armies[side]);
    // The limits themselves pass: 10000 and -10000 are accepted, 10001 is an error. The absolute
    // value is needed because totals can be negative.
    if (std::llabs(points[side]) > kShown) {
      Problem p =
          PlainProblem("points", Severity::error,
                       "Army " + SideLetter(side) + " is worth " + std::to_string(points[side]) +
                           " points, beyond -10000..10000: the panels show \"ERROR\"");
      p.side = side;
      out.push_back(std::move(p));
    }
  }
  // An army file fills only one of the two pointers, so there is nothing to compare.
  if (!in.armies[0] || !in.armies[1]) return;
  const long long larger = std::max(std::llabs(points[0]), std::llabs(points[1]));
  // True when the gap is more than half of the larger total; doubling the gap avoids a division
  // that would round. With A 1000 and B 400, 1200 > 1000 gives the note; with B 500, 1000 > 1000
  // does not.
  if (larger > 0 && 2 * std::llabs(points[0] - points[1]) > larger)
    out.push_back(PlainProblem("points", Severity::note,
                               "The armies are far apart in points: A " +
                                   std::to_string(points[0]) + ", B " + std::to_string(points[1])));
}

}  // namespace ov
