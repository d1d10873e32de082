#pragma once
// One function per record editor: each builds its dialog on the document, runs it modally
// and returns when it closes, so a whole editing session is one call.

class CBitmapSets;
class COVDoc;
class QWidget;

namespace ov {

// "&Edit Weapons": "Customize Weapons" on weapon 0, the icons from the weapon sheet.
void OpenWeaponsEditor(COVDoc& doc, const CBitmapSets& sets, QWidget* parent);
// "Edit Weapon &Descriptions": "Weapon Firing Descriptions".
void OpenWeaponDescriptionsEditor(COVDoc& doc, QWidget* parent);
// "&Edit Terrain" (slot 0) and a right click on a palette tile (that tile's slot):
// "Customize Terrain", the tiles from the terrain sheet. When it closes the battlefield
// is drawn again with the edited terrain.
void OpenTerrainEditor(COVDoc& doc, const CBitmapSets& sets, int firstSlot, QWidget* parent);

}  // namespace ov
