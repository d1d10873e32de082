#pragma once
// The default template scenario: our own terrain, weapon and unit tables to go with the default
// art, and a small landscape to start drawing on. The editor reads it at start-up, so a new user
// sees a battlefield and has something to pick armies from.

#include <string>

class COVDoc;

namespace ov {

// Names every terrain type after its tile and gives it properties that match what the tile shows.
void FillTemplateTerrain(COVDoc& doc);
// The weapons whose icons the weapon sheet draws, each in the slot of its icon.
void FillTemplateWeapons(COVDoc& doc);
// The 50 unit templates of the art plan, armed from the template weapons.
void FillTemplateUnits(COVDoc& doc);
// A 40 x 40 landscape of the template terrain: a river with a bridge, roads, a village,
// fields and woods.
void PaintTemplateBattlefield(COVDoc& doc);

// Writes the whole template scenario (the tables above, empty armies, default rules and
// ending values) with the document's own scenario writer. False, with the reason in `error`,
// when the file cannot be written.
bool WriteTemplateScenario(const std::string& path, std::string* error);

}  // namespace ov
