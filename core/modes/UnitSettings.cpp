// The "Unit Settings" dialog of an army unit: its AI mission (the high four bits of the
// transport byte) and its must-survive flag (bit 6 of the facing byte). The capacity in
// the low four bits and the facing are never touched.

#include "model/COVDoc.h"
#include "model/EditCommand.h"

void COVDoc::EditUnitSettings(int slot) {
  if (slot < 0 || slot >= ov::kArmySlots || !armyUnits[slot]) return;
  ov::EditCommand command(*this, "Unit Settings");
  CArmy& u = *armyUnits[slot];
  using Form = ov::UnitDialogsUi::UnitSettingsForm;
  Form form;
  // Missions 9 to 15 have no entry in the list: it opens with none selected.
  form.mission = u.Mission() < Form::kMissionEntries ? u.Mission() : Form::kNoSelection;
  form.mustSurvive = u.MustSurvive();
  const std::optional<Form> chosen = unitDialogs().EditUnitSettings(form);
  if (!chosen) return;
  // With nothing selected the stored mission stays as it was.
  if (chosen->mission >= 0 && chosen->mission < Form::kMissionEntries)
    u.SetMission(chosen->mission);
  u.SetMustSurvive(chosen->mustSurvive);
}
