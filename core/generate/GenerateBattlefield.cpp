// "Generate Battlefield" on the document, and new seeds.

#include <chrono>
#include <random>

#include "generate/Generator.h"
#include "generate/GeneratorRandom.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"

namespace ov {

void GenerateBattlefield(COVDoc& doc, const Landscape& landscape) {
  EditCommand command(doc, "Generate Battlefield");
  doc.battlefield = landscape.field;
  // The size as Field Size sets it: units a smaller field leaves out are taken off when a
  // Place Army mode is entered, as after that command.
  doc.SetFieldSize(landscape.width, landscape.height);
  doc.SelectSquares(doc.fieldTools.selection);
  doc.fieldImageValid = 0;
  doc.view().RefreshView();
}

uint32_t NewSeed() {
  // Nine digits at most, so a seed is easy to read out and type back.
  std::random_device device;
  const uint64_t clock = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t mixed = generate::Mix64((uint64_t(device()) << 32) ^ device() ^ clock);
  return uint32_t(1 + mixed % 999999999u);
}

}  // namespace ov
