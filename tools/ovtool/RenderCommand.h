#pragma once
// "ovtool render": a picture of a scenario's or battlefield file's battlefield.
//
// ovtool itself needs no Qt, so the drawing lives in the program "ovtool-render" beside it,
// which draws with the editor's own field renderer; "ovtool render" checks its arguments and
// hands over to it. The other commands never load Qt's GUI libraries.

#include <optional>
#include <string>
#include <vector>

#include "Commands.h"

namespace ov::tool {

// What the picture shows over the terrain, besides both armies.
enum class RenderMarks { none, draw, ending };

// How hard the PNG file is packed: fast, or small at several times the time.
enum class RenderCompression { fast, small };

struct RenderRequest {
  std::string in;   // a .zqm or .btt file
  std::string out;  // the .png file written
  // With --out-dir: every input, each written to DIR/<its name>.png; `in` and `out` unused.
  std::optional<std::string> outDir;
  std::vector<std::string> batch;
  int zoom = 2;  // the view's zoom level 0-3 (the option counts 1-4)
  bool grid = false;
  RenderMarks marks = RenderMarks::none;
  RenderCompression compression = RenderCompression::fast;
  std::optional<std::string> gameFolder;
  // The earlier file of the same kind whose changes are outlined (one file only).
  std::optional<std::string> diffWith;
};

// Reads "IN OUT [--zoom 1..4] [--grid] [--overlays none|draw|ending] [--game-folder DIR]
// [--compression fast|small] [--diff EARLIER]", options in any place, or "--out-dir DIR IN..." in
// place of IN OUT. Nothing, with `problem` saying why, on wrong usage.
std::optional<RenderRequest> ParseRenderArguments(const Arguments& args, std::string& problem);

// Where "--out-dir DIR" puts the picture of `in`: DIR/<in's name without extension>.png.
std::string BatchOutputPath(const std::string& outDir, const std::string& in);

// "ovtool render": the arguments checked, then the process becomes "ovtool-render" from
// ovtool's own folder with the same arguments.
int RenderCommand(const Arguments& args);

}  // namespace ov::tool
