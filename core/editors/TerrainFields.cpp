// The terrain editor's store, load, copy, default and import rules.
#include "editors/TerrainFields.h"

#include <algorithm>

#include "model/COVDoc.h"
#include "modes/TerrainPalette.h"

namespace ov {

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot <= kLastTerrainSlot; }

// An unsigned byte with limits; the value is compared as entered.
uint8_t Limited(int value, int min, int max) {
  // Clamped before the cast: with limits 0 and 100 an entered 300 becomes 100, whereas casting
  // first would wrap it to 44.
  return static_cast<uint8_t>(std::clamp(value, min, max));
}

// Everything but the name and the changes-to value, with the limits of the dialog.
void StoreValues(CTerrain& t, const TerrainFields& f) {
  t.toughness = Limited(f.toughness, 1, 100);
  t.save = Limited(f.save, 0, 100);
  t.SetMovementModifierIndex(f.movementModifier);
  t.SetPathLeft(f.pathLeft);
  t.hits = Limited(f.hits, 0, 100);
  t.visibilityReduction = Limited(f.visibilityReduction, 0, 100);
  t.firePowerReduction = Limited(f.firePowerReduction, 0, 100);
  t.triggerChanceSmall = Limited(f.triggerChanceSmall, 0, 100);
  t.triggerChanceMedium = Limited(f.triggerChanceMedium, 0, 100);
  t.triggerChanceLarge = Limited(f.triggerChanceLarge, 0, 100);
  t.SetBlocksFireAndScans(f.blocksFireAndScans);
  t.SetWater(f.water);
  t.SetDoesntShowDead(f.doesntShowDead);
  // The dialog asks who can enter while the record stores who is barred, hence the negation here
  // and in the next line.
  t.SetVehiclesBarred(!f.vehiclesCanEnter);
  t.SetNonVehiclesBarred(!f.nonVehiclesCanEnter);
  t.SetDangerous(f.dangerous);
  t.SetHiddenFromGamer(f.hiddenFromGamer);
  t.SetOnlyTriggersOnce(f.onlyTriggersOnce);
  const bool effectShown = f.damageEffect >= 0 && f.damageEffect < int(kTerrainEffectItems.size());
  t.damageEffect = uint8_t(effectShown ? f.damageEffect : kEffectWithNoItem);
  // The dialog counts ammunition types from 1 and the record from 0, so 1 is stored as 0. A number
  // outside 1..kAmmoTypes selects the last type.
  t.SetAmmoType(f.ammoType >= 1 && f.ammoType <= kAmmoTypes ? f.ammoType - 1 : kAmmoTypes - 1);
  // With no size shown the terrain keeps its own.
  if (f.damageArea >= 0 && f.damageArea <= 2) t.SetDamageArea(f.damageArea + 1);
  t.damageStrength = Limited(f.damageStrength, 0, 100);
  t.SetDamageSave(f.damageSave);
  t.SetDamageMin(f.damageMin);
  // Reads back the minimum just stored, so SetDamageMin has to run first. With a stored minimum of
  // 20 an entered maximum of 5 becomes 20.
  t.SetDamageMax(std::max(std::clamp(f.damageMax, -100, 100), t.DamageMin()));
  t.stunChance = Limited(f.stunChance, 0, 100);
  t.SetStunSave(f.stunSave);
  // Each kept to 1..15; a minimum above the maximum stays.
  TerrainFields stun = f;
  // Works on a copy because the caller's fields are const here; CopyTerrainFieldsToRange corrects
  // the shown fields itself.
  ShowStoredStunDurations(stun);
  t.SetStunDurationMin(stun.stunDurationMin);
  t.SetStunDurationMax(stun.stunDurationMax);
}

}  // namespace

std::string TerrainCoordinatesText(int slot, int narrowSheet) {
  const SheetPoint p = TerrainTileOrigin(slot, narrowSheet);
  const auto n = [](int v) { return std::to_string(v); };
  return "Bitmap Coordinates:  (" + n(p.x) + "," + n(p.y) + ")-(" + n(p.x + kTerrainTileSize) +
         "," + n(p.y + kTerrainTileSize) + ")";
}

std::string TerrainName(const COVDoc& doc, int slot) {
  // A slot outside the table has an empty name, so callers need no check of their own.
  return ValidSlot(slot) ? doc.terrainTypes[size_t(slot)].name : std::string();
}

TerrainFields LoadTerrainFields(const COVDoc& doc, int slot) {
  // A slot outside the table shows the values of a newly constructed terrain instead of reading
  // past the end.
  const CTerrain t = ValidSlot(slot) ? doc.terrainTypes[size_t(slot)] : CTerrain();
  TerrainFields f;
  f.slot = slot;
  f.name = t.name;
  // A terrain whose target is no valid slot is shown as changing to itself.
  f.changesTo = ValidSlot(t.changesTo) ? t.changesTo : slot;
  f.changesToName = TerrainName(doc, f.changesTo);
  f.coordinatesText = TerrainCoordinatesText(slot, doc.narrowTerrainSheet);
  f.toughness = t.toughness;
  f.save = t.save;
  f.movementModifier = t.MovementModifierIndex();
  f.pathLeft = t.PathLeft();
  f.hits = t.hits;
  f.visibilityReduction = t.visibilityReduction;
  f.firePowerReduction = t.firePowerReduction;
  f.triggerChanceSmall = t.triggerChanceSmall;
  f.triggerChanceMedium = t.triggerChanceMedium;
  f.triggerChanceLarge = t.triggerChanceLarge;
  f.blocksFireAndScans = t.BlocksFireAndScans();
  f.water = t.Water();
  f.doesntShowDead = t.DoesntShowDead();
  f.vehiclesCanEnter = t.VehiclesCanEnter();
  f.nonVehiclesCanEnter = t.NonVehiclesCanEnter();
  f.dangerous = t.Dangerous();
  f.hiddenFromGamer = t.HiddenFromGamer();
  f.onlyTriggersOnce = t.OnlyTriggersOnce();
  // A damaged effect past the list, or a size of 0, shows no item.
  f.damageEffect = t.damageEffect < kTerrainEffectItems.size() ? t.damageEffect : -1;
  f.ammoType = t.AmmoType() + 1;
  // Stored sizes 1..3 are shown as items 0..2. A stored 0 gives -1, which StoreValues takes as no
  // choice and leaves the record's size alone.
  f.damageArea = t.DamageArea() - 1;
  f.damageStrength = t.damageStrength;
  f.damageSave = t.DamageSave();
  f.damageMin = t.DamageMin();
  f.damageMax = t.DamageMax();
  f.stunChance = t.stunChance;
  f.stunSave = t.StunSave();
  f.stunDurationMin = t.StunDurationMin();
  f.stunDurationMax = t.StunDurationMax();
  return f;
}

// Stores the dialog's own slot. Unlike the copying variant below it always writes the changes-to
// value, and an invalid target becomes the slot itself.
void StoreTerrainFields(COVDoc& doc, int slot, const TerrainFields& fields) {
  if (!ValidSlot(slot)) return;
  CTerrain& t = doc.terrainTypes[size_t(slot)];
  t.name = fields.name;
  t.changesTo = ValidSlot(fields.changesTo) ? fields.changesTo : slot;
  StoreValues(t, fields);
}

void StoreCopiedTerrainFields(COVDoc& doc, int slot, const TerrainFields& fields,
                              bool includeChangesTo) {
  if (!ValidSlot(slot)) return;
  CTerrain& t = doc.terrainTypes[size_t(slot)];
  t.name = fields.name;
  if (includeChangesTo) {
    // The target's old value counts here: one that holds -1 is set to its own slot even if the
    // fields name a valid terrain. Otherwise a valid target from the fields is taken over.
    if (t.changesTo == -1 || !ValidSlot(fields.changesTo))
      t.changesTo = slot;
    else
      t.changesTo = fields.changesTo;
  }
  StoreValues(t, fields);
}

int CopyTerrainFieldsToRange(COVDoc& doc, TerrainFields& fields, int first, int last, int step,
                             bool includeChangesTo) {
  // A bad range or step writes nothing, returns 0 and leaves `fields` untouched.
  if (!ValidSlot(first) || !ValidSlot(last) || first > last || step < 0 || step > kMaxCopyStep)
    return 0;
  // Step 0, or a range of one slot, writes the first slot alone.
  const int stride = step == 0 || first == last ? last - first + 1 : step;
  int written = 0;
  for (int s = first; s <= last; s += stride) {
    StoreCopiedTerrainFields(doc, s, fields, includeChangesTo);
    ++written;
  }
  // Brings the caller's fields in line with the durations that were stored, so the dialog shows
  // what the records hold.
  ShowStoredStunDurations(fields);
  return written;
}

void ShowStoredStunDurations(TerrainFields& fields) {
  fields.stunDurationMin = std::clamp(fields.stunDurationMin, 1, 15);
  fields.stunDurationMax = std::clamp(fields.stunDurationMax, 1, 15);
}

bool CopyTerrainStats(COVDoc& doc, int source, int target, bool includeChangesTo) {
  if (!ValidSlot(source) || !ValidSlot(target)) return false;
  // Taken by value, so the source stays unchanged while the target is written, even when both are
  // the same slot.
  const CTerrain from = doc.terrainTypes[size_t(source)];
  CTerrain& to = doc.terrainTypes[size_t(target)];
  to.name = from.name;
  to.hits = from.hits;
  to.toughness = from.toughness;
  to.save = from.save;
  to.SetMovementModifierIndex(from.MovementModifierIndex());
  to.SetPathLeft(from.PathLeft());
  to.visibilityReduction = from.visibilityReduction;
  to.firePowerReduction = from.firePowerReduction;
  to.SetBlocksFireAndScans(from.BlocksFireAndScans());
  to.SetWater(from.Water());
  to.SetDoesntShowDead(from.DoesntShowDead());
  to.SetVehiclesBarred(from.VehiclesBarred());
  to.SetNonVehiclesBarred(from.NonVehiclesBarred());
  to.SetDangerous(from.Dangerous());
  to.SetHiddenFromGamer(from.HiddenFromGamer());
  to.SetOnlyTriggersOnce(from.OnlyTriggersOnce());
  to.damageEffect = from.damageEffect;
  to.SetAmmoType(from.AmmoType());
  to.SetDamageArea(from.DamageArea());  // a size of 0 becomes 1
  to.damageStrength = from.damageStrength;
  // The save, minimum and maximum go over as stored, without the dialog's limits that StoreValues
  // applies.
  to.damageSave = from.damageSave;
  to.damageMin = from.damageMin;
  to.damageMax = from.damageMax;
  to.stunChance = from.stunChance;
  to.stunDuration = from.stunDuration;
  to.stunSave = from.stunSave;
  to.triggerChanceSmall = from.triggerChanceSmall;
  to.triggerChanceMedium = from.triggerChanceMedium;
  to.triggerChanceLarge = from.triggerChanceLarge;
  // Copied as it is, -1 included, unlike StoreCopiedTerrainFields, which puts the slot's own
  // number in place of an invalid target.
  if (includeChangesTo) to.changesTo = from.changesTo;
  return true;
}

void StoreTerrainChangesTo(COVDoc& doc, int slot, int changesTo) {
  if (!ValidSlot(slot)) return;
  doc.terrainTypes[size_t(slot)].changesTo = ValidSlot(changesTo) ? changesTo : slot;
}

void StoreTerrainName(COVDoc& doc, int slot, const std::string& name) {
  if (ValidSlot(slot)) doc.terrainTypes[size_t(slot)].name = name;
}

void DefaultTerrain(COVDoc& doc, int slot) {
  if (!ValidSlot(slot)) return;
  CTerrain& t = doc.terrainTypes[size_t(slot)];
  t.SetDefaults();
  // The number in the name is the slot's own, for example "EmptyTerrainSlot#12", so the defaults
  // of two slots differ in name.
  t.name = "EmptyTerrainSlot#" + std::to_string(slot);
}

void DefaultAllTerrain(COVDoc& doc) {
  for (int s = 0; s <= kLastTerrainSlot; ++s) DefaultTerrain(doc, s);
}

bool ImportTerrain(COVDoc& doc, const ImportFields& fields) {
  if (!ImportFieldsValid(fields, kLastTerrainSlot)) return false;
  // OnLoadTerrain takes no arguments, so the range has to be in the document before the call. The
  // true returned below says that the fields were valid, not that a file was loaded.
  doc.terrainImportRange = {fields.first, fields.last, fields.start};
  doc.OnLoadTerrain();
  return true;
}

void ShowTerrainEdits(COVDoc& doc) {
  // Cleared before the views are told to update, so that the field image is already marked out of
  // date when they respond.
  doc.fieldImageValid = 0;
  doc.view().UpdateAllViews();
}

}  // namespace ov
