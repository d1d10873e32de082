// Weapons, terrain and forces files. The first byte picks the file kind, the next
// three an import range, so odd ranges are tried as well as the default one.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  COVDoc& doc = ovfuzz::Document();
  const int kind = data[0] % 3;
  const int first = data[1] % 4 == 0 ? 0 : data[1];
  const int last = data[2] % 4 == 0 ? 999 : first + data[2];
  const int skip = data[3] % 4 == 0 ? 0 : data[3];
  data += 4;
  size -= 4;
  switch (kind) {
    case 0:
      doc.ReadWeaponsFile("fuzz.wpn", ovfuzz::Bytes(data, size), first, last, skip);
      break;
    case 1:
      doc.ReadTerrainFile("fuzz.trr", ovfuzz::Bytes(data, size), first, last, skip);
      break;
    default:
      doc.ReadForcesFile("fuzz.frc", ovfuzz::Bytes(data, size), first, last, skip);
      break;
  }
  return 0;
}
