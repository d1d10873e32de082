/*
 * Builds the scenario document in its starting state and holds the helpers that other parts of the
 * document rely on: names, paths, view sizes, interface access and the two armies. Tables are
 * allocated at full slot count once, so later code can index them by slot number. The army being
 * edited is a separate working copy; it reaches side A or B only when it is stored, and
 * currentArmySide tells which side that is. View sizes are derived values and have to be computed
 * again after the field size, zoom or mode changes.
 */
#include "model/COVDoc.h"

#include <cstdlib>
#include <filesystem>

#include "model/ClockRandom.h"
#include "model/Geometry.h"
#include "model/Zoom.h"

namespace {

const std::array<std::string, ov::kAmmoTypes> kAmmoTypeNames = {
    "Energy Cells", "Small Arms Bullets", "Large Arm Bullets", "Rockets",
    "Grenades",     "Fuel Cells",         "Artillery Rounds",  "Plasma Packs"};

const std::array<std::string, ov::kShotDescriptions> kShotDescriptions = {
    "Cannot not see it firing",
    "Fires Machinegun",
    "Fires Rocket",
    "Fires Cone of Flames",
    "Fires Thin Laser",
    "Fires Flaming Ball",
    "Fires Steel Ball",
    "Fires Thick Laser",
    "Fires Double Laser",
    "Fires Stream of Flames",
    "Fires Solid Laser",
    "Fires Blue Electrical Charge",
    "Fires Gaseous Ball",
    "Fires Large Flaming Ball",
    "Fires Large Steel Ball",
    "Fires Pink Electrical Charge",
    "Hurls Molotov Cocktail",
    "Fires Handgun",
    "Fires Heavy Machinegun",
    "Hand-to-Hand Attack",
    "Fires Stream of Etheral",
    "Fires Cone of Etheral",
    "Fires Multi-Rocket",
    "Mechanical HtH Attack"};

const std::array<std::string, ov::kEffectDescriptions> kEffectDescriptions = {
    "Produces No End Effect",
    "Produces Heavy, Dark Smoke",
    "Produces Thin, Wispy Smoke",
    "Produces Red Splat",
    "Creates Explosion",
    "Produces Heavy, White Smoke",
    "Billows Smoke",
    "Billows Gas",
    "Produces Electrical Charge",
    "Produces Disruption Attack",
    "Produces Yellow Splat",
    "Creates Fire Ball"};

}  // namespace

namespace ov {

std::string GameFolderFor(const std::string& programPath) {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset. A non-empty value is returned as it stands,
  // without looking for game data in it.
  if (const char* env = std::getenv("OV_GAME_FOLDER"); env && *env) return env;
  const fs::path p(programPath);
  // A bare program name such as "editor" has no parent path, so the current folder stands in for
  // it.
  const fs::path own = p.has_parent_path() ? p.parent_path() : fs::path(".");
  // A folder holds the game data when the template or the original sheets are there.
  const auto holdsGameData = [](const fs::path& folder) {
    // The error_code overloads report a missing or unreadable folder as false, where the plain
    // ones could throw.
    std::error_code ec;
    return fs::is_regular_file(folder / "TemplateScenario.zqm", ec) ||
           fs::is_directory(folder / "OriginalFiles", ec);
  };
  if (holdsGameData(own)) return own.string();
  // An installed program finds the data it was installed with.
  const fs::path installed = (own / ".." / "share" / "ostrovan").lexically_normal();
  // For a program in /opt/game/bin this is /opt/game/share/ostrovan, the ".." being folded away as
  // text without touching the disk.
  if (holdsGameData(installed)) return installed.string();
  // With no data in either place the caller still gets a folder to build paths on.
  return own.string();
}

std::string FileNamePart(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  // Both separators count on every platform. A path ending in one gives an empty name, since
  // nothing follows the cut.
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderPart(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return "";
  // A separator in first place is the root itself, so "/a.txt" gives "/"; an empty result would
  // read as a path without a folder.
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

std::string StoredArmyName(int32_t soundSet, const std::string& name) {
  // Any sound set other than 1 is stored as "0", so the prefix is exactly one digit.
  return (soundSet == 1 ? "1" : "0") + name;
}

void SplitStoredArmyName(const std::string& stored, int otherDefault, std::string& name,
                         int32_t& soundSet) {
  // Only one digit is taken off, so a name that itself starts with a digit survives the round
  // trip: "01st Guards" gives sound set 0 and "1st Guards".
  if (!stored.empty() && (stored[0] == '0' || stored[0] == '1')) {
    soundSet = stored[0] - '0';
    name = stored.substr(1);
  } else {
    soundSet = otherDefault;
    name = stored;
  }
}

}  // namespace ov

COVDoc::COVDoc(const ov::Platform& platform, std::string folder)
    : weapons(ov::kWeaponSlots),
      terrainTypes(ov::kTerrainSlots),
      unitTemplates(ov::kTemplateSlots),
      platform_(platform) {
  for (int i = 0; i < ov::kWeaponSlots; ++i) {
    weapons[i].name = "EmptyWeaponSlot#" + std::to_string(i);
    CPoint icon = CWeapons::DefaultIconPosition(i);
    weapons[i].iconX = icon.x;
    weapons[i].iconY = icon.y;
  }
  for (int i = 0; i < ov::kTerrainSlots; ++i)
    terrainTypes[i].name = "EmptyTerrainSlot#" + std::to_string(i);
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    CUnit& u = unitTemplates[i];
    u.name[0] = "EmptyForcesSlot#" + std::to_string(i);
    // Ten templates to a row in cells of 150 by 75 pixels, the first row starting 40 down: slot 23
    // lands at (450, 190).
    u.graphicX[0] = (i % 10) * 150;
    u.graphicY[0] = (i / 10) * 75 + 40;
  }
  armyNameA = "Div. " + std::to_string(ov::ClockRandom::Next() % 9000);
  armyNameB = "Div. " + std::to_string(ov::ClockRandom::Next() % 9000);
  // The working army starts as side A's, matching currentArmySide 0. Without this the first
  // StoreWorkingArmy would replace side A's name with an empty one.
  armyName = armyNameA;
  gameFolder = std::move(folder);
  ammoTypeNames = kAmmoTypeNames;
  shotDescriptions = kShotDescriptions;
  effectDescriptions = kEffectDescriptions;
  builtinShotDescriptions = shotDescriptions;
  builtinEffectDescriptions = effectDescriptions;
  ComputeSizes();
}

COVDoc::~COVDoc() = default;

namespace {
// The given interface, or one that does nothing.
template <class Ui>
Ui& GivenOrNone(Ui* given) {
  // One idle object per interface type, created on first use and shared by every caller, so the
  // returned reference stays valid.
  static Ui none;
  return given ? *given : none;
}
}  // namespace

// Like the accessors below, this looks the pointer up on each call, so a SetPlatform takes effect
// at once; a reference kept from before it still names the old interface.
ov::DialogUi& COVDoc::dialogs() const { return GivenOrNone(platform_.dialogs); }
ov::WindowUi& COVDoc::window() const { return GivenOrNone(platform_.window); }
ov::ViewUi& COVDoc::view() const { return GivenOrNone(platform_.view); }
ov::DrawBarUi& COVDoc::drawBar() const { return GivenOrNone(platform_.drawBar); }
ov::DrawDialogsUi& COVDoc::drawDialogs() const { return GivenOrNone(platform_.drawDialogs); }
ov::PickArmyBarUi& COVDoc::pickArmyBar() const { return GivenOrNone(platform_.pickArmyBar); }
ov::PickArmyDialogsUi& COVDoc::pickArmyDialogs() const {
  return GivenOrNone(platform_.pickArmyDialogs);
}
ov::PlaceArmyBarUi& COVDoc::placeArmyBar() const { return GivenOrNone(platform_.placeArmyBar); }
ov::EndingBarUi& COVDoc::endingBar() const { return GivenOrNone(platform_.endingBar); }
ov::EndingDialogsUi& COVDoc::endingDialogs() const { return GivenOrNone(platform_.endingDialogs); }
ov::StoryUi& COVDoc::story() const { return GivenOrNone(platform_.story); }
ov::ProblemsUi& COVDoc::problems() const { return GivenOrNone(platform_.problems); }
ov::TransportDialogUi& COVDoc::transportDialog() const {
  return GivenOrNone(platform_.transportDialog);
}
ov::UnitDialogsUi& COVDoc::unitDialogs() const { return GivenOrNone(platform_.unitDialogs); }
ov::SaveChangesUi& COVDoc::saveChanges() const { return GivenOrNone(platform_.saveChanges); }

int32_t COVDoc::ToScreen(int32_t fieldPixels) const { return ov::ToScreen(zoom, fieldPixels); }

void COVDoc::ComputeSizes() {
  fieldPixelWidth = fieldWidth * ov::kSquarePixels;
  fieldPixelHeight = fieldHeight * ov::kSquarePixels;
  // The roster has a fixed size, so neither zoom nor field size affects the view in the Pick Army
  // modes.
  if (ov::IsPickArmyMode(mode)) {
    viewWidth = ov::kRosterWidth;
    viewHeight = ov::kRosterHeight;
  } else {
    viewWidth = ToScreen(fieldPixelWidth);
    viewHeight = ToScreen(fieldPixelHeight);
  }
}

void COVDoc::StoreWorkingArmy() {
  if (currentArmySide == 0) {
    armyUnitsA = armyUnits;
    armyNameA = armyName;
    armySoundSetA = armySoundSet;
  } else {
    armyUnitsB = armyUnits;
    armyNameB = armyName;
    armySoundSetB = armySoundSet;
  }
}

void COVDoc::TakeWorkingArmyFrom(int side) {
  const bool b = side != 0;
  // The working copy is overwritten without being stored, so unsaved edits to it are lost unless
  // StoreWorkingArmy ran first.
  armyUnits = b ? armyUnitsB : armyUnitsA;
  armyName = b ? armyNameB : armyNameA;
  armySoundSet = b ? armySoundSetB : armySoundSetA;
  currentArmySide = b ? 1 : 0;
}

void COVDoc::SelectArmy(int side) {
  // Storing has to come first, while currentArmySide still names the side the working army belongs
  // to. Selecting the current side again therefore keeps its edits.
  StoreWorkingArmy();
  TakeWorkingArmyFrom(side);
}

void COVDoc::DefaultUnsetWeaponIcons() {
  for (int s = 0; s < ov::kWeaponSlots; ++s) {
    CWeapons& w = weapons[s];
    // Both coordinates must be -1 to count as unset; an icon at (-1, 40) keeps its place.
    if (w.iconX == -1 && w.iconY == -1) {
      CPoint p = CWeapons::DefaultIconPosition(s);
      w.iconX = p.x;
      w.iconY = p.y;
    }
  }
}

// A type in slot 7 holding -1 ends up with 7, while other values stay as they are, so a second
// call changes nothing.
void COVDoc::DefaultUnsetTerrainChanges() {
  for (int s = 0; s < ov::kTerrainSlots; ++s)
    if (terrainTypes[s].changesTo == -1) terrainTypes[s].changesTo = s;
}
