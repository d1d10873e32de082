#include "PngWriter.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace ov::tool {
namespace {

// PNG's filter types: each byte is stored as its difference from a predictor.
enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };
constexpr int kChannels = 3;  // 8-bit RGB

// The fast setting, measured on an 80 x 80 battlefield at every zoom: Paeth at libdeflate's
// level 1 packs tighter than zlib's level 1 with the best filter per row (2 % smaller at
// 25 pixels a square, 7 % doubled), where "up" or "sub" at level 1 is up to a quarter
// larger on doubled pixels, and the higher levels cost half as much time again for 1 %.
// A repeated row takes "up": all zeros.
constexpr int kFastLevel = 1;
constexpr int kSmallLevel = 9;

uint8_t PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

// Writes the filtered row `cur` (n bytes, the row above `prev`) to `out` behind its filter byte.
void FilterRow(Filter filter, const uint8_t* cur, const uint8_t* prev, size_t n, uint8_t* out) {
  *out++ = filter;
  switch (filter) {
    case kNone:
      std::memcpy(out, cur, n);
      break;
    case kSub:
      for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(cur[i] - (i >= kChannels ? cur[i - kChannels] : 0));
      break;
    case kUp:
      for (size_t i = 0; i < n; ++i) out[i] = uint8_t(cur[i] - prev[i]);
      break;
    case kAverage:
      for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(cur[i] - ((i >= kChannels ? cur[i - kChannels] : 0) + prev[i]) / 2);
      break;
    case kPaeth:
      for (size_t i = 0; i < n; ++i) {
        const int a = i >= kChannels ? cur[i - kChannels] : 0;
        const int c = i >= kChannels ? prev[i - kChannels] : 0;
        out[i] = uint8_t(cur[i] - PaethPredictor(a, prev[i], c));
      }
      break;
  }
}

// The filter whose output has the smallest sum of bytes taken as signed: the usual guess at
// what will pack best.
void FilterRowBest(const uint8_t* cur, const uint8_t* prev, size_t n, uint8_t* out,
                   std::vector<uint8_t>& trial) {
  trial.resize(n + 1);
  uint64_t best = std::numeric_limits<uint64_t>::max();
  for (Filter f : {kNone, kSub, kUp, kAverage, kPaeth}) {
    FilterRow(f, cur, prev, n, trial.data());
    uint64_t sum = 0;
    for (size_t i = 1; i <= n; ++i) sum += uint64_t(std::abs(int(int8_t(trial[i]))));
    if (sum < best) {
      best = sum;
      std::memcpy(out, trial.data(), n + 1);
    }
  }
}

// One row of the picture as RGB bytes, every pixel repeated `scale` times.
void RgbRow(const QRgb* in, int width, int scale, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const QRgb c = in[x];
    for (int k = 0; k < scale; ++k) {
      out[0] = uint8_t(qRed(c));
      out[1] = uint8_t(qGreen(c));
      out[2] = uint8_t(qBlue(c));
      out += kChannels;
    }
  }
}

void PutBigEndian(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(v >> (24 - 8 * i));
}

// The chunk at `file + at`: length, type, data and the CRC of type and data. The data is
// copied from `data`, or is in place already when `data` is null. Returns where it ends.
size_t PutChunk(uint8_t* file, size_t at, const char type[4], const uint8_t* data, size_t size) {
  PutBigEndian(file + at, uint32_t(size));
  std::memcpy(file + at + 4, type, 4);
  if (data && size) std::memcpy(file + at + 8, data, size);
  PutBigEndian(file + at + 8 + size, libdeflate_crc32(0, file + at + 4, size + 4));
  return at + 12 + size;
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

QByteArray PngWriter::Encode(const QImage& picture, int scale) const {
  if (picture.isNull() || scale < 1) return {};
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  // PNG sizes are 31-bit; a row is kept below 2 GiB as well.
  const int64_t width = int64_t(rgb.width()) * scale, height = int64_t(rgb.height()) * scale;
  constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
  if (width > kLimit / kChannels || height > kLimit) return {};
  const size_t rowBytes = size_t(width) * kChannels;
  const size_t filteredBytes = (rowBytes + 1) * size_t(height);

  // The filtered rows of the whole picture, filled row by row (not zeroed first).
  std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[filteredBytes]);
  std::vector<uint8_t> cur(rowBytes), prev(rowBytes, 0), trial;
  if (!filtered) return {};
  uint8_t* out = filtered.get();
  for (int y = 0; y < rgb.height(); ++y) {
    RgbRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), rgb.width(), scale, cur.data());
    for (int k = 0; k < scale; ++k, out += rowBytes + 1) {
      // A repeated row has itself above it.
      const uint8_t* above = k == 0 ? prev.data() : cur.data();
      if (compression_ == Compression::small)
        FilterRowBest(cur.data(), above, rowBytes, out, trial);
      else
        FilterRow(k == 0 ? kPaeth : kUp, cur.data(), above, rowBytes, out);
    }
    std::swap(cur, prev);
  }

  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(compression_ == Compression::small ? kSmallLevel : kFastLevel));
  if (!compressor) return {};
  // The file is put together in its final buffer: signature and header, then the compressed
  // data straight into the image data chunk, whose length is filled in once it is known.
  // The buffer is not zeroed, so only the pages the file reaches are ever touched.
  std::array<uint8_t, 13> header{};
  PutBigEndian(header.data(), uint32_t(width));
  PutBigEndian(header.data() + 4, uint32_t(height));
  header[8] = 8;  // bits per channel
  header[9] = 2;  // colour type: RGB
  // compression method, filter method and interlace are all 0
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredBytes);
  constexpr size_t kSignature = 8, kChunkFrame = 12;
  const size_t dataStart = kSignature + kChunkFrame + header.size() + 8;
  const size_t most = dataStart + bound + 4 + kChunkFrame;
  if (most > size_t(std::numeric_limits<qsizetype>::max())) return {};
  QByteArray png;
  try {
    png = QByteArray(qsizetype(most), Qt::Uninitialized);
  } catch (const std::bad_alloc&) {
    return {};
  }
  auto* file = reinterpret_cast<uint8_t*>(png.data());
  std::memcpy(file, "\x89PNG\r\n\x1a\n", kSignature);
  size_t at = PutChunk(file, kSignature, "IHDR", header.data(), header.size());
  const size_t packedBytes = libdeflate_zlib_compress(compressor.get(), filtered.get(),
                                                      filteredBytes, file + dataStart, bound);
  filtered.reset();
  if (packedBytes == 0 || packedBytes > size_t(kLimit)) return {};
  at = PutChunk(file, at, "IDAT", nullptr, packedBytes);
  at = PutChunk(file, at, "IEND", nullptr, 0);
  png.resize(qsizetype(at));
  return png;
}

}  // namespace ov::tool
