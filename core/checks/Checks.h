#pragma once
// The scenario checks: everything a scenario can hold that the game would trip over, found
// before it is played. Each check is one function with its own id; they read the document
// and never change it. The editor's Problems panel and "ovtool lint" run the same checks.
//
// Entry point: CheckDocument (doc) for all problems of a scenario; with the game folder (or
// the sheets' sizes) the art checks run too.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/Problem.h"
#include "model/CArchive.h"
#include "values/Slots.h"

class COVDoc;

namespace ov {

// The pixel size of one bitmap sheet, or not loaded.
struct SheetSize {
  bool loaded = false;
  int width = 0, height = 0;
};
// The four sheets the scenario's graphics come from, and where they were looked for.
struct ArtSheets {
  SheetSize terrain, units, weapons, portraits;
};

// The sheets of `workingFolder` in `gameFolder`, each from the working folder, else from
// "OriginalFiles", as the editor loads them; only their headers are read.
ArtSheets ReadArtSheets(const std::string& gameFolder, const std::string& workingFolder);

// What a file holds, and so which checks apply to it.
enum class CheckedContents {
  scenario,     // everything
  battlefield,  // a battlefield file: the battlefield, its size and ending values
  army,         // an army or placement file: one army, in the working army
};

struct CheckOptions {
  CheckedContents contents = CheckedContents::scenario;
  // The scenario's file, for the story check; empty leaves that check out.
  std::string scenarioPath;
  // The sheets for the art checks; none leaves them out.
  std::optional<ArtSheets> art;
  // For an army file: the side its units are named by (0 = A, 1 = B).
  int armySide = 0;
};

// Every problem of the document, check by check in the order of kChecks, each check's
// problems in slot or square order.
Problems CheckDocument(const COVDoc& doc, const CheckOptions& options = {});
// The same with the art checks on the sheets of the document's working folder in
// `gameFolder`.
Problems CheckDocument(const COVDoc& doc, const std::string& gameFolder);

// A double click on a unit's problem: the side's Place Army mode, with the unit shown in the
// panel; a unit waiting to be placed becomes the selected unit, while for one on the field or
// in a transport no unit is selected (the selected unit is always one still to be placed).
// The square to mark: the unit's, or its transport's when it rides in one; nothing for a
// unit off the field.
std::optional<CPoint> GoToProblemUnit(COVDoc& doc, int side, int slot);

// ---- The checks -------------------------------------------------------------------------
// What a check reads: the document, with each side's army as it stands (the working army
// for the side being edited), and the options.
struct CheckInput {
  const COVDoc& doc;
  const CheckOptions& options;
  // The armies checked: both sides of a scenario, the one army of an army file, none of a
  // battlefield file. Null where a side is not checked.
  std::array<const ArmySlots*, 2> armies{};
};

struct CheckInfo {
  std::string_view id;
  Severity severity;      // the worst it reports
  std::string_view rule;  // what it finds, in one sentence
};

// Every check id, in the order the checks run.
extern const std::array<CheckInfo, 12> kChecks;
// Whether `id` names a check.
bool IsCheckId(std::string_view id);

// not-picked, not-placed: the save checks' four conditions (error).
void CheckPickedAndPlaced(const CheckInput& in, Problems& out);
// placement: a placed unit the placement rules would refuse where it stands (error).
void CheckPlacements(const CheckInput& in, Problems& out);
// transport: carried units, carriers, loads and load counts (error; the count a warning).
void CheckTransports(const CheckInput& in, Problems& out);
// portal: a portal leading off the battlefield, to itself or to no portal back (warning).
void CheckPortals(const CheckInput& in, Problems& out);
// ending: objectives without a place, victory points out of reach (error); ending values the
// Specify Ending panel would change (warning).
void CheckEnding(const CheckInput& in, Problems& out);
// setup-area: a side without setup area, a unit outside its own, the areas overlapping
// (warning).
void CheckSetupAreas(const CheckInput& in, Problems& out);
// tables: empty weapons in weapon slots, units of empty templates (warning); template slots
// outside the table (error).
void CheckTables(const CheckInput& in, Problems& out);
// points: army points beyond -10000..10000 (error); sides far apart (note).
void CheckPoints(const CheckInput& in, Problems& out);
// art: terrain tiles, unit graphics and portraits off their sheets (warning).
void CheckArt(const CheckInput& in, Problems& out);
// messages: a message square whose text is blank (note).
void CheckMessages(const CheckInput& in, Problems& out);
// story: no story file beside the scenario (note).
void CheckStory(const CheckInput& in, Problems& out);

}  // namespace ov
