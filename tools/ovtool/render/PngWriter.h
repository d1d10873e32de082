#pragma once
// PNG files of the rendered battlefield, written without Qt's encoder: 8-bit RGB rows, each
// given a PNG filter and the whole compressed at once by libdeflate, which packs the tile art
// at its fastest level about three times as fast as zlib at its own.
//
// A picture can be written enlarged by a whole factor (each pixel repeated across and each
// row repeated down while the rows are filtered), so the largest zoom never needs the
// enlarged image in memory.

#include <QByteArray>
#include <QImage>

namespace ov::tool {

class PngWriter {
 public:
  enum class Compression {
    fast,   // one filter (Paeth) at the fastest level: about the size of zlib's fastest
    small,  // each row's best filter at a high level: the smallest file, several times slower
  };

  explicit PngWriter(Compression compression = Compression::fast) : compression_(compression) {}

  // The PNG bytes of `picture` (any format; drawn pictures are 32-bit RGB and skip the
  // conversion), every pixel `scale` (1 or more) pixels wide and high. Alpha is dropped.
  // Empty for a null picture, a scale below 1, or a file larger than PNG allows.
  QByteArray Encode(const QImage& picture, int scale = 1) const;

 private:
  Compression compression_;
};

}  // namespace ov::tool
