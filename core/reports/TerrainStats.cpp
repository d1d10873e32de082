/*
 * Writes the terrain report as plain text and sends it to a file the user picks. The menu handler
 * gives WriteReportFile a callback, which runs only once a file was chosen and could be opened, so
 * a cancel builds no report. The callback walks the terrain table in slot order and appends one
 * block per slot to a single string. Effect and ammunition texts come from the document's own
 * tables, and the document is only read.
 */
#include "reports/TerrainStats.h"

#include <array>

#include "model/COVDoc.h"
#include "reports/NumberText.h"
#include "reports/ReportFile.h"
#include "reports/ReportText.h"

namespace ov {
namespace {

constexpr int kExplosionEffect = 4;
constexpr int kFireBallEffect = 11;
// A hits value of exactly this number marks terrain that cannot be destroyed; it is compared for
// equality, not as an upper limit.
constexpr int kIndestructible = 100;
const std::string kSeparator(31, '-');

// By the movement modifier index 0-7 (three bits, so always in the table).
const std::array<const char*, 8> kMovementLines = {
    "  Movement Modifier: x1", "  Movement Modifier: x1.5",
    "  Movement Modifier: x2", "  Movement Modifier: x2.5",
    "  Movement Modifier: x3", "  Movement Modifier: x3.5",
    "  Movement Modifier: x4", "  Impassable"};

// By the path value 1-3; 0 leaves no path and writes no line.
const std::array<const char*, 4> kPathLines = {nullptr, "  All units leave a path",
                                               "  Size 2 & 3 Units leave a path",
                                               "  Size 3 Units leave a path"};

// The side is twice the area less one, so it is odd for every area: 1 gives "1x1", 2 gives "3x3"
// and 3 gives "5x5".
std::string SquareSize(int area) {
  const std::string side = NumberText(2LL * area - 1);
  return side + "x" + side;
}

}  // namespace

// Adds to the end of `out` and keeps what is already there, so blocks can be chained. `slot` only
// numbers the heading; the values come from `t`.
void AppendTerrainBlock(std::string& out, const COVDoc& doc, int slot, const CTerrain& t) {
  WriteReportLine(out, "Terrain " + NumberText(slot) + ": " + t.name);
  WriteReportLine(out, kMovementLines[t.MovementModifierIndex() & 7]);
  if (const char* path = kPathLines[t.PathLeft() & 3]) WriteReportLine(out, path);
  // Indestructible terrain has no hits to show and nothing to change into, so both lines are left
  // out; 99 or 101 hits would print them.
  if (t.hits == kIndestructible) {
    WriteReportLine(out, "  Indestructible");
  } else {
    WriteReportLine(out, "  Hits : " + NumberText(t.hits));
    WriteReportLine(out, "  Changes to Terrain #" + NumberText(t.changesTo));
  }
  WriteReportLine(out, "  Diminishes Visibility by " + NumberText(t.visibilityReduction) + "%");
  WriteReportLine(out, "  Diminishes Fire Power by " + NumberText(t.firePowerReduction) + "%");
  WriteReportLine(out, "  Toughness : " + NumberText(t.toughness));
  WriteReportLine(out, "  Damage Save : " + NumberText(t.DamageSave()));
  if (t.Water()) WriteReportLine(out, "  Water");
  if (t.DoesntShowDead()) WriteReportLine(out, "  Doesn't Show Dead Units");
  if (t.BlocksFireAndScans()) WriteReportLine(out, "  Blocks all Weapon Fire and Thermal Scans");
  if (t.VehiclesBarred()) WriteReportLine(out, "  Vehicles Cannot Enter");
  if (t.NonVehiclesBarred()) WriteReportLine(out, "  Non-Vehicles cannot enter");

  // The attack details are written for dangerous terrain only; other terrain goes straight on to
  // the separator, whatever its damage fields hold.
  if (t.Dangerous()) {
    WriteReportLine(out, "  Dangerous Terrain");
    WriteReportLine(out, t.HiddenFromGamer() ? "    Hidden from Gamer" : "    Visible to Gamer");
    // By index; a damaged effect names its number instead of a text.
    WriteReportLine(out,
                    "    " + TableEntry(doc.effectDescriptions, t.damageEffect, "Unknown Effect"));
    // The damage area is printed for these two effects only, each under its own label.
    if (t.damageEffect == kExplosionEffect)
      WriteReportLine(out, "      Size of Explosion : " + SquareSize(t.DamageArea()));
    if (t.damageEffect == kFireBallEffect)
      WriteReportLine(out, "      Size of Fire Ball : " + SquareSize(t.DamageArea()));
    if (t.OnlyTriggersOnce()) WriteReportLine(out, "    Only attacks once");
    WriteReportLine(out, "    " + TableEntry(doc.ammoTypeNames, t.AmmoType(), "Unknown Ammo Type"));
    WriteReportLine(out, "    Strength : " + NumberText(t.damageStrength));
    WriteReportLine(
        out, "    Damage : " + NumberText(t.DamageMin()) + " - " + NumberText(t.DamageMax()));
    WriteReportLine(out, "    Save Modifier : " + NumberText(t.save));
    WriteReportLine(out, "    Stun Stats");
    WriteReportLine(out, "      Chance : " + NumberText(t.stunChance));
    WriteReportLine(out, "      Save     : " + NumberText(t.StunSave()));
    WriteReportLine(out, "      Duration : " + NumberText(t.StunDurationMin()) + " to " +
                             NumberText(t.StunDurationMax()) + " turn(s)");
    WriteReportLine(out, "    Chance of going off");
    WriteReportLine(out, "      Size 1 Unit : " + NumberText(t.triggerChanceSmall) + "%");
    WriteReportLine(out, "      Size 2 Unit : " + NumberText(t.triggerChanceMedium) + "%");
    WriteReportLine(out, "      Size 3 Unit : " + NumberText(t.triggerChanceLarge) + "%");
  }
  WriteReportLine(out, kSeparator);
}

std::string TerrainStatsText(const COVDoc& doc) {
  std::string out;
  // A rough 400 bytes per block saves repeated reallocation; a longer report still grows the
  // string.
  out.reserve(doc.terrainTypes.size() * 400);
  for (std::size_t slot = 0; slot < doc.terrainTypes.size(); ++slot)
    AppendTerrainBlock(out, doc, static_cast<int>(slot), doc.terrainTypes[slot]);
  return out;
}

}  // namespace ov

void COVDoc::OnWriteTerrainStats() {
  ov::WriteReportFile(dialogs(), "TerrainStats.txt",
                      [this] { return ov::TerrainStatsText(*this); });
}
