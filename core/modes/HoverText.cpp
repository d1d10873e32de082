// The status-bar text while the pointer moves over the battlefield view: the
// square, its tile and what the current mode cares about there, or the unit of a
// roster slot in the Pick Army modes.

#include <string>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "reports/NumberText.h"

namespace {

using ov::NumberText;

std::string UnitNames(const CArmy& unit) { return unit.name[0] + " / " + unit.name[1]; }

// The detail for the current Draw tool; an empty string makes SquareHoverText leave the detail
// out.
std::string DrawDetail(const COVDoc& doc, int x, int y) {
  const CField& f = doc.battlefield;
  switch (doc.drawLayer) {
    case COVDoc::kToolBuildings:
      return f.Building(x, y) ? "Building" : "";
    case COVDoc::kToolFog:
      return f.Fog(x, y) ? "Fog" : "";
    case COVDoc::kToolSetupA:
      return f.HasArea(x, y, CField::kSetupA) ? "Side A Setup Area" : "";
    case COVDoc::kToolSetupB:
      return f.HasArea(x, y, CField::kSetupB) ? "Side B Setup Area" : "";
    case COVDoc::kToolObjects: {
      const int type = f.ObjectType(x, y);
      const std::string amount = NumberText(f.ObjectAmount(x, y));
      // The range check comes before the subtraction because the difference indexes ammoTypeNames:
      // type kFirstAmmo + 2 reads entry 2, and kArmor itself is no longer ammo.
      if (type >= CField::kFirstAmmo && type < CField::kArmor)
        return "Ammo: " + doc.ammoTypeNames[type - CField::kFirstAmmo] + " (" + amount + ")";
      if (type == CField::kArmor) return "Armor: +" + amount + "%";
      // A damaged slot shows as the weapon it reads as; hovering leaves the square alone.
      if (type == CField::kWeapon)
        return "Weapon: " + doc.weapons[f.PeekObjectWeapon(x, y)].name + " (" + amount + ")";
      return "";
    }
    case COVDoc::kToolMessages:
      return std::string(f.Message(x, y));
    default:
      return "";
  }
}

std::string PlaceArmyDetail(const COVDoc& doc, int x, int y) {
  // Any mode but Place Army A counts as side B here, so this must be called in the two Place Army
  // modes only, as SquareHoverText does.
  const uint8_t area = doc.mode == COVDoc::kModePlaceArmyA ? CField::kSetupA : CField::kSetupB;
  std::string d;
  // The setup area is named only while it is displayed; a unit on the square is named either way.
  if (doc.showSetupArea == 1 && doc.battlefield.HasArea(x, y, area)) d = "Setup Area";
  const int u = doc.UnitAt(x, y);
  if (u != -1) {
    d += d.empty() ? "Unit " : ", Unit ";
    d += NumberText(u) + ": " + UnitNames(*doc.armyUnits[u]);
  }
  return d;
}

std::string EndingDetail(const COVDoc& doc, int x, int y) {
  const CField& f = doc.battlefield;
  std::string d;
  // Puts a comma before every part but the first, since a square can carry several marks at once.
  auto add = [&d](const std::string& part) { d += (d.empty() ? "" : ", ") + part; };
  if (f.HasArea(x, y, CField::kObjectiveA1)) add("Side A Objective 1");
  if (f.HasArea(x, y, CField::kObjectiveA2)) add("Side A Objective 2");
  if (f.HasArea(x, y, CField::kObjectiveB1)) add("Side B Objective 1");
  if (f.HasArea(x, y, CField::kObjectiveB2)) add("Side B Objective 2");
  // The result works as a pair of bits, 1 for side A and 2 for side B, so 3 means both; other
  // values add nothing.
  switch (f.RecoverSides(x, y)) {
    case 1:
      add("Recover Object(A)");
      break;
    case 2:
      add("Recover Object(B)");
      break;
    case 3:
      add("Recover Object(Both)");
      break;
    default:
      break;
  }
  if (f.VictoryPointsA(x, y) != 0) add("Side A VPs:" + NumberText(f.VictoryPointsA(x, y)));
  if (f.VictoryPointsB(x, y) != 0) add("Side B VPs:" + NumberText(f.VictoryPointsB(x, y)));
  return d;
}

}  // namespace

// No value means the status bar can keep its text, because the pointer is off the field or still
// over the same square or slot. An empty string is a real answer, as over an empty roster slot,
// and replaces the old text.
std::optional<std::string> COVDoc::HoverText(int px, int py) {
  // This has to precede the division below, which rounds toward zero and would count a pixel just
  // left of the field as column 0.
  if (px < 0 || py < 0 || px >= fieldPixelWidth || py >= fieldPixelHeight) return std::nullopt;

  if (mode == kModePickArmyA || mode == kModePickArmyB) {
    const int slot = ov::RosterSlotAtPixel(px, py);
    if (slot == hoverRosterSlot) return std::nullopt;
    hoverRosterSlot = slot;
    return RosterHoverText(slot);
  }

  const CPoint square{px / ov::kSquarePixels, py / ov::kSquarePixels};
  // The remembered square is compared alone, so a change of mode, tool or contents under a resting
  // pointer is not noticed here; FreshHoverText serves that case.
  if (square == hoverSquare) return std::nullopt;
  hoverSquare = square;
  return SquareHoverText(square.x, square.y);
}

// Forgets the remembered square and slot so that HoverText builds the text anew, and turns its "no
// value" into an empty string.
std::string COVDoc::FreshHoverText(int px, int py) {
  hoverSquare = {-1, -1};
  hoverRosterSlot = -1;
  return HoverText(px, py).value_or(std::string());
}

// Joins the place, the tile and the mode's detail, as in "Location (12,4) - Tile 7 (name) - Fog".
// Modes without a case get the first two parts only.
std::string COVDoc::SquareHoverText(int x, int y) {
  std::string d;
  switch (mode) {
    case kModeDraw:
      d = DrawDetail(*this, x, y);
      break;
    case kModePlaceArmyA:
    case kModePlaceArmyB:
      d = PlaceArmyDetail(*this, x, y);
      break;
    case kModeEnding:
      d = EndingDetail(*this, x, y);
      break;
    default:
      break;
  }
  const int tile = battlefield.Terrain(x, y);
  // A damaged terrain index names no terrain type.
  const std::string name =
      tile >= 0 && tile < ov::kTerrainSlots ? terrainTypes[tile].name : std::string();
  std::string text = "Location (" + NumberText(x) + "," + NumberText(y) + ") - Tile " +
                     NumberText(tile) + " (" + name + ")";
  if (!d.empty()) text += " - " + d;
  return text;
}

// An empty slot or one out of range gives an empty text, so callers can pass what the pixel lookup
// returned.
std::string COVDoc::RosterHoverText(int slot) const {
  if (slot < 0 || slot >= ov::kArmySlots || !armyUnits[slot]) return "";
  return "Unit " + NumberText(slot) + ": " + UnitNames(*armyUnits[slot]);
}
