/*
 * Checks the arguments of a render command and then replaces the running process with the separate
 * helper program that draws. The parsed request serves only as a test here: the helper receives
 * the original arguments. Parsing has two endings, one for a single input and output and one for a
 * batch, where the picture names are derived from the inputs. RenderCommand returns only when
 * something went wrong, since a successful exec never comes back.
 */
#include "RenderCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "FileKind.h"

namespace ov::tool {
namespace {

// `end` must be lower case already, as only `s` is folded, and only for A to Z. For "MAP.PNG" and
// ".png" the comparison starts at index 3 and succeeds.
bool LowerEndsWith(const std::string& s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = s[s.size() - end.size() + i];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != end[i]) return false;
  }
  return true;
}

// A path of unknown kind gives an empty optional, which equals neither value, so it counts as not
// drawn.
bool IsDrawnKind(const std::string& path) {
  const std::optional<FileKind> kind = KindOfPath(path);
  return kind == FileKind::scenario || kind == FileKind::battlefield;
}

// "--out-dir DIR IN...": every IN drawable, and no two of them giving the same picture name.
std::optional<RenderRequest> BatchRequest(RenderRequest request,
                                          const std::vector<std::string>& files,
                                          std::string& problem) {
  // Without this test an empty batch would be accepted, as the loop below would have nothing to
  // refuse.
  if (files.empty()) {
    problem = "render --out-dir takes the files to draw";
    return std::nullopt;
  }
  std::set<std::string> names;
  for (const std::string& in : files) {
    if (!IsDrawnKind(in)) {
      problem = in + ": render draws a scenario (.zqm) or a battlefield file (.btt)";
      return std::nullopt;
    }
    const std::string out = BatchOutputPath(*request.outDir, in);
    // Pictures are named without the input's folder or extension, so a/hill.zqm and b/hill.btt
    // would both become hill.png and one would overwrite the other. The names are compared as
    // exact text.
    if (!names.insert(out).second) {
      problem = "render: two files would both be drawn to " + out;
      return std::nullopt;
    }
  }
  request.batch = files;
  return request;
}

}  // namespace

// Only the last extension is dropped: hill.v2.zqm becomes hill.v2.png in `outDir`. The suffix is
// fixed, so batch names need no .png check.
std::string BatchOutputPath(const std::string& outDir, const std::string& in) {
  return (std::filesystem::path(outDir) / std::filesystem::path(in).stem()).string() + ".png";
}

// Options may stand anywhere among the files. How many files are right depends on --out-dir, so
// they are only collected in the loop and judged after it.
std::optional<RenderRequest> ParseRenderArguments(const Arguments& args, std::string& problem) {
  RenderRequest request;
  std::vector<std::string> files;
  bool zoomSeen = false, marksSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option option = SplitOption(args[i]);
    const std::string& arg = option.name;
    std::optional<std::string>& value = option.value;
    auto takeValue = [&] { return TakeOptionValue(args, i, option, "render", problem); };
    if (arg == "--zoom") {
      if (!takeValue()) return std::nullopt;
      // The length is tested before the character is read, so an empty value is refused without
      // touching it. A repeated --zoom is reported as such even when its value is also wrong.
      if (zoomSeen || value->size() != 1 || (*value)[0] < '1' || (*value)[0] > '4') {
        problem = zoomSeen ? "render: --zoom given twice"
                           : "render: --zoom takes 1, 2, 3 or 4, not '" + *value + "'";
        return std::nullopt;
      }
      zoomSeen = true;
      // Stored from 0: "1" becomes 0 and "4" becomes 3.
      request.zoom = (*value)[0] - '1';
    } else if (arg == "--overlays") {
      if (!takeValue()) return std::nullopt;
      if (marksSeen) {
        problem = "render: --overlays given twice";
        return std::nullopt;
      }
      marksSeen = true;
      if (*value == "none") {
        request.marks = RenderMarks::none;
      } else if (*value == "draw") {
        request.marks = RenderMarks::draw;
      } else if (*value == "ending") {
        request.marks = RenderMarks::ending;
      } else {
        problem = "render: --overlays takes none, draw or ending, not '" + *value + "'";
        return std::nullopt;
      }
    } else if (arg == "--game-folder") {
      if (!takeValue()) return std::nullopt;
      // The optional itself shows whether the option was given before, so no separate flag is
      // needed. --out-dir and --diff work the same way.
      if (request.gameFolder || value->empty()) {
        problem = request.gameFolder ? "render: --game-folder given twice"
                                     : "render: --game-folder needs a folder";
        return std::nullopt;
      }
      request.gameFolder = *value;
    } else if (arg == "--compression") {
      if (!takeValue()) return std::nullopt;
      if (*value != "fast" && *value != "small") {
        problem = "render: --compression takes fast or small, not '" + *value + "'";
        return std::nullopt;
      }
      request.compression = *value == "fast" ? RenderCompression::fast : RenderCompression::small;
    } else if (arg == "--out-dir") {
      if (!takeValue()) return std::nullopt;
      if (request.outDir || value->empty()) {
        problem =
            request.outDir ? "render: --out-dir given twice" : "render: --out-dir needs a folder";
        return std::nullopt;
      }
      request.outDir = *value;
    } else if (arg == "--diff") {
      if (!takeValue()) return std::nullopt;
      if (request.diffWith || value->empty()) {
        problem = request.diffWith ? "render: --diff given twice"
                                   : "render: --diff needs the earlier file";
        return std::nullopt;
      }
      request.diffWith = *value;
    } else if (arg == "--grid" && !value) {
      // --grid with a value attached falls through to the unknown option message.
      request.grid = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      problem = "unknown option '" + args[i] + "'";
      return std::nullopt;
    } else {
      files.push_back(args[i]);
    }
  }
  if (request.outDir && request.diffWith) {
    problem = "render: --diff draws one file, not --out-dir";
    return std::nullopt;
  }
  // Must come before the two-file test, because in a batch every file is an input and any number
  // from one up is allowed.
  if (request.outDir) return BatchRequest(std::move(request), files, problem);
  if (files.size() != 2) {
    problem = "render takes 2 arguments besides its options";
    return std::nullopt;
  }
  request.in = files[0];
  request.out = files[1];
  if (!IsDrawnKind(request.in)) {
    problem = request.in + ": render draws a scenario (.zqm) or a battlefield file (.btt)";
    return std::nullopt;
  }
  // The input is already known to be a scenario or a battlefield file, so an earlier file of
  // unknown kind differs from it and is refused too.
  if (request.diffWith && KindOfPath(*request.diffWith) != KindOfPath(request.in)) {
    problem = *request.diffWith + ": --diff takes a file of the same kind as " + request.in;
    return std::nullopt;
  }
  if (!LowerEndsWith(request.out, ".png")) {
    problem = request.out + ": the picture is a PNG file; its name must end in .png";
    return std::nullopt;
  }
  return request;
}

int RenderCommand(const Arguments& args) {
  std::string problem;
  // Parsing here reports wrong usage before the helper is looked for; the result itself is
  // dropped.
  if (!ParseRenderArguments(args, problem)) return UsageProblem(problem);
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "ovtool: render: cannot find ovtool's own folder: %s\n",
                 ec.message().c_str());
    return kExitFailed;
  }
  // Beside ovtool in the build folder; installed, in the package's own folder of helper
  // programs, out of the PATH.
  std::filesystem::path helperPath = self.parent_path() / "ovtool-render";
  // Goes up two levels from the program: /usr/bin/ovtool gives /usr as the base.
  const std::filesystem::path installed =
      self.parent_path().parent_path() / "lib" / "ostrovan" / "ovtool-render";
  // The installed path is used only when the first is absent and this one exists. If neither
  // exists, the path beside ovtool stays and is the one named in the error message.
  if (!std::filesystem::exists(helperPath, ec) && std::filesystem::exists(installed, ec))
    helperPath = installed;
  const std::string helper = helperPath.string();
  std::vector<char*> argv;
  // By convention the first argument is the program's name; the user's arguments follow it.
  std::string name = "ovtool-render";
  argv.push_back(name.data());
  // execv takes pointers to non-const characters while `args` is const, so they point into these
  // copies. The vector must not change once the pointers are taken, and must live until the call.
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  // A successful exec discards whatever is still in the stdio buffers, so they are emptied first.
  std::fflush(stdout);
  std::fflush(stderr);
  // On success the helper takes over this process and its exit status becomes the command's. The
  // lines below run only when it could not be started.
  execv(helper.c_str(), argv.data());
  std::fprintf(stderr, "ovtool: render: cannot run %s: %s (it is built with the editor)\n",
               helper.c_str(), std::strerror(errno));
  return kExitFailed;
}

}  // namespace ov::tool
