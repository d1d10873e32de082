/*
 * Checks how a CTerrain record is read from and written to a CArchive, and how its packed bytes
 * are changed through accessors. TerrainBytes builds raw input for a chosen layout, CommonPart
 * holds the values that input gives whatever the version, and Filled gives a record that differs
 * from both the input and the defaults. Loading into a Filled record therefore exposes a field
 * that Load left alone, while Stored takes a record back to bytes for comparison. The accessor
 * tests need no archive: they set single bytes to known bit patterns and look at which bits moved.
 */
#include <gtest/gtest.h>

#include "ByteFixture.h"
#include "model/CArchive.h"
#include "model/CTerrain.h"

namespace {

using ovtest::ByteFixture;

// terrainFlags 0xB6: old movement cost 2, path 1, dangerous, damage area 1, water.
// terrainFlags2 0x53: only once, doesn't show dead, movement index 5.
constexpr uint8_t kFlags = 0xB6;
constexpr uint8_t kFlags2 = 0x53;

// A terrain in the byte layout of `layout` (the version as an unsigned byte).
// Every value differs from its default, so a value that is not read shows.
std::vector<uint8_t> TerrainBytes(uint8_t layout, uint8_t flags = kFlags,
                                  uint8_t flags2 = kFlags2) {
  ByteFixture f;
  f.String("Marsh")
      .Int(42)   // changesTo
      .Byte(30)  // hits
      .Byte(flags)
      .Byte(flags2)
      .Byte(15)                                      // visibilityReduction
      .Byte(10)                                      // triggerChanceSmall
      .Byte(20)                                      // triggerChanceMedium
      .Byte(31)                                      // triggerChanceLarge
      .Byte(40)                                      // toughness
      .Byte(25)                                      // firePowerReduction
      .Byte(60)                                      // damageStrength
      .Byte(5)                                       // damageMin
      .Byte(30)                                      // damageMax
      .Byte(45)                                      // save
      .Byte(4)                                       // damageEffect, before the damage save
      .Byte(88);                                     // damageSave
  // The layouts grow only at the end: 1 adds one byte and 3 adds three more. Layout 2 therefore
  // gives the same bytes as 1, and layout 4 the same as 3.
  if (layout >= 1) f.Byte(0x2D);                     // terrainFlags3
  if (layout >= 3) f.Byte(12).Byte(0x53).Byte(130);  // stun chance, duration, save
  return f.Bytes();
}

// Leaves damageMin, damageMax, terrainFlags3 and the three stun fields at their defaults, because
// what they load as depends on the version. A caller has to set those itself, and also
// terrainFlags2 for version 0, where Load rewrites its movement bits.
CTerrain CommonPart() {
  CTerrain t;
  t.name = "Marsh";
  t.changesTo = 42;
  t.hits = 30;
  t.terrainFlags = kFlags;
  t.terrainFlags2 = kFlags2;
  t.visibilityReduction = 15;
  t.triggerChanceSmall = 10;
  t.triggerChanceMedium = 20;
  t.triggerChanceLarge = 31;
  t.toughness = 40;
  t.firePowerReduction = 25;
  t.damageStrength = 60;
  t.save = 45;
  t.damageEffect = 4;
  t.damageSave = 88;
  return t;
}

// Every field away from its default and from TerrainBytes.
CTerrain Filled() {
  CTerrain t;
  t.name = "Filled";
  t.hits = 99;
  t.changesTo = 998;
  t.visibilityReduction = 97;
  t.triggerChanceSmall = 96;
  t.triggerChanceMedium = 95;
  t.triggerChanceLarge = 94;
  t.toughness = 93;
  t.firePowerReduction = 92;
  t.damageStrength = 91;
  t.damageMin = 190;
  t.damageMax = 189;
  t.save = 88;
  t.damageSave = 187;
  t.damageEffect = 11;
  // 0x49 is the exact complement of kFlags (0xB6), so a load that leaves even one old bit in this
  // byte is noticed.
  t.terrainFlags = 0x49;
  t.terrainFlags2 = 0xFE;
  t.terrainFlags3 = 0xFF;
  t.stunChance = 86;
  t.stunDuration = 0xCB;
  t.stunSave = 185;
  return t;
}

// A default-built CArchive stores, while one built from bytes loads. The direction matters, since
// Store does nothing on a loading archive.
std::vector<uint8_t> Stored(const CTerrain& t) {
  CArchive ar;
  t.Store(ar);
  return ar.Bytes();
}

TEST(TerrainRecord, DefaultsShowThePlainValues) {
  CTerrain t;
  EXPECT_EQ(t.name, "EmptyTerrainSlot");
  EXPECT_EQ(t.changesTo, -1);
  EXPECT_EQ(t.DamageMin(), 1);
  EXPECT_EQ(t.DamageMax(), 10);
  EXPECT_EQ(t.StunSave(), 0);
  EXPECT_EQ(t.StunDurationMin(), 1);
  EXPECT_EQ(t.StunDurationMax(), 1);
  EXPECT_TRUE(t.OnlyTriggersOnce());
  EXPECT_TRUE(t.VehiclesCanEnter());
  EXPECT_TRUE(t.NonVehiclesCanEnter());
  EXPECT_EQ(t.MovementModifierIndex(), 0);

  // Starting from Filled makes SetDefaults restore each compared field, including those not
  // checked one by one above.
  CTerrain changed = Filled();
  changed.SetDefaults();
  EXPECT_TRUE(changed == CTerrain());
}

TEST(TerrainRecord, StoreThenLoadReproducesEveryField) {
  const CTerrain original = Filled();
  CArchive in(Stored(original));
  CTerrain loaded;
  loaded.Load(in, 4);
  EXPECT_TRUE(loaded == original);
  // Reaching the end shows that Load consumes exactly as many bytes as Store wrote for the newest
  // version.
  EXPECT_TRUE(in.AtEnd());
}

TEST(TerrainRecord, StoreWritesTheNewestLayoutInOrder) {
  CArchive in(TerrainBytes(4));
  CTerrain t;
  t.Load(in, 4);
  const std::vector<uint8_t> bytes = Stored(t);
  EXPECT_EQ(bytes, TerrainBytes(4));
  // The effect (row 16) is on disk before the damage save (row 17).
  const std::size_t effectAt = 6 + 4 + 13;  // name, changesTo, rows 3-15
  // The name takes 6 bytes, its five characters and one more. With 4 bytes for changesTo and 13
  // single bytes, the effect lands at index 23 and the save at 24.
  EXPECT_EQ(bytes[effectAt], 4);
  EXPECT_EQ(bytes[effectAt + 1], 88);
}

TEST(TerrainRecord, OlderLayoutsLoadWithTheirFillIns) {
  struct Case {
    const char* name;
    int version;
    // The layout selects which bytes are built, and the version is what Load is told. They are
    // separate because versions 2 and 4 reuse the bytes of 1 and 3, and 256 has a low byte of 0.
    uint8_t layout;
    uint8_t flags2, flags3, stunChance, stunDuration, stunSave, damageMin, damageMax;
  };
  // Version 0 turns the old movement cost 2 into index 6 ("x4") in bits 4-6 of
  // flags2 (0x53 becomes 0x63); version 2 has the layout of version 1.
  const Case cases[] = {
      {"v0", 0, 0, 0x63, 0, 0, 0x11, 100, 105, 130},
      {"v1", 1, 1, kFlags2, 0x2D, 0, 0x11, 100, 105, 130},
      {"v2 like v1", 2, 1, kFlags2, 0x2D, 0, 0x11, 100, 105, 130},
      {"v3", 3, 3, kFlags2, 0x2D, 12, 0x53, 130, 5, 30},
      {"v4", 4, 3, kFlags2, 0x2D, 12, 0x53, 130, 5, 30},
      {"256 compares as 0", 256, 0, 0x63, 0, 0, 0x11, 100, 105, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = TerrainBytes(c.layout);
    CArchive in(bytes);
    CTerrain t = Filled();  // fill-ins must replace, not rely on defaults
    t.Load(in, c.version);
    // The position must match the full size, so a version that reads one field too few or too many
    // fails even if the values happen to agree.
    EXPECT_EQ(in.Position(), bytes.size());

    // Below version 3 both damage bytes are raised by 100 on load (5 becomes 105, 30 becomes 130);
    // versions 3 and 4 take them as they are. Stun values absent from the input become chance 0,
    // duration 0x11 (1 to 1) and save 100, which the accessor reads as 0.
    CTerrain want = CommonPart();
    want.terrainFlags2 = c.flags2;
    want.terrainFlags3 = c.flags3;
    want.stunChance = c.stunChance;
    want.stunDuration = c.stunDuration;
    want.stunSave = c.stunSave;
    want.damageMin = c.damageMin;
    want.damageMax = c.damageMax;
    // These three repeat part of the whole comparison below so that a failure prints the differing
    // numbers, not just false.
    EXPECT_EQ(t.terrainFlags2, want.terrainFlags2);
    EXPECT_EQ(t.damageMin, want.damageMin);
    EXPECT_EQ(t.damageMax, want.damageMax);
    EXPECT_TRUE(t == want);
  }
}

TEST(TerrainRecord, VersionZeroMovementComesFromTheOldCost) {
  struct Case {
    uint8_t cost;
    int index;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {2, 6}, {3, CTerrain::kImpassable}};
  for (const Case& c : cases) {
    const uint8_t flags = uint8_t(0xF0 | c.cost);
    // Passing 0xFF for flags2 sets all three index bits beforehand, so the new index has to
    // replace them; merely adding bits would leave 7. For cost 1 the result is 0x8F | 0x20 = 0xAF.
    CArchive in(TerrainBytes(0, flags, 0xFF));
    CTerrain t = Filled();
    t.Load(in, 0);
    EXPECT_EQ(t.MovementModifierIndex(), c.index) << int(c.cost);
    // Only bits 4-6 of flags2 change; the first flag byte stays as read.
    EXPECT_EQ(t.terrainFlags2, uint8_t(0x8F | c.index << 4)) << int(c.cost);
    EXPECT_EQ(t.terrainFlags, flags) << int(c.cost);
    EXPECT_EQ(t.terrainFlags3, 0) << int(c.cost);
  }
}

TEST(TerrainRecord, OldDamageBytesAreRebiasedModulo256) {
  CArchive in(TerrainBytes(1));
  CTerrain t;
  t.Load(in, 1);
  EXPECT_EQ(t.DamageMin(), 5);
  EXPECT_EQ(t.DamageMax(), 30);

  ByteFixture f;
  // The ten zeros cover hits to damageStrength, and the last four cover save, effect, damage save
  // and terrainFlags3, which makes a complete version 1 record.
  f.String("").Int(0).Repeat(0, 10).Byte(200).Byte(156).Repeat(0, 4);
  CArchive wrap(f.Bytes());
  t.Load(wrap, 1);
  EXPECT_TRUE(wrap.AtEnd());
  // The raised byte keeps only its low eight bits: 200 + 100 = 300 becomes 44, and 156 + 100 = 256
  // becomes 0.
  EXPECT_EQ(t.damageMin, 44);
  EXPECT_EQ(t.damageMax, 0);
}

TEST(TerrainRecord, WrongDirectionDoesNothing) {
  // An archive without input bytes is a storing one, so Load must neither change the record nor
  // write to the archive.
  CArchive storing;
  CTerrain t = Filled();
  t.Load(storing, 4);
  EXPECT_TRUE(t == Filled());
  EXPECT_TRUE(storing.Bytes().empty());

  CArchive loading(TerrainBytes(4));
  t.Store(loading);
  EXPECT_EQ(loading.Bytes(), TerrainBytes(4));
  EXPECT_EQ(loading.Position(), 0u);
}

TEST(TerrainRecord, EveryTruncationIsAFormatError) {
  struct Case {
    int version;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {0, TerrainBytes(0)},
      {1, TerrainBytes(1)},
      {3, TerrainBytes(3)},
      {4, Stored(Filled())},
  };
  for (const Case& c : cases) {
    // The loop stops one short of the full size, so each proper prefix is tried, from no bytes at
    // all to just the last byte missing.
    for (std::size_t n = 0; n < c.bytes.size(); ++n) {
      CArchive in(ovtest::Prefix(c.bytes, n));
      CTerrain t;
      EXPECT_THROW(t.Load(in, c.version), ov::FormatError)
          << "version " << c.version << ", " << n << " bytes";
    }
  }
}

TEST(TerrainAccessors, MovementModifierAsIndexAndAsCount) {
  struct Case {
    int count;
    int index;
  };
  // The count is the index plus 1 and is limited to 1 to 8 before it is stored: 9 gives index 7,
  // while 0 and -4 give index 0.
  const Case cases[] = {{1, 0}, {2, 1}, {8, 7}, {0, 0}, {9, 7}, {-4, 0}};
  for (const Case& c : cases) {
    CTerrain t;
    // 0x8F sets the bits outside the index (bits 4-6), so the last check in the loop notices a
    // setter that clears a neighbour.
    t.terrainFlags2 = 0x8F;
    t.SetMovementModifier(c.count);
    EXPECT_EQ(t.MovementModifierIndex(), c.index) << c.count;
    EXPECT_EQ(t.MovementModifier(), c.index + 1) << c.count;
    EXPECT_EQ(t.terrainFlags2 & 0x8F, 0x8F) << c.count;
  }
  CTerrain t;
  t.SetMovementModifierIndex(5);
  // The default byte is 0x01 (only once), and index 5 adds 5 << 4 = 0x50.
  EXPECT_EQ(t.terrainFlags2, 0x51);
}

TEST(TerrainAccessors, PackedValuesClampAndKeepTheirNeighbours) {
  struct Case {
    const char* name;
    void (CTerrain::*set)(int);
    int (CTerrain::*get)() const;
    uint8_t CTerrain::*byte;
    // Marks the bits the setter may change; the rest of the byte must survive.
    uint8_t mask;
    int value, got;
  };
  // Damage area runs from 1 to 3, path from 0 to 3, ammo from 0 to 7, and each half of the stun
  // duration up to 15. The stun halves are set independently: a maximum of 6 is accepted although
  // the minimum is 15 at that moment.
  const Case cases[] = {
      {"damage area 0", &CTerrain::SetDamageArea, &CTerrain::DamageArea, &CTerrain::terrainFlags,
       CTerrain::kDamageAreaMask, 0, 1},
      {"damage area 2", &CTerrain::SetDamageArea, &CTerrain::DamageArea, &CTerrain::terrainFlags,
       CTerrain::kDamageAreaMask, 2, 2},
      {"damage area 4", &CTerrain::SetDamageArea, &CTerrain::DamageArea, &CTerrain::terrainFlags,
       CTerrain::kDamageAreaMask, 4, 3},
      {"path 2", &CTerrain::SetPathLeft, &CTerrain::PathLeft, &CTerrain::terrainFlags,
       CTerrain::kPathMask, 2, 2},
      {"path 9", &CTerrain::SetPathLeft, &CTerrain::PathLeft, &CTerrain::terrainFlags,
       CTerrain::kPathMask, 9, 3},
      {"ammo 5", &CTerrain::SetAmmoType, &CTerrain::AmmoType, &CTerrain::terrainFlags3,
       CTerrain::kAmmoTypeMask, 5, 5},
      {"ammo 8", &CTerrain::SetAmmoType, &CTerrain::AmmoType, &CTerrain::terrainFlags3,
       CTerrain::kAmmoTypeMask, 8, 7},
      {"ammo -1", &CTerrain::SetAmmoType, &CTerrain::AmmoType, &CTerrain::terrainFlags3,
       CTerrain::kAmmoTypeMask, -1, 0},
      {"stun min 20", &CTerrain::SetStunDurationMin, &CTerrain::StunDurationMin,
       &CTerrain::stunDuration, 0x0F, 20, 15},
      {"stun max 6", &CTerrain::SetStunDurationMax, &CTerrain::StunDurationMax,
       &CTerrain::stunDuration, 0xF0, 6, 6},
  };
  for (const Case& c : cases) {
    CTerrain t;
    t.*c.byte = 0xFF;
    (t.*c.set)(c.value);
    EXPECT_EQ((t.*c.get)(), c.got) << c.name;
    // With the byte starting at 0xFF, OR-ing in the mask gives 0xFF again only if no bit outside
    // the mask was cleared.
    EXPECT_EQ(t.*c.byte | c.mask, 0xFF) << c.name;
  }
}

TEST(TerrainAccessors, EachFlagHasItsOwnBit) {
  struct Case {
    const char* name;
    void (CTerrain::*set)(bool);
    bool (CTerrain::*get)() const;
    uint8_t CTerrain::*byte;
    uint8_t bit;
  };
  const Case cases[] = {
      {"dangerous", &CTerrain::SetDangerous, &CTerrain::Dangerous, &CTerrain::terrainFlags, 0x10},
      {"water", &CTerrain::SetWater, &CTerrain::Water, &CTerrain::terrainFlags, 0x80},
      {"only once", &CTerrain::SetOnlyTriggersOnce, &CTerrain::OnlyTriggersOnce,
       &CTerrain::terrainFlags2, 0x01},
      {"doesn't show dead", &CTerrain::SetDoesntShowDead, &CTerrain::DoesntShowDead,
       &CTerrain::terrainFlags2, 0x02},
      {"blocks fire", &CTerrain::SetBlocksFireAndScans, &CTerrain::BlocksFireAndScans,
       &CTerrain::terrainFlags2, 0x04},
      {"no vehicles", &CTerrain::SetVehiclesBarred, &CTerrain::VehiclesBarred,
       &CTerrain::terrainFlags3, 0x08},
      {"no non-vehicles", &CTerrain::SetNonVehiclesBarred, &CTerrain::NonVehiclesBarred,
       &CTerrain::terrainFlags3, 0x10},
      {"hidden", &CTerrain::SetHiddenFromGamer, &CTerrain::HiddenFromGamer,
       &CTerrain::terrainFlags3, 0x20},
  };
  for (const Case& c : cases) {
    CTerrain t;
    // Starting from 0 shows that setting adds this one bit and nothing else; starting from 0xFF
    // below shows the same for clearing.
    t.*c.byte = 0;
    (t.*c.set)(true);
    EXPECT_EQ(t.*c.byte, c.bit) << c.name;
    EXPECT_TRUE((t.*c.get)()) << c.name;
    t.*c.byte = 0xFF;
    (t.*c.set)(false);
    // The cast is needed because ~ works on an int: ~0x10 is negative and would not equal the byte
    // 0xEF.
    EXPECT_EQ(t.*c.byte, uint8_t(~c.bit)) << c.name;
    EXPECT_FALSE((t.*c.get)()) << c.name;
  }
  CTerrain t;
  t.SetVehiclesBarred(true);
  // The stored bits say who is barred, so the CanEnter questions answer the opposite, each for its
  // own bit.
  EXPECT_FALSE(t.VehiclesCanEnter());
  EXPECT_TRUE(t.NonVehiclesCanEnter());
}

TEST(TerrainAccessors, BiasedSettersLimitToPlusMinus100) {
  struct Case {
    int set;
    uint8_t stored;
  };
  // The value is limited first and then stored plus 100: -101 becomes -100 and is stored as 0, -5
  // is stored as 95, and 250 becomes 100 and is stored as 200.
  const Case cases[] = {{-101, 0}, {-5, 95}, {0, 100}, {100, 200}, {250, 200}};
  for (const Case& c : cases) {
    CTerrain t;
    t.SetDamageMin(c.set);
    t.SetDamageMax(c.set);
    t.SetDamageSave(c.set);
    t.SetStunSave(c.set);
    for (uint8_t b : {t.damageMin, t.damageMax, t.damageSave, t.stunSave})
      EXPECT_EQ(b, c.stored) << c.set;
  }
}

}  // namespace
