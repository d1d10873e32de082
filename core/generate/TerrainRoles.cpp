// Finding the generator's roles in a terrain table. A slot's name says what it shows and its
// flags say who may cross it; both must fit a role. Of the slots of a role the main tile is
// the one that fits any square of that role (a plain "Grass" before a "Road Bend N-E"), and
// the variety tiles are the numbered variations of the same picture ("Grass 1", "Grass 2").
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "generate/Generator.h"

namespace ov {
namespace {

struct RoleInfo {
  const char* name;  // as the dialog shows it
  const char* key;   // in the settings text
};

constexpr RoleInfo kRoleInfo[kTerrainRoles] = {
    {"Open ground", "open"},
    {"Field", "field"},
    {"Wood", "wood"},
    {"Deep water", "deep-water"},
    {"Shallow water", "shallow-water"},
    {"Shore", "shore"},
    {"Road", "road"},
    {"Path", "path"},
    {"Bridge", "bridge"},
    {"Ford", "ford"},
    {"Building floor", "floor"},
    {"Wall", "wall"},
    {"Window", "window"},
    {"Door", "door"},
    {"Rubble", "rubble"},
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name's words in lower case; brackets and commas split words, dashes do not ("n-s").
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (char c : Lower(name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '\'') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool IsUnnamed(const std::string& name) {
  return Words(name).empty() || name.rfind("EmptyTerrainSlot", 0) == 0;
}

// A numbered variation of a tile: "Heavy Forest 3" of "Heavy Forest".
bool Numbered(const std::vector<std::string>& words) {
  return words.size() > 1 && std::all_of(words.back().begin(), words.back().end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}

// The name without a trailing variation number, in lower case: "heavy forest".
std::string Stem(const std::string& name) {
  std::vector<std::string> words = Words(name);
  if (Numbered(words)) words.pop_back();
  std::string stem;
  for (const std::string& w : words) stem += (stem.empty() ? "" : " ") + w;
  return stem;
}

bool IsCompass(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return c == 'n' || c == 'e' || c == 's' || c == 'w' || c == '-';
  });
}

// How well a tile's picture fits any square of its role: 0 plain, 1 a straight piece running
// north-south, 2 one running east-west, 3 a bend, corner, junction or an edge on one side.
int Shape(const std::string& name) {
  if (name.find('(') != std::string::npos) return 3;
  int shape = 0;
  for (const std::string& w : Words(name)) {
    if (w == "bend" || w == "corner" || w == "junction" || w == "crossing" || w == "crossroads" ||
        w == "end" || w == "diagonal" || w == "curve")
      return 3;
    if (w == "n-s")
      shape = std::max(shape, 1);
    else if (w == "e-w")
      shape = std::max(shape, 2);
    else if (IsCompass(w) && w.size() <= 7 && w != "news")
      return 3;
  }
  return shape;
}

// The words that name a role, best first; a word matches itself and its plural.
struct RoleWords {
  TerrainRole role;
  std::vector<const char*> words;
};

// In the order a name is tried: "Wooden Floor" is a floor, "Door in Wall" a door.
const std::vector<RoleWords>& NamedRoles() {
  static const std::vector<RoleWords> roles = {
      {TerrainRole::Bridge, {"bridge", "viaduct"}},
      {TerrainRole::Ford, {"ford", "stepping", "wade"}},
      {TerrainRole::Window, {"window"}},
      {TerrainRole::Door, {"door", "doorway", "gate", "entrance"}},
      {TerrainRole::Wall, {"wall"}},
      {TerrainRole::Rubble, {"rubble", "ruin", "debris"}},
      {TerrainRole::Floor, {"floor", "carpet", "parquet", "stairs", "flagstones"}},
      {TerrainRole::Road, {"road", "street", "highway", "avenue"}},
      {TerrainRole::Path, {"path", "track", "trail", "footpath", "lane", "dirt"}},
      {TerrainRole::Wood, {"forest", "wood", "trees", "tree", "jungle", "copse", "grove"}},
      {TerrainRole::Field, {"field", "wheat", "crop", "farmland", "corn", "vineyard"}},
      {TerrainRole::Shore, {"sand", "shore", "beach", "bank", "riverbank"}},
      {TerrainRole::Open,
       {"grass", "meadow", "ground", "plain", "steppe", "earth", "prairie", "lawn"}},
  };
  return roles;
}

// The position of the name's best role word in `words`, or -1.
int WordRank(const std::vector<std::string>& nameWords, const std::vector<const char*>& words) {
  for (size_t i = 0; i < words.size(); ++i)
    for (const std::string& w : nameWords)
      if (w == words[i] || w == std::string(words[i]) + "s") return int(i);
  return -1;
}

bool Impassable(const CTerrain& t) { return t.MovementModifierIndex() == CTerrain::kImpassable; }
bool NobodyEnters(const CTerrain& t) {
  return Impassable(t) || (!t.VehiclesCanEnter() && !t.NonVehiclesCanEnter());
}
bool BothEnter(const CTerrain& t) {
  return !Impassable(t) && t.VehiclesCanEnter() && t.NonVehiclesCanEnter();
}
bool FootEnters(const CTerrain& t) { return !Impassable(t) && t.NonVehiclesCanEnter(); }

// Whether a slot of that role lets the landscape stay crossable where it goes.
bool FlagsFit(TerrainRole role, const CTerrain& t) {
  switch (role) {
    case TerrainRole::DeepWater:
      return t.Water() && NobodyEnters(t);
    case TerrainRole::ShallowWater:
      return t.Water() && FootEnters(t);
    case TerrainRole::Wall:
      return !t.Water() && (NobodyEnters(t) || t.BlocksFireAndScans());
    case TerrainRole::Road:
    case TerrainRole::Bridge:
    case TerrainRole::Open:
      return BothEnter(t);
    case TerrainRole::Ford:
      return FootEnters(t);
    default:
      return !t.Water() && FootEnters(t);
  }
}

struct Candidate {
  int32_t slot;
  int shape;
  int wordRank;
  bool stemIsWord;  // the name is the role word itself ("Grass", "Grass 3")
  bool numbered;    // a variation ("Grass 3") rather than the tile itself ("Grass")
  std::string stem;
};

// The role a slot serves, or nullopt; `rank` and `stemIsWord` say how well its name fits.
std::optional<TerrainRole> RoleOf(const CTerrain& t, int& rank, bool& stemIsWord) {
  const std::vector<std::string> words = Words(t.name);
  const std::string stem = Stem(t.name);
  for (const RoleWords& r : NamedRoles()) {
    const int at = WordRank(words, r.words);
    if (at < 0) continue;
    if (!FlagsFit(r.role, t)) continue;
    if (t.Water() && r.role != TerrainRole::Bridge && r.role != TerrainRole::Ford) break;
    rank = at;
    stemIsWord = stem == r.words[size_t(at)] || stem == std::string(r.words[size_t(at)]) + "s";
    return r.role;
  }
  // Water is known by its flag whatever its name; deep water by its name if nobody is barred.
  if (t.Water()) {
    rank = 0;
    const bool deepName = WordRank(words, {"deep", "sea", "ocean", "lake", "river"}) >= 0;
    stemIsWord = WordRank(words, {"water"}) >= 0;
    if (NobodyEnters(t)) return TerrainRole::DeepWater;
    if (FootEnters(t) && !deepName) return TerrainRole::ShallowWater;
  }
  return std::nullopt;
}

}  // namespace

bool IsNamedTerrainSlot(const CTerrain& terrain) { return !IsUnnamed(terrain.name); }

const char* TerrainRoleName(TerrainRole role) {
  const size_t i = size_t(role);
  return i < size_t(kTerrainRoles) ? kRoleInfo[i].name : "";
}

TerrainRoles FindTerrainRoles(const std::vector<CTerrain>& terrainTypes) {
  std::array<std::vector<Candidate>, kTerrainRoles> found;
  std::map<std::string, int> familySize;  // slots per stem, within a role
  std::vector<int32_t> plainOpen;         // flat ground of any name, when no name says grass
  for (size_t i = 0; i < terrainTypes.size() && i < size_t(CTerrain::kSlots); ++i) {
    const CTerrain& t = terrainTypes[i];
    if (IsUnnamed(t.name) || t.Dangerous()) continue;
    int rank = 0;
    bool stemIsWord = false;
    const std::optional<TerrainRole> role = RoleOf(t, rank, stemIsWord);
    if (!role) {
      if (!t.Water() && BothEnter(t) && t.MovementModifierIndex() == 0)
        plainOpen.push_back(int32_t(i));
      continue;
    }
    const std::string stem = Stem(t.name);
    found[size_t(*role)].push_back(
        {int32_t(i), Shape(t.name), rank, stemIsWord, Numbered(Words(t.name)), stem});
    ++familySize[std::to_string(int(*role)) + ":" + stem];
  }

  TerrainRoles roles;
  for (int r = 0; r < kTerrainRoles; ++r) {
    std::vector<Candidate>& c = found[size_t(r)];
    if (c.empty()) continue;
    auto family = [&](const Candidate& a) { return familySize[std::to_string(r) + ":" + a.stem]; };
    const Candidate& main =
        *std::min_element(c.begin(), c.end(), [&](const auto& a, const auto& b) {
          if (a.shape != b.shape) return a.shape < b.shape;
          if (a.wordRank != b.wordRank) return a.wordRank < b.wordRank;
          if (a.stemIsWord != b.stemIsWord) return a.stemIsWord;
          if (a.numbered != b.numbered) return !a.numbered;
          if (family(a) != family(b)) return family(a) > family(b);
          return a.slot < b.slot;
        });
    std::vector<int32_t>& tiles = roles.tiles[size_t(r)];
    tiles.push_back(main.slot);
    if (main.shape != 0) continue;
    for (const Candidate& other : c)
      if (other.slot != main.slot && other.shape == 0 && other.stem == main.stem)
        tiles.push_back(other.slot);
  }
  if (roles.of(TerrainRole::Open).empty() && !plainOpen.empty())
    roles.of(TerrainRole::Open).push_back(plainOpen.front());
  return roles;
}

std::vector<int32_t> TileAndVariations(const std::vector<CTerrain>& terrainTypes, int32_t slot) {
  if (slot < 0 || size_t(slot) >= terrainTypes.size()) return {};
  std::vector<int32_t> tiles{slot};
  const std::string& name = terrainTypes[size_t(slot)].name;
  if (IsUnnamed(name) || Shape(name) != 0) return tiles;
  const std::string stem = Stem(name);
  for (size_t i = 0; i < terrainTypes.size(); ++i) {
    const CTerrain& t = terrainTypes[i];
    if (int32_t(i) != slot && !IsUnnamed(t.name) && !t.Dangerous() && Shape(t.name) == 0 &&
        Stem(t.name) == stem)
      tiles.push_back(int32_t(i));
  }
  return tiles;
}

int32_t TurnedTile(const std::vector<CTerrain>& terrainTypes, int32_t slot) {
  if (slot < 0 || size_t(slot) >= terrainTypes.size()) return slot;
  const std::string& name = terrainTypes[size_t(slot)].name;
  std::string turned = name;
  for (const auto& [from, to] : {std::pair{"N-S", "E-W"}, std::pair{"E-W", "N-S"}}) {
    const size_t at = name.find(from);
    if (at == std::string::npos) continue;
    turned.replace(at, 3, to);
    for (size_t i = 0; i < terrainTypes.size(); ++i)
      if (terrainTypes[i].name == turned) return int32_t(i);
    return slot;
  }
  return slot;
}

std::string RolesText(const TerrainRoles& roles) {
  std::string text;
  for (int r = 0; r < kTerrainRoles; ++r) {
    if (r > 0) text += ';';
    text += kRoleInfo[r].key;
    text += '=';
    const std::vector<int32_t>& tiles = roles.tiles[size_t(r)];
    for (size_t i = 0; i < tiles.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(tiles[i]);
    }
  }
  return text;
}

std::optional<TerrainRoles> RolesFromText(const std::string& text) {
  TerrainRoles roles;
  std::array<bool, kTerrainRoles> seen{};
  std::stringstream parts(text);
  std::string part;
  int count = 0;
  while (std::getline(parts, part, ';')) {
    ++count;
    const size_t eq = part.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::string key = part.substr(0, eq);
    int r = 0;
    while (r < kTerrainRoles && key != kRoleInfo[r].key) ++r;
    if (r == kTerrainRoles || seen[size_t(r)]) return std::nullopt;
    seen[size_t(r)] = true;
    std::stringstream slots(part.substr(eq + 1));
    std::string slot;
    while (std::getline(slots, slot, ',')) {
      if (slot.empty() || slot.size() > 4 || !std::all_of(slot.begin(), slot.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
          }))
        return std::nullopt;
      const int n = std::atoi(slot.c_str());
      if (n >= CTerrain::kSlots) return std::nullopt;
      roles.tiles[size_t(r)].push_back(n);
    }
  }
  if (count == 0) return std::nullopt;
  return roles;
}

}  // namespace ov
