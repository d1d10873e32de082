// The whole sheet load (header check, recast and image reader) for inputs the check accepts.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "FuzzSupport.h"
#include "files/SheetHeader.h"
#include "view/CBitmapSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ov::CheckBitmapHeader(data, size).valid && size < (1u << 20)) {
    QImage sheet;
    LoadSheetFromBytes(sheet, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  }
  return 0;
}
