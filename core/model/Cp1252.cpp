#include "model/Cp1252.h"

#include <array>

namespace ov {
namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char16_t kLowestHigh = 0x0152;
constexpr char16_t kHighestHigh = 0x2122;
static_assert([] {
  for (char16_t u : kHigh)
    if (u != 0 && (u < kLowestHigh || u > kHighestHigh)) return false;
  return true;
}());

}  // namespace

char32_t Cp1252ToUnicode(uint8_t c) {
  if (c < 0x80 || c >= 0xA0) return c;
  char16_t u = kHigh[c - 0x80];
  return u ? u : 0xFFFD;
}

uint8_t UnicodeToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<uint8_t>(u);
  // Every character of the table lies in 0x0152..0x2122; a wide string of any other text is
  // read without a search for each character.
  if (u < kLowestHigh || u > kHighestHigh) return '?';
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] != 0 && kHigh[i] == u) return static_cast<uint8_t>(0x80 + i);
  return '?';
}

void WideToCp1252(const uint8_t* utf16, std::size_t n, char* out) {
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<char>(UnicodeToCp1252(char16_t(utf16[2 * i] | utf16[2 * i + 1] << 8)));
}

bool StorableInCp1252(char32_t u) {
  if (u >= 0x80 && u <= 0x9F) return true;  // the code page's own or an undefined byte
  return u == '?' || UnicodeToCp1252(u) != '?';
}

}  // namespace ov
