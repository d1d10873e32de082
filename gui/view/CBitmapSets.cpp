#include "view/CBitmapSets.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <new>

#include "app/TextCodec.h"
#include "view/UnitGraphic.h"

namespace ov {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kWindowsHeaderSize = 40;
// A file larger than this is refused before it is read.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;

uint32_t U16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The later Windows headers begin with the 40-byte one and add masks and colour-space data.
bool IsWindowsHeaderSize(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

BitmapHeader Refuse(BitmapHeader h, const char* why) {
  h.valid = false;
  h.problem = why;
  return h;
}

}  // namespace

BitmapHeader CheckBitmapHeader(const uint8_t* data, std::size_t size) {
  BitmapHeader h;
  if (data == nullptr || size < kFileHeaderSize) return Refuse(h, "shorter than a file header");
  if (data[0] != 0x42 || data[1] != 0x4D) return Refuse(h, "no \"BM\" signature");
  const uint8_t* info = data + kFileHeaderSize;
  const std::size_t infoBytes = size - kFileHeaderSize;
  if (infoBytes < 4) return Refuse(h, "no information header");
  h.headerSize = U32(info);

  if (h.headerSize == kCoreHeaderSize) {
    if (infoBytes < kCoreHeaderSize) return Refuse(h, "information header cut short");
    h.coreForm = true;
    h.width = static_cast<int32_t>(U16(info + 4));
    h.height = static_cast<int32_t>(U16(info + 6));
    if (U16(info + 8) != 1) return Refuse(h, "plane count is not 1");
    h.bitCount = static_cast<int>(U16(info + 10));
    h.entrySize = 3;
  } else if (IsWindowsHeaderSize(h.headerSize)) {
    if (infoBytes < h.headerSize) return Refuse(h, "information header cut short");
    h.width = static_cast<int32_t>(U32(info + 4));
    h.height = static_cast<int32_t>(U32(info + 8));
    if (U16(info + 12) != 1) return Refuse(h, "plane count is not 1");
    h.bitCount = static_cast<int>(U16(info + 14));
    h.compression = U32(info + 16);
    h.entrySize = 4;
  } else {
    return Refuse(h, "unknown information header size");
  }

  const int bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Refuse(h, "unsupported bit count");
  switch (h.compression) {
    case 0:
      break;
    case 1:
      if (bits != 8) return Refuse(h, "RLE8 needs 8 bits per pixel");
      break;
    case 2:
      if (bits != 4) return Refuse(h, "RLE4 needs 4 bits per pixel");
      break;
    case 3:
      if (bits != 16 && bits != 32) return Refuse(h, "bit fields need 16 or 32 bits per pixel");
      // With the 40-byte header the three masks follow it; the later Windows headers hold
      // them. (In the 64-byte OS/2 header this value means another coding.)
      if (h.headerSize == 64) return Refuse(h, "unsupported compression");
      if (h.headerSize == kWindowsHeaderSize) h.maskBytes = 12;
      break;
    default:
      return Refuse(h, "unsupported compression");
  }
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return Refuse(h, "empty size");
  const int64_t rows = h.height < 0 ? -int64_t{h.height} : int64_t{h.height};
  if (rows > kMaxSheetPixels / h.width) return Refuse(h, "too large");
  if (h.height < 0 && h.compression != 0 && h.compression != 3)
    return Refuse(h, "top-down rows cannot be compressed");

  const uint32_t clrUsed = h.coreForm ? 0 : U32(info + 32);
  if (clrUsed != 0)
    h.colourEntries = clrUsed;
  else if (bits <= 8)
    h.colourEntries = uint32_t{1} << bits;

  const uint64_t offset = uint64_t{kFileHeaderSize} + h.headerSize + h.maskBytes +
                          uint64_t{h.colourEntries} * h.entrySize;
  if (offset > size) return Refuse(h, "colour table cut short");
  h.pixelOffset = offset;
  const uint64_t available = size - offset;
  if (h.compression == 0 || h.compression == 3) {
    const uint64_t rowBytes = (uint64_t(h.width) * uint64_t(bits) + 31) / 32 * 4;
    if (uint64_t(rows) > available / rowBytes) return Refuse(h, "pixel array cut short");
    h.pixelBytes = rowBytes * uint64_t(rows);
  } else if (available == 0) {
    return Refuse(h, "no pixel data");
  } else {
    h.pixelBytes = available;
  }
  h.valid = true;
  return h;
}

}  // namespace ov

namespace {

// The file recast into the plain form the image reader knows best: the 14-byte file
// header with the pixel offset of `h`, the 12- or 40-byte information header (a later
// Windows header is cut to its first 40 bytes, its masks moved behind it), masks, colour
// table, then the pixel array.
QByteArray PlainBitmap(const QByteArray& file, const ov::BitmapHeader& h) {
  // A table longer than the pixels can index is skipped as a whole, but only the entries
  // they can reach are handed on (the image reader refuses more than 256).
  const uint32_t reachable = h.bitCount <= 8 ? uint32_t{1} << h.bitCount : h.colourEntries;
  const uint32_t entries = std::min(h.colourEntries, reachable);
  const std::size_t tableBytes = std::size_t{entries} * h.entrySize;
  const std::size_t infoStart = 14;
  const std::size_t tableStart = infoStart + h.headerSize + h.maskBytes;
  const std::size_t pixelStart = static_cast<std::size_t>(h.pixelOffset);
  const auto pixelBytes = static_cast<std::size_t>(h.pixelBytes);
  const bool cut = !h.coreForm && h.headerSize > 40;
  const std::size_t masks = cut && h.compression == 3 ? 12 : h.maskBytes;
  const std::size_t newInfo = cut ? 40 : h.headerSize;

  QByteArray out;
  out.reserve(static_cast<qsizetype>(14 + newInfo + masks + tableBytes + pixelBytes));
  out.append(file.constData(), 14);
  out.append(file.constData() + infoStart, static_cast<qsizetype>(newInfo));
  if (cut) {
    // The masks sit at bytes 40 to 51 of the longer headers.
    if (masks) out.append(file.constData() + infoStart + 40, 12);
  } else if (masks) {
    out.append(file.constData() + infoStart + h.headerSize, static_cast<qsizetype>(masks));
  }
  out.append(file.constData() + tableStart, static_cast<qsizetype>(tableBytes));
  const std::size_t newPixelOffset = std::size_t(out.size());
  out.append(file.constData() + pixelStart, static_cast<qsizetype>(pixelBytes));

  auto* dst = reinterpret_cast<uint8_t*>(out.data());
  ov::PutU32(dst + 2, static_cast<uint32_t>(out.size()));
  ov::PutU32(dst + 10, static_cast<uint32_t>(newPixelOffset));
  if (cut) ov::PutU32(dst + infoStart, 40);
  if (entries != h.colourEntries) ov::PutU32(dst + infoStart + 32, entries);
  return out;
}

}  // namespace

bool LoadSheet(QImage& target, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 length = file.size();
  if (length < 14 || length > ov::kMaxFileBytes) return false;
  QByteArray bytes;
  try {
    bytes = file.read(length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (bytes.size() != length) return false;

  const ov::BitmapHeader h = ov::CheckBitmapHeader(
      reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
  if (!h.valid) return false;

  QImage image;
  try {
    const QByteArray plain = PlainBitmap(bytes, h);
    bytes.clear();
    if (!image.loadFromData(plain, "BMP")) return false;
    image.convertTo(QImage::Format_RGB32);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int rows = h.height < 0 ? -h.height : h.height;
  if (image.isNull() || image.width() != h.width || image.height() != rows) return false;
  target = std::move(image);
  return true;
}

namespace {

const char* const kFileNames[CBitmapSets::sheetCount] = {"ZQMTerrain.bmp", "ZQMUnits.bmp",
                                                         "ZQMWeapons.bmp", "ZQMUnitPortraits.bmp"};

// Joins path parts with '/', leaving out empty ones, so an empty game folder gives a
// relative path rather than one from the root.
QString JoinPath(std::initializer_list<QString> parts) {
  QString out;
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('/'))) out += QLatin1Char('/');
    out += part;
  }
  return out;
}

}  // namespace

const char* CBitmapSets::FileName(Sheet sheet) {
  return sheet >= 0 && sheet < sheetCount ? kFileNames[sheet] : "";
}

QString CBitmapSets::SheetPath(const std::string& gameFolder, const std::string& folder,
                               Sheet sheet) {
  return JoinPath({QFile::decodeName(QByteArray::fromStdString(gameFolder)), ov::ToQString(folder),
                   QString::fromLatin1(FileName(sheet))});
}

const QImage& CBitmapSets::Image(Sheet sheet) const {
  return const_cast<CBitmapSets*>(this)->ImageRef(sheet);
}

QImage& CBitmapSets::ImageRef(Sheet sheet) {
  switch (sheet) {
    case terrain:
      return terrainSheet;
    case units:
      return unitSheet;
    case weapons:
      return weaponSheet;
    default:
      return portraitSheet;
  }
}

void CBitmapSets::LoadAll(const std::string& gameFolder, const std::string& workingFolderName,
                          const MessageFunction& message) {
  for (int i = 0; i < sheetCount; ++i) {
    const auto sheet = static_cast<Sheet>(i);
    QImage& image = ImageRef(sheet);
    if (!LoadSheet(image, SheetPath(gameFolder, workingFolderName, sheet)) &&
        !LoadSheet(image, SheetPath(gameFolder, "OriginalFiles", sheet))) {
      image = QImage();
      if (message) message(std::string("Could not load ") + FileName(sheet) + "!");
      continue;
    }
    if (sheet == terrain)
      narrowTerrainSheet = image.width() == 250 && image.height() == 2500 ? 1 : 0;
  }
}

void CBitmapSets::LoadForFirstView(const std::string& gameFolder, std::string& workingFolderName,
                                   const MessageFunction& message) {
  if (workingFolderName.empty()) workingFolderName = "OriginalFiles";
  LoadAll(gameFolder, workingFolderName, message);
}

void CBitmapSets::Reload(const std::string& gameFolder, const std::string& workingFolderName,
                         const MessageFunction& message) {
  Release();
  LoadAll(gameFolder, workingFolderName, message);
  ov::ResetColourSchemeTable();
}

void CBitmapSets::Release() {
  for (int i = 0; i < sheetCount; ++i) ImageRef(static_cast<Sheet>(i)) = QImage();
}

QPoint CBitmapSets::TerrainTileOrigin(int tile) const {
  if (tile < 0 || tile > 999) return QPoint(-tileSize, -tileSize);
  const int perRow = TerrainTilesPerRow();
  return QPoint(tile % perRow * tileSize, tile / perRow * tileSize);
}
