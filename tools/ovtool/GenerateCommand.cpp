/*
 * Turns a command line into a generated battlefield on disk. Parsing comes first and fills a
 * GenerateRequest, so usage mistakes are reported before a document exists. The command then loads
 * the template scenario into a document, settles the terrain roles, generates a landscape from the
 * seed and options, applies it to the document and saves the result. The template has to be read
 * first, because its terrain types feed both the role search and the generator. The seed and the
 * landscape's notes are printed only after the file has been written.
 */
#include "GenerateCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "DocumentFiles.h"
#include "FileKind.h"
#include "ToolPlatform.h"
#include "model/COVDoc.h"
#include "platform/DrawDialogsUi.h"

namespace ov::tool {
namespace {

// A whole number of at most nine digits in lo..hi, or nothing.
std::optional<long long> Number(const std::string& text, long long lo, long long hi) {
  // Ten characters are enough for 4294967295, the largest seed, and keep n below 10,000,000,000,
  // so the sum cannot overflow. Leading zeros count towards the ten, and a sign or a space fails
  // the digit test.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

// The game folder as the editor finds it from ovtool's own place.
std::string OwnGameFolder() {
  std::error_code ec;
  // The error code form does not throw when the link cannot be read; GameFolderFor then gets an
  // empty string.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ov::GameFolderFor(ec ? std::string() : self.string());
}

}  // namespace

// Makes one pass over the arguments, then checks what needs the whole line: the sum of the
// percentages, the number of files and the file kinds. GenerateCommand dereferences the kind of
// `out` without a test and relies on these checks.
std::optional<GenerateRequest> ParseGenerateArguments(const Arguments& args, std::string& problem) {
  using Size = DrawDialogsUi::FieldSize;
  GenerateRequest request;
  std::vector<std::string> files;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option option = SplitOption(args[i]);
    const std::string& arg = option.name;
    // A reference into `option`, so a value that TakeOptionValue stores there is what *value reads
    // further down.
    std::optional<std::string>& value = option.value;
    const bool valued = arg == "--seed" || arg == "--size" || arg == "--water" ||
                        arg == "--villages" || arg == "--woods" || arg == "--fields" ||
                        arg == "--roads" || arg == "--template" || arg == "--game-folder" ||
                        arg == "--roles";
    const bool flag = arg == "--objectives" || arg == "--no-setup-areas";
    // A flag written with a value, such as --objectives=1, also lands here and is reported as
    // unknown. A lone "-" is too short to be an option and counts as a file.
    if (!valued && !(flag && !value)) {
      if (arg.size() > 1 && arg[0] == '-') {
        problem = "unknown option '" + args[i] + "'";
        return std::nullopt;
      }
      files.push_back(args[i]);
      continue;
    }
    // Covers flags as well as valued options. `seen` is used again after the loop to tell whether
    // --woods and --fields were both given.
    if (std::find(seen.begin(), seen.end(), arg) != seen.end()) {
      problem = "generate: " + arg + " given twice";
      return std::nullopt;
    }
    seen.push_back(arg);
    if (flag) {
      if (arg == "--objectives") request.options.objectives = true;
      if (arg == "--no-setup-areas") request.options.setupAreas = false;
      continue;
    }
    if (!TakeOptionValue(args, i, option, "generate", problem)) return std::nullopt;
    // Sets `problem` itself, so callers just return on an empty result. It reads *value, so it may
    // be called only after TakeOptionValue has succeeded.
    auto number = [&](long long lo, long long hi, const char* what) -> std::optional<long long> {
      auto n = Number(*value, lo, hi);
      if (!n)
        problem = "generate: " + arg + " takes " + what + " from " + std::to_string(lo) + " to " +
                  std::to_string(hi) + ", not '" + *value + "'";
      return n;
    };
    GeneratorOptions& o = request.options;
    if (arg == "--seed") {
      // The upper bound is the largest uint32_t, so the cast below loses nothing.
      const auto n = number(0, 4294967295LL, "a whole number");
      if (!n) return std::nullopt;
      request.seed = uint32_t(*n);
    } else if (arg == "--size") {
      // Splits at the first x: "60x40" gives "60" and "40". In "60x40x2" the second part is
      // "40x2", which Number refuses, and without an x both sides stay empty.
      const std::size_t x = value->find_first_of("xX");
      const auto w = x == std::string::npos
                         ? std::nullopt
                         : Number(value->substr(0, x), Size::kMinWidth, Size::kMaxWidth);
      const auto h = x == std::string::npos
                         ? std::nullopt
                         : Number(value->substr(x + 1), Size::kMinHeight, Size::kMaxHeight);
      if (!w || !h) {
        problem = "generate: --size takes WIDTHxHEIGHT, " + std::to_string(Size::kMinWidth) +
                  " to " + std::to_string(Size::kMaxWidth) + " by " +
                  std::to_string(Size::kMinHeight) + " to " + std::to_string(Size::kMaxHeight) +
                  " squares, not '" + *value + "'";
        return std::nullopt;
      }
      o.width = int(*w);
      o.height = int(*h);
    } else if (arg == "--water") {
      const std::pair<const char*, WaterKind> kinds[] = {{"none", WaterKind::None},
                                                         {"river", WaterKind::River},
                                                         {"lake", WaterKind::Lake},
                                                         {"coast", WaterKind::Coast}};
      bool known = false;
      // The names must match exactly, so "River" is refused.
      for (const auto& [name, kind] : kinds)
        if (*value == name) {
          o.water = kind;
          known = true;
        }
      if (!known) {
        problem = "generate: --water takes none, river, lake or coast, not '" + *value + "'";
        return std::nullopt;
      }
    } else if (arg == "--villages") {
      const auto n = number(0, GeneratorOptions::kMaxVillages, "a count");
      if (!n) return std::nullopt;
      o.villages = int(*n);
    } else if (arg == "--roads") {
      const auto n = number(0, GeneratorOptions::kMaxRoads, "a count");
      if (!n) return std::nullopt;
      o.roads = int(*n);
    } else if (arg == "--woods" || arg == "--fields") {
      const auto n = number(0, 100, "a percentage");
      if (!n) return std::nullopt;
      (arg == "--woods" ? o.woodsPercent : o.fieldsPercent) = int(*n);
    } else if (value->empty()) {
      // Reached only for --template, --game-folder and --roles; the options above have already
      // refused an empty value with their own messages.
      problem = "generate: " + arg + " needs a value";
      return std::nullopt;
    } else if (arg == "--template") {
      request.templateFile = *value;
    } else if (arg == "--game-folder") {
      request.gameFolder = *value;
    } else {
      request.roles = *value;
    }
  }
  // Given one of the two, the fields take what the woods leave.
  const bool both = std::find(seen.begin(), seen.end(), "--woods") != seen.end() &&
                    std::find(seen.begin(), seen.end(), "--fields") != seen.end();
  // Checked only when both were given: 60 and 50 make 110 and are refused, while --woods 100 alone
  // passes whatever fieldsPercent holds by default.
  if (both && request.options.woodsPercent + request.options.fieldsPercent > 100) {
    problem = "generate: --woods and --fields together are more than 100 percent";
    return std::nullopt;
  }
  if (files.size() != 1) {
    problem = "generate takes 1 argument besides its options";
    return std::nullopt;
  }
  request.out = files[0];
  const std::optional<FileKind> kind = KindOfPath(request.out);
  // An empty optional equals neither kind, so an unknown extension is refused here too.
  if (kind != FileKind::scenario && kind != FileKind::battlefield) {
    problem = request.out + ": generate writes a scenario (.zqm) or a battlefield file (.btt)";
    return std::nullopt;
  }
  if (request.templateFile && KindOfPath(*request.templateFile) != FileKind::scenario) {
    problem = *request.templateFile + ": the template is a scenario (.zqm)";
    return std::nullopt;
  }
  return request;
}

int GenerateCommand(const Arguments& args) {
  std::string problem;
  std::optional<GenerateRequest> request = ParseGenerateArguments(args, problem);
  if (!request) return UsageProblem(problem);
  // The role text is parsed before any file is opened, so a bad table is a usage problem and not a
  // failed run.
  std::optional<TerrainRoles> chosenRoles;
  if (request->roles) {
    chosenRoles = RolesFromText(*request->roles);
    if (!chosenRoles) return UsageProblem("generate: --roles is not a role table");
  }
  const std::string gameFolder = request->gameFolder ? *request->gameFolder : OwnGameFolder();
  const std::string templateFile =
      request->templateFile ? *request->templateFile
                            : (std::filesystem::path(gameFolder) / "TemplateScenario.zqm").string();

  ToolPlatform platform;
  COVDoc doc(platform, gameFolder);
  if (!ReadDocument(doc, FileKind::scenario, templateFile, platform)) return kExitFailed;
  // Roles given on the command line replace the search completely; otherwise they are found among
  // the terrain types just read from the template.
  const TerrainRoles roles = chosenRoles ? *chosenRoles : FindTerrainRoles(doc.terrainTypes);
  GeneratorOptions options = request->options;
  // Kept in `options` so that the number printed at the end is the one the generator used.
  options.seed = request->seed ? *request->seed : NewSeed();
  const Landscape landscape = GenerateLandscape(options, roles, doc.terrainTypes);
  GenerateBattlefield(doc, landscape);
  FileShape shape;
  // Safe to dereference because parsing accepted only .zqm and .btt. The shape's other field keeps
  // its default, as it matters only for weapons files.
  shape.kind = *KindOfPath(request->out);
  if (!WriteDocument(doc, shape, request->out, platform)) return kExitFailed;
  // Printed even when NewSeed picked it, so the number can be passed back with --seed.
  std::printf("seed: %u\n", options.seed);
  for (const std::string& note : landscape.notes) std::printf("note: %s\n", note.c_str());
  // A failed flush makes the command fail although the battlefield file is already on disk.
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
}

}  // namespace ov::tool
