#include "PngWriter.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "Cores.h"

namespace ov::tool {
namespace {

// PNG's filter types: each byte is stored as its difference from a predictor.
enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };
constexpr int kChannels = 3;                                     // 8-bit RGB
constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();  // PNG's sizes are 31-bit

// The levels, measured on an 80 x 80 battlefield against Qt's own PNG files. In bands, with
// Paeth, zlib's level 1 comes 3.5 % above Qt's size at 25 pixels a square (level 3 within
// 1 %, for 40 % more work); doubled pixels need the lazy matching of level 4 to stay as close
// (level 1 is 10 % larger). Whole, libdeflate's level 1 with Paeth takes about half zlib's
// work and comes within 1 % (3 % doubled); "up" or "sub" there is up to a quarter larger on
// doubled pixels, and its higher levels cost half as much time again for 1 %. The best
// filter of each row at level 9 gives files 1-2 % below Qt's either way. A repeated row
// takes "up": all zeros.
constexpr int kBandLevel = 1;
constexpr int kBandEnlargedLevel = 4;
constexpr int kWholeLevel = 1;
constexpr int kSmallLevel = 9;

// Rows go to zlib in bands of about this many filtered bytes: enough bands to share out
// over the cores at every zoom, each long enough that its start (without the earlier rows
// to match against) costs almost nothing.
constexpr size_t kBandBytes = 512 * 1024;
// Within a band, rows are filtered into a buffer of about this size and handed on at once.
constexpr size_t kBatchBytes = 64 * 1024;

void FilterRow(Filter filter, const uint8_t* cur, const uint8_t* prev, size_t n, uint8_t* out) {
  *out++ = filter;
  const size_t first = std::min<size_t>(n, kChannels);  // no pixel to the left
  switch (filter) {
    case kNone:
      std::memcpy(out, cur, n);
      break;
    case kSub:
      std::memcpy(out, cur, first);
      for (size_t i = first; i < n; ++i) out[i] = uint8_t(cur[i] - cur[i - kChannels]);
      break;
    case kUp:
      for (size_t i = 0; i < n; ++i) out[i] = uint8_t(cur[i] - prev[i]);
      break;
    case kAverage:
      for (size_t i = 0; i < first; ++i) out[i] = uint8_t(cur[i] - prev[i] / 2);
      for (size_t i = first; i < n; ++i)
        out[i] = uint8_t(cur[i] - (cur[i - kChannels] + prev[i]) / 2);
      break;
    case kPaeth:
      // With nothing to the left the predictor is the byte above.
      for (size_t i = 0; i < first; ++i) out[i] = uint8_t(cur[i] - prev[i]);
      // Written without branches, so the compiler can take many bytes at a time.
      for (size_t i = first; i < n; ++i) {
        const int a = cur[i - kChannels], b = prev[i], c = prev[i - kChannels];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        out[i] = uint8_t(cur[i] - predicted);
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

void PutBigEndian(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(v >> (24 - 8 * i));
}

// libdeflate's checksums, which take any length at once. (Given no data, they return the
// starting value, not the one passed in.)
uint32_t Crc(uint32_t crc, const uint8_t* data, size_t size) {
  return size ? libdeflate_crc32(crc, data, size) : crc;
}

uint32_t Adler(uint32_t adler, const uint8_t* data, size_t size) {
  return size ? libdeflate_adler32(adler, data, size) : adler;
}

// Bytes that grow without being zeroed first, so only the pages written are ever touched.
class Bytes {
 public:
  uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  size_t room() const { return capacity_ - size_; }
  void Grow(size_t bytes) { size_ += bytes; }
  bool Reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    void* grown = std::realloc(data_.get(), capacity);
    if (!grown) return false;
    data_.release();
    data_.reset(static_cast<uint8_t*>(grown));
    capacity_ = capacity;
    return true;
  }
  void Free() {
    data_.reset();
    size_ = capacity_ = 0;
  }

 private:
  struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, FreeDeleter> data_;
  size_t size_ = 0, capacity_ = 0;
};

// The picture as PNG rows: output row r shows source row r / scale, every pixel repeated.
struct Rows {
  const QImage& rgb;  // Format_RGB32 or Format_ARGB32
  int scale;
  size_t bytes;  // of one row, without its filter byte

  void Rgb(int y, uint8_t* out) const {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const int width = rgb.width();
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
};

// Filters the picture's rows one after another from a given row on.
class RowFilter {
 public:
  RowFilter(const Rows& rows, bool bestFilter)
      : rows_(rows), bestFilter_(bestFilter), cur_(rows.bytes), prev_(rows.bytes) {}

  // The next row is `r`: the row above it is taken for its filter.
  void Start(int64_t r) {
    next_ = r;
    const int source = int(r / rows_.scale);
    if (r % rows_.scale != 0)
      rows_.Rgb(source, prev_.data());
    else if (source > 0)
      rows_.Rgb(source - 1, prev_.data());
    else
      std::fill(prev_.begin(), prev_.end(), uint8_t{0});
  }

  // Writes the next row to `out` behind its filter byte (rows.bytes + 1 bytes).
  void Next(uint8_t* out) {
    const int64_t r = next_++;
    if (r % rows_.scale != 0) {
      // A repeated row: "up" leaves nothing.
      out[0] = kUp;
      std::memset(out + 1, 0, rows_.bytes);
      return;
    }
    rows_.Rgb(int(r / rows_.scale), cur_.data());
    if (bestFilter_)
      FilterRowBest(cur_.data(), prev_.data(), rows_.bytes, out, trial_);
    else
      FilterRow(kPaeth, cur_.data(), prev_.data(), rows_.bytes, out);
    std::swap(cur_, prev_);
  }

 private:
  const Rows& rows_;
  bool bestFilter_;
  std::vector<uint8_t> cur_, prev_, trial_;
  int64_t next_ = 0;
};

// One band of rows compressed: a piece of the zlib stream, the Adler-32 of the filtered
// rows it holds, and how many they were.
struct Band {
  int64_t begin = 0, end = 0;  // output rows
  Bytes packed;
  uint32_t adler = 1;
  size_t filteredBytes = 0;
  uint32_t crc = 0;  // of the packed bytes alone
};

// Compresses bands of one picture, one after another; each thread has its own.
class BandPacker {
 public:
  BandPacker(const Rows& rows, int level, bool bestFilter)
      : rowBytes_(rows.bytes + 1), filter_(rows, bestFilter) {
    batch_.resize(std::max<size_t>(1, kBatchBytes / rowBytes_) * rowBytes_);
    // Raw deflate: the zlib header and the checksum are the file's, written once.
    constexpr int kRawWindowBits = -15, kMemLevel = 8;
    ready_ = deflateInit2(&stream_, level, Z_DEFLATED, kRawWindowBits, kMemLevel,
                          Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~BandPacker() {
    if (ready_) deflateEnd(&stream_);
  }
  BandPacker(const BandPacker&) = delete;
  BandPacker& operator=(const BandPacker&) = delete;

  // Filters and compresses `band`'s rows. Every band but the last ends on a byte boundary
  // with the stream left open, so the next band's piece can follow it.
  bool Pack(Band& band, bool last) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
    band.filteredBytes = size_t(band.end - band.begin) * rowBytes_;
    if (!band.packed.Reserve(deflateBound(&stream_, uLong(band.filteredBytes)) + 64)) return false;
    filter_.Start(band.begin);
    size_t filled = 0;
    for (int64_t r = band.begin; r < band.end; ++r) {
      filter_.Next(batch_.data() + filled);
      filled += rowBytes_;
      const bool bandEnd = r + 1 == band.end;
      if (filled + rowBytes_ > batch_.size() || bandEnd) {
        band.adler = Adler(band.adler, batch_.data(), filled);
        if (!Deflate(band.packed, filled, !bandEnd ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH))
          return false;
        filled = 0;
      }
    }
    band.crc = Crc(0, band.packed.data(), band.packed.size());
    return true;
  }

 private:
  // Hands the first `size` bytes of the batch to zlib, output growing as needed.
  bool Deflate(Bytes& out, size_t size, int flush) {
    stream_.next_in = batch_.data();
    stream_.avail_in = uInt(size);
    for (;;) {
      if (out.room() == 0 && !out.Reserve(out.size() + out.size() / 2 + 4096)) return false;
      stream_.next_out = out.data() + out.size();
      stream_.avail_out = uInt(std::min<size_t>(out.room(), std::numeric_limits<uInt>::max()));
      const uInt before = stream_.avail_out;
      const int result = deflate(&stream_, flush);
      out.Grow(before - stream_.avail_out);
      if (result == Z_STREAM_ERROR) return false;
      if (flush == Z_FINISH ? result == Z_STREAM_END
                            : stream_.avail_in == 0 && stream_.avail_out != 0)
        return true;
    }
  }

  size_t rowBytes_;
  RowFilter filter_;
  std::vector<uint8_t> batch_;
  z_stream stream_{};
  bool ready_ = false;
};

// The zlib stream's two header bytes: deflate with a 32 KiB window, and how hard it packs.
std::array<uint8_t, 2> ZlibHeader(int level) {
  const uint8_t method = 0x78;
  const int hint = level == 1 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  uint8_t flags = uint8_t(hint << 6);
  flags = uint8_t(flags + (31 - (method * 256 + flags) % 31) % 31);
  return {method, flags};
}

// The chunk at `file + at` with `size` bytes of data in place already: length and type in
// front, the CRC (`crc`, over type and data) behind. Returns where it ends.
size_t CloseChunk(uint8_t* file, size_t at, const char type[4], size_t size, uint32_t crc) {
  PutBigEndian(file + at, uint32_t(size));
  std::memcpy(file + at + 4, type, 4);
  PutBigEndian(file + at + 8 + size, crc);
  return at + 12 + size;
}

uint32_t ChunkCrc(const char type[4], const uint8_t* data, size_t size) {
  return Crc(Crc(0, reinterpret_cast<const uint8_t*>(type), 4), data, size);
}

// Packs the rows in bands on `threads` cores (0: every core) into `bands`.
bool PackBands(const Rows& rows, int64_t height, int level, bool bestFilter, int threads,
               std::vector<Band>& bands) {
  const int64_t bandRows = std::max<int64_t>(1, int64_t(kBandBytes / (rows.bytes + 1)));
  bands.resize(size_t((height + bandRows - 1) / bandRows));
  for (size_t i = 0; i < bands.size(); ++i) {
    bands[i].begin = int64_t(i) * bandRows;
    bands[i].end = std::min(height, bands[i].begin + bandRows);
  }
  const std::size_t workers = WorkerCount(bands.size(), std::size_t(std::max(0, threads)));
  std::vector<std::optional<BandPacker>> packers(workers);
  std::vector<char> packed(bands.size(), 0);
  OnCores(bands.size(), workers, [&](std::size_t i, std::size_t worker) {
    if (!packers[worker]) packers[worker].emplace(rows, level, bestFilter);
    packed[i] = packers[worker]->Pack(bands[i], i + 1 == bands.size());
  });
  return std::find(packed.begin(), packed.end(), 0) == packed.end();
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

constexpr size_t kSignature = 8, kChunkFrame = 12, kHeader = 13, kAdler = 4;
constexpr size_t kStartBytes = kSignature + kChunkFrame + kHeader;

// The signature and the header chunk at the start of `file`; returns where they end.
size_t PutStart(uint8_t* file, int64_t width, int64_t height) {
  std::array<uint8_t, kHeader> header{};
  PutBigEndian(header.data(), uint32_t(width));
  PutBigEndian(header.data() + 4, uint32_t(height));
  header[8] = 8;  // bits per channel
  header[9] = 2;  // colour type: RGB
  // compression method, filter method and interlace are all 0
  std::memcpy(file, "\x89PNG\r\n\x1a\n", kSignature);
  std::memcpy(file + kSignature + 8, header.data(), header.size());
  return CloseChunk(file, kSignature, "IHDR", header.size(),
                    ChunkCrc("IHDR", header.data(), header.size()));
}

// The end chunk at `file + at`; returns where the file ends.
size_t PutEnd(uint8_t* file, size_t at) {
  return CloseChunk(file, at, "IEND", 0, ChunkCrc("IEND", nullptr, 0));
}

// A file of `bytes` bytes, not zeroed first (so only the pages written are ever touched);
// empty when there is no room.
QByteArray Uninitialised(size_t bytes) {
  if (bytes > size_t(std::numeric_limits<qsizetype>::max())) return {};
  try {
    return QByteArray(qsizetype(bytes), Qt::Uninitialized);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The file of the bands packed: one image data chunk per band, the first opening the zlib
// stream, the last closing it with the checksum of all rows. Each band is freed as the file
// takes its place.
QByteArray FileOfBands(int64_t width, int64_t height, int level, std::vector<Band>& bands) {
  const std::array<uint8_t, 2> zlibHeader = ZlibHeader(level);
  size_t total = kStartBytes + kChunkFrame;
  uint32_t adler = 1;
  for (size_t i = 0; i < bands.size(); ++i) {
    const size_t data = bands[i].packed.size() + (i == 0 ? zlibHeader.size() : 0) +
                        (i + 1 == bands.size() ? kAdler : 0);
    if (data > size_t(kLimit)) return {};
    total += kChunkFrame + data;
    adler = uint32_t(adler32_combine(adler, bands[i].adler, z_off_t(bands[i].filteredBytes)));
  }
  QByteArray png = Uninitialised(total);
  if (png.isEmpty()) return {};
  auto* file = reinterpret_cast<uint8_t*>(png.data());
  size_t at = PutStart(file, width, height);
  for (size_t i = 0; i < bands.size(); ++i) {
    uint8_t* data = file + at + 8;
    size_t size = 0;
    uint32_t crc = ChunkCrc("IDAT", nullptr, 0);
    if (i == 0) {
      std::memcpy(data, zlibHeader.data(), zlibHeader.size());
      size = zlibHeader.size();
      crc = Crc(crc, data, size);
    }
    const size_t piece = bands[i].packed.size();
    std::memcpy(data + size, bands[i].packed.data(), piece);
    size += piece;
    crc = uint32_t(crc32_combine(crc, bands[i].crc, z_off_t(piece)));
    bands[i].packed.Free();
    if (i + 1 == bands.size()) {
      PutBigEndian(data + size, adler);
      crc = Crc(crc, data + size, kAdler);
      size += kAdler;
    }
    at = CloseChunk(file, at, "IDAT", size, crc);
  }
  PutEnd(file, at);
  return png;
}

// The file with all rows packed at once on the calling thread: the filtered rows of the
// whole picture are held (not zeroed first) and libdeflate writes them, compressed, straight
// into the file's one image data chunk.
QByteArray FileOfWhole(const Rows& rows, int64_t width, int64_t height, int level,
                       bool bestFilter) {
  const size_t rowBytes = rows.bytes + 1;
  const size_t filteredBytes = size_t(height) * rowBytes;
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(level));
  std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[filteredBytes]);
  if (!compressor || !filtered) return {};
  RowFilter filter(rows, bestFilter);
  filter.Start(0);
  for (int64_t r = 0; r < height; ++r) filter.Next(filtered.get() + size_t(r) * rowBytes);

  const std::array<uint8_t, 2> zlibHeader = ZlibHeader(level);
  const size_t bound = libdeflate_deflate_compress_bound(compressor.get(), filteredBytes);
  const size_t dataStart = kStartBytes + 8 + zlibHeader.size();
  QByteArray png = Uninitialised(dataStart + bound + kAdler + 4 + kChunkFrame);
  if (png.isEmpty()) return {};
  auto* file = reinterpret_cast<uint8_t*>(png.data());
  const size_t packed = libdeflate_deflate_compress(compressor.get(), filtered.get(), filteredBytes,
                                                    file + dataStart, bound);
  const uint32_t adler = Adler(1, filtered.get(), filteredBytes);
  filtered.reset();
  const size_t size = zlibHeader.size() + packed + kAdler;
  if (packed == 0 || size > size_t(kLimit)) return {};
  const size_t at = PutStart(file, width, height);
  uint8_t* data = file + at + 8;
  std::memcpy(data, zlibHeader.data(), zlibHeader.size());
  PutBigEndian(data + size - kAdler, adler);
  png.resize(
      qsizetype(PutEnd(file, CloseChunk(file, at, "IDAT", size, ChunkCrc("IDAT", data, size)))));
  return png;
}

}  // namespace

QByteArray PngWriter::Encode(const QImage& picture, int scale) const {
  if (picture.isNull() || scale < 1) return {};
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  const int64_t width = int64_t(rgb.width()) * scale, height = int64_t(rgb.height()) * scale;
  if (width > kLimit / kChannels || height > kLimit) return {};
  const Rows rows{rgb, scale, size_t(width) * kChannels};

  const bool small = compression_ == Compression::small;
  if (packing_ == Packing::whole)
    return FileOfWhole(rows, width, height, small ? kSmallLevel : kWholeLevel, small);
  const int level = small ? kSmallLevel : scale > 1 ? kBandEnlargedLevel : kBandLevel;
  std::vector<Band> bands;
  if (!PackBands(rows, height, level, small, threads_, bands)) return {};
  return FileOfBands(width, height, level, bands);
}

}  // namespace ov::tool
