#pragma once
// PNG files of the rendered battlefield, written without Qt's encoder: 8-bit RGB rows, each
// given a PNG filter and compressed by zlib while they are filtered.
//
// The rows are cut into bands of a fixed height, and each band is compressed on its own
// (on as many cores as the writer is given) into a piece of the one compressed stream a PNG
// file holds, ended on a byte boundary so the pieces join. The bands depend on the picture
// only, so the file's bytes are the same on any number of cores.
//
// A picture can be written enlarged by a whole factor (each pixel repeated across and each
// row repeated down while the rows are filtered), so the largest zoom never needs the
// enlarged image, nor its filtered rows, in memory.

#include <QByteArray>
#include <QImage>

namespace ov::tool {

class PngWriter {
 public:
  enum class Compression {
    fast,   // one filter (Paeth) at a fast level
    small,  // each row's best filter at the highest level: several times the work
  };

  // `threads`: the cores the bands are compressed on; 0 for every core.
  explicit PngWriter(Compression compression = Compression::fast, int threads = 0)
      : compression_(compression), threads_(threads) {}

  // The PNG bytes of `picture` (any format; drawn pictures are 32-bit RGB and skip the
  // conversion), every pixel `scale` (1 or more) pixels wide and high. Alpha is dropped.
  // Empty for a null picture, a scale below 1, or a file larger than PNG allows.
  QByteArray Encode(const QImage& picture, int scale = 1) const;

 private:
  Compression compression_;
  int threads_;
};

}  // namespace ov::tool
