#pragma once
// The files' single-byte code page (Windows-1252) and Unicode.

#include <cstdint>
#include <string>

namespace ov {

// The code point of a single-byte character; undefined bytes map to U+FFFD.
char32_t Cp1252ToUnicode(uint8_t c);
// The single-byte character of a code point, or '?' when the code page lacks it.
uint8_t UnicodeToCp1252(char32_t u);

}  // namespace ov
