// The entry points of the scenario checks and what the checks share.

#include "checks/Checks.h"

#include <algorithm>
#include <cstdio>

#include "checks/CheckSupport.h"
#include "model/COVDoc.h"
#include "values/Modes.h"

namespace ov {

// The ids must match the strings the check functions pass when they make problems; nothing ties
// the two together at compile time. The severity is the gravest one a check gives, and milder ones
// are marked in the text. The rows follow the order in which CheckDocument runs the checks, with
// the first two both coming from CheckPickedAndPlaced. A new row needs the array size raised as
// well.
const std::array<CheckInfo, 12> kChecks = {{
    {"not-picked", Severity::error, "a side has no unit in its first 50 slots"},
    {"not-placed", Severity::error, "a side has no unit of its first 50 slots on the field"},
    {"placement", Severity::error,
     "a unit stands where Place Army mode would refuse it: off the battlefield, over another "
     "unit (of either side), or on terrain its kind may not enter"},
    {"transport", Severity::error,
     "a unit both on the field and carried; carried by an empty slot, a unit that is no "
     "transport or is not on the field; a transport over its capacity or carrying a unit "
     "bigger than one square; a stored load count that disagrees with the links (warning)"},
    {"portal", Severity::warning,
     "a portal leading off the battlefield, to itself, or to a square that is no portal back"},
    {"ending", Severity::error,
     "an objective whose area has no square while the side's other objective has one; a "
     "recover objective without a recover object for the side; victory points out of reach; "
     "an ending value the Specify Ending panel would change (warning)"},
    {"setup-area", Severity::warning,
     "a side without setup area, a placed unit outside its side's setup area, both areas on "
     "one square"},
    {"tables", Severity::error,
     "a weapon slot naming an empty weapon, a unit of an empty template (warnings), a "
     "template slot outside the table"},
    {"points", Severity::error,
     "army points beyond -10000..10000; sides whose points differ by more than half (note)"},
    {"art", Severity::warning,
     "a terrain tile, unit graphic or portrait outside its bitmap sheet, or a sheet that does "
     "not load"},
    {"messages", Severity::note, "a field message that is blank"},
    {"story", Severity::note, "no story file beside the scenario"},
}};

// The id must match exactly, upper and lower case included.
bool IsCheckId(std::string_view id) {
  return std::any_of(kChecks.begin(), kChecks.end(),
                     [id](const CheckInfo& c) { return c.id == id; });
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
  }
  // Reached only for a value that is none of the cases above; it then counts as the gravest.
  return "error";
}

// One pass over the list; an empty list gives the counts a new ProblemCounts starts with.
ProblemCounts CountProblems(const Problems& problems) {
  ProblemCounts c;
  for (const Problem& p : problems) {
    if (p.severity == Severity::error) ++c.errors;
    if (p.severity == Severity::warning) ++c.warnings;
    if (p.severity == Severity::note) ++c.notes;
  }
  return c;
}

// Side 0 and slot 2 give "A3 Rifle Squad", or just "A3" when the name is empty, as for an empty
// slot.
std::string UnitLabel(int side, int slot, const std::string& name) {
  // Slots are counted from 1, as the Pick Army roster numbers them.
  std::string label = SideLetter(side) + std::to_string(slot + 1);
  if (!name.empty()) label += " " + name;
  return label;
}

std::string SavedWithErrorsText(int errors) {
  // No errors, no text: the caller gets an empty string and not "0 errors".
  if (errors <= 0) return {};
  return "Saved with " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
         ": see Problems";
}

// Any side other than 0 counts as B.
std::string SideLetter(int side) { return side == 0 ? "A" : "B"; }

// Returns a reference into the document, so it stays valid only while the document does, and its
// contents change with later edits.
const ArmySlots& SideArmy(const COVDoc& doc, int side) {
  // The side being edited keeps its changes in the working army until it is stored.
  if (IsArmyMode(doc.mode) && doc.currentArmySide == side) return doc.armyUnits;
  return side == 0 ? doc.armyUnitsA : doc.armyUnitsB;
}

// The square is set only when the unit's position lies on the grid. Otherwise x and y keep their
// defaults, which lets CheckPlacements see that it may fill in another square. The label uses the
// name for the unit's current stance.
Problem UnitProblem(const char* id, Severity severity, int side, int slot, const CArmy& unit,
                    const std::string& what) {
  Problem p;
  p.id = id;
  p.severity = severity;
  p.side = side;
  p.slot = slot;
  if (CField::Contains(unit.fieldX, unit.fieldY)) {
    p.x = unit.fieldX;
    p.y = unit.fieldY;
  }
  p.message = "Unit " + UnitLabel(side, slot, unit.name[unit.CurrentStance()]) + " " + what;
  return p;
}

Problem SquareProblem(const char* id, Severity severity, int x, int y, const std::string& message) {
  Problem p;
  p.id = id;
  p.severity = severity;
  p.x = x;
  p.y = y;
  p.message = message;
  return p;
}

Problem PlainProblem(const char* id, Severity severity, const std::string& message) {
  // The coordinates (-1, -1) stand for no square. Callers that know the side add it to the result
  // themselves.
  return SquareProblem(id, severity, -1, -1, message);
}

std::string SquareText(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Problems CheckDocument(const COVDoc& doc, const CheckOptions& options) {
  // Both army pointers start out null, and the switch fills in those the contents provide. Checks
  // that can run without both armies test the pointers; the others return early unless this is a
  // scenario.
  CheckInput in{doc, options, {}};
  switch (options.contents) {
    case CheckedContents::scenario:
      in.armies = {&SideArmy(doc, 0), &SideArmy(doc, 1)};
      break;
    case CheckedContents::army:
      // The working army goes under the side it belongs to, so labels carry the right letter; the
      // other side stays null.
      in.armies[options.armySide == 0 ? 0 : 1] = &doc.armyUnits;
      break;
    case CheckedContents::battlefield:
      break;
  }
  Problems out;
  // Problems are appended in this order, so it is also the order of the result. Each function
  // decides for itself whether the contents concern it, which is why all of them are called every
  // time.
  for (auto check :
       {CheckPickedAndPlaced, CheckPlacements, CheckTransports, CheckPortals, CheckEnding,
        CheckSetupAreas, CheckTables, CheckPoints, CheckArt, CheckMessages, CheckStory})
    check(in, out);
  return out;
}

// Fills in the options from the document and the disk, then hands over to the overload above. The
// sheets are read anew on each call, so a changed bitmap is noticed, at the price of file access;
// a caller that already has the sizes can pass them in options instead.
Problems CheckDocument(const COVDoc& doc, const std::string& gameFolder) {
  CheckOptions options;
  options.scenarioPath = doc.openedScenarioPath;
  options.art = ReadArtSheets(gameFolder, doc.workingFolderName);
  return CheckDocument(doc, options);
}

}  // namespace ov
