/*
 * Turns a command line into a call of one command function, driven by a single constant table that
 * holds each command's name, argument count, function and help texts. RunTool settles requests for
 * help first, then looks the name up, then either hands the arguments over unchecked
 * (kWithOptions) or checks for stray options and the exact count before the call. The help texts
 * and usage lines are built from the same table rows, so a new command needs just a new row here.
 * Help that was asked for goes to standard output with kExitOk; after wrong usage, the help or
 * usage line goes to standard error with kExitUsage.
 */
#include "Tool.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "Commands.h"
#include "DiffCommand.h"
#include "GenerateCommand.h"
#include "LintCommand.h"
#include "RenderCommand.h"

namespace ov::tool {
namespace {

// A command with options reads and checks its whole argument list itself.
constexpr std::size_t kWithOptions = static_cast<std::size_t>(-1);

// One row of the command table. The views do not own their text, so they have to point at
// something that lives as long as the program, as the string literals in kCommands do.
struct Command {
  std::string_view name;
  std::string_view arguments;  // as the usage line shows them
  // For a fixed count, RunTool calls `run` with exactly this many arguments, none of them a longer
  // word starting with '-'. With kWithOptions it passes on whatever was typed, even an empty list.
  std::size_t argumentCount;   // or kWithOptions
  // The status returned becomes RunTool's own. kExitUsage has a further effect: RunTool then
  // prints the command's usage line, so the function need not print it.
  int (*run)(const Arguments&);
  // Goes on the command's line in the general help, which adds the line break, so it has none of
  // its own.
  std::string_view summary;
  // Has to end with a line break: CommandHelp adds just one more, which makes the blank line
  // before the kinds.
  std::string_view details;
};

// Shared by the general help and the help of each command. It ends with a line break but has no
// blank line around it; the functions that append it add those.
constexpr std::string_view kKinds =
    "The kind of a file is its extension: zqm (scenario), wpn (weapons), trr (terrain),\n"
    "frc (forces, the unit templates), btt (battlefield), arm (army), pla and plb (side A\n"
    "and side B placement) and rlz (rules).\n";

constexpr std::string_view kExitStatus =
    "Exit status: 0 success, 1 a file could not be read or written (the reason is on\n"
    "standard error), 2 wrong usage.\n";

// The rows' order is the order of the general help's list. Names must differ, because Find stops
// at the first match and a second row of the same name would never be reached. The argument and
// detail texts are only printed, never parsed: a changed option of a kWithOptions command has to
// be changed in its text by hand, and a changed fixed count in both the number and the text.
const Command kCommands[] = {
    {"info", "FILE", 1, InfoCommand, "the kind, version tag, layout version and counts of FILE",
     "Reads FILE as the editor reads it and prints one \"key: value\" a line on standard\n"
     "output: kind (the extension), versionTag (as stored; \"(none)\" for a battlefield\n"
     "file of the oldest layout, which has no tag), layoutVersion (the layout the tag\n"
     "selects), then the counts the file holds: fieldWidth and fieldHeight (battlefield\n"
     "size in squares), armyUnitsA and armyUnitsB (units per side) or armyUnits, and\n"
     "terrainTypes, weapons and unitTemplates (records read). A file that cannot be read\n"
     "is reported as by \"check\".\n"},
    {"check", "FILE", 1, CheckCommand, "read FILE as the editor does; exit 1 if it is damaged",
     "Reads FILE as the editor reads it and prints nothing when it reads cleanly. When it\n"
     "does not, standard error gets the editor's message (\"Error! Not the correct file\n"
     "format: FILE\", or the file error when it cannot be opened) and the byte offset\n"
     "where reading stopped, and the exit status is 1.\n"},
    {"upgrade", "IN OUT", 2, UpgradeCommand, "rewrite IN as OUT in the newest layout",
     "Reads IN into a new document as the editor reads it and writes OUT, a file of the\n"
     "same kind, in the newest layout. Weapons, terrain and forces files are read with\n"
     "the default import range (every record into its own slot); army and placement\n"
     "files are read and written with their units as stored (no battlefield clean-up, no\n"
     "selection). A weapons file keeps its number of records. OUT may be IN.\n"},
    {"report", "KIND IN OUT", 3, ReportCommand, "write a statistics report",
     "Writes to OUT exactly the text the editor's \"Write Stats To Text File...\" command\n"
     "writes for the document read from IN. KIND is one of:\n"
     "  weapons   IN is a .zqm or a .wpn file\n"
     "  terrain   IN is a .zqm or a .trr file\n"
     "  units     IN is a .zqm or a .frc file (the unit templates)\n"
     "  army-a    IN is a .zqm file (its side A army) or an .arm, .pla or .plb file\n"
     "  army-b    IN is a .zqm file (its side B army) or an .arm, .pla or .plb file\n"
     "An army file holds one army, which either army report prints.\n"},
    {"extract", "KIND IN.zqm OUT", 3, ExtractCommand, "save one part of a scenario as its own file",
     "Reads the scenario IN.zqm and writes OUT as the editor's save command for that\n"
     "kind of file writes it from the scenario's document. KIND and OUT are one of:\n"
     "  weapons      OUT is a .wpn file (all 200 weapons, ammo names, descriptions)\n"
     "  terrain      OUT is a .trr file\n"
     "  forces       OUT is a .frc file (the unit templates)\n"
     "  rules        OUT is a .rlz file\n"
     "  battlefield  OUT is a .btt file (battlefield, size and ending values)\n"
     "  army-a       OUT is an .arm, .pla or .plb file with side A's army\n"
     "  army-b       OUT is an .arm, .pla or .plb file with side B's army\n"
     "An army file holds at most 100 units, as the editor saves it.\n"},
    {"dump", "FILE", 1, DumpCommand, "the whole content of FILE as JSON on standard output",
     "Reads FILE as the editor reads it and prints everything the file holds as one JSON\n"
     "object. \"kind\" is the file's extension; the other keys are the document's and the\n"
     "records' field names, values as stored: biased bytes as bytes, flags as their bytes,\n"
     "per-stance values as two-element arrays, weapon-slot values as six of those, the\n"
     "battlefield's planes as arrays of 6400 values in the stored square order (square\n"
     "x, y at x * 80 + y), army units closed up in slot order, text in UTF-8. Rule\n"
     "settings are named as the rules tables name them (\"friendlyFireMiss[2]\"); of the\n"
     "hidden values a scenario holds hiddenRuleValues[7] to [9] only.\n"
     "\"build\" turns a dump back into the file. A dump shows the document the editor\n"
     "reads: an older file's dump builds the upgraded file, and where the editor fills in\n"
     "a value as it reads (a weapon without an icon place, a terrain type that changes\n"
     "into -1) the dump has the filled-in value. What the editor drops when it reads (a\n"
     "scenario's unused rows, a forces file's second text, a rules file's tag) is not in\n"
     "a dump.\n"},
    {"build", "FILE.json OUT", 2, BuildCommand, "write OUT from a dump",
     "The inverse of \"dump\": reads the JSON text FILE.json and writes OUT, whose\n"
     "extension must name the kind the dump's \"kind\" says (an army dump may go to any\n"
     "of .arm, .pla and .plb). Building the dump of a file reproduces the file byte for\n"
     "byte, apart from the rows the editor drops when reading a scenario, which are\n"
     "written as the editor writes them. Bad JSON, a missing or unknown key, or a value\n"
     "outside what the file can store is refused with a message naming the key, and\n"
     "nothing is written. An existing OUT is replaced only when the new file is complete.\n"},
    {"lint", "FILE... [OPTIONS]", kWithOptions, LintCommand,
     "check scenarios, battlefield and army files for problems the game trips over",
     "Runs the editor's scenario checks (its \"Check Scenario\" command) on every FILE, several\n"
     "files at a time, and prints one problem a line on standard output,\n"
     "  FILE:x,y: severity: message [id]\n"
     "(FILE: severity: message [id] for a problem without a square; units are named by side\n"
     "and slot, A1 for side A's first), then a summary line. Severities are error, warning\n"
     "and note. A scenario gets every check; a battlefield file the battlefield's (portal,\n"
     "ending values, setup-area, messages, art); an army or placement file its army's\n"
     "(transport, tables, points). A file that cannot be read gives the error [read].\n"
     "Checks: not-picked, not-placed, placement, transport, portal, ending, setup-area,\n"
     "tables, points, art, messages, story. Options:\n"
     "  --format text|json  text (the default) or one JSON array of objects with the keys\n"
     "                      file, id, severity, x, y, side (\"A\", \"B\"), slot (from 0) and\n"
     "                      message, null where a problem has no square or unit\n"
     "  --game-folder DIR   also run the art checks on the bitmap sets of each scenario's\n"
     "                      working folder in DIR (else its \"OriginalFiles\")\n"
     "  --ignore ID         leave out the problems of check ID; may be repeated\n"
     "  --strict            warnings and notes fail too\n"
     "Exit status: 0 when no file has an error, 1 when one has (or, with --strict, any\n"
     "problem) or cannot be read, 2 wrong usage. A whole folder in CI:\n"
     "  find scenarios -name '*.zqm' -print0 | xargs -0 ovtool lint\n"},
    {"diff", "A B [--format text|json] [--git]", kWithOptions, DiffCommand,
     "what differs by meaning between two files of one kind",
     "Reads A and B, two files of the same kind (an army file may be compared with a\n"
     "placement file), as the editor reads them and lists what changed from A to B in\n"
     "the order a scenario is read: the field size; the squares, one line per kind of\n"
     "change (\"terrain: 37 squares, (3,4)-(9,6) and 4 more: 12 -> 40\", the values shown\n"
     "when one value changed into one other everywhere); each message; each side's army\n"
     "name, sound set and units by slot (added, removed, moved, stance, facing, carrier\n"
     "and every other field by its name: \"A slot 3 Light Tank: wounds 12 -> 18\"); the\n"
     "weapon, terrain and template records by slot and field name (\"weapon 42 Heavy\n"
     "Rifle: maxRange 10 -> 12\"); the text tables; the rule settings and texts by name;\n"
     "the ending values by their labels in the Specify Ending panel. Field names are the\n"
     "dump's, values as stored; texts are quoted. Nothing is printed when the files are\n"
     "equal by meaning. Options:\n"
     "  --format text     the listing above (the default)\n"
     "  --format json     every change on its own: its path in the dump (army units by\n"
     "                    slot), section, subject, field, both values, the line's text\n"
     "                    and the square or unit it is seen at\n"
     "  --git             take the seven arguments git gives an external diff (path,\n"
     "                    old file, hash, mode, new file, hash, mode), head the listing\n"
     "                    with the path, and exit 0 when the files differ; see the README\n"
     "                    for the .gitattributes line\n"
     "Exit status: 0 the files are equal, 1 they differ (or one cannot be read, with the\n"
     "reason on standard error), 2 wrong usage, as diff(1) has it.\n"},
    {"render", "IN OUT.png [OPTIONS] | --out-dir DIR IN... [OPTIONS]", kWithOptions, RenderCommand,
     "a picture of the battlefield of a scenario or battlefield file",
     "Draws the battlefield of IN, a .zqm or a .btt file, as the editor's view draws it and\n"
     "writes the picture to OUT.png: the used fieldWidth x fieldHeight squares with their\n"
     "terrain tiles and the placed units of both sides in their facings, colour schemes\n"
     "and stances. The tiles and unit graphics come from the bitmap sets of the scenario's\n"
     "working folder in the game folder, or else from its \"OriginalFiles\" folder; a\n"
     "sheet found in neither is reported as the editor reports it and its graphics stay\n"
     "black. No display is needed. Options:\n"
     "  --zoom N          the view's zoom level 1 to 4 (12.5, 18.75, 25 or 50 pixels a\n"
     "                    square); 3 unless given\n"
     "  --grid            the grid lines of Draw Battlefield mode\n"
     "  --overlays KIND   none (the default: a clean picture), draw (the Draw Battlefield\n"
     "                    marks: buildings, fog, portals, setup areas, objects, messages)\n"
     "                    or ending (the objective, recover and victory-point marks)\n"
     "  --game-folder DIR where the bitmap sets are looked for; else OV_GAME_FOLDER when\n"
     "                    that is set, else the folder ovtool is in when it holds the\n"
     "                    game data, else the installed ../share/ostrovan beside it\n"
     "  --compression C   fast (the default) or small (a smaller file, several times\n"
     "                    slower to write)\n"
     "  --out-dir DIR     draws every IN, on all processor cores at once, to\n"
     "                    DIR/NAME.png, NAME being the file's name without its extension;\n"
     "                    a file that cannot be read or drawn is reported and the others\n"
     "                    are still drawn\n"
     "  --diff EARLIER    outline what changed since EARLIER, a file of IN's kind: the\n"
     "                    squares whose terrain, flags, object or message changed in\n"
     "                    yellow, the units moved, changed, added or removed in magenta,\n"
     "                    with a legend line below the battlefield (one file only)\n"},
    {"generate", "OUT.zqm|OUT.btt [OPTIONS]", kWithOptions, GenerateCommand,
     "a battlefield made from a seed, with water, roads, villages, woods and fields",
     "Makes a battlefield as the editor's \"Generate Battlefield...\" does and writes OUT, a\n"
     "scenario (.zqm) or a battlefield file (.btt), starting from the template scenario:\n"
     "its tables, rules, armies and ending stay, the battlefield and its size are new. The\n"
     "tiles come from the template's terrain table by role (open ground, wood, water,\n"
     "road, wall, ...), found from the terrain types' names and flags. The same seed,\n"
     "options and terrain table give the same battlefield on every machine. Prints\n"
     "\"seed: N\", then a \"note:\" line for everything left out (a role without a tile, a\n"
     "field too small for a full army's setup area). Options:\n"
     "  --seed N            0 to 4294967295; a new one unless given\n"
     "  --size WxH          20 to 80 by 10 to 80 squares; 80x80 unless given\n"
     "  --water KIND        none, river (the default), lake or coast; a river is crossed\n"
     "                      by every road (a bridge) and path (a ford), at least once\n"
     "  --roads N           roads between the two sides' edges, 0 to 8; 2 unless given\n"
     "  --villages N        villages of houses beside the roads, 0 to 10; 2 unless given\n"
     "  --woods P           percent of the land under woods; 15 unless given\n"
     "  --fields P          percent of the land under fields; 10 unless given\n"
     "  --objectives        objective areas and victory points in the villages\n"
     "  --no-setup-areas    no setup areas (else both sides get one on opposite edges,\n"
     "                      on open ground, large enough for a full army of 1 x 1 units)\n"
     "  --roles TEXT        the role table as the editor stores it (\"open=0,100;...\")\n"
     "                      instead of the one found in the terrain table\n"
     "  --template FILE     start from this scenario instead of the template\n"
     "  --game-folder DIR   where the template scenario is; else OV_GAME_FOLDER when that\n"
     "                      is set, else the folder ovtool is in when it holds the game\n"
     "                      data, else the installed ../share/ostrovan beside it\n"
     "An existing OUT is replaced only when the new file is complete.\n"},
};

// Compares the whole name, case included: "inf" and "Info" both give null. The pointer leads into
// the constant table, so it stays valid for the whole run and nobody frees it.
const Command* Find(std::string_view name) {
  // The loop variable has to be a reference: its address is returned, and that of a copy would
  // dangle.
  for (const Command& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

// The views are turned into strings because a std::string and a std::string_view cannot be joined
// with +. The line brings its own line break, so it can be printed as it is.
std::string UsageLine(const Command& c) {
  return "Usage: ovtool " + std::string(c.name) + " " + std::string(c.arguments) + "\n";
}

// Built anew at each call from the table, so the list of commands cannot fall behind what Find
// accepts.
std::string GeneralHelp() {
  std::string text =
      "Usage: ovtool COMMAND ARGUMENTS...\n"
      "       ovtool COMMAND --help\n"
      "\n"
      "The editor's data files on the command line: the editor's own readers, writers\n"
      "and reports, without a window.\n\n";
  text += kKinds;
  text += "\nCommands:\n";
  for (const Command& c : kCommands) {
    std::string left = "  " + std::string(c.name) + " " + std::string(c.arguments);
    // Pads the left part so that the summaries line up in column 28, or start two spaces after a
    // left part that is too long for that. "  info FILE" has 11 characters and is filled up to 28;
    // the left part of "diff" has 39 and grows to 41, so its summary starts further right. The
    // size given is never below the current one, so resize cannot cut text off. The template
    // argument is needed because size() and the literal 28 differ in type.
    left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
    text += left + std::string(c.summary) + "\n";
  }
  text += "\n";
  text += kExitStatus;
  return text;
}

// Puts the usage line first, then the row's details, the kinds and the exit status, with a blank
// line between the blocks. The details end their own last line, so the single line break added
// after them is that blank line.
std::string CommandHelp(const Command& c) {
  std::string text = UsageLine(c) + "\n" + std::string(c.details) + "\n";
  text += kKinds;
  text += "\n";
  text += kExitStatus;
  return text;
}

// The bare word "help" is left out on purpose of this test: RunTool applies it to every argument,
// and "info help" has to mean a file named "help". Only in the command's place does RunTool accept
// that word too.
bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Adds no line break, so each text brings its own. The text goes out as it is, not as a format
// string, so a '%' in it, such as one from a mistyped command name, does no harm.
void Print(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

}  // namespace

// Gives code outside this file the usage line without showing it the table. The result is a string
// of its own, which the caller may keep or add to.
std::string UsageLineOf(std::string_view command) {
  const Command* c = Find(command);
  return c ? UsageLine(*c) : std::string();
}

// The order of the steps matters: help is looked for before the arguments are checked or the
// command runs, so asking for it neither fails on a wrong count nor starts any work. Later steps
// rely on `args` not being empty, which the first one settles.
int RunTool(const std::vector<std::string>& args) {
  // A call without a command counts as wrong usage although it prints the same text as "--help": a
  // script that lost its arguments gets a failing status and nothing on standard output.
  if (args.empty()) {
    Print(stderr, GeneralHelp());
    return kExitUsage;
  }
  if (IsHelp(args[0]) || args[0] == "help") {
    // Only "help" followed by exactly one known name shows that command's help. Everything else
    // falls through to the general help and still returns kExitOk: "help nosuch", "help info
    // check", and also "--help info", since this test wants the word "help" itself.
    if (args[0] == "help" && args.size() == 2) {
      if (const Command* c = Find(args[1])) {
        Print(stdout, CommandHelp(*c));
        return kExitOk;
      }
    }
    Print(stdout, GeneralHelp());
    return kExitOk;
  }
  const Command* command = Find(args[0]);
  // The whole command list follows the message here, not one usage line, because no row was found
  // whose line could be shown.
  if (!command) {
    UsageProblem("unknown command '" + args[0] + "'");
    Print(stderr, GeneralHelp());
    return kExitUsage;
  }
  // The command's own name is dropped, so the functions find their first argument at index 0. The
  // step past begin() is valid because `args` holds at least the name; a name alone gives an empty
  // list.
  Arguments rest(args.begin() + 1, args.end());
  // A help word in any place wins over all other arguments: "build a.json b.zqm --help" prints the
  // help and writes nothing. It is found even where an option's value would stand, so a
  // kWithOptions command never gets "--help" or "-h" from here.
  for (const std::string& a : rest) {
    if (IsHelp(a)) {
      Print(stdout, CommandHelp(*command));
      return kExitOk;
    }
  }
  // This branch has to come before the checks below, which would refuse the options and compare
  // the list's length with the marker value.
  if (command->argumentCount == kWithOptions) {
    const int status = command->run(rest);
    // Only the usage line is added here, without a reason, so the command has to say itself what
    // was wrong.
    if (status == kExitUsage) Print(stderr, UsageLine(*command));
    return status;
  }
  for (const std::string& a : rest) {
    // Commands with a fixed count take no options, so a word with a leading dash is refused before
    // the count is looked at: "info -x a.zqm" reports the unknown option, not two arguments. A
    // lone "-" passes as an ordinary argument. A file whose name starts with a dash can still be
    // given with a folder in front, as "./-x.zqm".
    if (a.size() > 1 && a[0] == '-') {
      UsageProblem("unknown option '" + a + "'");
      Print(stderr, UsageLine(*command));
      return kExitUsage;
    }
  }
  // Too few and too many are refused alike. "upgrade a.zqm" leaves one argument where the row says
  // 2, and the message reads "upgrade takes 2 arguments"; the singular is for rows with a count of
  // 1.
  if (rest.size() != command->argumentCount) {
    UsageProblem(std::string(command->name) + " takes " + std::to_string(command->argumentCount) +
                 (command->argumentCount == 1 ? " argument" : " arguments"));
    Print(stderr, UsageLine(*command));
    return kExitUsage;
  }
  const int status = command->run(rest);
  // The right number of arguments can still hold a wrong one, which only the command can tell, so
  // its kExitUsage is followed by the usage line here as well.
  if (status == kExitUsage) Print(stderr, UsageLine(*command));
  return status;
}

}  // namespace ov::tool
