// The squares' JSON form the editor's clipboard shares with ovtool: a block survives the
// trip, uses the dump's plane names, and a damaged text is refused with the key named.

#include <gtest/gtest.h>

#include <string>

#include "SquareJson.h"

namespace {

// The block covers x 3 to 4 and y 5 to 6, and all four squares get some value, so a square lost or
// moved on the trip shows in the comparison.
ov::FieldBlock SampleBlock() {
  CField field;
  field.SetTerrain(3, 5, 999);
  field.SetPortal(3, 5, 4, 6);
  field.SetFog(4, 6, true);
  // The space after \xE9 also ends that escape, which would otherwise swallow any hex digit that
  // followed it.
  field.SetMessage(4, 5, "Caf\xE9 \x81");  // a code-page letter and an undefined byte
  field.SetObjectType(3, 6, 10);
  field.SetVictoryPointsB(4, 6, 250);
  return ov::CopyBlock(field, {3, 5, 2, 2});
}

TEST(SquareJson, ABlockSurvivesTheTripInTheDumpsPlanes) {
  const ov::FieldBlock block = SampleBlock();
  const std::string text = ov::tool::BlockToText(block);
  const ov::tool::Json j = ov::tool::Json::parse(text);
  EXPECT_EQ(j.at("kind"), "squares");
  // Square (3, 5) is index 0 of a plane and (4, 6) is index 3, so these two checks pin both ends
  // of the order.
  EXPECT_EQ(j.at("terrain"), ov::tool::Json::parse("[999, 0, 0, 0]"));
  EXPECT_EQ(j.at("victoryPointsB")[3], 250);
  std::string error;
  const std::optional<ov::FieldBlock> back = ov::tool::BlockFromText(text, error);
  // Must stop the test on failure, because the lines below dereference `back`.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->source, block.source);
  EXPECT_TRUE(back->squares == block.squares);
  // The battlefield's planes, under the names its dump uses.
  EXPECT_EQ(ov::tool::PlaneNames().front(), "terrain");
  EXPECT_EQ(ov::tool::PlaneNames().size(), 10u);
}

TEST(SquareJson, DamagedTextsAreRefusedWithTheirKey) {
  const std::string good = ov::tool::BlockToText(SampleBlock());
  // Parses `good` afresh on each call, so a change damages only its own copy and no fault carries
  // over to the next case.
  auto edited = [&](auto change) {
    ov::tool::Json j = ov::tool::Json::parse(good);
    change(j);
    return j.dump();
  };
  using J = ov::tool::Json;
  // The limits follow from the 2 x 2 block: x may reach 80 - 2 = 78, and a plane needs 2 * 2 = 4
  // values.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"a river", "not valid JSON"},
      {"[1, 2]", "must be an object"},
      {edited([](J& j) { j["kind"] = "zqm"; }), "kind: must be \"squares\""},
      {edited([](J& j) { j.erase("message"); }), "message: missing key"},
      {edited([](J& j) { j["extra"] = 1; }), "extra: unknown key"},
      {edited([](J& j) { j["width"] = 0; }), "width: 0 is outside 1 to 80"},
      {edited([](J& j) { j["x"] = 79; }), "x: 79 is outside 0 to 78"},
      {edited([](J& j) { j["terrain"].erase(0); }), "terrain: must be an array of 4 values"},
      {edited([](J& j) { j["fogPortalX"][1] = 256; }), "fogPortalX[1]: 256 is outside 0 to 255"},
      {edited([](J& j) { j["message"][2] = 5; }), "message[2]: must be a string"},
      {edited([](J& j) { j["message"][0] = "\u4e00"; }), "message[0]: the character U+4E00"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ov::tool::BlockFromText(c.text, error)) << c.text;
    // The expected error is only a fragment, so the wording around it may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
