#pragma once
// "ovtool generate": a battlefield made from a seed, saved as a scenario or a battlefield
// file that starts from the template scenario.

#include <optional>
#include <string>

#include "Commands.h"
#include "generate/Generator.h"

namespace ov::tool {

struct GenerateRequest {
  std::string out;               // a .zqm or a .btt file
  std::optional<uint32_t> seed;  // a new one when not given
  GeneratorOptions options;      // the seed aside
  std::optional<std::string> templateFile;
  std::optional<std::string> gameFolder;  // where the template scenario is looked for
  std::optional<std::string> roles;       // a role table as the editor stores it
};

// Reads "OUT [--seed N] [--size WxH] [--water none|river|lake|coast] [--villages N]
// [--woods P] [--fields P] [--roads N] [--objectives] [--no-setup-areas] [--roles TEXT]
// [--template FILE] [--game-folder DIR]", options in any place. Nothing, with `problem`
// saying why, on wrong usage.
std::optional<GenerateRequest> ParseGenerateArguments(const Arguments& args, std::string& problem);

int GenerateCommand(const Arguments& args);

}  // namespace ov::tool
