#include "editors/OpenEditors.h"

#include "editors/CTerrainDlg.h"
#include "editors/CWeaponDescDlg.h"
#include "editors/CWeaponsDlg.h"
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

}  // namespace ov
