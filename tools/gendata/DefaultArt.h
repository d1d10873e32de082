#pragma once
// The default game folder's art plan, shared by the sheet generator and by whatever writes the
// default template scenario: which template slot shows which kind of unit, its size, and where
// its graphics and portrait sit in the sheets. Standard library only.

#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::art {

// Sheet sizes in pixels.
inline constexpr int kTerrainSheetWidth = 1000;  // 40 tiles of 25 x 25 per row, 25 rows
inline constexpr int kTerrainSheetHeight = 625;
inline constexpr int kUnitSheetWidth = 1500;  // ten 150-pixel cells per row
inline constexpr int kUnitSheetHeight =
    790;  // swatches, five rows of first stances, five of second
inline constexpr int kWeaponSheetWidth = 500;  // ten 50 x 50 icons per row, 20 rows
inline constexpr int kWeaponSheetHeight = 1000;
inline constexpr int kPortraitSize = 100;  // square portraits, ten per row
inline constexpr int kPortraitSheetWidth = 1000;
inline constexpr int kPortraitSheetHeight = 500;

// The unit sheet's transparent colour, also its top-left pixel.
inline constexpr uint32_t kTransparentKey = 0xFF00FF;

// First-stance graphics sit where a fresh document looks for them; second stances sit in a
// copy of that grid 375 pixels lower, below the last row of first stances.
inline constexpr int kSecondStanceOffsetY = 375;

constexpr int FirstStanceX(int slot) { return (slot % 10) * 150; }
constexpr int FirstStanceY(int slot) { return (slot / 10) * 75 + 40; }
constexpr int SecondStanceX(int slot) { return FirstStanceX(slot); }
constexpr int SecondStanceY(int slot) { return FirstStanceY(slot) + kSecondStanceOffsetY; }
constexpr int PortraitX(int slot) { return (slot % 10) * kPortraitSize; }
constexpr int PortraitY(int slot) { return (slot / 10) * kPortraitSize; }
constexpr int WeaponIconX(int slot) { return (slot % 10) * 50; }
constexpr int WeaponIconY(int slot) { return (slot / 10) * 50; }

enum class UnitKind : uint8_t {
  // 1 x 1
  rifleman,
  scout,
  sniper,
  heavyWeaponsTeam,
  rocketTrooper,
  flamer,
  officer,
  powerArmour,
  medic,
  engineer,
  grenadier,
  commando,
  machineGunner,
  laserTrooper,
  militia,
  mortarTeam,
  marine,
  plasmaTrooper,
  assaultTrooper,
  ranger,
  cyborg,
  robotDrone,
  // 2 x 2
  scoutBuggy,
  lightTank,
  transport,
  selfPropelledGun,
  gunboat,
  hoverTank,
  truck,
  jeep,
  armouredCar,
  antiAir,
  missileCarrier,
  halftrack,
  mediumTank,
  tankDestroyer,
  hoverScout,
  patrolBoat,
  fieldGun,
  reconSkimmer,
  // 3 x 3
  heavyTank,
  walker,
  superHeavyTank,
  assaultWalker,
  heavyArtillery,
  commandCrawler,
  heavyHovercraft,
  monitor,
  siegeWalker,
  fortressTank,
};

// What a template's second stance looks like.
enum class SecondStance : uint8_t {
  none,      // same picture as the first stance (the second stance points at the first graphic)
  prone,     // infantry lying down
  deployed,  // a weapon set up for firing: tripod, spades, raised launcher
};

struct TemplateArt {
  UnitKind kind;
  const char* name;  // a name for the template ("Unit Name", at most 30 characters)
  uint8_t size;      // squares per side, 1 to 3
  bool vehicle;
  bool boat;
  bool hoverer;
  uint8_t carries;  // how many units it can transport (0 = not a transport)
  SecondStance second;
};

// Slots 0-15 are the main roster; 16-49 are further types drawn from the same parts.
inline constexpr std::array<TemplateArt, 50> kTemplateArt = {{
    {UnitKind::rifleman, "Rifleman", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::scout, "Scout", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::sniper, "Sniper", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::heavyWeaponsTeam, "Heavy Weapons Team", 1, false, false, false, 0,
     SecondStance::deployed},
    {UnitKind::rocketTrooper, "Rocket Trooper", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::flamer, "Flamer", 1, false, false, false, 0, SecondStance::none},
    {UnitKind::officer, "Officer", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::powerArmour, "Power Armour", 1, false, false, false, 0, SecondStance::none},
    {UnitKind::scoutBuggy, "Scout Buggy", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::lightTank, "Light Tank", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::transport, "Armoured Transport", 2, true, false, false, 4, SecondStance::none},
    {UnitKind::selfPropelledGun, "Self-Propelled Gun", 2, true, false, false, 0,
     SecondStance::deployed},
    {UnitKind::gunboat, "Gunboat", 2, true, true, false, 0, SecondStance::none},
    {UnitKind::hoverTank, "Hover Tank", 2, true, false, true, 0, SecondStance::none},
    {UnitKind::heavyTank, "Heavy Tank", 3, true, false, false, 0, SecondStance::none},
    {UnitKind::walker, "Battle Walker", 3, true, false, false, 0, SecondStance::none},
    {UnitKind::medic, "Medic", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::engineer, "Engineer", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::grenadier, "Grenadier", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::commando, "Commando", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::machineGunner, "Machine Gunner", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::laserTrooper, "Laser Trooper", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::militia, "Militia", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::mortarTeam, "Mortar Team", 1, false, false, false, 0, SecondStance::deployed},
    {UnitKind::marine, "Marine", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::plasmaTrooper, "Plasma Trooper", 1, false, false, false, 0, SecondStance::none},
    {UnitKind::assaultTrooper, "Assault Trooper", 1, false, false, false, 0, SecondStance::none},
    {UnitKind::ranger, "Ranger", 1, false, false, false, 0, SecondStance::prone},
    {UnitKind::cyborg, "Cyborg", 1, false, false, false, 0, SecondStance::none},
    {UnitKind::robotDrone, "Robot Drone", 1, true, false, false, 0, SecondStance::none},
    {UnitKind::truck, "Supply Truck", 2, true, false, false, 2, SecondStance::none},
    {UnitKind::jeep, "Jeep", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::armouredCar, "Armoured Car", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::antiAir, "Anti-Air Tank", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::missileCarrier, "Missile Carrier", 2, true, false, false, 0, SecondStance::deployed},
    {UnitKind::halftrack, "Halftrack", 2, true, false, false, 2, SecondStance::none},
    {UnitKind::mediumTank, "Medium Tank", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::tankDestroyer, "Tank Destroyer", 2, true, false, false, 0, SecondStance::none},
    {UnitKind::hoverScout, "Hover Scout", 2, true, false, true, 0, SecondStance::none},
    {UnitKind::patrolBoat, "Patrol Boat", 2, true, true, false, 0, SecondStance::none},
    {UnitKind::fieldGun, "Field Gun", 2, true, false, false, 0, SecondStance::deployed},
    {UnitKind::reconSkimmer, "Recon Skimmer", 2, true, false, true, 0, SecondStance::none},
    {UnitKind::superHeavyTank, "Super-Heavy Tank", 3, true, false, false, 0, SecondStance::none},
    {UnitKind::assaultWalker, "Assault Walker", 3, true, false, false, 0, SecondStance::none},
    {UnitKind::heavyArtillery, "Heavy Artillery", 3, true, false, false, 0, SecondStance::deployed},
    {UnitKind::commandCrawler, "Command Crawler", 3, true, false, false, 4, SecondStance::none},
    {UnitKind::heavyHovercraft, "Heavy Hovercraft", 3, true, false, true, 6, SecondStance::none},
    {UnitKind::monitor, "River Monitor", 3, true, true, false, 0, SecondStance::none},
    {UnitKind::siegeWalker, "Siege Walker", 3, true, false, false, 0, SecondStance::none},
    {UnitKind::fortressTank, "Fortress Tank", 3, true, false, false, 0, SecondStance::none},
}};

// Where a slot's second-stance graphic is: its own picture in the lower grid, or the
// first-stance picture when the second stance looks the same.
constexpr int SecondStanceGraphicX(int slot) {
  return kTemplateArt[static_cast<std::size_t>(slot)].second == SecondStance::none
             ? FirstStanceX(slot)
             : SecondStanceX(slot);
}
constexpr int SecondStanceGraphicY(int slot) {
  return kTemplateArt[static_cast<std::size_t>(slot)].second == SecondStance::none
             ? FirstStanceY(slot)
             : SecondStanceY(slot);
}

// The ten base colours of colour scheme 0 as drawn in the unit graphics; recolouring replaces
// exactly these values, so every other colour in a unit graphic must differ from all ten.
enum BaseColour : int {
  primaryLight,
  primaryMid,
  primaryDark,  // body, hull
  secondaryLight,
  secondaryMid,
  secondaryDark,  // helmets, kit, turrets
  markingLight,
  markingDark,  // insignia, stripes
  glow,         // visors, lights, lenses
  pennant,      // flags, crests
};

inline constexpr std::array<uint32_t, 10> kBaseColours = {
    0x94A85A, 0x6B7F3A, 0x435224, 0xD8C690, 0xAE9A62,
    0x76683F, 0xE5D73D, 0xA38D1D, 0x5DD3E5, 0xC92F2B,
};

}  // namespace ov::art
