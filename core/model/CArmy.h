#pragma once
// One unit of an army: a copy of a unit template with a life of its own
// (its own statistics, a place on the battlefield, a facing, a colour scheme,
// a transport link and veteran information). The statistics and their packing
// are in CUnitStats; a graphic position of -1 means the template's is used.

#include <cstdint>
#include <vector>

#include "model/CArchive.h"
#include "model/CUnit.h"
#include "model/CUnitStats.h"

class CArmy : public CUnitStats {
 public:
  static constexpr int kSlots = 250;
  static constexpr uint8_t kNoCarrier = 0xFF;

  // Bits of `schemeFlags`.
  static constexpr uint8_t kSchemeMask = 0x3F;  // first stance's byte only
  static constexpr uint8_t kPlaced = 0x80;      // on the field or riding in a transport

  // Bits of `facingFlags`.
  static constexpr uint8_t kFacingMask = 0x07;
  static constexpr uint8_t kMustSurvive = 0x40;

  // Bits of `transportInfo`.
  static constexpr uint8_t kCapacityMask = 0x0F;
  static constexpr uint8_t kMissionMask = 0xF0;

  // Defaults; the template slot, stance, stance change, victory points and
  // regeneration start at 0 until the creator or Load sets them.
  CArmy();
  // A unit made from template `tmpl` in slot `templateSlot`: every shared value
  // of both stances, the template's capacity as the transport capacity, and no
  // place, carrier, scheme, mission or veteran information yet.
  CArmy(const CUnit& tmpl, int templateSlot);

  // Shared values as a template's, except the name "EmptyArmySlot", weapon slot
  // flags 0, inspiration byte 0 and no graphic; army-only values cleared.
  // Leaves the template slot, stance, stance change, victory points and
  // regeneration alone.
  void SetDefaults();
  // Reads one unit in the layout of `version` (0 unknown tag, 1 to 4; newer
  // numbers read as 4). The stored carrier byte counts from the first unit of
  // the file; `indexOffset` (the count of units stored before this army) is
  // taken off it in 8-bit arithmetic, 0xFF staying "none". Does nothing on a
  // storing archive. Throws ov::FormatError when the data ends early; fields
  // read before the failure keep their new values.
  void Load(int indexOffset, CArchive& ar, int version);
  // Writes the newest layout, the carrier byte plus `indexOffset` (8-bit).
  // A link whose sum lands on 0xFF cannot be told from "none" in the file.
  // Does nothing on a loading archive.
  void Store(CArchive& ar, int indexOffset) const { Store(ar, indexOffset, carrierIndex); }
  // The same with `carrier` stored as the carrier slot in place of the unit's own.
  void Store(CArchive& ar, int indexOffset, uint8_t carrier) const;

  // Takes every shared value of both stances and the capacity from `tmpl` again.
  // Keeps the unit's own names unless `includeName`, its stance (so a placed
  // unit keeps its footprint), and every army-only value: place, carrier,
  // load, scheme and placed flags, facing, mission, veteran information and
  // template slot.
  void ResetToTemplate(const CUnit& tmpl, bool includeName);

  // As CUnit's, but the unit picture counts: an army unit whose stances differ
  // only in their picture shows both.
  bool StancesIdentical() const;

  // Colour scheme 0..63 in bits 0-5 of the first stance's scheme byte; the
  // setter clamps and keeps both placed flags.
  int ColourScheme() const { return schemeFlags[0] & kSchemeMask; }
  void SetColourScheme(int scheme);

  // Placed flag: bit 7 of a stance's scheme byte.
  bool IsPlaced(int stance) const { return (schemeFlags[StanceIndex(stance)] & kPlaced) != 0; }
  bool IsPlaced() const { return IsPlaced(CurrentStance()); }
  void SetPlaced(int stance, bool on);
  void SetPlaced(bool on) { SetPlaced(CurrentStance(), on); }

  // Facing 0..7 (0 north, clockwise in 45-degree steps); the setter turns any
  // number of steps into 0..7 and keeps the must-survive flag.
  int Facing() const { return facingFlags & kFacingMask; }
  void SetFacing(int facing);
  bool MustSurvive() const { return (facingFlags & kMustSurvive) != 0; }
  void SetMustSurvive(bool on);

  // The army slot of the transport it rides in, or -1 for none. A damaged byte
  // naming no slot (250..254) reads as -1; the setter stores -1, and anything
  // that names no slot, as 0xFF.
  int Carrier() const { return carrierIndex < kSlots ? carrierIndex : -1; }
  void SetCarrier(int slot);

  // Transport capacity (bits 0-3) and mission (bits 4-7) of `transportInfo`;
  // each setter clamps to 0..15 and keeps the other nibble.
  int TransportCapacity() const { return transportInfo & kCapacityMask; }
  void SetTransportCapacity(int n);
  int Mission() const { return transportInfo >> 4; }
  void SetMission(int mission);

  // Neither on the battlefield nor riding in a transport: a unit still to be placed.
  bool Unplaced() const { return fieldX == -1 && Carrier() == -1; }

  CPoint FieldPosition() const { return {fieldX, fieldY}; }
  void SetFieldPosition(CPoint p) {
    fieldX = p.x;
    fieldY = p.y;
  }

  // The template slot 0..49 it was made from, or -1 when a damaged byte names none.
  int TemplateSlot() const { return templateSlot < CUnit::kSlots ? templateSlot : -1; }

  friend bool operator==(const CArmy&, const CArmy&) = default;

  int32_t fieldX = -1;
  int32_t fieldY = -1;
  uint8_t carrierIndex = kNoCarrier;
  uint8_t loadedCount = 0;
  uint8_t transportInfo = 0;
  PerStance<uint8_t> schemeFlags{};
  uint8_t templateSlot = 0;
  uint8_t facingFlags = 0;
  uint8_t battleHonors = 0;
  uint8_t battlesFought = 0;
};

namespace ov {
// Where the unit's picture for `stance` is in the unit sheet: its own position, or its
// template's when its own is unset (x -1).
CPoint ArmyUnitGraphic(const CArmy& unit, int stance, const std::vector<CUnit>& templates);
}  // namespace ov
