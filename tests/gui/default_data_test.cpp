// The default game folder as the editor sees it: our bitmap writer's files read back with the
// editor's sheet loader, and the generated sheets loaded, checked and drawn from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BmpWriter.h"
#include "DefaultArt.h"
#include "view/CBitmapSets.h"
#include "view/UnitGraphic.h"

namespace {

namespace art = ov::art;

// A colour for each pixel that no neighbour shares, so a row or column out of place shows.
uint32_t PatternColour(int x, int y) {
  // Red steps by 37 along a row and green by 53 down a column, each cut to one byte, so direct
  // neighbours differ. Pixel (0,0) gives red 11, green 7 and blue 0, which is 0x0B0700.
  const uint32_t r = uint32_t(x * 37 + 11) & 0xFF, g = uint32_t(y * 53 + 7) & 0xFF,
                 b = uint32_t(x * 13 + y * 29) & 0xFF;
  return r << 16 | g << 8 | b;
}

// Each size is checked twice: the encoded bytes by their length, then the written file by loading
// it and comparing every pixel. A wrong row order, channel order or padding would show in the
// second part.
TEST(BmpWriter, FilesReadBackPixelForPixelThroughTheSheetLoader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Widths of 1, 2 and 3 bytes of padding per row, and none.
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {5, 3}, {6, 5}, {7, 4}, {4, 3}, {25, 9}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(PatternColour(x, y));
    const std::vector<uint8_t> bytes = ov::BmpWriter::Encode(w, h, pixels);
    // Bitmap rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets 16,
    // while a width of 4 needs exactly 12. With the 54 bytes of headers, the 5 x 3 image comes to
    // 54 + 3 * 16 = 102 bytes.
    const std::size_t stride = std::size_t(w * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 54 + stride * std::size_t(h));

    // The sizes share one file name, so each write after the first also has to replace a file of
    // another length.
    const QString path = dir.filePath(QStringLiteral("image.bmp"));
    std::string error;
    ASSERT_TRUE(ov::BmpWriter::Write(path.toStdString(), w, h, pixels, &error)) << error;
    QImage image;
    ASSERT_TRUE(LoadSheet(image, path));
    // The size is asserted before the pixel loop, because reading a pixel outside a QImage is not
    // valid.
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, PatternColour(x, y)) << "at " << x << ", " << y;
  }
}

// The refused cases are a zero width, a zero height, a negative width, and one pixel too few and
// one too many for 3 x 3. Encode answers with no bytes, Write with false and an error text.
TEST(BmpWriter, RefusesSizesThatDoNotMatchThePixels) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("bad.bmp")).toStdString();
  struct Case {
    int w, h;
    std::size_t pixels;
  };
  for (const Case& c : {Case{0, 3, 0}, {3, 0, 0}, {-2, 3, 6}, {3, 3, 8}, {3, 3, 10}}) {
    const std::vector<uint32_t> pixels(c.pixels, 0x123456);
    EXPECT_TRUE(ov::BmpWriter::Encode(c.w, c.h, pixels).empty()) << c.w << " x " << c.h;
    std::string error;
    EXPECT_FALSE(ov::BmpWriter::Write(path, c.w, c.h, pixels, &error));
    EXPECT_FALSE(error.empty());
  }
  // The refused writes all used this one path, so a single look at the end shows that none of them
  // left a file behind.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The four sheets the build made in the game folder, loaded as the editor loads them.
class DefaultSheetsTest : public testing::Test {
 protected:
  // The sheets are loaded once for the whole suite, and the tests only read them. Messages from
  // the loader are collected here and turned into failures by SetUp, since this function runs
  // before any test.
  static void SetUpTestSuite() {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    ASSERT_NE(folder, nullptr) << "OV_GAME_FOLDER names the built game folder";
    sets_ = new CBitmapSets;
    sets_->LoadAll(folder, "OriginalFiles", [](const std::string& m) { messages_.push_back(m); });
  }
  static void TearDownTestSuite() {
    delete sets_;
    sets_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    // The colour scheme table is shared by the whole process. It is reset before and after each
    // test so that no test draws with a table another one left behind.
    ov::ResetColourSchemeTable();
  }
  void TearDown() override { ov::ResetColourSchemeTable(); }

  // Template slot's graphic drawn on a black square just its size.
  static QImage Draw(int slot, int stance, int scheme, int facing) {
    // The slot number selects both the template's plan and its place in the unit sheet. The plan's
    // size is in squares of 25 pixels, so a template of size 2 is drawn on a 50 x 50 image.
    const art::TemplateArt& plan = art::kTemplateArt[std::size_t(slot)];
    const int x = stance == 0 ? art::FirstStanceX(slot) : art::SecondStanceGraphicX(slot);
    const int y = stance == 0 ? art::FirstStanceY(slot) : art::SecondStanceGraphicY(slot);
    QImage dest(25 * plan.size, 25 * plan.size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The black ground also matters to DrawnPixels, which
    // takes every pixel that is not black as drawn.
    dest.fill(Qt::black);
    DrawUnitGraphic(dest, sets_->unitSheet, 0, 0, x, y, plan.size, scheme, facing);
    return dest;
  }

  static CBitmapSets* sets_;
  static std::vector<std::string> messages_;
};

CBitmapSets* DefaultSheetsTest::sets_ = nullptr;
std::vector<std::string> DefaultSheetsTest::messages_;

// Pixels that differ enough for an eye to notice.
int VisiblyDifferentPixels(const QImage& a, const QImage& b) {
  // The loops follow the size of the first image, so the second must be at least as large. The
  // callers compare drawings of one template, which have the same size.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q));
      // The three channel differences are added up. A change of 16 in each channel makes 48 and
      // counts, while 15 in each makes 45 and does not.
      n += d >= 48;
    }
  return n;
}

int DrawnPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) != 0;
  return n;
}

TEST_F(DefaultSheetsTest, SheetsHaveTheirLayoutSizes) {
  EXPECT_EQ(sets_->terrainSheet.size(), QSize(art::kTerrainSheetWidth, art::kTerrainSheetHeight));
  EXPECT_EQ(sets_->unitSheet.size(), QSize(art::kUnitSheetWidth, art::kUnitSheetHeight));
  EXPECT_EQ(sets_->weaponSheet.size(), QSize(art::kWeaponSheetWidth, art::kWeaponSheetHeight));
  EXPECT_EQ(sets_->portraitSheet.size(),
            QSize(art::kPortraitSheetWidth, art::kPortraitSheetHeight));
  EXPECT_EQ(sets_->narrowTerrainSheet, 0);
  // Forty tiles of 25 pixels make the wide layout, 1000 pixels across, which agrees with the
  // cleared narrow flag above.
  EXPECT_EQ(sets_->TerrainTilesPerRow(), 40);
}

// The palette block has sixteen schemes to a row, each 50 pixels wide and 10 high, with colours 5
// pixels apart. The loop reads two pixels inside each cell: scheme 17, colour 3 is read at x = 50
// + 15 + 2 = 67 and y = 10 + 2 = 12.
TEST_F(DefaultSheetsTest, UnitSheetStartsWithTheTransparencyKey) {
  EXPECT_EQ(sets_->unitSheet.pixel(0, 0) & 0xFFFFFFu, art::kTransparentKey);
  // The key is not one of the colours a scheme paints with.
  for (int k = 0; k < ov::kColourSchemes; ++k)
    for (int j = 0; j < ov::kSchemeColours; ++j)
      ASSERT_NE(sets_->unitSheet.pixel(k % 16 * 50 + 5 * j + 2, k / 16 * 10 + 2) & 0xFFFFFFu,
                art::kTransparentKey)
          << "scheme " << k << " colour " << j;
}

TEST_F(DefaultSheetsTest, EverySchemeRecoloursEveryTemplateVisibly) {
  for (int slot = 0; slot < int(art::kTemplateArt.size()); ++slot) {
    const QImage base = Draw(slot, 0, 0, 0);
    const int drawn = DrawnPixels(base);
    ASSERT_GT(drawn, 20) << "template " << slot << " has no picture";
    for (int scheme = 1; scheme < ov::kColourSchemes; ++scheme) {
      const int changed = VisiblyDifferentPixels(base, Draw(slot, 0, scheme, 0));
      // Multiplying instead of dividing keeps the limit of one tenth exact: with 200 drawn pixels,
      // 20 changed ones pass and 19 fail.
      ASSERT_GE(changed * 10, drawn) << "template " << slot << " scheme " << scheme << ": "
                                     << changed << " of " << drawn << " pixels changed";
    }
  }
}

TEST_F(DefaultSheetsTest, EveryFacingOfEveryStanceIsItsOwnImage) {
  for (int slot = 0; slot < int(art::kTemplateArt.size()); ++slot)
    for (int stance = 0; stance < 2; ++stance) {
      std::vector<QImage> facings;
      // Scheme 5 is used for all eight drawings, so only the facing can make them differ. The
      // loops below then compare each of the 28 pairs once.
      for (int f = 0; f < 8; ++f) facings.push_back(Draw(slot, stance, 5, f));
      ASSERT_GT(DrawnPixels(facings[0]), 20) << "template " << slot << " stance " << stance;
      for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
          ASSERT_GE(VisiblyDifferentPixels(facings[a], facings[b]), 10)
              << "template " << slot << " stance " << stance << " facings " << a << " and " << b;
    }
}

TEST_F(DefaultSheetsTest, SecondStancesLookDifferentWhereThePlanHasThem) {
  for (int slot = 0; slot < int(art::kTemplateArt.size()); ++slot) {
    const int changed = VisiblyDifferentPixels(Draw(slot, 0, 0, 0), Draw(slot, 1, 0, 0));
    // A template without a second stance must still have valid second-stance coordinates, and they
    // must lead to the very same picture. The others must differ in at least 20 pixels.
    if (art::kTemplateArt[std::size_t(slot)].second == art::SecondStance::none)
      EXPECT_EQ(changed, 0) << "template " << slot;
    else
      EXPECT_GE(changed, 20) << "template " << slot;
  }
}

TEST_F(DefaultSheetsTest, WeaponIconsAndPortraitsAreDrawnWhereTheRecordsLook) {
  for (int slot = 0; slot < 200; ++slot) {
    const QImage icon =
        sets_->weaponSheet.copy(art::WeaponIconX(slot), art::WeaponIconY(slot), 50, 50);
    // Every third pixel from 5 to 44 is sampled, 14 x 14 in all, which leaves out the icon's
    // border. A blank cell would give one colour, and the check asks for at least nine.
    QList<QRgb> colours;
    for (int y = 5; y < 45; y += 3)
      for (int x = 5; x < 45; x += 3)
        if (!colours.contains(icon.pixel(x, y))) colours.append(icon.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "weapon icon " << slot << " looks empty";
  }
  for (int slot = 0; slot < int(art::kTemplateArt.size()); ++slot) {
    const QImage portrait = sets_->portraitSheet.copy(art::PortraitX(slot), art::PortraitY(slot),
                                                      art::kPortraitSize, art::kPortraitSize);
    // The centre is compared with a point near the corner, so a portrait filled with one colour
    // fails.
    EXPECT_NE(portrait.pixel(50, 50), portrait.pixel(5, 5))
        << "portrait " << slot << " looks empty";
  }
}

}  // namespace
