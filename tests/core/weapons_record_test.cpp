/*
 * Checks how a weapon record is read from and written to bytes, and how its packed and offset
 * fields are set and shown. WeaponBytes spells out the file bytes by hand and CommonPart builds
 * the record they should give, so a changed value must be changed in both. Filled holds a second
 * set of values, used for round trips and as a used record to load over. The loading tests cover
 * the file versions, cut-off files and archives opened the wrong way; the accessor tests work on
 * records in memory.
 */
#include <gtest/gtest.h>

#include "ByteFixture.h"
#include "model/CArchive.h"
#include "model/CWeapons.h"

namespace {

using ovtest::ByteFixture;

// A weapon in the byte layout of `layout` (the version as an unsigned byte).
// Every value differs from its default, so a value that is not read shows.
std::vector<uint8_t> WeaponBytes(uint8_t layout, uint8_t minDamage = 3, uint8_t maxDamage = 7) {
  // The order of the calls is the order in the file. Swapping two single bytes would keep the
  // length right and still load, but put the values in the wrong fields.
  ByteFixture f;
  f.String("Lance")
      .Byte(60)        // damageStrength
      .Byte(20)        // maxRange
      .Byte(4)         // shortRange
      .SignedByte(-7)  // longRangeDamageBonus
      .SignedByte(9)   // shortRangeDamageBonus
      .Byte(minDamage)
      .Byte(maxDamage)
      .Byte(90)    // damageSaveMod
      .Byte(7)     // shotType
      .Byte(2)     // explosionArea
      .Byte(5)     // shotEffect
      .Byte(0xA5)  // weaponFlags
      .String("spare text")
      .Byte(3)                                                    // maxShotsPerFiring
      .Byte(2)                                                    // minShotsPerFiring
      .Int(0x01F3)                                                // ammo 499
      .Byte(6)                                                    // ammoType
      .Byte(35)                                                   // stunChance
      .Byte(0x52)                                                 // stunTurns
      .Byte(120);                                                 // stunSaveMod
  // Later layouts only add bytes at the end, so the conditions build on each other. Layout 4 gives
  // the same bytes as 3, and 255 gets everything too.
  if (layout >= 1) f.Byte(12).Byte(77);                           // longRange, spareByte
  if (layout >= 2) f.Byte(110).Byte(95).Byte(4).Byte(5).Byte(6);  // to-hit bonuses, chances
  if (layout >= 3) f.Point(150, 50).Byte(6);                      // icon, effectiveOn
  return f.Bytes();
}

// The values of WeaponBytes that every layout has.
CWeapons CommonPart() {
  // Leaves out the two damage values per square, although every layout has them, because what they
  // load as depends on the version. The tests fill them in along with the fields of the later
  // layouts.
  CWeapons w;
  w.name = "Lance";
  w.damageStrength = 60;
  w.maxRange = 20;
  w.shortRange = 4;
  w.longRangeDamageBonus = -7;
  w.shortRangeDamageBonus = 9;
  w.damageSaveMod = 90;
  w.shotType = 7;
  w.explosionArea = 2;
  w.shotEffect = 5;
  w.weaponFlags = 0xA5;
  w.secondText = "spare text";
  w.maxShotsPerFiring = 3;
  w.minShotsPerFiring = 2;
  w.ammo = 499;
  w.ammoType = 6;
  w.stunChance = 35;
  w.stunTurns = 0x52;
  w.stunSaveMod = 120;
  return w;
}

// Every field away from its default and from WeaponBytes.
CWeapons Filled() {
  // Built to make mistakes visible: a field that is skipped on storing, loading or resetting keeps
  // a value that no other record here has in that place.
  CWeapons w;
  w.name = "Filled";
  w.secondText = "other";
  w.damageStrength = 99;
  w.maxRange = 98;
  w.shortRange = 97;
  w.longRange = 96;
  w.spareByte = 95;
  w.longRangeDamageBonus = -94;
  w.shortRangeDamageBonus = 93;
  w.minDamagePerSquare = 192;
  w.maxDamagePerSquare = 191;
  w.damageSaveMod = 190;
  w.shotType = 23;
  w.explosionArea = 3;
  w.shotEffect = 11;
  // The exact opposite of the 0xA5 in WeaponBytes, so every single flag bit differs between the
  // two records.
  w.weaponFlags = 0x5A;
  w.maxShotsPerFiring = 9;
  w.minShotsPerFiring = 8;
  // Negative and too large for two bytes, so both the sign and the full width have to survive.
  w.ammo = -123456;
  w.ammoType = 7;
  w.stunChance = 88;
  w.stunTurns = 0xA3;
  w.stunSaveMod = 187;
  w.longRangeToHitBonus = 186;
  w.shortRangeToHitBonus = 185;
  w.jamChance = 84;
  w.clearChance = 83;
  w.breakChance = 82;
  w.iconX = 400;
  w.iconY = -300;
  // Uses the four bits above the known target kinds, which shows that the byte is carried whole
  // and not masked.
  w.effectiveOn = 0xF0;
  return w;
}

// An archive made without bytes is one for storing; one made from bytes is for loading.
std::vector<uint8_t> Stored(const CWeapons& w) {
  CArchive ar;
  w.Store(ar);
  return ar.Bytes();
}

TEST(WeaponsRecord, DefaultsShowThePlainValues) {
  CWeapons w;
  EXPECT_EQ(w.name, "EmptyWeaponSlot");
  EXPECT_EQ(w.MinDamagePerSquare(), 1);
  EXPECT_EQ(w.MaxDamagePerSquare(), 4);
  EXPECT_EQ(w.DamageSaveMod(), 0);
  EXPECT_EQ(w.StunSaveMod(), 0);
  EXPECT_EQ(w.LongRangeToHitBonus(), 0);
  EXPECT_EQ(w.ShortRangeToHitBonus(), 0);
  // The chances are unsigned, so a sum of 0 means that all three are 0.
  EXPECT_EQ(w.jamChance + w.clearChance + w.breakChance, 0);
  EXPECT_EQ(w.StunTurnsMin(), 1);
  EXPECT_EQ(w.StunTurnsMax(), 1);
  EXPECT_EQ(w.LaserColor(), CWeapons::kRed);
  EXPECT_TRUE(w.IconPositionUnset());
  for (uint8_t bit :
       {CWeapons::kBiological, CWeapons::kMechanical, CWeapons::kVehicles, CWeapons::kNonVehicles})
    EXPECT_TRUE(w.IsEffectiveOn(bit)) << int(bit);

  // Starts from a record with nothing at its default, so a field that SetDefaults forgets makes
  // the comparison fail.
  CWeapons changed = Filled();
  changed.SetDefaults();
  EXPECT_TRUE(changed == CWeapons());
}

TEST(WeaponsRecord, StoreThenLoadReproducesEveryField) {
  const CWeapons original = Filled();
  const std::vector<uint8_t> bytes = Stored(original);
  CArchive in(bytes);
  CWeapons loaded;
  loaded.Load(in, 4);
  EXPECT_TRUE(loaded == original);
  // Load must use up exactly what Store wrote; bytes left over would be taken for the start of
  // whatever follows in a file.
  EXPECT_TRUE(in.AtEnd());
}

// A round trip alone would pass if Store and Load had the same two fields swapped. Comparing with
// bytes laid out by hand pins the order itself.
TEST(WeaponsRecord, StoreWritesTheNewestLayoutInOrder) {
  CArchive in(WeaponBytes(4));
  CWeapons w;
  w.Load(in, 4);
  EXPECT_EQ(Stored(w), WeaponBytes(4));
}

TEST(WeaponsRecord, OlderLayoutsLoadWithTheirFillIns) {
  struct Case {
    const char* name;
    int version;
    uint8_t layout;  // the bytes the file holds for that version
    uint8_t longRange, spareByte, longToHit, shortToHit, jam, clear, brk;
    CPoint icon;
    // Below version 3 the damage bytes hold plain numbers, and loading adds 100 to them: 3 becomes
    // 103 and 7 becomes 107. From version 3 on they are kept as read.
    uint8_t effectiveOn, minDamage, maxDamage;
  };
  // Version 0 has no long range and takes the maximum range of 20 for it. Only the low byte of the
  // version counts, so 256 acts as 0, and -1 acts as 255, which passes every test for a newer
  // layout.
  const Case cases[] = {
      {"v0: long range from max range", 0, 0, 20, 0, 100, 100, 0, 0, 0, {-1, -1}, 15, 103, 107},
      {"v1: no to-hit or chances", 1, 1, 12, 77, 100, 100, 0, 0, 0, {-1, -1}, 15, 103, 107},
      {"v2: no icon, damage rebiased", 2, 2, 12, 77, 110, 95, 4, 5, 6, {-1, -1}, 15, 103, 107},
      {"v3: damage bytes as read", 3, 3, 12, 77, 110, 95, 4, 5, 6, {150, 50}, 6, 3, 7},
      {"v4", 4, 3, 12, 77, 110, 95, 4, 5, 6, {150, 50}, 6, 3, 7},
      {"256 compares as 0", 256, 0, 20, 0, 100, 100, 0, 0, 0, {-1, -1}, 15, 103, 107},
      {"-1 compares as 255, newest", -1, 255, 12, 77, 110, 95, 4, 5, 6, {150, 50}, 6, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = WeaponBytes(c.layout);
    CArchive in(bytes);
    CWeapons w = Filled();  // fill-ins must replace, not rely on defaults
    w.Load(in, c.version);
    // The version decides how many bytes are read, so stopping exactly at the end shows that the
    // right layout was chosen.
    EXPECT_EQ(in.Position(), bytes.size());

    CWeapons want = CommonPart();
    want.longRange = c.longRange;
    want.spareByte = c.spareByte;
    want.longRangeToHitBonus = c.longToHit;
    want.shortRangeToHitBonus = c.shortToHit;
    want.jamChance = c.jam;
    want.clearChance = c.clear;
    want.breakChance = c.brk;
    want.SetIconPosition(c.icon);
    want.effectiveOn = c.effectiveOn;
    want.minDamagePerSquare = c.minDamage;
    want.maxDamagePerSquare = c.maxDamage;

    // These fields are compared singly first because a failure then prints the two values; the
    // comparison of whole records below covers the rest.
    EXPECT_EQ(w.longRange, want.longRange);
    EXPECT_EQ(w.minDamagePerSquare, want.minDamagePerSquare);
    EXPECT_EQ(w.maxDamagePerSquare, want.maxDamagePerSquare);
    EXPECT_EQ(w.IconPosition(), want.IconPosition());
    EXPECT_TRUE(w == want);
  }
}

TEST(WeaponsRecord, OldDamageBytesAreRebiasedModulo256) {
  // A plain +3 is shown +3 after the fix-up; a byte of 200 wraps round to 44.
  CArchive in(WeaponBytes(2, 200, 155));
  CWeapons w;
  w.Load(in, 2);
  // 200 + 100 = 300, which is 44 in a byte. 155 is the largest value that doesn't wrap and gives
  // 255.
  EXPECT_EQ(w.minDamagePerSquare, 44);
  EXPECT_EQ(w.maxDamagePerSquare, 255);

  CArchive v1(WeaponBytes(1));
  w.Load(v1, 1);
  // The accessor takes off the 100 that loading added, so the 3 in an old file shows as 3.
  EXPECT_EQ(w.MinDamagePerSquare(), 3);
  EXPECT_EQ(w.MaxDamagePerSquare(), 7);
  CArchive v3(WeaponBytes(3));
  w.Load(v3, 3);
  // The same byte in version 3 is taken as already raised by 100, so 3 shows as 3 - 100 = -97 and
  // 7 as -93.
  EXPECT_EQ(w.MinDamagePerSquare(), -97);
  EXPECT_EQ(w.MaxDamagePerSquare(), -93);
}

TEST(WeaponsRecord, WrongDirectionDoesNothing) {
  CArchive storing;
  CWeapons w = Filled();
  // Loading from an archive meant for storing must leave the record alone and write nothing; the
  // second half checks the reverse, where neither the bytes nor the reading position may move.
  w.Load(storing, 4);
  EXPECT_TRUE(w == Filled());
  EXPECT_TRUE(storing.Bytes().empty());

  CArchive loading(WeaponBytes(4));
  w.Store(loading);
  EXPECT_EQ(loading.Bytes(), WeaponBytes(4));
  EXPECT_EQ(loading.Position(), 0u);
}

TEST(WeaponsRecord, EveryTruncationIsAFormatError) {
  struct Case {
    int version;
    std::vector<uint8_t> bytes;
  };
  // Versions 0 to 3 use the hand-made bytes, version 4 the output of Store, so the newest format
  // is also cut at the lengths that Store really produces.
  const Case cases[] = {
      {0, WeaponBytes(0)}, {1, WeaponBytes(1)},   {2, WeaponBytes(2)},
      {3, WeaponBytes(3)}, {4, Stored(Filled())},
  };
  for (const Case& c : cases) {
    // Tries each length from no bytes at all to one byte short, so the cut falls inside strings
    // and numbers as well as between fields.
    for (std::size_t n = 0; n < c.bytes.size(); ++n) {
      CArchive in(ovtest::Prefix(c.bytes, n));
      CWeapons w;
      EXPECT_THROW(w.Load(in, c.version), ov::FormatError)
          << "version " << c.version << ", " << n << " bytes";
    }
    // The counterpart to the loop: the full bytes must load, otherwise the errors above could have
    // some other cause than the missing end.
    CArchive whole(c.bytes);
    CWeapons w;
    EXPECT_NO_THROW(w.Load(whole, c.version)) << c.version;
  }
}

TEST(WeaponsAccessors, LaserColorKeepsTheOtherFlags) {
  struct Case {
    int set;
    int stored;
  };
  // Only 0, 1 and 2 can be set. Other numbers, 3 included, fall back to 0, which is red.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
  for (const Case& c : cases) {
    CWeapons w;
    w.weaponFlags = 0xFF;
    w.SetLaserColor(c.set);
    EXPECT_EQ(w.LaserColor(), c.stored) << c.set;
    // Starting from 0xFF, clearing the two colour bits of 0x06 leaves 0xF9, whatever colour was
    // set.
    EXPECT_EQ(w.weaponFlags & ~CWeapons::kLaserColorMask, 0xF9) << c.set;
  }
  CWeapons odd;
  odd.weaponFlags = 0x06;  // the fourth value a file may hold
  // The setter refuses 3, but the getter still reports it when the byte holds it: 0x06 shifted
  // down by one bit is 3.
  EXPECT_EQ(odd.LaserColor(), 3);
}

TEST(WeaponsAccessors, EachFlagHasItsOwnBit) {
  struct Case {
    uint8_t bit;
    // A pointer to the matching getter, so each bit is tested with the accessor that should read
    // it; a getter looking at another bit fails.
    bool (CWeapons::*get)() const;
  };
  const Case cases[] = {
      {CWeapons::kIgnoresTerrain, &CWeapons::IgnoresTerrain},
      {CWeapons::kCannotAttackIfMoved, &CWeapons::CannotAttackIfMoved},
      {CWeapons::kUsesSpotter, &CWeapons::UsesSpotter},
      {CWeapons::kCanAttackEvenIfCharged, &CWeapons::CanAttackEvenIfCharged},
      {CWeapons::kDamageProrated, &CWeapons::DamageProrated},
      {CWeapons::kModifiedByStrength, &CWeapons::ModifiedByStrength},
  };
  for (const Case& c : cases) {
    CWeapons w;
    w.SetFlag(c.bit, true);
    EXPECT_EQ(w.weaponFlags, c.bit);
    EXPECT_TRUE((w.*c.get)());
    w.weaponFlags = 0xFF;
    w.SetFlag(c.bit, false);
    // The cast is needed because ~ works on an int and would set the higher bits too, which a byte
    // can't equal.
    EXPECT_EQ(w.weaponFlags, uint8_t(~c.bit));
    EXPECT_FALSE((w.*c.get)());
  }
  CWeapons w;
  w.SetEffectiveOn(CWeapons::kMechanical, false);
  // All four kinds are on by default, 0x0F; without mechanical, 0x02, that leaves 0x0D.
  EXPECT_EQ(w.effectiveOn, 0x0D);
  EXPECT_FALSE(w.IsEffectiveOn(CWeapons::kMechanical));
}

TEST(WeaponsAccessors, StunTurnsAreTwoNibbles) {
  CWeapons w;
  w.SetStunTurnsMin(7);
  w.SetStunTurnsMax(10);
  // 10 is A in the high half and 7 stays in the low half, so setting one doesn't disturb the
  // other.
  EXPECT_EQ(w.stunTurns, 0xA7);
  w.SetStunTurnsMin(20);
  // The setters limit to what half a byte holds, 0 to 15: 20 becomes F and -3 becomes 0. The
  // narrower 1 to 10 is a rule of the weapon editor, not of the record.
  EXPECT_EQ(w.stunTurns, 0xAF);
  w.SetStunTurnsMax(-3);
  EXPECT_EQ(w.stunTurns, 0x0F);
  EXPECT_EQ(w.StunTurnsMin(), 15);
  EXPECT_EQ(w.StunTurnsMax(), 0);
}

TEST(WeaponsAccessors, BiasedSettersLimitToPlusMinus100) {
  struct Case {
    int set;
    uint8_t stored;
  };
  // The value is limited to plus or minus 100 first and then raised by 100, so the stored byte
  // runs from 0 to 200: -97 gives 3, and both 100 and 101 give 200.
  const Case cases[] = {{-150, 0}, {-100, 0}, {-97, 3}, {0, 100}, {100, 200}, {101, 200}};
  for (const Case& c : cases) {
    CWeapons w;
    w.SetMinDamagePerSquare(c.set);
    w.SetMaxDamagePerSquare(c.set);
    w.SetDamageSaveMod(c.set);
    w.SetStunSaveMod(c.set);
    w.SetLongRangeToHitBonus(c.set);
    w.SetShortRangeToHitBonus(c.set);
    for (uint8_t b : {w.minDamagePerSquare, w.maxDamagePerSquare, w.damageSaveMod, w.stunSaveMod,
                      w.longRangeToHitBonus, w.shortRangeToHitBonus})
      EXPECT_EQ(b, c.stored) << c.set;
  }
}

TEST(WeaponsAccessors, DefaultIconPositionsRunTenToARow) {
  EXPECT_EQ(CWeapons::DefaultIconPosition(0), (CPoint{0, 0}));
  EXPECT_EQ(CWeapons::DefaultIconPosition(9), (CPoint{450, 0}));
  EXPECT_EQ(CWeapons::DefaultIconPosition(10), (CPoint{0, 50}));
  // The last digit gives the column and the rest the row: 7 * 50 = 350 and 13 * 50 = 650.
  EXPECT_EQ(CWeapons::DefaultIconPosition(137), (CPoint{350, 650}));
  EXPECT_EQ(CWeapons::DefaultIconPosition(199), (CPoint{450, 950}));
}

TEST(WeaponsAccessors, OnlyTheFourLaserShotsAreLasers) {
  CWeapons w;
  // Runs through all 24 shot types, so a type wrongly counted as a laser shows as well as a missed
  // one.
  for (int t = 0; t < 24; ++t) {
    w.shotType = uint8_t(t);
    EXPECT_EQ(w.IsLaserShot(), t == 4 || t == 7 || t == 8 || t == 10) << t;
  }
}

}  // namespace
