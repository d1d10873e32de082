#pragma once
// "ovtool render": a picture of a scenario's or battlefield file's battlefield.
//
// ovtool itself needs no Qt, so the drawing lives in the program "ovtool-render" beside it,
// which draws with the editor's own field renderer; "ovtool render" checks its arguments and
// hands over to it. The other commands never load Qt's GUI libraries.

#include <optional>
#include <string>

#include "Commands.h"

namespace ov::tool {

// What the picture shows over the terrain, besides both armies.
enum class RenderMarks { none, draw, ending };

struct RenderRequest {
  std::string in;   // a .zqm or .btt file
  std::string out;  // the .png file written
  int zoom = 2;     // the view's zoom level 0-3 (the option counts 1-4)
  bool grid = false;
  RenderMarks marks = RenderMarks::none;
  std::optional<std::string> gameFolder;
};

// Reads "IN OUT [--zoom 1..4] [--grid] [--overlays none|draw|ending] [--game-folder DIR]",
// options in any place. Nothing, with `problem` saying why, on wrong usage.
std::optional<RenderRequest> ParseRenderArguments(const Arguments& args, std::string& problem);

// "ovtool render": the arguments checked, then the process becomes "ovtool-render" from
// ovtool's own folder with the same arguments.
int RenderCommand(const Arguments& args);

}  // namespace ov::tool
