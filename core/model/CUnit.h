#pragma once
// One unit template of the 50-slot forces table. Army units are made from
// templates (see CArmy); the statistics and their packing are in CUnitStats.

#include <cstdint>

#include "model/CArchive.h"
#include "model/CUnitStats.h"

class CUnit : public CUnitStats {
 public:
  static constexpr int kSlots = 50;

  // Defaults, with no unit picture chosen yet (graphic positions -1, -1).
  CUnit();

  // Every value back to its default except the graphic positions: the
  // document gives each slot its own picture and a reset keeps it.
  void SetDefaults();
  // Reads one template in the layout of `version` (0 for an unknown file tag,
  // 1 to 4 for the known ones; newer numbers read as 4) and fills in what that
  // layout lacks. Does nothing on a storing archive. Throws ov::FormatError
  // when the data ends early; fields read before the failure keep their new
  // values.
  void Load(CArchive& ar, int version);
  // Writes the newest layout. Does nothing on a loading archive.
  void Store(CArchive& ar) const;

  // True when the second stance repeats the first in every value the unit
  // report prints; the unit picture and the hover and transport bits may differ.
  bool StancesIdentical() const { return StanceStatsIdentical(); }

  // The number of units it can carry: the whole `transportCapacity` byte.
  int TransportCapacity() const { return transportCapacity; }
  void SetTransportCapacity(int n) { transportCapacity = uint8_t(std::clamp(n, 0, 255)); }

  friend bool operator==(const CUnit&, const CUnit&) = default;

  uint8_t transportCapacity = 0;
};
