// Transports in Place Army mode: the "Transport Dialog" of a transport on the battlefield,
// loading the selected unit into it, emptying it, changing its stance and taking it off.
//
// A transport's load is counted from the carried units' links, not taken from its stored
// `loadedCount`: a file, or a removal elsewhere, may leave that byte disagreeing with the
// links, and a count too high would refuse every load while one too low would let the
// transport carry more than it can. Each action writes the count back, so the stored byte
// agrees with the links after every action.

#include <array>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/Placement.h"

namespace {

using Button = ov::TransportDialogUi::TransportButton;

CArmy* TransportIn(COVDoc& doc, int slot) {
  if (slot < 0 || slot >= ov::kArmySlots) return nullptr;
  CArmy* t = doc.armyUnits[slot].get();
  return t && t->IsTransport() ? t : nullptr;
}

}  // namespace

int ov::TransportLoadOf(const ArmySlots& army, int slot) {
  if (slot < 0 || slot >= kArmySlots) return 0;
  int n = 0;
  // A damaged link of a transport to itself carries nothing.
  for (int i = 0; i < kArmySlots; ++i)
    if (i != slot && army[i] && army[i]->Carrier() == slot) ++n;
  return n;
}

bool ov::UnloadBeyondCapacity(ArmySlots& army) {
  std::array<int, kArmySlots> aboard{};
  std::array<bool, kArmySlots> lost{};
  for (int i = 0; i < kArmySlots; ++i) {
    CArmy* u = army[i].get();
    const int t = u ? u->Carrier() : -1;
    if (t < 0 || t == i) continue;
    const CArmy* transport = army[t].get();
    const int room = transport && transport->IsTransport() ? transport->TransportCapacity() : 0;
    if (aboard[t] < room) {
      ++aboard[t];
      continue;
    }
    u->SetCarrier(-1);
    u->SetPlaced(0, false);
    lost[t] = true;
  }
  bool unloaded = false;
  for (int t = 0; t < kArmySlots; ++t) {
    if (!lost[t]) continue;
    unloaded = true;
    if (army[t]) army[t]->loadedCount = uint8_t(aboard[t]);
  }
  return unloaded;
}

int COVDoc::TransportLoad(int slot) const { return ov::TransportLoadOf(armyUnits, slot); }

ov::TransportDialogUi::TransportButtons COVDoc::TransportButtonsFor(int slot) const {
  ov::TransportDialogUi::TransportButtons b;
  const bool selected =
      selectedUnit >= 0 && selectedUnit < ov::kArmySlots && armyUnits[selectedUnit] != nullptr;
  b.load = selected && armyUnits[selectedUnit]->Footprint() == 1;
  b.empty = TransportLoad(slot) != 0;
  return b;
}

void COVDoc::TransportClick(int slot) {
  ov::EditCommand command(*this, "Place Unit");
  if (!TransportIn(*this, slot)) return;
  const auto enabled = TransportButtonsFor(slot);
  const Button chosen = transportDialog().ChooseTransportAction(enabled);
  switch (chosen) {
    case Button::kLoad:
      if (enabled.load) LoadIntoTransport(slot);
      break;
    case Button::kEmpty:
      if (enabled.empty) EmptyTransport(slot);
      break;
    case Button::kRemove:
      RemoveTransport(slot);
      break;
    case Button::kChangeStance:
      ChangeTransportStance(slot);
      break;
    case Button::kCancel:
      break;
  }
}

void COVDoc::LoadIntoTransport(int slot) {
  ov::EditCommand command(*this, "Place Unit");
  CArmy* t = TransportIn(*this, slot);
  if (!t || t->fieldX == -1) return;
  if (selectedUnit < 0 || selectedUnit >= ov::kArmySlots || selectedUnit == slot) return;
  CArmy* u = armyUnits[selectedUnit].get();
  if (!u || !u->Unplaced()) return;
  const int load = TransportLoad(slot);
  if (load >= t->TransportCapacity()) {
    dialogs().ShowMessage("The transport is full");
    return;
  }
  t->loadedCount = uint8_t(load + 1);
  u->fieldX = -1;
  u->fieldY = -1;
  u->SetCarrier(slot);
  u->SetPlaced(0, true);
  selectedUnit = -1;
  NextUnit();
  RefreshPlacedPointsText();
}

namespace {

// Every unit riding in transport `slot` becomes unplaced again; the transport is empty.
void Unload(COVDoc& doc, int slot, CArmy& transport) {
  for (int i = 0; i < ov::kArmySlots; ++i) {
    CArmy* u = doc.armyUnits[i].get();
    if (i == slot || !u || u->Carrier() != slot) continue;
    u->SetCarrier(-1);
    u->SetPlaced(0, false);
  }
  transport.loadedCount = 0;
}

}  // namespace

void COVDoc::EmptyTransport(int slot) {
  ov::EditCommand command(*this, "Place Unit");
  CArmy* t = TransportIn(*this, slot);
  if (!t) return;
  Unload(*this, slot, *t);
  NextUnit();
  RefreshPlacedPointsText();
}

void COVDoc::RemoveTransport(int slot) {
  ov::EditCommand command(*this, "Place Unit");
  CArmy* t = TransportIn(*this, slot);
  if (!t) return;
  Unload(*this, slot, *t);
  RefreshPlacedPointsText();
  TakeOffField(slot);
}

void COVDoc::ChangeTransportStance(int slot) {
  ov::EditCommand command(*this, "Place Unit");
  CArmy* t = TransportIn(*this, slot);
  if (!t || t->fieldX == -1) return;
  const int oldStance = t->CurrentStance();
  const int oldSize = t->Footprint();
  t->SetCurrentStance(1 - oldStance);
  if (!CanPlace(slot, t->fieldX, t->fieldY, slot)) {
    t->SetCurrentStance(oldStance);
    return;
  }
  view().RedrawSquares(t->fieldX, t->fieldY, oldSize, oldSize);
  view().DrawPlacedUnit(slot);
}
