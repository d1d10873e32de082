// Pick Army mode: building the working army from the unit templates, its order,
// colour schemes, labels, must-survive flags, name and sound set, and what the panel
// shows of the templates.
//
// Each panel click, view click and dialog is one document operation, so a caller can
// take it as one command.

#include <algorithm>
#include <memory>
#include <string>

#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Geometry.h"
#include "modes/ArmyPoints.h"
#include "modes/CommandNames.h"
#include "modes/PickArmyPanel.h"
#include "modes/Placement.h"
#include "reports/NumberText.h"

void COVDoc::RefreshTemplateSlotInfo() {
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    // The size is bits 1 and 2 of the first flags byte, a value from 0 to 3: flags of 0x05 give 2.
    templateSlotSize[i] = static_cast<uint8_t>((unitTemplates[i].unitFlags[0] >> 1) & 3);
    templateSlotNumber[i] = unitTemplates[i].points;
  }
  pickArmyBar().SetPickArmyBarSlotInfo(templateSlotSize, templateSlotNumber);
}

namespace {

using ov::NumberText;
using Button = COVDoc::PickArmyButton;

constexpr int kTemplatePages = ov::PickArmyPanel::kPages;

// The Pick Army panel.
ov::PickArmyBarUi& Ui(const COVDoc& doc) { return doc.pickArmyBar(); }

bool IsPickMode(const COVDoc& doc) { return ov::IsPickArmyMode(doc.mode); }

// The side array the working army came from.
ov::ArmySlots& CurrentSide(COVDoc& doc) {
  // Any value other than 1 means side A.
  return doc.currentArmySide == 1 ? doc.armyUnitsB : doc.armyUnitsA;
}

// Both page functions wrap around, and also bring a page number out of range back into it: this
// one to the last page, NextPage to the first.
int PreviousPage(int page) {
  return page <= 0 || page >= kTemplatePages ? kTemplatePages - 1 : page - 1;
}
int NextPage(int page) { return page < 0 || page >= kTemplatePages - 1 ? 0 : page + 1; }

// A state whose labels replace the units' names in the roster.
bool LabelledState(int action) {
  // Add Forces and Color Scheme rewrite the strips only when leaving one of these states.
  return action == COVDoc::kPickChangeOrder || action == COVDoc::kPickActiveReserves ||
         action == COVDoc::kPickMustSurvive;
}

// Writes `label(slot, unit)` into the strip of every occupied roster slot.
template <class F>
void LabelEveryUnit(COVDoc& doc, F label) {
  // The labels are only drawn, not stored in the units, so they have to be drawn again after a
  // change of state.
  for (int slot = 0; slot < ov::kRosterSlots; ++slot)
    if (const auto& u = doc.armyUnits[slot]) doc.view().DrawRosterCaption(slot, label(slot, *u));
}

// Slots count from 0 but labels from 1, the same numbering as orderCounter.
std::string SlotNumberLabel(int slot) { return NumberText(slot + 1); }

// Links that named `from` name `to`, and links that named `to` name `from`.
void ExchangeCarrierLinks(COVDoc& doc, int from, int to) {
  // Carrier links are slot numbers, so they must follow when two slots trade units. Both
  // directions are handled in one pass: for slots 2 and 5, a second pass would turn the links just
  // changed from 2 to 5 back to 2.
  for (auto& u : doc.armyUnits) {
    if (!u) continue;
    const int carrier = u->Carrier();
    if (carrier == from)
      u->SetCarrier(to);
    else if (carrier == to)
      u->SetCarrier(from);
  }
}

void RefreshArmyPoints(COVDoc& doc) { Ui(doc).SetArmyPointsText(doc.ArmyPointsText()); }

}  // namespace

// ---- Panel buttons --------------------------------------------------------------------

void COVDoc::PickArmyButtonPressed(PickArmyButton button) {
  // A disabled button does nothing, whichever way the press arrives.
  if (!PickArmyButtonEnabled(button)) return;
  // The state being left, which decides whether the strips need restoring.
  const int was = drawLayer;
  switch (button) {
    case Button::previousPage:
      templatePage = PreviousPage(templatePage);
      Ui(*this).ShowPickArmyBarPage(templatePage);
      break;
    case Button::nextPage:
      templatePage = NextPage(templatePage);
      Ui(*this).ShowPickArmyBarPage(templatePage);
      break;
    case Button::addForces:
      // Puts back each unit's name for its current stance in place of the label.
      if (LabelledState(was))
        LabelEveryUnit(*this, [](int, const CArmy& u) { return u.name[u.CurrentStance()]; });
      drawLayer = kPickAddRemove;
      Ui(*this).SetPickArmyBarAction(kPickAddRemove);
      break;
    case Button::colourScheme:
      if (LabelledState(was))
        LabelEveryUnit(*this, [](int, const CArmy&) { return std::string(); });
      drawLayer = kPickColourScheme;
      Ui(*this).SetPickArmyBarAction(kPickColourScheme);
      break;
    case Button::changeOrder:
      // A second press while already ordering asks for the next index instead of starting over,
      // which is why this button stays enabled in its own state.
      if (was == kPickChangeOrder) {
        OnOrdering();
        break;
      }
      LabelEveryUnit(*this, [](int slot, const CArmy&) { return SlotNumberLabel(slot); });
      drawLayer = kPickChangeOrder;
      // The panel is given the Add Forces action here, as in the two labelled states below; only
      // drawLayer tells these states apart.
      Ui(*this).SetPickArmyBarAction(kPickAddRemove);
      break;
    case Button::activeReserves:
      drawLayer = kPickActiveReserves;
      LabelEveryUnit(*this, [](int, const CArmy& u) {
        // Reads the first stance's placed flag, whatever stance the unit is in now.
        return std::string(u.IsPlaced(0) ? "Active" : "Reserve");
      });
      Ui(*this).SetPickArmyBarAction(kPickAddRemove);
      break;
    case Button::mustSurviveFlags:
      drawLayer = kPickMustSurvive;
      LabelEveryUnit(*this, [](int, const CArmy& u) {
        return std::string(u.MustSurvive() ? "Must Survive" : "Fodder");
      });
      Ui(*this).SetPickArmyBarAction(kPickAddRemove);
      break;
    case Button::soundSet:
      ToggleArmySoundSet();
      break;
    case Button::nameArmy:
      OnNameArmy();
      break;
    case Button::writeStats:
      OnWriteArmyStats();
      break;
    case Button::count:
      break;
  }
}

bool COVDoc::PickArmyButtonEnabled(PickArmyButton button) const {
  switch (button) {
    case Button::previousPage:
    case Button::nextPage:
    case Button::colourScheme:
      // The page buttons share the colour scheme button's condition, so the pages cannot be turned
      // while schemes are being applied.
      return drawLayer != kPickColourScheme;
    case Button::addForces:
      return drawLayer != kPickAddRemove;
    case Button::activeReserves:
      return drawLayer != kPickActiveReserves;
    case Button::mustSurviveFlags:
      return drawLayer != kPickMustSurvive;
    case Button::changeOrder:
    case Button::soundSet:
    case Button::nameArmy:
    case Button::writeStats:
      return true;
    case Button::count:
      break;
  }
  return false;
}

std::string COVDoc::PickArmyButtonText(PickArmyButton button) const {
  switch (button) {
    case Button::previousPage:
      // Pages are stored from 0 and shown from 1. The text names the page a press would lead to,
      // wrap included, so on the first page it names the last.
      return "Goto Page " + NumberText(PreviousPage(templatePage) + 1);
    case Button::nextPage:
      return "Goto Page " + NumberText(NextPage(templatePage) + 1);
    case Button::addForces:
      return "Add Forces";
    case Button::colourScheme:
      return "Color Scheme";
    case Button::changeOrder:
      // While ordering, the button shows the index the next clicked unit will get.
      return drawLayer == kPickChangeOrder ? "Index " + NumberText(orderCounter) : "Change Order";
    case Button::activeReserves:
      return "Active/Reserves";
    case Button::mustSurviveFlags:
      return "Must Survive Flags";
    case Button::soundSet:
      // The text offers the set a press switches to, so it is the opposite of the current one: 1
      // stands for set 1, and ToggleArmySoundSet turns it to 0.
      return armySoundSet == 1 ? "Use Sound Set 2" : "Use Sound Set 1";
    case Button::nameArmy:
      return armyName + " (Army Name)";
    case Button::writeStats:
      return "Write Stats to Text File";
    case Button::count:
      break;
  }
  return "";
}

long long ov::ArmyPoints(const ArmySlots& army) {
  long long total = 0;
  for (const auto& u : army)
    if (u) total += u->points;
  return total;
}

std::string COVDoc::ArmyPointsText() const {
  return "Army Points: " + NumberText(ov::ArmyPoints(armyUnits));
}

void COVDoc::RefreshArmyPanel() {
  // Only the panel of the current mode is refreshed; in Draw Battlefield and Specify Ending this
  // does nothing.
  if (mode == kModePlaceArmyA || mode == kModePlaceArmyB) RefreshPlaceArmyPanel();
  if (IsPickMode(*this)) RefreshArmyPoints(*this);
}

int COVDoc::ArmyUnitCount() const {
  // Counts occupied slots wherever they are; the army may have gaps, so the count is not the index
  // of the last unit.
  return int(
      std::count_if(armyUnits.begin(), armyUnits.end(), [](const auto& u) { return bool(u); }));
}

void COVDoc::ToggleArmySoundSet() {
  ov::EditCommand command(*this, "Sound Set");
  armySoundSet = armySoundSet == 1 ? 0 : 1;
  // The side's own copy follows only in that side's Pick Army mode; elsewhere just the working
  // army's value changes.
  if (mode == kModePickArmyA) armySoundSetA = armySoundSet;
  if (mode == kModePickArmyB) armySoundSetB = armySoundSet;
}

void COVDoc::OnNameArmy() {
  ov::EditCommand command(*this, "Name Army");
  const std::optional<std::string> entered = pickArmyDialogs().EditArmyName(armyName);
  if (!entered) return;
  // The dialog holds at most 20 characters; a longer text from elsewhere is cut there.
  std::string name = entered->substr(0, ov::PickArmyDialogsUi::kMaxArmyName);
  // An empty entry is replaced, while a cancelled dialog has already returned with the old name
  // kept.
  if (name.empty()) name = "Army";
  armyName = name;
  if (mode == kModePickArmyA) armyNameA = name;
  if (mode == kModePickArmyB) armyNameB = name;
}

void COVDoc::OnOrdering() {
  const std::optional<int> entered = pickArmyDialogs().EditOrdering(orderCounter);
  if (!entered) return;
  // An index of 0 is allowed but names no slot, so ChangeOrderClick does nothing until another
  // index is entered.
  orderCounter = std::clamp(*entered, 0, ArmyUnitCount());
}

// ---- Templates ------------------------------------------------------------------------

void COVDoc::PickTemplate(int slot) {
  if (slot < 0 || slot >= ov::kTemplateSlots) return;
  ov::EditCommand command(*this, "Add Unit");
  // The first click on a template selects it, and a second click on the same one adds a unit. In
  // the other panel states a click only selects. In this mode selectedUnit therefore holds a
  // template slot, not a roster slot.
  if (slot != selectedUnit || drawLayer != kPickAddRemove)
    selectedUnit = slot;
  else
    AddArmyUnit(slot);
}

int COVDoc::AddArmyUnit(int templateSlot) {
  ov::EditCommand command(*this, "Add Unit");
  if (templateSlot < 0 || templateSlot >= ov::kTemplateSlots) return -1;
  // Takes the first gap, so the slot of a removed unit is used again before the army grows at its
  // end. A full roster gives -1.
  int slot = 0;
  while (slot < ov::kRosterSlots && armyUnits[slot]) ++slot;
  if (slot == ov::kRosterSlots) return -1;
  auto unit = std::make_shared<CArmy>(unitTemplates[templateSlot], templateSlot);
  unit->SetColourScheme(currentColourScheme);
  // A position of -1 means the unit is not on the battlefield yet.
  unit->fieldX = -1;
  unit->fieldY = -1;
  armyUnits[slot] = std::move(unit);
  // The side shares the unit, as it does after a side switch.
  CurrentSide(*this)[slot] = armyUnits[slot];
  view().DrawRosterSlot(slot);
  RefreshArmyPoints(*this);
  return slot;
}

void COVDoc::SetCurrentColourScheme(int scheme) {
  currentColourScheme = std::clamp(scheme, 0, ov::PickArmyPanel::kSchemes - 1);
}

void COVDoc::UnitTemplatesEdited() {
  // The panel gets the new sizes and points before its page is shown again.
  RefreshTemplateSlotInfo();
  Ui(*this).ShowPickArmyBarPage(templatePage);
}

std::string COVDoc::TemplateStatusText(int slot) const {
  if (slot < 0 || slot >= ov::kTemplateSlots) return "";
  const CUnit& t = unitTemplates[slot];
  return "Template " + NumberText(slot) + ": " + t.name[0] + " / " + t.name[1];
}

// ---- The roster -----------------------------------------------------------------------

int COVDoc::RosterUnitAt(int px, int py) const {
  const int slot = ov::RosterSlotAtPixel(px, py);
  // Gives -1 both between slots and over an empty one, so a caller that gets a slot can use its
  // unit at once.
  return slot >= 0 && armyUnits[slot] ? slot : -1;
}

void COVDoc::PickClick(int px, int py) {
  ov::EditCommand command(*this, ov::FieldCommandName(*this, 0));
  if (!IsPickMode(*this)) return;
  const int slot = RosterUnitAt(px, py);
  if (slot < 0) return;
  // The reference must not be used once RemoveArmyUnit has run, since that can free the unit; the
  // case returns straight after the call.
  CArmy& unit = *armyUnits[slot];
  switch (drawLayer) {
    case kPickAddRemove:
      RemoveArmyUnit(slot);
      return;
    case kPickColourScheme:
      unit.SetColourScheme(currentColourScheme);
      view().DrawRosterSlot(slot);
      return;
    case kPickChangeOrder:
      ChangeOrderClick(slot);
      return;
    case kPickMustSurvive:
      unit.SetMustSurvive(!unit.MustSurvive());
      view().DrawRosterCaption(slot, unit.MustSurvive() ? "Must Live" : "Fodder");
      return;
    default:
      // Active/reserves only shows the placed flags, which Place Army sets.
      return;
  }
}

void COVDoc::ArmyUnitEdited(int slot) {
  // A lower capacity, or a reset to a template that carries fewer or none, leaves riders a
  // transport cannot take.
  if (ov::UnloadBeyondCapacity(armyUnits) && ov::IsPlaceArmyMode(mode)) RefreshPlacedPointsText();
  if (!IsPickMode(*this) || slot < 0 || slot >= ov::kRosterSlots) return;
  view().DrawRosterSlot(slot);
  // The unit's point worth may have changed.
  RefreshArmyPoints(*this);
}

// The question to ask before a unit is removed, or an empty string when none is needed. Without a
// battle fought, honors are not looked at; after that, 0, 30 and 31 honors give the plain,
// decorated and highly decorated wording.
std::string COVDoc::VeteranQuestion(const CArmy& unit) {
  if (unit.battlesFought == 0) return "";
  const char* const tail = "  Are you sure you want to remove him from your army?";
  if (unit.battleHonors == 0) return std::string("This is a Veteran.") + tail;
  if (unit.battleHonors <= 30) return std::string("This is a decorated Veteran.") + tail;
  return std::string("This is a highly decorated Veteran!") + tail;
}

bool COVDoc::RemoveArmyUnit(int slot) {
  ov::EditCommand command(*this, "Remove Unit");
  if (slot < 0 || slot >= ov::kRosterSlots || !armyUnits[slot]) return false;
  // The question comes before any change, so answering No leaves the roster as it was. The result
  // false then means the same as for an empty slot: nothing was removed.
  const std::string question = VeteranQuestion(*armyUnits[slot]);
  if (!question.empty() && !pickArmyDialogs().Confirm(question, "Yes", "No")) return false;

  // A transport it rode in carries one unit fewer.
  const int carrier = armyUnits[slot]->Carrier();
  // The link may name the unit's own slot or an empty one, and the count may already be 0; the
  // checks keep it from going below zero.
  if (carrier >= 0 && carrier != slot && armyUnits[carrier] && armyUnits[carrier]->loadedCount > 0)
    --armyUnits[carrier]->loadedCount;

  // Both arrays share the unit, so clearing only one would leave it in the other.
  CurrentSide(*this)[slot].reset();
  armyUnits[slot].reset();
  // Units it carried are reserves now: no link, not placed.
  for (auto& u : armyUnits) {
    // Links hold a slot number. One left behind would tie the rider to whatever unit AddArmyUnit
    // puts in this slot next.
    if (!u || u->Carrier() != slot) continue;
    u->SetCarrier(-1);
    // Both stances lose their placed flag, since the rider's place went with its transport.
    u->SetPlaced(0, false);
    u->SetPlaced(1, false);
  }
  view().DrawRosterSlot(slot);
  RefreshArmyPoints(*this);
  return true;
}

// Exchanges the clicked unit with the one at the current index, then moves the index on. With
// orderCounter at 3, a click on slot 7 brings that unit to slot 2, sends the unit of slot 2 to
// slot 7 and sets the counter to 4.
void COVDoc::ChangeOrderClick(int slot) {
  ov::EditCommand command(*this, "Change Order");
  if (slot < 0 || slot >= ov::kRosterSlots || !armyUnits[slot]) return;
  const int n = orderCounter;
  const int target = n - 1;
  // An index of 0 or an empty target slot ends the click without a swap, and the counter stays
  // where it is.
  if (target < 0 || target >= ov::kRosterSlots || !armyUnits[target]) return;

  std::swap(armyUnits[slot], armyUnits[target]);
  ov::ArmySlots& side = CurrentSide(*this);
  // The side's entries are set from the working army after the swap, so both arrays keep sharing
  // the same units in the same order.
  side[slot] = armyUnits[slot];
  side[target] = armyUnits[target];
  ExchangeCarrierLinks(*this, slot, target);

  view().DrawRosterSlot(slot);
  view().DrawRosterSlot(target);
  // The numbers belong to the slots, not to the units, so each strip shows its old number again.
  // They are drawn after both slots so that they lie on top.
  view().DrawRosterCaption(slot, SlotNumberLabel(slot));
  view().DrawRosterCaption(target, NumberText(n));
  // The index stops at the number of units: with five of them, 5 stays 5.
  orderCounter = std::clamp(n + 1, 0, ArmyUnitCount());
}
