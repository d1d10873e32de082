#include "editors/OpenEditors.h"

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

}  // namespace ov
