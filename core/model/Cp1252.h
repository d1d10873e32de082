#pragma once
// The files' single-byte code page (Windows-1252) and Unicode.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ov {

// The code point of a single-byte character; undefined bytes map to U+FFFD.
char32_t Cp1252ToUnicode(uint8_t c);
// The single-byte character of a code point, or '?' when the code page lacks it.
uint8_t UnicodeToCp1252(char32_t u);
// `n` characters of little-endian UTF-16 at `utf16` into `out`, one byte each as
// UnicodeToCp1252 gives it.
void WideToCp1252(const uint8_t* utf16, std::size_t n, char* out);
// Whether a code point can be stored as one byte of file text: a character of the code page,
// or U+0081, U+008D, U+008F, U+0090 or U+009D, which stand for the five bytes it leaves
// undefined (so that every byte read from a file goes back unchanged).
bool StorableInCp1252(char32_t u);

}  // namespace ov
