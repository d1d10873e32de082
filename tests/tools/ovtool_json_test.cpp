// ovtool's JSON code called directly: the field tables cover every value of
// every record, text survives the trip through UTF-8, and the reader that
// `build` (and a fuzzer) feeds never fails in any way but a refusal.

#include <gtest/gtest.h>

#include "DocumentJson.h"
#include "RecordTables.h"
#include "ToolTestSupport.h"

namespace {

using namespace ovtooltest;
using ov::tool::Json;

// A record read from random bytes differs from a new one in nearly every value,
// so a field the table leaves out shows as a difference after the trip.
template <class R, class LoadFn>
void ExpectTableCoversRecord(const ov::tool::FieldTable<R>& table, LoadFn load) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    RandomStream random(seed, 1 << 20);
    R original;
    load(original, random.ar());
    const std::string text = ov::tool::PrettyJson(ov::tool::ToJson(table, original));
    R copy;
    ov::tool::FromJson(table, Json::parse(text), copy, ov::tool::KeyPath{});
    EXPECT_TRUE(copy == original) << "seed " << seed;
  }
}

TEST(FieldTables, EveryRecordValueSurvivesTheTrip) {
  ExpectTableCoversRecord(ov::tool::WeaponFields(),
                          [](CWeapons& r, CArchive& ar) { r.Load(ar, 4); });
  ExpectTableCoversRecord(ov::tool::TerrainFields(),
                          [](CTerrain& r, CArchive& ar) { r.Load(ar, 4); });
  ExpectTableCoversRecord(ov::tool::TemplateFields(),
                          [](CUnit& r, CArchive& ar) { r.Load(ar, 4); });
  ExpectTableCoversRecord(ov::tool::ArmyUnitFields(),
                          [](CArmy& r, CArchive& ar) { r.Load(0, ar, 4); });
  ExpectTableCoversRecord(ov::tool::BattlefieldFields(),
                          [](CField& r, CArchive& ar) { r.Load(ar, 4); });
}

TEST(FieldTables, KeysAreTheFieldNames) {
  const Json weapon = ov::tool::ToJson(ov::tool::WeaponFields(), CWeapons());
  EXPECT_EQ(weapon.begin().key(), "name");
  EXPECT_TRUE(weapon.contains("longRangeToHitBonus"));
  const Json unit = ov::tool::ToJson(ov::tool::ArmyUnitFields(), CArmy());
  EXPECT_TRUE(unit.contains("carrierIndex"));
  EXPECT_TRUE(unit.contains("ammoToughness"));
  EXPECT_FALSE(unit.contains("transportCapacity"));  // an army unit keeps it in transportInfo
  EXPECT_EQ(unit.at("ammoToughness").size(), 8u);
  EXPECT_EQ(unit.at("ammoToughness")[0].size(), 2u);
}

TEST(Text, EveryByteSurvivesUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = ov::tool::ToUtf8(all);
  EXPECT_NO_THROW((void)Json(utf8).dump());  // valid UTF-8
  EXPECT_EQ(ov::tool::FromUtf8(utf8, {}), all);
  EXPECT_EQ(ov::tool::ToUtf8("\x80\x81\xe9"), "\xe2\x82\xac\xc2\x81\xc3\xa9");
}

TEST(Text, CharacterOutsideTheCodePageIsRefused) {
  const ov::tool::KeyPath root;
  const ov::tool::KeyPath key = root.Key("name");
  EXPECT_THROW((void)ov::tool::FromUtf8("a\xe6\xbc\xa2", key), ov::tool::JsonError);
  EXPECT_THROW((void)ov::tool::FromUtf8("\xc2\x80", key),
               ov::tool::JsonError);  // U+0080 is not the euro
  EXPECT_EQ(ov::tool::FromUtf8("?", key), "?");
}

TEST(DocumentJson, EachKindComesBackAsDumped) {
  using ov::tool::FileKind;
  for (FileKind kind :
       {FileKind::scenario, FileKind::weapons, FileKind::terrain, FileKind::forces,
        FileKind::battlefield, FileKind::army, FileKind::placementB, FileKind::rules}) {
    SCOPED_TRACE(std::string(ov::tool::ExtensionOf(kind)));
    Doc full;
    FillDocument(full.doc, 7);
    if (ov::tool::IsArmyFormat(kind)) full.doc.SelectArmy(0);
    ov::tool::FileShape shape;
    shape.kind = kind;
    shape.weaponRecords = kind == FileKind::weapons ? 57 : 200;
    const Json dumped = ov::tool::DocumentToJson(full.doc, shape);

    Doc built;
    std::string error;
    const auto got = ov::tool::DocumentFromJson(ov::tool::PrettyJson(dumped), built.doc, error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->kind, kind);
    EXPECT_EQ(got->weaponRecords, shape.weaponRecords);
    EXPECT_TRUE(ov::tool::DocumentToJson(built.doc, *got) == dumped);
  }
}

TEST(DocumentJson, ScenarioRoundTripKeepsEveryValue) {
  Doc full;
  FillDocument(full.doc, 11);
  ov::tool::FileShape shape;
  const std::string text = ov::tool::PrettyJson(ov::tool::DocumentToJson(full.doc, shape));
  Doc built;
  std::string error;
  ASSERT_TRUE(ov::tool::DocumentFromJson(text, built.doc, error)) << error;
  std::vector<std::string> diff = Differences(full.doc, built.doc, ArmyNames::all);
  // The scenario carries neither the first seven hidden values nor the effect descriptions.
  std::erase_if(diff, [](const std::string& d) {
    return d == "effectDescriptions" || d.rfind("hiddenRuleValues[", 0) == 0;
  });
  EXPECT_EQ(diff, std::vector<std::string>{});
}

// What a fuzzer does: damaged dumps in, a document or a refusal out, nothing else.
TEST(DocumentJson, DamagedTextIsRefusedNeverThrown) {
  Doc full;
  FillDocument(full.doc, 3);
  ov::tool::FileShape shape;
  shape.kind = ov::tool::FileKind::army;
  full.doc.SelectArmy(0);
  const std::string text = ov::tool::DocumentToJson(full.doc, shape).dump();
  std::mt19937 rng(99);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = text;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % damaged.size();
      switch (rng() % 3) {
        case 0:
          damaged[at] = static_cast<char>(rng());
          break;
        case 1:
          damaged.erase(at, 1 + rng() % 40);
          break;
        default:
          damaged.insert(at, std::string(1, "0123456789-[]{}\",:e"[rng() % 19]));
          break;
      }
    }
    Doc built;
    std::string error;
    std::optional<ov::tool::FileShape> got;
    EXPECT_NO_THROW(got = ov::tool::DocumentFromJson(damaged, built.doc, error));
    if (!got) {
      ++refused;
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_GT(refused, 200);
}

}  // namespace
