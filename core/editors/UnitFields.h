#pragma once
// The rules of the two "Customize Units" editors: the unit template editor (CUnitTemplateDlg)
// and the army unit editor (CArmyUnitDlg). Both show one stance of one record at a time as
// plain values (UnitFields), and store them back with the limits of the template editor's
// table; the army editor's final write-back takes the values as entered instead. The weapon
// slot, placement, firing arc and viewing angle buttons, both copies, the point estimate and
// the resets to the template are here too. The dialogs only move values between their
// controls and these functions.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editors/EditorSlots.h"
#include "model/CArmy.h"
#include "model/CUnit.h"
#include "model/CWeapons.h"

class COVDoc;

namespace ov {

inline constexpr int kLastTemplateSlot = CUnit::kSlots - 1;
inline constexpr int kMaxUnitNameChars = 30;
// Weapon slots and groups as the editors show them, 1-based.
inline constexpr int kFirstWeaponSlotNumber = 1, kLastWeaponSlotNumber = 6;
inline constexpr int kFirstWeaponGroup = 1, kLastWeaponGroup = 6;
// The weapon field: -1 for no weapon, else a weapon slot.
inline constexpr int kNoWeapon = -1, kLastWeapon = CUnitStats::kWeaponCount - 1;
// The viewing angle, changed in 45-degree steps between blind and all round.
inline constexpr int kViewingAngleStep = 45, kMaxViewingAngle = 360;
// Firing-arc directions 0..7, clockwise from north.
inline constexpr int kDirections = 8;
// The " Death Scene " list, in item order.
enum DeathSceneItem {
  kNoExplosion,
  kExplosion1x1,
  kExplosion3x3,
  kExplosion5x5,
  kSmokeBillows,
  kGasBillows,
  kDeathSceneItems
};
const char* DeathSceneText(int item);
// The "Size" list texts: "1x1", "2x2", "3x3".
const char* SizeText(int size);
// The size a "Size" text names, or 0 when it names none.
int SizeFromText(const std::string& text);

// One value per control of the editors, as shown: signed values unbiased, the size 1-3,
// the stance change cost in movement points, lists as item positions. Per-stance values are
// those of the record's current stance.
struct UnitFields {
  std::string name;
  int size = 1;  // 1..3; any other number leaves the record's size
  bool vehicle = false;
  bool boat = false;
  bool hoverer = false;
  bool rammer = false;
  bool canEnterWater = false;
  bool thermalScanner = false;
  int scanRange = 0;
  bool affectedByGas = false;
  bool ignoresDangerousTerrain = false;
  bool ignoresMovementModifiers = false;
  bool biological = false;
  bool showsOnThermalScans = false;
  int morale = 0;
  int weaponSkill = 0;
  int movement = 0;
  int acceleration = 0;
  int turningRatio = 0;
  int shadowHeight = 0;
  int wounds = 0;
  int enduranceRecovery = 0;
  int victoryPoints = 0;
  int regenChance = 0;
  int regenMin = 0;
  int regenMax = 0;
  bool transportable = false;
  int toughnessFront = 0;
  int toughnessSide = 0;
  int toughnessRear = 0;
  int damageSave = 0;
  int stunSave = 0;
  int points = 0;
  int stealth = 0;
  int inspirationModifier = 0;
  int inspirationDistance = 0;
  int weaponStrengthMod = 0;
  bool canOccupyObjective = false;
  bool canHoldRecoverObject = false;
  int graphicX = 0;
  int graphicY = 0;
  int portraitX = 0;
  int portraitY = 0;
  bool transport = false;
  int transportCapacity = 0;
  int repairsPerTurn = 0;
  int rearmsPerTurn = 0;
  int deathScene = kNoExplosion;  // DeathSceneItem, -1 when no item is shown
  int deathSceneChance = 0;
  int deathDamageMin = 0;
  int deathDamageMax = 0;
  int deathStrength = 0;
  int deathSave = 0;
  std::string soundAcknowledge;
  std::string soundPanic;
  std::string soundRecover;
  std::string soundDying;
  int stanceChangePoints = 0;  // "MPs to Change\n x100": the stored cost times 25
  bool canChangeStance = false;
  int viewingAngle = 0;  // read only: only its "-" and "+" buttons change it

  // The current weapon slot 0..5, its group as shown (1..6) and its weapon (-1..199).
  int weaponSlot = 0;
  int weaponGroup = kFirstWeaponGroup;
  int weapon = kNoWeapon;
  bool canDrop = false;
  bool canFill = false;

  // The army unit editor's own: "Unit #" (the template it was made from) and "Veteran Info".
  int templateSlot = 0;
  std::string veteranInfo;

  friend bool operator==(const UnitFields&, const UnitFields&) = default;
};

// ---- Loading and storing ---------------------------------------------------------------

// The record's values for its current stance, with weapon slot `weaponSlot` (0..5, clamped).
UnitFields LoadUnitFields(const CUnit& unit, int weaponSlot = 0);
UnitFields LoadUnitFields(const CArmy& unit, int weaponSlot = 0);

// Writes every value into the current stance with the limits of the template editor's
// table ("byte" values taken modulo 256 first), then the current weapon slot. The viewing
// angle is not stored: only its buttons change it.
void StoreUnitFields(CUnit& unit, const UnitFields& fields);
void StoreUnitFields(CArmy& unit, const UnitFields& fields);

// The stance button: the fields stored, the other stance shown (same weapon slot).
void SwitchStance(CUnit& unit, UnitFields& fields);
void SwitchStance(CArmy& unit, UnitFields& fields);

// The army unit editor's "&Finished": every value as entered, bytes modulo 256, with no
// limits; morale, shadow height, inspiration modifier, capacity, size and the stance change
// cost through the record's own encoders. Then the current weapon slot.
void WriteBackArmyUnit(CArmy& unit, const UnitFields& fields);

// ---- Weapon slots ----------------------------------------------------------------------

// The current weapon slot's weapon, group, "Can Drop" and "Can Fill", into or out of the
// record's current stance.
void LoadWeaponSlot(const CUnitStats& unit, UnitFields& fields);
void StoreWeaponSlot(CUnitStats& unit, const UnitFields& fields);
// Stores the current slot, then shows slot `number` (1-based, limited to 1..6).
void SelectWeaponSlot(CUnitStats& unit, UnitFields& fields, int number);
// The slot's group `group` (limited to 1..6), and the slot stored.
void SetWeaponGroup(CUnitStats& unit, UnitFields& fields, int group);
// The slot's weapon `weapon` (limited to -1..199), stored into the slot at once.
void SetSlotWeapon(CUnitStats& unit, UnitFields& fields, int weapon);
// "Placement" "-" and "+" (`step` -1 or +1): the footprint square of the slot, wrapping
// within 0..size x size - 1 of the current stance. Stored at once.
void StepPlacement(CUnitStats& unit, int weaponSlot, int step);
// "Firing Arc" "Start" or "End" "-" and "+": the direction wrapping within 0..7.
enum class ArcEnd { kStart, kEnd };
void StepFiringArc(CUnitStats& unit, int weaponSlot, ArcEnd end, int step);
// The "Size" list: the current stance's size, and all six placements of that stance 0.
void ChangeSize(CUnitStats& unit, int size);
// The viewing angle's "-" (unless blind) and "+" (unless all round), 45 degrees a step.
// A damaged angle off the steps ends within 0..360.
void StepViewingAngle(CUnitStats& unit, int step);

// ---- Texts -----------------------------------------------------------------------------

// The stance button: "Stance 1" or "Stance 2".
std::string StanceButtonText(const CUnitStats& unit);
// "Weapon 3", "Weapon Group 2", and the weapon's name or "No Weapon".
std::string WeaponSlotText(int weaponSlot);
std::string WeaponGroupText(int group);
std::string SlotWeaponText(const std::vector<CWeapons>& weapons, int weapon);
// The read-only "Facing North East" position: x + 25 x size, y.
CPoint NorthEastPosition(const UnitFields& fields);
// "New Recruit", or "2 Battles, 1 Battle Honor" and the like.
std::string VeteranText(const CArmy& unit);

// ---- Copies ----------------------------------------------------------------------------

// "Copy These Stats from Unit": every value of both stances of `source` into `target`, but
// the unit pictures and the viewing angles; the current stance stays.
void CopyUnitStats(CUnit& target, const CUnit& source);
// The same between slots of the template table; false, and nothing copied, when either
// slot is outside it.
bool CopyTemplateStats(std::vector<CUnit>& templates, int source, int target);
// "Copy Stats From Other Stance": every per-stance value of the other stance into the
// current one, the whole-unit vehicle and transport flags staying.
void CopyFromOtherStance(CUnitStats& unit);

// ---- Point estimate --------------------------------------------------------------------

// The score of the record's current stance, divided by 8 and kept within 1..250. An army
// unit's weapon term is its largest group sum minus one.
int EstimateStancePoints(const CUnit& unit, const std::vector<CWeapons>& weapons);
int EstimateStancePoints(const CArmy& unit, const std::vector<CWeapons>& weapons);
// "Estimate": the larger of both stances' results. The current stance ends as it began.
int EstimatePoints(CUnit& unit, const std::vector<CWeapons>& weapons);
int EstimatePoints(CArmy& unit, const std::vector<CWeapons>& weapons);
// The "Estimate" button: the fields stored with the limits, then the estimate into the
// "Points" field, which reaches the record at its next store.
void EstimateIntoFields(CUnit& unit, UnitFields& fields, const std::vector<CWeapons>& weapons);
void EstimateIntoFields(CArmy& unit, UnitFields& fields, const std::vector<CWeapons>& weapons);

// ---- Import ------------------------------------------------------------------------------

// The import group's "Load": with all three fields in 0..49, the document's forces import
// range is set from them and "&Load Unit Templates" runs (it asks for the file). False when
// a field is out of range and nothing was asked.
bool ImportUnitTemplates(COVDoc& doc, const ImportFields& fields);

// ---- Army units and their templates ----------------------------------------------------

// "Reset to Template": every value of both stances again from the unit's own template,
// the names only with `includeName`; scheme, place, mode flags and veteran information
// stay. Nothing for a unit whose template slot names no template.
void ResetToTemplate(CArmy& unit, const std::vector<CUnit>& templates, bool includeName);
// "Reset ALL Units to Template": the same for every unit of `army`.
void ResetAllToTemplate(std::span<const std::shared_ptr<CArmy>> army,
                        const std::vector<CUnit>& templates, bool includeName);
// The dialog's two buttons on the shown unit: its name field stored first, then the reset
// (of the unit, or of every unit of `army`), then the fields loaded again.
void ResetShownUnit(CArmy& unit, UnitFields& fields, const std::vector<CUnit>& templates,
                    bool includeName);
void ResetAllShown(CArmy& unit, UnitFields& fields, std::span<const std::shared_ptr<CArmy>> army,
                   const std::vector<CUnit>& templates, bool includeName);

}  // namespace ov
