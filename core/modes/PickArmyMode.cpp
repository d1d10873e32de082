// Pick Army mode: what the panel shows of the unit templates.

#include "model/COVDoc.h"

void COVDoc::RefreshTemplateSlotInfo() {
  for (int i = 0; i < ov::kTemplateSlots; ++i) {
    templateSlotSize[i] = static_cast<uint8_t>((unitTemplates[i].unitFlags[0] >> 1) & 3);
    templateSlotNumber[i] = unitTemplates[i].points;
  }
  pickArmyBar().SetPickArmyBarSlotInfo(templateSlotSize, templateSlotNumber);
}
