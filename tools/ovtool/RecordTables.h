#pragma once
// The JSON table of each record, made from its field list (model/RecordFields.h): its
// keys are the records' field names.

#include "JsonCodec.h"
#include "model/CArmy.h"
#include "model/CField.h"
#include "model/CTerrain.h"
#include "model/CUnit.h"
#include "model/CWeapons.h"

namespace ov::tool {

const FieldTable<CWeapons>& WeaponFields();
const FieldTable<CTerrain>& TerrainFields();
const FieldTable<CUnit>& TemplateFields();
const FieldTable<CArmy>& ArmyUnitFields();
// The battlefield's planes, each an array in the stored square order (x * 80 + y).
const FieldTable<CField>& BattlefieldFields();

}  // namespace ov::tool
