#include "editors/OpenEditors.h"

#include "editors/CTerrainDlg.h"
#include "editors/CWeaponDescDlg.h"
#include "editors/CWeaponsDlg.h"

namespace ov {

void OpenWeaponsEditor(COVDoc& doc, const CBitmapSets& sets, QWidget* parent) {
  CWeaponsDlg dialog(doc, sets, parent);
  dialog.exec();
}

void OpenWeaponDescriptionsEditor(COVDoc& doc, QWidget* parent) {
  CWeaponDescDlg dialog(doc, parent);
  dialog.exec();
}

void OpenTerrainEditor(COVDoc& doc, const CBitmapSets& sets, int firstSlot, QWidget* parent) {
  {
    CTerrainDlg dialog(doc, sets, firstSlot, parent);
    dialog.exec();
  }
  ShowTerrainEdits(doc);
}

}  // namespace ov
