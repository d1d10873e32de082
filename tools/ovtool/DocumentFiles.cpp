/*
 * Reads a game file into a document and writes one back, choosing the document operation by file
 * kind. ReadDocument loads the raw bytes, marks the table slots and runs the kind's reader, on a
 * temporary copy if the name would change the reading; then it counts the slots filled and takes
 * the marks off. Failure is seen largely through the shared ToolPlatform, which is reset at the
 * start: a message shown during the read makes the result false. WriteDocument resets it too, and
 * refuses a value the format cannot hold before it writes anything.
 */
#include "DocumentFiles.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "VersionTag.h"
#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "rules/RulesFile.h"

namespace ov::tool {
namespace {

namespace fs = std::filesystem;

// A copy of a file in a private temporary folder, removed again at the end.
class TempCopy {
 public:
  TempCopy(const std::string& source, const std::string& name) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device seed;
    for (int attempt = 0; attempt < 20 && folder_.empty(); ++attempt) {
      const fs::path candidate = base / ("ovtool-" + std::to_string(seed()));
      // create_directory returns false when the folder already exists, so a taken name leads to
      // another try, up to 20 in all, and the destructor removes only a folder made here.
      if (fs::create_directory(candidate, ec)) folder_ = candidate;
    }
    if (folder_.empty()) return;
    const fs::path target = folder_ / name;
    if (fs::copy_file(source, target, ec)) path_ = target.string();
  }
  ~TempCopy() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  // A second object with the same folder_ would remove the folder while the first still needs it.
  TempCopy(const TempCopy&) = delete;
  TempCopy& operator=(const TempCopy&) = delete;

  // Empty when the copy could not be made.
  const std::string& path() const { return path_; }

 private:
  fs::path folder_;
  std::string path_;
};

// The length test comes first, because the subtraction of unsigned sizes would wrap round for a
// string shorter than the ending.
bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The extension test is case-sensitive: "field.BTT" does not end in "btt", so it is read as
// "file.btt". "TemplateScenario" counts anywhere in the path, folder names included.
bool NeedsPlainName(FileKind kind, const std::string& path) {
  if (kind == FileKind::scenario) return path.find("TemplateScenario") != std::string::npos;
  if (kind == FileKind::battlefield || IsArmyFormat(kind))
    return !EndsWith(path, ExtensionOf(kind));
  return false;
}

// Table slots the read did not reach keep this name, so the slots that were
// read can be counted afterwards.
const std::string kUnreadName = "\x01ovtool: slot not read\x01";

// Returns the old names in slot order; CountRead must get them back together with the same table.
template <class R, class Name>
std::vector<std::string> MarkUnread(std::vector<R>& records, Name name) {
  std::vector<std::string> kept;
  for (R& r : records) {
    kept.push_back(name(r));
    name(r) = kUnreadName;
  }
  return kept;
}

// Counts the unbroken run of read slots from the front, then restores each name still marked. With
// three slots of which the first two were read, the result is 2 and slot 2 regains its old name.
template <class R, class Name>
int CountRead(std::vector<R>& records, Name name, const std::vector<std::string>& kept) {
  int count = 0;
  while (count < static_cast<int>(records.size()) && name(records[count]) != kUnreadName) ++count;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (name(records[i]) == kUnreadName) name(records[i]) = kept[i];
  return count;
}

// A format error is turned into a platform message, so the one test at the end covers it along
// with any message shown during the load.
bool ReadRules(COVDoc& doc, const std::string& path, ToolPlatform& platform) {
  std::vector<uint8_t> bytes;
  ov::ReadFileBytes(path, bytes);
  CArchive ar(std::move(bytes));
  try {
    ov::LoadRulesFile(doc, ar);
  } catch (const ov::FormatError&) {
    platform.ShowMessage(COVDoc::FormatErrorText(path));
  }
  return !platform.ShowedMessage();
}

// The document operation for the kind, on a path it reads as stored.
bool ReadThroughDocument(COVDoc& doc, FileKind kind, const std::string& path,
                         ToolPlatform& platform) {
  switch (kind) {
    case FileKind::scenario:
      return doc.ReadScenario(path) && !platform.ShowedMessage();
    case FileKind::weapons:
      // The table readers' outcome is taken from the platform's messages alone, which is why
      // ReadDocument resets the platform before it comes here.
      doc.ReadWeaponsFile(path, doc.weaponsImportRange.first, doc.weaponsImportRange.last,
                          doc.weaponsImportRange.skip);
      return !platform.ShowedMessage();
    case FileKind::terrain:
      doc.ReadTerrainFile(path, doc.terrainImportRange.first, doc.terrainImportRange.last,
                          doc.terrainImportRange.skip);
      return !platform.ShowedMessage();
    case FileKind::forces:
      doc.ReadForcesFile(path, doc.forcesImportRange.first, doc.forcesImportRange.last,
                         doc.forcesImportRange.skip);
      return !platform.ShowedMessage();
    case FileKind::battlefield:
      doc.mode = COVDoc::kModeDraw;
      return doc.OpenModeFile(path) && !platform.ShowedMessage();
    case FileKind::army:
    case FileKind::placementA:
    case FileKind::placementB:
      doc.mode = COVDoc::kModePickArmyA;  // a new document works on side A
      return doc.OpenModeFile(path) && !platform.ShowedMessage();
    case FileKind::rules:
      return ReadRules(doc, path, platform);
  }
  return false;
}

}  // namespace

bool ReadDocument(COVDoc& doc, FileKind kind, const std::string& path, ToolPlatform& platform,
                  FileShape* shape, StoredCounts* counts) {
  platform.Reset();
  std::vector<uint8_t> bytes;
  // This early read gives an error text for a file of any kind, and its bytes serve the search for
  // the version tag further down. A file that cannot be opened returns before any slot is marked.
  const ov::OpenResult opened = ov::ReadFileBytes(path, bytes);
  if (opened != ov::OpenResult::ok) {
    // The scenario reader says nothing about a file it cannot open.
    platform.ShowMessage(ov::FileErrorText(opened, path));
    return false;
  }

  auto weaponName = [](CWeapons& w) -> std::string& { return w.name; };
  auto terrainName = [](CTerrain& t) -> std::string& { return t.name; };
  auto templateName = [](CUnit& u) -> std::string& { return u.name[0]; };
  const auto keptWeapons = MarkUnread(doc.weapons, weaponName);
  const auto keptTerrain = MarkUnread(doc.terrainTypes, terrainName);
  const auto keptTemplates = MarkUnread(doc.unitTemplates, templateName);

  bool ok;
  if (NeedsPlainName(kind, path)) {
    TempCopy copy(path, "file." + std::string(ExtensionOf(kind)));
    if (copy.path().empty()) {
      platform.ShowMessage(ov::FileErrorText(ov::OpenResult::cannotOpen, path));
      return false;
    }
    // The alias lasts just as long as the read and ties the copy's path to the path the caller
    // gave.
    platform.SetPathAlias(copy.path(), path);
    ok = ReadThroughDocument(doc, kind, copy.path(), platform);
    platform.ClearPathAlias();
  } else {
    ok = ReadThroughDocument(doc, kind, path, platform);
  }

  StoredCounts read;
  // The counting also runs when the reader failed, because it is what puts the marked names back.
  read.weapons = CountRead(doc.weapons, weaponName, keptWeapons);
  read.terrainTypes = CountRead(doc.terrainTypes, terrainName, keptTerrain);
  read.unitTemplates = CountRead(doc.unitTemplates, templateName, keptTemplates);
  // The marks were the tool's own, not edits: the document holds what the read gave and its
  // history starts from there, as after the editor's own read.
  doc.history.Reset();
  if (counts) *counts = read;
  if (shape) {
    shape->kind = kind;
    shape->weaponRecords = kind == FileKind::weapons ? read.weapons : ov::kWeaponSlots;
  }

  // The army reader refuses an empty army name without an error object; its
  // place is the string after the tag.
  if (!ok && IsArmyFormat(kind) && !platform.stopPoint()) {
    if (auto tag = FindVersionTag(kind, bytes))
      platform.ReportStopPoint(tag->end, "an empty army name");
  }
  return ok;
}

std::string WriteProblem(const COVDoc& doc, FileKind kind) {
  // A turn of 12 is kept as -12 in a battlefield file; 0 and negative turns are refused. The other
  // kinds pass without a test.
  if (kind == FileKind::battlefield && doc.endTurn < 1)
    return "endTurn " + std::to_string(doc.endTurn) +
           " cannot be stored in a battlefield file, which keeps it negated: it must be 1 or more";
  return {};
}

bool WriteDocument(COVDoc& doc, const FileShape& shape, const std::string& path,
                   ToolPlatform& platform) {
  platform.Reset();
  if (std::string problem = WriteProblem(doc, shape.kind); !problem.empty()) {
    std::fprintf(stderr, "ovtool: %s: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  switch (shape.kind) {
    case FileKind::scenario:
      return doc.WriteScenario(path);
    case FileKind::weapons:
      // Writing the stored count keeps a short weapons file short instead of filling it up to the
      // table's size.
      return doc.WriteWeaponsFile(path, 0, shape.weaponRecords);
    case FileKind::terrain:
      return doc.WriteTerrainFile(path, doc.terrainSaveRange.first, doc.terrainSaveRange.end);
    case FileKind::forces:
      return doc.WriteForcesFile(path, doc.forcesSaveRange.first, doc.forcesSaveRange.end);
    case FileKind::battlefield:
      doc.mode = COVDoc::kModeDraw;
      return doc.SaveModeFile(path);
    case FileKind::army:
    case FileKind::placementA:
    case FileKind::placementB:
      // An army mode already set is kept; otherwise side 0 gives army A and any other side army B.
      if (!ov::IsArmyMode(doc.mode))
        doc.mode = doc.currentArmySide == 0 ? COVDoc::kModePickArmyA : COVDoc::kModePickArmyB;
      return doc.SaveModeFile(path);
    case FileKind::rules: {
      CArchive ar;
      ov::StoreRulesFile(doc, ar);
      std::string why;
      // The rules are first stored in memory, so nothing is written to the path until the content
      // is complete.
      if (ov::SaveFile(path, ar.Bytes(), &why)) return true;
      platform.ShowMessage("Could not write " + path);
      std::fprintf(stderr, "ovtool: %s\n", why.c_str());
      return false;
    }
  }
  return false;
}

}  // namespace ov::tool
