/*
 * Builds, for five record types, a table that pairs a field's name with a pointer to that member,
 * so generic code can walk a record without knowing its type. OV_FIELD makes each entry, and Field
 * turns the pointer into one on the record's own type. Weapon, terrain and battlefield tables are
 * written out whole; the template and army tables are assembled from a shared head and tail of
 * CUnitStats members. Each table is built on the first call of its function and lives unchanged
 * from then on. Entry order is part of the result, so a new member must be inserted at its stored
 * place, not simply appended.
 */
#include "model/RecordFields.h"

namespace ov {
namespace {

// A member of R or of a base of R, as a member of R.
template <class R, class Base, class T>
RecordField<R> Field(std::string_view name, T Base::*member) {
  // Base is deduced from the class that declares the member, so &CUnitStats::name arrives as a
  // CUnitStats pointer even when R is CArmy. The cast makes it exactly T R::*, one of the
  // alternatives of FieldMember<R>; a member whose type is not among them fails to compile until
  // the variant gains that type.
  return {name, static_cast<T R::*>(member)};
}

// The name is the member's own, so the two can never differ.
#define OV_FIELD(Record, Owner, member) Field<Record>(#member, &Owner::member)

// Templates and army units share these statistics, under the same names.
template <class R>
void AppendStatsHead(RecordFieldList<R>& t) {
  // Adds 24 entries at the end of whatever the list holds, in the order of the braces. Both unit
  // lists call this first, so name is entry 0 in each. An entry added here appears in both lists
  // and moves every later one along by one.
  t.insert(t.end(), {
                        OV_FIELD(R, CUnitStats, name),
                        OV_FIELD(R, CUnitStats, unitFlags),
                        OV_FIELD(R, CUnitStats, abilityFlags),
                        OV_FIELD(R, CUnitStats, scanRange),
                        OV_FIELD(R, CUnitStats, inspirationDistance),
                        OV_FIELD(R, CUnitStats, inspirationShadow),
                        OV_FIELD(R, CUnitStats, weaponSkill),
                        OV_FIELD(R, CUnitStats, slotWeapon),
                        OV_FIELD(R, CUnitStats, slotFlags),
                        OV_FIELD(R, CUnitStats, slotGroup),
                        OV_FIELD(R, CUnitStats, slotArcStart),
                        OV_FIELD(R, CUnitStats, slotArcEnd),
                        OV_FIELD(R, CUnitStats, movement),
                        OV_FIELD(R, CUnitStats, viewingArc),
                        OV_FIELD(R, CUnitStats, spareStanceByte),
                        OV_FIELD(R, CUnitStats, turningRatio),
                        OV_FIELD(R, CUnitStats, wounds),
                        OV_FIELD(R, CUnitStats, stunSave),
                        OV_FIELD(R, CUnitStats, toughnessFront),
                        OV_FIELD(R, CUnitStats, toughnessSide),
                        OV_FIELD(R, CUnitStats, toughnessRear),
                        OV_FIELD(R, CUnitStats, damageSave),
                        OV_FIELD(R, CUnitStats, points),
                        OV_FIELD(R, CUnitStats, stealth),
                    });
}

// The statistics are split in two because a template stores transportCapacity between stealth and
// morale, while an army unit goes straight from one to the other. So morale is entry 25 in the
// template list but 24 in the army list; an index from one list must not be used in the other.
template <class R>
void AppendStatsTail(RecordFieldList<R>& t) {
  // Appends 27 entries, so it must run after the head and, for a template, after
  // transportCapacity.
  t.insert(t.end(), {
                        OV_FIELD(R, CUnitStats, morale),
                        OV_FIELD(R, CUnitStats, acceleration),
                        OV_FIELD(R, CUnitStats, enduranceRecovery),
                        OV_FIELD(R, CUnitStats, ammoToughness),
                        OV_FIELD(R, CUnitStats, stanceChange),
                        OV_FIELD(R, CUnitStats, currentStance),
                        OV_FIELD(R, CUnitStats, graphicX),
                        OV_FIELD(R, CUnitStats, graphicY),
                        OV_FIELD(R, CUnitStats, victoryPoints),
                        OV_FIELD(R, CUnitStats, regenChance),
                        OV_FIELD(R, CUnitStats, regenMin),
                        OV_FIELD(R, CUnitStats, regenMax),
                        OV_FIELD(R, CUnitStats, roleFlags),
                        OV_FIELD(R, CUnitStats, deathSceneChance),
                        OV_FIELD(R, CUnitStats, portraitX),
                        OV_FIELD(R, CUnitStats, portraitY),
                        OV_FIELD(R, CUnitStats, repairsPerTurn),
                        OV_FIELD(R, CUnitStats, rearmsPerTurn),
                        OV_FIELD(R, CUnitStats, soundAcknowledge),
                        OV_FIELD(R, CUnitStats, soundDying),
                        OV_FIELD(R, CUnitStats, soundPanic),
                        OV_FIELD(R, CUnitStats, soundRecover),
                        OV_FIELD(R, CUnitStats, weaponStrengthMod),
                        OV_FIELD(R, CUnitStats, deathDamageMin),
                        OV_FIELD(R, CUnitStats, deathDamageMax),
                        OV_FIELD(R, CUnitStats, deathStrength),
                        OV_FIELD(R, CUnitStats, deathSave),
                    });
}

}  // namespace

// Owner and Record are the same class in this table, so the cast in Field has nothing to convert.
const RecordFieldList<CWeapons>& WeaponFieldList() {
  // A function-local static is initialised once, even when several threads make the first call
  // together. The names are string literals, so the string_views in the entries never outlive
  // their text.
  static const RecordFieldList<CWeapons> table = {
      OV_FIELD(CWeapons, CWeapons, name),
      OV_FIELD(CWeapons, CWeapons, secondText),
      OV_FIELD(CWeapons, CWeapons, damageStrength),
      OV_FIELD(CWeapons, CWeapons, maxRange),
      OV_FIELD(CWeapons, CWeapons, shortRange),
      OV_FIELD(CWeapons, CWeapons, longRange),
      OV_FIELD(CWeapons, CWeapons, spareByte),
      OV_FIELD(CWeapons, CWeapons, longRangeDamageBonus),
      OV_FIELD(CWeapons, CWeapons, shortRangeDamageBonus),
      OV_FIELD(CWeapons, CWeapons, minDamagePerSquare),
      OV_FIELD(CWeapons, CWeapons, maxDamagePerSquare),
      OV_FIELD(CWeapons, CWeapons, damageSaveMod),
      OV_FIELD(CWeapons, CWeapons, shotType),
      OV_FIELD(CWeapons, CWeapons, explosionArea),
      OV_FIELD(CWeapons, CWeapons, shotEffect),
      OV_FIELD(CWeapons, CWeapons, weaponFlags),
      OV_FIELD(CWeapons, CWeapons, maxShotsPerFiring),
      OV_FIELD(CWeapons, CWeapons, minShotsPerFiring),
      OV_FIELD(CWeapons, CWeapons, ammo),
      OV_FIELD(CWeapons, CWeapons, ammoType),
      OV_FIELD(CWeapons, CWeapons, stunChance),
      OV_FIELD(CWeapons, CWeapons, stunTurns),
      OV_FIELD(CWeapons, CWeapons, stunSaveMod),
      OV_FIELD(CWeapons, CWeapons, longRangeToHitBonus),
      OV_FIELD(CWeapons, CWeapons, shortRangeToHitBonus),
      OV_FIELD(CWeapons, CWeapons, jamChance),
      OV_FIELD(CWeapons, CWeapons, clearChance),
      OV_FIELD(CWeapons, CWeapons, breakChance),
      OV_FIELD(CWeapons, CWeapons, iconX),
      OV_FIELD(CWeapons, CWeapons, iconY),
      OV_FIELD(CWeapons, CWeapons, effectiveOn),
  };
  // The reference stays valid until the program's static objects are destroyed, so callers may
  // keep it.
  return table;
}

// A member newly added to CTerrain is not picked up by itself: it needs its own entry here.
// Renaming a member forces a change here and also changes the name that readers of the list see.
const RecordFieldList<CTerrain>& TerrainFieldList() {
  static const RecordFieldList<CTerrain> table = {
      OV_FIELD(CTerrain, CTerrain, name),
      OV_FIELD(CTerrain, CTerrain, hits),
      OV_FIELD(CTerrain, CTerrain, changesTo),
      OV_FIELD(CTerrain, CTerrain, visibilityReduction),
      OV_FIELD(CTerrain, CTerrain, triggerChanceSmall),
      OV_FIELD(CTerrain, CTerrain, triggerChanceMedium),
      OV_FIELD(CTerrain, CTerrain, triggerChanceLarge),
      OV_FIELD(CTerrain, CTerrain, toughness),
      OV_FIELD(CTerrain, CTerrain, firePowerReduction),
      OV_FIELD(CTerrain, CTerrain, damageStrength),
      OV_FIELD(CTerrain, CTerrain, damageMin),
      OV_FIELD(CTerrain, CTerrain, damageMax),
      OV_FIELD(CTerrain, CTerrain, save),
      OV_FIELD(CTerrain, CTerrain, damageSave),
      OV_FIELD(CTerrain, CTerrain, damageEffect),
      OV_FIELD(CTerrain, CTerrain, terrainFlags),
      OV_FIELD(CTerrain, CTerrain, terrainFlags2),
      OV_FIELD(CTerrain, CTerrain, terrainFlags3),
      OV_FIELD(CTerrain, CTerrain, stunChance),
      OV_FIELD(CTerrain, CTerrain, stunDuration),
      OV_FIELD(CTerrain, CTerrain, stunSave),
  };
  return table;
}

// Gives 52 entries: 24 from the head, transportCapacity, then 27 from the tail.
const RecordFieldList<CUnit>& TemplateFieldList() {
  // The lambda runs once and lets the list be filled step by step while the finished table is
  // const.
  static const RecordFieldList<CUnit> table = [] {
    RecordFieldList<CUnit> t;
    AppendStatsHead(t);
    t.push_back(OV_FIELD(CUnit, CUnit, transportCapacity));
    AppendStatsTail(t);
    return t;
  }();
  return table;
}

// Gives 61 entries: the 51 shared statistics, then ten that belong to CArmy, so fieldX is entry
// 51.
const RecordFieldList<CArmy>& ArmyUnitFieldList() {
  // The order of the three steps sets the order of the fields; swapping any two would give a list
  // that no longer matches the stored record.
  static const RecordFieldList<CArmy> table = [] {
    RecordFieldList<CArmy> t;
    AppendStatsHead(t);
    AppendStatsTail(t);
    t.insert(t.end(), {
                          OV_FIELD(CArmy, CArmy, fieldX),
                          OV_FIELD(CArmy, CArmy, fieldY),
                          OV_FIELD(CArmy, CArmy, carrierIndex),
                          OV_FIELD(CArmy, CArmy, loadedCount),
                          OV_FIELD(CArmy, CArmy, transportInfo),
                          OV_FIELD(CArmy, CArmy, schemeFlags),
                          OV_FIELD(CArmy, CArmy, templateSlot),
                          OV_FIELD(CArmy, CArmy, facingFlags),
                          OV_FIELD(CArmy, CArmy, battleHonors),
                          OV_FIELD(CArmy, CArmy, battlesFought),
                      });
    return t;
  }();
  return table;
}

// An entry here stands for a whole plane, not for one square, so a walk meets ten entries and then
// indexes inside each. Square (2, 3) is element 2 * 80 + 3 = 163 of a plane.
const RecordFieldList<CField>& BattlefieldFieldList() {
  // Laid out two to a line but read left to right: terrain, fogPortalX, buildingPortalY, areaFlags
  // and so on.
  static const RecordFieldList<CField> table = {
      OV_FIELD(CField, CField, terrain),         OV_FIELD(CField, CField, fogPortalX),
      OV_FIELD(CField, CField, buildingPortalY), OV_FIELD(CField, CField, areaFlags),
      OV_FIELD(CField, CField, message),         OV_FIELD(CField, CField, objectType),
      OV_FIELD(CField, CField, objectAmount),    OV_FIELD(CField, CField, weaponOfObject),
      OV_FIELD(CField, CField, victoryPointsA),  OV_FIELD(CField, CField, victoryPointsB),
  };
  return table;
}

#undef OV_FIELD

}  // namespace ov
