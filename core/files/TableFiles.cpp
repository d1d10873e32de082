// Weapons, terrain and forces files: a table, or a range of it, with the Weapons,
// Terrain and Units Templates menus' load and save commands.
#include <algorithm>
#include <functional>
#include <limits>

#include "files/FileAccess.h"
#include "files/VersionTags.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"

namespace {

constexpr const char* kWeaponsFilter = "Kestrava Weapons File (*.wpn) | *.wpn; ||";
constexpr const char* kTerrainFilter = "Kestrava Terrain File (*.trr) | *.trr; ||";
constexpr const char* kForcesFilter = "Kestrava Forces File (*.frc) | *.frc; ||";

// Opens `path` for a table read; reports the platform's file error when it cannot.
bool OpenForReading(ov::DialogUi& dialogs, const std::string& path, std::vector<uint8_t>& bytes) {
  ov::OpenResult r = ov::ReadFileBytes(path, bytes);
  if (r == ov::OpenResult::ok) return true;
  dialogs.ShowMessage(ov::FileErrorText(r, path));
  return false;
}

// Saving a range that reaches outside the table is clipped to the table.
void ClipRange(int& first, int& end, int capacity) {
  // The start is clamped first because it is the lower bound for the end. With a capacity of 100,
  // 90 to 120 becomes 90 to 100, and 50 to 20 becomes 50 to 50, which writes no records.
  first = std::clamp(first, 0, capacity);
  end = std::clamp(end, first, capacity);
}

// Skips `skip` file records, then reads `count` records into slots from `first` on;
// a slot below 0 reads its record and drops it. False when the table's end, or the
// file's `available` records, stopped the read early.
template <class Record>
bool ReadRecords(CArchive& ar, std::vector<Record>& table, long long first, long long count,
                 int skip, int version, long long available) {
  // Takes the records that are passed over: loading a record is how the archive moves on to the
  // next.
  Record scratch;
  for (int i = 0; i < skip; ++i) scratch.Load(ar, version);
  for (long long i = 0; i < count; ++i) {
    const long long slot = first + i;
    // Tested before the load, so a stop reads nothing further, and slots already filled keep their
    // new records. Example: with first -2, count 5 and skip 1, the first record is skipped, the
    // next two are dropped and the following three fill slots 0 to 2.
    if (skip + i >= available || slot >= static_cast<long long>(table.size())) return false;
    Record& target = slot >= 0 ? table[slot] : scratch;
    target.Load(ar, version);
  }
  return true;
}

// How many slots `first`..`last` name; wide enough for any pair of range fields.
long long RangeCount(int first, int last) { return static_cast<long long>(last) - first + 1; }

// For files that store no record count. It turns off the test against the file's records, leaving
// the range and the table's size as the limits.
constexpr long long kAllRecords = std::numeric_limits<long long>::max();

}  // namespace

// ---- One shape for the three tables --------------------------------------

// The file-menu facts of one table file.
struct COVDoc::TableFileKind {
  // The kinds below fill these fields by position, so a change of order here must be made there
  // too.
  const char* extension;
  const char* filter;
  const char* defaultName;
  // Pointers to members let one load and one save routine work on the file name and ranges of
  // whichever table is meant.
  std::string COVDoc::*fileName;
  ov::ImportRange COVDoc::*importRange;
  ov::SaveRange COVDoc::*saveRange;
  // "Save" writes the whole table rather than the save range.
  bool saveWritesWholeTable;
  // Takes path, first, last and skip, where last is included in the range; the write below takes
  // an end that is not.
  void (COVDoc::*read)(const std::string&, int, int, int);
  bool (COVDoc::*write)(const std::string&, int, int);
  int slots;
};

// A format error ends the read with a message and goes no further, so the caller finishes
// normally. Whatever was stored before the error stays in the document.
void COVDoc::ReadTableFile(const std::string& path, std::vector<uint8_t> bytes,
                           const std::function<void(CArchive&)>& read) {
  CArchive ar(std::move(bytes));
  try {
    read(ar);
  } catch (const ov::FormatError&) {
    dialogs().ShowMessage(FormatErrorText(path));
  }
}

// False means that the user chose no file. A read that fails still gives true, and the chosen name
// is kept, since it is stored before the read.
bool COVDoc::OnLoadTable(const TableFileKind& kind) {
  auto path =
      AskForFile(false, kind.extension, kind.filter, this->*kind.fileName, kind.defaultName);
  if (!path) return false;
  this->*kind.fileName = *path;
  // The reads reset this range when they succeed. They get its values as plain ints, so the reset
  // cannot disturb a read under way.
  const ov::ImportRange& range = this->*kind.importRange;
  (this->*kind.read)(*path, range.first, range.last, range.skip);
  return true;
}

void COVDoc::OnSaveTable(const TableFileKind& kind) {
  // Without a file name the command becomes Save As, which writes the save range for each kind of
  // table.
  if ((this->*kind.fileName).empty()) return OnSaveTableAs(kind);
  const ov::SaveRange range =
      kind.saveWritesWholeTable ? ov::SaveRange{0, kind.slots} : this->*kind.saveRange;
  (this->*kind.write)(this->*kind.fileName, range.first, range.end);
}

void COVDoc::OnSaveTableAs(const TableFileKind& kind) {
  auto path = AskForFile(true, kind.extension, kind.filter, this->*kind.fileName, kind.defaultName);
  if (!path) return;
  this->*kind.fileName = *path;
  const ov::SaveRange& range = this->*kind.saveRange;
  (this->*kind.write)(*path, range.first, range.end);
}

namespace {
// The read and write functions are given by address. Reading has two overloads, and the field's
// type picks the one that takes a path.
const COVDoc::TableFileKind kWeaponsKind{"wpn",
                                         kWeaponsFilter,
                                         "weapons.wpn",
                                         &COVDoc::weaponsFileName,
                                         &COVDoc::weaponsImportRange,
                                         &COVDoc::weaponsSaveRange,
                                         false,
                                         &COVDoc::ReadWeaponsFile,
                                         &COVDoc::WriteWeaponsFile,
                                         ov::kWeaponSlots};
const COVDoc::TableFileKind kTerrainKind{"trr",
                                         kTerrainFilter,
                                         "terrain.trr",
                                         &COVDoc::terrainFileName,
                                         &COVDoc::terrainImportRange,
                                         &COVDoc::terrainSaveRange,
                                         true,
                                         &COVDoc::ReadTerrainFile,
                                         &COVDoc::WriteTerrainFile,
                                         ov::kTerrainSlots};
const COVDoc::TableFileKind kForcesKind{"frc",
                                        kForcesFilter,
                                        "forces.frc",
                                        &COVDoc::forcesFileName,
                                        &COVDoc::forcesImportRange,
                                        &COVDoc::forcesSaveRange,
                                        true,
                                        &COVDoc::ReadForcesFile,
                                        &COVDoc::WriteForcesFile,
                                        ov::kTemplateSlots};
}  // namespace

// ---- Weapons -------------------------------------------------------------

void COVDoc::ReadWeaponsFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  // When the file cannot be opened, the other overload is not called, so no edit step is made and
  // the tables stay as they were.
  if (OpenForReading(dialogs(), path, bytes))
    ReadWeaponsFile(path, std::move(bytes), first, last, skip);
}

void COVDoc::ReadWeaponsFile(const std::string& path, std::vector<uint8_t> bytes, int first,
                             int last, int skip) {
  // Made before the first change and alive until the read has ended, so it spans a read that fails
  // part-way too.
  ov::EditCommand command(*this, "Load Weapons");
  ReadTableFile(path, std::move(bytes), [&](CArchive& ar) {
    skip = std::min(skip, ov::kWeaponSlots - 1);
    long long k = RangeCount(first, last);
    const int version = ov::TableTagVersion(ar.ReadString());
    // The oldest layouts hold 50 records and no count.
    long long count = 0;
    // Example: a range of 0 to 99 on a version 2 file is cut from 100 records to 50. With no skip,
    // slots 0 to 49 are filled and the read counts as complete; without the cut it would stop at
    // record 51 and miss the steps that follow a full read.
    if (version == 1 || version == 2) {
      count = 50;
      k = std::min(k, 50LL);
    } else if (version >= 3) {
      count = ar.ReadInt();
    }
    // Names and texts stand before the weapons in the file and are replaced whatever the slot
    // range is, even if the weapon read then stops early.
    for (std::string& n : ammoTypeNames) n = ar.ReadString();
    // Texts beyond the document's tables are read and dropped.
    int32_t n = ar.ReadInt();
    // The limit is not the table's size, because surplus texts are allowed. A file with fewer
    // texts leaves the remaining entries unchanged.
    ar.CheckCount(n, INT32_MAX, 1, "shot descriptions");
    for (int i = 0; i < n; ++i) {
      std::string s = ar.ReadString();
      if (i < ov::kShotDescriptions) shotDescriptions[i] = std::move(s);
    }
    n = ar.ReadInt();
    ar.CheckCount(n, INT32_MAX, 1, "effect descriptions");
    for (int i = 0; i < n; ++i) {
      std::string s = ar.ReadString();
      if (i < ov::kEffectDescriptions) effectDescriptions[i] = std::move(s);
    }
    // Leaves only the lambda. After an early stop the import range keeps its values, so the same
    // range is offered to the next load.
    if (!ReadRecords(ar, weapons, first, k, skip, version, count)) return;
    DefaultUnsetWeaponIcons();
    // The next load takes the whole table again, with no records skipped. The last slot is
    // included, hence the minus one.
    weaponsImportRange = {0, ov::kWeaponSlots - 1, 0};
  });
}

// The order written here must match the read above: tag, record count, ammo names, shot texts,
// effect texts, weapons.
bool COVDoc::WriteWeaponsFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kWeaponSlots);
  CArchive ar;
  ar.WriteString(ov::kNewestDataTag);
  // The file stores how many records follow but not which slots they came from. Slots 10 to 14 are
  // written as 5 records, and loading them with a range that starts at 0 puts them in slots 0 to
  // 4.
  ar.WriteInt(end - first);
  for (const std::string& n : ammoTypeNames) ar.WriteString(n);
  ar.WriteInt(ov::kShotDescriptions);
  for (const std::string& s : shotDescriptions) ar.WriteString(s);
  ar.WriteInt(ov::kEffectDescriptions);
  for (const std::string& s : effectDescriptions) ar.WriteString(s);
  for (int i = first; i < end; ++i) weapons[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadWeapons() { OnLoadTable(kWeaponsKind); }
void COVDoc::OnSaveWeapons() { OnSaveTable(kWeaponsKind); }
void COVDoc::OnSaveWeaponsAs() { OnSaveTableAs(kWeaponsKind); }

// ---- Terrain -------------------------------------------------------------

void COVDoc::ReadTerrainFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  if (OpenForReading(dialogs(), path, bytes))
    ReadTerrainFile(path, std::move(bytes), first, last, skip);
}

void COVDoc::ReadTerrainFile(const std::string& path, std::vector<uint8_t> bytes, int first,
                             int last, int skip) {
  ov::EditCommand command(*this, "Load Terrain");
  ReadTableFile(path, std::move(bytes), [&](CArchive& ar) {
    // The cap bounds how many records are loaded just to be passed over.
    skip = std::min(skip, ov::kTerrainSlots);
    const int version = ov::TerrainTagVersion(ar.ReadString());
    // Terrain records follow the tag directly with no count between them, so the range alone says
    // how many are wanted.
    if (!ReadRecords(ar, terrainTypes, first, RangeCount(first, last), skip, version, kAllRecords))
      return;
    DefaultUnsetTerrainChanges();
    terrainImportRange = {0, ov::kTerrainSlots - 1, 0};
  });
}

bool COVDoc::WriteTerrainFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kTerrainSlots);
  CArchive ar;
  // The tag is the only thing in front of the records. Adding a field here would shift each record
  // for the reader.
  ar.WriteString(ov::kNewestDataTag);
  for (int i = first; i < end; ++i) terrainTypes[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadTerrain() { OnLoadTable(kTerrainKind); }
void COVDoc::OnSaveTerrain() { OnSaveTable(kTerrainKind); }
void COVDoc::OnSaveTerrainAs() { OnSaveTableAs(kTerrainKind); }

// ---- Forces (unit templates) ---------------------------------------------

void COVDoc::ReadForcesFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  if (OpenForReading(dialogs(), path, bytes))
    ReadForcesFile(path, std::move(bytes), first, last, skip);
}

void COVDoc::ReadForcesFile(const std::string& path, std::vector<uint8_t> bytes, int first,
                            int last, int skip) {
  ov::EditCommand command(*this, "Load Unit Templates");
  ReadTableFile(path, std::move(bytes), [&](CArchive& ar) {
    skip = std::min(skip, ov::kTemplateSlots - 1);
    const int version = ov::TableTagVersion(ar.ReadString());
    // This string is not used, but it must be read to reach the first record.
    ar.ReadString();
    if (!ReadRecords(ar, unitTemplates, first, RangeCount(first, last), skip, version, kAllRecords))
      return;
    // Reached only when the full range was read; an early stop or a format error leaves the range
    // as it was.
    forcesImportRange = {0, ov::kTemplateSlots - 1, 0};
  });
}

bool COVDoc::WriteForcesFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kTemplateSlots);
  CArchive ar;
  ar.WriteString(ov::kNewestDataTag);
  // Fills the place of the string that the reader drops.
  ar.WriteString("");
  for (int i = first; i < end; ++i) unitTemplates[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadForces() {
  // A cancelled dialog changed nothing, so the panel needs no refresh.
  if (!OnLoadTable(kForcesKind)) return;
  // The panel shows the templates as they now are, whether the read succeeded or not.
  RefreshTemplateSlotInfo();
  pickArmyBar().ShowPickArmyBarPage(templatePage);
}

void COVDoc::OnSaveForces() { OnSaveTable(kForcesKind); }
void COVDoc::OnSaveForcesAs() { OnSaveTableAs(kForcesKind); }
