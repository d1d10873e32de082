#include "view/CBitmapSets.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <new>

#include "common/TextCodec.h"
#include "modes/TerrainPalette.h"
#include "modes/ViewRules.h"
#include "view/UnitGraphic.h"

namespace {

// A file larger than this is refused before it is read.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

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
  PutU32(dst + 2, static_cast<uint32_t>(out.size()));
  PutU32(dst + 10, static_cast<uint32_t>(newPixelOffset));
  if (cut) PutU32(dst + infoStart, 40);
  if (entries != h.colourEntries) PutU32(dst + infoStart + 32, entries);
  return out;
}

}  // namespace

bool LoadSheet(QImage& target, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 length = file.size();
  if (length < 14 || length > kMaxFileBytes) return false;
  QByteArray bytes;
  try {
    bytes = file.read(length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (bytes.size() != length) return false;
  return LoadSheetFromBytes(target, std::move(bytes));
}

bool LoadSheetFromBytes(QImage& target, QByteArray bytes) {
  if (bytes.size() < 14 || bytes.size() > kMaxFileBytes) return false;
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
        !LoadSheet(image, SheetPath(gameFolder, ov::kOriginalFilesFolder, sheet))) {
      image = QImage();
      if (message) message(std::string("Could not load ") + FileName(sheet) + "!");
      continue;
    }
    if (sheet == terrain)
      narrowTerrainSheet = ov::NarrowTerrainSheet(image.width(), image.height());
  }
}

void CBitmapSets::LoadForFirstView(const std::string& gameFolder, std::string& workingFolderName,
                                   const MessageFunction& message) {
  workingFolderName = ov::WorkingFolderOrOriginal(workingFolderName);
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

int CBitmapSets::TerrainTilesPerRow() const { return ov::TerrainTilesPerRow(narrowTerrainSheet); }

QPoint CBitmapSets::TerrainTileOrigin(int tile) const {
  const ov::SheetPoint at = ov::TerrainTileOrigin(tile, narrowTerrainSheet);
  return QPoint(at.x, at.y);
}
