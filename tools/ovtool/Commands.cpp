/*
 * Runs the command-line tool's commands on scenario files, their parts and JSON dumps, one
 * function per command. A command indexes its arguments directly, so the caller must have checked
 * their number. Most first derive file kinds from the paths and refuse bad combinations with a
 * usage status, before a document is loaded. They then load into a fresh Session and print to
 * standard output or write a file; a failed read or write gives kExitFailed. A FileShape carries
 * what the writer needs besides the document from the reading step to the writing step.
 */
#include "Commands.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "DocumentFiles.h"
#include "DocumentJson.h"
#include "FileKind.h"
#include "JsonCodec.h"
#include "ToolPlatform.h"
#include "VersionTag.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"
#include "reports/ArmyStats.h"
#include "reports/ReportFile.h"
#include "reports/TerrainStats.h"
#include "reports/UnitStats.h"
#include "reports/WeaponStats.h"

namespace ov::tool {
namespace {

// A new document for one command: no window, the game folder as the editor finds it.
struct Session {
  // Must stay declared before doc: members are built in this order and destroyed in reverse, and
  // doc is constructed from platform.
  ToolPlatform platform;
  COVDoc doc{platform, ov::GameFolderFor("")};
};

void Fail(const std::string& what) { std::fprintf(stderr, "ovtool: %s\n", what.c_str()); }

// The kind of a file argument, or a usage problem.
std::optional<FileKind> KindArgument(const std::string& path, int& status) {
  // status is written only when the kind is unknown, so a caller may return it only after getting
  // an empty result; on success it still holds the caller's starting value.
  std::optional<FileKind> kind = KindOfPath(path);
  if (!kind) {
    status =
        UsageProblem(path +
                     ": not a known kind of file (the extension must be zqm, wpn, trr, frc, btt,"
                     " arm, pla, plb or rlz)");
  }
  return kind;
}

// The flush is part of the result because output is buffered: a full disk or closed pipe may show
// up only there. It runs even after a short write.
bool WriteOut(const std::string& text) {
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && ok;
}

// The report kinds and the file kind each may be made from besides a scenario.
struct ReportKind {
  std::string_view name;
  // Serves twice in ReportCommand: as the format accepted besides a scenario, and as the switch
  // value that picks the report text.
  FileKind own;
  int side;  // 0 or 1 for the army reports, -1 for the others
};

constexpr ReportKind kReports[] = {
    {"weapons", FileKind::weapons, -1}, {"terrain", FileKind::terrain, -1},
    {"units", FileKind::forces, -1},    {"army-a", FileKind::army, 0},
    {"army-b", FileKind::army, 1},
};

struct ExtractKind {
  std::string_view name;
  FileKind file;
  int side;
};

constexpr ExtractKind kExtracts[] = {
    {"weapons", FileKind::weapons, -1},
    {"terrain", FileKind::terrain, -1},
    {"forces", FileKind::forces, -1},
    {"rules", FileKind::rules, -1},
    {"battlefield", FileKind::battlefield, -1},
    {"army-a", FileKind::army, 0},
    {"army-b", FileKind::army, 1},
};

// Counts filled slots, not the position of the last one: a unit, an empty slot and another unit
// give 2.
int UnitCount(const ov::ArmySlots& slots) {
  int n = 0;
  for (const auto& u : slots) n += u ? 1 : 0;
  return n;
}

// Makes side 0 (A) or 1 (B) the working army, as the Pick Army modes do.
void WorkOnSide(COVDoc& doc, int side) {
  doc.SelectArmy(side);
  doc.mode = side == 0 ? COVDoc::kModePickArmyA : COVDoc::kModePickArmyB;
}

}  // namespace

// Splits at the first equals sign only, so --a=b=c gives --a with the value b=c, and --a= gives a
// value that is present but empty. An argument without leading dashes or without an equals sign
// comes back whole, with no value.
Option SplitOption(const std::string& arg) {
  const std::size_t eq = arg.find('=');
  if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

bool TakeOptionValue(const Arguments& args, std::size_t& i, Option& option, const char* command,
                     std::string& problem) {
  if (option.value) return true;
  if (i + 1 >= args.size()) {
    problem = std::string(command) + ": " + option.name + " needs a value";
    return false;
  }
  // Moves the caller's index onto the value, so its loop does not see the value as another
  // argument. Whatever follows is taken, even if it starts with dashes.
  option.value = args[++i];
  return true;
}

int UsageProblem(const std::string& what) {
  Fail(what);
  return kExitUsage;
}

int InfoCommand(const Arguments& args) {
  const std::string& path = args[0];
  int status = kExitOk;
  const auto kind = KindArgument(path, status);
  if (!kind) return status;
  Session s;
  StoredCounts counts;
  if (!ReadDocument(s.doc, *kind, path, s.platform, nullptr, &counts)) return kExitFailed;
  std::vector<uint8_t> bytes;
  // The tag is searched for in the raw bytes, so the file is read again after the document has
  // been loaded from it.
  ov::ReadFileBytes(path, bytes);
  const std::optional<StoredTag> tag = FindVersionTag(*kind, bytes);
  if (!tag) {
    Fail(path + ": the file ends before its version tag");
    return kExitFailed;
  }

  // Lines are gathered here and written in one go at the end, so standard output stays empty if an
  // earlier step fails.
  std::string out;
  auto line = [&out](std::string_view key, const std::string& value) {
    out += std::string(key) + ": " + value + "\n";
  };
  auto number = [&line](std::string_view key, long long v) { line(key, std::to_string(v)); };
  line("kind", std::string(ExtensionOf(*kind)));
  // Two levels of optional: an empty result above means the file was too short to reach a tag,
  // while an empty tag inside it is reported as (none) and is no error.
  line("versionTag", tag->tag ? ToUtf8(*tag->tag) : "(none)");
  number("layoutVersion", tag->layoutVersion);
  const COVDoc& d = s.doc;
  switch (*kind) {
    case FileKind::scenario:
      number("fieldWidth", d.fieldWidth);
      number("fieldHeight", d.fieldHeight);
      number("armyUnitsA", UnitCount(d.armyUnitsA));
      number("armyUnitsB", UnitCount(d.armyUnitsB));
      number("terrainTypes", counts.terrainTypes);
      number("weapons", counts.weapons);
      number("unitTemplates", counts.unitTemplates);
      break;
    case FileKind::weapons:
      number("weapons", counts.weapons);
      break;
    case FileKind::terrain:
      number("terrainTypes", counts.terrainTypes);
      break;
    case FileKind::forces:
      number("unitTemplates", counts.unitTemplates);
      break;
    case FileKind::battlefield:
      number("fieldWidth", d.fieldWidth);
      number("fieldHeight", d.fieldHeight);
      break;
    case FileKind::army:
    case FileKind::placementA:
    case FileKind::placementB:
      number("armyUnits", UnitCount(d.armyUnits));
      break;
    case FileKind::rules:
      // These two are constants of the program, not counts read from the file.
      number("intSettings", static_cast<long long>(ov::kIntSettingCount));
      number("textSettings", static_cast<long long>(ov::kTextSettingCount));
      break;
  }
  if (!WriteOut(out)) {
    Fail("could not write to standard output");
    return kExitFailed;
  }
  return kExitOk;
}

// Loading is the whole check: the document is dropped afterwards and only the exit status remains.
int CheckCommand(const Arguments& args) {
  const std::string& path = args[0];
  int status = kExitOk;
  const auto kind = KindArgument(path, status);
  if (!kind) return status;
  Session s;
  return ReadDocument(s.doc, *kind, path, s.platform) ? kExitOk : kExitFailed;
}

int UpgradeCommand(const Arguments& args) {
  const std::string& in = args[0];
  const std::string& out = args[1];
  int status = kExitOk;
  const auto kind = KindArgument(in, status);
  if (!kind) return status;
  const auto outKind = KindArgument(out, status);
  if (!outKind) return status;
  if (!SameFormat(*kind, *outKind))
    return UsageProblem(out + ": must be of the same kind as " + in + " (" +
                        ExtensionsOfFormat(*kind) + ")");
  Session s;
  FileShape shape;
  if (!ReadDocument(s.doc, *kind, in, s.platform, &shape)) return kExitFailed;
  // The two kinds may differ and still share a format, so the output's extension decides the kind
  // written; the rest of the shape stays as it was read.
  shape.kind = *outKind;
  return WriteDocument(s.doc, shape, out, s.platform) ? kExitOk : kExitFailed;
}

int ReportCommand(const Arguments& args) {
  const std::string& kindName = args[0];
  const std::string& in = args[1];
  const std::string& out = args[2];
  const ReportKind* report = nullptr;
  for (const ReportKind& r : kReports)
    if (r.name == kindName) report = &r;
  if (!report)
    return UsageProblem("unknown report '" + kindName +
                        "' (weapons, terrain, units, army-a or army-b)");
  int status = kExitOk;
  const auto kind = KindArgument(in, status);
  if (!kind) return status;
  if (*kind != FileKind::scenario && !SameFormat(*kind, report->own))
    return UsageProblem(in + ": the " + kindName + " report is made from a .zqm or a " +
                        ExtensionsOfFormat(report->own) + " file");

  Session s;
  if (!ReadDocument(s.doc, *kind, in, s.platform)) return kExitFailed;
  // Only a scenario holds both sides. An army file has one army, so army-a and army-b take the
  // same path for it.
  if (report->side >= 0 && *kind == FileKind::scenario) WorkOnSide(s.doc, report->side);
  std::string text;
  switch (report->own) {
    case FileKind::weapons:
      text = ov::WeaponStatsText(s.doc);
      break;
    case FileKind::terrain:
      text = ov::TerrainStatsText(s.doc);
      break;
    case FileKind::forces:
      text = ov::UnitStatsText(s.doc);
      break;
    // Reached by the two army rows, the only ones in kReports whose own kind has no case above.
    default:
      text = ov::ArmyStatsText(s.doc);
      break;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() + 1);  // never a null buffer, even for an empty army's report
  bytes.assign(text.begin(), text.end());
  std::string why;
  if (!ov::SaveFile(out, bytes, &why)) {
    std::fprintf(stderr, "%s\n", ov::ReportWriteErrorText(out).c_str());
    Fail(why);
    return kExitFailed;
  }
  return kExitOk;
}

int ExtractCommand(const Arguments& args) {
  const std::string& kindName = args[0];
  const std::string& in = args[1];
  const std::string& out = args[2];
  const ExtractKind* part = nullptr;
  for (const ExtractKind& e : kExtracts)
    if (e.name == kindName) part = &e;
  if (!part)
    return UsageProblem("unknown part '" + kindName +
                        "' (weapons, terrain, forces, rules, battlefield, army-a or army-b)");
  int status = kExitOk;
  const auto inKind = KindArgument(in, status);
  if (!inKind) return status;
  if (*inKind != FileKind::scenario) return UsageProblem(in + ": extract reads a scenario (.zqm)");
  const auto outKind = KindArgument(out, status);
  if (!outKind) return status;
  if (!SameFormat(*outKind, part->file))
    return UsageProblem(out + ": the " + kindName + " part is saved as a " +
                        ExtensionsOfFormat(part->file) + " file");

  Session s;
  if (!ReadDocument(s.doc, FileKind::scenario, in, s.platform)) return kExitFailed;
  if (part->side >= 0) {
    WorkOnSide(s.doc, part->side);
    const int units = UnitCount(s.doc.armyUnits);
    // Only a warning: with 120 units it reports 20 left out, and the exit status still depends on
    // the write alone.
    if (units > 100)
      Fail("warning: an army file holds 100 units; the last " + std::to_string(units - 100) +
           " of side " + (part->side == 0 ? "A" : "B") + " are left out");
  }
  // A fresh shape, since the scenario's own describes another kind of file; everything but the
  // kind keeps its defaults.
  FileShape shape;
  shape.kind = *outKind;
  return WriteDocument(s.doc, shape, out, s.platform) ? kExitOk : kExitFailed;
}

int DumpCommand(const Arguments& args) {
  const std::string& path = args[0];
  int status = kExitOk;
  const auto kind = KindArgument(path, status);
  if (!kind) return status;
  Session s;
  FileShape shape;
  // The shape goes into the dump with the document, and BuildCommand gets one back from the JSON.
  if (!ReadDocument(s.doc, *kind, path, s.platform, &shape)) return kExitFailed;
  if (!WriteOut(PrettyJson(DocumentToJson(s.doc, shape)))) {
    Fail("could not write to standard output");
    return kExitFailed;
  }
  return kExitOk;
}

int BuildCommand(const Arguments& args) {
  const std::string& in = args[0];
  const std::string& out = args[1];
  int status = kExitOk;
  const auto outKind = KindArgument(out, status);
  if (!outKind) return status;
  std::vector<uint8_t> bytes;
  if (const ov::OpenResult r = ov::ReadFileBytes(in, bytes); r != ov::OpenResult::ok) {
    std::fprintf(stderr, "%s\n", ov::FileErrorText(r, in).c_str());
    return kExitFailed;
  }
  Session s;
  std::string error;
  // Only a view into bytes, which must stay alive and unchanged while it is parsed.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<FileShape> shape = DocumentFromJson(text, s.doc, error);
  if (!shape) {
    Fail(in + ": " + error + "; nothing was written");
    return kExitFailed;
  }
  // The input's kind comes from the JSON and not from its extension, so this comparison has to
  // wait until parsing is done. A mismatch therefore counts as a failure, not a usage problem.
  if (!SameFormat(shape->kind, *outKind)) {
    Fail(in + ": kind: the dump is of " + std::string(DescriptionOf(shape->kind)) + ", but " + out +
         " is " + std::string(DescriptionOf(*outKind)) + "; nothing was written");
    return kExitFailed;
  }
  shape->kind = *outKind;
  return WriteDocument(s.doc, *shape, out, s.platform) ? kExitOk : kExitFailed;
}

}  // namespace ov::tool
