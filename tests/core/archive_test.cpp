/*
 * Checks how CArchive turns strings, ints, points and bytes into its byte stream and back. Some
 * tests write with one archive and hand the bytes to a second one; others feed hand-written bytes,
 * so that a matching mistake in writer and reader cannot hide. The damage tests pin the offset a
 * FormatError carries when the data ends too early.
 */
#include <gtest/gtest.h>

#include "model/CArchive.h"
#include "model/Cp1252.h"

namespace {

std::vector<uint8_t> Stored(const std::string& s) {
  CArchive ar;
  ar.WriteString(s);
  return ar.Bytes();
}

// The length prefix grows with the text: one byte below 255, 0xFF and 16 bits up to 65533, then
// three 0xFF and 32 bits. 65534 is 0xFFFE, whose 16-bit form would start FF FE FF like the wide
// marker, so it already takes the longest form.
TEST(ArchiveString, PrefixFormsAtTheirBoundaries) {
  struct Case {
    std::size_t n;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text(c.n, 'x');
    std::vector<uint8_t> bytes = Stored(text);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.n) << c.n;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.n;
    CArchive in(bytes);
    EXPECT_EQ(in.ReadString(), text) << c.n;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(ArchiveString, WideMarkerIsConvertedToTheCodePage) {
  // The count after the marker is in characters, not bytes: 3 here, followed by six bytes.
  CArchive in({0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0x42, 0x00, 0x43, 0x00});
  EXPECT_EQ(in.ReadString(), "ABC");
  // U+20AC has the code page byte 0x80; U+3000 has none and becomes '?'.
  CArchive euro({0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0x00, 0x30});
  EXPECT_EQ(euro.ReadString(), "\x80?");
}

// Each character of the code page's upper half comes back as its byte from a wide string, and
// characters beside the table's ends and far outside it as '?'.
TEST(ArchiveString, EveryWideCharacterOfTheCodePageReadsAsItsByte) {
  std::vector<char16_t> text;
  std::string expect;
  for (int b = 0x80; b <= 0x9F; ++b) {
    const char32_t u = ov::Cp1252ToUnicode(uint8_t(b));
    // Bytes without a character of their own map to U+FFFD and cannot make the trip back.
    if (u == 0xFFFD) continue;
    text.push_back(char16_t(u));
    expect += char(b);
  }
  // U+0151 and U+2123 lie just outside the table's lowest and highest characters, U+0152 and
  // U+2122.
  for (char16_t outside : {0x0151, 0x2123, 0x0100, 0xFFFD, 0x4E2D}) {
    text.push_back(outside);
    expect += '?';
  }
  std::vector<uint8_t> bytes = {0xFF, 0xFE, 0xFF, uint8_t(text.size())};
  for (char16_t u : text) {
    bytes.push_back(uint8_t(u));
    bytes.push_back(uint8_t(u >> 8));
  }
  CArchive in(bytes);
  EXPECT_EQ(in.ReadString(), expect);
}

TEST(ArchiveValues, IntsAndPointsAreLittleEndian) {
  CArchive ar;
  ar.WriteInt(-1);
  ar.WritePoint({-1, -1});
  ar.WriteInt(0x12345678);
  ar.WriteSignedByte(-2);
  const std::vector<uint8_t> expect = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE};
  EXPECT_EQ(ar.Bytes(), expect);
  CArchive in(ar.Bytes());
  EXPECT_EQ(in.ReadInt(), -1);
  EXPECT_EQ(in.ReadPoint(), (CPoint{-1, -1}));
  EXPECT_EQ(in.ReadInt(), 0x12345678);
  EXPECT_EQ(in.ReadSignedByte(), -2);
}

TEST(ArchiveValues, BytesTakenMidWayHoldWhatWasWrittenAndTheWritesGoOn) {
  CArchive ar;
  ar.WriteInt(1);
  EXPECT_EQ(ar.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0}));
  const std::string longText(10000, 'q');
  ar.WriteString(longText);
  ar.WriteByte(7);
  // 10000 is past 254, so the string takes the three-byte prefix.
  EXPECT_EQ(ar.Bytes().size(), 4u + 3u + longText.size() + 1u);
  CArchive in(ar.TakeBytes());
  EXPECT_EQ(in.ReadInt(), 1);
  EXPECT_EQ(in.ReadString(), longText);
  EXPECT_EQ(in.ReadByte(), 7);
  EXPECT_TRUE(in.AtEnd());
}

TEST(ArchiveRun, AWholeRunAndARunCutShortReadTheSameValues) {
  const std::vector<uint8_t> bytes = {7, 0x02, 0x03, 0x04, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 9};
  CArchive whole(bytes);
  // Nine bytes are one byte and two ints; the last value is left for the archive to read after the
  // run.
  ArchiveRun run(whole, 9);
  EXPECT_EQ(run.Byte(), 7);
  EXPECT_EQ(run.Int(), 0x05040302);
  EXPECT_EQ(run.Int(), -1);
  EXPECT_EQ(whole.ReadByte(), 9);
  EXPECT_TRUE(whole.AtEnd());

  // Cut inside the second int: the values before it are read, and the error is where it began.
  CArchive cut(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 7));
  ArchiveRun shortRun(cut, 9);
  EXPECT_EQ(shortRun.Byte(), 7);
  EXPECT_EQ(shortRun.Int(), 0x05040302);
  try {
    shortRun.Int();
    ADD_FAILURE() << "a cut int was read";
  } catch (const ov::FormatError& e) {
    // Byte 0 and the int at 1 to 4 were read, so the failing int starts at 5.
    EXPECT_EQ(e.offset(), 5u);
  }
}

TEST(ArchiveDamage, ShortDataRaisesTheFormatErrorWithItsOffset) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // Text that is too short reports 0, the string's start; a cut prefix reports 1, where the
    // incomplete 16-bit length begins.
    std::size_t offset;
  };
  const Case cases[] = {
      {"string past end", {0x05, 'a', 'b'}, 0},
      {"16-bit length past end", {0xFF, 0x10, 0x00, 'a'}, 0},
      {"32-bit length 2^31", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, 0},
      {"wide characters past end", {0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00}, 0},
      {"prefix cut", {0xFF, 0x10}, 1},
  };
  for (const Case& c : cases) {
    CArchive in(c.bytes);
    try {
      in.ReadString();
      ADD_FAILURE() << c.name;
    } catch (const ov::FormatError& e) {
      EXPECT_EQ(e.offset(), c.offset) << c.name;
    }
  }
  CArchive shortInt({1, 2, 3});
  EXPECT_THROW(shortInt.ReadInt(), ov::FormatError);
  CArchive shortPoint({1, 2, 3, 4, 5});
  EXPECT_THROW(shortPoint.ReadPoint(), ov::FormatError);
  CArchive empty(std::vector<uint8_t>{});
  EXPECT_THROW(empty.ReadByte(), ov::FormatError);
}

TEST(ArchiveBlock, ShortBlockReturnsWhatThereWas) {
  CArchive in({1, 2, 3});
  uint8_t buf[8] = {};
  // Unlike the typed reads, a short block does not throw: the count tells how much of the buffer
  // was filled.
  EXPECT_EQ(in.ReadBlock(buf, 8), 3u);
  EXPECT_EQ(buf[2], 3);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
