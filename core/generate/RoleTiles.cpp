#include "generate/RoleTiles.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace ov::generate {
namespace {

std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (char c : name) {
    if (c == ' ' || c == '(' || c == ')' || c == ',' || c == '/') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

uint8_t Letter(char c) {
  switch (c) {
    case 'N':
      return kNorth;
    case 'E':
      return kEast;
    case 'S':
      return kSouth;
    case 'W':
      return kWest;
    default:
      return 0;
  }
}

// "N-E", "E-S-W", "NE" or "S": the directions of a word made only of the four letters.
std::optional<uint8_t> WordDirections(const std::string& word) {
  uint8_t bits = 0;
  for (char c : word) {
    if (c == '-') continue;
    const uint8_t b = Letter(c);
    if (!b) return std::nullopt;
    bits |= b;
  }
  if (!bits) return std::nullopt;
  return bits;
}

bool Lower(const std::string& word, const char* lower) {
  std::string w = word;
  for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
  return w == lower;
}

// The name's words that are neither directions nor the words of a piece's shape, in lower
// case: "Road Bend N-E" gives "road".
std::vector<std::string> SubjectWords(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& word : Words(name)) {
    if (WordDirections(word)) continue;
    std::string w = word;
    for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (w.size() < 3 || w == "bend" || w == "corner" || w == "junction" || w == "crossing" ||
        w == "water" || w == "land")
      continue;
    out.push_back(w);
  }
  return out;
}

// Whether `other` shows the same thing as `main` turned another way: a word of its name holds
// a word of the main tile's ("Crossroads" and "Road N-S"), it names directions, and it
// behaves alike.
bool TurnedPiece(const CTerrain& main, const CTerrain& other) {
  if (!NameDirections(other.name)) return false;
  if (main.Water() != other.Water() ||
      main.MovementModifierIndex() != other.MovementModifierIndex() ||
      main.VehiclesBarred() != other.VehiclesBarred() ||
      main.NonVehiclesBarred() != other.NonVehiclesBarred() ||
      main.Dangerous() != other.Dangerous())
    return false;
  const std::vector<std::string> mainWords = SubjectWords(main.name);
  for (const std::string& w : SubjectWords(other.name))
    for (const std::string& m : mainWords)
      if (w.find(m) != std::string::npos) return true;
  return false;
}

// Whether the pieces can draw any line: both straights and the four bends.
bool DrawsLines(const std::vector<std::pair<int32_t, uint8_t>>& pieces) {
  for (uint8_t bits : {kNorth | kSouth, kEast | kWest, kNorth | kEast, kEast | kSouth,
                       kSouth | kWest, kWest | kNorth}) {
    bool found = false;
    for (const auto& piece : pieces) found = found || piece.second == bits;
    if (!found) return false;
  }
  return true;
}

}  // namespace

std::optional<uint8_t> NameDirections(const std::string& name) {
  for (const std::string& word : Words(name)) {
    if (Lower(word, "crossroads") || Lower(word, "crossing")) return kAllDirections;
    if (auto bits = WordDirections(word)) return bits;
  }
  return std::nullopt;
}

RoleTiles::RoleTiles(const TerrainRoles& roles, const std::vector<CTerrain>& terrainTypes)
    : tiles_(kTerrainRoles) {
  for (int r = 0; r < kTerrainRoles; ++r) {
    for (int32_t slot : roles.tiles[size_t(r)]) {
      if (slot < 0 || size_t(slot) >= terrainTypes.size()) continue;
      if (auto bits = NameDirections(terrainTypes[size_t(slot)].name))
        tiles_[size_t(r)].oriented.emplace_back(slot, *bits);
      else
        tiles_[size_t(r)].plain.push_back(slot);
    }
    // The table's other pieces of the main tile turned or bent ("Road E-W", "Road Bend N-E"
    // beside "Road N-S"): wanted where the main tile is a piece itself, or where they draw
    // whole lines (walls round a plain "Wall Block").
    const std::vector<int32_t>& listed = roles.tiles[size_t(r)];
    if (listed.empty() || listed.front() < 0 || size_t(listed.front()) >= terrainTypes.size())
      continue;
    const CTerrain& main = terrainTypes[size_t(listed.front())];
    std::vector<std::pair<int32_t, uint8_t>> pieces;
    for (size_t slot = 0; slot < terrainTypes.size(); ++slot)
      if (std::find(listed.begin(), listed.end(), int32_t(slot)) == listed.end() &&
          TurnedPiece(main, terrainTypes[slot]))
        pieces.emplace_back(int32_t(slot), *NameDirections(terrainTypes[slot].name));
    auto& oriented = tiles_[size_t(r)].oriented;
    if (!tiles_[size_t(r)].plain.empty() && !DrawsLines(pieces)) continue;
    oriented.insert(oriented.end(), pieces.begin(), pieces.end());
  }
}

int32_t RoleTiles::Plain(TerrainRole role, int variety) const {
  const Tiles& t = of(role);
  if (t.plain.empty()) return t.oriented.empty() ? 0 : t.oriented.front().first;
  // The main tile covers most of the ground; up to three others show in patches.
  const int others = std::min<int>(int(t.plain.size()) - 1, 3);
  constexpr int kMainShare = 160;
  if (others == 0 || variety < kMainShare) return t.plain.front();
  const int k = (variety - kMainShare) * others / (256 - kMainShare);
  return t.plain[size_t(1 + std::min(k, others - 1))];
}

int32_t RoleTiles::Oriented(TerrainRole role, uint8_t directions) const {
  const Tiles& t = of(role);
  int best = -1;
  int bestScore = 0;
  for (size_t i = 0; i < t.oriented.size(); ++i) {
    const uint8_t bits = t.oriented[i].second;
    if (bits == directions) return t.oriented[i].first;
    // Shared directions count for, missing and extra ones against.
    const int score = 4 * std::popcount(unsigned(bits & directions)) -
                      3 * std::popcount(unsigned(bits & ~directions)) -
                      2 * std::popcount(unsigned(directions & ~bits));
    if (score > 0 && (best < 0 || score > bestScore)) {
      best = int(i);
      bestScore = score;
    }
  }
  if (!t.plain.empty() && (best < 0 || directions == 0)) return t.plain.front();
  if (best >= 0) return t.oriented[size_t(best)].first;
  return t.oriented.empty() ? 0 : t.oriented.front().first;
}

}  // namespace ov::generate
