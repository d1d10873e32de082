// The unit editors' rules in core: storing a stance with the template editor's limits and
// the army editor's write-back without them, the weapon-slot, placement, arc and viewing
// angle buttons, both copies, the point estimate, the veteran text and the resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "editors/UnitFields.h"
#include "model/CArmy.h"
#include "model/COVDoc.h"
#include "model/CUnit.h"
#include "model/CWeapons.h"
#include "model/EditCommand.h"
#include "support/CaseNames.h"

namespace {

using ov::UnitFields;
using ov::test::PrintTo;

// Every per-stance value of stance `s` fresh, from `seed`, in field order.
void FillStance(CUnitStats& u, int s, int seed) {
  // One counter runs through all fields, so neighbouring fields differ and a value copied to the
  // wrong field shows. With seed 10, unitFlags takes count 10 and becomes 11; the first
  // slotArcStart takes count 19 and becomes 19 * 37 - 500 = 203. A field added in the middle
  // shifts the values after it.
  int next = seed;
  // Gives 1 to 200 for seeds from 0 up, never 0, so a byte that was not copied is not mistaken for
  // a cleared one. The numbers ignore the fields' limits.
  auto b = [&] { return static_cast<uint8_t>(next++ % 200 + 1); };
  auto i = [&] { return static_cast<int32_t>(next++ * 37 - 500); };
  u.name[s] = "Stance" + std::to_string(seed);
  // Fills flag bytes with arbitrary bits too. A test that depends on size, vehicle or transport
  // must set them after this call.
  u.unitFlags[s] = b();
  u.abilityFlags[s] = b();
  u.scanRange[s] = b();
  u.inspirationDistance[s] = b();
  u.inspirationShadow[s] = b();
  u.weaponSkill[s] = b();
  for (int k = 0; k < 6; ++k) {
    u.slotWeapon[k][s] = b();
    u.slotFlags[k][s] = b();
    u.slotGroup[k][s] = b();
    u.slotArcStart[k][s] = i();
    u.slotArcEnd[k][s] = i();
  }
  u.movement[s] = i();
  u.viewingArc[s] = i();
  u.spareStanceByte[s] = b();
  u.turningRatio[s] = b();
  u.stunSave[s] = b();
  u.toughnessFront[s] = b();
  u.toughnessSide[s] = b();
  u.toughnessRear[s] = b();
  u.damageSave[s] = b();
  u.stealth[s] = b();
  u.morale[s] = b();
  u.acceleration[s] = b();
  u.enduranceRecovery[s] = b();
  for (auto& a : u.ammoToughness) a[s] = b();
  u.stanceChange[s] = b();
  u.graphicX[s] = i();
  u.graphicY[s] = i();
  u.victoryPoints[s] = b();
  u.regenChance[s] = b();
  u.regenMin[s] = b();
  u.regenMax[s] = b();
  u.roleFlags[s] = b();
  u.deathSceneChance[s] = b();
  u.portraitX[s] = i();
  u.portraitY[s] = i();
  u.repairsPerTurn[s] = b();
  u.rearmsPerTurn[s] = b();
  u.soundAcknowledge[s] = "ack" + std::to_string(seed);
  u.soundDying[s] = "die" + std::to_string(seed);
  u.soundPanic[s] = "panic" + std::to_string(seed);
  u.soundRecover[s] = "rec" + std::to_string(seed);
  u.weaponStrengthMod[s] = i();
  u.deathDamageMin[s] = b();
  u.deathDamageMax[s] = b();
  u.deathStrength[s] = b();
  u.deathSave[s] = b();
}

// ---- Storing with the template editor's limits --------------------------------------------

struct StoreCase {
  const char* name;
  // Edits fields that were loaded from a fresh unit, standing in for the user's typing.
  std::function<void(UnitFields&)> enter;
  // Gets the whole unit, so a case can read raw bytes as well as the decoding getters.
  std::function<void(const CUnit&)> check;
};

class TemplateStoreTest : public ::testing::TestWithParam<StoreCase> {};

// A new unit shows its first stance, so the checks look at index 0.
TEST_P(TemplateStoreTest, StoresTheLimitedValue) {
  CUnit u;
  UnitFields f = ov::LoadUnitFields(u);
  GetParam().enter(f);
  ov::StoreUnitFields(u, f);
  GetParam().check(u);
}

// Points and stealth are cut to a byte first and limited afterwards. 300 becomes 300 - 256 = 44
// and passes the limit; 251 fits a byte and is lowered to 250; stealth -5 becomes 251 and then
// 100. Limiting first would give other results for 300 and -5. Movement is no byte: 130 gives 100
// and -3 gives 0. A size text outside the list, such as 4x4, leaves the size alone.
INSTANTIATE_TEST_SUITE_P(
    Examples, TemplateStoreTest,
    ::testing::Values(StoreCase{"Morale100NeverRouts", [](UnitFields& f) { f.morale = 100; },
                                [](const CUnit& u) {
                                  // The byte holds morale + 10, so -10 is stored as 0. The entry
                                  // 100, never routs, has its own code 21, one above the 20 that
                                  // morale 10 would take, and loads back as 100.
                                  EXPECT_EQ(u.morale[0], 21);
                                  EXPECT_EQ(ov::LoadUnitFields(u).morale, 100);
                                }},
                      StoreCase{"Morale50IsZero", [](UnitFields& f) { f.morale = 50; },
                                [](const CUnit& u) { EXPECT_EQ(u.Morale(0), 0); }},
                      StoreCase{"MoraleMinus10Kept", [](UnitFields& f) { f.morale = -10; },
                                [](const CUnit& u) { EXPECT_EQ(u.morale[0], 0); }},
                      StoreCase{"Wounds0Is1", [](UnitFields& f) { f.wounds = 0; },
                                [](const CUnit& u) { EXPECT_EQ(u.wounds, 1); }},
                      StoreCase{"Points251Is250", [](UnitFields& f) { f.points = 251; },
                                [](const CUnit& u) { EXPECT_EQ(u.points, 250); }},
                      StoreCase{"Points300IsModulo44", [](UnitFields& f) { f.points = 300; },
                                [](const CUnit& u) { EXPECT_EQ(u.points, 44); }},
                      StoreCase{"Stealth300IsModulo44", [](UnitFields& f) { f.stealth = 300; },
                                [](const CUnit& u) { EXPECT_EQ(u.stealth[0], 44); }},
                      StoreCase{"StealthMinus5Is100", [](UnitFields& f) { f.stealth = -5; },
                                [](const CUnit& u) { EXPECT_EQ(u.stealth[0], 100); }},
                      StoreCase{"StanceCost130Is125",
                                [](UnitFields& f) {
                                  f.stanceChangePoints = 130;
                                  f.canChangeStance = true;
                                },
                                [](const CUnit& u) {
                                  // The cost is kept in coarse steps: the low part 5 loads back as
                                  // 125, with 0x80 beside it in the same byte.
                                  EXPECT_EQ(u.stanceChange[0], 0x85);
                                  EXPECT_EQ(ov::LoadUnitFields(u).stanceChangePoints, 125);
                                }},
                      StoreCase{"Movement130Is100", [](UnitFields& f) { f.movement = 130; },
                                [](const CUnit& u) { EXPECT_EQ(u.movement[0], 100); }},
                      StoreCase{"MovementMinus3Is0", [](UnitFields& f) { f.movement = -3; },
                                [](const CUnit& u) { EXPECT_EQ(u.movement[0], 0); }},
                      StoreCase{"SkillAccelerationInspiration0Are1",
                                [](UnitFields& f) {
                                  // 256 cut to a byte is 0, which the lower limit of 1 then
                                  // raises. The other two enter 0 directly.
                                  f.weaponSkill = 256;
                                  f.acceleration = 0;
                                  f.inspirationDistance = 0;
                                },
                                [](const CUnit& u) {
                                  EXPECT_EQ(u.weaponSkill[0], 1);
                                  EXPECT_EQ(u.acceleration[0], 1);
                                  EXPECT_EQ(u.inspirationDistance[0], 1);
                                }},
                      StoreCase{"UpperLimits",
                                [](UnitFields& f) {
                                  // Each entry lies beyond its field's limit, most by a single
                                  // step. The inspiration modifier is tested at its lower end,
                                  // where -11 becomes -10.
                                  f.acceleration = 25;
                                  f.turningRatio = 21;
                                  f.scanRange = 101;
                                  f.transportCapacity = 11;
                                  f.toughnessSide = 200;
                                  f.shadowHeight = 16;
                                  f.inspirationModifier = -11;
                                  f.weaponStrengthMod = 1001;
                                },
                                [](const CUnit& u) {
                                  EXPECT_EQ(u.acceleration[0], 20);
                                  EXPECT_EQ(u.turningRatio[0], 20);
                                  EXPECT_EQ(u.scanRange[0], 100);
                                  EXPECT_EQ(u.transportCapacity, 10);
                                  EXPECT_EQ(u.toughnessSide[0], 100);
                                  EXPECT_EQ(u.ShadowHeight(0), 15);
                                  EXPECT_EQ(u.InspirationModifier(0), -10);
                                  EXPECT_EQ(u.weaponStrengthMod[0], 1000);
                                }},
                      StoreCase{"UnlimitedBytesWrap",
                                [](UnitFields& f) {
                                  // These have no limits and wrap. Victory points are stored with
                                  // 50 added, so 60 gives 110; 300 gives 44 and -1 gives 255.
                                  f.victoryPoints = 60;
                                  f.regenChance = 300;
                                  f.regenMax = -1;
                                },
                                [](const CUnit& u) {
                                  EXPECT_EQ(u.victoryPoints[0], 110);
                                  EXPECT_EQ(u.regenChance[0], 44);
                                  EXPECT_EQ(u.regenMax[0], 255);
                                }},
                      StoreCase{"PercentagesAndExplosionClamped",
                                [](UnitFields& f) {
                                  // Here the limit applies to the number as entered, before it
                                  // becomes a byte: 300 gives 100 and not 44, and -5 gives 0.
                                  f.repairsPerTurn = -5;
                                  f.rearmsPerTurn = 300;
                                  f.deathSceneChance = 101;
                                  // The explosion values are stored with 100 added: -150 is
                                  // limited to -100 and stored as 0, a save of 120 is limited to
                                  // 100 and stored as 200.
                                  f.deathDamageMin = -150;
                                  f.deathSave = 120;
                                  f.deathScene = ov::kGasBillows;
                                },
                                [](const CUnit& u) {
                                  EXPECT_EQ(u.repairsPerTurn[0], 0);
                                  EXPECT_EQ(u.rearmsPerTurn[0], 100);
                                  EXPECT_EQ(u.deathSceneChance[0], 100);
                                  EXPECT_EQ(u.deathDamageMin[0], 0);
                                  EXPECT_EQ(u.deathSave[0], 200);
                                  EXPECT_EQ(u.DeathScene(0), ov::kGasBillows);
                                }},
                      StoreCase{"SizeOutsideListLeavesSize",
                                [](UnitFields& f) { f.size = ov::SizeFromText("4x4"); },
                                [](const CUnit& u) { EXPECT_EQ(u.Size(0), 1); }},
                      StoreCase{"WholeUnitFlagsInFirstByte",
                                [](UnitFields& f) {
                                  f.vehicle = true;
                                  f.transport = true;
                                  f.size = 3;
                                },
                                [](const CUnit& u) {
                                  EXPECT_TRUE(u.IsVehicle());
                                  EXPECT_TRUE(u.IsTransport());
                                  EXPECT_EQ(u.Size(0), 3);
                                  // Vehicle and transport are written to the first stance's byte
                                  // alone; the second byte must not gain their bits.
                                  EXPECT_EQ(u.unitFlags[1], 2);
                                }}),
    ov::test::CaseName());

TEST(UnitEditor, StoringTheSecondStanceLeavesTheFirst) {
  CUnit u;
  // Load and store both work on the current stance, so it has to be chosen before loading.
  u.SetCurrentStance(1);
  UnitFields f = ov::LoadUnitFields(u);
  f.name = "Prone";
  f.stealth = 10;
  f.wounds = 3;
  ov::StoreUnitFields(u, f);
  EXPECT_EQ(u.name[1], "Prone");
  EXPECT_EQ(u.stealth[1], 10);
  EXPECT_EQ(u.name[0], "EmptyUnitSlot");
  // 100 is the stealth of a fresh unit, so the first stance was not written.
  EXPECT_EQ(u.stealth[0], 100);
  EXPECT_EQ(u.wounds, 3);  // one value for the whole unit
}

// The filled values go beyond the limits, so the first store may change them and a comparison with
// u would fail. What must hold is that storing already limited fields changes nothing more.
TEST(UnitEditor, LoadShowsWhatStoreKept) {
  CUnit u;
  FillStance(u, 0, 3);
  // Set after the fill, whose arbitrary bits need not form a death scene or a size of the list.
  u.SetDeathScene(0, ov::kSmokeBillows);
  u.SetSize(0, 2);
  // The second argument is the weapon slot to show, counted from 0.
  UnitFields f = ov::LoadUnitFields(u, 4);
  // Stores into a copy, so that u keeps the raw bytes for the last check.
  CUnit again = u;
  ov::StoreUnitFields(again, f);
  // Whatever the limits changed, a second round gives the same fields.
  EXPECT_EQ(ov::LoadUnitFields(again, 4), ov::LoadUnitFields(again, 4));
  UnitFields g = ov::LoadUnitFields(again, 4);
  ov::StoreUnitFields(again, g);
  EXPECT_EQ(ov::LoadUnitFields(again, 4), g);
  EXPECT_EQ(g.weaponSlot, 4);
  EXPECT_EQ(g.deathScene, ov::kSmokeBillows);
  // The byte is shown minus 100. The fill gives at most 200, so the shown value lies within -100
  // to 100 and no limit altered it.
  EXPECT_EQ(g.deathDamageMin, u.deathDamageMin[0] - 100);
}

TEST(UnitEditor, StanceButtonStoresThenShowsTheOtherStance) {
  CUnit u;
  u.name[1] = "Deployed";
  UnitFields f = ov::LoadUnitFields(u, 2);
  f.name = "Moving";
  EXPECT_EQ(ov::StanceButtonText(u), "Stance 1");
  // Stores the shown fields into the old stance before changing over, otherwise the name "Moving"
  // would be lost. Then it refills f from the other stance and keeps weapon slot 2.
  ov::SwitchStance(u, f);
  EXPECT_EQ(u.name[0], "Moving");
  EXPECT_EQ(f.name, "Deployed");
  EXPECT_EQ(f.weaponSlot, 2);
  EXPECT_EQ(ov::StanceButtonText(u), "Stance 2");
}

// ---- The army unit editor's write-back ------------------------------------------------------

TEST(UnitEditor, FinishedWritesTheArmyUnitAsEntered) {
  // The write-back skips the template editor's limits, so wounds 0, movement 130 and capacity 12
  // stay as entered. Bytes still wrap, and values with an encoding still pass through it.
  CArmy u(CUnit{}, 3);
  UnitFields f = ov::LoadUnitFields(u);
  f.wounds = 0;
  f.points = 300;
  f.stealth = 300;
  f.movement = 130;
  f.morale = 50;
  f.transportCapacity = 12;
  f.stanceChangePoints = 130;
  f.deathDamageMax = 150;
  f.victoryPoints = -60;
  f.weaponGroup = 9;
  ov::WriteBackArmyUnit(u, f);
  EXPECT_EQ(u.wounds, 0);
  EXPECT_EQ(u.points, 44);
  EXPECT_EQ(u.stealth[0], 44);
  EXPECT_EQ(u.movement[0], 130);
  EXPECT_EQ(u.morale[0], 10);  // the record's own encoder
  EXPECT_EQ(u.TransportCapacity(), 12);
  EXPECT_EQ(u.StanceChangePoints(0), 125);
  // 150 + 100 = 250 fits the byte, where the template store would have limited it to 200.
  EXPECT_EQ(u.deathDamageMax[0], 250);
  // -60 + 50 = -10, which is 246 as a byte.
  EXPECT_EQ(u.victoryPoints[0], 246);
  // Groups are shown from 1 and stored from 0.
  EXPECT_EQ(u.slotGroup[0][0], 8);
}

// The dialog checks no number field: the largest and smallest numbers a field holds are
// written modulo 256 like any other.
TEST(UnitEditor, FinishedWritesTheLargestNumbersModulo256) {
  // Adding the offset in plain int would overflow at INT_MAX, which is undefined in C++; the
  // expected bytes are those of arithmetic modulo 256.
  CArmy u(CUnit{}, 3);
  UnitFields f = ov::LoadUnitFields(u);
  f.deathDamageMin = INT_MAX;
  f.deathDamageMax = INT_MIN;
  f.deathStrength = INT_MAX - 99;
  f.deathSave = INT_MIN;
  f.victoryPoints = INT_MAX;
  f.weaponGroup = INT_MIN;
  ov::WriteBackArmyUnit(u, f);
  // INT_MAX is 255 modulo 256, and 255 + 100 = 355 leaves 99. INT_MIN is 0, so the offset of 100
  // remains.
  EXPECT_EQ(u.deathDamageMin[0], 99);
  EXPECT_EQ(u.deathDamageMax[0], 100);
  // INT_MAX - 99 is 156 modulo 256, and 156 + 100 = 256 wraps to 0.
  EXPECT_EQ(u.deathStrength[0], 0);
  EXPECT_EQ(u.deathSave[0], 100);
  // 255 + 50 = 305 leaves 49.
  EXPECT_EQ(u.victoryPoints[0], 49);
  // The stored group is one less than the shown one: 0 - 1 wraps to 255.
  EXPECT_EQ(u.slotGroup[0][0], 255);
}

// The estimate reads the record, so the fields are stored first. That store has the template
// editor's limits even for an army unit: wounds 0 becomes 1, where the write-back would keep 0.
TEST(UnitEditor, ArmyEstimateStoresWithTheLimits) {
  std::vector<CWeapons> weapons(200);
  CArmy u(CUnit{}, 0);
  UnitFields f = ov::LoadUnitFields(u);
  f.wounds = 0;
  ov::EstimateIntoFields(u, f, weapons);
  EXPECT_EQ(u.wounds, 1);
  EXPECT_EQ(f.points, ov::EstimatePoints(u, weapons));
}

TEST(UnitEditor, ArmyCapacityKeepsTheMission) {
  CArmy u(CUnit{}, 0);
  u.SetMission(8);
  UnitFields f = ov::LoadUnitFields(u);
  f.transportCapacity = 3;
  ov::StoreUnitFields(u, f);
  // Mission and capacity share a byte, the mission 8 in the high half and the capacity 3 in the
  // low half. Storing the capacity must leave the high half alone.
  EXPECT_EQ(u.transportInfo, 0x83);
}

// ---- Weapon slots and the drawings' buttons ----------------------------------------------

TEST(UnitEditor, TypedSlotNumberSelectsThatSlot) {
  CUnit u;
  // The arguments are stance, slot and weapon. Slot 2 is the one the user types as 3.
  u.SetWeapon(0, 2, 17);
  UnitFields f = ov::LoadUnitFields(u);
  f.weapon = 5;  // the shown slot's field, stored before moving
  ov::SelectWeaponSlot(u, f, 3);
  EXPECT_EQ(f.weaponSlot, 2);
  EXPECT_EQ(ov::WeaponSlotText(f.weaponSlot), "Weapon 3");
  EXPECT_EQ(f.weapon, 17);
  // The entered weapon went to the slot that was shown before the move.
  EXPECT_EQ(u.Weapon(0, 0), 5);
  // Typed numbers outside 1 to 6 go to the nearest slot: 9 selects index 5 and 0 selects index 0.
  ov::SelectWeaponSlot(u, f, 9);
  EXPECT_EQ(f.weaponSlot, 5);
  ov::SelectWeaponSlot(u, f, 0);
  EXPECT_EQ(f.weaponSlot, 0);
}

TEST(UnitEditor, GroupAndWeaponStopAtTheirEnds) {
  CUnit u;
  // Shows slot 1, so the checks also prove that the buttons write to the shown slot and not to the
  // first.
  UnitFields f = ov::LoadUnitFields(u, 1);
  ov::SetWeaponGroup(u, f, 0);
  EXPECT_EQ(f.weaponGroup, 1);
  ov::SetWeaponGroup(u, f, 7);
  EXPECT_EQ(f.weaponGroup, 6);
  // Group 6 of the display is stored as 5.
  EXPECT_EQ(u.slotGroup[1][0], 5);
  EXPECT_EQ(ov::WeaponGroupText(f.weaponGroup), "Weapon Group 6");
  // The weapon table has 200 entries, so 199 is the last one.
  ov::SetSlotWeapon(u, f, 200);
  EXPECT_EQ(f.weapon, 199);
  EXPECT_EQ(u.slotWeapon[1][0], 199);
  ov::SetSlotWeapon(u, f, -2);
  EXPECT_EQ(f.weapon, -1);
  // The field's -1 for no weapon is stored as the record's own mark for an empty slot.
  EXPECT_EQ(u.slotWeapon[1][0], CUnitStats::kEmptySlot);
  std::vector<CWeapons> weapons(200);
  weapons[7].name = "Rifle";
  EXPECT_EQ(ov::SlotWeaponText(weapons, -1), "No Weapon");
  EXPECT_EQ(ov::SlotWeaponText(weapons, 7), "Rifle");
}

TEST(UnitEditor, SizeChangeResetsPlacementsThenPlusCycles) {
  CUnit u;
  ov::ChangeSize(u, 3);
  // Size 3 covers nine squares, 0 to 8. 8 - k gives 8 down to 3, all different from 0, so the
  // reset below is visible in each slot.
  for (int k = 0; k < 6; ++k) u.SetPlacement(0, k, 8 - k);
  u.SetPlacement(1, 0, 7);
  // A placement such as 8 does not exist on a 2x2 unit, hence the reset. It covers the current
  // stance, whose size changed.
  ov::ChangeSize(u, ov::SizeFromText("2x2"));
  EXPECT_EQ(u.Size(0), 2);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(u.Placement(0, k), 0) << k;
  EXPECT_EQ(u.Placement(1, 0), 7);  // the other stance's stay
  std::vector<int> seen;
  // A 2x2 unit has four squares, so the fourth step wraps from 3 to 0. The placement shares
  // slotFlags with other bits, which the steps must preserve.
  for (int i = 0; i < 4; ++i) {
    ov::StepPlacement(u, 0, +1);
    seen.push_back(u.Placement(0, 0));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  // Stepping back from 0 has to go to 3; a plain % in C++ would give -1 here.
  ov::StepPlacement(u, 0, -1);
  EXPECT_EQ(u.Placement(0, 0), 3);
  // The slot's other flag bits stay.
  EXPECT_EQ(u.slotFlags[0][0] & CUnitStats::kNewSlot, CUnitStats::kNewSlot);
}

// A record of size 0 (the bits of a fresh template slot or a damaged file) covers one square:
// its placement stays on that square instead of dividing by no squares at all.
TEST(UnitEditor, PlacementOfASizeZeroUnitStaysOnItsOneSquare) {
  CUnit u;
  // Clears the size bits directly in the flag byte, leaving the other flags as they are.
  u.unitFlags[0] = uint8_t(u.unitFlags[0] & ~CUnitStats::kSizeMask);
  // Without size 0 the steps below would prove nothing, so the test stops here if the setup
  // failed.
  ASSERT_EQ(u.Size(0), 0);
  ov::StepPlacement(u, 0, +1);
  EXPECT_EQ(u.Placement(0, 0), 0);
  ov::StepPlacement(u, 0, -1);
  EXPECT_EQ(u.Placement(0, 0), 0);
}

TEST(UnitEditor, FiringArcWrapsAroundEightDirections) {
  CUnit u;  // arcs 7 to 1
  // From 7 one step forward is 0. The two steps back then pass 7 and end at 6.
  ov::StepFiringArc(u, 4, ov::ArcEnd::kStart, +1);
  EXPECT_EQ(u.slotArcStart[4][0], 0);
  ov::StepFiringArc(u, 4, ov::ArcEnd::kStart, -1);
  ov::StepFiringArc(u, 4, ov::ArcEnd::kStart, -1);
  EXPECT_EQ(u.slotArcStart[4][0], 6);
  // The arc's end starts at 1 and goes through 0 to 7.
  ov::StepFiringArc(u, 4, ov::ArcEnd::kEnd, -1);
  ov::StepFiringArc(u, 4, ov::ArcEnd::kEnd, -1);
  EXPECT_EQ(u.slotArcEnd[4][0], 7);
  u.slotArcEnd[4][0] = 12;  // a damaged file
  ov::StepFiringArc(u, 4, ov::ArcEnd::kEnd, +1);
  // The stored 12 is brought into the eight directions as well: 12 + 1 = 13, and 13 - 8 = 5.
  EXPECT_EQ(u.slotArcEnd[4][0], 5);
}

TEST(UnitEditor, ViewingAngleStepsStopAtBlindAndAllRound) {
  CUnit u;  // 180
  // One step is 45 degrees. Unlike the firing arc, the viewing angle stops at its ends, 0 and 360,
  // instead of wrapping.
  ov::StepViewingAngle(u, +1);
  EXPECT_EQ(u.viewingArc[0], 225);
  u.viewingArc[0] = 360;
  ov::StepViewingAngle(u, +1);
  EXPECT_EQ(u.viewingArc[0], 360);
  u.viewingArc[0] = 0;
  ov::StepViewingAngle(u, -1);
  EXPECT_EQ(u.viewingArc[0], 0);
  u.viewingArc[0] = 30;  // off the steps
  // 30 - 45 would be negative and stops at 0, so an angle off the steps reaches the end as well.
  ov::StepViewingAngle(u, -1);
  EXPECT_EQ(u.viewingArc[0], 0);
  EXPECT_EQ(u.viewingArc[1], 180);
}

TEST(UnitEditor, NorthEastPositionIsBesideTheNorthView) {
  UnitFields f;
  f.graphicX = 100;
  f.graphicY = 40;
  f.size = 3;
  // One view is 25 pixels wide for each square of the unit's side: 100 + 3 * 25 = 175. The y
  // coordinate is the same.
  EXPECT_EQ(ov::NorthEastPosition(f).x, 175);
  EXPECT_EQ(ov::NorthEastPosition(f).y, 40);
}

// ---- Copies ------------------------------------------------------------------------------

TEST(UnitEditor, CopyFromUnitTakesAllButPicturesAndViewingAngles) {
  CUnit source, target;
  // Different seeds for the four stances make it visible where a value came from. The values that
  // belong to the whole unit are not part of the fill and are set below.
  FillStance(source, 0, 10);
  FillStance(source, 1, 90);
  source.wounds = 7;
  source.points = 99;
  source.transportCapacity = 4;
  source.currentStance = 0;
  FillStance(target, 0, 200);
  FillStance(target, 1, 300);
  // Differs from the source's stance, so a copied current stance would be noticed.
  target.currentStance = 1;
  const CUnit before = target;
  ov::CopyUnitStats(target, source);
  EXPECT_EQ(target.graphicX, before.graphicX);
  EXPECT_EQ(target.graphicY, before.graphicY);
  EXPECT_EQ(target.viewingArc, before.viewingArc);
  EXPECT_EQ(target.currentStance, 1);
  // Builds the result from the source and puts back what the target keeps. Comparing whole units
  // covers the copied fields without naming them; a field that should stay with the target has to
  // be added here.
  CUnit expected = source;
  expected.graphicX = before.graphicX;
  expected.graphicY = before.graphicY;
  expected.viewingArc = before.viewingArc;
  expected.currentStance = 1;
  EXPECT_EQ(target, expected);
}

TEST(UnitEditor, CopyFromOtherStanceKeepsTheWholeUnitFlags) {
  // Runs in both directions, as the whole-unit flags have to be kept in the target stance
  // whichever of the two it is.
  for (int to = 0; to < 2; ++to) {
    CArmy u;
    FillStance(u, 0, 10);
    FillStance(u, 1, 90);
    // The two bytes differ in the transport flag and in the stance's own bits, so a copy of the
    // full byte and a copy that skips it both fail.
    u.unitFlags[0] = CUnitStats::kVehicle | 2;  // a vehicle, no transport
    u.unitFlags[1] = CUnitStats::kVehicle | CUnitStats::kTransport | 4 | 8;
    u.schemeFlags = {0x85, 0x00};
    u.SetCurrentStance(to);
    const CArmy before = u;
    ov::CopyFromOtherStance(u);
    // Holds although schemeFlags still differ between the stances, as checked below: they belong
    // to neither stance's copied values.
    EXPECT_TRUE(u.StancesIdentical()) << "to " << to;
    EXPECT_EQ(u.spareStanceByte[0], u.spareStanceByte[1]);
    // Within one unit the viewing angle is copied, unlike the copy from another unit.
    EXPECT_EQ(u.viewingArc[0], u.viewingArc[1]);
    // 0x41 picks the bits that describe the whole unit; the rest of the byte comes from the other
    // stance.
    EXPECT_EQ(u.unitFlags[to] & 0x41, before.unitFlags[to] & 0x41) << "to " << to;
    EXPECT_EQ(u.schemeFlags, before.schemeFlags);
    const int from = 1 - to;
    // The source stance must come out unchanged.
    EXPECT_EQ(u.name[from], before.name[from]);
    EXPECT_EQ(u.unitFlags[from], before.unitFlags[from]);
    EXPECT_EQ(u.CurrentStance(), to);
  }
}

// ---- Point estimate --------------------------------------------------------------------------

// A template whose every term but the fixed ones is zero: toughness 0, stealth 0, hits 1,
// no weapons, no inspiration, morale 0, movement 0, endurance recovery 0, every flag clear.
CUnit BareTemplate() {
  CUnit u;
  // Both stances are cleared alike, because EstimatePoints takes the larger of the two.
  for (int s = 0; s < 2; ++s) {
    u.toughnessFront[s] = u.toughnessSide[s] = u.toughnessRear[s] = 0;
    u.stealth[s] = 0;
    // Not 0, because a cleared flag byte would make a unit of size 0.
    u.unitFlags[s] = 2;
    u.abilityFlags[s] = 0;
    u.roleFlags[s] = 0;
    u.SetInspirationModifier(s, 0);
    u.SetMorale(s, 0);
    u.movement[s] = 0;
    u.enduranceRecovery[s] = 0;
  }
  u.wounds = 1;
  return u;
}

// Weapons that add nothing until a case gives one a strength. Ample ammunition and range keep the
// three-quarter reductions out of the other cases.
std::vector<CWeapons> Weapons() {
  std::vector<CWeapons> w(200);
  for (CWeapons& x : w) {
    x.damageStrength = 0;
    x.ammo = 500;
    x.maxRange = 20;
  }
  return w;
}

TEST(UnitEstimate, BareTemplateScores226AndEstimates28) {
  CUnit u = BareTemplate();
  // 100 (stealth) + 10 (hits) + 100 (not on thermal scans) + 16 (not affected by gas).
  EXPECT_EQ(ov::EstimateStancePoints(u, Weapons()), 226 / 8);
  // Both stances score 226, so the larger is 226 / 8 = 28, with the remainder dropped.
  EXPECT_EQ(ov::EstimatePoints(u, Weapons()), 28);
}

struct EstimateCase {
  const char* name;
  // Works on a bare template and a weapon table made for this case alone, so cases cannot affect
  // one another.
  std::function<void(CUnit&, std::vector<CWeapons>&)> change;
  // The cases write it as the sum of the terms divided by 8. Integer division drops the remainder,
  // just as the estimate does, so a difference of a few points in the score can go unseen.
  int expected;  // score / 8
};

class EstimateTermTest : public ::testing::TestWithParam<EstimateCase> {};

// Estimates the current stance, the first in a new unit, so the cases need to change index 0 only.
TEST_P(EstimateTermTest, AddsItsTerm) {
  CUnit u = BareTemplate();
  std::vector<CWeapons> w = Weapons();
  GetParam().change(u, w);
  EXPECT_EQ(ov::EstimateStancePoints(u, w), GetParam().expected);
}

// Most expectations read as the bare 226 plus the term under test. Stealth 20 costs 40 points, two
// for each, giving 186 / 8 = 23. Endurance recovery above 75 adds 16, and movement 7 adds 10.
// Positive morale lowers the score, by 20 at 5 and by 40 at 7. Results end up within 1 to 250,
// whatever the terms add up to.
INSTANTIATE_TEST_SUITE_P(
    Terms, EstimateTermTest,
    ::testing::Values(
        // T = 85: 85 + 60 + 100 + 10 + 85 / 4 (21) + 116 = 392.
        EstimateCase{"Toughness85",
                     [](CUnit& u, auto&) {
                       u.toughnessFront[0] = u.toughnessSide[0] = u.toughnessRear[0] = 85;
                     },
                     392 / 8},
        // T = 95: 95 + 100 + 100 + 10 + 23 + 116 = 444.
        EstimateCase{"Toughness95",
                     [](CUnit& u, auto&) {
                       u.toughnessFront[0] = u.toughnessSide[0] = u.toughnessRear[0] = 95;
                     },
                     444 / 8},
        EstimateCase{"Stealth20", [](CUnit& u, auto&) { u.stealth[0] = 20; }, (226 - 40) / 8},
        // Groups: 30 + 20 in group 2, 40 in group 1; short ammo takes three quarters.
        EstimateCase{"LargestGroupSum",
                     [](CUnit& u, std::vector<CWeapons>& w) {
                       w[1].damageStrength = 30;
                       w[2].damageStrength = 20;
                       w[3].damageStrength = 40;
                       u.SetWeapon(0, 0, 1);
                       u.slotGroup[0][0] = 1;
                       u.SetWeapon(0, 1, 2);
                       u.slotGroup[1][0] = 1;
                       // Slot 2 keeps the group of a fresh unit, stored as 0. Group 2 wins with 50
                       // against 40: 276 / 8 = 34. Taking the 40 would give 33, and adding all
                       // three weapons 39.
                       u.SetWeapon(0, 2, 3);
                     },
                     (226 + 50) / 8},
        EstimateCase{"ShortAmmoThreeQuarters",
                     [](CUnit& u, std::vector<CWeapons>& w) {
                       // Three quarters of 50 are 37.5, cut to 37, which gives 263 / 8 = 32.
                       w[1].damageStrength = 50;
                       w[1].ammo = 4;
                       u.SetWeapon(0, 3, 1);
                     },
                     (226 + 37) / 8},
        EstimateCase{"ShortRangeThreeQuarters",
                     [](CUnit& u, std::vector<CWeapons>& w) {
                       w[1].damageStrength = 50;
                       // A range of 2 brings the same reduction as short ammunition.
                       w[1].maxRange = 2;
                       u.SetWeapon(0, 3, 1);
                     },
                     (226 + 37) / 8},
        EstimateCase{"Inspiration",
                     [](CUnit& u, auto&) {
                       // The term needs both values: a modifier of 0 adds nothing at any distance.
                       // Here it is 60 and the result 286 / 8 = 35.
                       u.SetInspirationModifier(0, -3);
                       u.inspirationDistance[0] = 4;
                     },
                     (226 + 60) / 8},
        EstimateCase{"ThermalScannerShortAndLong",
                     [](CUnit& u, auto&) {
                       // The scanner on a scan range of 30 adds 300, giving 526 / 8 = 65.
                       u.SetThermalScanner(0, true);
                       u.scanRange[0] = 30;
                     },
                     (226 + 300) / 8},
        EstimateCase{"TransportCapacity",
                     [](CUnit& u, auto&) {
                       // The capacity of 4 adds 20 for a unit that is a transport: 246 / 8 = 30.
                       u.SetTransport(true);
                       u.transportCapacity = 4;
                     },
                     (226 + 20) / 8},
        EstimateCase{"EnduranceAbove75", [](CUnit& u, auto&) { u.enduranceRecovery[0] = 76; },
                     (226 + 16) / 8},
        EstimateCase{"VehicleRammer",
                     [](CUnit& u, auto&) {
                       u.SetVehicle(true);
                       u.SetRammer(0, true);
                       u.enduranceRecovery[0] = 90;  // no endurance term for a vehicle
                       // Toughness 40 adds 40 and a quarter of it, 10, but no extra as at 85 or
                       // 95. The other 20 come from the vehicle and rammer flags. 296 / 8 = 37; an
                       // endurance term of 16 would make it 39.
                       u.toughnessFront[0] = u.toughnessSide[0] = u.toughnessRear[0] = 40;
                     },
                     (226 + 40 + 10 + 20) / 8},
        EstimateCase{"Movement7", [](CUnit& u, auto&) { u.movement[0] = 7; }, (226 + 10) / 8},
        EstimateCase{"MoraleMinus5Size2",
                     [](CUnit& u, auto&) {
                       // Negative morale raises the score, by 40 for this size: 266 / 8 = 33.
                       u.SetMorale(0, -5);
                       u.SetSize(0, 2);
                     },
                     (226 + 40) / 8},
        EstimateCase{"Morale5", [](CUnit& u, auto&) { u.SetMorale(0, 5); }, (226 - 20) / 8},
        EstimateCase{"Morale7", [](CUnit& u, auto&) { u.SetMorale(0, 7); }, (226 - 40) / 8},
        EstimateCase{"NeverRoutsSize3",
                     [](CUnit& u, auto&) {
                       // Never routing counts as a morale of its own; at size 3 the sum is 166 / 8
                       // = 20.
                       u.SetMorale(0, 100);
                       u.SetSize(0, 3);
                     },
                     (226 + 60 - 120) / 8},
        EstimateCase{"NeverBelow1",
                     [](CUnit& u, auto&) {
                       // Takes away the 100 for thermal scans and the 16 for gas, and lowers the
                       // score further by stealth and morale, until the sum falls below the range.
                       u.stealth[0] = 100;
                       u.SetShowsOnThermalScans(0, true);
                       u.SetAffectedByGas(0, true);
                       u.SetMorale(0, 10);
                       u.SetSize(0, 3);
                     },
                     1},
        EstimateCase{"NeverAbove250", [](CUnit& u, auto&) { u.wounds = 250; }, 250}),
    ov::test::CaseName());

// The army editor stores the movement as entered: a movement whose term alone passes the
// range of an int still estimates to the top of the range, and a negative one to the bottom.
TEST(UnitEstimate, AnyMovementAnArmyUnitHoldsStaysInRange) {
  const CUnit bare = BareTemplate();
  for (const auto& [movement, expected] :
       {std::pair{1'200'000'000, 250}, {INT32_MAX, 250}, {INT32_MIN, 1}}) {
    CArmy u(bare, 0);
    // Set in both stances, because the larger estimate counts: with 0 left in one of them, the
    // negative movement would give that stance's 28 instead of 1.
    u.movement = {movement, movement};
    EXPECT_EQ(ov::EstimatePoints(u, Weapons()), expected) << movement;
  }
}

TEST(UnitEstimate, TwoStancesGiveTheLargerAndTheStanceStays) {
  CUnit u = BareTemplate();
  u.stealth[1] = 50;  // second stance: 126, estimate 15
  // EstimateStancePoints follows the current stance, so it sees 126 / 8 = 15, while EstimatePoints
  // looks at both and finds 28.
  u.SetCurrentStance(1);
  EXPECT_EQ(ov::EstimateStancePoints(u, Weapons()), 15);
  EXPECT_EQ(ov::EstimatePoints(u, Weapons()), 28);
  // EstimatePoints must leave the unit on the stance the user has open.
  EXPECT_EQ(u.CurrentStance(), 1);
  // Now the second stance is the better one at 43, so the larger is not simply the first.
  u.toughnessFront[1] = u.toughnessSide[1] = u.toughnessRear[1] = 100;
  // 100 + 100 + 0 + 10 + 25 + 116 = 351.
  EXPECT_EQ(ov::EstimatePoints(u, Weapons()), 351 / 8);
}

TEST(UnitEstimate, ArmyWeaponTermIsOneLess) {
  CUnit t = BareTemplate();
  // Chosen so that one point is visible after the division: 126 + 50 = 176 is exactly 22 * 8, and
  // 175 drops to 21. With stealth 0 the scores 276 and 275 would both give 34.
  t.stealth[0] = t.stealth[1] = 50;  // 126 without weapons
  std::vector<CWeapons> w = Weapons();
  w[9].damageStrength = 50;
  t.SetWeapon(0, 0, 9);
  // Both stances carry the weapon, so the larger of the two cannot hide the difference.
  t.SetWeapon(1, 0, 9);
  // Built after the weapon is set, so the army unit starts from the same values as the template.
  CArmy a(t, 0);
  EXPECT_EQ(ov::EstimatePoints(t, w), 176 / 8);  // 22
  EXPECT_EQ(ov::EstimatePoints(a, w), 175 / 8);  // 21: the term is 49
  // No weapons: the term is 0 for both.
  CArmy bare(BareTemplate(), 0);
  EXPECT_EQ(ov::EstimatePoints(bare, w), 28);
}

TEST(UnitEstimate, TemplateEstimateStoresFirstAndShowsTheResult) {
  CUnit u = BareTemplate();
  UnitFields f = ov::LoadUnitFields(u);
  f.wounds = 0;
  f.points = 5;
  // Stores the fields, points 5 included, then estimates and puts the result into f alone. The
  // record keeps 5 until the next store.
  ov::EstimateIntoFields(u, f, Weapons());
  EXPECT_EQ(u.wounds, 1);
  // Inspiration distance 0 is stored as 1; the modifier 0 keeps the term out.
  EXPECT_EQ(f.points, 28);
  EXPECT_EQ(u.points, 5);  // the result reaches the record at the next store
}

// ---- Veteran text and resets ---------------------------------------------------------------

struct VeteranCase {
  const char* name;
  int battles;
  // Ignored by the text while battles is 0.
  int honors;
  const char* text;
};

class VeteranTextTest : public ::testing::TestWithParam<VeteranCase> {};

// The same text must come from VeteranText and from the loaded fields that the editor shows.
TEST_P(VeteranTextTest, Reads) {
  CArmy u;
  u.battlesFought = static_cast<uint8_t>(GetParam().battles);
  u.battleHonors = static_cast<uint8_t>(GetParam().honors);
  EXPECT_EQ(ov::VeteranText(u), GetParam().text);
  EXPECT_EQ(ov::LoadUnitFields(u).veteranInfo, GetParam().text);
}

// With no battles the text is "New Recruit", even with 3 honors. Battles and honors choose
// singular and plural separately: one is singular, 0 and larger numbers are plural.
INSTANTIATE_TEST_SUITE_P(
    Texts, VeteranTextTest,
    ::testing::Values(VeteranCase{"NewRecruit", 0, 3, "New Recruit"},
                      VeteranCase{"OneBattleNoHonors", 1, 0, "1 Battle, 0 Battle Honors"},
                      VeteranCase{"TwoBattlesOneHonor", 2, 1, "2 Battles, 1 Battle Honor"},
                      VeteranCase{"ManyBattlesManyHonors", 12, 5, "12 Battles, 5 Battle Honors"}),
    ov::test::CaseName());

// Three army units made from two templates and then changed, so a reset can be told apart from
// what the unit must keep. Slots 0 and 1 share template 4; slot 7 comes from template 9.
class ArmyResetTest : public ::testing::Test {
 protected:
  ArmyResetTest() : templates(50) {
    templates[4].name = {"Rifles", "Rifles (prone)"};
    templates[4].stealth = {60, 70};
    templates[4].transportCapacity = 2;
    templates[9].name = {"Tank", "Tank (hull down)"};
    for (int slot : {0, 1, 7}) {
      // The second argument is the template's slot number, which the unit keeps and the reset
      // later uses to find its template.
      auto u = std::make_shared<CArmy>(templates[slot == 7 ? 9 : 4], slot == 7 ? 9 : 4);
      // Names and stealth differ from both templates, so a value that was not reset is recognised.
      u->name = {"Own", "Own prone"};
      u->stealth = {5, 6};
      u->SetColourScheme(12);
      // The x coordinate depends on the slot, so positions mixed up between units would show.
      u->SetFieldPosition({3 + slot, 4});
      u->SetPlaced(0, true);
      u->SetMission(6);
      u->battlesFought = 2;
      // The second stance is shown, so the fields below load from and store to index 1.
      u->SetCurrentStance(1);
      army[static_cast<size_t>(slot)] = u;
    }
  }
  // Valid for slots 0, 1 and 7 only; the other entries hold null pointers.
  CArmy& Unit(int slot) { return *army[static_cast<size_t>(slot)]; }

  std::vector<CUnit> templates;
  std::array<std::shared_ptr<CArmy>, 250> army;
};

TEST_F(ArmyResetTest, ResetWithoutNamesKeepsTheUnitsOwnName) {
  CArmy& u = Unit(1);
  UnitFields f = ov::LoadUnitFields(u);
  f.name = "Renamed";
  f.stealth = 1;  // not stored: only the name is
  // Stores the entered name into the shown stance, resets the values from template 4, then loads f
  // again. With false as the last argument both names stay the unit's own.
  ov::ResetShownUnit(u, f, templates, false);
  EXPECT_EQ(u.name[0], "Own");
  EXPECT_EQ(u.name[1], "Renamed");
  EXPECT_EQ(u.stealth[0], 60);
  EXPECT_EQ(u.stealth[1], 70);
  // The typed 1 is gone and f shows the template's value for the second stance.
  EXPECT_EQ(f.stealth, 70);
  EXPECT_EQ(f.name, "Renamed");
  // Capacity comes from the template, while the mission, kept in the same byte, has to stay at 6.
  EXPECT_EQ(u.TransportCapacity(), 2);
  EXPECT_EQ(u.Mission(), 6);
  EXPECT_EQ(u.ColourScheme(), 12);
  EXPECT_TRUE(u.IsPlaced(0));
  EXPECT_EQ(u.battlesFought, 2);
  EXPECT_EQ(u.CurrentStance(), 1);
  EXPECT_EQ(Unit(0).stealth[0], 5);  // the others stay
}

TEST_F(ArmyResetTest, ResetWithNamesTakesBothTemplateNames) {
  CArmy& u = Unit(0);
  UnitFields f = ov::LoadUnitFields(u);
  // With true the template's names replace both of the unit's, and f shows the one of the current
  // stance.
  ov::ResetShownUnit(u, f, templates, true);
  EXPECT_EQ(u.name[0], "Rifles");
  EXPECT_EQ(u.name[1], "Rifles (prone)");
  EXPECT_EQ(f.name, "Rifles (prone)");
}

TEST_F(ArmyResetTest, ResetAllTakesEachUnitsOwnTemplateAndLeavesItWhereItStands) {
  CArmy& u = Unit(0);
  UnitFields f = ov::LoadUnitFields(u);
  // Gets the whole army, in which most slots are empty and must be passed over.
  ov::ResetAllShown(u, f, army, templates, true);
  EXPECT_EQ(Unit(1).name[0], "Rifles");
  EXPECT_EQ(Unit(1).stealth[0], 60);
  // Slot 7 is reset from template 9, not from the template of the shown unit.
  EXPECT_EQ(Unit(7).name[1], "Tank (hull down)");
  for (int slot : {0, 1, 7}) {
    EXPECT_EQ(Unit(slot).FieldPosition().x, 3 + slot);
    EXPECT_EQ(Unit(slot).FieldPosition().y, 4);
    EXPECT_TRUE(Unit(slot).IsPlaced(0));
  }
}

TEST_F(ArmyResetTest, AUnitWithoutATemplateIsLeftAsItIs) {
  CArmy& u = Unit(0);
  // The table has 50 templates, so 77 would index past its end; the reset leaves the unit alone.
  u.templateSlot = 77;  // a damaged file
  ov::ResetToTemplate(u, templates, true);
  EXPECT_EQ(u.name[0], "Own");
}

}  // namespace

// ---- The document's side: copy between slots, import, the Pick Army panel -----------------

namespace {

// A document on a fake platform, which records the calls and texts that the tests examine
// afterwards.
class UnitEditorDocTest : public ::testing::Test {
 protected:
  UnitEditorDocTest() : doc(std::make_unique<COVDoc>(platform, "/tmp/ov-unit-editor-test")) {}
  // A reference into the document's table without a range check; the slot must be a valid template
  // slot.
  CUnit& Template(int slot) { return doc->unitTemplates[size_t(slot)]; }

  // Declared first so that it is built before the document that uses it and destroyed after it.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> doc;
};

TEST_F(UnitEditorDocTest, CopyBetweenSlotsNeedsBothInTheTable) {
  Template(3).name[0] = "Source";
  // The source comes first and the target second. 50 is one past the last template slot.
  EXPECT_FALSE(ov::CopyTemplateStats(doc->unitTemplates, 50, 2));
  EXPECT_FALSE(ov::CopyTemplateStats(doc->unitTemplates, -1, 2));
  EXPECT_TRUE(ov::CopyTemplateStats(doc->unitTemplates, 3, 2));
  EXPECT_EQ(Template(2).name[0], "Source");
}

TEST_F(UnitEditorDocTest, ImportSetsTheRangeAndRunsTheForcesCommand) {
  ovtest::TempFolder dir;
  COVDoc other(platform, dir.path().string());
  for (int s = 0; s < ov::kTemplateSlots; ++s)
    other.unitTemplates[size_t(s)].name[0] = "File#" + std::to_string(s);
  ASSERT_TRUE(other.WriteForcesFile(dir / "f.frc", 0, 50));
  // Clears the records of the setup, so that the request and the panel call found below come from
  // the import.
  platform.ClearRecords();
  // The answer has to be waiting before the import asks for a file.
  platform.fileAnswers.push_back(dir / "f.frc");

  // Fills slots 10 to 12 from the file's entries 5 to 7. Entry 8 would be the next, so slot 13
  // shows that the import stops at the last slot.
  EXPECT_TRUE(ov::ImportUnitTemplates(*doc, {10, 12, 5}));
  ASSERT_EQ(platform.fileRequests.size(), 1u);
  EXPECT_EQ(Template(10).name[0], "File#5");
  EXPECT_EQ(Template(12).name[0], "File#7");
  EXPECT_NE(Template(13).name[0], "File#8");
  // The range left in the document must cover the table again, or a later read would be confined
  // to slots 10 to 12.
  EXPECT_EQ(doc->forcesImportRange.last, 49) << "a whole read resets the range";
  // The panel shows the imported templates.
  EXPECT_NE(std::find(platform.calls.begin(), platform.calls.end(), "SetPickArmyBarSlotInfo"),
            platform.calls.end());
}

TEST_F(UnitEditorDocTest, ImportFieldOutOfRangeAsksForNoFile) {
  // The last slot 50 and the first slot -1 lie outside the table; both are refused before the file
  // prompt.
  EXPECT_FALSE(ov::ImportUnitTemplates(*doc, {0, 50, 0}));
  EXPECT_FALSE(ov::ImportUnitTemplates(*doc, {-1, 5, 0}));
  EXPECT_TRUE(platform.fileRequests.empty());
}

TEST_F(UnitEditorDocTest, AnEditedArmyUnitShowsInTheRosterAndThePoints) {
  // The roster and the points text belong to the Pick Army mode, so it is entered before the unit
  // is added.
  doc->SetMode(COVDoc::kModePickArmyA);
  {
    // The braces end this edit command before the unit is added; the second one below is closed in
    // the same way before the checks.
    ov::EditCommand edit(*doc, "Edit Unit Templates");
    // Differs from the 45 set later, so the points text at the end can only come from the edited
    // unit.
    Template(2).points = 30;
  }
  const int slot = doc->AddArmyUnit(2);
  // The slot is used as an index below, so the test must stop if no unit was added.
  ASSERT_GE(slot, 0);
  // Adding the unit also goes through the panel; clearing the records leaves only what the edit
  // causes.
  platform.ClearRecords();
  {
    ov::EditCommand edit(*doc, "Edit Army Unit");
    doc->armyUnits[size_t(slot)]->points = 45;
    // The points were written straight into the record, so the document has to be told before the
    // roster and the total are drawn again.
    doc->ArmyUnitEdited(slot);
  }
  EXPECT_NE(std::find(platform.calls.begin(), platform.calls.end(), "DrawRosterSlot"),
            platform.calls.end());
  // back() on an empty list is undefined, hence ASSERT.
  ASSERT_FALSE(platform.armyPointsTexts.empty());
  // The army has this one unit, so the total is its edited 45 and not the template's 30.
  EXPECT_EQ(platform.armyPointsTexts.back(), "Army Points: 45");
}

}  // namespace
