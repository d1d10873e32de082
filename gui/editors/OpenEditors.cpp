/*
 * Runs each record editor modally inside an EditCommand, declared before the dialog so that it
 * outlives it and spans what the dialog stores while closing. The terrain and unit editors destroy
 * their dialog first, then update the document with the command still open.
 */
#include "editors/OpenEditors.h"

#include "editors/CArmyUnitDlg.h"
#include "editors/CTerrainDlg.h"
#include "editors/CUnitTemplateDlg.h"
#include "editors/CWeaponDescDlg.h"
#include "editors/CWeaponsDlg.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"

namespace ov {

// Each editing session is one step of the edit history.

void OpenWeaponsEditor(COVDoc& doc, const CBitmapSets& sets, QWidget* parent) {
  EditCommand command(doc, "Edit Weapons");
  CWeaponsDlg dialog(doc, sets, parent);
  dialog.exec();
}

void OpenWeaponDescriptionsEditor(COVDoc& doc, QWidget* parent) {
  EditCommand command(doc, "Edit Weapon Descriptions");
  CWeaponDescDlg dialog(doc, parent);
  dialog.exec();
}

void OpenTerrainEditor(COVDoc& doc, const CBitmapSets& sets, int firstSlot, QWidget* parent) {
  EditCommand command(doc, "Edit Terrain");
  {
    CTerrainDlg dialog(doc, sets, firstSlot, parent);
    dialog.exec();
  }
  ShowTerrainEdits(doc);
}

bool OpenUnitTemplateEditor(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent) {
  if (slot < 0 || slot > kLastTemplateSlot) return false;
  EditCommand command(doc, "Edit Unit Templates");
  bool finished = false;
  {
    CUnitTemplateDlg dialog(doc, sets, slot, parent);
    finished = dialog.exec() == QDialog::Accepted;
  }
  // A cancel skips this call, although the template shown at closing is stored either way.
  if (finished) doc.UnitTemplatesEdited();
  return finished;
}

bool OpenArmyUnitEditor(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent) {
  // The range test must come first: a slot of -1 cast to size_t would index far outside the array.
  if (slot < 0 || slot >= kArmySlots || !doc.armyUnits[size_t(slot)]) return false;
  EditCommand command(doc, "Edit Army Unit");
  bool finished = false;
  {
    CArmyUnitDlg dialog(doc, sets, slot, parent);
    finished = dialog.exec() == QDialog::Accepted;
  }
  // Runs after a cancel too, because what the dialog's own actions stored in the unit stays.
  doc.ArmyUnitEdited(slot);
  return finished;
}

}  // namespace ov
