// Weapons, terrain and forces files: a table, or a range of it, with the Weapons,
// Terrain and Units Templates menus' load and save commands.
#include <algorithm>

#include "files/FileAccess.h"
#include "files/VersionTags.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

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
  first = std::clamp(first, 0, capacity);
  end = std::clamp(end, first, capacity);
}

}  // namespace

// ---- Weapons -------------------------------------------------------------

void COVDoc::ReadWeaponsFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  if (!OpenForReading(dialogs(), path, bytes)) return;
  CArchive ar(std::move(bytes));
  try {
    if (skip >= ov::kWeaponSlots) skip = ov::kWeaponSlots - 1;
    // Wide enough for any pair of range fields.
    long long k = static_cast<long long>(last) - first + 1;
    const int version = ov::TableTagVersion(ar.ReadString());
    long long count = 0;
    if (version == 1 || version == 2) {
      count = 50;
      k = std::min(k, 50LL);
    } else if (version >= 3) {
      count = ar.ReadInt();
    }
    for (std::string& n : ammoTypeNames) n = ar.ReadString();
    // Texts beyond the document's tables are read and dropped.
    int32_t n = ar.ReadInt();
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
    CWeapons scratch;
    for (int i = 0; i < skip; ++i) scratch.Load(ar, version);
    for (long long i = 0; i < k; ++i) {
      const long long slot = first + i;
      if (skip + i >= count || slot >= ov::kWeaponSlots) return;
      // A first slot below 0 reads that record and drops it.
      CWeapons& target = slot >= 0 ? weapons[slot] : scratch;
      target.Load(ar, version);
    }
    DefaultUnsetWeaponIcons();
    weaponsImportRange = {0, ov::kWeaponSlots - 1, 0};
  } catch (const ov::FormatError&) {
    dialogs().ShowMessage(FormatErrorText(path));
  }
}

bool COVDoc::WriteWeaponsFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kWeaponSlots);
  CArchive ar;
  ar.WriteString(ov::kNewestDataTag);
  ar.WriteInt(end - first);
  for (const std::string& n : ammoTypeNames) ar.WriteString(n);
  ar.WriteInt(ov::kShotDescriptions);
  for (const std::string& s : shotDescriptions) ar.WriteString(s);
  ar.WriteInt(ov::kEffectDescriptions);
  for (const std::string& s : effectDescriptions) ar.WriteString(s);
  for (int i = first; i < end; ++i) weapons[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadWeapons() {
  auto path = AskForFile(false, "wpn", kWeaponsFilter, weaponsFileName, "weapons.wpn");
  if (!path) return;
  weaponsFileName = *path;
  ReadWeaponsFile(*path, weaponsImportRange.first, weaponsImportRange.last,
                  weaponsImportRange.skip);
}

void COVDoc::OnSaveWeapons() {
  if (weaponsFileName.empty()) return OnSaveWeaponsAs();
  WriteWeaponsFile(weaponsFileName, weaponsSaveRange.first, weaponsSaveRange.end);
}

void COVDoc::OnSaveWeaponsAs() {
  auto path = AskForFile(true, "wpn", kWeaponsFilter, weaponsFileName, "weapons.wpn");
  if (!path) return;
  weaponsFileName = *path;
  WriteWeaponsFile(*path, weaponsSaveRange.first, weaponsSaveRange.end);
}

// ---- Terrain -------------------------------------------------------------

void COVDoc::ReadTerrainFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  if (!OpenForReading(dialogs(), path, bytes)) return;
  CArchive ar(std::move(bytes));
  try {
    if (skip > ov::kTerrainSlots) skip = ov::kTerrainSlots;
    const long long k = static_cast<long long>(last) - first + 1;
    const int version = ov::TerrainTagVersion(ar.ReadString());
    CTerrain scratch;
    for (int i = 0; i < skip; ++i) scratch.Load(ar, version);
    for (long long i = 0; i < k; ++i) {
      const long long slot = first + i;
      if (slot >= ov::kTerrainSlots) return;
      CTerrain& target = slot >= 0 ? terrainTypes[slot] : scratch;
      target.Load(ar, version);
    }
    DefaultUnsetTerrainChanges();
    terrainImportRange = {0, ov::kTerrainSlots - 1, 0};
  } catch (const ov::FormatError&) {
    dialogs().ShowMessage(FormatErrorText(path));
  }
}

bool COVDoc::WriteTerrainFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kTerrainSlots);
  CArchive ar;
  ar.WriteString(ov::kNewestDataTag);
  for (int i = first; i < end; ++i) terrainTypes[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadTerrain() {
  auto path = AskForFile(false, "trr", kTerrainFilter, terrainFileName, "terrain.trr");
  if (!path) return;
  terrainFileName = *path;
  ReadTerrainFile(*path, terrainImportRange.first, terrainImportRange.last,
                  terrainImportRange.skip);
}

void COVDoc::OnSaveTerrain() {
  if (terrainFileName.empty()) return OnSaveTerrainAs();
  WriteTerrainFile(terrainFileName, 0, ov::kTerrainSlots);
}

void COVDoc::OnSaveTerrainAs() {
  auto path = AskForFile(true, "trr", kTerrainFilter, terrainFileName, "terrain.trr");
  if (!path) return;
  terrainFileName = *path;
  WriteTerrainFile(*path, terrainSaveRange.first, terrainSaveRange.end);
}

// ---- Forces (unit templates) ---------------------------------------------

void COVDoc::ReadForcesFile(const std::string& path, int first, int last, int skip) {
  std::vector<uint8_t> bytes;
  if (!OpenForReading(dialogs(), path, bytes)) return;
  CArchive ar(std::move(bytes));
  try {
    if (skip >= ov::kTemplateSlots) skip = ov::kTemplateSlots - 1;
    const long long k = static_cast<long long>(last) - first + 1;
    const int version = ov::TableTagVersion(ar.ReadString());
    ar.ReadString();
    CUnit scratch;
    for (int i = 0; i < skip; ++i) scratch.Load(ar, version);
    for (long long i = 0; i < k; ++i) {
      const long long slot = first + i;
      if (slot >= ov::kTemplateSlots) return;
      CUnit& target = slot >= 0 ? unitTemplates[slot] : scratch;
      target.Load(ar, version);
    }
    forcesImportRange = {0, ov::kTemplateSlots - 1, 0};
  } catch (const ov::FormatError&) {
    dialogs().ShowMessage(FormatErrorText(path));
  }
}

bool COVDoc::WriteForcesFile(const std::string& path, int first, int end) {
  ClipRange(first, end, ov::kTemplateSlots);
  CArchive ar;
  ar.WriteString(ov::kNewestDataTag);
  ar.WriteString("");
  for (int i = first; i < end; ++i) unitTemplates[i].Store(ar);
  return CommitFile(path, ar);
}

void COVDoc::OnLoadForces() {
  auto path = AskForFile(false, "frc", kForcesFilter, forcesFileName, "forces.frc");
  if (!path) return;
  forcesFileName = *path;
  ReadForcesFile(*path, forcesImportRange.first, forcesImportRange.last, forcesImportRange.skip);
  // The panel shows the templates as they now are, whether the read succeeded or not.
  RefreshTemplateSlotInfo();
  pickArmyBar().ShowPickArmyBarPage(templatePage);
}

void COVDoc::OnSaveForces() {
  if (forcesFileName.empty()) return OnSaveForcesAs();
  WriteForcesFile(forcesFileName, 0, ov::kTemplateSlots);
}

void COVDoc::OnSaveForcesAs() {
  auto path = AskForFile(true, "frc", kForcesFilter, forcesFileName, "forces.frc");
  if (!path) return;
  forcesFileName = *path;
  WriteForcesFile(*path, forcesSaveRange.first, forcesSaveRange.end);
}
