// The weapons editor's rules in core: storing a weapon with every limit and the range
// rules, loading it back plain, paging, defaults, copying, the shared ammo type names, the
// import, and the firing descriptions.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "editors/EditorSlots.h"
#include "editors/WeaponDescriptions.h"
#include "editors/WeaponFields.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"

namespace {

using ov::test::PrintTo;

using ov::PageStep;
using ov::WeaponFields;

// Each test gets its own platform and document, so edits to slots, names or descriptions never
// carry over from one test to the next. The expectations on untouched slots rely on this: they
// compare against what a fresh COVDoc holds.
class WeaponEditorTest : public ::testing::Test {
 protected:
  WeaponEditorTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-weapon-editor-test")) {}
  // Returns a reference to the live slot, so a test can set up the document through it and later
  // read what a store wrote through the same reference. The index is cast and not checked, so slot
  // must lie within 0 to 199.
  CWeapons& Weapon(int slot) { return doc->weapons[size_t(slot)]; }

  // Must stay declared before doc: members are built in declaration order and the constructor
  // passes platform to COVDoc. It is also destroyed after the document.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

// ---- Storing: limits and range rules ----------------------------------------------

struct StoreCase {
  const char* name;
  // Changes the fields as a user's entry would, before they are stored. A field it leaves alone
  // keeps the value loaded from the slot.
  std::function<void(WeaponFields&)> enter;
  // Receives the stored weapon itself, not reloaded fields, so a case can check the raw encoding,
  // such as the biased save modifiers or the packed stun turns.
  std::function<void(const CWeapons&)> check;
};

class WeaponStoreTest : public WeaponEditorTest, public ::testing::WithParamInterface<StoreCase> {};

// Runs one case through a full load, edit and store round on slot 5. Loading first matters: the
// store writes the whole set of fields, so those a case doesn't mention must already hold valid
// values.
TEST_P(WeaponStoreTest, StoresTheLimitedValues) {
  WeaponFields f = ov::LoadWeaponFields(*doc, 5);
  GetParam().enter(f);
  ov::StoreWeaponFields(*doc, 5, f);
  GetParam().check(Weapon(5));
}

// Puts the three numbers in as given, even in an impossible order; ordering and capping are left
// to the store under test.
void Ranges(WeaponFields& f, int shortRange, int longRange, int maxRange) {
  f.shortRange = shortRange;
  f.longRange = longRange;
  f.maxRange = maxRange;
}

// The one-line cases show that limits aren't all plain clamps. Ammo amounts clamp to 1 to 500, but
// an ammo type outside 1 to 8 becomes type 8 from either side, so 0 and 9 are both stored as 7,
// while type 3 is stored as 2. Explosion area items count from 0 and areas from 1, so item 2 gives
// area 3; INT_MAX must also give 3, which means adding the one before limiting would overflow.
INSTANTIATE_TEST_SUITE_P(
    Examples, WeaponStoreTest,
    ::testing::Values(
        StoreCase{"Ranges12_8_10", [](WeaponFields& f) { Ranges(f, 12, 8, 10); },
                  [](const CWeapons& w) {
                    // Entered as 12, 8 and 10. The maximum of 10 holds, long range ends level with
                    // it, and short range ends one below long range.
                    EXPECT_EQ(w.shortRange, 9);
                    EXPECT_EQ(w.longRange, 10);
                    EXPECT_EQ(w.maxRange, 10);
                  }},
        StoreCase{"RangesZeroStayZero", [](WeaponFields& f) { Ranges(f, 0, 0, 20); },
                  [](const CWeapons& w) {
                    // Short range normally stays one below long range, but when both are zero
                    // there is no room below, so it stays 0 and doesn't become -1.
                    EXPECT_EQ(w.shortRange, 0);
                    EXPECT_EQ(w.longRange, 0);
                  }},
        StoreCase{"RangesAbove100", [](WeaponFields& f) { Ranges(f, 150, 200, 300); },
                  [](const CWeapons& w) {
                    // The maximum is capped at 100 first in effect: long range can't exceed it,
                    // and short range then lands at 99, one below long range.
                    EXPECT_EQ(w.maxRange, 100);
                    EXPECT_EQ(w.longRange, 100);
                    EXPECT_EQ(w.shortRange, 99);
                  }},
        StoreCase{"Shots4_2",
                  [](WeaponFields& f) {
                    f.minShots = 4;
                    f.maxShots = 2;
                  },
                  [](const CWeapons& w) {
                    // The minimum wins a conflict: 4 is kept and the maximum of 2 is raised to it.
                    EXPECT_EQ(w.minShotsPerFiring, 4);
                    EXPECT_EQ(w.maxShotsPerFiring, 4);
                  }},
        StoreCase{"Shots15_15",
                  [](WeaponFields& f) {
                    f.minShots = 15;
                    f.maxShots = 15;
                  },
                  [](const CWeapons& w) {
                    // With both counts over the limit, each comes down to 10, so the pair stays
                    // equal and in order.
                    EXPECT_EQ(w.minShotsPerFiring, 10);
                    EXPECT_EQ(w.maxShotsPerFiring, 10);
                  }},
        StoreCase{"ToHitMinus150",
                  [](WeaponFields& f) {
                    f.shortRangeToHitBonus = -150;
                    f.longRangeToHitBonus = 150;
                  },
                  [](const CWeapons& w) {
                    // Read through the accessor, which gives the plain signed bonus whatever form
                    // the weapon stores it in.
                    EXPECT_EQ(w.ShortRangeToHitBonus(), -100);
                    EXPECT_EQ(w.LongRangeToHitBonus(), 100);
                  }},
        StoreCase{"Strength300", [](WeaponFields& f) { f.damageStrength = 300; },
                  [](const CWeapons& w) { EXPECT_EQ(w.damageStrength, 100); }},
        StoreCase{"SignedValuesKeptToPlusMinus100",
                  [](WeaponFields& f) {
                    f.shortRangeDamageBonus = -128;
                    f.longRangeDamageBonus = 127;
                    f.minDamagePerSquare = 40;
                    f.maxDamagePerSquare = -300;
                    f.damageSaveMod = 101;
                    f.stunSaveMod = -101;
                  },
                  [](const CWeapons& w) {
                    // The field accepts -128, which would fit a signed byte, yet the limit is
                    // still -100. The 127 below is cut to 100 in the same way.
                    EXPECT_EQ(w.shortRangeDamageBonus, -100);
                    EXPECT_EQ(w.longRangeDamageBonus, 100);
                    // The maximum is not raised to the minimum.
                    EXPECT_EQ(w.MinDamagePerSquare(), 40);
                    EXPECT_EQ(w.MaxDamagePerSquare(), -100);
                    // Save modifiers are stored with 100 added. 101 is limited to 100 and stored
                    // as 200; -101 is limited to -100 and stored as 0. Limiting has to come before
                    // the bias.
                    EXPECT_EQ(w.damageSaveMod, 200);
                    EXPECT_EQ(w.stunSaveMod, 0);
                  }},
        StoreCase{"Turns0_12",
                  [](WeaponFields& f) {
                    f.stunTurnsMin = 0;
                    f.stunTurnsMax = 12;
                  },
                  [](const CWeapons& w) {
                    // Stun turns run from 1 to 10 at both ends, so 0 rises to 1 and 12 drops to
                    // 10. Each value then fits in the four bits it is given.
                    EXPECT_EQ(w.StunTurnsMin(), 1);
                    EXPECT_EQ(w.StunTurnsMax(), 10);
                  }},
        StoreCase{"Turns5_2KeepTheirOrder",
                  [](WeaponFields& f) {
                    // Unlike shots per firing, a minimum above the maximum is left as entered. The
                    // result 0x25 holds the maximum 2 in the high four bits and the minimum 5 in
                    // the low four.
                    f.stunTurnsMin = 5;
                    f.stunTurnsMax = 2;
                  },
                  [](const CWeapons& w) { EXPECT_EQ(w.stunTurns, 0x25); }},
        StoreCase{"ExplosionAreaItemAtTheLargestNumberIsLarge",
                  [](WeaponFields& f) { f.explosionArea = INT_MAX; },
                  [](const CWeapons& w) { EXPECT_EQ(w.explosionArea, 3); }},
        StoreCase{"AmmoType0GivesType8", [](WeaponFields& f) { f.ammoType = 0; },
                  [](const CWeapons& w) { EXPECT_EQ(w.ammoType, 7); }},
        StoreCase{"AmmoType9GivesType8", [](WeaponFields& f) { f.ammoType = 9; },
                  [](const CWeapons& w) { EXPECT_EQ(w.ammoType, 7); }},
        StoreCase{"AmmoType3", [](WeaponFields& f) { f.ammoType = 3; },
                  [](const CWeapons& w) { EXPECT_EQ(w.ammoType, 2); }},
        StoreCase{"AmmoAmountKeptTo1To500", [](WeaponFields& f) { f.ammo = 0; },
                  [](const CWeapons& w) { EXPECT_EQ(w.ammo, 1); }},
        StoreCase{"AmmoAmountUnlimited", [](WeaponFields& f) { f.ammo = 9000; },
                  [](const CWeapons& w) { EXPECT_EQ(w.ammo, 500); }},
        StoreCase{"ChancesAbove100",
                  [](WeaponFields& f) {
                    // Values on both sides of the cap: 101, 255 and 1000 all become 100, while
                    // exactly 100 passes unchanged.
                    f.jamChance = 101;
                    f.clearChance = 100;
                    f.breakChance = 1000;
                    f.stunChance = 255;
                  },
                  [](const CWeapons& w) {
                    EXPECT_EQ(w.jamChance, 100);
                    EXPECT_EQ(w.clearChance, 100);
                    EXPECT_EQ(w.breakChance, 100);
                    EXPECT_EQ(w.stunChance, 100);
                  }},
        StoreCase{"DashColourItemWritesRed",
                  [](WeaponFields& f) { f.laserColor = ov::kLaserNoColourItem; },
                  [](const CWeapons& w) { EXPECT_EQ(w.LaserColor(), CWeapons::kRed); }},
        StoreCase{"GreenColourItem", [](WeaponFields& f) { f.laserColor = ov::kLaserGreenItem; },
                  [](const CWeapons& w) { EXPECT_EQ(w.LaserColor(), CWeapons::kGreen); }},
        StoreCase{"AreaItemIsAreaMinusOne", [](WeaponFields& f) { f.explosionArea = 2; },
                  [](const CWeapons& w) { EXPECT_EQ(w.explosionArea, 3); }},
        StoreCase{"NoAreaItemGivesArea1", [](WeaponFields& f) { f.explosionArea = -1; },
                  [](const CWeapons& w) { EXPECT_EQ(w.explosionArea, 1); }},
        StoreCase{"IconAsEntered",
                  [](WeaponFields& f) {
                    // Icon positions have no limit, so a negative and a very large coordinate must
                    // both come back untouched.
                    f.iconX = -20;
                    f.iconY = 123456;
                  },
                  [](const CWeapons& w) {
                    EXPECT_EQ(w.IconPosition(), (CPoint{-20, 123456}));
                  }},
        StoreCase{"FlagsEach",
                  [](WeaponFields& f) {
                    f.ignoresTerrain = f.usesSpotter = f.modifiedByStrength = true;
                    // Only these two targets are switched off. The other two aren't set here, so
                    // they keep the state loaded from the fresh slot.
                    f.mechanical = f.vehicles = false;
                    f.damageProrated = true;
                  },
                  [](const CWeapons& w) {
                    // Compares the whole byte, so a stray flag fails the case too. The laser
                    // colour shares this byte, and the fresh slot's colour adds no bits to it.
                    EXPECT_EQ(w.weaponFlags, CWeapons::kIgnoresTerrain | CWeapons::kUsesSpotter |
                                                 CWeapons::kModifiedByStrength |
                                                 CWeapons::kDamageProrated);
                    // The biological and non-vehicle bits survive because the loaded fields
                    // already had them on.
                    EXPECT_EQ(w.effectiveOn, CWeapons::kBiological | CWeapons::kNonVehicles);
                  }}),
    ov::test::CaseName());

// The values chosen already obey the store's rules, for example ranges 3, 8 and 20. A difference
// after the round trip therefore means a conversion is not the exact reverse of its partner, or
// that the store touched something it should leave alone.
TEST_F(WeaponEditorTest, LoadShowsPlainValuesAndStoringThemChangesNothing) {
  CWeapons& w = Weapon(17);
  w.name = "Rail Gun";
  // The second text and the spare byte below aren't checked in the loaded fields; the final
  // comparison shows that storing leaves them as they were.
  w.secondText = "kept";
  w.spareByte = 9;
  w.SetMinDamagePerSquare(-7);
  w.SetMaxDamagePerSquare(30);
  w.SetShortRangeToHitBonus(-40);
  w.SetStunSaveMod(12);
  w.shortRangeDamageBonus = -5;
  w.shotType = 7;
  w.shotEffect = 11;
  w.SetLaserColor(CWeapons::kYellow);
  w.explosionArea = 2;
  w.ammoType = 4;
  // Packed as maximum 9 in the high four bits and minimum 3 in the low four, which the checks on
  // the loaded fields expect to see split apart.
  w.stunTurns = 0x93;
  w.shortRange = 3;
  w.longRange = 8;
  w.maxRange = 20;
  w.SetIconPosition({170, 80});
  // A copy, not a reference, since w itself follows the slot when the fields are stored.
  const CWeapons before = w;

  const WeaponFields f = ov::LoadWeaponFields(*doc, 17);
  EXPECT_EQ(f.slot, 17);
  EXPECT_EQ(f.name, "Rail Gun");
  EXPECT_EQ(f.minDamagePerSquare, -7);
  EXPECT_EQ(f.maxDamagePerSquare, 30);
  EXPECT_EQ(f.shortRangeToHitBonus, -40);
  EXPECT_EQ(f.stunSaveMod, 12);
  EXPECT_EQ(f.shortRangeDamageBonus, -5);
  EXPECT_EQ(f.laserColor, ov::kLaserYellowItem);
  // Area 2 shows as list item 1, because items count from 0.
  EXPECT_EQ(f.explosionArea, 1);
  // Stored number 4 shows as type 5; the field counts from 1.
  EXPECT_EQ(f.ammoType, 5);
  EXPECT_EQ(f.stunTurnsMin, 3);
  EXPECT_EQ(f.stunTurnsMax, 9);
  EXPECT_EQ(f.ammoTypeNames, doc->ammoTypeNames);
  // The corner is the icon position plus 50 on each axis: 170 + 50 = 220 and 80 + 50 = 130.
  EXPECT_EQ(f.iconCornerText, ") - ( 220 , 130 )");

  ov::StoreWeaponFields(*doc, 17, f);
  EXPECT_EQ(Weapon(17), before);
}

// Two kinds of field behave differently here. Shot type and effect show no selection and keep
// their stored number when saved back, while colour and explosion area are replaced by a valid
// value.
TEST_F(WeaponEditorTest, ValuesWithNoListItemShowNoneAndKeepTheirNumbers) {
  CWeapons& w = Weapon(2);
  w.weaponFlags = CWeapons::kLaserColorMask;  // the colour field's fourth value
  // The lists hold 24 shot texts and 12 effect texts, so 40 is well past the end and effect 12 is
  // the first number beyond its list.
  w.shotType = 40;
  w.shotEffect = 12;
  w.explosionArea = 0;
  const WeaponFields f = ov::LoadWeaponFields(*doc, 2);
  EXPECT_EQ(f.laserColor, ov::kLaserNoColourItem);
  EXPECT_EQ(f.shotType, -1);
  EXPECT_EQ(f.shotEffect, -1);
  EXPECT_EQ(f.explosionArea, -1);
  ov::StoreWeaponFields(*doc, 2, f);
  // The fourth colour value has no item of its own, so it loads as the dash item, and storing that
  // item writes red. Opening and saving such a weapon changes its colour.
  EXPECT_EQ(w.LaserColor(), CWeapons::kRed);
  // An item of -1 means nothing was chosen, so the store must skip the field. Writing it would
  // lose the 40.
  EXPECT_EQ(w.shotType, 40);
  EXPECT_EQ(w.shotEffect, 12);
  // Area 0 loads as item -1 and is stored as 1, the smallest area.
  EXPECT_EQ(w.explosionArea, 1);
}

// Both ends are tried: 200 is the first slot past the table and -1 the last before it. The fields
// come from a valid slot, so only the target slot can be the reason nothing is written.
TEST_F(WeaponEditorTest, SlotsOutsideTheTableAreNotStored) {
  const auto before = doc->weapons;
  WeaponFields f = ov::LoadWeaponFields(*doc, 0);
  f.name = "Nowhere";
  // The ammo names belong to the document and not to a slot, so this checks that a bad slot stops
  // the whole store, not just the weapon part.
  f.ammoTypeNames[0] = "Changed";
  ov::StoreWeaponFields(*doc, 200, f);
  ov::StoreWeaponFields(*doc, -1, f);
  ov::StoreWeaponIcon(*doc, 200, 1, 1);
  EXPECT_EQ(doc->weapons, before);
  EXPECT_NE(doc->ammoTypeNames[0], "Changed");
}

// Stored through slot 0 and read through slot 150: the names sit in one shared list, so saving a
// weapon also saves the names its fields carry.
TEST_F(WeaponEditorTest, RenamedAmmoTypeIsTheDocumentsForEveryWeapon) {
  WeaponFields f = ov::LoadWeaponFields(*doc, 0);
  f.ammoTypeNames[2] = "Plasma Cell";
  ov::StoreWeaponFields(*doc, 0, f);
  EXPECT_EQ(doc->ammoTypeNames[2], "Plasma Cell");
  EXPECT_EQ(ov::LoadWeaponFields(*doc, 150).ammoTypeNames[2], "Plasma Cell");
}

// ---- Paging ----------------------------------------------------------------------

struct PageCase {
  const char* name;
  int current;
  PageStep step;
  // Tells a button that does nothing apart from one that lands on a slot, even when that slot is
  // the current one.
  int expected;  // -1: nothing happens
};

class WeaponPagingTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(WeaponPagingTest, GoesTo) {
  const PageCase& c = GetParam();
  const std::optional<int> target = ov::PageTarget(c.current, c.step, ov::kLastWeaponSlot);
  // An empty result becomes -1, which no real target can be, so both outcomes compare as plain
  // numbers.
  EXPECT_EQ(target.value_or(-1), c.expected);
}

// Steps of one give no target at the ends, while steps of ten and a hundred stop at the nearest
// end. So forward 1 from 199 does nothing, but forward 10 from 199 yields 199 again. From 100,
// forward 100 would reach 200 and is held at 199.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WeaponPagingTest,
    ::testing::Values(PageCase{"Back1From0DoesNothing", 0, PageStep::kBack1, -1},
                      PageCase{"Back1From1", 1, PageStep::kBack1, 0},
                      PageCase{"Forward1From199DoesNothing", 199, PageStep::kForward1, -1},
                      PageCase{"Forward1From198", 198, PageStep::kForward1, 199},
                      PageCase{"Back10From7", 7, PageStep::kBack10, 0},
                      PageCase{"Back10From10", 10, PageStep::kBack10, 0},
                      PageCase{"Forward10From195", 195, PageStep::kForward10, 199},
                      PageCase{"Forward10From189", 189, PageStep::kForward10, 199},
                      PageCase{"Forward10From199", 199, PageStep::kForward10, 199},
                      PageCase{"Forward100From50", 50, PageStep::kForward100, 150},
                      PageCase{"Forward100From100", 100, PageStep::kForward100, 199},
                      PageCase{"Back100From99", 99, PageStep::kBack100, 0},
                      PageCase{"Back100From150", 150, PageStep::kBack100, 50}),
    ov::test::CaseName());

TEST(EditorSlotsTest, TypedSlotsAndImportFields) {
  // A typed slot is pulled into 0 to 199, unlike the import fields below, which are rejected when
  // out of range.
  EXPECT_EQ(ov::TypedSlot(57, 199), 57);
  EXPECT_EQ(ov::TypedSlot(1500, 199), 199);
  EXPECT_EQ(ov::TypedSlot(-3, 199), 0);
  EXPECT_EQ(ov::DefaultImportFields(199), (ov::ImportFields{0, 199, 0}));
  // Each number is checked against the last slot by itself. Starting at file slot 199 is accepted
  // with the full range, although 200 weapons can't be read from there.
  EXPECT_TRUE(ov::ImportFieldsValid({0, 199, 199}, 199));
  EXPECT_FALSE(ov::ImportFieldsValid({0, 200, 0}, 199));
  EXPECT_FALSE(ov::ImportFieldsValid({-1, 5, 0}, 199));
  EXPECT_FALSE(ov::ImportFieldsValid({0, 5, 200}, 199));
}

// ---- Defaults, icons and copying ---------------------------------------------------

TEST_F(WeaponEditorTest, SetToDefaultOnSlot23) {
  CWeapons& w = Weapon(23);
  w.name = "Flamer";
  w.damageStrength = 90;
  w.weaponFlags = 0xFF;
  w.SetIconPosition({400, 400});
  ov::DefaultWeapon(*doc, 23);
  // A newly constructed weapon supplies all the other defaults, so the comparison also proves that
  // the damage and the flags set above were reset.
  CWeapons expected;
  expected.name = "EmptyWeaponSlot#23";
  // Default icons lie on a grid of ten per row, 50 apart. Slot 23 is column 3, row 2, giving 150
  // and 100.
  expected.SetIconPosition({150, 100});
  EXPECT_EQ(w, expected);
}

TEST_F(WeaponEditorTest, SetAllToDefaultNamesEachSlot) {
  Weapon(0).name = "A";
  Weapon(199).damageStrength = 1;
  ov::DefaultAllWeapons(*doc);
  EXPECT_EQ(Weapon(0).name, "EmptyWeaponSlot#0");
  EXPECT_EQ(Weapon(199).name, "EmptyWeaponSlot#199");
  EXPECT_EQ(Weapon(199).damageStrength, 50);
  // Slot 199 is column 9 of row 19: 9 * 50 = 450 and 19 * 50 = 950.
  EXPECT_EQ(Weapon(199).IconPosition(), (CPoint{450, 950}));
}

TEST_F(WeaponEditorTest, DefaultIconLocations) {
  Weapon(37).SetIconPosition({-1, -1});
  Weapon(38).SetIconPosition({5, 5});
  Weapon(38).name = "Kept";
  ov::DefaultWeaponIcon(*doc, 37);
  EXPECT_EQ(Weapon(37).IconPosition(), (CPoint{350, 150}));
  // Resetting one icon must leave its neighbour where it was; only the call for all icons below
  // moves slot 38.
  EXPECT_EQ(Weapon(38).IconPosition(), (CPoint{5, 5}));
  ov::DefaultAllWeaponIcons(*doc);
  EXPECT_EQ(Weapon(38).IconPosition(), (CPoint{400, 150}));
  EXPECT_EQ(Weapon(38).name, "Kept");
}

TEST_F(WeaponEditorTest, IconCornerTexts) {
  // The loaded fields use the spaced form and an edited position the compact one. The two differ
  // only in spacing.
  EXPECT_EQ(ov::WeaponIconCornerText(150, 100), ") - ( 200 , 150 )");
  EXPECT_EQ(ov::EditedWeaponIconCornerText(150, 100), ")-(200,150)");
  EXPECT_EQ(ov::EditedWeaponIconCornerText(-1, -1), ")-(49,49)");
  // A position typed at the ends of the number range: the corner still lies 50 beyond it.
  EXPECT_EQ(ov::WeaponIconCornerText(INT_MAX, INT_MIN), ") - ( 2147483697 , -2147483598 )");
  // 2147483647 + 50 doesn't fit in an int, so the sum has to be made in a wider type. Wrapping
  // would show a negative corner.
  EXPECT_EQ(ov::EditedWeaponIconCornerText(INT_MAX, INT_MAX), ")-(2147483697,2147483697)");
  ov::StoreWeaponIcon(*doc, 4, 7, -3);
  EXPECT_EQ(Weapon(4).IconPosition(), (CPoint{7, -3}));
}

TEST_F(WeaponEditorTest, CopyFrom3Onto9KeepsTheLaserColour) {
  // A reference to slot 3, so the check at the end can show that the copy left the source
  // unchanged.
  CWeapons& source = Weapon(3);
  source.name = "Laser Rifle";
  source.secondText = "second";
  source.spareByte = 4;
  source.SetIconPosition({250, 300});
  source.shotType = 10;
  source.SetLaserColor(CWeapons::kGreen);
  source.SetFlag(CWeapons::kUsesSpotter, true);
  source.shortRange = 60;  // no range rule applies to a copy
  source.longRange = 2;
  Weapon(9).weaponFlags = CWeapons::kLaserColorMask;  // the fourth colour value

  EXPECT_TRUE(ov::CopyWeaponStats(*doc, 3, 9));
  CWeapons expected = source;
  // The target keeps its own colour bits and takes the remaining flags from the source. Green from
  // slot 3 must not appear in slot 9.
  expected.weaponFlags = uint8_t(CWeapons::kUsesSpotter | CWeapons::kLaserColorMask);
  EXPECT_EQ(Weapon(9), expected);
  EXPECT_EQ(Weapon(3).LaserColor(), CWeapons::kGreen);
}

TEST_F(WeaponEditorTest, CopyFromOutsideTheTableDoesNothing) {
  const auto before = doc->weapons;
  EXPECT_FALSE(ov::CopyWeaponStats(*doc, 200, 9));
  EXPECT_FALSE(ov::CopyWeaponStats(*doc, -1, 9));
  EXPECT_EQ(doc->weapons, before);
}

// ---- Import ----------------------------------------------------------------------

TEST_F(WeaponEditorTest, ImportSetsTheRangeAndRunsTheWeaponsFileCommand) {
  // Declared before the second document, so the folder outlives it and the file remains in place
  // for the import.
  ovtest::TempFolder dir;
  COVDoc other(platform, dir.path().string());
  // Numbered names let each imported weapon show which file slot it came from.
  for (int s = 0; s < ov::kWeaponSlots; ++s)
    other.weapons[size_t(s)].name = "File#" + std::to_string(s);
  other.ammoTypeNames[1] = "File Ammo";
  // Asserted, since without a file the rest of the test would say nothing about the import.
  ASSERT_TRUE(other.WriteWeaponsFile(dir / "w.wpn", 0, 200));
  // Clears what writing the file may have recorded, so the request and message checks below cover
  // the import alone.
  platform.ClearRecords();
  platform.fileAnswers.push_back(dir / "w.wpn");

  // The fields are first slot, last slot and first file slot. Slots 10 to 12, both ends included,
  // receive file slots 5 to 7.
  EXPECT_TRUE(ov::ImportWeapons(*doc, {10, 12, 5}));
  ASSERT_EQ(platform.fileRequests.size(), 1u);
  // Slots 9 and 13 border the range, so they would catch a range that is off by one.
  EXPECT_EQ(Weapon(9).name, "EmptyWeaponSlot#9");
  EXPECT_EQ(Weapon(10).name, "File#5");
  EXPECT_EQ(Weapon(12).name, "File#7");
  EXPECT_EQ(Weapon(13).name, "EmptyWeaponSlot#13");
  // The shared ammo names come in from the file even when only three weapons are imported.
  EXPECT_EQ(doc->ammoTypeNames[1], "File Ammo");
  EXPECT_EQ(doc->weaponsImportRange.last, 199) << "a whole read resets the range";
  EXPECT_TRUE(platform.messages.empty());
}

// The fields are checked before the file is requested, so a bad last slot or file slot ends the
// import without a prompt and leaves the document's import range alone.
TEST_F(WeaponEditorTest, ImportFieldOutOfRangeAsksForNoFile) {
  EXPECT_FALSE(ov::ImportWeapons(*doc, {0, 200, 0}));
  EXPECT_FALSE(ov::ImportWeapons(*doc, {0, 199, -1}));
  EXPECT_TRUE(platform.fileRequests.empty());
  EXPECT_EQ(doc->weaponsImportRange.last, 199);
}

// ---- Firing descriptions ---------------------------------------------------------------

TEST_F(WeaponEditorTest, RefreshListsShowsCurrentAndBuiltinTexts) {
  doc->shotDescriptions[4] = "Fires Pulse Beam";
  const ov::DescriptionLists l = ov::RefreshLists(*doc, 4, 11);
  // The sizes are asserted before indexing, so a short list fails here and is not read past its
  // end.
  ASSERT_EQ(l.shotTexts.size(), 24u);
  ASSERT_EQ(l.effectTexts.size(), 12u);
  EXPECT_EQ(l.shotTexts[4], "Fires Pulse Beam");
  EXPECT_EQ(l.shotType, 4);
  EXPECT_EQ(l.effect, 11);
  EXPECT_EQ(l.shotText, "Fires Pulse Beam");
  // The original text comes from the built-in list, so it still shows after the document's own
  // text 4 was changed. Effect 11 was not edited, so its two texts agree.
  EXPECT_EQ(l.originalShotText, "Fires Thin Laser");
  EXPECT_EQ(l.effectText, "Creates Fire Ball");
  EXPECT_EQ(l.originalEffectText, "Creates Fire Ball");
}

TEST_F(WeaponEditorTest, EmptyDescriptionIsNeverApplied) {
  EXPECT_FALSE(ov::SetEffectDescription(*doc, 3, ""));
  EXPECT_EQ(doc->effectDescriptions[3], "Produces Red Splat");
  // Shot texts are numbered 0 to 23, so 24 is refused and 23, tried next, is the last one
  // accepted.
  EXPECT_FALSE(ov::SetShotDescription(*doc, 24, "Beyond"));
  EXPECT_TRUE(ov::SetShotDescription(*doc, 23, "Claw"));
  EXPECT_EQ(doc->shotDescriptions[23], "Claw");
  // The weapon keeps its number; the text is only a name for it.
  Weapon(0).shotType = 23;
  EXPECT_EQ(ov::LoadWeaponFields(*doc, 0).shotType, 23);
}

TEST_F(WeaponEditorTest, SetAllToDefaultRestoresAll36Texts) {
  for (auto& s : doc->shotDescriptions) s = "x";
  for (auto& s : doc->effectDescriptions) s = "y";
  ov::DefaultAllDescriptions(*doc);
  EXPECT_EQ(doc->shotDescriptions, doc->builtinShotDescriptions);
  EXPECT_EQ(doc->effectDescriptions, doc->builtinEffectDescriptions);
  // Fixed words are checked as well, because comparing with the built-in lists alone would also
  // pass if those lists had been overwritten with the same text.
  EXPECT_EQ(doc->shotDescriptions[0], "Cannot not see it firing");
  EXPECT_EQ(doc->effectDescriptions[9], "Produces Disruption Attack");
}

}  // namespace
