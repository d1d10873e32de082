// Scenario files: the whole scenario in one stream, and the File menu's scenario commands.
#include <cstdlib>
#include <filesystem>

#include "files/ArmyStream.h"
#include "files/CloseCheck.h"
#include "files/FileAccess.h"
#include "files/SaveChecks.h"
#include "files/VersionTags.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "rules/RulesFile.h"

namespace {

constexpr const char* kScenarioFilter = "Kestrava Scenario File (*.zqm) | *.zqm; ||";

// A template's read leaves the caption and the recent files alone, and its file is never
// the scenario's own.
bool IsTemplatePath(const std::string& path) { return path.find("Template") != std::string::npos; }

// A count, then that many records from the table's first slot on.
template <class Record>
void ReadTable(CArchive& ar, std::vector<Record>& table, const char* what, int version) {
  const int32_t n = ar.ReadInt();
  ar.CheckCount(n, static_cast<int32_t>(table.size()), 1, what);
  for (int i = 0; i < n; ++i) table[i].Load(ar, version);
}

}  // namespace

void COVDoc::ReadArmySide(CArchive& ar, ov::ArmySlots& slots, std::string& name, int32_t& soundSet,
                          int sideB, int indexOffset, int version) {
  for (auto& u : slots) u.reset();
  ov::SplitStoredArmyName(ar.ReadString(), sideB ? 1 : 0, name, soundSet);
  int32_t count = ar.ReadInt();
  ar.CheckCount(count, ov::kArmySlots, 1, "army units");
  // A unit joins the army only once it is read whole.
  for (int i = 0; i < count; ++i) {
    auto unit = std::make_shared<CArmy>();
    unit->Load(indexOffset, ar, version);
    slots[i] = std::move(unit);
  }
}

bool COVDoc::ReadScenario(const std::string& path) {
  scenarioFileName = path;
  std::vector<uint8_t> bytes;
  if (ov::ReadFileBytes(path, bytes) != ov::OpenResult::ok) return false;
  return ReadScenario(path, std::move(bytes));
}

bool COVDoc::ReadScenario(const std::string& path, std::vector<uint8_t> bytes) {
  scenarioFileName = path;
  CArchive ar(std::move(bytes));
  if (!LoadScenario(ar, path)) {
    // The document now holds part of this file over what it held before, which is neither
    // scenario: it keeps no file name, so the next save asks for one, and the caption and
    // the recent files go on naming what they named.
    scenarioFileName.clear();
    return false;
  }
  if (!IsTemplatePath(path)) {
    window().AddRecentFile(path);
    SetDocumentPath(path);
    openedScenarioPath = path;
  }
  return true;
}

bool COVDoc::LoadScenario(CArchive& ar, const std::string& path) {
  if (!ar.IsLoading()) return false;
  // A read that fails part-way leaves a step, so what it replaced can be brought back.
  ov::EditCommand command(*this, "Open Scenario");
  if (!ReadScenarioStream(ar, path)) return false;
  history.Reset();
  return true;
}

bool COVDoc::ReadScenarioStream(CArchive& ar, const std::string& path) {
  if (!ar.IsLoading()) return false;
  // The working army may hold units its side does not have yet (Pick Army keeps
  // them there until the mode changes). Storing them into the side first lets a
  // read that fails before the armies give the working army back unchanged.
  SelectArmy(currentArmySide);
  try {
    using ov::ScenarioRules;
    ov::LoadScenarioRules(*this, ar, ScenarioRules::movementToAiming, 100);
    ReadEndingRun(ar, ov::kObjectiveKinds);
    ov::LoadScenarioRules(*this, ar, ScenarioRules::overwatchAndHidden, 100);
    std::string folder = ar.ReadString();
    if (path.find("TemplateScenario") == std::string::npos) workingFolderName = folder;
    int32_t width = ov::ReadFieldSide(ar);
    int32_t height = ov::ReadFieldSide(ar);
    fieldWidth = width;
    fieldHeight = height;
    const int v = ov::ScenarioTagVersion(ar.ReadString());
    ov::LoadScenarioRules(*this, ar, ScenarioRules::transportAndOverwatch, v);
    for (int i = 0; i < 4; ++i) ar.ReadString();
    ar.ReadString(storyFileName);
    for (std::string& n : ammoTypeNames) ar.ReadString(n);
    // A negative end turn counts as its distance from zero.
    int32_t turn = ar.ReadInt();
    endTurn = turn == INT32_MIN ? INT32_MAX : std::abs(turn);
    ReadEndingRun(ar, ov::kLimitsAndPercents);
    ov::LoadScenarioRules(*this, ar, ScenarioRules::casualtiesToMorale, v);
    if (v >= 2) {
      ReadEndingRun(ar, ov::kVictoryPoints);
    } else {
      ResetEndingRun(ov::kVictoryPoints);
    }
    ov::LoadScenarioRules(*this, ar, ScenarioRules::costsAndTexts, v);
    battlefield.Load(ar, v);

    ReadArmySide(ar, armyUnitsA, armyNameA, armySoundSetA, 0, 0, v);
    int32_t sideACount = 0;
    for (const auto& u : armyUnitsA) sideACount += u ? 1 : 0;
    ReadArmySide(ar, armyUnitsB, armyNameB, armySoundSetB, 1, sideACount, v);

    ReadTable(ar, terrainTypes, "terrain types", v);
    DefaultUnsetTerrainChanges();
    ReadTable(ar, weapons, "weapons", v);
    DefaultUnsetWeaponIcons();
    ReadTable(ar, unitTemplates, "unit templates", v);
    int32_t n = ar.ReadInt();
    ar.CheckCount(n, ov::kShotDescriptions, 1, "shot descriptions");
    for (int i = 0; i < n; ++i) {
      std::string s = ar.ReadString();
      if (!s.empty()) shotDescriptions[i] = std::move(s);
    }
    n = ar.ReadInt();
    ar.CheckCount(n, INT32_MAX, 1, "texts");
    for (int i = 0; i < n; ++i) ar.ReadString();
  } catch (const ov::FormatError&) {
    // What was read stays, but the working army must not keep units the read
    // replaced, and the panels must not show units or templates that are gone.
    TakeWorkingArmyFrom(currentArmySide);
    return EndFileRead(false, path, true);
  }

  TakeWorkingArmyFrom(mode == kModePickArmyA || mode == kModePlaceArmyA ? 0 : 1);
  return EndFileRead(true, path, true);
}

bool COVDoc::WriteScenario(const std::string& path) {
  CArchive ar;
  StoreScenario(ar);
  if (!CommitFile(path, ar)) return false;
  // The story is looked for beside the scenario saved last as well as the one read, and the
  // caption names the file the next save writes.
  openedScenarioPath = path;
  SetDocumentPath(path);
  history.MarkSaved();
  problems().ScenarioWritten();
  return true;
}

void COVDoc::StoreScenario(CArchive& ar) {
  if (!ar.IsStoring()) return;
  using ov::ScenarioRules;
  ov::StoreScenarioRules(*this, ar, ScenarioRules::movementToAiming);
  StoreEndingRun(ar, ov::kObjectiveKinds);
  ov::StoreScenarioRules(*this, ar, ScenarioRules::overwatchAndHidden);
  ar.WriteString(workingFolderName);
  ar.WriteInt(fieldWidth);
  ar.WriteInt(fieldHeight);
  ar.WriteString(ov::kNewestDataTag);
  ov::StoreScenarioRules(*this, ar, ScenarioRules::transportAndOverwatch);
  for (int i = 0; i < 4; ++i) ar.WriteString("");
  ar.WriteString(storyFileName);
  for (const std::string& n : ammoTypeNames) ar.WriteString(n);
  ar.WriteInt(endTurn);
  StoreEndingRun(ar, ov::kLimitsAndPercents);
  ov::StoreScenarioRules(*this, ar, ScenarioRules::casualtiesToMorale);
  StoreEndingRun(ar, ov::kVictoryPoints);
  ov::StoreScenarioRules(*this, ar, ScenarioRules::costsAndTexts);
  battlefield.Store(ar);

  ar.WriteString(ov::StoredArmyName(armySoundSetA, armyNameA));
  const int sideA = ov::StoreArmyUnits(ar, armyUnitsA, ov::kArmySlots, 0);
  ar.WriteString(ov::StoredArmyName(armySoundSetB, armyNameB));
  ov::StoreArmyUnits(ar, armyUnitsB, ov::kArmySlots, sideA);

  ar.WriteInt(ov::kTerrainSlots);
  for (const CTerrain& t : terrainTypes) t.Store(ar);
  ar.WriteInt(ov::kWeaponSlots);
  for (const CWeapons& w : weapons) w.Store(ar);
  ar.WriteInt(ov::kTemplateSlots);
  for (const CUnit& u : unitTemplates) u.Store(ar);
  ar.WriteInt(ov::kShotDescriptions);
  for (const std::string& s : shotDescriptions) ar.WriteString(s);
  ar.WriteInt(ov::kEffectDescriptions);
  for (const std::string& s : effectDescriptions) ar.WriteString(s);
}

bool COVDoc::ScenarioSaveChecks() {
  if (ov::IsArmyMode(mode)) SelectArmy(currentArmySide);
  const auto failures = ov::SaveCheckFailures(armyUnitsA, armyUnitsB);
  for (const auto& f : failures) dialogs().ShowMessage(f.message);
  return failures.empty();
}

void COVDoc::OnOpenScenario() {
  auto path = AskForFile(false, "zqm", kScenarioFilter, scenarioFileName, "zqm1.zqm");
  if (!path || !ov::MayOpenScenario(*this, *path)) return;
  scenarioFileName = *path;
  ReadScenario(*path);
}

std::string COVDoc::OwnScenarioFile() const {
  return IsTemplatePath(scenarioFileName) ? std::string() : scenarioFileName;
}

void COVDoc::OnSaveScenario() {
  if (!ScenarioSaveChecks()) return;
  const std::string own = OwnScenarioFile();
  if (own.empty()) {
    OnSaveScenarioAs();
    return;
  }
  WriteScenario(own);
}

void COVDoc::OnSaveScenarioAs() {
  if (!ScenarioSaveChecks()) return;
  // Without a file of its own the scenario is proposed as a new file where the last one was
  // read or saved.
  auto path = AskForFile(true, "zqm", kScenarioFilter, OwnScenarioFile(), "zqm1.zqm",
                         ov::FolderPart(openedScenarioPath));
  if (!path) return;
  scenarioFileName = *path;
  WriteScenario(*path);
}

void COVDoc::LoadStartScenario(const std::string& commandLineScenario) {
  if (startScenarioLoaded_) return;
  startScenarioLoaded_ = true;
  if (!commandLineScenario.empty() && ReadScenario(commandLineScenario)) return;
  std::filesystem::path folder(gameFolder);
  if (ReadScenario((folder / workingFolderName / "TemplateScenario.zqm").string())) return;
  ReadScenario((folder / "TemplateScenario.zqm").string());
}
