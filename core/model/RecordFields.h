#pragma once
// The one list of each record's stored fields, by the member's own name and in stored
// order. ovtool's dump keys, the comparison's field names and anything else that walks a
// record field by field read these lists, so a field is named in one place.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/CArmy.h"
#include "model/CField.h"
#include "model/CTerrain.h"
#include "model/CUnit.h"
#include "model/CWeapons.h"

namespace ov {

template <class R>
using FieldMember =
    std::variant<uint8_t R::*, int8_t R::*, int32_t R::*, std::string R::*,
                 CUnitStats::PerStance<uint8_t> R::*, CUnitStats::PerStance<int32_t> R::*,
                 CUnitStats::PerStance<std::string> R::*, CUnitStats::PerSlot<uint8_t> R::*,
                 CUnitStats::PerSlot<int32_t> R::*, CUnitStats::PerAmmoType R::*,
                 std::array<int32_t, CField::kSquares> R::*,
                 std::array<uint8_t, CField::kSquares> R::*, MessagePlane R::*>;

template <class R>
struct RecordField {
  std::string_view name;
  FieldMember<R> member;
};

template <class R>
using RecordFieldList = std::vector<RecordField<R>>;

const RecordFieldList<CWeapons>& WeaponFieldList();
const RecordFieldList<CTerrain>& TerrainFieldList();
const RecordFieldList<CUnit>& TemplateFieldList();
const RecordFieldList<CArmy>& ArmyUnitFieldList();
// The battlefield's planes, each in the stored square order (x * 80 + y).
const RecordFieldList<CField>& BattlefieldFieldList();

}  // namespace ov
