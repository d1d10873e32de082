/*
 * Builds the tables that tie JSON keys to record members, one per record type, from the field
 * lists in model/RecordFields.h. Each accessor makes its table on the first call through
 * JsonTableOf and then returns the same one, so callers may keep the reference.
 */
#include "RecordTables.h"

#include <variant>

#include "model/RecordFields.h"

namespace ov::tool {
namespace {

// The JSON table of a record: its stored fields under their own names, each value in its
// stored form.
template <class R>
FieldTable<R> JsonTableOf(const ov::RecordFieldList<R>& fields) {
  FieldTable<R> table;
  table.reserve(fields.size());
  // Each field holds its member pointer in a variant; the visit recovers the exact type so that
  // Member can be made for it. The table keeps the order of the list.
  for (const ov::RecordField<R>& f : fields)
    std::visit([&](auto member) { table.push_back(Member<R>(f.name, member)); }, f.member);
  return table;
}

}  // namespace

const FieldTable<CWeapons>& WeaponFields() {
  static const FieldTable<CWeapons> table = JsonTableOf(ov::WeaponFieldList());
  return table;
}

const FieldTable<CTerrain>& TerrainFields() {
  static const FieldTable<CTerrain> table = JsonTableOf(ov::TerrainFieldList());
  return table;
}

const FieldTable<CUnit>& TemplateFields() {
  static const FieldTable<CUnit> table = JsonTableOf(ov::TemplateFieldList());
  return table;
}

const FieldTable<CArmy>& ArmyUnitFields() {
  static const FieldTable<CArmy> table = JsonTableOf(ov::ArmyUnitFieldList());
  return table;
}

const FieldTable<CField>& BattlefieldFields() {
  static const FieldTable<CField> table = JsonTableOf(ov::BattlefieldFieldList());
  return table;
}

}  // namespace ov::tool
