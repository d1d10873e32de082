// The template units: one per slot of the art plan, with its pictures, size and kind from the
// plan and statistics and weapons to suit what it shows.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "DefaultArt.h"
#include "TemplateScenario.h"
#include "model/COVDoc.h"

namespace ov {
namespace {

using art::SecondStance;
using art::UnitKind;

// Weapon slots of the template weapons.
enum Weapon : int {
  // The names are unscoped ints so that they can stand directly in an Arm. SetArms hands the value
  // to the unit as it is, so a changed number re-points the units that carry that weapon.
  kRifle = 0,
  kMachineGun = 1,
  kRocketLauncher = 2,
  kFlamer = 3,
  kLaserRifle = 4,
  kHeavyLaser = 5,
  kFragGrenade = 6,
  kHowitzer = 7,
  kPistol = 8,
  kSniperRifle = 9,
  kTankCannon = 10,
  kSmg = 11,
  kShotgun = 12,
  kPlasmaGun = 13,
  kMortar = 14,
  kHeavyMachineGun = 15,
  kMolotov = 16,
  kKnife = 17,
  kPowerClaw = 18,
  kRocketPod = 19,
  kShockProjector = 20,
  kGasGrenade = 21,
  kGrenadeLauncher = 22,
  kGuidedMissile = 23,
  kMinigun = 24,
  kTwinLaser = 25,
  kFireball = 26,
  kEtherProjector = 27,
  kSmokeGrenade = 28,
  kDemolitionCharge = 29,
  // The numbering jumps from 29 to 64 here. The table below names weapons only through this enum,
  // so a slot in the gap can't be used without first giving it a name.
  kLaserCarbine = 64,
  kBeamCannon = 65,
};

// Firing arcs, as start and end directions (0 north, clockwise in steps of 45 degrees).
struct Arc {
  // The arc runs clockwise from start to end and may pass through north: {7, 1} goes from 315 to
  // 45 degrees and {6, 2} from 270 to 90. Equal ends mean the full circle, not an arc of no width.
  int start, end;
};
constexpr Arc kFront{7, 1};   // 90 degrees ahead
constexpr Arc kWide{6, 2};    // the front half
constexpr Arc kTurret{0, 0};  // all round

// One weapon slot: the weapon, its group (shots of one group fire together), the square of the
// unit it fires from and its arc.
struct Arm {
  // -1 marks an empty slot. A list such as {{kRifle}, {kFragGrenade, 1}} fills two entries and
  // leaves the other four at these defaults.
  int weapon = -1;
  // Stored in a byte by SetArms, so it must stay within 0 to 255.
  int group = 0;
  // Ignored for an empty slot, where SetArms writes 0 instead.
  int placement = 0;
  // A slot written without an arc therefore fires ahead only; a weapon on a turret has to name
  // kTurret in its row.
  Arc arc = kFront;
};

// One row of the unit table. The rows use designated initializers, which must follow the order of
// declaration here, so moving a field means reordering the rows. A field that a row leaves out
// takes its default below, or zero where none is given.
struct UnitSpec {
  // Make compares it with the art plan's kind for the same slot. It also picks out the sniper's
  // prone bonus and the walkers' tall shadow.
  UnitKind kind;
  // Two other values follow from it: the acceleration when a row gives none, and the movement of a
  // prone unit.
  int movement;
  int wounds;
  // The front value also sets the resistance to rifle fire in SetStance, with steps at 70 and 90,
  // so a small change across a step has a second effect.
  int front, side, rear;  // toughness
  // Lying down adds 15 to this, up to a limit of 100.
  int damageSave;
  int stunSave;
  // A lower number is the better hidden unit: lying down cuts it to three fifths, while setting up
  // a weapon adds 5.
  int stealth;
  int skill;
  // Stored in a byte, so 255 is the most a unit can cost. The dearest row, the fortress tank,
  // stands at 240.
  int points;
  // SetStance gives these to both stances. For a unit that deploys, MakeSecondStance then replaces
  // the second stance's set with deployedArms, so a weapon wanted in both must be listed twice.
  Arm arms[6] = {};
  // The second stance's weapons, for units that deploy a weapon; prone units keep their own.
  Arm deployedArms[6] = {};
  int morale = 0;        // -10..10, or 100 for never routs
  int acceleration = 0;  // 0: as fast as the unit moves (infantry) or a third of it (vehicles)
  int viewingArc = 180;
  int shadow = -1;  // -1: by size and kind
  bool thermalScanner = false;
  int scanRange = 10;
  // Makes no difference to vehicles, which SetStance exempts from gas anyway.
  bool gasProof = false;  // infantry in sealed armour
  bool rammer = false;
  bool ignoresDanger = false;
  int inspirationDistance = 0, inspirationModifier = 0;
  int victoryPoints = 0;
  int repairs = 0, rearms = 0;
  int strengthMod = 0;
  int enduranceRecovery = 0;  // 0: 50 for infantry, 100 for machines
  int stanceChangeCost = 0;   // 0: 50 movement points to go prone, 100 to deploy
};

// Slot order follows the art plan; Make checks that the kinds agree.
const UnitSpec kUnits[art::kTemplateArt.size()] = {
    {.kind = UnitKind::rifleman,
     .movement = 6,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 80,
     .skill = 70,
     .points = 25,
     .arms = {{kRifle}, {kFragGrenade, 1}}},
    {.kind = UnitKind::scout,
     .movement = 8,
     .wounds = 7,
     .front = 35,
     .side = 35,
     .rear = 35,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 55,
     .skill = 70,
     .points = 28,
     .arms = {{kSmg}, {kSmokeGrenade, 1}},
     .viewingArc = 270,
     .enduranceRecovery = 75},
    {.kind = UnitKind::sniper,
     .movement = 5,
     .wounds = 7,
     .front = 35,
     .side = 35,
     .rear = 35,
     .damageSave = 30,
     .stunSave = 60,
     .stealth = 40,
     .skill = 90,
     .points = 38,
     .arms = {{kSniperRifle}, {kPistol, 1}},
     .morale = 2},
    {.kind = UnitKind::heavyWeaponsTeam,
     .movement = 4,
     .wounds = 12,
     .front = 45,
     .side = 45,
     .rear = 45,
     .damageSave = 30,
     .stunSave = 55,
     .stealth = 90,
     .skill = 70,
     .points = 42,
     .arms = {{kPistol}},
     .deployedArms = {{kHeavyMachineGun}, {kPistol, 1}}},
    {.kind = UnitKind::rocketTrooper,
     .movement = 5,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 80,
     .skill = 70,
     .points = 35,
     .arms = {{kRocketLauncher}, {kPistol, 1}}},
    {.kind = UnitKind::flamer,
     .movement = 5,
     .wounds = 9,
     .front = 45,
     .side = 45,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 55,
     .stealth = 85,
     .skill = 70,
     .points = 32,
     .arms = {{kFlamer}, {kPistol, 1}},
     .gasProof = true},
    {.kind = UnitKind::officer,
     .movement = 6,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 70,
     .stealth = 80,
     .skill = 75,
     .points = 40,
     .arms = {{kPistol}, {kKnife, 1}},
     .morale = 4,
     .inspirationDistance = 6,
     .inspirationModifier = 3,
     .victoryPoints = 5,
     .enduranceRecovery = 75},
    {.kind = UnitKind::powerArmour,
     .movement = 5,
     .wounds = 14,
     .front = 75,
     .side = 70,
     .rear = 65,
     .damageSave = 60,
     .stunSave = 80,
     .stealth = 95,
     .skill = 75,
     .points = 65,
     .arms = {{kPlasmaGun}, {kPowerClaw, 1}},
     .morale = 3,
     .gasProof = true,
     .enduranceRecovery = 75},
    {.kind = UnitKind::scoutBuggy,
     .movement = 12,
     .wounds = 18,
     .front = 60,
     .side = 55,
     .rear = 50,
     .damageSave = 40,
     .stunSave = 100,
     .stealth = 90,
     .skill = 70,
     .points = 45,
     .arms = {{kMachineGun, 0, 0, kTurret}},
     .acceleration = 4,
     .thermalScanner = true,
     .scanRange = 12},
    {.kind = UnitKind::lightTank,
     .movement = 9,
     .wounds = 30,
     .front = 85,
     .side = 75,
     .rear = 65,
     .damageSave = 60,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 90,
     .arms = {{kTankCannon, 0, 0, kTurret}, {kMachineGun, 1, 1}}},
    {.kind = UnitKind::transport,
     .movement = 10,
     .wounds = 28,
     .front = 80,
     .side = 75,
     .rear = 70,
     .damageSave = 55,
     .stunSave = 100,
     .stealth = 100,
     .skill = 65,
     .points = 70,
     .arms = {{kHeavyMachineGun, 0, 0, kTurret}},
     .repairs = 10,
     .rearms = 25},
    {.kind = UnitKind::selfPropelledGun,
     .movement = 8,
     .wounds = 26,
     .front = 75,
     .side = 65,
     .rear = 55,
     .damageSave = 50,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 110,
     .arms = {{kMachineGun, 1, 1}},
     .deployedArms = {{kHowitzer, 0, 0, kWide}, {kMachineGun, 1, 1}}},
    {.kind = UnitKind::gunboat,
     .movement = 10,
     .wounds = 24,
     .front = 60,
     .side = 55,
     .rear = 50,
     .damageSave = 45,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 80,
     .arms = {{kTankCannon, 0, 0, kTurret}, {kHeavyMachineGun, 1, 2, kTurret}}},
    {.kind = UnitKind::hoverTank,
     .movement = 12,
     .wounds = 26,
     .front = 75,
     .side = 70,
     .rear = 60,
     .damageSave = 55,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 110,
     .arms = {{kHeavyLaser, 0, 0, kTurret}, {kTwinLaser, 1, 1}},
     .acceleration = 4},
    {.kind = UnitKind::heavyTank,
     .movement = 7,
     .wounds = 50,
     .front = 95,
     .side = 88,
     .rear = 75,
     .damageSave = 80,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 160,
     .arms = {{kTankCannon, 0, 4, kTurret}, {kHeavyMachineGun, 1, 4, kTurret}, {kMachineGun, 2, 1}},
     .strengthMod = 20},
    {.kind = UnitKind::walker,
     .movement = 6,
     .wounds = 45,
     .front = 88,
     .side = 82,
     .rear = 75,
     .damageSave = 70,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 180,
     .arms = {{kBeamCannon, 0, 3}, {kRocketPod, 1, 5, kWide}, {kMinigun, 2, 4, kWide}},
     .acceleration = 3,
     .viewingArc = 225,
     .thermalScanner = true,
     .scanRange = 15,
     .rammer = true},
    {.kind = UnitKind::medic,
     .movement = 6,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 80,
     .skill = 60,
     .points = 22,
     .arms = {{kPistol}, {kSmokeGrenade, 1}},
     .morale = 1},
    {.kind = UnitKind::engineer,
     .movement = 6,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 80,
     .skill = 65,
     .points = 30,
     .arms = {{kShotgun}, {kDemolitionCharge, 1}},
     .ignoresDanger = true},
    {.kind = UnitKind::grenadier,
     .movement = 6,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 80,
     .skill = 70,
     .points = 32,
     .arms = {{kGrenadeLauncher}, {kFragGrenade, 1}}},
    {.kind = UnitKind::commando,
     .movement = 7,
     .wounds = 9,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 35,
     .stunSave = 70,
     .stealth = 50,
     .skill = 85,
     .points = 45,
     .arms = {{kSmg}, {kKnife, 1}, {kDemolitionCharge, 2}},
     .morale = 4,
     .enduranceRecovery = 80},
    {.kind = UnitKind::machineGunner,
     .movement = 5,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 50,
     .stealth = 85,
     .skill = 70,
     .points = 32,
     .arms = {{kMachineGun}, {kPistol, 1}}},
    {.kind = UnitKind::laserTrooper,
     .movement = 6,
     .wounds = 8,
     .front = 45,
     .side = 45,
     .rear = 40,
     .damageSave = 35,
     .stunSave = 55,
     .stealth = 80,
     .skill = 75,
     .points = 34,
     .arms = {{kLaserRifle}, {kFragGrenade, 1}}},
    {.kind = UnitKind::militia,
     .movement = 6,
     .wounds = 7,
     .front = 35,
     .side = 35,
     .rear = 35,
     .damageSave = 20,
     .stunSave = 40,
     .stealth = 80,
     .skill = 55,
     .points = 16,
     .arms = {{kRifle}, {kMolotov, 1}},
     .morale = -3},
    {.kind = UnitKind::mortarTeam,
     .movement = 4,
     .wounds = 12,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 55,
     .stealth = 90,
     .skill = 70,
     .points = 40,
     .arms = {{kPistol}},
     .deployedArms = {{kMortar, 0, 0, kWide}, {kPistol, 1}}},
    {.kind = UnitKind::marine,
     .movement = 6,
     .wounds = 9,
     .front = 45,
     .side = 45,
     .rear = 45,
     .damageSave = 35,
     .stunSave = 60,
     .stealth = 80,
     .skill = 75,
     .points = 33,
     .arms = {{kRifle}, {kFragGrenade, 1}, {kKnife, 2}},
     .morale = 2},
    {.kind = UnitKind::plasmaTrooper,
     .movement = 5,
     .wounds = 10,
     .front = 55,
     .side = 55,
     .rear = 50,
     .damageSave = 45,
     .stunSave = 60,
     .stealth = 90,
     .skill = 75,
     .points = 45,
     .arms = {{kPlasmaGun}, {kPistol, 1}},
     .gasProof = true},
    {.kind = UnitKind::assaultTrooper,
     .movement = 7,
     .wounds = 9,
     .front = 50,
     .side = 45,
     .rear = 45,
     .damageSave = 40,
     .stunSave = 60,
     .stealth = 85,
     .skill = 70,
     .points = 36,
     .arms = {{kShotgun}, {kFragGrenade, 1}, {kKnife, 2}},
     .morale = 3},
    {.kind = UnitKind::ranger,
     .movement = 7,
     .wounds = 8,
     .front = 40,
     .side = 40,
     .rear = 40,
     .damageSave = 30,
     .stunSave = 60,
     .stealth = 60,
     .skill = 80,
     .points = 36,
     .arms = {{kLaserCarbine}, {kFragGrenade, 1}},
     .morale = 2,
     .enduranceRecovery = 80},
    {.kind = UnitKind::cyborg,
     .movement = 6,
     .wounds = 14,
     .front = 70,
     .side = 65,
     .rear = 60,
     .damageSave = 55,
     .stunSave = 90,
     .stealth = 90,
     .skill = 80,
     .points = 60,
     .arms = {{kMinigun}, {kPowerClaw, 1}},
     .morale = 100,
     .thermalScanner = true,
     .scanRange = 12,
     .gasProof = true,
     .enduranceRecovery = 90},
    {.kind = UnitKind::robotDrone,
     .movement = 8,
     .wounds = 8,
     .front = 55,
     .side = 50,
     .rear = 45,
     .damageSave = 40,
     .stunSave = 100,
     .stealth = 70,
     .skill = 70,
     .points = 30,
     .arms = {{kLaserCarbine}, {kShockProjector, 1}},
     .morale = 100,
     .acceleration = 8,
     .thermalScanner = true,
     .scanRange = 10},
    {.kind = UnitKind::truck,
     .movement = 11,
     .wounds = 16,
     .front = 50,
     .side = 45,
     .rear = 45,
     .damageSave = 30,
     .stunSave = 100,
     .stealth = 100,
     .skill = 55,
     .points = 35,
     .arms = {{kMachineGun, 0, 0, kTurret}},
     .rearms = 50},
    {.kind = UnitKind::jeep,
     .movement = 13,
     .wounds = 14,
     .front = 50,
     .side = 45,
     .rear = 45,
     .damageSave = 30,
     .stunSave = 100,
     .stealth = 95,
     .skill = 65,
     .points = 35,
     .arms = {{kMachineGun, 0, 1, kTurret}},
     .acceleration = 5},
    {.kind = UnitKind::armouredCar,
     .movement = 11,
     .wounds = 22,
     .front = 70,
     .side = 65,
     .rear = 60,
     .damageSave = 50,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 60,
     .arms = {{kHeavyMachineGun, 0, 0, kTurret}},
     .acceleration = 4},
    {.kind = UnitKind::antiAir,
     .movement = 8,
     .wounds = 26,
     .front = 75,
     .side = 70,
     .rear = 60,
     .damageSave = 55,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 95,
     .arms = {{kMinigun, 0, 0, kTurret}, {kRocketPod, 1, 1, kTurret}}},
    {.kind = UnitKind::missileCarrier,
     .movement = 8,
     .wounds = 24,
     .front = 65,
     .side = 60,
     .rear = 55,
     .damageSave = 45,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 120,
     .arms = {{kMachineGun, 1, 1}},
     .deployedArms = {{kGuidedMissile, 0, 0, kWide}, {kMachineGun, 1, 1}}},
    {.kind = UnitKind::halftrack,
     .movement = 9,
     .wounds = 22,
     .front = 65,
     .side = 60,
     .rear = 55,
     .damageSave = 45,
     .stunSave = 100,
     .stealth = 100,
     .skill = 65,
     .points = 55,
     .arms = {{kMachineGun, 0, 0, kWide}}},
    {.kind = UnitKind::mediumTank,
     .movement = 8,
     .wounds = 36,
     .front = 90,
     .side = 80,
     .rear = 70,
     .damageSave = 65,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 120,
     .arms = {{kTankCannon, 0, 0, kTurret}, {kMachineGun, 1, 1}}},
    {.kind = UnitKind::tankDestroyer,
     .movement = 8,
     .wounds = 32,
     .front = 88,
     .side = 70,
     .rear = 60,
     .damageSave = 60,
     .stunSave = 100,
     .stealth = 80,
     .skill = 75,
     .points = 110,
     .arms = {{kTankCannon, 0, 0}, {kMachineGun, 1, 1}},
     .strengthMod = 25},
    {.kind = UnitKind::hoverScout,
     .movement = 14,
     .wounds = 16,
     .front = 55,
     .side = 50,
     .rear = 45,
     .damageSave = 40,
     .stunSave = 100,
     .stealth = 85,
     .skill = 75,
     .points = 60,
     .arms = {{kTwinLaser, 0, 0, kTurret}},
     .acceleration = 5,
     .thermalScanner = true,
     .scanRange = 15},
    {.kind = UnitKind::patrolBoat,
     .movement = 12,
     .wounds = 18,
     .front = 50,
     .side = 45,
     .rear = 45,
     .damageSave = 35,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 55,
     .arms = {{kHeavyMachineGun, 0, 0, kTurret}, {kMachineGun, 1, 2, kTurret}},
     .acceleration = 4},
    {.kind = UnitKind::fieldGun,
     .movement = 2,
     .wounds = 16,
     .front = 60,
     .side = 45,
     .rear = 40,
     .damageSave = 40,
     .stunSave = 100,
     .stealth = 90,
     .skill = 70,
     .points = 70,
     .deployedArms = {{kTankCannon, 0, 0}},
     .acceleration = 1},
    {.kind = UnitKind::reconSkimmer,
     .movement = 15,
     .wounds = 12,
     .front = 45,
     .side = 40,
     .rear = 40,
     .damageSave = 35,
     .stunSave = 100,
     .stealth = 70,
     .skill = 75,
     .points = 50,
     .arms = {{kLaserCarbine, 0, 0, kWide}},
     .acceleration = 5,
     .thermalScanner = true,
     .scanRange = 20},
    {.kind = UnitKind::superHeavyTank,
     .movement = 5,
     .wounds = 70,
     .front = 98,
     .side = 94,
     .rear = 85,
     .damageSave = 90,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 220,
     .arms = {{kTankCannon, 0, 4, kTurret},
              {kHeavyLaser, 1, 4, kTurret},
              {kHeavyMachineGun, 2, 1},
              {kMachineGun, 3, 7, kTurret}},
     .strengthMod = 50},
    {.kind = UnitKind::assaultWalker,
     .movement = 7,
     .wounds = 40,
     .front = 85,
     .side = 80,
     .rear = 72,
     .damageSave = 65,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 170,
     .arms = {{kFireball, 0, 3}, {kPowerClaw, 1, 5}, {kMinigun, 2, 4, kWide}},
     .acceleration = 3,
     .viewingArc = 225,
     .rammer = true},
    {.kind = UnitKind::heavyArtillery,
     .movement = 5,
     .wounds = 40,
     .front = 70,
     .side = 60,
     .rear = 50,
     .damageSave = 50,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 150,
     .arms = {{kMachineGun, 1, 1}},
     .deployedArms = {{kHowitzer, 0, 4, kWide}, {kMachineGun, 1, 1}},
     .strengthMod = 30},
    {.kind = UnitKind::commandCrawler,
     .movement = 6,
     .wounds = 50,
     .front = 85,
     .side = 80,
     .rear = 70,
     .damageSave = 65,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 170,
     .arms = {{kHeavyMachineGun, 0, 4, kTurret}, {kTwinLaser, 1, 1}},
     .thermalScanner = true,
     .scanRange = 20,
     .inspirationDistance = 8,
     .inspirationModifier = 2,
     .victoryPoints = 10,
     .repairs = 25,
     .rearms = 25},
    {.kind = UnitKind::heavyHovercraft,
     .movement = 11,
     .wounds = 40,
     .front = 65,
     .side = 60,
     .rear = 55,
     .damageSave = 50,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 140,
     .arms = {{kRocketPod, 0, 1, kWide}, {kHeavyMachineGun, 1, 4, kTurret}},
     .acceleration = 3},
    {.kind = UnitKind::monitor,
     .movement = 8,
     .wounds = 55,
     .front = 85,
     .side = 80,
     .rear = 75,
     .damageSave = 65,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 160,
     .arms = {{kTankCannon, 0, 1, kTurret},
              {kRocketPod, 1, 4, kTurret},
              {kHeavyMachineGun, 2, 7, kTurret}}},
    {.kind = UnitKind::siegeWalker,
     .movement = 5,
     .wounds = 60,
     .front = 92,
     .side = 88,
     .rear = 80,
     .damageSave = 75,
     .stunSave = 100,
     .stealth = 100,
     .skill = 75,
     .points = 210,
     .arms = {{kBeamCannon, 0, 3}, {kHeavyLaser, 1, 5}, {kRocketPod, 2, 4, kWide}},
     .acceleration = 2,
     .viewingArc = 225,
     .thermalScanner = true,
     .scanRange = 15,
     .rammer = true},
    {.kind = UnitKind::fortressTank,
     .movement = 4,
     .wounds = 80,
     .front = 99,
     .side = 95,
     .rear = 90,
     .damageSave = 90,
     .stunSave = 100,
     .stealth = 100,
     .skill = 70,
     .points = 240,
     .arms = {{kTankCannon, 0, 3, kTurret},
              {kTankCannon, 1, 5, kTurret},
              {kTwinLaser, 2, 4, kTurret},
              {kHeavyMachineGun, 3, 1}},
     .strengthMod = 30},
};

// Writes all slots of one stance, the empty ones included. A second call for the same stance
// therefore replaces the first completely, which is how MakeSecondStance swaps in the deployed
// weapons without clearing anything beforehand.
void SetArms(CUnit& u, int stance, const Arm (&arms)[6]) {
  // The Arm arrays hold six entries, so kWeaponSlots must not be larger than that or the loop
  // would read past their end.
  for (int k = 0; k < CUnit::kWeaponSlots; ++k) {
    const Arm& a = arms[k];
    // The -1 of an empty slot is passed on as well, so that a weapon set earlier doesn't linger
    // there.
    u.SetWeapon(stance, k, a.weapon);
    u.SetPlacement(stance, k, a.weapon < 0 ? 0 : a.placement);
    // The group and arc arrays are indexed by slot first and stance second, the reverse of the
    // argument order of SetWeapon and SetPlacement.
    u.slotGroup[k][CUnit::StanceIndex(stance)] = uint8_t(a.group);
    u.slotArcStart[k][CUnit::StanceIndex(stance)] = a.arc.start;
    u.slotArcEnd[k][CUnit::StanceIndex(stance)] = a.arc.end;
  }
}

// The values both stances share before the second one is made prone or deployed.
void SetStance(CUnit& u, int s, const UnitSpec& spec, const art::TemplateArt& plan) {
  // The plain arrays take this index, while the setters take the stance number itself.
  const std::size_t i = static_cast<std::size_t>(s);
  // The art plan decides what counts as a vehicle, not the row. What isn't one gets the infantry
  // defaults below.
  const bool machine = plan.vehicle;
  // Both stances start with the same name; MakeSecondStance puts a suffix on the second one where
  // the plan has a second stance.
  u.name[i] = plan.name;
  u.SetSize(s, plan.size);
  u.SetBoat(s, plan.boat);
  u.SetHoverer(s, plan.hoverer);
  u.SetRammer(s, spec.rammer);
  // Infantry may wade, but a vehicle needs to be a boat or a hoverer.
  u.SetCanEnterWater(s, !machine || plan.boat || plan.hoverer);
  u.weaponSkill[i] = uint8_t(spec.skill);
  // The second stance gets the same weapons here. Prone units keep them, and a unit without a
  // second stance ends up with two equal sets.
  SetArms(u, s, spec.arms);
  u.movement[i] = spec.movement;
  u.viewingArc[i] = spec.viewingArc;
  // The third for vehicles is rounded up: movement 9 gives (9 + 2) / 3 = 3 and movement 10 gives
  // 4. Infantry with movement 6 gets 6 and so reaches full speed at once. The clamp keeps the
  // result between 1 and 20 whichever way it was found.
  u.acceleration[i] = uint8_t(std::clamp(spec.acceleration > 0 ? spec.acceleration
                                         : machine             ? (spec.movement + 2) / 3
                                                               : spec.movement,
                                         1, 20));
  u.turningRatio[i] = uint8_t(!machine ? 10 : plan.size == 2 ? 7 : 5);
  u.stunSave[i] = uint8_t(spec.stunSave);
  u.toughnessFront[i] = uint8_t(spec.front);
  u.toughnessSide[i] = uint8_t(spec.side);
  u.toughnessRear[i] = uint8_t(spec.rear);
  u.damageSave[i] = uint8_t(spec.damageSave);
  u.stealth[i] = uint8_t(spec.stealth);
  u.SetMorale(s, spec.morale);
  u.enduranceRecovery[i] = uint8_t(spec.enduranceRecovery > 0 ? spec.enduranceRecovery
                                   : machine                  ? 100
                                                              : 50);

  // Wipes the whole word for this stance, so a setter that keeps its bit here must be called after
  // this line.
  u.abilityFlags[i] = 0;
  u.SetShowsOnThermalScans(s, true);
  u.SetBiological(s, !machine);
  // Only living units without sealed armour suffer from gas.
  u.SetAffectedByGas(s, !machine && !spec.gasProof);
  u.SetThermalScanner(s, spec.thermalScanner);
  u.SetIgnoresDangerousTerrain(s, spec.ignoresDanger);
  u.scanRange[i] = uint8_t(spec.scanRange);
  // A new walker kind has to be added to this list, or its shadow falls back to the rule by size.
  const bool walker = spec.kind == UnitKind::walker || spec.kind == UnitKind::assaultWalker ||
                      spec.kind == UnitKind::siegeWalker;
  // The first match wins, so the order matters. A walker gets 10 although its size alone would
  // give less, and a boat gets 3 because it lies low in the water. Other vehicles get twice their
  // size: 2, 4 or 6 for sizes 1 to 3.
  const int shadow = spec.shadow >= 0 ? spec.shadow
                     : walker         ? 10
                     : plan.boat      ? 3
                     : !machine       ? 2
                                      : plan.size * 2;
  u.SetShadowHeight(s, shadow);
  u.inspirationDistance[i] = uint8_t(spec.inspirationDistance);
  u.SetInspirationModifier(s, spec.inspirationModifier);

  // Armour shrugs off rifle fire; the heavier it is, the more.
  const int armour = !machine           ? (spec.front >= 70 ? 130 : 100)
                     : spec.front >= 90 ? 250
                     : spec.front >= 70 ? 200
                                        : 150;
  // Indexed by ammunition first and stance second. A rifleman with front 40 gets 100, power armour
  // with 75 gets 130, a light tank with 85 gets 200 and a medium tank with 90 gets 250, the
  // largest value used, which still fits the byte.
  u.ammoToughness[1][i] = uint8_t(armour);

  u.SetVictoryPointsValue(s, spec.victoryPoints);
  // Infantry and the smallest vehicles can be carried.
  u.SetTransportable(s, !machine || plan.size == 1);
  u.SetCanOccupyObjective(s, true);
  u.SetCanHoldRecoverObject(s, !machine);
  // Infantry skip this block and keep whatever a new CUnit holds for its death values.
  if (machine) {
    u.SetDeathScene(s, plan.size == 1 ? 1 : plan.size == 2 ? 2 : 3);
    u.deathSceneChance[i] = uint8_t(plan.size == 1 ? 50 : plan.size == 2 ? 35 : 30);
    // Damage and strength grow with the size. A vehicle of size 2 gets 102 to 105 for damage and
    // 140 for strength; size 3 gets 103 to 107 and 160, so the bytes don't overflow.
    u.deathDamageMin[i] = uint8_t(100 + plan.size);
    u.deathDamageMax[i] = uint8_t(100 + plan.size * 2 + 1);
    u.deathStrength[i] = uint8_t(100 + plan.size * 20);
    u.deathSave[i] = 100;
  }
  u.repairsPerTurn[i] = uint8_t(spec.repairs);
  u.rearmsPerTurn[i] = uint8_t(spec.rearms);
  u.weaponStrengthMod[i] = spec.strengthMod;
}

// The second stance: lying down, or set up with the weapon ready to fire.
void MakeSecondStance(CUnit& u, const UnitSpec& spec, const art::TemplateArt& plan) {
  // Leaves both stances as SetStance made them, alike, and doesn't allow a change between them.
  if (plan.second == SecondStance::none) return;
  const bool prone = plan.second == SecondStance::prone;
  // Built from the plan's name, not from the name already stored, so the suffix can't pile up.
  u.name[1] = std::string(plan.name) + (prone ? " (Prone)" : " (Deployed)");
  if (prone) {
    // A third, rounded down but at least 1, so that slow infantry can still crawl: movement 6
    // gives 2, and the sniper's 5 gives 1.
    u.movement[1] = std::max(1, spec.movement / 3);
    // Taken from the reduced movement, following the rule that infantry reach full speed at once.
    u.acceleration[1] = uint8_t(u.movement[1]);
    // Multiplied before dividing, to keep the integer result exact: 80 becomes 48 and the sniper's
    // 40 becomes 24.
    u.stealth[1] = uint8_t(spec.stealth * 3 / 5);
    u.damageSave[1] = uint8_t(std::min(100, spec.damageSave + 15));
    // Overrides the 2 that infantry get when standing.
    u.SetShadowHeight(1, 1);
    // A prone sniper shoots better, 95 in place of 90, but sees only half the usual arc, 90
    // degrees in place of 180.
    if (spec.kind == UnitKind::sniper) {
      u.weaponSkill[1] = uint8_t(std::min(100, spec.skill + 5));
      u.viewingArc[1] = 90;
    }
  } else {
    // A unit that has set up its weapon can't move until it changes back.
    u.movement[1] = 0;
    // Slots left out of the deployed list become empty, so the pistol or machine gun a crew keeps
    // is named there again.
    SetArms(u, 1, spec.deployedArms);
    // Capped because large vehicles already stand at 100; the mortar team goes from 90 to 95.
    u.stealth[1] = uint8_t(std::min(100, spec.stealth + 5));
  }
  const int cost = spec.stanceChangeCost > 0 ? spec.stanceChangeCost : prone ? 50 : 100;
  // Both stances get the right to change and the same cost, so going back is possible and costs as
  // much as going in.
  for (int s = 0; s < CUnit::kStances; ++s) {
    u.SetCanChangeStance(s, true);
    u.SetStanceChangePoints(s, cost);
  }
}

// Builds one complete unit: both stances are filled alike, the second is then adjusted, and the
// values shared by the whole unit come last. MakeSecondStance must follow the loop, because
// SetStance would overwrite what it changes.
CUnit Make(int slot, const UnitSpec& spec) {
  const art::TemplateArt& plan = art::kTemplateArt[static_cast<std::size_t>(slot)];
  // Rows and art are matched by position alone. Without this check, a row inserted or moved would
  // quietly give a unit the picture, size and name of another.
  if (plan.kind != spec.kind) throw std::logic_error("unit table out of step with the art plan");
  CUnit u;
  for (int s = 0; s < CUnit::kStances; ++s) SetStance(u, s, spec, plan);
  MakeSecondStance(u, spec, plan);
  u.SetCurrentStance(0);
  u.SetVehicle(plan.vehicle);
  // Only the first stance's bit counts, but the second carries it too, so that a vehicle whose
  // stances are alike is reported as one stance.
  if (plan.vehicle) u.unitFlags[1] |= CUnit::kVehicle;
  // A unit is a transport exactly when the plan gives it room to carry something.
  u.SetTransport(plan.carries > 0);
  u.SetTransportCapacity(plan.carries);
  // Narrowed to a byte like the points; the highest value in the table is 80.
  u.wounds = uint8_t(spec.wounds);
  u.points = uint8_t(spec.points);
  // The coordinates follow from the slot number, so a unit's place in the table also fixes where
  // its pictures lie on the sheet.
  u.SetGraphic(0, {art::FirstStanceX(slot), art::FirstStanceY(slot)});
  u.SetGraphic(1, {art::SecondStanceGraphicX(slot), art::SecondStanceGraphicY(slot)});
  // Both stances show the same portrait.
  for (int s = 0; s < CUnit::kStances; ++s)
    u.SetPortrait(s, {art::PortraitX(slot), art::PortraitY(slot)});
  return u;
}

}  // namespace

// Replaces the first kTemplateSlots unit templates of the document. kUnits has as many entries as
// the art plan, so kTemplateSlots must not exceed that. If the plan grows and the table doesn't,
// the added entries are zero-filled, and the check in Make stops the run unless the plan's kind
// happens to have the value zero.
void FillTemplateUnits(COVDoc& doc) {
  for (int slot = 0; slot < kTemplateSlots; ++slot)
    doc.unitTemplates[static_cast<std::size_t>(slot)] = Make(slot, kUnits[slot]);
}

}  // namespace ov
