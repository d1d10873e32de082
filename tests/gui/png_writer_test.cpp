// The picture export's PNG writer: what it writes reads back through Qt's own PNG reader
// as exactly the pixels it was given, every pixel repeated `scale` times, with either
// compression, packed whole or in bands (one band, or several for the larger pictures);
// and the bands' bytes do not depend on how many cores packed them.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>

#include "PngWriter.h"

namespace {

using ov::tool::PngWriter;

// Noise over smooth runs and flat blocks: every filter's predictor is wrong somewhere, and
// the flat parts give the compressor long matches.
QImage Picture(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 rng(uint32_t(width * 131 + height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb c = (x / 7 + y / 5) % 3 == 0
                         ? qRgb(int(rng() & 255), int(rng() & 255), int(rng() & 255))
                     : (x / 7) % 2 ? qRgb(x * 3 & 255, y * 5 & 255, (x + y) & 255)
                                   : qRgb(0, 150, 150);
      image.setPixel(x, y, c);
    }
  return image.convertToFormat(format);
}

// The first pixel of `decoded` that is not `source`'s pixel at (x / scale, y / scale).
std::string Difference(const QImage& source, int scale, const QImage& decoded) {
  if (decoded.width() != source.width() * scale || decoded.height() != source.height() * scale)
    return "size " + std::to_string(decoded.width()) + "x" + std::to_string(decoded.height());
  const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
  const QImage out = decoded.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if ((out.pixel(x, y) & 0xFFFFFF) != (rgb.pixel(x / scale, y / scale) & 0xFFFFFF))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

struct Case {
  const char* name;
  int width, height, scale;
  PngWriter::Compression compression;
  QImage::Format format;
  PngWriter::Packing packing = PngWriter::Packing::bands;
};

class PngWriterTest : public testing::TestWithParam<Case> {};

TEST_P(PngWriterTest, DecodesToTheSamePixels) {
  const Case& c = GetParam();
  const QImage source = Picture(c.width, c.height, c.format);
  const QByteArray png = PngWriter(c.compression, c.packing).Encode(source, c.scale);
  ASSERT_FALSE(png.isEmpty());
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(png, "PNG"));
  EXPECT_EQ(Difference(source, c.scale, decoded), "");
}

constexpr auto kFast = PngWriter::Compression::fast;
constexpr auto kSmall = PngWriter::Compression::small;
constexpr auto kWhole = PngWriter::Packing::whole;
constexpr auto kBands = PngWriter::Packing::bands;
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngWriterTest,
    testing::Values(Case{"OnePixel", 1, 1, 1, kFast, QImage::Format_RGB32},
                    Case{"OddSizes", 37, 23, 1, kFast, QImage::Format_RGB32},
                    Case{"Battlefield", 250, 200, 1, kFast, QImage::Format_RGB32},
                    Case{"BestFilterEachRow", 250, 200, 1, kSmall, QImage::Format_RGB32},
                    Case{"Doubled", 125, 75, 2, kFast, QImage::Format_RGB32},
                    Case{"DoubledBestFilter", 61, 40, 2, kSmall, QImage::Format_RGB32},
                    Case{"Tripled", 9, 7, 3, kFast, QImage::Format_RGB32},
                    Case{"AlphaDropped", 40, 30, 1, kFast, QImage::Format_ARGB32},
                    Case{"ConvertedFirst", 40, 30, 2, kFast, QImage::Format_RGB888},
                    Case{"Bands", 700, 800, 1, kFast, QImage::Format_RGB32},
                    // A band starts between a row and its repeat.
                    Case{"DoubledBands", 350, 400, 2, kFast, QImage::Format_RGB32},
                    Case{"BandsBestFilter", 700, 600, 1, kSmall, QImage::Format_RGB32},
                    Case{"Whole", 250, 200, 1, kFast, QImage::Format_RGB32, kWhole},
                    Case{"WholeBestFilter", 250, 200, 1, kSmall, QImage::Format_RGB32, kWhole},
                    Case{"WholeDoubled", 125, 75, 2, kFast, QImage::Format_RGB32, kWhole},
                    Case{"WholeTripledBestFilter", 9, 7, 3, kSmall, QImage::Format_RGB32, kWhole}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(PngWriter, WritesTheSameBytesOnAnyNumberOfCores) {
  const QImage source = Picture(700, 800, QImage::Format_RGB32);
  for (int scale : {1, 2}) {
    const QByteArray one = PngWriter(kFast, kBands, 1).Encode(source, scale);
    ASSERT_FALSE(one.isEmpty());
    EXPECT_EQ(PngWriter(kFast, kBands, 3).Encode(source, scale), one) << "scale " << scale;
    EXPECT_EQ(PngWriter(kFast, kBands).Encode(source, scale), one) << "scale " << scale;
  }
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
  for (auto packing : {kBands, kWhole}) {
    EXPECT_TRUE(PngWriter(kFast, packing).Encode(QImage()).isEmpty());
    EXPECT_TRUE(PngWriter(kFast, packing).Encode(Picture(4, 4, QImage::Format_RGB32), 0).isEmpty());
  }
}

}  // namespace
