// The toughness modifiers per ammunition type of one stance of a unit template or army
// unit: the dialog opens with the document's ammunition type names and the eight values of
// the record's current stance, and "OK" stores the eight values it checked.

#include <algorithm>

#include "model/COVDoc.h"
#include "model/EditCommand.h"

void COVDoc::EditAmmoToughness(CUnitStats& record) {
  ov::EditCommand command(*this, "Toughness per Ammo Type");
  using Form = ov::UnitDialogsUi::AmmoToughnessForm;
  const int s = record.CurrentStance();
  Form form;
  for (int a = 0; a < Form::kTypes; ++a) {
    form.names[size_t(a)] = ammoTypeNames[size_t(a)];
    form.values[size_t(a)] = record.ammoToughness[size_t(a)][size_t(s)];
  }
  const auto chosen = unitDialogs().EditAmmoToughness(form);
  if (!chosen) return;
  for (int a = 0; a < Form::kTypes; ++a)
    record.ammoToughness[size_t(a)][size_t(s)] =
        uint8_t(std::clamp((*chosen)[size_t(a)], Form::kMin, Form::kMax));
}
