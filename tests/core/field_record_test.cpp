/*
 * Checks how the 80 by 80 squares of a battlefield are written to and read from a byte stream, and
 * how single squares are read and changed. Small formulas give each square its values; FieldBytes
 * turns them into a stream in one of three layouts, and the tests compare what Load made of it
 * with the same formulas. Filled supplies a field with other contents, so that values left over
 * from before a read can be noticed. The accessor tests go between the raw arrays and the getters
 * and setters, to pin the bits that share a byte and the limits of each value. Each test builds
 * its own fields, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "ByteFixture.h"
#include "model/CArchive.h"
#include "model/CField.h"

namespace {

using ovtest::ByteFixture;
constexpr int kSide = CField::kSide;
constexpr int kSquares = CField::kSquares;

// A field is large; keep it off the stack.
std::unique_ptr<CField> NewField() { return std::make_unique<CField>(); }

// Squares with a special object byte in the old layouts, and their stream index.
constexpr int kAmmoSquare = 3 * kSide + 4;   // (3, 4): byte 0x2B, amount 5, ammo type 3
constexpr int kSevenSquare = 5 * kSide + 6;  // (5, 6): byte 7, amount 0, so no object

// Per-square values of the fixtures, all varying with the square.
int32_t TerrainOf(int i) { return i * 7 - 1000; }
// The byte formulas wrap at 256: square 100 gives 300, stored as 44.
uint8_t FogXOf(int i) { return uint8_t(i * 3); }
uint8_t BuildingYOf(int i) { return uint8_t(i * 5 + 1); }
uint8_t AreaOf(int i) { return uint8_t(i * 11); }
uint8_t ObjectByteOf(int i) {
  // The two fixed squares override the formula, so later checks can name their exact results.
  if (i == kAmmoSquare) return 0x2B;
  if (i == kSevenSquare) return 7;
  return uint8_t(i * 13);
}
std::string MessageOf(int i) { return i % 17 == 0 ? "note " + std::to_string(i) : std::string(); }
uint8_t PointsAOf(int i) { return uint8_t(i * 7 + 2); }
uint8_t PointsBOf(int i) { return uint8_t(i * 9 + 3); }
uint8_t AmountOf(int i) { return uint8_t(i * 19 + 4); }
uint8_t WeaponOf(int i) { return uint8_t(i * 23 + 5); }

// All 6400 squares in the byte layout of `layout`, x outer and y inner.
std::vector<uint8_t> FieldBytes(uint8_t layout) {
  ByteFixture f;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      const int i = x * kSide + y;
      // Terrain runs from -1000 to 6399 * 7 - 1000 = 43793, so both the sign and more than 16 bits
      // have to survive.
      f.Int(TerrainOf(i))
          .Byte(FogXOf(i))
          .Byte(BuildingYOf(i))
          .Byte(AreaOf(i))
          .Byte(ObjectByteOf(i));
      // Each layout only appends to the one before. A square takes 8 bytes in layout 1; layout 2
      // adds the message and two point bytes, layout 3 the amount and weapon.
      if (layout >= 2) f.String(MessageOf(i)).Byte(PointsAOf(i)).Byte(PointsBOf(i));
      if (layout >= 3) f.Byte(AmountOf(i)).Byte(WeaponOf(i));
    }
  return f.Bytes();
}

// Every square away from the defaults and from FieldBytes.
std::unique_ptr<CField> Filled() {
  auto f = NewField();
  for (int i = 0; i < kSquares; ++i) {
    f->terrain[i] = 999 - i;
    f->fogPortalX[i] = uint8_t(i * 31 + 1);
    f->buildingPortalY[i] = uint8_t(i * 37 + 2);
    f->areaFlags[i] = uint8_t(i * 41 + 3);
    f->objectType[i] = uint8_t(i * 43 + 4);
    f->objectAmount[i] = uint8_t(i * 47 + 5);
    f->weaponOfObject[i] = uint8_t(i * 53 + 6);
    f->victoryPointsA[i] = uint8_t(i * 59 + 7);
    f->victoryPointsB[i] = uint8_t(i * 61 + 8);
    if (i % 5 == 0) f->message.Set(i, "msg" + std::to_string(i));
  }
  f->message.Set(CField::Index(79, 79), std::string(300, 'L'));  // three-byte prefix
  // The longest text with a one-byte length beside the shortest with three, mid-field.
  f->message.Set(CField::Index(40, 40), std::string(254, 's'));
  // 254 is the longest text whose length fits the one-byte form; from 255 on the prefix takes
  // three bytes.
  f->message.Set(CField::Index(40, 41), std::string(255, 'T'));
  // Bytes above 0x7F must pass through unchanged, without any character conversion.
  f->message.Set(CField::Index(1, 2), "\x80\xE9\xFF");
  return f;
}

std::vector<uint8_t> Stored(const CField& f) {
  // An archive made without bytes is a storing one; one made from bytes is for loading.
  CArchive ar;
  f.Store(ar);
  return ar.Bytes();
}

TEST(FieldRecord, DefaultSquaresAreEmpty) {
  auto f = NewField();
  for (int i = 0; i < kSquares; ++i) {
    ASSERT_EQ(f->terrain[i], 0);
    // The low seven bits hold the portal coordinate, and 127 in them means none. The top bit is
    // fog here and building in the next array, both clear by default.
    ASSERT_EQ(f->fogPortalX[i], 127);
    ASSERT_EQ(f->buildingPortalY[i], 127);
    ASSERT_EQ(f->areaFlags[i], 0);
    ASSERT_EQ(f->objectType[i], 0);
    ASSERT_EQ(f->objectAmount[i], 1);
    // The raw default is past the weapon table, although the getters report such a weapon as 1.
    ASSERT_EQ(f->weaponOfObject[i], 255);
    ASSERT_EQ(f->victoryPointsA[i] + f->victoryPointsB[i], 0);
    ASSERT_TRUE(f->message[i].empty());
  }
  EXPECT_FALSE(f->HasPortal(0, 0));
  EXPECT_EQ(f->Portal(79, 79), (CPoint{-1, -1}));

  auto g = Filled();
  // Starts from a field with values in every array, so an array that SetDefaults forgot would make
  // the comparison fail.
  g->SetDefaults();
  EXPECT_TRUE(*g == *f);
}

TEST(FieldRecord, StoreThenLoadReproducesEverySquare) {
  // Only a 40 x 40 part may be in use; the record still holds all 6400 squares.
  auto original = Filled();
  const std::vector<uint8_t> bytes = Stored(*original);
  std::size_t messageBytes = 0;
  for (int i = 0; i < kSquares; ++i) {
    const std::size_t n = original->message[i].size();
    messageBytes += (n < 255 ? 1 : 3) + n;
  }
  // The fixed part is 4 bytes of terrain and 8 single bytes for each square; the messages add
  // their prefix and text.
  EXPECT_EQ(bytes.size(), kSquares * 12u + messageBytes);

  CArchive in(bytes);
  auto loaded = NewField();
  loaded->Load(in, 4);
  EXPECT_TRUE(in.AtEnd());
  // Column 45 lies outside a 40 x 40 part, so this square shows that unused squares are kept too.
  EXPECT_EQ(loaded->Terrain(45, 10), original->Terrain(45, 10));
  EXPECT_EQ(loaded->Message(79, 79), std::string(300, 'L'));
  EXPECT_TRUE(*loaded == *original);
}

TEST(FieldRecord, StoreWritesTheNewestLayoutInOrder) {
  CArchive in(FieldBytes(3));
  auto f = NewField();
  f->Load(in, 4);
  // The fixture is built without Store, so this pins the byte order itself. A round trip alone
  // would miss two fields swapped in both Load and Store.
  EXPECT_EQ(Stored(*f), FieldBytes(3));
}

TEST(FieldRecord, OlderLayoutsLoadWithTheirFillIns) {
  struct Case {
    const char* name;
    int version;
    uint8_t layout;
  };
  // Only the low byte of the version counts: 258 is 0x102, which reads as 2.
  const Case cases[] = {
      {"v0", 0, 1}, {"v1", 1, 1}, {"v2", 2, 2},
      {"v3", 3, 3}, {"v4", 4, 3}, {"258 compares as 2", 258, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = FieldBytes(c.layout);
    CArchive in(bytes);
    auto f = Filled();  // fill-ins must replace, not rely on defaults
    f->Load(in, c.version);
    // The position must be exactly the end, as a wrong layout would leave bytes over or run out of
    // them.
    EXPECT_EQ(in.Position(), bytes.size());

    for (int i = 0; i < kSquares; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(f->terrain[i], TerrainOf(i));
      ASSERT_EQ(f->fogPortalX[i], FogXOf(i));
      ASSERT_EQ(f->buildingPortalY[i], BuildingYOf(i));
      ASSERT_EQ(f->areaFlags[i], AreaOf(i));
      const bool messages = c.layout >= 2;
      ASSERT_EQ(f->message[i], messages ? MessageOf(i) : std::string());
      ASSERT_EQ(f->victoryPointsA[i], messages ? PointsAOf(i) : 0);
      ASSERT_EQ(f->victoryPointsB[i], messages ? PointsBOf(i) : 0);
      if (c.layout >= 3) {
        ASSERT_EQ(f->objectType[i], ObjectByteOf(i));
        ASSERT_EQ(f->objectAmount[i], AmountOf(i));
        ASSERT_EQ(f->weaponOfObject[i], WeaponOf(i));
      } else {
        // Older layouts pack the amount in the upper five bits and the ammo type in the lower
        // three. 0x2B is 43: 43 >> 3 = 5 pieces and 43 & 7 = 3, stored as type 4 because 0 means
        // no object. Byte 7 has amount 0, so it becomes no object with the default amount 1.
        const int amount = ObjectByteOf(i) >> 3;
        ASSERT_EQ(f->objectType[i], amount ? (ObjectByteOf(i) & 7) + 1 : 0);
        ASSERT_EQ(f->objectAmount[i], amount ? amount : 1);
        ASSERT_EQ(f->weaponOfObject[i], 1);
      }
    }
    if (c.layout < 3) {
      // Checks the two fixed squares against plain numbers, so an error shared by the formula
      // above and Load would still show.
      EXPECT_EQ(f->ObjectType(3, 4), CField::kFirstAmmo + 3);
      EXPECT_EQ(f->ObjectAmount(3, 4), 5);
      EXPECT_EQ(f->PeekObjectWeapon(3, 4), 1);
      EXPECT_EQ(f->ObjectType(5, 6), CField::kNoObject);
      EXPECT_EQ(f->ObjectAmount(5, 6), 1);
    }
  }
}

TEST(FieldRecord, WrongDirectionDoesNothing) {
  CArchive storing;
  auto f = Filled();
  f->Load(storing, 4);
  EXPECT_TRUE(*f == *Filled());
  EXPECT_TRUE(storing.Bytes().empty());

  const std::vector<uint8_t> bytes = FieldBytes(1);
  CArchive loading(bytes);
  // Storing into a loading archive must neither change its bytes nor move its position.
  f->Store(loading);
  EXPECT_EQ(loading.Bytes(), bytes);
  EXPECT_EQ(loading.Position(), 0u);
}

TEST(FieldRecord, TruncationIsAFormatError) {
  struct Case {
    int version;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{1, FieldBytes(1)}, {2, FieldBytes(2)}, {4, Stored(*Filled())}};
  for (const Case& c : cases) {
    const std::size_t size = c.bytes.size();
    std::vector<std::size_t> cuts;
    // Steps of 97 share no factor with the 8 bytes of a layout 1 square, so the cuts fall at every
    // offset within a square. The first cut leaves an empty stream.
    for (std::size_t n = 0; n < size; n += 97) cuts.push_back(n);
    // The smallest stream has 51200 bytes, so the unsigned subtraction cannot wrap. These cuts
    // check that even one missing byte at the end is noticed.
    for (std::size_t n = size - 64; n < size; ++n) cuts.push_back(n);
    for (std::size_t n : cuts) {
      CArchive in(ovtest::Prefix(c.bytes, n));
      auto f = NewField();
      EXPECT_THROW(f->Load(in, c.version), ov::FormatError)
          << "version " << c.version << ", " << n << " bytes";
    }
  }
}

TEST(FieldRecord, AReadCutShortKeepsTheMessagesOfTheSquaresItDidNotReach) {
  const std::vector<uint8_t> bytes = FieldBytes(3);
  const std::size_t cut = bytes.size() / 2;
  auto f = Filled();
  CArchive in(ovtest::Prefix(bytes, cut));
  EXPECT_THROW(f->Load(in, 3), ov::FormatError);
  int read = 0;
  // Terrain finds the end of the read part, since many messages are empty in both fields. The old
  // 999 - i and the new 7 * i - 1000 would be equal only for 8 * i = 1999, which no whole number
  // solves.
  while (read < kSquares && f->message[read] == MessageOf(read) &&
         f->terrain[read] == TerrainOf(read))
    ++read;
  ASSERT_GT(read, 1000);
  ASSERT_LT(read, kSquares - 1000);
  const auto before = Filled();
  // Starts one past the first mismatch, because the square at the cut may be partly read.
  for (int i = read + 1; i < kSquares; ++i) ASSERT_EQ(f->message[i], before->message[i]) << i;
  // The field goes on taking edits and whole reads.
  f->SetMessage(79, 79, "edited");
  CArchive again(bytes);
  // A full read must also replace the edit: square 6399 has no message in the fixture, so "edited"
  // has to disappear.
  f->Load(again, 3);
  for (int i = 0; i < kSquares; ++i) ASSERT_EQ(f->message[i], MessageOf(i)) << i;
}

TEST(FieldAccessors, PortalTargetsKeepTheFogAndBuildingBits) {
  auto f = NewField();
  f->SetFog(2, 3, true);
  f->SetBuilding(2, 3, true);
  f->SetPortal(2, 3, 5, 79);
  EXPECT_EQ(f->fogPortalX[CField::Index(2, 3)], 0x85);
  EXPECT_EQ(f->buildingPortalY[CField::Index(2, 3)], 0x80 | 79);
  EXPECT_TRUE(f->HasPortal(2, 3));
  EXPECT_EQ(f->Portal(2, 3), (CPoint{5, 79}));

  // Either coordinate off the field removes the portal.
  const CPoint removing[] = {{12, -1}, {-1, 12}, {80, 3}, {3, 200}, {-1, -1}};
  for (CPoint t : removing) {
    // Sets a valid portal again each round, so that every bad target has something to remove.
    f->SetPortal(2, 3, 5, 79);
    f->SetPortal(2, 3, t.x, t.y);
    EXPECT_FALSE(f->HasPortal(2, 3)) << t.x << "," << t.y;
    // Both coordinates become 127 even if only one was off the field, and the top bits stay set.
    EXPECT_EQ(f->fogPortalX[CField::Index(2, 3)], 0x80 | 127);
    EXPECT_EQ(f->buildingPortalY[CField::Index(2, 3)], 0x80 | 127);
    EXPECT_TRUE(f->Fog(2, 3));
    EXPECT_TRUE(f->Building(2, 3));
  }
}

TEST(FieldAccessors, StoredTargetsOutsideTheFieldAreNoPortal) {
  struct Case {
    uint8_t fogX, buildingY;
    CPoint got;
  };
  // The top bit is ignored: 0xCF is fog plus 79, a valid column, while 0xFF in the second byte is
  // building plus 127, no portal. 80 is the first value past the field.
  const Case cases[] = {
      {0x00, 0x00, {0, 0}}, {0xCF, 0x4F, {79, 79}}, {127, 5, {-1, -1}},
      {5, 0xFF, {-1, -1}},  {100, 5, {-1, -1}},     {5, 80, {-1, -1}},
  };
  for (const Case& c : cases) {
    auto f = NewField();
    f->fogPortalX[CField::Index(7, 8)] = c.fogX;
    f->buildingPortalY[CField::Index(7, 8)] = c.buildingY;
    EXPECT_EQ(f->Portal(7, 8), c.got) << int(c.fogX) << "," << int(c.buildingY);
    EXPECT_EQ(f->HasPortal(7, 8), c.got.x >= 0) << int(c.fogX) << "," << int(c.buildingY);
  }
}

TEST(FieldAccessors, FlagsAndRecoverSidesKeepTheOtherBits) {
  auto f = NewField();
  f->SetFog(4, 4, true);
  EXPECT_EQ(f->fogPortalX[CField::Index(4, 4)], 0xFF);
  EXPECT_FALSE(f->HasPortal(4, 4));
  f->SetFog(4, 4, false);
  EXPECT_EQ(f->fogPortalX[CField::Index(4, 4)], 127);

  struct Case {
    int sides;
    uint8_t flags;
  };
  // Sides are clamped to 0 to 3, not cut to two bits: 5 gives 3 where a mask would give 1, and -1
  // gives 0 where a mask would give 3.
  const Case cases[] = {{0, 0x3F}, {1, 0x7F}, {2, 0xBF}, {3, 0xFF}, {5, 0xFF}, {-1, 0x3F}};
  for (const Case& c : cases) {
    f->areaFlags[CField::Index(6, 6)] = 0x3F;
    f->SetRecoverSides(6, 6, c.sides);
    EXPECT_EQ(f->areaFlags[CField::Index(6, 6)], c.flags) << c.sides;
    EXPECT_EQ(f->RecoverSides(6, 6), c.flags >> 6) << c.sides;
  }

  // The last case left 0x3F, with the six area bits set and no sides, so clearing one area must
  // leave the rest alone.
  f->SetArea(6, 6, CField::kObjectiveA2, false);
  EXPECT_FALSE(f->HasArea(6, 6, CField::kObjectiveA2));
  EXPECT_TRUE(f->HasArea(6, 6, CField::kSetupA));
  EXPECT_EQ(f->RecoverSides(6, 6), 0);
}

TEST(FieldAccessors, ObjectSettersClamp) {
  struct Case {
    int value;
    uint8_t type, amount, weapon;
  };
  // The ranges are 0 to 250 for the type, 1 to 255 for the amount and 0 to 199 for the weapon.
  // Limits apply before narrowing to a byte, or 300 would end up as 44.
  const Case cases[] = {
      {-5, 0, 1, 0},        {0, 0, 1, 0},         {7, 7, 7, 7},         {199, 199, 199, 199},
      {200, 200, 200, 199}, {251, 250, 251, 199}, {300, 250, 255, 199},
  };
  for (const Case& c : cases) {
    auto f = NewField();
    f->SetObjectType(9, 9, c.value);
    f->SetObjectAmount(9, 9, c.value);
    f->SetObjectWeapon(9, 9, c.value);
    EXPECT_EQ(f->ObjectType(9, 9), c.type) << c.value;
    EXPECT_EQ(f->ObjectAmount(9, 9), c.amount) << c.value;
    EXPECT_EQ(f->ObjectWeapon(9, 9), c.weapon) << c.value;
  }
  auto f = NewField();
  f->SetVictoryPointsA(1, 1, 300);
  f->SetVictoryPointsB(1, 1, -2);
  EXPECT_EQ(f->VictoryPointsA(1, 1), 250);
  EXPECT_EQ(f->VictoryPointsB(1, 1), 0);
}

TEST(FieldAccessors, ReadingAWeaponPastTheTableRepairsTheSquare) {
  struct Case {
    uint8_t stored;
    int got;
  };
  const Case cases[] = {{255, 1}, {200, 1}, {199, 199}, {0, 0}};
  for (const Case& c : cases) {
    auto f = NewField();
    const int i = CField::Index(10, 20);
    f->weaponOfObject[i] = c.stored;
    // Peeking has to come first, because ObjectWeapon writes the replacement 1 back into the
    // square and would hide a change made by the peek.
    EXPECT_EQ(f->PeekObjectWeapon(10, 20), c.got) << int(c.stored);
    EXPECT_EQ(f->weaponOfObject[i], c.stored) << "peeking changes nothing";
    EXPECT_EQ(f->ObjectWeapon(10, 20), c.got) << int(c.stored);
    EXPECT_EQ(f->weaponOfObject[i], c.got) << int(c.stored);
  }
}

TEST(FieldAccessors, SquaresOffTheFieldAreIgnored) {
  auto f = Filled();
  const auto before = Filled();
  // Both coordinates need their own check: (0, 80) would give index 80, which is the valid square
  // (1, 0). The last pair would overflow if the index were computed before the check.
  const CPoint outside[] = {{-1, 0}, {0, -1}, {80, 0}, {0, 80}, {80, 80}, {INT_MIN, INT_MAX}};
  for (CPoint p : outside) {
    f->SetTerrain(p.x, p.y, 5);
    f->SetFog(p.x, p.y, true);
    f->SetBuilding(p.x, p.y, true);
    f->SetPortal(p.x, p.y, 1, 1);
    f->RemovePortal(p.x, p.y);
    f->SetArea(p.x, p.y, CField::kSetupA, true);
    f->SetRecoverSides(p.x, p.y, 3);
    f->SetObjectType(p.x, p.y, 10);
    f->SetObjectAmount(p.x, p.y, 10);
    f->SetObjectWeapon(p.x, p.y, 10);
    f->SetMessage(p.x, p.y, "off");
    f->SetVictoryPointsA(p.x, p.y, 9);
    f->SetVictoryPointsB(p.x, p.y, 9);
    // Reads off the field give the values of an empty square, so amount and weapon are 1 and the
    // rest is zero, empty or absent.
    EXPECT_EQ(f->ObjectWeapon(p.x, p.y), 1);
    EXPECT_EQ(f->Terrain(p.x, p.y), 0);
    EXPECT_FALSE(f->Fog(p.x, p.y) || f->Building(p.x, p.y) || f->HasPortal(p.x, p.y));
    EXPECT_EQ(f->Portal(p.x, p.y), (CPoint{-1, -1}));
    EXPECT_FALSE(f->HasArea(p.x, p.y, 0xFF));
    EXPECT_EQ(f->RecoverSides(p.x, p.y), 0);
    EXPECT_EQ(f->ObjectType(p.x, p.y), 0);
    EXPECT_EQ(f->ObjectAmount(p.x, p.y), 1);
    EXPECT_EQ(f->Message(p.x, p.y), "");
    EXPECT_EQ(f->VictoryPointsA(p.x, p.y) + f->VictoryPointsB(p.x, p.y), 0);
  }
  EXPECT_TRUE(*f == *before);
}

}  // namespace
