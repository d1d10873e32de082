/*
 * Compares two files of one format by reading each into its own document and listing how the
 * documents differ. DiffCommand sorts the arguments into options and paths, then hands two paths
 * to Compare, taken directly or picked out of git's seven arguments. Compare settles the kinds
 * from the path names, reads both files and turns the change list into plain text or JSON. The
 * output is built as one string and written at the end, so a file that cannot be read leaves
 * standard output empty.
 */
#include "DiffCommand.h"

#include <cstdio>
#include <optional>

#include "DocumentFiles.h"
#include "FileKind.h"
#include "JsonCodec.h"
#include "ToolPlatform.h"
#include "compare/ChangeText.h"
#include "compare/CompareDocuments.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"

namespace ov::tool {
namespace {

// As diff(1) has it: 1 says the files differ.
constexpr int kExitDifferent = 1;

// platform comes before doc because members are initialised in declaration order and doc's
// constructor is given platform. Each compared file has its own pair, so a message shown for one
// does not count against the other.
struct Side {
  ToolPlatform platform;
  COVDoc doc{platform, ov::GameFolderFor("")};
  FileShape shape;
};

std::string_view SectionName(ov::ChangeSection s) {
  switch (s) {
    case ov::ChangeSection::fieldSize:
      return "fieldSize";
    case ov::ChangeSection::squares:
      return "squares";
    case ov::ChangeSection::army:
      return "army";
    case ov::ChangeSection::units:
      return "units";
    case ov::ChangeSection::weapons:
      return "weapons";
    case ov::ChangeSection::terrain:
      return "terrain";
    case ov::ChangeSection::templates:
      return "templates";
    case ov::ChangeSection::texts:
      return "texts";
    case ov::ChangeSection::rules:
      return "rules";
    case ov::ChangeSection::ending:
      return "ending";
  }
  return "";
}

std::string_view KindName(ov::ChangeKind k) {
  switch (k) {
    case ov::ChangeKind::added:
      return "added";
    case ov::ChangeKind::removed:
      return "removed";
    default:
      return "changed";
  }
}

// In a unit place an x below 0 means there is no square, so "square" is left out; for a place of
// kind none, slot and side are likewise written only from 0 up. A place with nothing to tell gives
// an empty object, which JsonText omits.
Json PlaceJson(const ov::ChangePlace& p) {
  Json out = Json::object();
  switch (p.kind) {
    case ov::ChangePlace::square:
      out["square"] = Json::array({p.x, p.y});
      break;
    case ov::ChangePlace::unit:
      out["side"] = p.side == 0 ? "A" : p.side == 1 ? "B" : "";
      out["slot"] = p.slot;
      if (p.x >= 0) out["square"] = Json::array({p.x, p.y});
      out["size"] = p.size;
      break;
    case ov::ChangePlace::none:
      if (p.slot >= 0) out["slot"] = p.slot;
      if (p.side >= 0) out["side"] = p.side == 0 ? "A" : "B";
      break;
  }
  return out;
}

std::string JsonText(const ov::ChangeList& changes) {
  Json list = Json::array();
  for (const ov::Change& c : changes) {
    Json j = Json::object();
    j["path"] = ToUtf8(c.Path());
    j["section"] = std::string(SectionName(c.section));
    j["change"] = std::string(KindName(c.kind));
    if (!c.Subject().empty()) j["subject"] = ToUtf8(c.Subject());
    j["field"] = ToUtf8(std::string(c.Field()));
    // An added item has no "before" and a removed one no "after"; a changed item has both.
    if (c.kind != ov::ChangeKind::added) j["before"] = ToUtf8(c.Before());
    if (c.kind != ov::ChangeKind::removed) j["after"] = ToUtf8(c.After());
    j["text"] = ToUtf8(ov::ChangeText(c));
    const Json place = PlaceJson(c.place);
    if (!place.empty()) j["place"] = place;
    list.push_back(std::move(j));
  }
  Json out = Json::object();
  out["equal"] = changes.empty();
  out["changes"] = std::move(list);
  return out.dump(1) + "\n";
}

bool WriteOut(const std::string& text) {
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // stdout is buffered, so a write error may surface only at the flush; the flush stands first in
  // the test so that it runs even after a short fwrite.
  return std::fflush(stdout) == 0 && ok;
}

// What a file of `kind` holds.
unsigned PartsOf(FileKind kind) {
  switch (kind) {
    case FileKind::scenario:
      return ov::kCompareScenario;
    case FileKind::weapons:
      return ov::kCompareWeapons;
    case FileKind::terrain:
      return ov::kCompareTerrain;
    case FileKind::forces:
      return ov::kCompareTemplates;
    case FileKind::battlefield:
      return ov::kCompareField;
    case FileKind::rules:
      return ov::kCompareRules;
    default:
      return ov::kCompareArmy;
  }
}

// Compares the files at `pathA` and `pathB`; `header`, when given, is printed before a
// listing that is not empty.
int Compare(const std::string& pathA, const std::string& pathB, bool json,
            const std::string* header) {
  const std::optional<FileKind> kindA = KindOfPath(pathA);
  const std::optional<FileKind> kindB = KindOfPath(pathB);
  // Both paths are tested before either kind is used, since the optionals are dereferenced below
  // without another check.
  for (const std::string* p : {&pathA, &pathB}) {
    if (!KindOfPath(*p))
      return UsageProblem(*p +
                          ": not a known kind of file (the extension must be zqm, wpn, trr, frc,"
                          " btt, arm, pla, plb or rlz)");
  }
  if (!SameFormat(*kindA, *kindB))
    return UsageProblem(pathB + ": must be of the same kind as " + pathA + " (" +
                        ExtensionsOfFormat(*kindA) + ")");

  Side a, b;
  if (!ReadDocument(a.doc, *kindA, pathA, a.platform, &a.shape)) return kExitFailed;
  if (!ReadDocument(b.doc, *kindB, pathB, b.platform, &b.shape)) return kExitFailed;

  ov::ChangeList changes = ov::CompareDocuments(a.doc, b.doc, PartsOf(*kindA));
  // ReadDocument gives unread weapon slots their earlier names back, so the documents alone do not
  // show how many records each file held. A file with 40 records against one with 45 gets the
  // entry "weapons.length", before 40 and after 45, at the head of the list, and so counts as
  // different even when no weapon does.
  if (*kindA == FileKind::weapons && a.shape.weaponRecords != b.shape.weaponRecords) {
    ov::ChangeWords count;
    count.path = "weapons.length";
    count.field = "weapon records";
    count.before = std::to_string(a.shape.weaponRecords);
    count.after = std::to_string(b.shape.weaponRecords);
    changes.insert(changes.begin(), ov::Change(ov::ChangeSection::weapons, ov::ChangeKind::changed,
                                               std::move(count)));
  }

  std::string text;
  // JSON output is never empty, so with it the header is printed even for equal files; in text
  // form equal files get no header.
  if (header && (json || !changes.empty())) text = *header;
  text += json ? JsonText(changes) : ToUtf8(ov::ChangesText(changes));
  if (!WriteOut(text)) {
    std::fprintf(stderr, "ovtool: could not write to standard output\n");
    return kExitFailed;
  }
  return changes.empty() ? kExitOk : kExitDifferent;
}

}  // namespace

int DiffCommand(const Arguments& args) {
  std::vector<std::string> files;
  std::optional<std::string> format;
  bool git = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--format" || arg.rfind("--format=", 0) == 0) {
      std::string value;
      if (arg == "--format") {
        if (i + 1 >= args.size()) return UsageProblem("diff: --format needs a value");
        value = args[++i];
      } else {
        // 9 is the length of "--format=". An empty value passes here and is refused by the text or
        // json test below.
        value = arg.substr(9);
      }
      if (format) return UsageProblem("diff: --format given twice");
      if (value != "text" && value != "json")
        return UsageProblem("diff: --format takes text or json, not '" + value + "'");
      format = value;
    } else if (arg == "--git") {
      git = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageProblem("unknown option '" + arg + "'");
    } else {
      // A lone "-" also lands here, because an option must be longer than one character.
      files.push_back(arg);
    }
  }
  // Without --format the optional is empty and compares unequal to "json", so text is the default.
  const bool json = format == "json";
  if (!git) {
    if (files.size() != 2) return UsageProblem("diff takes 2 arguments besides its options");
    return Compare(files[0], files[1], json, nullptr);
  }
  // Git runs an external diff with the path, then the old file, its hash and mode, then
  // the new file, its hash and mode; an added or deleted file is /dev/null on its side.
  if (files.size() != 7) return UsageProblem("diff --git takes the 7 arguments git gives");
  const std::string& name = files[0];
  const std::string& oldFile = files[1];
  const std::string& newFile = files[4];
  std::string header = "ovtool diff a/" + name + " b/" + name + "\n";
  if (oldFile == "/dev/null" || newFile == "/dev/null") {
    header += oldFile == "/dev/null" ? "new file\n" : "deleted file\n";
    return WriteOut(header) ? kExitOk : kExitFailed;
  }
  const int status = Compare(oldFile, newFile, json, &header);
  // Git stops at an external diff that fails; a difference is what it asked for.
  return status == kExitDifferent ? kExitOk : status;
}

}  // namespace ov::tool
