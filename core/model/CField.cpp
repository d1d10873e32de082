#include "model/CField.h"

CField::CField() { SetDefaults(); }

void CField::SetDefaults() {
  terrain.fill(0);
  fogPortalX.fill(kNoPortal);
  buildingPortalY.fill(kNoPortal);
  areaFlags.fill(0);
  objectType.fill(kNoObject);
  objectAmount.fill(1);
  weaponOfObject.fill(255);
  victoryPointsA.fill(0);
  victoryPointsB.fill(0);
  message.ClearAll();
}

void CField::Load(CArchive& ar, int version) {
  if (!ar.IsLoading()) return;
  const uint8_t v = uint8_t(version);
  // Index(x, y) runs 0..6399 in stream order: x outside, y inside. Squares are read whole
  // while the data holds them; a square with a long text or cut short is read value by value,
  // so the error still names the value and the offset where the data ends.
  message.BeginRefill();
  std::string text;  // a text read on its own, its memory reused
  int i = 0;
  while (i < kSquares) {
    if (v >= 3) i = LoadWholeSquares(ar, i);
    if (i < kSquares) LoadSquare(ar, i++, v, text);
  }
}

int CField::LoadWholeSquares(CArchive& ar, int first) {
  // The most a square with a short text takes: its fixed bytes and a 254-byte text.
  constexpr std::size_t kLongestSquare = 8 + 1 + 254 + 4;
  const std::size_t available = ar.Remaining();
  const uint8_t* const start = ar.TakeIfAvailable(0);
  const uint8_t* at = start;
  const uint8_t* const end = start + available;
  int i = first;
  for (; i < kSquares && std::size_t(end - at) >= kLongestSquare; ++i) {
    const std::size_t n = at[8];
    if (n == 0xFF) break;  // a longer text, with a longer length
    terrain[i] = int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                         uint32_t(at[3]) << 24);
    fogPortalX[i] = at[4];
    buildingPortalY[i] = at[5];
    areaFlags[i] = at[6];
    objectType[i] = at[7];
    message.Refill(i, std::string_view(reinterpret_cast<const char*>(at + 9), n));
    const uint8_t* tail = at + 9 + n;
    victoryPointsA[i] = tail[0];
    victoryPointsB[i] = tail[1];
    objectAmount[i] = tail[2];
    weaponOfObject[i] = tail[3];
    at = tail + 4;
  }
  ar.TakeIfAvailable(std::size_t(at - start));
  return i;
}

void CField::LoadSquare(CArchive& ar, int i, uint8_t v, std::string& text) {
  const bool hasMessages = v >= 2;
  const bool hasObjects = v >= 3;
  const std::size_t tailBytes = hasObjects ? 4 : 2;
  uint8_t object;
  if (const uint8_t* b = ar.TakeIfAvailable(8)) {
    terrain[i] =
        int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    fogPortalX[i] = b[4];
    buildingPortalY[i] = b[5];
    areaFlags[i] = b[6];
    object = b[7];
  } else {
    terrain[i] = ar.ReadInt();
    fogPortalX[i] = ar.ReadByte();
    buildingPortalY[i] = ar.ReadByte();
    areaFlags[i] = ar.ReadByte();
    object = ar.ReadByte();
  }
  if (hasMessages) {
    ar.ReadString(text);
    message.Refill(i, text);
    // Victory points, then (newest layout) the object's amount and weapon.
    if (const uint8_t* t = ar.TakeIfAvailable(tailBytes)) {
      victoryPointsA[i] = t[0];
      victoryPointsB[i] = t[1];
      if (hasObjects) {
        objectAmount[i] = t[2];
        weaponOfObject[i] = t[3];
      }
    } else {
      victoryPointsA[i] = ar.ReadByte();
      victoryPointsB[i] = ar.ReadByte();
      if (hasObjects) {
        objectAmount[i] = ar.ReadByte();
        weaponOfObject[i] = ar.ReadByte();
      }
    }
  } else {
    message.Refill(i, {});
    victoryPointsA[i] = 0;
    victoryPointsB[i] = 0;
  }
  if (hasObjects) {
    objectType[i] = object;
  } else {
    // The older layouts knew only ammunition: the amount in bits 3-7 and
    // the ammo type in bits 0-2 of the one object byte.
    const uint8_t amount = object >> 3;
    objectType[i] = amount ? uint8_t((object & 0x07) + kFirstAmmo) : kNoObject;
    objectAmount[i] = amount ? amount : 1;
    weaponOfObject[i] = 1;
  }
}

void CField::Store(CArchive& ar) const {
  if (!ar.IsStoring()) return;
  // Every square is its fixed bytes around its message, all written in one run.
  constexpr std::size_t kFixedBytes = 12;
  std::size_t total = 0;
  for (int i = 0; i < kSquares; ++i)
    total += kFixedBytes + CArchive::StringBytes(message[i].size());
  uint8_t* out = ar.Extend(total);
  for (int i = 0; i < kSquares; ++i) {
    const auto t = static_cast<uint32_t>(terrain[i]);
    out[0] = uint8_t(t);
    out[1] = uint8_t(t >> 8);
    out[2] = uint8_t(t >> 16);
    out[3] = uint8_t(t >> 24);
    out[4] = fogPortalX[i];
    out[5] = buildingPortalY[i];
    out[6] = areaFlags[i];
    out[7] = objectType[i];
    out = CArchive::PutString(out + 8, message[i]);
    out[0] = victoryPointsA[i];
    out[1] = victoryPointsB[i];
    out[2] = objectAmount[i];
    out[3] = weaponOfObject[i];
    out += 4;
  }
}

void CField::SetPortal(int x, int y, int tx, int ty) {
  if (!Contains(x, y)) return;
  const int i = Index(x, y);
  if (!Contains(tx, ty)) tx = ty = kNoPortal;
  fogPortalX[i] = uint8_t((fogPortalX[i] & kFlagBit) | tx);
  buildingPortalY[i] = uint8_t((buildingPortalY[i] & kFlagBit) | ty);
}

CPoint CField::Portal(int x, int y) const {
  if (!Contains(x, y)) return {-1, -1};
  const int i = Index(x, y);
  const int tx = fogPortalX[i] & kPortalMask;
  const int ty = buildingPortalY[i] & kPortalMask;
  if (!Contains(tx, ty)) return {-1, -1};
  return {tx, ty};
}

void CField::SetRecoverSides(int x, int y, int sides) {
  if (!Contains(x, y)) return;
  uint8_t& b = areaFlags[Index(x, y)];
  b = uint8_t((b & ~kRecoverMask) | (std::clamp(sides, 0, 3) << 6));
}

void CField::SetObjectType(int x, int y, int type) { SetClamped(objectType, x, y, type, 0, 250); }

void CField::SetObjectAmount(int x, int y, int amount) {
  SetClamped(objectAmount, x, y, amount, 1, 255);
}

void CField::SetObjectWeapon(int x, int y, int slot) {
  SetClamped(weaponOfObject, x, y, slot, 0, 199);
}

int CField::PeekObjectWeapon(int x, int y) const {
  if (!Contains(x, y)) return 1;
  const uint8_t w = weaponOfObject[Index(x, y)];
  return w >= 200 ? 1 : w;
}

int CField::ObjectWeapon(int x, int y) {
  const int w = PeekObjectWeapon(x, y);
  if (Contains(x, y)) weaponOfObject[Index(x, y)] = uint8_t(w);
  return w;
}
