#pragma once
// PNG files of the rendered battlefield, written without Qt's encoder: 8-bit RGB rows, each
// given a PNG filter, compressed into the one zlib stream a PNG file holds.
//
// The rows are packed in one of two ways. In bands (for one picture, which a user waits
// for): the rows are cut into bands of a fixed height, and each band is compressed by zlib on
// its own, on as many cores as there are, into a piece of the stream ended on a byte boundary
// so the pieces join; the rows are filtered while they are packed, so only the compressed
// file is ever held whole. The bands depend on the picture only, so the file's bytes are the
// same on any number of cores. Or whole (for many pictures at once, which keep the cores busy
// by themselves): all filtered rows are held and compressed together by libdeflate on the
// calling thread, in about half zlib's work and a little smaller.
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
    fast,   // one filter (Paeth) at a fast level
    small,  // each row's best filter at the highest level: several times the work
  };

  enum class Packing { bands, whole };

  // `threads`: the cores the bands are packed on; 0 for every core.
  explicit PngWriter(Compression compression = Compression::fast, Packing packing = Packing::bands,
                     int threads = 0)
      : compression_(compression), packing_(packing), threads_(threads) {}

  // The PNG bytes of `picture` (any format; drawn pictures are 32-bit RGB and skip the
  // conversion), every pixel `scale` (1 or more) pixels wide and high. Alpha is dropped.
  // Empty for a null picture, a scale below 1, or a file larger than PNG allows.
  QByteArray Encode(const QImage& picture, int scale = 1) const;

 private:
  Compression compression_;
  Packing packing_;
  int threads_;
};

}  // namespace ov::tool
