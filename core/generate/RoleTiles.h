#pragma once
// Which tile of a role a square gets: a role's tiles that name directions ("Road Bend N-E",
// "Wall E-W", "Shore (Water S)") are matched to the square's neighbours, the others give
// the plain ground its variety.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generate/Generator.h"

namespace ov::generate {

// Direction bits of a square's neighbours and of a tile's name.
enum Direction : uint8_t { kNorth = 1, kEast = 2, kSouth = 4, kWest = 8, kAllDirections = 15 };

// The directions a tile's name gives: "Road Bend N-E" north and east, "Shore (Water SW)"
// south and west, "Crossroads" and "Wall Crossing" all four; nothing for a name without
// directions.
std::optional<uint8_t> NameDirections(const std::string& name);

class RoleTiles {
 public:
  RoleTiles(const TerrainRoles& roles, const std::vector<CTerrain>& terrainTypes);

  bool Has(TerrainRole role) const { return !of(role).plain.empty() || !of(role).oriented.empty(); }
  // A tile of the role that names no direction; `variety` (0..255, from noise) picks one of
  // the first few, the main tile most often.
  int32_t Plain(TerrainRole role, int variety) const;
  // The tile whose name's directions are `directions`, else the one that shares the most of
  // them, else the plain main tile.
  int32_t Oriented(TerrainRole role, uint8_t directions) const;

 private:
  struct Tiles {
    std::vector<int32_t> plain;
    std::vector<std::pair<int32_t, uint8_t>> oriented;
  };
  const Tiles& of(TerrainRole role) const { return tiles_[size_t(role)]; }
  std::vector<Tiles> tiles_;
};

}  // namespace ov::generate
