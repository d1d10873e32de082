#include "ColourSchemes.h"

#include <algorithm>
#include <cmath>

#include "DefaultArt.h"

namespace ov {
namespace {

struct Rgb {
  double r, g, b;
};

Rgb FromHex(uint32_t c) {
  return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)};
}

uint32_t ToHex(Rgb c) {
  auto q = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Body colours, chosen to stay apart on a small sprite: column k mod 16 of the swatches.
constexpr std::array<uint32_t, 16> kBodies = {
    0x6B7F3A,  // olive (the base scheme)
    0xB02A24,  // red
    0x2C56B4,  // blue
    0x2F8F33,  // green
    0xD2B22A,  // yellow
    0xD9701E,  // orange
    0x7A3A9E,  // purple
    0x25A7B0,  // cyan
    0xC8C8C4,  // white
    0x3A3A40,  // black
    0x7C4E2A,  // brown
    0xD9649A,  // pink
    0x1E2C6E,  // navy
    0xBFA06A,  // desert
    0x1A5E48,  // forest
    0x73192E,  // maroon
};

// The base scheme's column holds olive only in scheme 0; its other rows get bodies of their own,
// or a unit drawn mostly in body colours would look the same in them as in the base scheme.
constexpr std::array<uint32_t, 3> kOliveColumnBodies = {
    0x6E86A8,  // slate
    0x4E8C8C,  // teal
    0xB49A7A,  // dust
};

// Trims: row k div 16 of the swatches. Row 0 is a muted tone of the body itself.
enum class Trim { muted, black, white, gold };

}  // namespace

std::array<ColourSchemes::Scheme, 64> ColourSchemes::All() {
  std::array<Scheme, 64> schemes{};
  schemes[0] = art::kBaseColours;
  for (int k = 1; k < 64; ++k) {
    const Trim trim = static_cast<Trim>(k / 16);
    // Each swatch row also shifts the body a little, so no two schemes share a body colour.
    Rgb body = FromHex(k % 16 == 0 ? kOliveColumnBodies[static_cast<std::size_t>(k / 16 - 1)]
                                   : kBodies[static_cast<std::size_t>(k % 16)]);
    if (trim == Trim::black) body = Mix(body, kWhite, 0.18);
    if (trim == Trim::white) body = Mix(body, kBlack, 0.22);
    if (trim == Trim::gold) body = Mix(body, Rgb{128, 128, 128}, 0.25);
    Rgb second;
    switch (trim) {
      case Trim::muted:
        second = Mix(Mix(body, Rgb{128, 120, 100}, 0.55), kWhite, 0.15);
        break;
      case Trim::black:
        second = {62, 62, 68};
        break;
      case Trim::white:
        second = {214, 214, 206};
        break;
      case Trim::gold:
        second = {204, 160, 48};
        break;
    }
    const bool lightBody = Luma(body) > 150;
    const Rgb marking =
        lightBody ? Rgb{40, 40, 44} : (trim == Trim::gold ? Rgb{240, 240, 232} : Rgb{236, 214, 70});
    const Rgb glow = Mix(body, kWhite, 0.55);
    Scheme& s = schemes[static_cast<std::size_t>(k)];
    s[art::primaryLight] = ToHex(Mix(body, kWhite, 0.33));
    s[art::primaryMid] = ToHex(body);
    s[art::primaryDark] = ToHex(Mix(body, kBlack, 0.38));
    s[art::secondaryLight] = ToHex(Mix(second, kWhite, 0.3));
    s[art::secondaryMid] = ToHex(second);
    s[art::secondaryDark] = ToHex(Mix(second, kBlack, 0.38));
    s[art::markingLight] = ToHex(marking);
    s[art::markingDark] = ToHex(Mix(marking, kBlack, 0.3));
    s[art::glow] = ToHex(glow);
    s[art::pennant] = ToHex(lightBody ? Mix(body, kBlack, 0.5) : Mix(body, kWhite, 0.15));
  }
  return schemes;
}

}  // namespace ov
