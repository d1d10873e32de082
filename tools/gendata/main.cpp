// ov_gendata: makes the default game folder.
//   ov_gendata <game folder>   writes ZQMTerrain.bmp, ZQMUnits.bmp, ZQMWeapons.bmp and
//                              ZQMUnitPortraits.bmp into <game folder>/OriginalFiles, and
//                              TemplateScenario.zqm into <game folder>
// Everything is made from code with fixed seeds, so every run gives the same bytes.

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BmpWriter.h"
#include "DefaultArt.h"
#include "PortraitSheet.h"
#include "TemplateScenario.h"
#include "TerrainSheet.h"
#include "UnitSheet.h"
#include "WeaponSheet.h"

namespace {

// Converts to 32-bit RGB first so that every scan line can be read as an array of QRgb, whatever
// format the renderer used. A write error is printed here, so the caller only has to keep the
// result.
bool Save(const QImage& image, const std::filesystem::path& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Clears the top byte, which RGB32 fills with 0xFF: 0xFF102030 is stored as 0x102030.
    for (int x = 0; x < rgb.width(); ++x) pixels.push_back(line[x] & 0xFFFFFFu);
  }
  std::string error;
  if (!ov::BmpWriter::Write(path.string(), rgb.width(), rgb.height(), pixels, &error)) {
    std::fprintf(stderr, "ov_gendata: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ov_gendata <game folder>\n");
    return 2;
  }
  const std::filesystem::path game(argv[1]);
  const std::filesystem::path folder = game / "OriginalFiles";
  std::error_code ec;
  // With an error_code this reports failure without throwing, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(folder, ec);

  std::string problem;
  // Rendered before the first Save, so a problem with the units ends the run with no sheet
  // written.
  const QImage units = ov::UnitSheet::Render(&problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "ov_gendata: unit sheet: %s\n", problem.c_str());
    return 1;
  }
  bool ok = Save(ov::TerrainSheet::Render(), folder / "ZQMTerrain.bmp");
  // Save stands to the left of && so that it runs even after an earlier sheet failed; the other
  // way round, one failure would skip the remaining sheets.
  ok = Save(units, folder / "ZQMUnits.bmp") && ok;
  ok = Save(ov::WeaponSheet::Render(), folder / "ZQMWeapons.bmp") && ok;
  ok = Save(ov::PortraitSheet::Render(), folder / "ZQMUnitPortraits.bmp") && ok;
  std::string error;
  if (!ov::WriteTemplateScenario((game / "TemplateScenario.zqm").string(), &error)) {
    std::fprintf(stderr, "ov_gendata: %s\n", error.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
