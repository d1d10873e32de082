/*
 * Checks how a CUnit template is read, written and edited, for both of its stances. TemplateBytes
 * builds the byte image of a record for a given layout version and, in step, the CUnit that
 * loading it should give. The UnitRecord tests load such bytes over a scrambled template, compare
 * the result with the expected one, and store it again to check the round trip. The UnitStats
 * tests go the other way: they call accessors and compare the raw packed bytes, so they pin down
 * bit positions, biases and clamping. Accessor calls without a stance argument act on the current
 * stance, which is the first one in a new template.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/UnitFixture.h"
#include "model/CArchive.h"
#include "model/CUnit.h"

namespace {

using ov::test::StanceWriter;
using ov::test::UnitFixture;

// First-stance bytes that carry the shadow height's high bits where version 0
// files kept them: 0xE4 | 0x0A moves bits 5-6 to bits 6-7, giving 0xCA.
constexpr uint8_t kOldAbility = 0xE4;
constexpr uint8_t kOldInspiration = 0x0A;

// One template in the layout of `version`, every value it holds fresh; `e`
// receives the values the bytes carry. Fields the layout lacks keep what `e`
// held before.
std::vector<uint8_t> TemplateBytes(int version, CUnit& e, int seed = 1) {
  // The order of the calls below is the file layout, so moving one changes the bytes as well as
  // the expected values. Version 0 has a single stance block, and the load test expects both
  // stances to come out equal from it, which is why the writer is told about that version.
  UnitFixture f(seed);
  StanceWriter w(f, version < 1);
  // Slot data is interleaved: the five values of slot 0, then the five of slot 1, and so on up to
  // slot 5. The arrays themselves are indexed slot first, stance second.
  auto slots = [&](int s) {
    for (int k = 0; k < 6; ++k)
      w.Put(e.slotWeapon[k], s)
          .Put(e.slotFlags[k], s)
          .Put(e.slotArcStart[k], s)
          .Put(e.slotArcEnd[k], s)
          .Put(e.slotGroup[k], s);
  };

  // Block A.
  w.Put(e.name, 0, "Grenadiers").Put(e.unitFlags, 0).Put(e.weaponSkill, 0);
  slots(0);
  w.Put(e.movement, 0).Put(e.viewingArc, 0);
  // Wounds, points and transport capacity take no stance index. They are written once here and
  // have no counterpart in the second stance's block below.
  w.Put(e.spareStanceByte, 0)
      .Put(e.turningRatio, 0)
      .Put(e.wounds)
      .Put(e.toughnessFront, 0)
      .Put(e.damageSave, 0)
      .Put(e.points)
      .Put(e.acceleration, 0)
      .Put(e.transportCapacity)
      .Put(e.stealth, 0)
      .Put(e.morale, 0)
      .Value(e.abilityFlags, 0, kOldAbility)
      .Put(e.inspirationDistance, 0)
      .Value(e.inspirationShadow, 0, kOldInspiration)
      .Put(e.scanRange, 0);
  w.Point(e.graphicX, e.graphicY, 0);
  w.Put(e.stunSave, 0).Put(e.toughnessSide, 0).Put(e.toughnessRear, 0).Put(e.enduranceRecovery, 0);

  // The first stance's ammo values and stance change follow its main block, with the current
  // stance between them. The second stance then repeats the main block without the shared fields
  // and ends with its own ammo values and stance change.
  if (version >= 1) {
    for (auto& a : e.ammoToughness) w.Put(a, 0);
    w.Put(e.currentStance).Put(e.stanceChange, 0);
    w.Put(e.name, 1, "Grenadiers (prone)").Put(e.unitFlags, 1).Put(e.weaponSkill, 1);
    slots(1);
    w.Put(e.movement, 1).Put(e.viewingArc, 1);
    w.Put(e.spareStanceByte, 1)
        .Put(e.turningRatio, 1)
        .Put(e.toughnessFront, 1)
        .Put(e.damageSave, 1)
        .Put(e.acceleration, 1)
        .Put(e.stealth, 1)
        .Put(e.morale, 1)
        .Put(e.abilityFlags, 1)
        .Put(e.inspirationDistance, 1)
        .Put(e.inspirationShadow, 1)
        .Put(e.scanRange, 1);
    w.Point(e.graphicX, e.graphicY, 1);
    w.Put(e.stunSave, 1)
        .Put(e.toughnessSide, 1)
        .Put(e.toughnessRear, 1)
        .Put(e.enduranceRecovery, 1);
    for (auto& a : e.ammoToughness) w.Put(a, 1);
    w.Put(e.stanceChange, 1);
  }
  if (version >= 2) {
    // Here the four values of one stance come together before those of the other, whereas the
    // version 3 fields below are mostly written as pairs, first stance then second. There is no
    // step for version 4, so versions 3 and 4 give the same bytes for the same seed.
    for (int s = 0; s < 2; ++s)
      w.Put(e.victoryPoints, s).Put(e.regenChance, s).Put(e.regenMin, s).Put(e.regenMax, s);
  }
  if (version >= 3) {
    w.Put(e.roleFlags, 0).Put(e.roleFlags, 1).Put(e.deathSceneChance, 0).Put(e.deathSceneChance, 1);
    w.Point(e.portraitX, e.portraitY, 0).Point(e.portraitX, e.portraitY, 1);
    w.Put(e.repairsPerTurn, 0)
        .Put(e.repairsPerTurn, 1)
        .Put(e.rearmsPerTurn, 0)
        .Put(e.rearmsPerTurn, 1);
    w.Put(e.soundAcknowledge, 0, "ack0.wav")
        .Put(e.soundAcknowledge, 1, "ack1.wav")
        .Put(e.soundDying, 0, "die0.wav")
        .Put(e.soundDying, 1, "die1.wav")
        .Put(e.soundPanic, 0, "panic0.wav")
        .Put(e.soundPanic, 1, "")
        .Put(e.soundRecover, 0, "rec0.wav")
        .Put(e.soundRecover, 1, "rec1.wav");
    w.Put(e.weaponStrengthMod, 0).Put(e.weaponStrengthMod, 1);
    for (auto* d : {&e.deathDamageMin, &e.deathDamageMax, &e.deathStrength, &e.deathSave})
      w.Put(*d, 0).Put(*d, 1);
  }
  return f.Bytes();
}

// A template whose every field differs from what the tests expect, to load into:
// a field that Load neither reads nor fills in shows up as a difference.
CUnit Scrambled() {
  // Only the values left in u matter here; the returned bytes are dropped. Seed 97 keeps them
  // apart from the default seed 1 that the expected templates use.
  CUnit u;
  TemplateBytes(4, u, 97);
  return u;
}

// A default-constructed archive is a storing one, while one built from bytes is a loading one.
// Store needs the first kind and does nothing on the second.
std::vector<uint8_t> Stored(const CUnit& u) {
  CArchive ar;
  u.Store(ar);
  return ar.TakeBytes();
}

// Where two templates differ, as the offset of the first differing stored byte.
std::string Difference(const CUnit& a, const CUnit& b) {
  // If one image is a prefix of the other, the loop stops at the shorter length and that length is
  // reported. The offset counts in the layout Store writes, not in the older layout a test may
  // have loaded.
  std::vector<uint8_t> x = Stored(a), y = Stored(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return "stored bytes differ first at offset " + std::to_string(i);
}

// Loads over a scrambled template, so a field that Load skips keeps a wrong value. The end check
// catches a layout read too short, which could otherwise still give plausible fields.
CUnit Loaded(const std::vector<uint8_t>& bytes, int version) {
  CUnit u = Scrambled();
  CArchive in(bytes);
  u.Load(in, version);
  EXPECT_TRUE(in.AtEnd()) << "version " << version;
  return u;
}

TEST(UnitRecord, NewTemplateHoldsTheDefaults) {
  CUnit u;
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(u.name[s], "EmptyUnitSlot");
    EXPECT_EQ(u.Size(s), 1);
    EXPECT_EQ(u.graphicX[s], -1);
    EXPECT_EQ(u.graphicY[s], -1);
    EXPECT_EQ(u.portraitX[s], -1);
    EXPECT_EQ(u.Morale(s), 0);
    EXPECT_EQ(u.VictoryPointsValue(s), 0);
    EXPECT_EQ(u.InspirationModifier(s), 0);
    // 25 is 0x19: the three role flags set (transportable, can occupy an objective, can hold or
    // recover an object) and death scene 0 in the top three bits.
    EXPECT_EQ(u.roleFlags[s], 25);
    EXPECT_EQ(u.deathSave[s], 100);
    EXPECT_EQ(u.ammoToughness[7][s], 100);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(u.Weapon(s, k), -1);
      EXPECT_EQ(u.slotWeapon[k][s], 0xFF);
      EXPECT_EQ(u.Placement(s, k), 0);
      EXPECT_EQ(u.slotFlags[k][s], 0x10);
      EXPECT_EQ(u.slotGroup[k][s], 0);
      EXPECT_EQ(u.slotArcStart[k][s], 7);
      EXPECT_EQ(u.slotArcEnd[k][s], 1);
    }
  }
  EXPECT_EQ(u.points, 20);
  EXPECT_EQ(u.wounds, 8);
  EXPECT_EQ(u.currentStance, 0);
  EXPECT_TRUE(u.StancesIdentical());
}

TEST(UnitRecord, SetDefaultsKeepsThePicture) {
  CUnit u = Scrambled();
  u.SetDefaults();
  CUnit expect;
  expect.graphicX = u.graphicX;
  expect.graphicY = u.graphicY;
  // Guards the comparison below: had the scrambled picture been the default -1, a SetDefaults that
  // reset it would pass unnoticed.
  EXPECT_NE(u.graphicX[0], -1);
  EXPECT_TRUE(u == expect) << Difference(u, expect);
}

TEST(UnitRecord, EveryLayoutVersionLoadsWithItsFillIns) {
  for (int version = 0; version <= 4; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    CUnit expect;  // what a layout lacks comes back as the default
    std::vector<uint8_t> bytes = TemplateBytes(version, expect);
    // TemplateBytes records the raw byte 0x0A, but loading version 0 merges in the bits from the
    // ability byte and gives both stances the result, so the expectation is set by hand.
    if (version == 0) expect.inspirationShadow = {0xCA, 0xCA};
    CUnit u = Loaded(bytes, version);
    EXPECT_TRUE(u == expect) << Difference(u, expect);

    if (version == 0) {
      EXPECT_TRUE(u.StancesIdentical());
      EXPECT_EQ(u.currentStance, 0);
      EXPECT_EQ(u.stanceChange[1], 0);
      for (const auto& a : u.ammoToughness) EXPECT_EQ(a, (std::array<uint8_t, 2>{100, 100}));
      EXPECT_EQ(u.inspirationShadow[1], 0xCA);
    } else {
      // The ability byte is 0xE4 here too, yet 0x0A comes back unchanged: the bits are moved for
      // version 0 only.
      EXPECT_EQ(u.inspirationShadow[0], kOldInspiration);
    }
    if (version < 2) {
      EXPECT_EQ(u.VictoryPointsValue(0), 0);
      EXPECT_EQ(u.VictoryPointsValue(1), 0);
      EXPECT_EQ(u.regenChance[1], 0);
      EXPECT_EQ(u.regenMax[0], 0);
    } else {
      EXPECT_EQ(u.victoryPoints, expect.victoryPoints);
      // 50 is the stored default, meaning 0 points. A different value shows that the equality
      // above was met by reading the file and not by a fill-in.
      EXPECT_NE(u.victoryPoints[0], 50);
    }
    if (version < 3) {
      EXPECT_EQ(u.roleFlags[1], 25);
      EXPECT_EQ(u.deathDamageMin[0], 100);
      EXPECT_EQ(u.portraitY[1], -1);
      EXPECT_EQ(u.soundRecover[0], "");
    }
  }
}

TEST(UnitRecord, StoreWritesTheNewestLayoutAndLoadsBack) {
  CUnit expect;
  const std::vector<uint8_t> bytes = TemplateBytes(4, expect);
  CUnit u = Loaded(bytes, 4);
  // Fatal, unlike the other checks, because the edits below build on u being the expected record.
  ASSERT_TRUE(u == expect) << Difference(u, expect);
  EXPECT_EQ(Stored(u), bytes);

  // A record edited through its accessors, not only one read from a file.
  u.SetMorale(1, 100);
  // 13 is binary 1101, so this puts bits into both bytes that share the height: 01 goes to the
  // inspiration byte and 11 to the ability byte.
  u.SetShadowHeight(0, 13);
  u.SetWeapon(1, 5, -1);
  // 300 characters is more than a single length byte could count, so the round trip also covers
  // long strings.
  u.name[1] = std::string(300, 'n');
  CUnit back = Scrambled();
  CArchive in(Stored(u));
  back.Load(in, 4);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back == u) << Difference(back, u);
}

// An archive of the wrong direction must leave both sides alone: the template and the empty buffer
// in the first half, the read position and the bytes in the second.
TEST(UnitRecord, LoadOnAStoringArchiveAndStoreOnALoadingOneDoNothing) {
  CUnit u = Scrambled();
  const CUnit before = u;
  CArchive storing;
  u.Load(storing, 4);
  EXPECT_TRUE(u == before);
  EXPECT_TRUE(storing.Bytes().empty());

  CArchive loading(Stored(u));
  u.Store(loading);
  EXPECT_EQ(loading.Position(), 0u);
  EXPECT_EQ(loading.Bytes(), Stored(u));
}

TEST(UnitRecord, EveryCutThroughARecordIsAFormatError) {
  for (int version = 0; version <= 4; ++version) {
    CUnit expect;
    const std::vector<uint8_t> bytes = TemplateBytes(version, expect);
    // Runs from no bytes at all to one byte short of the full record. The full length is left out
    // because it must load. Nothing is checked about the template's contents after the throw.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      CUnit u;
      CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
      EXPECT_THROW(u.Load(in, version), ov::FormatError)
          << "version " << version << ", " << n << " bytes";
    }
  }
}

TEST(UnitStats, SizeIsKeptToOneToThree) {
  // The size sits in bits 1-2 of the unit flags. Setting 3 on 0xF9 adds 3 << 1 = 6 and gives 0xFF;
  // 99 is clamped to 3 and gives the same byte.
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {99, 3}};
  for (auto [in, out] : cases) {
    CUnit u;
    u.unitFlags[0] = 0xF9;  // every bit but the size
    u.SetSize(in);
    EXPECT_EQ(u.Size(), out) << in;
    EXPECT_EQ(u.unitFlags[0], 0xF9 | out << 1) << in;
    EXPECT_EQ(u.unitFlags[1], 2) << "the other stance is left alone";
  }
  CUnit u;
  u.unitFlags[0] = 0xF9;        // size bits 0, as a damaged file may hold
  // Size reports the raw bits, even 0, while Footprint raises 0 to 1. Code that needs a usable
  // extent must not take Size in its place.
  EXPECT_EQ(u.Size(), 0);       // what the file holds
  EXPECT_EQ(u.Footprint(), 1);  // the squares it covers
  u.unitFlags[0] = 0x06;
  EXPECT_EQ(u.Footprint(), 3);
}

TEST(UnitStats, MoraleCodesNeverRoutsAs21) {
  // Values -10 to 10 are stored with 10 added, and 100 has its own code 21. Any other value
  // tested, such as 11 or -11, is stored as 10, which is morale 0, and is not clamped to the
  // nearest end.
  const std::pair<int, uint8_t> set[] = {{-10, 0}, {0, 10},   {10, 20}, {100, 21},
                                         {11, 10}, {-11, 10}, {21, 10}, {-1000, 10}};
  for (auto [value, byte] : set) {
    CUnit u;
    u.SetMorale(value);
    EXPECT_EQ(u.morale[0], byte) << value;
  }
  // Reading reverses the coding: 20 gives 10 and 21 gives 100, while the tested bytes above 21
  // read as 0.
  const std::pair<uint8_t, int> get[] = {{0, -10}, {10, 0}, {20, 10}, {21, 100},
                                         {22, 0},  {25, 0}, {255, 0}};
  for (auto [byte, value] : get) {
    CUnit u;
    u.morale[1] = byte;
    EXPECT_EQ(u.Morale(1), value) << int(byte);
  }
}

TEST(UnitStats, InspirationAndShadowShareTheirBytes) {
  CUnit u;
  // The shadow height is split: its low two bits are bits 6-7 of the inspiration byte, its high
  // two are bits 5-6 of the ability byte. Here 0xC0 gives 3 and 0xA0 adds 4, so the height is 7
  // and must stay so while the modifier changes.
  u.abilityFlags[0] = 0xA0;  // shadow bit 2 set
  u.inspirationShadow[0] = 0xC0;
  // The low six bits hold the modifier plus 10. Unlike morale, an out-of-range value is clamped:
  // -20 is stored like -10, and 11 like 10, giving 0xC0 | 20 = 0xD4.
  const std::pair<int, uint8_t> insp[] = {
      {-20, 0xC0}, {-10, 0xC0}, {0, 0xCA}, {10, 0xD4}, {11, 0xD4}};
  for (auto [value, byte] : insp) {
    u.SetInspirationModifier(value);
    EXPECT_EQ(u.inspirationShadow[0], byte) << value;
    EXPECT_EQ(u.ShadowHeight(), 7) << value;
  }
  EXPECT_EQ(u.InspirationModifier(), 10);

  // For h = 13 the inspiration byte becomes 0x3F | 0x40 = 0x7F and the ability byte 0x9F | 0x60 =
  // 0xFF. Starting with the other bits set shows that the setter leaves them alone.
  for (int h = 0; h <= 15; ++h) {
    CUnit v;
    v.abilityFlags[0] = 0x9F;       // every bit but the shadow's
    v.inspirationShadow[0] = 0x3F;  // every bit but the shadow's
    v.SetShadowHeight(h);
    EXPECT_EQ(v.ShadowHeight(), h);
    EXPECT_EQ(v.inspirationShadow[0], 0x3F | (h & 3) << 6) << h;
    EXPECT_EQ(v.abilityFlags[0], 0x9F | (h >> 2) << 5) << h;
  }
  CUnit c;
  c.SetShadowHeight(-1);
  EXPECT_EQ(c.ShadowHeight(), 0);
  c.SetShadowHeight(16);
  EXPECT_EQ(c.ShadowHeight(), 15);
}

TEST(UnitStats, WeaponSlotsGiveAndTakeMinusOneForEmpty) {
  // Weapon numbers run from 0 to 199. Numbers outside that range are stored as 0xFF, the empty
  // slot.
  const std::pair<int, uint8_t> set[] = {{-1, 0xFF}, {0, 0}, {199, 199}, {200, 0xFF}, {-7, 0xFF}};
  for (auto [weapon, byte] : set) {
    CUnit u;
    u.SetWeapon(3, weapon);
    EXPECT_EQ(u.slotWeapon[3][0], byte) << weapon;
  }
  CUnit u;
  // Accessors take the stance before the slot, the reverse of the array's index order: Weapon(1,
  // 2) reads slotWeapon[2][1].
  u.slotWeapon[2][1] = 230;  // names no weapon
  EXPECT_EQ(u.Weapon(1, 2), -1);
  u.slotWeapon[2][1] = 17;
  EXPECT_EQ(u.Weapon(1, 2), 17);

  // Slots outside 0..5 read as empty and change nothing.
  const CUnit before = u;
  for (int slot : {-1, 6, 1000}) {
    EXPECT_EQ(u.Weapon(slot), -1);
    EXPECT_EQ(u.Placement(slot), 0);
    EXPECT_FALSE(u.CanDrop(slot));
    u.SetWeapon(slot, 5);
    u.SetPlacement(slot, 2);
    u.SetCanFill(slot, true);
  }
  EXPECT_TRUE(u == before);

  // Placement is the low four bits of the slot flags, clamped to 15, and the upper bits must
  // survive it. After 40 the byte is 0x7F; clearing the drop flag, 0x20, then leaves 0x5F.
  u.slotFlags[4][0] = 0x70;
  u.SetPlacement(4, 8);
  EXPECT_EQ(u.slotFlags[4][0], 0x78);
  EXPECT_EQ(u.Placement(4), 8);
  u.SetPlacement(4, 40);
  EXPECT_EQ(u.Placement(4), 15);
  u.SetCanDrop(4, false);
  EXPECT_EQ(u.slotFlags[4][0], 0x5F);
  EXPECT_TRUE(u.CanFill(4));
}

TEST(UnitStats, StanceChangeCostIsStoredInQuartersKeepingTheFlag) {
  // The low seven bits count steps of 25 points, rounded down, and bit 7 says whether the stance
  // can change. 124 gives 4 steps, so 0x84; the most that fits is 127 * 25 = 3175, and larger
  // costs stay there. Negative costs become 0.
  const std::pair<int, uint8_t> cases[] = {{0, 0x80},   {24, 0x80},  {25, 0x81},   {100, 0x84},
                                           {124, 0x84}, {-30, 0x80}, {3175, 0xFF}, {99999, 0xFF}};
  for (auto [pts, byte] : cases) {
    CUnit u;
    u.stanceChange[0] = 0x80;
    u.SetStanceChangePoints(pts);
    EXPECT_EQ(u.stanceChange[0], byte) << pts;
    EXPECT_TRUE(u.CanChangeStance());
  }
  CUnit u;
  u.SetStanceChangePoints(1, 325);
  EXPECT_EQ(u.stanceChange[1], 13);
  EXPECT_EQ(u.StanceChangePoints(1), 325);
  // A cost does not switch the change on: 325 points are stored as 13 with bit 7 still clear.
  EXPECT_FALSE(u.CanChangeStance(1));
}

TEST(UnitStats, FlagBitsLandInTheirBytes) {
  CUnit u;
  // With the second stance current, the setters below should write to index 1. Vehicle and
  // transport are the exceptions and always go to index 0.
  u.currentStance = 1;
  u.unitFlags = {0, 0};
  u.abilityFlags = {0, 0};
  u.roleFlags = {0, 0};
  u.SetVehicle(true);
  u.SetTransport(true);
  EXPECT_EQ(u.unitFlags[0], 0x41) << "vehicle and transport live in the first stance's byte";
  u.SetHoverer(true);
  u.SetRammer(true);
  u.SetBoat(true);
  u.SetCanEnterWater(true);
  // 0xB8 leaves bits 1-2 free for the size, just as 0x9F below leaves bits 5-6 free for the shadow
  // height.
  EXPECT_EQ(u.unitFlags[1], 0xB8);
  u.SetIgnoresDangerousTerrain(true);
  u.SetIgnoresMovementModifiers(true);
  u.SetAffectedByGas(true);
  u.SetThermalScanner(true);
  u.SetBiological(true);
  u.SetShowsOnThermalScans(true);
  EXPECT_EQ(u.abilityFlags[1], 0x9F);
  u.SetTransportable(true);
  u.SetCanOccupyObjective(true);
  u.SetCanHoldRecoverObject(true);
  u.SetDeathScene(4);
  // The death scene fills bits 5-7: 4 << 5 = 0x80, plus 0x19 for the three flags. It is clamped to
  // 0..7, so 9 reads back as 7 and -2 clears the bits without touching the flags.
  EXPECT_EQ(u.roleFlags[1], 0x99);
  EXPECT_EQ(u.DeathScene(), 4);
  u.SetDeathScene(9);
  EXPECT_EQ(u.DeathScene(), 7);
  u.SetDeathScene(-2);
  EXPECT_EQ(u.roleFlags[1], 0x19);
  EXPECT_EQ(u.unitFlags[0], 0x41);
  EXPECT_EQ(u.abilityFlags[0], 0);
  EXPECT_EQ(u.roleFlags[0], 0);
}

TEST(UnitStats, AverageToughnessWeighsTheSidesTwice) {
  CUnit u;
  u.toughnessFront[1] = 10;
  u.toughnessSide[1] = 11;
  u.toughnessRear[1] = 13;
  // (10 + 2 * 11 + 13) / 4 = 45 / 4, rounded down to 11. The next line reads the first stance,
  // still at its defaults.
  EXPECT_EQ(u.AverageToughness(1), 11);
  EXPECT_EQ(u.AverageToughness(), 80);
}

TEST(UnitStats, AStanceByteOutsideZeroAndOneReadsAsTheSecondStance) {
  CUnit u;
  u.morale = {0, 20};
  u.toughnessFront[1] = 12;
  // Assigned directly, because SetCurrentStance would store 1 and the odd byte would never occur.
  u.currentStance = 7;
  EXPECT_EQ(u.CurrentStance(), 1);
  EXPECT_EQ(u.Morale(), 10);
  EXPECT_EQ(u.AverageToughness(), (12 + 160 + 80) / 4);
  u.SetWeapon(0, 9);
  EXPECT_EQ(u.slotWeapon[0][1], 9);
  // A stance argument out of range is kept to the two stances as well.
  EXPECT_EQ(u.Morale(-5), -10);
  EXPECT_EQ(u.Morale(200), 10);
  // The byte itself is kept, so the record saves back as it was read.
  CUnit back;
  CArchive in(Stored(u));
  back.Load(in, 4);
  EXPECT_EQ(back.currentStance, 7);
  u.SetCurrentStance(5);
  EXPECT_EQ(u.currentStance, 1);
}

TEST(UnitStats, VictoryPointsAreBiasedByFifty) {
  CUnit u;
  // The stored byte is the value plus 50, so -50 is the lowest value that fits and is stored as 0.
  u.SetVictoryPointsValue(-50);
  EXPECT_EQ(u.victoryPoints[0], 0);
  u.SetVictoryPointsValue(1, 25);
  EXPECT_EQ(u.victoryPoints[1], 75);
  EXPECT_EQ(u.VictoryPointsValue(1), 25);
}

TEST(UnitRecord, StancesIdenticalIgnoresOnlyPictureHoverAndTransport) {
  struct Case {
    const char* what;
    std::function<void(CUnit&)> change;
    bool identical;
  };
  // Each change touches only the second stance of a default template, so a difference must come
  // from that one field. The spare byte is ignored as well, although the test's name does not list
  // it. The transport bit is set by hand because SetTransport writes to the first stance's byte. A
  // new case that expects false must pick a value other than the field's default.
  const Case cases[] = {
      {"nothing", [](CUnit&) {}, true},
      {"unit picture",
       [](CUnit& u) {
         u.graphicX[1] = 300;
         u.graphicY[1] = 7;
       },
       true},
      {"hover bit", [](CUnit& u) { u.SetHoverer(1, true); }, true},
      {"transport bit", [](CUnit& u) { u.unitFlags[1] |= 0x40; }, true},
      {"spare byte", [](CUnit& u) { u.spareStanceByte[1] = 1; }, true},
      {"name case", [](CUnit& u) { u.name[1] = "emptyUnitSlot"; }, false},
      {"rammer bit", [](CUnit& u) { u.SetRammer(1, true); }, false},
      {"size", [](CUnit& u) { u.SetSize(1, 2); }, false},
      {"ability", [](CUnit& u) { u.SetBiological(1, true); }, false},
      {"inspiration byte", [](CUnit& u) { u.SetShadowHeight(1, 1); }, false},
      {"last arc end", [](CUnit& u) { u.slotArcEnd[5][1] = 2; }, false},
      {"slot group", [](CUnit& u) { u.slotGroup[2][1] = 3; }, false},
      {"last ammo", [](CUnit& u) { u.ammoToughness[7][1] = 99; }, false},
      {"stance change", [](CUnit& u) { u.SetCanChangeStance(1, true); }, false},
      {"victory points", [](CUnit& u) { u.victoryPoints[1] = 51; }, false},
      {"regeneration", [](CUnit& u) { u.regenMax[1] = 1; }, false},
      {"portrait", [](CUnit& u) { u.portraitY[1] = 0; }, false},
      {"rearms", [](CUnit& u) { u.rearmsPerTurn[1] = 5; }, false},
      {"sound", [](CUnit& u) { u.soundRecover[1] = "r.wav"; }, false},
      {"strength", [](CUnit& u) { u.weaponStrengthMod[1] = -1; }, false},
      {"death save", [](CUnit& u) { u.deathSave[1] = 0; }, false},
      {"scan range", [](CUnit& u) { u.scanRange[1] = 0; }, false},
      {"endurance", [](CUnit& u) { u.enduranceRecovery[1] = 0; }, false},
  };
  for (const Case& c : cases) {
    CUnit u;
    c.change(u);
    EXPECT_EQ(u.StancesIdentical(), c.identical) << c.what;
  }
}

}  // namespace
