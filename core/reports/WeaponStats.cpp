/*
 * Turns the document's weapon table into a plain-text report. COVDoc's handler gives the
 * report-file writer a callback, which walks the weapon slots in order and appends each block to
 * one growing string. Within a block the weapon's flags and values decide which lines appear, so
 * blocks differ in length, and a row of dashes closes each one. The document and its weapons are
 * only read.
 */
#include "reports/WeaponStats.h"

#include <cstdio>

#include "model/COVDoc.h"
#include "reports/NumberText.h"
#include "reports/ReportFile.h"
#include "reports/ReportText.h"

namespace ov {
namespace {

// Effects that size their blast by the weapon's area of explosion.
constexpr int kExplosionEffect = 4;
constexpr int kFireBallEffect = 11;
// Compared for equality, so only an ammo value of exactly 500 prints as unlimited; 499 and 501
// print as ordinary counts.
constexpr int kUnlimitedAmmo = 500;
const std::string kSeparator(31, '-');

// The side is 2 x area - 1, which is odd for every area: 1 gives 1x1 and 3 gives 5x5. The 2LL
// makes the sum 64-bit, so a huge stored area cannot overflow an int.
std::string SquareSize(int area) {
  const std::string side = NumberText(2LL * area - 1);
  return side + "x" + side;
}

// "low - high", or the one number when both are equal.
std::string Span(long long low, long long high) {
  // The ends are not sorted: if the stored high is below the low, both print in the order given.
  return low == high ? NumberText(low) : NumberText(low) + " - " + NumberText(high);
}

}  // namespace

void AppendWeaponBlock(std::string& out, const COVDoc& doc, int slot, const CWeapons& w) {
  WriteReportLine(out, "Weapon " + NumberText(slot) + ": " + w.name);
  // Texts go by index; a damaged index names its number instead of a text.
  WriteReportLine(out, "  " + TableEntry(doc.shotDescriptions, w.shotType, "Unknown Shot Type"));
  // LaserColor is consulted only for a laser shot; other shot types get no colour line.
  if (w.IsLaserShot()) {
    switch (w.LaserColor()) {
      case CWeapons::kRed:
        WriteReportLine(out, "    Laser is Red");
        break;
      case CWeapons::kYellow:
        WriteReportLine(out, "    Laser is Yellow");
        break;
      case CWeapons::kGreen:
        WriteReportLine(out, "    Laser is Green");
        break;
      default:
        break;  // the fourth value of the field names no colour
    }
  }
  WriteReportLine(out, "  " + TableEntry(doc.effectDescriptions, w.shotEffect, "Unknown Effect"));
  // Both sized effects read the same explosionArea. Any other effect prints no size, even when the
  // field holds one.
  if (w.shotEffect == kExplosionEffect)
    WriteReportLine(out, "    Size of Explosion : " + SquareSize(w.explosionArea));
  if (w.shotEffect == kFireBallEffect)
    WriteReportLine(out, "    Size of Fire Ball : " + SquareSize(w.explosionArea));
  if (w.IgnoresTerrain()) WriteReportLine(out, "  Ignores Terrain");
  if (w.UsesSpotter()) WriteReportLine(out, "  Uses Spotter");
  // The case with both flags must come first, because either single test below would also match it
  // and print a different sentence. With neither flag set, no line appears.
  if (w.CannotAttackIfMoved() && w.CanAttackEvenIfCharged())
    WriteReportLine(out, "  Can only be used if Unit Charges");
  else if (w.CannotAttackIfMoved())
    WriteReportLine(out, "  Cannot be used if Unit Moves");
  else if (w.CanAttackEvenIfCharged())
    WriteReportLine(out, "  Can be used even if Unit Charges");
  WriteReportLine(out, "  Number of Attacks : " + Span(w.minShotsPerFiring, w.maxShotsPerFiring));
  WriteReportLine(out,
                  "  Ammo : " + TableEntry(doc.ammoTypeNames, w.ammoType, "Unknown Ammo Type"));
  if (w.ammo == kUnlimitedAmmo)
    WriteReportLine(out, "    Unlimited Attacks");
  else if (w.ammo == 1)
    WriteReportLine(out, "    Enough for 1 Attack");
  else
    WriteReportLine(out, "    Enough for " + NumberText(w.ammo) + " Attacks");

  WriteReportLine(out, "  Range");
  WriteReportLine(out, w.shortRange > 0 ? "    Short  : 0 - " + NumberText(w.shortRange)
                                        : std::string("    Short  : 0"));
  // Medium range: the squares between the end of short range and the start of long range.
  const int mediumFirst = w.shortRange + 1;
  // Short 5 and long 10 give a medium range of 6 - 9, and long 7 gives the single number 6. Long 6
  // leaves no square between (last 5 is below first 6), so the medium line is dropped.
  const int mediumLast = w.longRange - 1;
  if (mediumLast >= mediumFirst)
    WriteReportLine(out, "    Medium : " + Span(mediumFirst, mediumLast));
  WriteReportLine(out, "    Long   : " + Span(w.longRange, w.maxRange));
  WriteReportLine(out, "    Short Range To Hit Bonus : " + NumberText(w.ShortRangeToHitBonus()));
  WriteReportLine(out, "    Long Range To Hit Bonus  : " + NumberText(w.LongRangeToHitBonus()));

  WriteReportLine(out, "  Damage Strength : " + NumberText(w.damageStrength));
  // With a strength of 0 or less, the bonuses, damage, save and proration are left out, whatever
  // those fields hold.
  if (w.damageStrength > 0) {
    WriteReportLine(out, "    Short Range Damage Bonus : " + NumberText(w.shortRangeDamageBonus));
    WriteReportLine(out, "    Long Range Damage Bonus  : " + NumberText(w.longRangeDamageBonus));
    // Span is not used here, so both ends print even when they are equal.
    WriteReportLine(out, "    Damage : " + NumberText(w.MinDamagePerSquare()) + " - " +
                             NumberText(w.MaxDamagePerSquare()));
    WriteReportLine(out, "    Damage Save : " + NumberText(w.DamageSaveMod()));
    if (w.DamageProrated())
      WriteReportLine(out, "    Damage is prorated based on Unit's hits remaining");
  }

  WriteReportLine(out, "  Stun Chance : " + NumberText(w.stunChance));
  // Stun length and save print only when there is some chance to stun.
  if (w.stunChance > 0) {
    WriteReportLine(out, "    Turns will Stun : " + Span(w.StunTurnsMin(), w.StunTurnsMax()));
    WriteReportLine(out, "    StunSave : " + NumberText(w.StunSaveMod()));
  }
  // These lines carry no indent, unlike those above. The four target tests are independent, so a
  // weapon can print several of them or none.
  if (w.ModifiedByStrength()) WriteReportLine(out, "Modified by Unit Strength");
  if (w.IsEffectiveOn(CWeapons::kBiological)) WriteReportLine(out, "Effective on Biological Units");
  if (w.IsEffectiveOn(CWeapons::kMechanical)) WriteReportLine(out, "Effective on Mechanical Units");
  if (w.IsEffectiveOn(CWeapons::kVehicles)) WriteReportLine(out, "Effective on Vehicles");
  if (w.IsEffectiveOn(CWeapons::kNonVehicles)) WriteReportLine(out, "Effective on Non-vehicles");

  // Plain decimal, not NumberText: an unset location shows as -1,-1 and 49,49.
  // Sums in 64 bits so a damaged position cannot overflow.
  char location[96];
  // The second corner is the first plus 50 on both axes: 100,200 is followed by 150,250. snprintf
  // cuts a text that would not fit the buffer.
  std::snprintf(location, sizeof location, "Bitmap Location (%lld,%lld)-(%lld,%lld)",
                static_cast<long long>(w.iconX), static_cast<long long>(w.iconY), w.iconX + 50LL,
                w.iconY + 50LL);
  WriteReportLine(out, location);
  WriteReportLine(out, kSeparator);
}

std::string WeaponStatsText(const COVDoc& doc) {
  std::string out;
  // Room for about 900 characters a weapon, reserved to spare repeated regrowth. It is an
  // estimate, not a limit: the string still grows if the blocks are longer.
  out.reserve(doc.weapons.size() * 900);
  for (std::size_t slot = 0; slot < doc.weapons.size(); ++slot)
    AppendWeaponBlock(out, doc, static_cast<int>(slot), doc.weapons[slot]);
  return out;
}

}  // namespace ov

void COVDoc::OnWriteWeaponStats() {
  // The text is built inside the callback, so no report exists until WriteReportFile calls it.
  ov::WriteReportFile(dialogs(), "WeaponStats.txt", [this] { return ov::WeaponStatsText(*this); });
}
