// Which unit of the working army stands on a square.

#include "model/COVDoc.h"

int COVDoc::UnitAt(int x, int y) const {
  for (int slot = 0; slot < ov::kArmySlots; ++slot) {
    const auto& u = armyUnits[slot];
    // Units riding in a transport are at (-1, -1) and cover nothing.
    if (!u || u->fieldX == -1 || u->fieldY == -1) continue;
    const int s = u->Footprint();
    if (x >= u->fieldX && x < u->fieldX + s && y >= u->fieldY && y < u->fieldY + s) return slot;
  }
  return -1;
}
