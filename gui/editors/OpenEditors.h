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

// "&Edit Unit Templates" (template 0) and a right click on a template in the Pick Army panel
// (that template): "Customize Units" on the templates. When it closes with anything but a
// cancel ("&Finished"; Escape and the close box cancel) the Pick Army panel shows the edited
// templates; the answer says which.
bool OpenUnitTemplateEditor(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent);
// A right click on a unit in the Pick Army roster and a left click in the Place Army unit
// box: "Customize Units" on the unit in working-army slot `slot`, nothing for an empty slot.
// When "&Finished" wrote it back the roster shows it again; the answer says which.
bool OpenArmyUnitEditor(COVDoc& doc, const CBitmapSets& sets, int slot, QWidget* parent);

}  // namespace ov
