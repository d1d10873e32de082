#pragma once
// The meanings of a square's stored bytes that the comparison tells apart, each read from
// the square as one number: terrain, the flags, the objects. A change of a square keeps
// the two numbers and turns them into text only when it is listed, so a battlefield changed
// everywhere costs a few bytes a square. Messages are texts and are not among them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CField;

namespace ov {

struct SquareAspect {
  std::string_view field;  // as the listing names it: "terrain", "fog", "setupA"
  std::string_view plane;  // the plane of the file that holds it: "areaFlags"
  int32_t (*read)(const CField& field, int index);  // the value of the square at `index`
  std::string (*text)(int32_t value);               // a value as the listing prints it
  // No two values print alike, so values compare as numbers (a portal's target prints
  // "none" whenever one of its coordinates says so).
  bool distinctTexts;
};

inline constexpr std::size_t kSquareAspectCount = 16;

// In the order the listing gives them.
const std::array<SquareAspect, kSquareAspectCount>& SquareAspects();

// A square as the listing names it: "(3,4)".
std::string ListedSquare(int x, int y);

}  // namespace ov
