#include "TemplateScenario.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "model/COVDoc.h"
#include "platform/Platform.h"

namespace ov {
namespace {

constexpr int kSide = 40;

// The landscape is first laid out as kinds of ground, one character a square, and then each
// square gets the tile that fits its neighbours: roads and walls join up, banks follow the water.
//   .  grass                ,  long grass
//   f  light forest         F  heavy forest      b  bushes
//   w  shallow water        W  deep water        R  reeds             L  lily pads
//   r  road                 t  dirt track        B  bridge            q  cobblestones
//   #  wall                 o  window            d  door              _  tiled floor
//   =  wooden floor         c  carpet            S  stairs            x  rubble
//   X  brick rubble         O  crater            k  boulders          %  rough ground
//   h  hedge                n  fence             p  wheat field       v  flower bed
//   u  sandbags             l  fallen logs
using Plan = std::array<std::array<char, kSide>, kSide>;  // [y][x]

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// 0..1, the same for the same square and seed.
double Chance(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0; }

// Smooth value noise with cells of `cell` squares, for patches that look grown rather than random.
double Patch(int x, int y, int cell, uint32_t seed) {
  const int cx = x / cell, cy = y / cell;
  const double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
  auto corner = [&](int i, int j) { return Chance(cx + i, cy + j, seed); };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
  const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

bool Inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

bool IsWater(char c) { return c == 'w' || c == 'W' || c == 'R' || c == 'L'; }
bool IsWall(char c) { return c == '#' || c == 'o' || c == 'd'; }
bool IsRoad(char c) { return c == 'r' || c == 'B'; }
bool IsTrack(char c) { return c == 't'; }
// Squares under a roof: the walls and floors of the standing houses.
bool IsIndoors(char c) { return IsWall(c) || c == '_' || c == '=' || c == 'c' || c == 'S'; }
// Ground that gives way to a bank tile where it meets water.
bool IsBankable(char c) { return c == '.' || c == ',' || c == 'f' || c == 'b'; }

void Fill(Plan& p, int x0, int y0, int x1, int y1, char c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Inside(x, y)) p[y][x] = c;
}

// A wood: an irregular blob of light forest round a heavy core.
void Wood(Plan& p, double cx, double cy, double rx, double ry, uint32_t seed) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy + (Patch(x, y, 3, seed) - 0.5) * 0.9;
      if (d < 0.45)
        p[y][x] = 'F';
      else if (d < 1.0)
        p[y][x] = 'f';
      else if (d < 1.25 && Chance(x, y, seed + 1) < 0.35)
        p[y][x] = 'b';
    }
}

// A building: walls round a floor; openings are squares of the outline that are something else
// (a window, a door, or rubble where a wall has fallen).
struct Opening {
  int x, y;
  char kind;
};
void Building(Plan& p, int x0, int y0, int x1, int y1, char floor,
              std::initializer_list<Opening> openings) {
  Fill(p, x0, y0, x1, y1, '#');
  Fill(p, x0 + 1, y0 + 1, x1 - 1, y1 - 1, floor);
  for (const Opening& o : openings) p[o.y][o.x] = o.kind;
}

// The river's water per row: first and last water column; the middle is deep where it is wide.
struct Reach {
  int y0, y1, left, right;
};
constexpr Reach kRiver[] = {
    {0, 6, 27, 32},   {7, 11, 28, 33},  {12, 22, 29, 34}, {23, 26, 28, 33},
    {27, 29, 27, 32}, {30, 35, 25, 33}, {36, 39, 26, 31},
};
// The ruined house, which has lost its roof.
constexpr int kRuinX0 = 15, kRuinY0 = 31, kRuinX1 = 20, kRuinY1 = 35;
constexpr int kRoadRow = 20;      // the east-west road, over the bridge
constexpr int kVillageRoad = 12;  // the road south and the track north leave the road here

Plan Layout() {
  Plan p;
  for (auto& row : p) row.fill('.');

  // Ground cover: patches of long grass in the open.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (Patch(x, y, 5, 11) > 0.72) p[y][x] = ',';

  // Lone trees and shrubs in the open.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double c = Chance(x, y, 13);
      if (c < 0.015)
        p[y][x] = 'f';
      else if (c < 0.035)
        p[y][x] = 'b';
    }

  // Woods: a large one north-east of the river, one in the south-west and a copse by the river.
  Wood(p, 39.0, 2.0, 6.5, 8.5, 21);
  Wood(p, 1.0, 37.0, 7.5, 6.0, 22);
  Wood(p, 37.0, 30.5, 3.2, 3.5, 23);
  Wood(p, 21.5, 4.0, 2.2, 1.8, 24);

  // Fields north of the village, behind a hedge, with a farm track between them.
  Fill(p, 1, 2, 10, 8, 'p');
  Fill(p, 14, 2, 18, 7, 'p');
  Fill(p, 0, 10, 10, 10, 'h');
  Fill(p, 14, 9, 20, 9, 'h');
  Fill(p, 1, 1, 10, 1, ',');

  // The river, deep in its middle.
  for (const Reach& r : kRiver)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.left; x <= r.right; ++x) {
        const bool deep = r.right - r.left >= 5 && x >= r.left + 2 && x <= r.right - 2;
        p[y][x] = deep ? 'W' : 'w';
      }
  // The pool in the south: the deep channel runs through it, reeds and lily pads in its shallows.
  for (int y = 30; y <= 35; ++y)
    for (int x = 25; x <= 33; ++x) {
      const bool channel = x >= 29 && x <= 30 + (y == 32 || y == 33);
      if (channel)
        p[y][x] = 'W';
      else if (x <= 26 || x >= 32 || y == 30 || y == 35)
        p[y][x] = Chance(x, y, 31) < 0.3 ? 'R' : Chance(x, y, 32) < 0.3 ? 'L' : 'w';
      else
        p[y][x] = 'w';
    }

  // The village round the crossroads: four houses, a ruin, gardens.
  Fill(p, 3, 12, 22, 28, '.');
  Building(p, 4, 13, 10, 18, '_',
           {{6, 13, 'o'}, {8, 13, 'o'}, {4, 15, 'o'}, {10, 16, 'o'}, {7, 18, 'd'}});
  Building(p, 15, 14, 21, 18, '=',
           {{17, 14, 'o'}, {19, 14, 'o'}, {15, 16, 'o'}, {21, 16, 'o'}, {18, 18, 'd'}});
  Building(p, 4, 22, 9, 27, '_', {{7, 22, 'd'}, {4, 24, 'o'}, {9, 25, 'o'}, {6, 27, 'o'}});
  Fill(p, 6, 24, 7, 25, 'c');
  Building(
      p, 15, 22, 23, 28, '_',
      {{17, 22, 'd'}, {21, 22, 'o'}, {23, 24, 'o'}, {23, 26, 'o'}, {16, 28, 'o'}, {21, 28, 'o'}});
  Fill(p, 19, 22, 19, 28, '#');  // a wall between the two rooms, with a door
  p[25][19] = 'd';
  Fill(p, 20, 23, 22, 27, '=');
  p[27][22] = 'S';
  // Paths from the doors to the road.
  p[19][7] = 'q';
  p[19][18] = 'q';
  p[21][7] = 'q';
  p[21][17] = 'q';
  // Gardens: a hedge and flower beds behind the north-east house, a fence round the south-west one.
  Fill(p, 15, 12, 21, 12, 'h');
  p[13][16] = 'v';
  p[13][20] = 'v';
  Fill(p, 3, 29, 10, 29, 'n');
  Fill(p, 3, 22, 3, 28, 'n');
  p[28][7] = 'v';
  // A ruined house south of the village: broken walls, rubble on its floor and before it.
  Building(p, kRuinX0, kRuinY0, kRuinX1, kRuinY1, '_',
           {{17, 31, 'X'}, {20, 33, 'X'}, {18, 35, 'X'}, {15, 34, 'X'}});
  p[32][16] = 'X';
  p[33][17] = 'X';
  p[34][19] = 'X';
  p[36][18] = 'x';
  p[32][22] = 'k';
  // Trees and shrubs in the gardens.
  for (const auto& [x, y, c] : {std::tuple{2, 12, 'f'},
                                {13, 13, 'f'},
                                {22, 13, 'b'},
                                {3, 19, 'b'},
                                {11, 24, 'f'},
                                {14, 26, 'b'},
                                {2, 25, 'f'},
                                {22, 19, 'b'},
                                {10, 21, 'b'}})
    p[y][x] = c;

  // Roads: east-west over the bridge, south from the village; a track north to the fields and
  // a logging track into the north-eastern wood.
  for (int x = 0; x < kSide; ++x) p[kRoadRow][x] = IsWater(p[kRoadRow][x]) ? 'B' : 'r';
  Fill(p, kVillageRoad, kRoadRow + 1, kVillageRoad, kSide - 1, 'r');
  Fill(p, kVillageRoad, 0, kVillageRoad, kRoadRow - 1, 't');
  Fill(p, 37, 12, 37, kRoadRow - 1, 't');
  p[11][36] = 'l';
  p[11][38] = 'l';

  // A rocky outcrop each side of the logging track.
  for (const auto& [x, y, c] : {std::tuple{38, 13, '%'},
                                {39, 13, '%'},
                                {38, 14, 'k'},
                                {39, 14, '%'},
                                {39, 15, 'k'},
                                {38, 15, '%'},
                                {35, 15, '%'},
                                {35, 16, 'k'},
                                {36, 16, '%'}})
    p[y][x] = c;

  // The fight for the bridge has left its marks: craters, and sandbags at its east end.
  p[17][25] = 'O';
  p[23][24] = 'O';
  p[24][37] = 'O';
  p[19][36] = 'u';
  p[19][38] = 'u';
  p[21][36] = 'u';
  return p;
}

enum Dir : int { N = 1, E = 2, S = 4, W = 8 };

// Which of the four neighbours satisfy `joins`; off the field counts as joining, so a road runs
// on past the edge.
template <class Pred>
int Mask(const Plan& p, int x, int y, Pred joins, bool edgesJoin) {
  auto j = [&](int nx, int ny) { return Inside(nx, ny) ? joins(p[ny][nx]) : edgesJoin; };
  return (j(x, y - 1) ? N : 0) | (j(x + 1, y) ? E : 0) | (j(x, y + 1) ? S : 0) |
         (j(x - 1, y) ? W : 0);
}

int RoadTile(int mask) {
  switch (mask) {
    case N | S:
    case N:
    case S:
      return 12;
    case E | W:
    case E:
    case W:
      return 13;
    case N | E:
      return 14;
    case E | S:
      return 15;
    case S | W:
      return 16;
    case W | N:
      return 17;
    case E | S | W:
      return 40;
    case N | S | W:
      return 41;
    case N | E | W:
      return 42;
    case N | E | S:
      return 43;
    default:
      return 18;
  }
}

int TrackTile(int mask) {
  switch (mask) {
    case N | S:
    case N:
    case S:
      return 80;
    case E | W:
    case E:
    case W:
      return 81;
    case N | E:
      return 82;
    case E | S:
      return 83;
    case S | W:
      return 84;
    case W | N:
      return 85;
    default:
      return 86;
  }
}

int WallTile(int mask) {
  switch (mask) {
    case E | W:
    case E:
    case W:
      return 23;
    case N | S:
    case N:
    case S:
      return 24;
    case N | E:
      return 25;
    case E | S:
      return 26;
    case S | W:
      return 27;
    case W | N:
      return 28;
    case E | S | W:
      return 90;
    case N | S | W:
      return 91;
    case N | E | W:
      return 92;
    case N | E | S:
      return 93;
    case N | E | S | W:
      return 68;
    default:
      return 29;
  }
}

// The bank tile of a land square by the water around it, or -1 when it does not touch water.
int BankTile(const Plan& p, int x, int y) {
  auto w = [&](int dx, int dy) { return Inside(x + dx, y + dy) && IsWater(p[y + dy][x + dx]); };
  const bool n = w(0, -1), e = w(1, 0), s = w(0, 1), west = w(-1, 0);
  if (n && e) return 72;  // only the south-west corner is land
  if (s && e) return 73;
  if (s && west) return 70;
  if (n && west) return 71;
  if (n) return 50;
  if (e) return 51;
  if (s) return 52;
  if (west) return 53;
  if (w(1, -1)) return 54;
  if (w(1, 1)) return 55;
  if (w(-1, 1)) return 56;
  if (w(-1, -1)) return 57;
  return -1;
}

// The last five craters of the sheet's crater row are dug into grass.
constexpr int kGrassCraters = 315;

// Plain grass, now and then with flowers (the two tiles join without a seam).
int GrassTile(int x, int y) { return Chance(x, y, 51) < 0.07 ? 3 : 0; }

int TileFor(const Plan& p, int x, int y) {
  const char c = p[y][x];
  if (IsBankable(c)) {
    const int bank = BankTile(p, x, y);
    if (bank >= 0) return bank;
  }
  switch (c) {
    case '.':
      return GrassTile(x, y);
    case ',':
      return 1;
    case 'f':
      return 8;
    case 'F':
      return 9;
    case 'b':
      return 48;
    case 'w':
      return 10;
    case 'W':
      return 11;
    case 'R':
      return 97;
    case 'L':
      return 98;
    case 'r':
      return RoadTile(Mask(
          p, x, y, [](char n) { return IsRoad(n) || IsTrack(n); }, true));
    case 't':
      return TrackTile(Mask(
          p, x, y, [](char n) { return IsRoad(n) || IsTrack(n); }, true));
    case 'B':
      return Mask(p, x, y, IsRoad, false) & (N | S) ? 19 : 20;
    case 'q':
      return 44;
    case '#':
      return WallTile(Mask(p, x, y, IsWall, false));
    case 'o':
      return Mask(p, x, y, IsWall, false) & (E | W) ? 30 : 31;
    case 'd':
      return Mask(p, x, y, IsWall, false) & (E | W) ? 32 : 33;
    case '_':
      return 21;
    case '=':
      return 22;
    case 'c':
      return 95;
    case 'S':
      return 94;
    case 'x':
      return 34;
    case 'X':
      return 69;
    case 'O':
      return kGrassCraters + static_cast<int>(Hash(x, y, 61) % 5);
    case 'k':
      return 36;
    case '%':
      return 7;
    case 'h':
      return 49;
    case 'n':
      return Mask(
                 p, x, y, [](char n) { return n == 'n'; }, false) &
                     (N | S)
                 ? 63
                 : 62;
    case 'p':
      return 47;
    case 'v':
      return 89;
    case 'u':
      return Mask(
                 p, x, y, [](char n) { return n == 'u'; }, false) &
                     (N | S)
                 ? 75
                 : 74;
    case 'l':
      return 67;
    default:
      return 0;
  }
}

// Collects what the scenario writer would tell the user.
class MessageCatcher : public DialogUi {
 public:
  operator ov::Platform() { return ov::Platform::Of(*this); }
  void ShowMessage(const std::string& text) override { message = text; }
  std::string message;
};

}  // namespace

void PaintTemplateBattlefield(COVDoc& doc) {
  const Plan plan = Layout();
  doc.fieldWidth = kSide;
  doc.fieldHeight = kSide;
  doc.ComputeSizes();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      doc.battlefield.SetTerrain(x, y, TileFor(plan, x, y));
      const bool ruin = x >= kRuinX0 && x <= kRuinX1 && y >= kRuinY0 && y <= kRuinY1;
      doc.battlefield.SetBuilding(x, y, IsIndoors(plan[y][x]) && !ruin);
    }
}

bool WriteTemplateScenario(const std::string& path, std::string* error) {
  MessageCatcher platform;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  COVDoc doc(platform, folder.string());
  // Fixed army names keep the file the same from build to build.
  doc.armyNameA = "Div. 1";
  doc.armyNameB = "Div. 2";
  doc.armyName = doc.armyNameA;
  try {
    FillTemplateTerrain(doc);
    FillTemplateWeapons(doc);
    FillTemplateUnits(doc);
  } catch (const std::logic_error& e) {
    if (error) *error = e.what();
    return false;
  }
  PaintTemplateBattlefield(doc);
  if (!doc.WriteScenario(path)) {
    if (error) *error = platform.message.empty() ? "cannot write " + path : platform.message;
    return false;
  }
  return true;
}

}  // namespace ov
