/*
 * Checks how a CArmy record is built, loaded, stored and packed into bits. ArmyUnitBytes writes a
 * record by hand in a chosen layout version and fills a CArmy with the values those bytes should
 * give, so a loaded unit can be compared with it as a whole. Loads go into a unit already full of
 * other values, which exposes fields that Load leaves alone. The order of the writes in
 * ArmyUnitBytes is the file format itself and must not be rearranged. The accessor tests at the
 * end set raw bytes to show which bits each value owns and whether it clamps or wraps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/UnitFixture.h"
#include "model/CArchive.h"
#include "model/CArmy.h"
#include "model/CUnit.h"

namespace {

using ov::test::StanceWriter;
using ov::test::UnitFixture;

constexpr uint8_t kOldAbility = 0xE4;  // with 0x0A gives 0xCA in a version 0 file
constexpr uint8_t kOldInspiration = 0x0A;
// The second-stance bytes in the first block, which later ones replace.
constexpr uint8_t kEarlyAbility = 0xEE;
constexpr uint8_t kEarlySide = 0xDD;

// The offsets let a test patch or inspect single bytes without counting through a record whose
// strings vary in length.
struct ArmyBytes {
  std::vector<uint8_t> bytes;
  std::size_t early = 0;    // where the two early second-stance bytes are
  std::size_t carrier = 0;  // where the carrier byte is
};

// One army unit in the layout of `version`, every value it holds fresh except
// the carrier byte; `e` receives the values the bytes carry (the carrier as
// stored, before any offset). Fields the layout lacks keep what `e` held.
ArmyBytes ArmyUnitBytes(int version, CArmy& e, uint8_t carrierByte, int seed = 1) {
  UnitFixture f(seed);
  // The flag is set for version 0, which stores one stance; a unit loaded from it is expected to
  // have two identical ones.
  StanceWriter w(f, version < 1);
  ArmyBytes out;
  // The six weapon slots are interleaved: the five values of slot 0, then the five of slot 1 and
  // so on, for one stance at a time.
  auto slots = [&](int s) {
    for (int k = 0; k < 6; ++k)
      w.Put(e.slotWeapon[k], s)
          .Put(e.slotFlags[k], s)
          .Put(e.slotArcStart[k], s)
          .Put(e.slotArcEnd[k], s)
          .Put(e.slotGroup[k], s);
  };

  // Block A.
  w.Put(e.name, 0, "Recon 1").Put(e.unitFlags, 0).Put(e.weaponSkill, 0);
  slots(0);
  w.Put(e.movement, 0).Put(e.viewingArc, 0);
  w.Put(e.spareStanceByte, 0).Put(e.turningRatio, 0);
  // These two bytes stand for the second stance's abilityFlags and toughnessSide. They are written
  // raw and not entered in `e`, because a load must end up with other values there. The offset is
  // taken before the write, so it points at the first of the two.
  out.early = f.Size();
  f.Byte(kEarlyAbility).Byte(kEarlySide);
  w.Put(e.wounds)
      .Put(e.toughnessFront, 0)
      .Put(e.damageSave, 0)
      .Put(e.points)
      .Put(e.acceleration, 0);
  // The byte is kept in `e` as stored, so a caller that loads with an offset has to correct the
  // expectation: 14 loaded with offset 12 becomes 2.
  out.carrier = f.Size();
  f.Byte(carrierByte);
  e.carrierIndex = carrierByte;
  w.Put(e.transportInfo)
      .Put(e.stealth, 0)
      .Put(e.morale, 0)
      .Put(e.schemeFlags, 0)
      .Put(e.templateSlot);
  w.Put(e.fieldX).Put(e.fieldY);
  // abilityFlags and inspirationShadow get fixed values here because a version 0 load combines
  // them, and the expected result can then be written down as a number.
  w.Put(e.facingFlags)
      .Put(e.battleHonors)
      .Put(e.loadedCount)
      .Value(e.abilityFlags, 0, kOldAbility)
      .Put(e.battlesFought)
      .Put(e.inspirationDistance, 0)
      .Value(e.inspirationShadow, 0, kOldInspiration)
      .Put(e.scanRange, 0)
      .Put(e.stunSave, 0)
      .Put(e.toughnessSide, 0)
      .Put(e.toughnessRear, 0)
      .Put(e.enduranceRecovery, 0);

  // The later blocks are appended, so a version holds everything the lower ones do. No block tests
  // for 4, which makes the bytes for versions 3 and 4 the same here.
  if (version >= 1) {
    for (auto& a : e.ammoToughness) w.Put(a, 0);
    w.Put(e.currentStance).Put(e.stanceChange, 0);
    w.Put(e.name, 1, "Recon 1 (dug in)").Put(e.unitFlags, 1).Put(e.weaponSkill, 1);
    slots(1);
    w.Put(e.movement, 1).Put(e.viewingArc, 1);
    w.Put(e.spareStanceByte, 1)
        .Put(e.turningRatio, 1)
        .Put(e.toughnessFront, 1)
        .Put(e.damageSave, 1)
        .Put(e.acceleration, 1)
        .Put(e.stealth, 1)
        .Put(e.morale, 1)
        .Put(e.schemeFlags, 1)
        .Put(e.abilityFlags, 1)
        .Put(e.inspirationDistance, 1)
        .Put(e.inspirationShadow, 1)
        .Put(e.scanRange, 1)
        .Put(e.stunSave, 1)
        .Put(e.toughnessSide, 1)
        .Put(e.toughnessRear, 1)
        .Put(e.enduranceRecovery, 1);
    for (auto& a : e.ammoToughness) w.Put(a, 1);
    w.Put(e.stanceChange, 1);
  }
  if (version >= 2) {
    // This block runs stance by stance, with four values for the first and then four for the
    // second, while the version 3 block pairs the two stances field by field.
    for (int s = 0; s < 2; ++s)
      w.Put(e.victoryPoints, s).Put(e.regenChance, s).Put(e.regenMin, s).Put(e.regenMax, s);
  }
  if (version >= 3) {
    w.Put(e.roleFlags, 0).Put(e.roleFlags, 1).Put(e.deathSceneChance, 0).Put(e.deathSceneChance, 1);
    w.Point(e.portraitX, e.portraitY, 0).Point(e.portraitX, e.portraitY, 1);
    w.Point(e.graphicX, e.graphicY, 0).Point(e.graphicX, e.graphicY, 1);
    w.Put(e.repairsPerTurn, 0)
        .Put(e.repairsPerTurn, 1)
        .Put(e.rearmsPerTurn, 0)
        .Put(e.rearmsPerTurn, 1);
    // One sound name is left empty so that a zero-length string is also read in the middle of a
    // record.
    w.Put(e.soundAcknowledge, 0, "a0.wav")
        .Put(e.soundAcknowledge, 1, "")
        .Put(e.soundDying, 0, "d0.wav")
        .Put(e.soundDying, 1, "d1.wav")
        .Put(e.soundPanic, 0, "p0.wav")
        .Put(e.soundPanic, 1, "p1.wav")
        .Put(e.soundRecover, 0, "r0.wav")
        .Put(e.soundRecover, 1, "r1.wav");
    w.Put(e.weaponStrengthMod, 0).Put(e.weaponStrengthMod, 1);
    // The four arrays go out in the order of this list, both stances of one before the next, so
    // the list is part of the layout.
    for (auto* d : {&e.deathDamageMin, &e.deathDamageMax, &e.deathStrength, &e.deathSave})
      w.Put(*d, 0).Put(*d, 1);
  }
  out.bytes = f.Bytes();
  return out;
}

// Serves as a load target full of stale values. Its seed, 131, differs from the seeds of the
// records loaded over it, so a field that Load skips shows up as a difference instead of happening
// to match a default.
CArmy Scrambled() {
  CArmy a;
  ArmyUnitBytes(4, a, 77, 131);
  return a;
}

std::vector<uint8_t> Stored(const CArmy& a, int offset) {
  CArchive ar;
  a.Store(ar, offset);
  return ar.TakeBytes();
}

// Used for failure messages. Both units are stored with offset 0, so the number is a position in
// the newest layout; if one record is a prefix of the other, it is the shorter one's length.
std::string Difference(const CArmy& a, const CArmy& b) {
  std::vector<uint8_t> x = Stored(a, 0), y = Stored(b, 0);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return "stored bytes differ first at offset " + std::to_string(i);
}

CArmy Loaded(const std::vector<uint8_t>& bytes, int offset, int version) {
  CArmy a = Scrambled();
  CArchive in(bytes);
  a.Load(offset, in, version);
  // Reading must stop exactly at the end, since bytes left over would mean the layout was
  // misjudged. EXPECT is used because ASSERT returns without a value and cannot stand in a
  // function that returns a CArmy.
  EXPECT_TRUE(in.AtEnd()) << "version " << version;
  return a;
}

// A template with a fresh value in every field.
CUnit FreshTemplate() {
  CUnit t;
  CArmy a;
  ArmyUnitBytes(4, a, 0xFF, 55);
  // The assignment goes through the base that both classes share, so it copies the shared values
  // and leaves the army's own members behind. The capacity is set separately, because an army unit
  // keeps it packed inside transportInfo.
  static_cast<CUnitStats&>(t) = a;
  t.transportCapacity = 3;
  return t;
}

TEST(ArmyRecord, NewUnitHoldsTheDefaults) {
  CArmy a;
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(a.name[s], "EmptyArmySlot");
    EXPECT_EQ(a.inspirationShadow[s], 0);
    EXPECT_EQ(a.graphicX[s], -1);
    EXPECT_EQ(a.graphicY[s], -1);
    EXPECT_EQ(a.portraitX[s], -1);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(a.slotFlags[k][s], 0);
      EXPECT_EQ(a.Weapon(s, k), -1);
    }
    EXPECT_EQ(a.roleFlags[s], 25);
    EXPECT_EQ(a.schemeFlags[s], 0);
  }
  EXPECT_EQ(a.FieldPosition(), (CPoint{-1, -1}));
  // The stored byte for no carrier is 0xFF, which the accessor turns into -1.
  EXPECT_EQ(a.carrierIndex, 0xFF);
  EXPECT_EQ(a.Carrier(), -1);
  EXPECT_EQ(a.transportInfo, 0);
  EXPECT_EQ(a.facingFlags, 0);
  EXPECT_EQ(a.battlesFought, 0);
  EXPECT_EQ(a.points, 20);
  // Left to the creator, but never undefined.
  EXPECT_EQ(a.templateSlot, 0);
  EXPECT_EQ(a.currentStance, 0);
  EXPECT_EQ(a.victoryPoints[1], 0);
  EXPECT_EQ(a.stanceChange[0], 0);
}

TEST(ArmyRecord, AUnitFromATemplateTakesEverySharedValue) {
  const CUnit t = FreshTemplate();
  CArmy a(t, 17);
  EXPECT_TRUE(static_cast<const CUnitStats&>(a) == static_cast<const CUnitStats&>(t));
  EXPECT_EQ(a.TransportCapacity(), 3);
  EXPECT_EQ(a.Mission(), 0);
  EXPECT_EQ(a.templateSlot, 17);
  EXPECT_EQ(a.TemplateSlot(), 17);
  EXPECT_EQ(a.FieldPosition(), (CPoint{-1, -1}));
  EXPECT_EQ(a.Carrier(), -1);
  // The template's stats hold fresh values, but scheme and placed flags belong to the unit and
  // start at zero.
  EXPECT_EQ(a.schemeFlags, (std::array<uint8_t, 2>{0, 0}));
  EXPECT_EQ(a.facingFlags, 0);
  EXPECT_EQ(a.loadedCount, 0);

  CUnit big = t;
  big.transportCapacity = 40;  // more than the four bits hold
  // The capacity is clamped, not masked: 40 gives 15, where keeping the low four bits would give
  // 8.
  EXPECT_EQ(CArmy(big, 0).TransportCapacity(), 15);
}

TEST(ArmyRecord, ResetToTemplateKeepsTheUnitsOwnLife) {
  const CUnit t = FreshTemplate();
  CArmy a;
  a.name = {"Own", "Own 2"};
  a.currentStance = 1;
  a.fieldX = 12;
  a.fieldY = 30;
  a.SetCarrier(4);
  a.loadedCount = 2;
  // Mission 8 sits in the high half of the byte and capacity 7 in the low half. The reset takes
  // capacity 3 from the template and keeps the mission, which gives 0x83.
  a.transportInfo = 0x80 | 7;
  a.schemeFlags = {0x85, 0x80};
  a.facingFlags = 0x45;
  a.battleHonors = 3;
  a.battlesFought = 9;
  a.templateSlot = 8;
  CArmy keep = a;

  a.ResetToTemplate(t, false);
  EXPECT_EQ(a.name, keep.name);
  EXPECT_EQ(a.currentStance, 1);
  EXPECT_EQ(a.transportInfo, 0x83);
  // The expectation starts as a new unit of the same template and slot, then gets the unit's own
  // values back one by one. A field not restored below must therefore come from the template.
  CArmy expect(t, 8);
  expect.name = keep.name;
  expect.currentStance = 1;
  expect.fieldX = 12;
  expect.fieldY = 30;
  expect.carrierIndex = 4;
  expect.loadedCount = 2;
  expect.transportInfo = 0x83;
  expect.schemeFlags = keep.schemeFlags;
  expect.facingFlags = 0x45;
  expect.battleHonors = 3;
  expect.battlesFought = 9;
  EXPECT_TRUE(a == expect) << Difference(a, expect);

  // With true the names are taken from the template as well, for both stances.
  a.ResetToTemplate(t, true);
  EXPECT_EQ(a.name, t.name);
}

TEST(ArmyRecord, EveryLayoutVersionLoadsWithItsFillIns) {
  for (int version = 0; version <= 4; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    CArmy expect;  // what a layout lacks comes back as the default ...
    // ArmyUnitBytes changes just the fields that the layout holds, so the rest of `expect` stays
    // at the constructor's defaults.
    ArmyBytes b = ArmyUnitBytes(version, expect, 14);
    expect.carrierIndex = 2;  // stored as 14 with 12 units before this army
    // The version 0 bytes do carry a points value, but the load is expected to give 20 regardless.
    // The combined ability and inspiration byte lands in both stances.
    if (version == 0) {
      expect.points = 20;
      expect.inspirationShadow = {0xCA, 0xCA};
    }
    if (version < 2) expect.victoryPoints = {50, 50};  // ... and the army's own fill-ins
    CArmy a = Loaded(b.bytes, 12, version);
    EXPECT_TRUE(a == expect) << Difference(a, expect);

    // The early second-stance bytes never survive.
    EXPECT_NE(a.abilityFlags[1], kEarlyAbility);
    EXPECT_NE(a.toughnessSide[1], kEarlySide);
    if (version == 0) {
      EXPECT_TRUE(a.StancesIdentical());
      EXPECT_EQ(a.currentStance, 0);
      EXPECT_EQ(a.points, 20);
      EXPECT_EQ(a.stanceChange, (std::array<uint8_t, 2>{0, 0}));
      EXPECT_EQ(a.ammoToughness[3][1], 100);
      EXPECT_EQ(a.schemeFlags[1], a.schemeFlags[0]);
    }
    if (version < 2) {
      // The fill-in of 50 is a raw value that the accessor reports as 0 victory points.
      EXPECT_EQ(a.VictoryPointsValue(0), 0);
      EXPECT_EQ(a.regenMin[1], 0);
    }
    if (version < 3) {
      EXPECT_EQ(a.Graphic(0), (CPoint{-1, -1}));
      EXPECT_EQ(a.Graphic(1), (CPoint{-1, -1}));
      EXPECT_EQ(a.Portrait(1), (CPoint{-1, -1}));
      EXPECT_EQ(a.roleFlags[0], 25);
      EXPECT_EQ(a.deathStrength[1], 100);
    }
  }
}

TEST(ArmyRecord, StoreWritesTheNewestLayoutAndLoadsBack) {
  CArmy expect;
  ArmyBytes b = ArmyUnitBytes(4, expect, 14);
  expect.carrierIndex = 2;
  CArmy a = Loaded(b.bytes, 12, 4);
  ASSERT_TRUE(a == expect) << Difference(a, expect);

  // Store writes the early bytes from the second stance's values.
  std::vector<uint8_t> bytes = b.bytes;
  // The hand-made record has the two marker bytes here, while Store writes real values, so the
  // copy is patched before the comparison. With offset 12 the carrier goes from 2 back to 14, and
  // the other bytes must match as they are.
  bytes[b.early] = a.abilityFlags[1];
  bytes[b.early + 1] = a.toughnessSide[1];
  EXPECT_EQ(Stored(a, 12), bytes);

  CArmy back = Scrambled();
  CArchive in(Stored(a, 12));
  back.Load(12, in, 4);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back == a) << Difference(back, a);
}

TEST(ArmyRecord, CarrierLinksCountFromTheFirstUnitOfTheFile) {
  struct Case {
    uint8_t carrier;
    int offset;
    uint8_t stored;
  };
  // For the last row, 10 + 250 = 260, which leaves 4 in a byte; loading computes 4 - 250 = -246,
  // which wraps back to 10. 0xFF is exempt from the offset in both directions, or no carrier would
  // turn into a link.
  const Case cases[] = {
      {2, 12, 14},                                // side B's third unit, after 12 units of side A
      {0xFF, 12, 0xFF},                           // no carrier, whatever the offset
      {0xFF, 0, 0xFF},  {5, 0, 5}, {10, 250, 4},  // 8-bit arithmetic, both ways
  };
  for (const Case& c : cases) {
    CArmy a;
    a.carrierIndex = c.carrier;
    // This record is made for the position of its carrier byte alone. That position holds for the
    // scrambled unit too, because the string before it is the same fixed text whatever the seed.
    ArmyBytes layout = ArmyUnitBytes(4, a, c.carrier);
    a = Scrambled();
    a.carrierIndex = c.carrier;
    std::vector<uint8_t> bytes = Stored(a, c.offset);
    EXPECT_EQ(bytes.at(layout.carrier), c.stored) << int(c.carrier) << " + " << c.offset;
    CArmy back;
    CArchive in(bytes);
    back.Load(c.offset, in, 4);
    EXPECT_EQ(back.carrierIndex, c.carrier) << int(c.carrier) << " + " << c.offset;
  }
}

TEST(ArmyRecord, LoadOnAStoringArchiveAndStoreOnALoadingOneDoNothing) {
  CArmy a = Scrambled();
  const CArmy before = a;
  // The direction is fixed by how the archive is made, and a call in the wrong direction is a
  // silent no-op: the unit, the read position and the bytes stay as they were.
  CArchive storing;
  a.Load(0, storing, 4);
  EXPECT_TRUE(a == before);
  EXPECT_TRUE(storing.Bytes().empty());

  CArchive loading(Stored(a, 0));
  a.Store(loading, 0);
  EXPECT_EQ(loading.Position(), 0u);
  EXPECT_EQ(loading.Bytes(), Stored(a, 0));
}

TEST(ArmyRecord, EveryCutThroughARecordIsAFormatError) {
  for (int version = 0; version <= 4; ++version) {
    CArmy expect;
    const std::vector<uint8_t> bytes = ArmyUnitBytes(version, expect, 3).bytes;
    // The loop runs from no bytes to one short of the full record, so a cut inside a string, a
    // number or between two fields must raise the same error. A new unit is used for each cut
    // because a failed load may leave it half filled.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      CArmy a;
      CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
      EXPECT_THROW(a.Load(0, in, version), ov::FormatError)
          << "version " << version << ", " << n << " bytes";
    }
  }
}

TEST(ArmyAccessors, ColourSchemeKeepsThePlacedFlags) {
  CArmy a;
  // The low six bits hold the colour scheme and 0x80 the placed flag, per stance. Schemes are
  // clamped to 0 to 63: 70 gives 63, and 63 with the flag is 0xBF.
  a.schemeFlags = {0x80 | 5, 0x80};
  a.SetColourScheme(63);
  EXPECT_EQ(a.schemeFlags, (std::array<uint8_t, 2>{0xBF, 0x80}));
  a.SetColourScheme(70);
  EXPECT_EQ(a.ColourScheme(), 63);
  a.SetColourScheme(-1);
  EXPECT_EQ(a.schemeFlags, (std::array<uint8_t, 2>{0x80, 0x80}));

  a.schemeFlags = {9, 0};
  // Without a stance argument SetPlaced and IsPlaced work on the current stance, here the second.
  // ColourScheme still reads the first stance's 9 at the end, although the second holds 0.
  a.currentStance = 1;
  a.SetPlaced(true);
  EXPECT_EQ(a.schemeFlags, (std::array<uint8_t, 2>{9, 0x80}));
  EXPECT_TRUE(a.IsPlaced());
  EXPECT_FALSE(a.IsPlaced(0));
  a.SetPlaced(0, true);
  a.SetPlaced(1, false);
  EXPECT_EQ(a.schemeFlags, (std::array<uint8_t, 2>{0x89, 0}));
  EXPECT_EQ(a.ColourScheme(), 9);
}

TEST(ArmyAccessors, FacingAndMustSurviveShareTheirByte) {
  CArmy a;
  // The facing takes the low three bits and must-survive is 0x40. Facings wrap instead of
  // clamping: 9 becomes 1 and -1 becomes 7, with the flag untouched.
  a.SetFacing(5);
  a.SetMustSurvive(true);
  EXPECT_EQ(a.facingFlags, 0x45);
  a.SetFacing(9);
  EXPECT_EQ(a.facingFlags, 0x41);
  a.SetFacing(-1);
  EXPECT_EQ(a.Facing(), 7);
  a.SetMustSurvive(false);
  EXPECT_EQ(a.facingFlags, 0x07);
  EXPECT_FALSE(a.MustSurvive());
}

TEST(ArmyAccessors, MissionAndCapacityKeepEachOther) {
  CArmy a;
  a.SetTransportCapacity(3);
  a.SetMission(8);
  EXPECT_EQ(a.transportInfo, 0x83);
  a.SetTransportCapacity(5);
  EXPECT_EQ(a.transportInfo, 0x85);
  EXPECT_EQ(a.Mission(), 8);
  // Both halves clamp to 0 to 15, so 20 gives 15 in the low half, and a mission of 99 gives 15 in
  // the high half without spilling over.
  a.SetTransportCapacity(20);
  EXPECT_EQ(a.transportInfo, 0x8F);
  a.SetMission(-1);
  EXPECT_EQ(a.transportInfo, 0x0F);
  a.SetMission(99);
  EXPECT_EQ(a.transportInfo, 0xFF);
  EXPECT_EQ(a.TransportCapacity(), 15);
}

TEST(ArmyAccessors, CarrierAndTemplateSlotGiveMinusOneForNone) {
  CArmy a;
  // Slots 0 to 249 are real; 250 and negative numbers are stored as 0xFF. Reading is just as
  // strict, so a stored 252 also counts as no carrier.
  const std::pair<int, uint8_t> set[] = {{-1, 0xFF}, {0, 0}, {249, 249}, {250, 0xFF}, {-9, 0xFF}};
  for (auto [slot, byte] : set) {
    a.SetCarrier(slot);
    EXPECT_EQ(a.carrierIndex, byte) << slot;
  }
  const std::pair<uint8_t, int> get[] = {{0xFF, -1}, {3, 3}, {249, 249}, {252, -1}};
  for (auto [byte, slot] : get) {
    a.carrierIndex = byte;
    EXPECT_EQ(a.Carrier(), slot) << int(byte);
  }
  a.templateSlot = 49;
  EXPECT_EQ(a.TemplateSlot(), 49);
  // Templates have slots 0 to 49, so 50 is the first value reported as none.
  a.templateSlot = 50;
  EXPECT_EQ(a.TemplateSlot(), -1);
}

TEST(ArmyRecord, StancesIdenticalCountsTheUnitPicture) {
  struct Case {
    const char* what;
    std::function<void(CArmy&)> change;
    bool identical;
  };
  // Apart from the first, each change alters a single stance of a default unit. The hover bit and
  // the placed flag may differ without making the stances count as different.
  const Case cases[] = {
      {"nothing", [](CArmy&) {}, true},
      {"hover bit", [](CArmy& a) { a.SetHoverer(1, true); }, true},
      {"placed flag", [](CArmy& a) { a.SetPlaced(0, true); }, true},
      {"unit picture x", [](CArmy& a) { a.graphicX[1] = 25; }, false},
      {"unit picture y", [](CArmy& a) { a.graphicY[0] = 25; }, false},
      {"morale", [](CArmy& a) { a.SetMorale(1, 100); }, false},
  };
  for (const Case& c : cases) {
    CArmy a;
    c.change(a);
    EXPECT_EQ(a.StancesIdentical(), c.identical) << c.what;
  }
  // The same picture difference in a template still counts as identical.
  CUnit t;
  t.graphicX[1] = 25;
  EXPECT_TRUE(t.StancesIdentical());
}

}  // namespace
