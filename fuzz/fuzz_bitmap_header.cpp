// The sheet loader's header check, and the whole load for inputs it accepts.
#include <QFile>
#include <QImage>

#include "FuzzSupport.h"
#include "view/CBitmapSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ov::BitmapHeader header = ov::CheckBitmapHeader(data, size);
  if (header.valid && size < (1u << 20)) {
    QImage sheet;
    LoadSheet(sheet, QString::fromStdString(ovfuzz::InputFile(data, size, "bmp")));
  }
  return 0;
}
