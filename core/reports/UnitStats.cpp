/*
 * Writes the unit report: one text block per unit, made of a heading with whole-unit values and
 * then one part per stance. AppendUnitBlock is shared by the template report here and the army
 * report, so the slot number, transport capacity and stance comparison come in through its
 * options. Each stance part is written top to bottom by AppendStanceBlock, which hands weapons,
 * death explosion and sounds to helpers. The helpers append to the same string, so the order of
 * the calls is the order of the lines. Helpers that return a null text make the caller skip that
 * line.
 */
#include "reports/UnitStats.h"

#include "model/COVDoc.h"
#include "reports/NumberText.h"
#include "reports/ReportFile.h"
#include "reports/ReportText.h"

namespace ov {
namespace {

const std::string kSeparator(31, '-');
const std::string kStanceRule = "    " + std::string(15, '-');

// Where a size-2 or size-3 unit carries a weapon, by the slot's placement bits.
const char* PlacementLine(int size, int placement) {
  // Row by row from the front, two to a row: placement 2 is the back left.
  static const char* const kSize2[] = {
      "        Weapon Placed Front Left", "        Weapon Placed Front Right",
      "        Weapon Placed Back Left", "        Weapon Placed Back Right"};
  // Three to a row, so placement is row * 3 + column: 5 is row 1, column 2, the middle right.
  static const char* const kSize3[] = {
      "        Weapon Placed Front Left",    "        Weapon Placed Front Middle",
      "        Weapon Placed Front Right",   "        Weapon Placed Middle Left",
      "        Weapon Placed in the Middle", "        Weapon Placed Middle Right",
      "        Weapon Placed Back Left",     "        Weapon Placed Back Middle",
      "        Weapon Placed Back Right"};
  // The range is checked per size because the tables differ in length: placement 5 is valid for
  // size 3 but lies past the end for size 2. Any other size gives null and no line.
  if (size == 2 && placement >= 0 && placement < 4) return kSize2[placement];
  if (size == 3 && placement >= 0 && placement < 9) return kSize3[placement];
  return nullptr;
}

// The viewing arc in degrees: 0 blind, multiples of 45 up to 360; any other
// value writes no line.
const char* ViewingArcLine(int degrees) {
  static const char* const kLines[] = {
      "    Viewing Arc : Blind",       "    Viewing Arc : 45 Degrees",
      "    Viewing Arc : 90 Degrees",  "    Viewing Arc : 135 Degrees",
      "    Viewing Arc : 180 Degrees", "    Viewing Arc : 225 Degrees",
      "    Viewing Arc : 270 Degrees", "    Viewing Arc : 315 Degrees",
      "    Viewing Arc : 360 Degrees"};
  // The remainder test keeps values between two steps, such as 100, from being rounded down to a
  // neighbouring line; 135 passes and picks entry 3.
  if (degrees < 0 || degrees > 360 || degrees % 45 != 0) return nullptr;
  return kLines[degrees / 45];
}

// The stance-change cost counts quarter movement points; shown with two
// decimals: 0.00, 0.25, ... 31.75 for the seven bits.
std::string StanceChangeCost(int quarters) {
  // Works in whole hundredths to avoid floating point: 127 quarters give 3175, well inside the
  // range NumberText prints as digits.
  const std::string hundredths = NumberText(quarters * 25LL);
  // Pads to at least three digits so that one is left before the point: 1 quarter gives "25", then
  // "025", then "0.25". The size test comes before the subtraction because the sizes are unsigned
  // and would wrap for longer numbers.
  std::string digits(hundredths.size() < 3 ? 3 - hundredths.size() : 0, '0');
  digits += hundredths;
  std::string text = digits.substr(0, digits.size() - 2);
  text += '.';
  text += digits.substr(digits.size() - 2);
  return text;
}

// The name of weapon `number`, or a note for a number the table does not have
// (a damaged file can hold 200 to 254 in a slot).
std::string WeaponName(const COVDoc& doc, int number) {
  if (number >= 0 && static_cast<std::size_t>(number) < doc.weapons.size())
    return doc.weapons[number].name;
  return "Unknown Weapon";
}

// Mind the index order: the slot arrays take the slot first and the stance second, while CanDrop,
// CanFill and Placement take the stance first.
void AppendWeaponSlots(std::string& out, const COVDoc& doc, const CUnitStats& u, int s) {
  bool anyWeapon = false;
  for (int k = 0; k < CUnitStats::kWeaponSlots; ++k) {
    const int number = u.slotWeapon[k][s];
    // An empty slot still gets its own line and its drop and pick-up notes, but skips the weapon
    // details and does not count as a weapon.
    if (number == CUnitStats::kEmptySlot) {
      WriteReportLine(out, "Empty Slot " + NumberText(k));
      if (u.CanDrop(s, k)) WriteReportLine(out, "  Weapon can be dropped from this slot");
      if (u.CanFill(s, k)) WriteReportLine(out, "  Weapon can be picked up into this slot");
      continue;
    }
    // Any other number, even one that names no weapon, is shown as the slot holds it.
    anyWeapon = true;
    WriteReportLine(out, "      Weapon " + NumberText(k) + " : " + WeaponName(doc, number) + " (#" +
                             NumberText(number) + ")");
    if (u.CanDrop(s, k)) WriteReportLine(out, "        Weapon can be dropped from this slot");
    if (u.CanFill(s, k)) WriteReportLine(out, "        Weapon can be picked up into this slot");
    // Groups are stored from 0 and shown from 1.
    WriteReportLine(out, "        Weapon Grouping  : " + NumberText(u.slotGroup[k][s] + 1));
    WriteReportLine(out, "        Firing Arc       : " + ArcText(u.slotArcStart[k][s]) + " to " +
                             ArcText(u.slotArcEnd[k][s]) + " degrees");
    // Size 1 units get no placement line, since PlacementLine returns null for them.
    if (const char* placed = PlacementLine(u.Size(s), u.Placement(s, k)))
      WriteReportLine(out, placed);
  }
  // This follows the "Empty Slot" lines rather than replacing them, so a stance without weapons
  // shows both.
  if (!anyWeapon) WriteReportLine(out, "      None");
}

void AppendDeathExplosion(std::string& out, const CUnitStats& u, int s) {
  const int scene = u.DeathScene(s);
  // Scene 0 means no explosion, so the stored strength, save and damage are not shown at all.
  if (scene == 0) return;
  static const char* const kChanceTexts[] = {"% chance of 1x1 explosion on death",
                                             "% chance of 3x3 explosion on death",
                                             "% chance of 5x5 explosion on death"};
  // Scenes 1 to 3 pick the 1x1, 3x3 and 5x5 texts. A higher scene has no text and skips only this
  // line; the values below are still written.
  if (scene >= 1 && scene <= 3)
    WriteReportLine(out, "    " + NumberText(u.deathSceneChance[s]) + kChanceTexts[scene - 1]);
  // The four values are stored biased by 100.
  WriteReportLine(out, "      Strength       : " + NumberText(u.deathStrength[s] - 100));
  WriteReportLine(out, "      Save           : " + NumberText(u.deathSave[s] - 100));
  WriteReportLine(out, "      Damage Min/Max : " + NumberText(u.deathDamageMin[s] - 100) + "/" +
                           NumberText(u.deathDamageMax[s] - 100));
}

// The label brings its own indent, padding and colon; an empty file name is shown as "Default".
void AppendSound(std::string& out, const char* label, const std::string& file) {
  WriteReportLine(out, std::string(label) + (file.empty() ? std::string("Default") : file));
}

// `s` is the stance index, 0 or 1, and is shown as 1 or 2. The vehicle and transport tests take no
// stance, so both stances of a unit take the same branch there.
void AppendStanceBlock(std::string& out, const COVDoc& doc, const CUnitStats& u, int s) {
  WriteReportLine(out, "  Stance : " + NumberText(s + 1));
  WriteReportLine(out, kStanceRule);
  WriteReportLine(out, "    " + u.name[s]);
  WriteReportLine(out, kStanceRule);
  if (u.IsHoverer(s)) WriteReportLine(out, "    Hoverer");
  // The stance's rammer flag alone is not enough: a non-vehicle with it set gets no line.
  if (u.IsRammer(s) && u.IsVehicle()) WriteReportLine(out, "    Rammer");
  if (u.IsBoat(s)) WriteReportLine(out, "    Boat");
  if (u.CanEnterWater(s)) WriteReportLine(out, "    Can Enter Water");
  WriteReportLine(out, "    ZQMUnits.bmp Location : (" + NumberText(u.graphicX[s]) + "," +
                           NumberText(u.graphicY[s]) + ")");
  WriteReportLine(out, "    ZQMUnitPortraits.bmp Location : (" + NumberText(u.portraitX[s]) + "," +
                           NumberText(u.portraitY[s]) + ")");
  WriteReportLine(out, "    Size : " + NumberText(u.Size(s)));
  WriteReportLine(out, "    Shooting Skill : " + NumberText(u.weaponSkill[s]));
  WriteReportLine(out, "    Weapons");
  AppendWeaponSlots(out, doc, u, s);

  if (const char* arc = ViewingArcLine(u.viewingArc[s])) WriteReportLine(out, arc);
  // Movement is a whole number and the decimals are fixed text, so 6 reads "6.00"; acceleration is
  // shown the same way.
  WriteReportLine(out, "    Movement : " + NumberText(u.movement[s]) + ".00");
  if (u.IgnoresMovementModifiers(s)) WriteReportLine(out, "    Ignores Movement Modifiers");
  if (u.IgnoresDangerousTerrain(s)) WriteReportLine(out, "    Ignores Dangerous Terrain");
  if (u.IsVehicle()) {
    WriteReportLine(out, "    Vehicle Stats");
    WriteReportLine(out, "      Acceleration : " + NumberText(u.acceleration[s]) + ".00");
    WriteReportLine(out, "      Turn Ratio : " + NumberText(u.turningRatio[s]));
  } else {
    WriteReportLine(out, "    Endurance Recovery : " + NumberText(u.enduranceRecovery[s]));
  }
  WriteReportLine(out, "    Stealth : " + NumberText(u.stealth[s]));
  // The stored morale byte: 21 never panics, 0-20 is the modifier plus 10, and
  // a damaged byte above 21 shows a modifier of 0.
  const int morale = u.morale[s];
  // The never-panics value is tested first, or it would fall into the modifier branch and read 0.
  // A stored 7 shows -3, and 20 shows 10.
  if (morale == CUnitStats::kNeverRoutsByte)
    WriteReportLine(out, "    Doesn't Panic");
  else
    WriteReportLine(out, "    Morale Modifier : " + NumberText(morale <= 20 ? morale - 10 : 0));
  if (!u.AffectedByGas(s)) WriteReportLine(out, "    Not Affected By Gas");
  if (u.HasThermalScanner(s)) {
    WriteReportLine(out, "    Has a Thermal Scanner");
    WriteReportLine(out, "      Range : 1 - " + NumberText(u.scanRange[s]));
  }
  // A distance of 0 means the stance inspires nobody, so the modifier is left out too.
  if (u.inspirationDistance[s] > 0) {
    WriteReportLine(out, "    Inspiration");
    WriteReportLine(out, "      Modifier : " + NumberText(u.InspirationModifier(s)));
    WriteReportLine(out, "      Range : 1 - " + NumberText(u.inspirationDistance[s]));
  }
  WriteReportLine(out, "    Chance of Regenerating Hits : " + NumberText(u.regenChance[s]) + "%");
  // The chance is always written, even at 0%, but the hits regained only matter when regeneration
  // can happen.
  if (u.regenChance[s] > 0)
    WriteReportLine(out, "      Min/Max Hits Regained per turn : " + NumberText(u.regenMin[s]) +
                             "/" + NumberText(u.regenMax[s]));
  WriteReportLine(out, "    Victory Point Worth : " + NumberText(u.VictoryPointsValue(s)) + "%");
  WriteReportLine(out, u.IsBiological(s) ? "    Biological Entity" : "    Non-Biological Entity");
  const int shadow = u.ShadowHeight(s);
  WriteReportLine(out, shadow == 0 ? std::string("    Casts No Shadow")
                                   : "    Shadow Height : " + NumberText(shadow));
  if (!u.ShowsOnThermalScans(s)) WriteReportLine(out, "    Does not show on Thermal Scan");

  WriteReportLine(out, "    Toughness");
  WriteReportLine(out, "      Front   : " + NumberText(u.toughnessFront[s]));
  WriteReportLine(out, "      Side    : " + NumberText(u.toughnessSide[s]));
  WriteReportLine(out, "      Rear    : " + NumberText(u.toughnessRear[s]));
  WriteReportLine(out, "      Average : " + NumberText(u.AverageToughness(s)));
  WriteReportLine(out, "      Toughness Modifiers By Ammo");
  // The ammunition type is the first index and the stance the second; the loop runs over the fixed
  // type count, and TableEntry covers a shorter name table.
  for (int a = 0; a < CUnitStats::kAmmoTypes; ++a)
    WriteReportLine(out, "        " + TableEntry(doc.ammoTypeNames, a, "Unknown Ammo Type") +
                             " : " + NumberText(u.ammoToughness[a][s]) + "%");
  WriteReportLine(out, "    Damage Save : " + NumberText(u.damageSave[s]));
  WriteReportLine(out, "    Stun Save   : " + NumberText(u.stunSave[s]));
  WriteReportLine(out, "    Weapon Strength Modifier : " + NumberText(u.weaponStrengthMod[s]));
  WriteReportLine(out,
                  u.IsTransportable(s) ? "    Can Be Transported" : "    Cannot Be Transported");
  if (u.IsTransport()) {
    WriteReportLine(out, "    % Transportees Rearmed: " + NumberText(u.rearmsPerTurn[s]));
    WriteReportLine(out, "    % Transportees Repaired: " + NumberText(u.repairsPerTurn[s]));
  }
  AppendDeathExplosion(out, u, s);
  WriteReportLine(out, u.CanHoldRecoverObject(s) ? "    Can hold a Recover Object"
                                                 : "    Cannot hold a Recover Object");
  WriteReportLine(
      out, u.CanOccupyObjective(s) ? "    Can Occupy Objectives" : "    Cannot Occupy Objectives");
  AppendSound(out, "    Acknowledge Sound : ", u.soundAcknowledge[s]);
  AppendSound(out, "    Dying Sound       : ", u.soundDying[s]);
  AppendSound(out, "    Panic Sound       : ", u.soundPanic[s]);
  AppendSound(out, "    Recover Sound     : ", u.soundRecover[s]);
  // Only the bits under kStanceCostMask are the cost, so the mask must stay: a masked 6 reads
  // "1.50". A stance that cannot be left shows no cost.
  if (u.CanChangeStance(s))
    WriteReportLine(out, "    MPs to Change Stance : " +
                             StanceChangeCost(u.stanceChange[s] & CUnitStats::kStanceCostMask));
  else
    WriteReportLine(out, "    Cannot Change from this Stance");
  // A line holding one space ends the stance part.
  WriteReportLine(out, " ");
}

}  // namespace

// Turns an arc step of 45 degrees into a signed angle. Steps 0 to 4 run from "+0" to "+180";
// higher steps count back from a full turn of 8, so 5 gives "-135" and 7 gives "-45".
std::string ArcText(long long steps) {
  if (steps < 0 || steps > 4) return NumberText(45 * (steps - 8));
  std::string text = "+";
  text += NumberText(45 * steps);
  return text;
}

// The caller works out the options, because this function sees only the shared unit values and not
// which slot they came from. The capacity is used for transports only.
void AppendUnitBlock(std::string& out, const COVDoc& doc, const CUnitStats& u,
                     const UnitBlockOptions& options) {
  WriteReportLine(out, "Unit " + NumberText(options.number));
  WriteReportLine(out, "  Point Worth : " + NumberText(u.points));
  WriteReportLine(out, "  Hits : " + NumberText(u.wounds));
  WriteReportLine(out, u.IsVehicle() ? "  Vehicle" : "  Non-Vehicle");
  if (u.IsTransport()) {
    WriteReportLine(out, "  Transport");
    WriteReportLine(out, "  # Can Carry : " + NumberText(options.capacity));
  }
  AppendStanceBlock(out, doc, u, 0);
  // The caller's flag decides this, and no comparison is made here; a wrong flag would hide the
  // second stance's values.
  if (options.secondStanceIdentical)
    WriteReportLine(out, "  Second Stance Identical to First");
  else
    AppendStanceBlock(out, doc, u, 1);
  WriteReportLine(out, kSeparator);
}

std::string UnitStatsText(const COVDoc& doc) {
  std::string out;
  // Sized for about 5000 bytes per block to limit reallocation; it is not a limit on the text.
  out.reserve(doc.unitTemplates.size() * 5000);
  for (std::size_t slot = 0; slot < doc.unitTemplates.size(); ++slot) {
    const CUnit& t = doc.unitTemplates[slot];
    AppendUnitBlock(out, doc, t,
                    {static_cast<int>(slot), t.TransportCapacity(), t.StancesIdentical()});
  }
  return out;
}

}  // namespace ov

// WriteReportFile calls the callback before it returns, so capturing `this` does not outlive the
// call.
void COVDoc::OnWriteUnitStats() {
  ov::WriteReportFile(dialogs(), "UnitStats.txt", [this] { return ov::UnitStatsText(*this); });
}
