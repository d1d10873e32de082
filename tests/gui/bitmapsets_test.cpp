// The bitmap sets: reading bitmap files, finding the four sheets, and drawing unit graphics.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/TextCodec.h"
#include "view/CBitmapSets.h"
#include "view/UnitGraphic.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------------------------------
// Bitmap files made here, byte by byte.

void Put16(Bytes& b, uint32_t v) {
  // Low byte first, as bitmap files store numbers. Higher bits are dropped: 0x12345 becomes 45 23.
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  // Low byte first again: 40 becomes 28 00 00 00 in hex. A negative number cast to uint32_t comes
  // out in two's complement, as the format wants for heights.
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Set32(Bytes& b, std::size_t at, uint32_t v) {
  // Stops the program on a wrong offset in a test, since writing past the vector would be
  // undefined. Ending exactly at the last byte is allowed.
  if (b.size() < at + 4) std::abort();
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Says how MakeBmp writes a picture. The constructor gives every part a default, so a case lists
// just what it needs: {40, 8, 0, 7} is a Windows header, 8 bits, uncompressed, 7 table entries. An
// offsetField changes the number in the file header but not where the pixels go.
struct BmpForm {
  BmpForm(uint32_t header = 40, int bitCount = 24, uint32_t coding = 0, uint32_t entries = 0,
          bool rowsTopDown = false, std::optional<uint32_t> offset = std::nullopt)
      : headerSize(header),
        bits(bitCount),
        compression(coding),
        clrUsed(entries),
        topDown(rowsTopDown),
        offsetField(offset) {}
  uint32_t headerSize;  // 12 (OS/2 core), 40, 124
  int bits;
  uint32_t compression;  // 0, or 3 with 32 bits
  uint32_t clrUsed;      // as written into a Windows header
  bool topDown;
  std::optional<uint32_t> offsetField;  // the file header's pixel offset; default the true one
};

// Colour-table entries the reader expects for `f`.
uint32_t TableEntries(const BmpForm& f) {
  // The core header has no colours-used field, so clrUsed is ignored there. Otherwise a nonzero
  // count wins at any depth, even 24 bits. Without one, 8 bits give 256 entries, 1 bit gives 2,
  // and depths above 8 give none.
  if (f.headerSize != 12 && f.clrUsed) return f.clrUsed;
  return f.bits <= 8 ? 1u << f.bits : 0;
}

// `picture` as a bitmap file of form `f`; indexed forms take the picture's colours in the
// order met.
Bytes MakeBmp(const QImage& picture, const BmpForm& f) {
  const int w = picture.width(), h = picture.height();
  const bool core = f.headerSize == 12;
  std::vector<QRgb> palette;
  // The table is in order of first appearance, row by row from the top left. The picture must not
  // have more colours than the pixel bits and the table can hold, or the indexes written below
  // would not fit.
  if (f.bits <= 8) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb c = picture.pixel(x, y);
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
      }
  }
  const uint32_t entries = TableEntries(f);
  // A 40-byte header keeps its three bit-field masks behind it, 12 bytes in all. The 124-byte
  // header has room for them inside, so nothing is added there.
  const uint32_t maskBytes = (f.headerSize == 40 && f.compression == 3) ? 12 : 0;
  // File header, info header, masks, then table. For 40 bytes and 8 bits that is 14 + 40 + 256 * 4
  // = 1078; for core 4-bit it is 14 + 12 + 16 * 3 = 74.
  const uint32_t offset = 14 + f.headerSize + maskBytes + entries * (core ? 3 : 4);

  Bytes b = {'B', 'M'};
  // The file size is not known yet; it is filled in at byte 2 once the pixels are written.
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, f.offsetField.value_or(offset));
  Put32(b, f.headerSize);
  if (core) {
    Put16(b, uint32_t(w));
    Put16(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, uint32_t(f.bits));
  } else {
    Put32(b, uint32_t(w));
    // A negative height is how the format marks rows stored from the top down.
    Put32(b, uint32_t(f.topDown ? -h : h));
    Put16(b, 1);
    Put16(b, uint32_t(f.bits));
    Put32(b, f.compression);
    for (int i = 0; i < 3; ++i) Put32(b, 0);  // image size, resolution
    Put32(b, f.clrUsed);
    Put32(b, 0);
    // Bit fields here put red in the low byte, the reverse of the usual order.
    const uint32_t masks[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
    if (f.headerSize == 124) {
      // The masks stand at byte 40 of this header, in the order red, green, blue, alpha. They stay
      // zero when the pixels are not in bit fields.
      for (uint32_t m : masks) Put32(b, f.compression == 3 ? m : 0);
      Put32(b, 0x73524742);  // sRGB
      while (b.size() < 14 + 124) b.push_back(0);
    } else if (maskBytes) {
      for (int i = 0; i < 3; ++i) Put32(b, masks[i]);
    }
  }
  // Entries beyond the picture's colours get a filler grey, so a reader that picks a wrong index
  // shows up. Colours are stored blue, green, red; Windows tables add a fourth byte and core
  // tables do not.
  for (uint32_t i = 0; i < entries; ++i) {
    const QRgb c = i < palette.size() ? palette[i] : qRgb(9, 9, 9);
    b.push_back(uint8_t(qBlue(c)));
    b.push_back(uint8_t(qGreen(c)));
    b.push_back(uint8_t(qRed(c)));
    if (!core) b.push_back(0);
  }
  // Ties the bytes really written to the formula above, on which the offset checks of other tests
  // rest.
  EXPECT_EQ(b.size(), offset);

  // Rows are padded to whole groups of 4 bytes. Seven pixels at 24 bits are 168 bits: (168 + 31) /
  // 32 = 6 groups, so 24 bytes for 21 bytes of colour.
  const std::size_t rowBytes = (std::size_t(w) * f.bits + 31) / 32 * 4;
  for (int r = 0; r < h; ++r) {
    // Without the top-down mark the first row in the file is the bottom row of the picture.
    const int y = f.topDown ? r : h - 1 - r;
    Bytes row(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
      const QRgb c = picture.pixel(x, y);
      // At more than 8 bits the palette is empty and the index is 0, which those depths do not
      // use.
      const auto index = uint32_t(std::find(palette.begin(), palette.end(), c) - palette.begin());
      switch (f.bits) {
        case 1:
          // The leftmost pixel sits in the highest bit: x = 0 goes to bit 7 and x = 7 to bit 0 of
          // the same byte.
          row[x / 8] |= uint8_t(index << (7 - x % 8));
          break;
        case 4:
          // The even pixel of a pair takes the high half of the byte, the odd one the low half.
          row[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = uint8_t(index);
          break;
        case 16: {
          // Five bits for each colour, red at bits 10 to 14, green at 5 to 9 and blue at 0 to 4.
          // The low 3 bits of each colour are lost, which is harmless for multiples of 8.
          const uint32_t v = uint32_t(qRed(c) >> 3) << 10 | uint32_t(qGreen(c) >> 3) << 5 |
                             uint32_t(qBlue(c) >> 3);
          row[2 * x] = uint8_t(v);
          row[2 * x + 1] = uint8_t(v >> 8);
          break;
        }
        case 24:
          row[3 * x] = uint8_t(qBlue(c));
          row[3 * x + 1] = uint8_t(qGreen(c));
          row[3 * x + 2] = uint8_t(qRed(c));
          break;
        case 32:
          // Matches the masks written in the header, with red in the low byte. A reader that
          // ignored the masks would swap red and blue.
          if (f.compression == 3) {
            row[4 * x] = uint8_t(qRed(c));
            row[4 * x + 1] = uint8_t(qGreen(c));
            row[4 * x + 2] = uint8_t(qBlue(c));
          } else {
            row[4 * x] = uint8_t(qBlue(c));
            row[4 * x + 1] = uint8_t(qGreen(c));
            row[4 * x + 2] = uint8_t(qRed(c));
          }
          break;
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  // Bytes 2 to 5 of the file header hold the file size.
  Set32(b, 2, uint32_t(b.size()));
  return b;
}

// A small picture with `colours` distinct colours (multiples of 8, so 5 bits hold them) in
// an arrangement that shows up any flip, shift or row-padding mistake.
QImage Picture(int w, int h, int colours) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The x * y term makes every row step differently, so shifted or swapped rows do not look
      // alike. Pixel (1, 0) has i = 3 and the colour (24, 168, 224). For a 16-bit file the tests
      // thus expect a 5-bit value v to come back as exactly 8 * v.
      const int i = (x * 3 + y * 5 + x * y) % colours;
      image.setPixel(x, y, qRgb(8 * (i % 32), 8 * ((i * 7) % 32), 248 - 8 * (i % 16)));
    }
  return image;
}

void WriteFile(const QString& path, const Bytes& bytes) {
  // Makes the missing folders above the file, so a test can name any subfolder without preparing
  // it.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT leaves this helper but not the calling test, which goes on and fails at its
  // own checks.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

void ExpectSamePixels(const QImage& actual, const QImage& expected, const std::string& what) {
  // The sizes must agree before the loops, since the pixels of both images are read by the
  // expected image's bounds. Formats may differ, because pixel() gives the same kind of colour
  // value for each.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y)) {
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                      << actual.pixel(x, y) << ", expected " << expected.pixel(x, y);
        // Stops at the first wrong pixel, so one mistake does not print thousands of failures.
        return;
      }
}

// Each test gets its own temporary folder, which QTemporaryDir removes with the fixture.
class BitmapFileTest : public testing::Test {
 protected:
  QString Write(const QString& name, const Bytes& bytes) {
    const QString path = dir.filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  QTemporaryDir dir;
};

// ---------------------------------------------------------------------------------------
// LoadSheet and the header check.

TEST_F(BitmapFileTest, ReadsEachSupportedForm) {
  struct Case {
    const char* name;
    BmpForm form;
    int colours;
  };
  // The last number is the count passed to Picture, kept to what the form can index: 2 for 1 bit,
  // 16 for 4 bits, 7 for a table of 7. The offset cases at the end all expect the untouched
  // picture, so the field must have no effect, whether it points too early, too late or nowhere.
  const Case cases[] = {
      {"windows 8-bit, full table", {40, 8}, 40},
      {"windows 8-bit, colours-used table", {40, 8, 0, 7}, 7},
      {"windows 1-bit, a longer table than the pixels can index", {40, 1, 0, 3}, 2},
      {"windows 8-bit, a table of 300 entries", {40, 8, 0, 300}, 40},
      {"windows 4-bit", {40, 4}, 16},
      {"windows 1-bit", {40, 1}, 2},
      {"windows 16-bit", {40, 16}, 40},
      {"windows 24-bit", {40, 24}, 40},
      {"windows 24-bit with a table before the pixels", {40, 24, 0, 3}, 40},
      {"windows 24-bit top-down", {40, 24, 0, 0, true}, 40},
      {"windows 32-bit", {40, 32}, 40},
      {"windows 32-bit bit fields", {40, 32, 3}, 40},
      {"os/2 core 8-bit", {12, 8}, 40},
      {"os/2 core 4-bit", {12, 4}, 16},
      {"os/2 core 24-bit", {12, 24}, 40},
      {"version-5 header 24-bit", {124, 24}, 40},
      {"version-5 header 32-bit bit fields", {124, 32, 3}, 40},
      {"offset field pointing into the header", {40, 8, 0, 0, false, 20}, 40},
      {"offset field beyond the file", {40, 24, 0, 0, false, 100000}, 40},
      {"offset field inside the pixels", {40, 24, 0, 0, false, 54 + 5}, 40},
      {"offset field inside the pixels, 8-bit", {40, 8, 0, 0, false, 1078 + 2}, 40},
      {"offset field of 0", {12, 24, 0, 0, false, 0}, 40},
  };
  for (const Case& c : cases) {
    const QImage picture = Picture(7, 5, c.colours);  // odd width: rows are padded
    const QString path = Write(QStringLiteral("sheet.bmp"), MakeBmp(picture, c.form));
    QImage loaded;
    ASSERT_TRUE(LoadSheet(loaded, path)) << c.name;
    // Whatever the file's depth, the loaded sheet is in one 32-bit format.
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32) << c.name;
    ExpectSamePixels(loaded, picture, c.name);
  }
}

TEST_F(BitmapFileTest, PixelsComeFromRightAfterTheColourTable) {
  // An honest offset field that leaves a gap is not followed: the bytes directly after the
  // table are the pixels. Here the "gap" holds the real first row, so the file reads as
  // shifted by one row's worth of bytes.
  const QImage picture = Picture(4, 3, 40);
  Bytes file = MakeBmp(picture, {40, 24});
  // 54 is 14 + 40: a 24-bit file without a table has its pixels right there.
  Bytes gapped(file.begin(), file.begin() + 54);
  const Bytes filler(12, 0x80);  // one 4-pixel row of grey
  gapped.insert(gapped.end(), filler.begin(), filler.end());
  gapped.insert(gapped.end(), file.begin() + 54, file.end());
  // Byte 10 of the file header is the pixel offset. It now truthfully points behind the filler, at
  // 66, yet the reader is expected to start at 54.
  Set32(gapped, 10, 54 + 12);
  QImage loaded;
  ASSERT_TRUE(LoadSheet(loaded, Write(QStringLiteral("gap.bmp"), gapped)));
  // Bottom row (first in the file) is the grey filler; the rest is the picture moved up.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(loaded.pixel(x, 2), qRgb(128, 128, 128));
  // One extra row at the front pushes each row up by one, so loaded row y shows picture row y + 1.
  // The picture's top row, last in the file, falls outside the 3 rows read.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(loaded.pixel(x, y), picture.pixel(x, y + 1));

  // Bytes after the last row are not read.
  Bytes trailing = file;
  trailing.insert(trailing.end(), 1000, 0x5A);
  ASSERT_TRUE(LoadSheet(loaded, Write(QStringLiteral("trailing.bmp"), trailing)));
  ExpectSamePixels(loaded, picture, "trailing bytes");
}

TEST_F(BitmapFileTest, RefusesWhatIsNotAReadableBitmap) {
  const Bytes good = MakeBmp(Picture(7, 5, 40), {40, 8});
  // Returns a copy of the sound file with 4 bytes replaced at one offset, so each case has a
  // single fault and must be refused for it.
  auto with = [&](std::size_t at, uint32_t v) {
    Bytes b = good;
    Set32(b, at, v);
    return b;
  };
  Bytes notBm = good;
  notBm[1] = 'A';
  Bytes rleOn24 = MakeBmp(Picture(7, 5, 40), {40, 24});
  // Byte 16 of the info header is the compression; 1 means RLE8, which the format allows for 8
  // bits.
  Set32(rleOn24, 14 + 16, 1);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Plane count and bit count are two 16-bit fields written as one number, the plane count in the
  // low half: 0x00080000 is 0 planes and 8 bits, 0x00070001 is 1 plane and 7 bits. The full table
  // has 1024 bytes, so 54 + 1023 cuts off its last byte.
  const Case cases[] = {
      {"empty file", {}},
      {"13 bytes", Bytes(good.begin(), good.begin() + 13)},
      {"file header only", Bytes(good.begin(), good.begin() + 14)},
      {"not BM", notBm},
      {"core header cut short", Bytes(good.begin(), good.begin() + 14 + 4)},
      {"windows header cut short", Bytes(good.begin(), good.begin() + 14 + 39)},
      {"colour table cut short", Bytes(good.begin(), good.begin() + 54 + 1023)},
      {"pixel array one byte short", Bytes(good.begin(), good.end() - 1)},
      {"unknown header size", with(14, 20)},
      {"header size 0", with(14, 0)},
      {"plane count 0", with(14 + 12, 0x00080000u)},
      {"bit count 7", with(14 + 12, 0x00070001u)},
      {"zero width", with(14 + 4, 0)},
      {"negative width", with(14 + 4, uint32_t(-5))},
      {"zero height", with(14 + 8, 0)},
      {"width beyond the pixel array", with(14 + 4, 100000)},
      {"colours-used beyond the file", with(14 + 32, 0xFFFFFFFFu)},
      {"unknown compression", with(14 + 16, 7)},
      {"RLE8 on 24 bits", rleOn24},
  };
  for (const Case& c : cases) {
    const Bytes& bytes = c.bytes;
    // A known size and colour, so the checks after the call can tell that the image was left as it
    // was.
    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    EXPECT_FALSE(LoadSheet(target, Write(QStringLiteral("bad.bmp"), bytes))) << c.name;
    EXPECT_EQ(target.size(), QSize(3, 3)) << c.name << ": a failed load leaves the image";
    EXPECT_EQ(target.pixel(0, 0), qRgb(1, 2, 3)) << c.name;
  }
  QImage target;
  EXPECT_FALSE(LoadSheet(target, dir.filePath(QStringLiteral("missing.bmp"))));
  EXPECT_FALSE(LoadSheet(target, dir.path())) << "a folder";
  EXPECT_TRUE(target.isNull());
}

TEST_F(BitmapFileTest, EveryCutOfAFileIsRefused) {
  // One form with a colour table, one with a core header and one with masks inside the long
  // header, so the cuts fall into each kind of section.
  for (const BmpForm& form : {BmpForm{40, 8}, BmpForm{12, 24}, BmpForm{124, 32, 3}}) {
    const Bytes whole = MakeBmp(Picture(5, 3, 40), form);
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
      EXPECT_FALSE(ov::CheckBitmapHeader(cut.data(), cut.size()).valid)
          << "header " << form.headerSize << ", " << n << " bytes";
    }
    // The complete length is accepted, so the refusals above come from the cut and not from the
    // form.
    EXPECT_TRUE(ov::CheckBitmapHeader(whole.data(), whole.size()).valid);
  }
  // Sixty zero bytes are long enough for the headers but lack the BM mark.
  const QString path = Write(QStringLiteral("cut.bmp"), Bytes(60, 0));
  QImage target;
  EXPECT_FALSE(LoadSheet(target, path));
}

TEST(BitmapHeader, PixelOffsetFollowsHeaderAndTable) {
  struct Case {
    BmpForm form;
    uint64_t offset;
    bool core;
    uint32_t entries;
    uint64_t pixelBytes;  // two rows of six pixels, each row padded to 4 bytes
  };
  // The expected numbers come from the layout: six pixels at 24 bits are 18 bytes, padded to 20,
  // times two rows. At 4 bits they are 3 bytes, padded to 4. With bit fields, the 40-byte header
  // gains 12 bytes of masks and the 124-byte one none.
  const Case cases[] = {
      {{40, 8}, 14 + 40 + 256 * 4, false, 256, 2 * 8},
      {{40, 8, 0, 5}, 14 + 40 + 5 * 4, false, 5, 2 * 8},
      {{40, 24}, 54, false, 0, 2 * 20},
      {{40, 24, 0, 2}, 54 + 8, false, 2, 2 * 20},
      {{40, 32, 3}, 54 + 12, false, 0, 2 * 24},
      {{12, 4}, 14 + 12 + 16 * 3, true, 16, 2 * 4},
      {{12, 24}, 26, true, 0, 2 * 20},
      {{124, 32, 3}, 14 + 124, false, 0, 2 * 24},
  };
  for (const Case& c : cases) {
    BmpForm lying = c.form;
    // The file claims its pixels start at byte 7, so a right answer can come only from the header
    // and table sizes.
    lying.offsetField = 7;
    // Two colours fit every depth and table size in the list, even the table of 5.
    const Bytes file = MakeBmp(Picture(6, 2, 2), lying);
    const ov::BitmapHeader h = ov::CheckBitmapHeader(file.data(), file.size());
    ASSERT_TRUE(h.valid) << h.problem;
    EXPECT_EQ(h.pixelOffset, c.offset) << c.form.headerSize << "/" << c.form.bits;
    EXPECT_EQ(h.coreForm, c.core);
    EXPECT_EQ(h.colourEntries, c.entries);
    EXPECT_EQ(h.pixelBytes, c.pixelBytes);
    EXPECT_EQ(h.width, 6);
    EXPECT_EQ(h.height, 2);
  }
  EXPECT_FALSE(ov::CheckBitmapHeader(nullptr, 0).valid);

  // Sizes whose pixel count would overflow are refused before any arithmetic on them.
  Bytes huge = MakeBmp(Picture(6, 2, 2), {40, 32});
  // At 4 bytes a pixel these sizes ask for about 2^64 bytes, more than a signed 64-bit number can
  // hold.
  Set32(huge, 14 + 4, 0x7FFFFFFF);
  Set32(huge, 14 + 8, 0x80000001u);  // -0x7FFFFFFF: top-down
  const ov::BitmapHeader h = ov::CheckBitmapHeader(huge.data(), huge.size());
  EXPECT_FALSE(h.valid);
  // The reason is checked too, because the short file would also be refused merely for missing
  // pixels.
  EXPECT_STREQ(h.problem, "too large");
}

// ---------------------------------------------------------------------------------------
// The four sheets.

QImage Solid(int w, int h, QRgb c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// Builds a game folder in a temporary place: Put adds sheets to its subfolders, and Collect gives
// the loader a function that gathers its messages in order. That function points back at the
// fixture, so it must not be used after the test.
class BitmapSetsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    game = dir.path().toStdString();
  }
  // Writes `file` into folder `folder` of the game folder as a bitmap of one colour.
  void Put(const char* folder, const char* file, QImage picture, BmpForm form = {}) {
    // The folder name is taken as UTF-8, the form it has on disk here, while the loader is given
    // names in the single-byte code page.
    WriteFile(
        dir.filePath(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromLatin1(file)),
        MakeBmp(picture, form));
  }
  CBitmapSets::MessageFunction Collect() {
    return [this](const std::string& text) { messages.push_back(text); };
  }
  QTemporaryDir dir;
  std::string game;
  std::vector<std::string> messages;
};

TEST_F(BitmapSetsTest, LoadsEachSheetFromTheWorkingFolderOrElseOriginalFiles) {
  // The colour tells which folder a sheet came from: terrain exists in both and must show the 10
  // of the working folder, not the 20 of OriginalFiles.
  Put("Custom", "ZQMTerrain.bmp", Solid(40, 30, qRgb(10, 0, 0)));
  Put("OriginalFiles", "ZQMTerrain.bmp", Solid(40, 30, qRgb(20, 0, 0)));
  Put("OriginalFiles", "ZQMUnits.bmp", Solid(30, 20, qRgb(0, 20, 0)));
  Put("Custom", "ZQMWeapons.bmp", Solid(50, 50, qRgb(0, 0, 10)));
  // No portraits anywhere.
  CBitmapSets sets;
  sets.LoadAll(game, "Custom", Collect());
  // One message, for the sheet that is in neither folder. Taking the units from OriginalFiles is
  // silent.
  EXPECT_EQ(messages, std::vector<std::string>{"Could not load ZQMUnitPortraits.bmp!"});
  EXPECT_EQ(sets.terrainSheet.pixel(0, 0), qRgb(10, 0, 0));
  EXPECT_EQ(sets.unitSheet.pixel(0, 0), qRgb(0, 20, 0));
  EXPECT_EQ(sets.unitSheet.size(), QSize(30, 20));
  EXPECT_EQ(sets.weaponSheet.pixel(0, 0), qRgb(0, 0, 10));
  EXPECT_TRUE(sets.portraitSheet.isNull());
  // Image hands out the member itself and not a copy, so the addresses are equal.
  EXPECT_EQ(&sets.Image(CBitmapSets::units), &sets.unitSheet);
  for (const QImage* image : {&sets.terrainSheet, &sets.unitSheet, &sets.weaponSheet})
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
}

TEST_F(BitmapSetsTest, DamagedWorkingCopyFallsBackWithoutAMessage) {
  // Five bytes that are no bitmap. The file exists, so the fallback must follow from the failed
  // load and not from a missing file.
  WriteFile(dir.filePath(QStringLiteral("Custom/ZQMUnits.bmp")), Bytes{'n', 'o', 't', ' ', 'a'});
  for (const char* file :
       {"ZQMTerrain.bmp", "ZQMUnits.bmp", "ZQMWeapons.bmp", "ZQMUnitPortraits.bmp"})
    Put("OriginalFiles", file, Solid(8, 8, qRgb(1, 2, 3)));
  CBitmapSets sets;
  sets.LoadAll(game, "Custom", Collect());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(sets.unitSheet.size(), QSize(8, 8));
}

TEST_F(BitmapSetsTest, NothingFoundGivesFourMessagesInOrderAndEmptySheets) {
  CBitmapSets sets;
  // The working folder is OriginalFiles itself. A sheet that is missing there still gives one
  // message and not one for each attempt.
  sets.LoadAll(game, "OriginalFiles", Collect());
  const std::vector<std::string> expected = {
      "Could not load ZQMTerrain.bmp!", "Could not load ZQMUnits.bmp!",
      "Could not load ZQMWeapons.bmp!", "Could not load ZQMUnitPortraits.bmp!"};
  EXPECT_EQ(messages, expected);
  for (int i = 0; i < CBitmapSets::sheetCount; ++i)
    EXPECT_TRUE(sets.Image(CBitmapSets::Sheet(i)).isNull());
  sets.LoadAll(game, "OriginalFiles", nullptr);  // no one to tell: still no crash
}

TEST_F(BitmapSetsTest, FirstViewTakesOriginalFilesForAnEmptyWorkingFolder) {
  Put("OriginalFiles", "ZQMWeapons.bmp", Solid(50, 50, qRgb(5, 5, 5)));
  CBitmapSets sets;
  std::string folder;
  // The folder name goes in empty and comes back changed to the folder that was used.
  sets.LoadForFirstView(game, folder, Collect());
  EXPECT_EQ(folder, "OriginalFiles");
  EXPECT_EQ(sets.weaponSheet.size(), QSize(50, 50));
  // One message for each of the three sheets that were not written.
  EXPECT_EQ(messages.size(), 3u);
}

TEST_F(BitmapSetsTest, WorkingFolderNameIsSingleByteText) {
  const std::string name = "\xC9quipe";  // "Équipe" in the files' code page
  EXPECT_EQ(ov::ToQString(name), QStringLiteral("\u00C9quipe"));
  // The same name in UTF-8: the letter is the single byte C9 in the code page and the two bytes C3
  // 89 here. The loader has to convert it to find the folder.
  Put("\xC3\x89quipe", "ZQMTerrain.bmp", Solid(4, 4, qRgb(7, 7, 7)));  // the folder on disk
  CBitmapSets sets;
  sets.LoadAll(game, name, Collect());
  EXPECT_EQ(sets.terrainSheet.size(), QSize(4, 4));
}

TEST(BitmapSetsTextCodec, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Byte 0 is left out; the other 255 must all come back, even those to which Windows-1252 assigns
  // no character.
  for (int i = 1; i < 256; ++i) all.push_back(char(i));
  EXPECT_EQ(ov::FromQString(ov::ToQString(all)), all);
  EXPECT_EQ(ov::ToQString("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(ov::FromQString(QString(QChar(0x20AC))), "\x80");
  // A character outside the code page becomes a question mark.
  EXPECT_EQ(ov::FromQString(QStringLiteral("\u4E2D")), "?");
  // This character takes two QChars, a surrogate pair, yet must give one question mark and not
  // two.
  EXPECT_EQ(ov::FromQString(QString::fromUcs4(U"\U0001F600")), "?");
}

TEST_F(BitmapSetsTest, NarrowTerrainSheetOnlyForExactly250By2500) {
  struct Case {
    int w, h;
    int narrow;
    QPoint tile37;
  };
  // Tiles are 25 pixels square. A sheet 250 wide holds 10 in a row, so tile 37 is column 7 of row
  // 3, at (175, 75). With 40 in a row it is column 37 of row 0, at (925, 0). One pixel less in
  // height already makes the sheet count as wide.
  const Case cases[] = {
      {250, 2500, 1, QPoint(175, 75)},
      {250, 2499, 0, QPoint(925, 0)},
      {1000, 625, 0, QPoint(925, 0)},
  };
  for (const Case& c : cases) {
    QImage picture = Solid(c.w, c.h, qRgb(0, 0, 0));
    // A second colour in one corner; black and white together fit the 1-bit form, which keeps
    // these large files small.
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    Put("OriginalFiles", "ZQMTerrain.bmp", picture, {40, 1});
    CBitmapSets sets;
    sets.LoadAll(game, "OriginalFiles", nullptr);
    EXPECT_EQ(sets.narrowTerrainSheet, c.narrow) << c.w << " x " << c.h;
    EXPECT_EQ(sets.TerrainTileOrigin(37), c.tile37) << c.w << " x " << c.h;
    EXPECT_EQ(sets.TerrainTilesPerRow(), c.narrow ? 10 : 40);
  }
  CBitmapSets sets;
  // A set that has loaded nothing counts as wide. Tile 999 is column 39 of row 24, at (975, 600),
  // and is the last one; numbers outside 0 to 999 get the position (-25, -25), off the sheet.
  EXPECT_EQ(sets.TerrainTileOrigin(999), QPoint(975, 600));
  EXPECT_EQ(sets.TerrainTileOrigin(1000), QPoint(-25, -25));
  EXPECT_EQ(sets.TerrainTileOrigin(-1), QPoint(-25, -25));
}

TEST_F(BitmapSetsTest, FailedTerrainSheetKeepsTheNarrowFlag) {
  Put("Narrow", "ZQMTerrain.bmp", Solid(250, 2500, qRgb(0, 0, 0)), {40, 1});
  CBitmapSets sets;
  sets.Reload(game, "Narrow", nullptr);
  ASSERT_EQ(sets.narrowTerrainSheet, 1);
  // There is no OriginalFiles folder in this test, so the second Reload finds no terrain at all.
  QFile::remove(dir.filePath(QStringLiteral("Narrow/ZQMTerrain.bmp")));
  sets.Reload(game, "Narrow", Collect());
  EXPECT_TRUE(sets.terrainSheet.isNull());
  // The flag describes the last terrain sheet that loaded. A failed load empties the image but
  // leaves the flag.
  EXPECT_EQ(sets.narrowTerrainSheet, 1);
  // The other sheets are missing as well, so just the first message is compared.
  EXPECT_EQ(messages.front(), "Could not load ZQMTerrain.bmp!");
}

// ---------------------------------------------------------------------------------------
// DrawUnitGraphic.

const QRgb kTransparent = qRgb(255, 0, 255);
const QRgb kBackground = qRgb(30, 30, 30);

// Colour j of scheme k. For k up to 63 and j up to 9 red stays at or below 253 and green at or
// below 185, so each pair has its own colour: scheme 5, colour 6 is (21, 125, 200).
QRgb SchemeColour(int k, int j) { return qRgb(4 * k + 1, 20 * j + 5, 200); }

// A unit sheet: swatches for the 64 schemes along the top, and below them graphics whose
// every pixel has its own colour, sprinkled with transparent and base-colour pixels.
QImage MakeUnitSheet(int w = 800, int h = 200, int schemeShift = 0) {
  QImage sheet(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red and blue together give x, green gives y, so a pixel read from the wrong place shows.
      // Blue stays small here, while scheme colours have 200, so an ordinary pixel cannot be taken
      // for one of them.
      QRgb c = qRgb(x % 251, y % 256, 1 + x / 251);
      if ((x * 7 + y * 3) % 11 == 0)
        c = kTransparent;
      else if ((x + 2 * y) % 13 == 0)
        c = SchemeColour(0, (x + y) % 10);
      sheet.setPixel(x, y, c);
    }
  QPainter painter(&sheet);
  for (int k = 0; k < 64; ++k)
    for (int j = 0; j < 10; ++j) {
      // A shift moves the colours among the other schemes but leaves scheme 0, since its colours
      // are the ones looked for in the graphics. With a shift of 10, scheme 5 shows the colours of
      // scheme 15.
      const int shifted = k == 0 ? 0 : (k + schemeShift) % 64;
      // Sixteen schemes stand in a row, each 50 wide and 10 high with ten swatches of 5 pixels.
      // Scheme 37 is column 5 of row 2, so it starts at (250, 20).
      painter.fillRect(k % 16 * 50 + 5 * j, k / 16 * 10, 5, 10, QColor(SchemeColour(shifted, j)));
    }
  painter.end();
  // The top left pixel names the transparent colour. The swatches have just covered it, so it is
  // set last.
  sheet.setPixel(0, 0, kTransparent);
  return sheet;
}

// The expected drawing, made another way: cut the cell out pixel by pixel, recolour it,
// turn it with QImage::transformed and paint it with QPainter.
void ReferenceDraw(QImage& dest, const QImage& sheet, int dx, int dy, int sx, int sy, int size,
                   int scheme, int facing) {
  const int n = 25 * size;
  if (n <= 0) return;
  // The diagonal view lies directly right of the straight one, and odd facings use it.
  const int cx = sx + facing % 2 * n;
  const QRgb t = sheet.pixel(0, 0);
  std::vector<QRgb> base, target;
  for (int j = 0; j < 10; ++j) {
    // Reads each swatch near its middle, at (5 * j + 2, 2). The corner pixel would give the
    // transparent colour for swatch 0.
    base.push_back(sheet.pixel(5 * j + 2, 2));
    target.push_back(sheet.pixel(scheme % 16 * 50 + 5 * j + 2, scheme / 16 * 10 + 2));
  }
  QImage cell(n, n, QImage::Format_ARGB32);
  // Starts fully transparent, so pixels that are skipped below leave the destination as it was.
  cell.fill(Qt::transparent);
  for (int k = 0; k < n; ++k)
    for (int o = 0; o < n; ++o) {
      if (cx + o >= sheet.width() || sy + k >= sheet.height()) continue;
      QRgb c = sheet.pixel(cx + o, sy + k);
      // Tested before the recolouring, so a base colour equal to the transparent one is still not
      // drawn.
      if (c == t) continue;
      // find gives the first match, which settles the case of two equal base colours.
      const auto it = std::find(base.begin(), base.end(), c);
      if (it != base.end()) c = target[std::size_t(it - base.begin())];
      cell.setPixel(o, k, c);
    }
  // Two facings share each quarter turn: 0 and 1 are unturned, 2 and 3 turn by 90 degrees. With y
  // pointing down, a positive angle turns clockwise.
  const QImage turned = cell.transformed(QTransform().rotate(90 * (facing / 2)));
  QPainter painter(&dest);
  painter.drawImage(dx, dy, turned);
}

QImage Canvas(int w, int h) { return Solid(w, h, kBackground); }

// The colour scheme table outlives a single drawing, so it is dropped before and after each test.
// Otherwise a test would recolour with the swatches of an earlier sheet. Tests that change the
// swatches must do so before their first drawing.
class BitmapUnitGraphicTest : public testing::Test {
 protected:
  void SetUp() override { ov::ResetColourSchemeTable(); }
  void TearDown() override { ov::ResetColourSchemeTable(); }
  QImage sheet = MakeUnitSheet();
};

struct Graphic {
  int x, y, size;
};
// One graphic for each size. All start at or below y = 40, where the swatches end, and both views
// of each fit in the 800 by 200 sheet.
const Graphic kGraphics[] = {{0, 100, 1}, {100, 40, 2}, {200, 100, 3}};

TEST_F(BitmapUnitGraphicTest, EachFacingAndSizeMatchesTheTurnedCell) {
  for (const Graphic& g : kGraphics)
    for (int facing = 0; facing < 8; ++facing)
      for (int scheme : {0, 37}) {
        // Even size 3 fits: 6 + 75 = 81 of 100 across and 4 + 75 = 79 of 90 down. Clipping has its
        // own test.
        QImage actual = Canvas(100, 90), expected = Canvas(100, 90);
        DrawUnitGraphic(actual, sheet, 6, 4, g.x, g.y, g.size, scheme, facing);
        ReferenceDraw(expected, sheet, 6, 4, g.x, g.y, g.size, scheme, facing);
        ExpectSamePixels(actual, expected,
                         "size " + std::to_string(g.size) + " facing " + std::to_string(facing) +
                             " scheme " + std::to_string(scheme));
      }
}

TEST_F(BitmapUnitGraphicTest, FacingsTurnClockwiseFromTheTwoViews) {
  // Size 2 at (100, 40): orthogonal view at (100, 40), diagonal view at (150, 40).
  // Cell pixel (o, k) = (3, 1) lands, for rotation r, at the point in the table below.
  const int n = 50, o = 3, k = 1;
  // With n = 50 the point (3, 1) goes to (48, 3), (46, 48) and (1, 46) for one, two and three
  // quarter turns.
  const QPoint expectedAt[4] = {{o, k}, {n - 1 - k, o}, {n - 1 - o, n - 1 - k}, {k, n - 1 - o}};
  for (int facing = 0; facing < 8; ++facing) {
    QImage dest = Canvas(n, n);
    DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, 0, facing);
    const QRgb source = sheet.pixel(100 + (facing % 2) * n + o, 40 + k);
    // A transparent source pixel would leave the background, and the comparison below would say
    // nothing about the turn.
    ASSERT_NE(source, kTransparent);
    EXPECT_EQ(dest.pixel(expectedAt[facing / 2]), source) << "facing " << facing;
  }
}

TEST_F(BitmapUnitGraphicTest, SchemesRecolourBaseColoursOnly) {
  // Sheet position (103, 44) is pixel (3, 4) of the graphic at (100, 40), which several tests
  // below use too.
  sheet.setPixel(103, 44, SchemeColour(0, 6));  // a base colour
  sheet.setPixel(104, 44, qRgb(9, 8, 7));       // an ordinary colour
  for (int scheme : {0, 1, 37, 63}) {
    QImage dest = Canvas(50, 50);
    DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, scheme, 0);
    EXPECT_EQ(dest.pixel(3, 4), SchemeColour(scheme, 6)) << scheme;
    EXPECT_EQ(dest.pixel(4, 4), qRgb(9, 8, 7)) << scheme;
  }
  for (int scheme : {-1, 64, 1000}) {  // no such scheme: the base colours stay
    QImage dest = Canvas(50, 50);
    DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, scheme, 0);
    EXPECT_EQ(dest.pixel(3, 4), SchemeColour(0, 6)) << scheme;
  }
}

TEST_F(BitmapUnitGraphicTest, TransparentColourIsNeverDrawnEvenAsABaseColour) {
  // The temporary painter ends with this statement, before setPixel changes the image directly.
  QPainter(&sheet).fillRect(5 * 4, 0, 5, 10, QColor(kTransparent));  // base colour 4
  sheet.setPixel(0, 0, kTransparent);
  // This pixel now matches both the transparent colour and base colour 4. Were the base colours
  // looked up first, it would be drawn in the fourth colour of scheme 37.
  sheet.setPixel(103, 44, kTransparent);
  QImage dest = Canvas(50, 50);
  DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, 37, 0);
  EXPECT_EQ(dest.pixel(3, 4), kBackground);
}

TEST_F(BitmapUnitGraphicTest, FirstMatchingBaseColourWins) {
  QPainter(&sheet).fillRect(5 * 7, 0, 5, 10, QColor(SchemeColour(0, 2)));  // base 7 = base 2
  sheet.setPixel(0, 0, kTransparent);
  sheet.setPixel(103, 44, SchemeColour(0, 2));
  QImage dest = Canvas(50, 50);
  DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, 20, 0);
  // Swatches 2 and 7 of scheme 0 are equal now. The expected colour is (81, 45, 200), from swatch
  // 2, and not (81, 145, 200) from swatch 7.
  EXPECT_EQ(dest.pixel(3, 4), SchemeColour(20, 2));
}

TEST_F(BitmapUnitGraphicTest, SchemeTableIsReadOnceUntilReset) {
  sheet.setPixel(103, 44, SchemeColour(0, 6));
  QImage dest = Canvas(50, 50);
  DrawUnitGraphic(dest, sheet, 0, 0, 100, 40, 2, 5, 0);
  EXPECT_TRUE(ov::ColourSchemeTableRead());
  ASSERT_EQ(dest.pixel(3, 4), SchemeColour(5, 6));

  const QImage other = MakeUnitSheet(800, 200, 10);  // scheme 5 now shows scheme 15's colours
  QImage copy = sheet;
  // The four rows of swatches fill the top 40 lines. Just these are replaced, so the graphic stays
  // the same and a changed result can come only from the table.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 800; ++x) copy.setPixel(x, y, other.pixel(x, y));
  DrawUnitGraphic(dest, copy, 0, 0, 100, 40, 2, 5, 0);
  EXPECT_EQ(dest.pixel(3, 4), SchemeColour(5, 6)) << "the table is kept";

  QImage untouched = Canvas(50, 50);
  // A destination of (-1, -1) is not a place to draw but the request to drop the table. A caller
  // therefore cannot draw a graphic at exactly that position.
  DrawUnitGraphic(untouched, copy, -1, -1, 100, 40, 2, 5, 0);
  EXPECT_FALSE(ov::ColourSchemeTableRead());
  ExpectSamePixels(untouched, Canvas(50, 50), "the reset draws nothing");
  DrawUnitGraphic(dest, copy, 0, 0, 100, 40, 2, 5, 0);
  EXPECT_EQ(dest.pixel(3, 4), SchemeColour(15, 6)) << "read again after the reset";
}

TEST_F(BitmapUnitGraphicTest, SizeSetsTheDrawnSquareAndZeroDrawsNothing) {
  for (int size : {-1, 0, 1, 2, 3}) {
    QImage dest = Canvas(100, 100);
    DrawUnitGraphic(dest, sheet, 10, 10, 100, 40, size, 0, 0);
    // Size 3 gives 75; size -1 would give -25 and is held at 0, so no pixel counts as inside.
    const int n = std::max(0, 25 * size);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool inside = x >= 10 && x < 10 + n && y >= 10 && y < 10 + n;
        if (!inside) {
          ASSERT_EQ(dest.pixel(x, y), kBackground) << size << " at " << x << "," << y;
        }
      }
    if (n) {
      // The canvas starts at (10, 10) with the graphic, so (11, 10) shows sheet pixel (101, 40),
      // an ordinary colour.
      EXPECT_EQ(dest.pixel(10 + 1, 10), sheet.pixel(101, 40)) << size;
    }
  }
}

TEST_F(BitmapUnitGraphicTest, ClipsToTheDestination) {
  // The graphic is 75 square on a canvas of 60 by 50. At (59, 49) and at (-74, -74) a single pixel
  // remains, at (60, 0) none, and the others cut one or two sides.
  const QPoint positions[] = {{-10, -7}, {40, 30}, {-60, 5}, {59, 49}, {-74, -74}, {60, 0}};
  for (const QPoint& at : positions)
    for (int facing = 0; facing < 8; ++facing) {
      QImage actual = Canvas(60, 50), expected = Canvas(60, 50);
      DrawUnitGraphic(actual, sheet, at.x(), at.y(), 200, 100, 3, 9, facing);
      // Here QPainter does the clipping, so the expected image does not share the tested code's
      // arithmetic.
      ReferenceDraw(expected, sheet, at.x(), at.y(), 200, 100, 3, 9, facing);
      ExpectSamePixels(actual, expected,
                       "at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " facing " +
                           std::to_string(facing));
    }
  QImage tiny = Canvas(1, 1);
  // The canvas is far smaller than the graphic, and the null image after it has no pixels at all.
  // The call must get through both, and the null image stays null.
  DrawUnitGraphic(tiny, sheet, 0, 0, 200, 100, 3, 0, 5);
  QImage none;
  DrawUnitGraphic(none, sheet, 0, 0, 200, 100, 3, 0, 5);
  EXPECT_TRUE(none.isNull());
}

TEST_F(BitmapUnitGraphicTest, ReadsNothingOutsideTheSheet) {
  // A cell reaching past the right edge is drawn as far as the sheet goes.
  QImage dest = Canvas(25, 25);
  // The sheet is 800 wide, so 10 columns from 790 exist: canvas columns 0 to 9 can be drawn and
  // column 10 keeps the background.
  DrawUnitGraphic(dest, sheet, 0, 0, 790, 150, 1, 0, 0);
  EXPECT_EQ(dest.pixel(1, 1), sheet.pixel(791, 151));
  EXPECT_EQ(dest.pixel(10, 1), kBackground);
  // A diagonal view entirely past the edge, the bottom edge, and no graphic (-1) draw nothing.
  for (const QPoint& at : {QPoint(790, 150), QPoint(10, 195), QPoint(-1, -1), QPoint(-1, 40)}) {
    QImage d = Canvas(75, 75);
    // Facing 1 moves the source 75 to the right, so 790 becomes 865, past the edge. From -1 it
    // would become 74, which is on the sheet, so the negative position itself must stop the
    // drawing. At y = 195 five rows exist, hence the check of row 10.
    DrawUnitGraphic(d, sheet, 0, 0, at.x(), at.y(), 3, 0, at == QPoint(10, 195) ? 0 : 1);
    if (at == QPoint(10, 195))
      EXPECT_EQ(d.pixel(0, 10), kBackground);
    else
      ExpectSamePixels(d, Canvas(75, 75), "source " + std::to_string(at.x()));
  }
  // An empty sheet (one that failed to load) draws nothing.
  QImage d = Canvas(25, 25);
  DrawUnitGraphic(d, QImage(), 0, 0, 0, 0, 1, 0, 0);
  ExpectSamePixels(d, Canvas(25, 25), "empty sheet");
  // A sheet too small for the swatches still draws, unrecoloured.
  ov::ResetColourSchemeTable();
  // Scheme 37's swatches start at (250, 20), far outside this piece of 30 by 30. The table was
  // reset just before, so it would have to be read from this sheet.
  QImage small = sheet.copy(0, 0, 30, 30);
  QImage e = Canvas(25, 25);
  DrawUnitGraphic(e, small, 0, 0, 1, 1, 1, 37, 0);
  // Pixel (2, 2) of a graphic at (1, 1) is sheet pixel (3, 3), which lies in swatch 0 of scheme 0.
  // It is a base colour and would change if recolouring took place.
  const QRgb c = small.pixel(3, 3);
  EXPECT_EQ(e.pixel(2, 2), c == kTransparent ? kBackground : c);
}

TEST_F(BitmapUnitGraphicTest, OtherImageFormats) {
  QImage expected = Canvas(80, 80);
  ReferenceDraw(expected, sheet, 3, 3, 100, 40, 2, 12, 3);
  QImage premultiplied = Canvas(80, 80).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  DrawUnitGraphic(premultiplied, sheet, 3, 3, 100, 40, 2, 12, 3);
  ExpectSamePixels(premultiplied, expected, "premultiplied destination");
  QImage packed = Canvas(80, 80).convertToFormat(QImage::Format_RGB888);
  DrawUnitGraphic(packed, sheet, 3, 3, 100, 40, 2, 12, 3);
  // A destination in another format is turned into a 32-bit image in place, so the caller gets its
  // image back in a different format.
  EXPECT_EQ(packed.format(), QImage::Format_RGB32);
  ExpectSamePixels(packed, expected, "24-bit destination");
  // Makes the next call read the swatches from the 24-bit sheet instead of using the table already
  // in memory.
  ov::ResetColourSchemeTable();
  QImage fromPacked = Canvas(80, 80);
  DrawUnitGraphic(fromPacked, sheet.convertToFormat(QImage::Format_RGB888), 3, 3, 100, 40, 2, 12,
                  3);
  ExpectSamePixels(fromPacked, expected, "24-bit sheet");
  QImage wrapped = Canvas(80, 80);
  // Facings repeat after 8, so 11 has the same view and turn as 3.
  DrawUnitGraphic(wrapped, sheet, 3, 3, 100, 40, 2, 12, 3 + 8);
  ExpectSamePixels(wrapped, expected, "facing 11 is facing 3");
}

TEST_F(BitmapSetsTest, ReloadTakesColourSchemesFromTheNewUnitSheet) {
  // A height of 100 is enough: the graphic at y = 40 with size 2 ends at 90. The two sheets differ
  // in their swatches.
  QImage first = MakeUnitSheet(800, 100, 0);
  QImage second = MakeUnitSheet(800, 100, 10);
  first.setPixel(103, 44, SchemeColour(0, 6));
  second.setPixel(103, 44, SchemeColour(0, 6));
  Put("First", "ZQMUnits.bmp", first);
  Put("Second", "ZQMUnits.bmp", second);
  CBitmapSets sets;
  sets.Reload(game, "First", nullptr);
  QImage dest = Canvas(50, 50);
  DrawUnitGraphic(dest, sets.unitSheet, 0, 0, 100, 40, 2, 5, 0);
  EXPECT_EQ(dest.pixel(3, 4), SchemeColour(5, 6));
  sets.Reload(game, "Second", nullptr);
  // Same scheme number and same graphic pixel as before. Scheme 15's colours appear because Reload
  // dropped the table taken from the first sheet; no reset is called here in between.
  DrawUnitGraphic(dest, sets.unitSheet, 0, 0, 100, 40, 2, 5, 0);
  EXPECT_EQ(dest.pixel(3, 4), SchemeColour(15, 6));
  // This fixture does not reset the table itself, so the test clears what it leaves for the next
  // one.
  ov::ResetColourSchemeTable();
}

}  // namespace
