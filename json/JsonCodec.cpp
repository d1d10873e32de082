/*
 * Converts stored values to JSON form and back, and lays a JSON document out as text. Strings pass
 * through code points in both directions, one stored byte for each code point, and integers are
 * range-checked as 64-bit values. Refusals go through KeyPath::Fail, which throws, so the code
 * after a failed check does not run. The layout comes from a recursive function that appends to
 * one string and picks a form for each array.
 */
#include "JsonCodec.h"

#include <algorithm>
#include <cstdio>

#include "model/Cp1252.h"

namespace ov::tool {
namespace {

// Cp1252ToUnicode gives U+FFFD for a byte without a character. ToUtf8 and FromUtf8 share this
// test, so a byte such as 0x81 becomes U+0081 and comes back as 0x81.
bool UndefinedInCodePage(uint8_t b) {
  return b >= 0x80 && b < 0xA0 && Cp1252ToUnicode(b) == 0xFFFD;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The parser has already checked that strings are well-formed UTF-8.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b = byte(i);
  // The lead byte alone tells how many continuation bytes follow, so the input must be
  // well-formed; the loop still stops at the string's end.
  int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (; extra > 0 && i < s.size(); --extra, ++i) u = (u << 6) | (byte(i) & 0x3F);
  return u;
}

// Plain values and arrays of them on one line, with a space after each comma.
std::string Inline(const Json& j) {
  if (!j.is_array()) return j.dump();
  std::string text = "[";
  for (std::size_t i = 0; i < j.size(); ++i) text += (i ? ", " : "") + Inline(j[i]);
  return text + "]";
}

// Pretty applies this to an array's elements, which admits one further level: [[1, 2], [3, 4]]
// counts as flat there, while an object inside rules it out.
bool IsFlat(const Json& j) {
  if (!j.is_array()) return !j.is_object();
  return std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_primitive(); });
}

void Pretty(const Json& j, int indent, std::string& out) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      if (!first) out += ",\n";
      first = false;
      out += inner + Json(key).dump() + ": ";
      Pretty(value, indent + 2, out);
    }
    out += "\n" + pad + "}";
    return;
  }
  if (!j.is_array()) {
    out += j.dump();
    return;
  }
  if (j.empty()) {
    out += "[]";
    return;
  }
  const bool flat = std::all_of(j.begin(), j.end(), IsFlat);
  if (flat) {
    const std::string spaced = Inline(j);
    // The limit counts the bytes of the value alone, without its indentation or key. A longer flat
    // array of at most 80 elements falls through to one element per line.
    if (spaced.size() <= 100) {
      out += spaced;
      return;
    }
    // Battlefield planes: one line per battlefield column of 80 squares.
    if (j.size() > 80) {
      out += "[\n";
      for (std::size_t i = 0; i < j.size(); ++i) {
        // 200 values give lines of 80, 80 and 40; the comma after a full line is written before
        // the break.
        if (i % 80 == 0)
          out += (i ? ",\n" : "") + inner;
        else
          out += ", ";
        out += Inline(j[i]);
      }
      out += "\n" + pad + "]";
      return;
    }
  }
  out += "[\n";
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (i) out += ",\n";
    out += inner;
    Pretty(j[i], indent + 2, out);
  }
  out += "\n" + pad + "]";
}

}  // namespace

std::string KeyPath::Text() const {
  std::string text;
  if (parent) text = parent->Text();
  if (index >= 0) {
    text += '[';
    text += std::to_string(index);
    text += ']';
  } else if (!key.empty()) {
    if (!text.empty()) text += ".";
    text += key;
  }
  return text;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    AppendUtf8(out, UndefinedInCodePage(b) ? char32_t(b) : Cp1252ToUnicode(b));
  }
  return out;
}

std::string FromUtf8(std::string_view utf8, const KeyPath& where) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t u = NextCodePoint(utf8, i);
    uint8_t b;
    // The u < 0x100 test must come before the cast: U+0181 would otherwise shrink to 0x81 and pass
    // as that byte.
    if (u < 0x100 && UndefinedInCodePage(static_cast<uint8_t>(u))) {
      b = static_cast<uint8_t>(u);
    } else {
      b = UnicodeToCp1252(u);
      // A '?' that did not come from U+003F is taken to mean that UnicodeToCp1252 found no match.
      if (b == '?' && u != U'?') {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(u));
        where.Fail(std::string("the character ") + hex + " is not in the files' code page");
      }
    }
    out += static_cast<char>(b);
  }
  return out;
}

int64_t ReadInteger(const Json& j, const KeyPath& where, int64_t lo, int64_t hi) {
  if (!j.is_number_integer()) where.Fail("must be a whole number");
  const auto range = [&] {
    return " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
  };
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    // Compared as unsigned, so a value above the int64_t range is refused rather than wrapped to a
    // negative one. The hi < 0 test comes first because a negative hi would cast to a huge bound.
    if (hi < 0 || u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo)))
      where.Fail(std::to_string(u) + range());
    return static_cast<int64_t>(u);
  }
  const int64_t v = j.get<int64_t>();
  if (v < lo || v > hi) where.Fail(std::to_string(v) + range());
  return v;
}

// Missing keys are reported in the order of `names`, before unknown ones; the first fault ends the
// check.
void CheckKeys(const Json& j, const std::vector<std::string_view>& names, const KeyPath& where) {
  if (!j.is_object()) where.Fail("must be an object");
  for (std::string_view name : names)
    if (!j.contains(std::string(name))) where.Key(name).Fail("missing key");
  for (const auto& [key, value] : j.items())
    if (std::find(names.begin(), names.end(), key) == names.end())
      where.Key(key).Fail("unknown key");
}

std::string PrettyJson(const Json& j) {
  std::string out;
  Pretty(j, 0, out);
  out += "\n";
  return out;
}

}  // namespace ov::tool
