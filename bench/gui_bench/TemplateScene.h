#pragma once
// The template scenario of the built game folder (OV_GAME_FOLDER) with its sheets, for
// the editor dialogs' benchmarks; empty tables when the variable is not set.

#include <cstdlib>
#include <string>

#include "model/COVDoc.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"

namespace ov::bench {

struct TemplateScene {
  TemplateScene() : doc(platform, Folder()) {
    if (!Folder().empty()) {
      doc.ReadScenario(Folder() + "/TemplateScenario.zqm");
      sets.LoadAll(Folder(), "OriginalFiles", [](const std::string&) {});
    }
  }
  static std::string Folder() {
    const char* folder = std::getenv("OV_GAME_FOLDER");
    return folder ? folder : "";
  }
  ov::Platform platform;
  COVDoc doc;
  CBitmapSets sets;
};

}  // namespace ov::bench
