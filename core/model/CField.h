#pragma once
// The battlefield: 80 x 80 squares held as planes, one value per square in
// each. Square (x, y), x the column and y the row, is element x * 80 + y of
// every plane. The scenario's size picks the top-left part in use; the rest
// keeps its contents and is stored like any other square.
//
// The accessors take (x, y) first. Coordinates outside 0..79 never reach a
// plane: setters ignore them and getters give the square default.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/CArchive.h"
#include "model/MessagePlane.h"

class CField {
 public:
  static constexpr int kSide = 80;
  static constexpr int kSquares = kSide * kSide;
  // Portal coordinate that means "no portal".
  static constexpr uint8_t kNoPortal = 127;

  // Bits of `fogPortalX` and `buildingPortalY`.
  static constexpr uint8_t kFlagBit = 0x80;     // fog, building
  static constexpr uint8_t kPortalMask = 0x7F;  // target coordinate

  // Bits of `areaFlags`.
  static constexpr uint8_t kSetupA = 0x01;
  static constexpr uint8_t kSetupB = 0x02;
  static constexpr uint8_t kObjectiveA1 = 0x04;
  static constexpr uint8_t kObjectiveA2 = 0x08;
  static constexpr uint8_t kObjectiveB1 = 0x10;
  static constexpr uint8_t kObjectiveB2 = 0x20;
  static constexpr uint8_t kRecoverMask = 0xC0;  // bits 6-7: sides that may pick it up

  // Object types of `objectType`; 1 + t is ammunition of ammo type t (0-7).
  static constexpr uint8_t kNoObject = 0;
  static constexpr uint8_t kFirstAmmo = 1;
  static constexpr uint8_t kArmor = 9;
  static constexpr uint8_t kWeapon = 10;
  static constexpr uint8_t kAccuracyBonus = 11;
  static constexpr uint8_t kStealthBonus = 12;

  CField();

  void SetDefaults();
  // Reads all 6400 squares in the layout of `version` (compared as an unsigned
  // byte) and fills in what that layout lacks. Does nothing on a storing
  // archive. Throws ov::FormatError when the data ends early; squares read
  // before the failure keep their new values.
  void Load(CArchive& ar, int version);
  // Writes all 6400 squares in the newest layout. Does nothing on a loading archive.
  void Store(CArchive& ar) const;

  // The plane index of a square; the caller keeps x and y in 0..79.
  static int Index(int x, int y) { return x * kSide + y; }
  static bool Contains(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

  int32_t Terrain(int x, int y) const { return Contains(x, y) ? terrain[Index(x, y)] : 0; }
  void SetTerrain(int x, int y, int32_t t) {
    if (Contains(x, y)) terrain[Index(x, y)] = t;
  }

  bool Fog(int x, int y) const { return Contains(x, y) && (fogPortalX[Index(x, y)] & kFlagBit); }
  void SetFog(int x, int y, bool on) { SetBit(fogPortalX, x, y, kFlagBit, on); }
  bool Building(int x, int y) const {
    return Contains(x, y) && (buildingPortalY[Index(x, y)] & kFlagBit);
  }
  void SetBuilding(int x, int y, bool on) { SetBit(buildingPortalY, x, y, kFlagBit, on); }

  // A target outside the field (-1 in particular) in either coordinate
  // removes the portal. The fog and building bits stay.
  void SetPortal(int x, int y, int tx, int ty);
  void RemovePortal(int x, int y) { SetPortal(x, y, -1, -1); }
  // The portal's target, or (-1, -1) when the square has none. A stored target
  // outside the field (a damaged file) counts as none, so callers can index
  // the planes with whatever this gives.
  CPoint Portal(int x, int y) const;
  bool HasPortal(int x, int y) const { return Portal(x, y).x >= 0; }

  // Setup and objective area marks by their bit (kSetupA, kObjectiveB2, ...).
  bool HasArea(int x, int y, uint8_t bit) const {
    return Contains(x, y) && (areaFlags[Index(x, y)] & bit);
  }
  void SetArea(int x, int y, uint8_t bit, bool on) { SetBit(areaFlags, x, y, bit, on); }

  // Recover object: 0 none, 1 side A may pick it up, 2 side B, 3 both.
  int RecoverSides(int x, int y) const { return Contains(x, y) ? areaFlags[Index(x, y)] >> 6 : 0; }
  void SetRecoverSides(int x, int y, int sides);

  // Object in the square. Setters keep type to 0..250, amount to 1..255,
  // weapon to 0..199.
  int ObjectType(int x, int y) const {
    return Contains(x, y) ? objectType[Index(x, y)] : kNoObject;
  }
  void SetObjectType(int x, int y, int type);
  int ObjectAmount(int x, int y) const { return Contains(x, y) ? objectAmount[Index(x, y)] : 1; }
  void SetObjectAmount(int x, int y, int amount);
  // The weapon slot of the square's object. A stored slot of 200 or more names
  // no weapon: it is replaced by 1 in the square, and 1 is returned.
  int ObjectWeapon(int x, int y);
  // The same value without repairing the square.
  int PeekObjectWeapon(int x, int y) const;
  // The weapon byte as stored, 0..255, for showing what the file holds (1 outside the planes).
  int StoredObjectWeapon(int x, int y) const {
    return Contains(x, y) ? weaponOfObject[Index(x, y)] : 1;
  }
  void SetObjectWeapon(int x, int y, int slot);

  // The square's message; empty for none. The view holds until a message changes.
  std::string_view Message(int x, int y) const {
    return Contains(x, y) ? message[Index(x, y)] : std::string_view();
  }
  void SetMessage(int x, int y, std::string_view text) {
    if (Contains(x, y)) message.Set(Index(x, y), text);
  }

  // Victory points of the square per side; setters keep to 0..250.
  int VictoryPointsA(int x, int y) const {
    return Contains(x, y) ? victoryPointsA[Index(x, y)] : 0;
  }
  int VictoryPointsB(int x, int y) const {
    return Contains(x, y) ? victoryPointsB[Index(x, y)] : 0;
  }
  void SetVictoryPointsA(int x, int y, int points) {
    SetClamped(victoryPointsA, x, y, points, 0, 250);
  }
  void SetVictoryPointsB(int x, int y, int points) {
    SetClamped(victoryPointsB, x, y, points, 0, 250);
  }

  friend bool operator==(const CField&, const CField&) = default;

  std::array<int32_t, kSquares> terrain;
  std::array<uint8_t, kSquares> fogPortalX;
  std::array<uint8_t, kSquares> buildingPortalY;
  std::array<uint8_t, kSquares> areaFlags;
  std::array<uint8_t, kSquares> objectType;
  std::array<uint8_t, kSquares> objectAmount;
  std::array<uint8_t, kSquares> weaponOfObject;
  std::array<uint8_t, kSquares> victoryPointsA;
  std::array<uint8_t, kSquares> victoryPointsB;
  ov::MessagePlane message;

 private:
  using BytePlane = std::array<uint8_t, kSquares>;
  // Square i in the layout of version `v`, every value checked; `text` is room for its message.
  void LoadSquare(CArchive& ar, int i, uint8_t v, std::string& text);
  // Squares from `first` on in the newest layout, as many as the data holds whole with a short
  // text each: one check a square. Returns the first square not read.
  int LoadWholeSquares(CArchive& ar, int first);
  static void SetBit(BytePlane& plane, int x, int y, uint8_t bit, bool on) {
    if (!Contains(x, y)) return;
    uint8_t& b = plane[Index(x, y)];
    b = on ? uint8_t(b | bit) : uint8_t(b & ~bit);
  }
  static void SetClamped(BytePlane& plane, int x, int y, int value, int lo, int hi) {
    if (Contains(x, y)) plane[Index(x, y)] = uint8_t(std::clamp(value, lo, hi));
  }
};
