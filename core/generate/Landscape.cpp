// The landscape: water, setup areas, villages, roads and paths, woods and fields, laid out
// by role on a plan, then turned into terrain tiles.
//
// The plan is drawn in a frame of its own with the two sides' setup areas on its west and
// east edges; the frame is turned onto the field at the end, so the armies may face each
// other across either axis.

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <queue>
#include <utility>

#include "generate/Generator.h"
#include "generate/GeneratorRandom.h"
#include "generate/RoleTiles.h"
#include "model/Geometry.h"
#include "platform/DrawDialogsUi.h"

namespace ov {
namespace {

using generate::Random;
using generate::RoleTiles;
using generate::ValueNoise;
using R = TerrainRole;

// The streams the parts of the landscape draw from.
enum Stream : uint64_t {
  kLayoutStream = 1,
  kWaterStream,
  kVillageStream,
  kRoadStream,
  kHouseStream,
  kWoodsStream,
  kFieldsStream,
  kVarietyStream,
  kWobbleStream,
};

// Marks of the plan's squares besides their role.
constexpr uint8_t kSetupBandA = 0x01;  // side A's edge band: kept open
constexpr uint8_t kSetupBandB = 0x02;
constexpr uint8_t kRiverWater = 0x04;  // a river's water, which roads and paths may cross
constexpr uint8_t kHouse = 0x08;       // a house's walls and floor
constexpr uint8_t kYard = 0x10;        // the ring round a house: no woods, no fields
constexpr uint8_t kObjective1 = 0x20;  // both sides' first objective area
constexpr uint8_t kObjective2 = 0x40;

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct House {
  int x, y, width, height;  // the walls' rectangle
  Point victory;            // the floor square worth victory points
  int village;
};

// The landscape by role in the frame: `w` squares from side A's edge to side B's, `h` along
// the edges.
struct Plan {
  int w = 0, h = 0;
  std::vector<R> role;
  std::vector<uint8_t> marks;
  // A square's pick among its role's tiles, 0..255; -1 leaves it to the ground's noise.
  std::vector<int16_t> variety;
  std::vector<Point> villages;
  std::vector<House> houses;

  Plan(int width, int height)
      : w(width),
        h(height),
        role(size_t(width * height), R::Open),
        marks(size_t(width * height), 0),
        variety(size_t(width * height), -1) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  int I(int x, int y) const { return y * w + x; }
  R& At(int x, int y) { return role[size_t(I(x, y))]; }
  R At(int x, int y) const { return role[size_t(I(x, y))]; }
  uint8_t& Marks(int x, int y) { return marks[size_t(I(x, y))]; }
  uint8_t Marks(int x, int y) const { return marks[size_t(I(x, y))]; }
};

bool IsWater(R r) { return r == R::DeepWater || r == R::ShallowWater; }
bool IsRoadLike(R r) { return r == R::Road || r == R::Bridge; }
bool IsPathLike(R r) { return r == R::Path || r == R::Ford; }
bool IsWay(R r) { return IsRoadLike(r) || IsPathLike(r); }
bool IsWallLike(R r) { return r == R::Wall || r == R::Window || r == R::Door; }
// What a 1 x 1 unit on foot may enter, once every role's tiles have been kept to that.
bool Enterable(R r) { return r != R::DeepWater && r != R::Wall; }

constexpr int kDx[4] = {0, 1, 0, -1};  // north, east, south, west
constexpr int kDy[4] = {-1, 0, 1, 0};

// ---- The role table kept to what each role promises ------------------------------------

bool Enters(const CTerrain& t) {
  return t.NonVehiclesCanEnter() && t.MovementModifierIndex() != CTerrain::kImpassable;
}

// The tiles of each role that behave as the landscape needs: open ground anyone may stand
// on, dry land a unit on foot may cross, water that is water.
TerrainRoles UsableRoles(const TerrainRoles& roles, const std::vector<CTerrain>& types) {
  TerrainRoles out;
  for (int r = 0; r < kTerrainRoles; ++r) {
    const R role = R(r);
    for (int32_t slot : roles.tiles[size_t(r)]) {
      if (slot < 0 || size_t(slot) >= types.size()) continue;
      const CTerrain& t = types[size_t(slot)];
      bool ok = true;
      switch (role) {
        case R::Open:
          ok = Enters(t) && t.VehiclesCanEnter() && !t.Water() && !t.Dangerous();
          break;
        case R::DeepWater:
          ok = t.Water();
          break;
        case R::ShallowWater:
          ok = t.Water() && Enters(t);
          break;
        case R::Wall:
          ok = true;
          break;
        case R::Ford:
        case R::Floor:
        case R::Door:
        case R::Window:
        case R::Rubble:
          ok = Enters(t) && !t.Dangerous();
          break;
        default:
          ok = Enters(t) && !t.Water() && !t.Dangerous();
          break;
      }
      if (ok) out.tiles[size_t(r)].push_back(slot);
    }
  }
  return out;
}

// ---- Routing roads and paths -----------------------------------------------------------

// The least a step costs, for the search's estimate of the way still to go.
constexpr int kCheapestStep = 8;

// What a step onto each square costs a road (or a path), or -1 where no way may go: roads
// keep to dry ground, follow a gentle wobble, join roads already laid rather than run beside
// them for long, and cross only river water.
std::vector<int> StepCosts(const Plan& p, bool road, const ValueNoise& wobble) {
  std::vector<int> costs(p.role.size());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const R r = p.At(x, y);
      const uint8_t m = p.Marks(x, y);
      int c;
      if (m & (kHouse | kYard) || (IsWater(r) && !(m & kRiverWater)))
        c = -1;
      else if (IsWay(r))
        c = road == IsRoadLike(r) ? 13 : 14;
      else if (IsWater(r))
        c = r == R::DeepWater ? 60 : 45;
      else if (r == R::Shore)
        c = 16;
      else
        c = 10;
      if (c > 0 && !IsWay(r)) {
        // Beside a road but not on it: better to join it or keep away.
        for (int d = 0; d < 4; ++d) {
          const int nx = x + kDx[d], ny = y + kDy[d];
          if (p.In(nx, ny) && IsWay(p.At(nx, ny))) {
            c += 14;
            break;
          }
        }
        // Along the field's edge is no way to lead anywhere.
        const int edge = std::min(std::min(x, p.w - 1 - x), std::min(y, p.h - 1 - y));
        c += edge == 0 ? 60 : edge == 1 ? 25 : 0;
        c += wobble.At(x, y) / 24;
      }
      costs[size_t(p.I(x, y))] = c;
    }
  return costs;
}

// The cheapest way over the plan from `from` to any square `isTarget` accepts, as a list of
// squares from `from` on; empty when there is none. `remaining` (x, y) is at most the cost
// still to go, for a search that looks towards the target first. No turn is made on water,
// so a crossing goes straight over.
template <class Target, class Remaining>
std::vector<Point> Route(const Plan& p, const std::vector<int>& steps, Point from,
                         Target&& isTarget, Remaining&& remaining) {
  const int n = p.w * p.h;
  constexpr int kInf = 1 << 29;
  constexpr int kTurn = 12;
  std::vector<int> cost(size_t(n) * 4, kInf);
  std::vector<int> back(size_t(n) * 4, -1);
  using Entry = std::pair<int, int>;  // cost and estimate, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  const int start = p.I(from.x, from.y);
  for (int d = 0; d < 4; ++d) {
    cost[size_t(start * 4 + d)] = 0;
    open.push({remaining(from.x, from.y), start * 4 + d});
  }
  int found = -1;
  while (!open.empty()) {
    const auto [estimate, state] = open.top();
    open.pop();
    const int sq = state / 4, dir = state % 4;
    const int x = sq % p.w, y = sq / p.w;
    const int c = cost[size_t(state)];
    if (estimate != c + remaining(x, y)) continue;
    if (sq != start && isTarget(x, y)) {
      found = state;
      break;
    }
    const bool onWater = IsWater(p.At(x, y));
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[d], ny = y + kDy[d];
      if (!p.In(nx, ny)) continue;
      const int s = steps[size_t(p.I(nx, ny))];
      if (s < 0) continue;
      const bool turn = sq != start && d != dir;
      if (turn && onWater) continue;
      const int nc = c + s + (turn ? kTurn : 0);
      const int ns = p.I(nx, ny) * 4 + d;
      if (nc < cost[size_t(ns)]) {
        cost[size_t(ns)] = nc;
        back[size_t(ns)] = state;
        open.push({nc + remaining(nx, ny), ns});
      }
    }
  }
  std::vector<Point> squares;
  for (int s = found; s >= 0; s = back[size_t(s)]) {
    const int sq = s / 4;
    squares.push_back({sq % p.w, sq / p.w});
    if (sq == start) break;
  }
  std::reverse(squares.begin(), squares.end());
  return squares;
}

// ---- The generator -----------------------------------------------------------------------

class LandscapeMaker {
 public:
  LandscapeMaker(const GeneratorOptions& options, const TerrainRoles& roles,
                 const std::vector<CTerrain>& types, int frameW, int frameH)
      : o_(options),
        usable_(UsableRoles(roles, types)),
        tiles_(usable_, types),
        p_(frameW, frameH) {
    NoteUnsuitedTiles(roles, types);
  }

  std::vector<std::string> notes;

  bool Has(R r) const { return tiles_.Has(r); }
  const RoleTiles& Tiles() const { return tiles_; }
  Plan& plan() { return p_; }

  void Make() {
    LayCoast();
    ChooseSetupDepth();
    LayRiver();
    LayLake();
    AddWaterRings();
    LayRoads();
    PlaceVillages();
    LayPaths();
    BuildHouses();
    NoteMissingVillages();
    PlantWoodsAndFields();
    JoinUnreachedLand();
    MarkObjectives();
  }

  // The squares worth victory points, one a house (or the middle of the field).
  const std::vector<Point>& VictorySquares() const { return victorySquares_; }

 private:
  // The role table may name any tile for a role; one that cannot serve it (dry land for deep
  // water, water for a road) is left out, and the note names it, not the terrain table.
  void NoteUnsuitedTiles(const TerrainRoles& roles, const std::vector<CTerrain>& types) {
    for (int r = 0; r < kTerrainRoles; ++r) {
      const std::vector<int32_t>& chosen = roles.tiles[size_t(r)];
      if (chosen.empty() || chosen[0] < 0 || size_t(chosen[0]) >= types.size()) continue;
      const std::vector<int32_t>& kept = usable_.tiles[size_t(r)];
      if (!kept.empty() && kept[0] == chosen[0]) continue;
      notes.push_back(std::string(TerrainRoleName(R(r))) + ": \"" + types[size_t(chosen[0])].name +
                      "\" does not suit the role and is left out.");
    }
  }

  // ---- Water ----
  bool WaterWanted(WaterKind kind) {
    if (o_.water != kind) return false;
    if (!Has(R::DeepWater) && !Has(R::ShallowWater)) {
      notes.push_back("The terrain table has no water tile: the landscape has no water.");
      return false;
    }
    return true;
  }
  // The core of a stretch of water: deep where the table has deep water.
  R CoreWater() const { return Has(R::DeepWater) ? R::DeepWater : R::ShallowWater; }

  void LayCoast() {
    if (!WaterWanted(WaterKind::Coast)) return;
    Random rnd(o_.seed, kWaterStream);
    const ValueNoise noise(o_.seed, kWaterStream, std::max(4, p_.w / 6));
    coastNorth_ = rnd.Percent(50);
    // The sea leaves the setup bands, at their widest, the rows a full army needs; its
    // shallows and shore take two more.
    const int landNeeded =
        o_.setupAreas ? (kRosterSlots + MostSetupDepth() - 1) / MostSetupDepth() : 2;
    const int deepest = p_.h - landNeeded - 2;
    if (deepest < 1) {
      notes.push_back("The field is too small for a coast beside the setup areas: no coast.");
      return;
    }
    const int base = std::max(2, p_.h / 7);
    const int swing = std::max(1, p_.h / 12);
    for (int x = 0; x < p_.w; ++x) {
      const int depth = std::clamp(base + (noise.At(x, 0) - 128) * swing / 128, 1, deepest);
      for (int k = 0; k < depth; ++k) {
        const int y = coastNorth_ ? k : p_.h - 1 - k;
        p_.At(x, y) = CoreWater();
      }
      coastRows_ = std::max(coastRows_, depth + 2);
    }
  }

  int MostSetupDepth() const { return std::max(1, p_.w / 3); }

  // The setup bands: deep enough for a full army of 1 x 1 units on the land beside each
  // edge, a tenth of the width at least, a third at most.
  void ChooseSetupDepth() {
    if (!o_.setupAreas) return;
    const int landRows = std::max(1, p_.h - coastRows_);
    const int need = (kRosterSlots + landRows - 1) / landRows;
    setupDepth_ = std::clamp(std::max(need + 1, p_.w / 10), 1, MostSetupDepth());
    // The band's inner edge wanders by up to two squares, so woods beside it do not end
    // in a ruled line.
    const ValueNoise edge(o_.seed, kLayoutStream, 5);
    for (int y = 0; y < p_.h; ++y) {
      const int depthA = setupDepth_ + edge.At(0, y) * 3 / 256;
      const int depthB = setupDepth_ + edge.At(1000, y) * 3 / 256;
      for (int x = 0; x < depthA && x < p_.w / 2; ++x) p_.Marks(x, y) |= kSetupBandA;
      for (int x = 0; x < depthB && x < p_.w / 2; ++x) p_.Marks(p_.w - 1 - x, y) |= kSetupBandB;
    }
  }

  // The columns a river or lake may use: clear of the setup bands with room for its
  // shallows and shore.
  int MiddleFirst() const { return setupDepth_ + 5; }
  int MiddleLast() const { return p_.w - 1 - setupDepth_ - 5; }

  void LayRiver() {
    if (!WaterWanted(WaterKind::River)) return;
    Random rnd(o_.seed, kWaterStream);
    const int width = p_.w >= 50 ? rnd.Between(2, 3) : rnd.Between(1, 2);
    const int lo = MiddleFirst(), hi = MiddleLast() - (width - 1);
    if (hi < lo) {
      notes.push_back("The field is too narrow for a river between the setup areas: no river.");
      return;
    }
    // A smooth bend from noise along the river, at most one column a row so the water stays
    // joined.
    const ValueNoise bends(o_.seed, kWaterStream, std::max(8, p_.h / 3));
    const int middle = (lo + hi) / 2, swing = (hi - lo) * 2 / 5;
    int x = std::clamp(middle + (bends.At(0, 0) - 128) * swing / 128, lo, hi);
    for (int y = 0; y < p_.h; ++y) {
      const int want = std::clamp(middle + (bends.At(0, y) - 128) * swing / 128, lo, hi);
      x += want > x ? 1 : want < x ? -1 : 0;
      for (int k = 0; k < width; ++k) {
        p_.At(x + k, y) = CoreWater();
        p_.Marks(x + k, y) |= kRiverWater;
      }
    }
  }

  void LayLake() {
    if (!WaterWanted(WaterKind::Lake)) return;
    Random rnd(o_.seed, kWaterStream);
    const int lo = MiddleFirst() + 1, hi = MiddleLast() - 1;
    const int top = coastRows_ + 3, bottom = p_.h - 4;
    if (hi - lo < 2 || bottom - top < 2) {
      notes.push_back("The field is too small for a lake between the setup areas: no lake.");
      return;
    }
    const int cx = rnd.Between(lo + (hi - lo) / 3, hi - (hi - lo) / 3);
    const int cy = rnd.Between(top + (bottom - top) / 3, bottom - (bottom - top) / 3);
    const int rx = std::max(2, std::min((hi - lo) / 2, rnd.Between(p_.w / 10, p_.w / 6)));
    const int ry = std::max(2, std::min((bottom - top) / 2, rnd.Between(p_.h / 10, p_.h / 6)));
    // Overlapping ellipses that all hold the centre: water without islands.
    struct Blob {
      int x, y, rx, ry;
    };
    std::vector<Blob> blobs{{cx, cy, rx, ry}};
    for (int i = 0; i < 3; ++i) {
      const int bx = std::max(2, rx * rnd.Between(5, 9) / 10);
      const int by = std::max(2, ry * rnd.Between(5, 9) / 10);
      blobs.push_back(
          {cx + rnd.Between(-bx / 2, bx / 2), cy + rnd.Between(-by / 2, by / 2), bx, by});
    }
    for (int y = top; y <= bottom; ++y)
      for (int x = lo; x <= hi; ++x)
        for (const Blob& b : blobs) {
          const long long dx = x - b.x, dy = y - b.y;
          const long long a2 = b.rx * b.rx, b2 = b.ry * b.ry;
          if (dx * dx * b2 + dy * dy * a2 <= a2 * b2) {
            p_.At(x, y) = CoreWater();
            break;
          }
        }
  }

  // Shallows round deep water, then a shore round all water.
  void AddWaterRings() {
    auto ring = [&](auto&& around, R role) {
      std::vector<std::pair<Point, uint8_t>> ringSquares;
      for (int y = 0; y < p_.h; ++y)
        for (int x = 0; x < p_.w; ++x) {
          if (IsWater(p_.At(x, y))) continue;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (p_.In(nx, ny) && around(p_.At(nx, ny))) {
                ringSquares.push_back({{x, y}, uint8_t(p_.Marks(nx, ny) & kRiverWater)});
                dx = dy = 2;
              }
            }
        }
      for (const auto& [pt, river] : ringSquares) {
        p_.At(pt.x, pt.y) = role;
        p_.Marks(pt.x, pt.y) |= role == R::Shore ? 0 : river;
      }
    };
    bool any = false;
    for (R r : p_.role) any = any || IsWater(r);
    if (!any) return;
    if (Has(R::DeepWater) && Has(R::ShallowWater))
      ring([](R r) { return r == R::DeepWater; }, R::ShallowWater);
    if (Has(R::Shore))
      ring([](R r) { return IsWater(r); }, R::Shore);
    else
      notes.push_back("The terrain table has no shore tile: the water has no shore.");
    if (!Has(R::DeepWater))
      notes.push_back("The terrain table has no deep water tile: all water is shallow.");
  }

  // ---- Villages ----
  // A small field's villages have two or three houses, a larger field's up to five.
  bool SmallField() const { return p_.w * p_.h < 2500; }

  // How far round its middle a village needs dry land: on a small field the room of one
  // house and its yard, since a river between the setup bands leaves little more.
  int VillageReach() const { return SmallField() ? 3 : 5; }

  // Room for a village round (cx, y): dry land off the setup bands, which roads may cross.
  bool VillageRoom(int cx, int cy) const {
    const int reach = VillageReach();
    for (int y = cy - reach; y <= cy + reach; ++y)
      for (int x = cx - reach; x <= cx + reach; ++x) {
        if (!p_.In(x, y)) return false;
        const R r = p_.At(x, y);
        if ((r != R::Open && r != R::Road && r != R::Path) ||
            (p_.Marks(x, y) & (kSetupBandA | kSetupBandB)))
          return false;
      }
    return true;
  }

  bool NearWay(Point c, int reach) const {
    for (int y = c.y - reach; y <= c.y + reach; ++y)
      for (int x = c.x - reach; x <= c.x + reach; ++x)
        if (p_.In(x, y) && IsWay(p_.At(x, y))) return true;
    return false;
  }

  void PlaceVillages() {
    const int wanted = std::clamp(o_.villages, 0, GeneratorOptions::kMaxVillages);
    if (wanted == 0) return;
    if (!Has(R::Wall) || !Has(R::Floor)) {
      notes.push_back("The terrain table has no wall or no floor tile: no villages.");
      return;
    }
    Random rnd(o_.seed, kVillageStream);
    // Most villages lie on a road, some off it (a path leads there).
    // The room round a village keeps clear of the setup bands, whose edge wanders.
    const int reach = VillageReach();
    std::vector<Point> wayside;
    for (int y = 6; y < p_.h - 6; ++y)
      for (int x = setupDepth_ + reach + 3; x < p_.w - setupDepth_ - reach - 3; ++x)
        if (p_.At(x, y) == R::Road || p_.At(x, y) == R::Path) wayside.push_back({x, y});
    for (int v = 0; v < wanted; ++v) {
      Point best{-1, -1};
      long long bestScore = -1;
      // The best of a few tries: the one farthest from the villages already there.
      for (int t = 0; t < 24; ++t) {
        const bool onWay = !wayside.empty() && t % 4 != 3;
        const Point c =
            onWay ? wayside[size_t(rnd.Below(int(wayside.size())))]
                  : Point{rnd.Between(setupDepth_ + reach + 1, p_.w - 1 - setupDepth_ - reach - 1),
                          rnd.Between(6, p_.h - 7)};
        if (!VillageRoom(c.x, c.y)) continue;
        long long score = 1LL << 40;
        for (const Point& other : p_.villages) {
          const long long dx = c.x - other.x, dy = c.y - other.y;
          score = std::min(score, dx * dx + dy * dy);
        }
        if (score > bestScore) {
          bestScore = score;
          best = c;
        }
      }
      if (best.x < 0 || bestScore < 100) break;
      p_.villages.push_back(best);
    }
  }

  // ---- Roads and paths ----
  R RoadRole() const { return Has(R::Road) ? R::Road : R::Path; }
  R PathRole() const { return Has(R::Path) ? R::Path : R::Road; }

  // The crossing of river water by a road (bridge) or a path (ford), as far as the table
  // has the tiles: else the other crossing, else shallows, else the way's own tile.
  R CrossingRole(bool road, R way) const {
    const R first = road ? R::Bridge : R::Ford, second = road ? R::Ford : R::Bridge;
    if (Has(first)) return first;
    if (Has(second)) return second;
    if (Has(R::ShallowWater)) return R::ShallowWater;
    return way;
  }

  void Lay(const std::vector<Point>& squares, bool road) {
    const R way = road ? RoadRole() : PathRole();
    for (const Point& s : squares) {
      R& r = p_.At(s.x, s.y);
      if (IsWater(r)) {
        r = CrossingRole(road, way);
      } else if (!IsWay(r) || (road && IsPathLike(r))) {
        r = way;
      }
    }
  }

  // A way through `stops` in order; the last may be a point of side B's edge, which the way
  // reaches anywhere near it.
  void LayThrough(const std::vector<Point>& stops, bool road, const ValueNoise& wobble) {
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
      const Point to = stops[i + 1];
      const bool toEdge = i + 2 == stops.size() && to.x == p_.w - 1;
      auto target = [&](int x, int y) {
        return toEdge ? x == to.x && std::abs(y - to.y) <= 2 : x == to.x && y == to.y;
      };
      auto remaining = [&](int x, int y) {
        const int dy = toEdge ? std::max(0, std::abs(y - to.y) - 2) : std::abs(y - to.y);
        return kCheapestStep * (std::abs(x - to.x) + dy);
      };
      Lay(Route(p_, StepCosts(p_, road, wobble), stops[i], target, remaining), road);
    }
  }

  // A point of side A's or side B's edge on land, near row `y`.
  int LandRowNear(int x, int y) const {
    for (int k = 0; k < p_.h; ++k)
      for (int s : {y - k, y + k})
        if (s >= 1 && s < p_.h - 1 && !IsWater(p_.At(x, s)) && p_.At(x, s) != R::Shore) return s;
    return -1;
  }

  void LayRoads() {
    const int roads = std::clamp(o_.roads, 0, GeneratorOptions::kMaxRoads);
    if (roads == 0) return;
    if (!Has(R::Road) && !Has(R::Path)) {
      notes.push_back("The terrain table has no road or path tile: no roads.");
      return;
    }
    if (!Has(R::Road)) notes.push_back("The terrain table has no road tile: the roads are paths.");
    Random rnd(o_.seed, kRoadStream);
    const ValueNoise wobble(o_.seed, kWobbleStream, 7);
    // Roads across, between the two sides' edges, spread along them; each bends through a
    // point of the middle ground on its way.
    for (int i = 0; i < roads; ++i) {
      const int row = (i + 1) * p_.h / (roads + 1);
      const int spread = std::max(1, p_.h / (2 * (roads + 1)));
      const int y0 = LandRowNear(0, row + rnd.Between(-spread, spread));
      const int y1 = LandRowNear(p_.w - 1, row + rnd.Between(-spread, spread));
      Point middle{rnd.Between(p_.w / 3, p_.w * 2 / 3),
                   std::clamp(row + rnd.Between(-spread, spread), 1, p_.h - 2)};
      if (y0 < 0 || y1 < 0) continue;
      std::vector<Point> stops{{0, y0}};
      if (!IsWater(p_.At(middle.x, middle.y)) && p_.At(middle.x, middle.y) != R::Shore)
        stops.push_back(middle);
      stops.push_back({p_.w - 1, y1});
      LayThrough(stops, true, wobble);
    }
  }

  void LayPaths() {
    if (!Has(R::Road) && !Has(R::Path)) return;
    const ValueNoise wobble(o_.seed, kWobbleStream + 1, 6);
    bool anyWay = false;
    for (R r : p_.role) anyWay = anyWay || IsWay(r);
    std::vector<Point> left;
    for (const Point& v : p_.villages)
      if (!NearWay(v, 3)) left.push_back(v);
    if (anyWay) {
      // A village off the roads gets a path to the nearest road.
      for (const Point& v : left) {
        auto onRoad = [&](int x, int y) { return IsWay(p_.At(x, y)); };
        Lay(Route(p_, StepCosts(p_, false, wobble), v, onRoad, [](int, int) { return 0; }), false);
      }
    } else {
      // Without roads one path joins the edges through every village, and crosses the river.
      bool river = false;
      for (uint8_t m : p_.marks) river = river || (m & kRiverWater);
      if (left.empty() && !river) return;
      // West to east; the order is total, so every library sorts alike.
      std::sort(left.begin(), left.end(),
                [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
      const int y0 = LandRowNear(0, left.empty() ? p_.h / 2 : left.front().y);
      const int y1 = LandRowNear(p_.w - 1, left.empty() ? p_.h / 2 : left.back().y);
      if (y0 < 0 || y1 < 0) return;
      left.insert(left.begin(), Point{0, y0});
      left.push_back(Point{p_.w - 1, y1});
      LayThrough(left, false, wobble);
    }
  }

  // ---- Houses ----
  bool HouseFits(int x0, int y0, int w, int h) const {
    for (int y = y0 - 1; y <= y0 + h; ++y)
      for (int x = x0 - 1; x <= x0 + w; ++x) {
        if (x < 1 || y < 1 || x >= p_.w - 1 || y >= p_.h - 1) return false;
        if (p_.At(x, y) != R::Open) return false;
        if (p_.Marks(x, y) & (kSetupBandA | kSetupBandB | kHouse | kYard)) return false;
      }
    return true;
  }

  void BuildHouses() {
    if (p_.villages.empty()) return;
    Random rnd(o_.seed, kHouseStream);
    // How far each square is from a road or path, for the doors.
    std::vector<int> toWay(p_.role.size(), 1 << 20);
    std::queue<Point> q;
    for (int y = 0; y < p_.h; ++y)
      for (int x = 0; x < p_.w; ++x)
        if (IsWay(p_.At(x, y))) {
          toWay[size_t(p_.I(x, y))] = 0;
          q.push({x, y});
        }
    while (!q.empty()) {
      const Point s = q.front();
      q.pop();
      for (int d = 0; d < 4; ++d) {
        const int nx = s.x + kDx[d], ny = s.y + kDy[d];
        if (!p_.In(nx, ny) || toWay[size_t(p_.I(nx, ny))] <= toWay[size_t(p_.I(s.x, s.y))] + 1)
          continue;
        toWay[size_t(p_.I(nx, ny))] = toWay[size_t(p_.I(s.x, s.y))] + 1;
        q.push({nx, ny});
      }
    }
    for (size_t v = 0; v < p_.villages.size(); ++v) {
      const Point c = p_.villages[v];
      // The village's street: the road and path squares near its middle.
      std::vector<Point> street;
      for (int y = c.y - 9; y <= c.y + 9; ++y)
        for (int x = c.x - 9; x <= c.x + 9; ++x)
          if (p_.In(x, y) && IsWay(p_.At(x, y))) street.push_back({x, y});
      const int wanted = SmallField() ? rnd.Between(2, 3) : rnd.Between(3, 5);
      int built = 0;
      for (int attempt = 0; attempt < 80 && built < wanted; ++attempt) {
        const int w = rnd.Between(4, 6), h = rnd.Between(4, 6);
        int x0, y0;
        if (!street.empty() && attempt < 60) {
          // Beside the street, one square of yard between the wall and the way.
          const Point s = street[size_t(rnd.Below(int(street.size())))];
          switch (rnd.Below(4)) {
            case 0:
              x0 = s.x - rnd.Below(w);
              y0 = s.y - 1 - h;
              break;
            case 1:
              x0 = s.x + 2;
              y0 = s.y - rnd.Below(h);
              break;
            case 2:
              x0 = s.x - rnd.Below(w);
              y0 = s.y + 2;
              break;
            default:
              x0 = s.x - 1 - w;
              y0 = s.y - rnd.Below(h);
              break;
          }
        } else {
          x0 = c.x + rnd.Between(-7, 7) - w / 2;
          y0 = c.y + rnd.Between(-7, 7) - h / 2;
        }
        if (!HouseFits(x0, y0, w, h)) continue;
        BuildHouse(int(v), x0, y0, w, h, toWay);
        // Now and then a house has been fought over: a stretch of its walls lies in rubble.
        if (Has(R::Rubble) && rnd.Percent(20)) Ruin(p_.houses.back(), rnd);
        ++built;
      }
    }
    // A village without a house is none.
    std::vector<Point> kept;
    std::vector<int> newIndex(p_.villages.size(), -1);
    for (size_t v = 0; v < p_.villages.size(); ++v)
      if (std::any_of(p_.houses.begin(), p_.houses.end(),
                      [&](const House& h) { return size_t(h.village) == v; })) {
        newIndex[v] = int(kept.size());
        kept.push_back(p_.villages[v]);
      }
    for (House& h : p_.houses) h.village = newIndex[size_t(h.village)];
    p_.villages = kept;
  }

  void NoteMissingVillages() {
    const int wanted = std::clamp(o_.villages, 0, GeneratorOptions::kMaxVillages);
    if (wanted > 0 && Has(R::Wall) && Has(R::Floor) && int(p_.villages.size()) < wanted)
      notes.push_back("The field has room for " + std::to_string(p_.villages.size()) + " of the " +
                      std::to_string(wanted) + " villages.");
  }

  void Ruin(const House& house, Random& rnd) {
    std::vector<Point> wall;
    for (int y = house.y; y < house.y + house.height; ++y)
      for (int x = house.x; x < house.x + house.width; ++x)
        if (IsWallLike(p_.At(x, y))) wall.push_back({x, y});
    // A few neighbouring squares round the wall from one point on, and the floor inside them.
    const size_t start = size_t(rnd.Below(int(wall.size())));
    const Point from = wall[start];
    const int reach = rnd.Between(1, 2);
    for (int y = house.y; y < house.y + house.height; ++y)
      for (int x = house.x; x < house.x + house.width; ++x)
        if (std::abs(x - from.x) <= reach && std::abs(y - from.y) <= reach &&
            (IsWallLike(p_.At(x, y)) || rnd.Percent(50)))
          p_.At(x, y) = R::Rubble;
  }

  void BuildHouse(int village, int x0, int y0, int w, int h, const std::vector<int>& toWay) {
    for (int y = y0 - 1; y <= y0 + h; ++y)
      for (int x = x0 - 1; x <= x0 + w; ++x) p_.Marks(x, y) |= kYard;
    // One floor all through a house.
    const int16_t floor =
        int16_t(generate::Mix64(uint64_t(o_.seed) << 20 ^ uint64_t(p_.houses.size())) & 0xFF);
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const bool edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
        p_.variety[size_t(p_.I(x, y))] = floor;
        p_.At(x, y) = edge ? R::Wall : R::Floor;
        p_.Marks(x, y) = uint8_t((p_.Marks(x, y) & ~kYard) | kHouse);
      }
    // The door in the middle of the side nearest a road; windows along the others.
    struct Side {
      Point door, outside;
    };
    const Side sides[4] = {
        {{x0 + w / 2, y0}, {x0 + w / 2, y0 - 1}},
        {{x0 + w - 1, y0 + h / 2}, {x0 + w, y0 + h / 2}},
        {{x0 + (w - 1) / 2, y0 + h - 1}, {x0 + (w - 1) / 2, y0 + h}},
        {{x0, y0 + (h - 1) / 2}, {x0 - 1, y0 + (h - 1) / 2}},
    };
    int doorSide = 0;
    for (int s = 1; s < 4; ++s)
      if (toWay[size_t(p_.I(sides[s].outside.x, sides[s].outside.y))] <
          toWay[size_t(p_.I(sides[doorSide].outside.x, sides[doorSide].outside.y))])
        doorSide = s;
    const Point door = sides[doorSide].door;
    p_.At(door.x, door.y) = Has(R::Door) ? R::Door : R::Floor;
    if (Has(R::Window)) {
      for (int x = x0 + 1; x < x0 + w - 1; ++x)
        for (int y : {y0, y0 + h - 1})
          if ((x - x0) % 2 == 1 && std::abs(x - door.x) + std::abs(y - door.y) > 1 &&
              p_.At(x, y) == R::Wall)
            p_.At(x, y) = R::Window;
      for (int y = y0 + 1; y < y0 + h - 1; ++y)
        for (int x : {x0, x0 + w - 1})
          if ((y - y0) % 2 == 1 && std::abs(x - door.x) + std::abs(y - door.y) > 1 &&
              p_.At(x, y) == R::Wall)
            p_.At(x, y) = R::Window;
    }
    p_.houses.push_back({x0, y0, w, h, {x0 + w / 2, y0 + h / 2}, village});
  }

  // ---- Woods and fields ----
  // The `share` percent of the land in the squares `free` leaves, where `noise` is highest.
  void Patches(R role, int share, const std::vector<int>& value) {
    if (share <= 0) return;
    int land = 0;
    std::vector<int> free;
    for (int i = 0; i < int(p_.role.size()); ++i) {
      if (!IsWater(p_.role[size_t(i)])) ++land;
      if (p_.role[size_t(i)] == R::Open &&
          !(p_.marks[size_t(i)] & (kSetupBandA | kSetupBandB | kHouse | kYard)))
        free.push_back(i);
    }
    const int count = std::min<int>(int(free.size()), land * std::min(share, 100) / 100);
    auto higher = [&](int a, int b) {
      return value[size_t(a)] != value[size_t(b)] ? value[size_t(a)] > value[size_t(b)] : a < b;
    };
    std::nth_element(free.begin(), free.begin() + count, free.end(), higher);
    for (int k = 0; k < count; ++k) p_.role[size_t(free[size_t(k)])] = role;
  }

  void PlantWoodsAndFields() {
    const int woods = std::clamp(o_.woodsPercent, 0, 100);
    const int fields = std::clamp(o_.fieldsPercent, 0, 100 - woods);
    if (woods > 0 && !Has(R::Wood))
      notes.push_back("The terrain table has no wood tile: no woods.");
    if (fields > 0 && !Has(R::Field))
      notes.push_back("The terrain table has no field tile: no fields.");
    std::vector<int> value(p_.role.size());
    if (woods > 0 && Has(R::Wood)) {
      const ValueNoise big(o_.seed, kWoodsStream, 11), small(o_.seed, kWoodsStream + 1, 4);
      for (int y = 0; y < p_.h; ++y)
        for (int x = 0; x < p_.w; ++x)
          value[size_t(p_.I(x, y))] = 3 * big.At(x, y) + small.At(x, y);
      Patches(R::Wood, woods, value);
    }
    if (fields > 0 && Has(R::Field)) {
      // Fields come in rectangles of a farm's size, a little ragged.
      const ValueNoise blocks(o_.seed, kFieldsStream, 1), smooth(o_.seed, kFieldsStream + 1, 9);
      for (int y = 0; y < p_.h; ++y)
        for (int x = 0; x < p_.w; ++x)
          value[size_t(p_.I(x, y))] = 2 * blocks.At(x / 6, y / 5) + 2 * smooth.At(x, y);
      Patches(R::Field, fields, value);
    }
  }

  // ---- Reachability ----
  // Land a unit on foot cannot reach from the largest stretch of land gets a way in: the
  // fewest deep water or wall squares between them become a ford (or shallows) or a door.
  void JoinUnreachedLand() {
    for (int round = 0; round < 64; ++round) {
      std::vector<int> component(p_.role.size(), -1);
      std::vector<int> sizes;
      for (int i = 0; i < int(p_.role.size()); ++i) {
        if (component[size_t(i)] >= 0 || !Enterable(p_.role[size_t(i)])) continue;
        const int id = int(sizes.size());
        sizes.push_back(0);
        std::queue<int> q;
        q.push(i);
        component[size_t(i)] = id;
        while (!q.empty()) {
          const int s = q.front();
          q.pop();
          ++sizes[size_t(id)];
          for (int d = 0; d < 4; ++d) {
            const int nx = s % p_.w + kDx[d], ny = s / p_.w + kDy[d];
            if (!p_.In(nx, ny)) continue;
            const int n = p_.I(nx, ny);
            if (component[size_t(n)] >= 0 || !Enterable(p_.role[size_t(n)])) continue;
            component[size_t(n)] = id;
            q.push(n);
          }
        }
      }
      if (sizes.size() <= 1) return;
      const int main = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
      const int other = main == 0 ? 1 : 0;
      if (!OpenWay(component, other, main)) {
        notes.push_back("Some land could not be joined to the rest.");
        return;
      }
    }
  }

  // The fewest blocked squares from component `from` to `to` (0-1 breadth first), opened.
  bool OpenWay(const std::vector<int>& component, int from, int to) {
    const int n = int(p_.role.size());
    std::vector<int> dist(size_t(n), 1 << 29), back(size_t(n), -1);
    std::deque<int> q;
    for (int i = 0; i < n; ++i)
      if (component[size_t(i)] == from) {
        dist[size_t(i)] = 0;
        q.push_back(i);
      }
    int reached = -1;
    while (!q.empty()) {
      const int s = q.front();
      q.pop_front();
      if (component[size_t(s)] == to) {
        reached = s;
        break;
      }
      for (int d = 0; d < 4; ++d) {
        const int nx = s % p_.w + kDx[d], ny = s / p_.w + kDy[d];
        if (!p_.In(nx, ny)) continue;
        const int m = p_.I(nx, ny);
        const int step = Enterable(p_.role[size_t(m)]) ? 0 : 1;
        if (dist[size_t(s)] + step >= dist[size_t(m)]) continue;
        dist[size_t(m)] = dist[size_t(s)] + step;
        back[size_t(m)] = s;
        if (step)
          q.push_back(m);
        else
          q.push_front(m);
      }
    }
    if (reached < 0) return false;
    bool opened = false;
    for (int s = reached; s >= 0; s = back[size_t(s)]) {
      R& r = p_.role[size_t(s)];
      if (Enterable(r)) continue;
      if (r == R::Wall)
        r = Has(R::Door) ? R::Door : Has(R::Rubble) ? R::Rubble : R::Floor;
      else
        r = CrossingRole(false, PathRole());
      opened = Enterable(r);
      if (!opened) return false;
    }
    return opened;
  }

  // ---- Objectives ----
  void MarkObjectives() {
    if (!o_.objectives) return;
    if (p_.villages.empty() || p_.houses.empty()) {
      // The middle of the field: the open squares nearest to it.
      std::vector<int> squares;
      for (int i = 0; i < int(p_.role.size()); ++i)
        if (Enterable(p_.role[size_t(i)]) && !IsWater(p_.role[size_t(i)])) squares.push_back(i);
      auto dist = [&](int i) {
        const int dx = i % p_.w - p_.w / 2, dy = i / p_.w - p_.h / 2;
        return dx * dx + dy * dy;
      };
      std::stable_sort(squares.begin(), squares.end(),
                       [&](int a, int b) { return dist(a) < dist(b); });
      squares.resize(std::min<size_t>(squares.size(), 9));
      for (int i : squares) p_.marks[size_t(i)] |= kObjective1 | kObjective2;
      if (!squares.empty())
        victorySquares_.push_back({squares.front() % p_.w, squares.front() / p_.w});
      notes.push_back("No village: the objectives lie in the middle of the field.");
      return;
    }
    // The village nearest the middle holds the first objective, the next the second.
    std::vector<size_t> order(p_.villages.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto dist = [&](size_t i) {
      const int dx = p_.villages[i].x - p_.w / 2, dy = p_.villages[i].y - p_.h / 2;
      return dx * dx + dy * dy;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return dist(a) < dist(b); });
    const size_t second = order.size() > 1 ? order[1] : order[0];
    for (const House& h : p_.houses) {
      uint8_t bits = 0;
      if (size_t(h.village) == order[0]) bits |= kObjective1;
      if (size_t(h.village) == second) bits |= kObjective2;
      for (int y = h.y + 1; y < h.y + h.height - 1; ++y)
        for (int x = h.x + 1; x < h.x + h.width - 1; ++x) p_.Marks(x, y) |= bits;
      victorySquares_.push_back(h.victory);
    }
  }

  const GeneratorOptions& o_;
  TerrainRoles usable_;
  RoleTiles tiles_;
  Plan p_;
  bool coastNorth_ = true;
  int setupDepth_ = 0;  // the setup bands' columns, before their edge wanders
  int coastRows_ = 0;
  std::vector<Point> victorySquares_;
};

// ---- From the plan to the field ----------------------------------------------------------

// The frame's square (fx, fy) on the field.
struct FrameTurn {
  bool across = true;  // the sides face each other across the columns (west and east)
  bool mirrored = false;
  int width = 0, height = 0;  // the field's
  Point ToField(int fx, int fy) const {
    Point p = across ? Point{fx, fy} : Point{fy, fx};
    if (mirrored) {
      if (across)
        p.x = width - 1 - p.x;
      else
        p.y = height - 1 - p.y;
    }
    return p;
  }
};

// The directions to neighbours that `joins` accepts, on the field's grid.
template <class Joins>
uint8_t NeighbourDirections(const std::vector<R>& roles, int w, int h, int x, int y,
                            Joins&& joins) {
  uint8_t bits = 0;
  for (int d = 0; d < 4; ++d) {
    const int nx = x + kDx[d], ny = y + kDy[d];
    if (nx >= 0 && ny >= 0 && nx < w && ny < h && joins(roles[size_t(nx * h + ny)]))
      bits |= uint8_t(1 << d);
  }
  return bits;
}

uint8_t Opposite(uint8_t one) { return uint8_t(((one << 2) | (one >> 2)) & 15); }

// A way's end, or a way met by one only from the field's edge, runs on straight.
uint8_t StraightenEnd(uint8_t bits) {
  if (bits == generate::kNorth || bits == generate::kEast || bits == generate::kSouth ||
      bits == generate::kWest)
    return uint8_t(bits | Opposite(bits));
  if (bits == 0) return generate::kEast | generate::kWest;
  return bits;
}

}  // namespace

Landscape GenerateLandscape(const GeneratorOptions& options, const TerrainRoles& roles,
                            const std::vector<CTerrain>& terrainTypes) {
  using Size = DrawDialogsUi::FieldSize;
  GeneratorOptions o = options;
  o.width = std::clamp(o.width, Size::kMinWidth, Size::kMaxWidth);
  o.height = std::clamp(o.height, Size::kMinHeight, Size::kMaxHeight);

  Landscape out;
  out.width = o.width;
  out.height = o.height;
  out.field.SetDefaults();

  // The sides face each other across the longer way of the field, or either way on a
  // square one.
  Random layout(o.seed, kLayoutStream);
  FrameTurn turn;
  turn.width = o.width;
  turn.height = o.height;
  turn.across = o.width != o.height ? o.width > o.height : layout.Percent(50);
  turn.mirrored = layout.Percent(50);
  const int frameW = turn.across ? o.width : o.height;
  const int frameH = turn.across ? o.height : o.width;

  LandscapeMaker maker(o, roles, terrainTypes, frameW, frameH);
  const RoleTiles& tiles = maker.Tiles();
  if (!maker.Has(R::Open)) {
    out.notes = maker.notes;
    out.notes.push_back("The terrain table has no open ground tile: no landscape.");
    return out;
  }
  maker.Make();
  out.notes = maker.notes;
  Plan& plan = maker.plan();

  // The plan's roles and marks on the field's grid, column by column like the planes.
  const int w = o.width, h = o.height;
  std::vector<R> role(size_t(w * h), R::Open);
  std::vector<uint8_t> marks(size_t(w * h), 0);
  std::vector<int16_t> picks(size_t(w * h), -1);
  for (int fy = 0; fy < frameH; ++fy)
    for (int fx = 0; fx < frameW; ++fx) {
      const Point p = turn.ToField(fx, fy);
      role[size_t(p.x * h + p.y)] = plan.At(fx, fy);
      marks[size_t(p.x * h + p.y)] = plan.Marks(fx, fy);
      picks[size_t(p.x * h + p.y)] = plan.variety[size_t(plan.I(fx, fy))];
    }

  CField& f = out.field;
  f.terrain.fill(tiles.Plain(R::Open, 0));
  const ValueNoise variety(o.seed, kVarietyStream, 5);
  int setup[2] = {0, 0};
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const R r = role[size_t(x * h + y)];
      const uint8_t m = marks[size_t(x * h + y)];
      auto directions = [&](auto&& joins) { return NeighbourDirections(role, w, h, x, y, joins); };
      int32_t tile;
      switch (r) {
        case R::Road:
        case R::Path:
        case R::Bridge:
        case R::Ford: {
          const uint8_t bits = StraightenEnd(directions([](R n) { return IsWay(n); }));
          tile = tiles.Oriented(r, bits);
          break;
        }
        case R::Wall:
        case R::Window:
        case R::Door:
          // A wall runs on into the rubble of its broken part.
          tile = tiles.Oriented(r, directions([](R n) { return IsWallLike(n) || n == R::Rubble; }));
          break;
        case R::Shore: {
          uint8_t bits = directions([](R n) { return IsWater(n); });
          if (!bits) {
            // Water only across a corner.
            for (int d = 0; d < 4 && !bits; ++d) {
              const int e = (d + 1) % 4;
              const int nx = x + kDx[d] + kDx[e], ny = y + kDy[d] + kDy[e];
              if (nx >= 0 && ny >= 0 && nx < w && ny < h && IsWater(role[size_t(nx * h + ny)]))
                bits = uint8_t((1 << d) | (1 << e));
            }
          }
          tile = tiles.Oriented(r, bits);
          break;
        }
        default: {
          const int16_t pick = picks[size_t(x * h + y)];
          tile = tiles.Plain(r, pick >= 0 ? pick : variety.At(x, y));
          break;
        }
      }
      f.SetTerrain(x, y, tile);
      if (m & kHouse) f.SetBuilding(x, y, true);
      const bool ground = r == R::Open || r == R::Road || r == R::Path;
      if (ground && (m & kSetupBandA)) {
        f.SetArea(x, y, CField::kSetupA, true);
        ++setup[0];
      }
      if (ground && (m & kSetupBandB)) {
        f.SetArea(x, y, CField::kSetupB, true);
        ++setup[1];
      }
      if (m & kObjective1) {
        f.SetArea(x, y, CField::kObjectiveA1, true);
        f.SetArea(x, y, CField::kObjectiveB1, true);
      }
      if (m & kObjective2) {
        f.SetArea(x, y, CField::kObjectiveA2, true);
        f.SetArea(x, y, CField::kObjectiveB2, true);
      }
    }
  // Victory points enough for the goal a new scenario sets (100 a side), shared by the
  // villages' houses.
  const auto& victory = maker.VictorySquares();
  if (!victory.empty()) {
    const int each = std::min(250, (120 + int(victory.size()) - 1) / int(victory.size()));
    for (const Point& v : victory) {
      const Point p = turn.ToField(v.x, v.y);
      f.SetVictoryPointsA(p.x, p.y, each);
      f.SetVictoryPointsB(p.x, p.y, each);
    }
  }
  if (o.setupAreas && std::min(setup[0], setup[1]) < kRosterSlots)
    out.notes.push_back("The field is too small for a full army of " +
                        std::to_string(kRosterSlots) +
                        " units on each side: the setup areas hold " + std::to_string(setup[0]) +
                        " and " + std::to_string(setup[1]) + " squares.");
  return out;
}

}  // namespace ov
