// The floors of the source tree: every #include under core/ and gui/ runs down a floor,
// or sideways only where the table below allows it. A folder missing from the table fails
// too, so each new folder is placed on purpose. The README's layout section tells the same
// order in words.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Floor {
  int level;                         // higher floors may include lower ones
  std::set<std::string> sideways{};  // folders of the same level this one may include
};

// core: the plain values, the platform's interfaces, the document and its records, then
// what works on the document, with the modes, editors, checks, comparison and generator on top.
const std::map<std::string, Floor> kCoreFloors = {
    {"values", {0}},
    {"platform", {1}},
    {"model", {2}},
    {"rules", {3}},
    {"files", {4}},
    {"reports", {5}},
    {"modes", {6}},
    {"editors", {6, {"modes"}}},
    {"checks", {6, {"modes", "editors"}}},
    {"compare", {6, {"modes", "editors"}}},
    {"generate", {6, {"modes", "editors", "checks"}}},
};

// gui: shared helpers at the bottom, the main window on top. All of core lies below gui.
const std::map<std::string, Floor> kGuiFloors = {
    {"common", {0}}, {"view", {1}}, {"rules", {1}}, {"modes", {2}}, {"editors", {2}}, {"app", {3}},
};

const fs::path kSource = OV_SOURCE_DIR;

struct Placed {
  std::string layer;   // "core" or "gui"
  std::string folder;  // the first folder under the layer
};

std::optional<Placed> PlaceOf(const fs::path& file) {
  const fs::path rel = file.lexically_relative(kSource);
  auto part = rel.begin();
  if (part == rel.end()) return std::nullopt;
  const std::string layer = part->string();
  if (++part == rel.end()) return std::nullopt;
  const std::string folder = part->string();
  if (++part == rel.end()) return std::nullopt;  // a file of the layer itself
  return Placed{layer, folder};
}

const Floor* FloorOf(const Placed& p) {
  const auto& table = p.layer == "core" ? kCoreFloors : kGuiFloors;
  const auto it = table.find(p.folder);
  return it == table.end() ? nullptr : &it->second;
}

// Where the compiler finds a quoted include: beside the file, then under the file's layer,
// then (for gui) under core. Nothing for a generated or system header.
std::optional<fs::path> Resolve(const fs::path& file, const std::string& include,
                                const std::string& layer) {
  std::vector<fs::path> candidates = {file.parent_path() / include, kSource / layer / include};
  if (layer == "gui") candidates.push_back(kSource / "core" / include);
  for (const fs::path& c : candidates)
    if (fs::is_regular_file(c)) return c.lexically_normal();
  return std::nullopt;
}

std::string Describe(const Placed& p) { return p.layer + "/" + p.folder; }

// The path of a quoted include on `line` ('#include "x/y.h"', spaces allowed around '#'),
// or nothing.
std::optional<std::string> QuotedInclude(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return std::nullopt;
  const std::size_t end = line.find('"', at + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(at + 1, end - at - 1);
}

// Every breach of the floors in `file`, one line each with the file and line.
std::vector<std::string> Breaches(const fs::path& file) {
  std::vector<std::string> out;
  const std::optional<Placed> from = PlaceOf(file);
  if (!from) return out;
  const Floor* fromFloor = FloorOf(*from);
  if (!fromFloor) return out;  // reported once per folder by FoldersHaveFloors
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::optional<std::string> quoted = QuotedInclude(line);
    if (!quoted) continue;
    const std::string& include = *quoted;
    const std::string where =
        file.lexically_relative(kSource).string() + ":" + std::to_string(number) + ": ";
    if (from->layer == "core" && !Resolve(file, include, "core") &&
        fs::is_regular_file(kSource / "gui" / include)) {
      out.push_back(where + "core includes gui's " + include);
      continue;
    }
    const std::optional<fs::path> target = Resolve(file, include, from->layer);
    if (!target) continue;
    const std::optional<Placed> to = PlaceOf(*target);
    if (!to || (to->layer == from->layer && to->folder == from->folder)) continue;
    if (to->layer != from->layer) continue;  // gui onto core: always down
    const Floor* toFloor = FloorOf(*to);
    if (!toFloor) continue;
    if (toFloor->level > fromFloor->level) {
      out.push_back(where + include + " runs up from " + Describe(*from) + " (floor " +
                    std::to_string(fromFloor->level) + ") to " + Describe(*to) + " (floor " +
                    std::to_string(toFloor->level) + ")");
    } else if (toFloor->level == fromFloor->level && !fromFloor->sideways.contains(to->folder)) {
      out.push_back(where + include + " runs sideways from " + Describe(*from) + " to " +
                    Describe(*to) + ", which floor " + std::to_string(fromFloor->level) +
                    " does not allow");
    }
  }
  return out;
}

std::vector<fs::path> SourceFiles(const std::string& layer) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / layer)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream s;
  for (const std::string& l : lines) s << "\n  " << l;
  return s.str();
}

class Layers : public ::testing::TestWithParam<std::string> {};

TEST_P(Layers, FoldersHaveFloors) {
  const std::string layer = GetParam();
  std::vector<std::string> missing;
  for (const auto& entry : fs::directory_iterator(kSource / layer))
    if (entry.is_directory() && !FloorOf({layer, entry.path().filename().string()}))
      missing.push_back(layer + "/" + entry.path().filename().string() +
                        " has no floor in the table of tests/layers/layers_test.cpp");
  std::sort(missing.begin(), missing.end());
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

TEST_P(Layers, IncludesRunDownward) {
  std::vector<std::string> breaches;
  int files = 0;
  for (const fs::path& file : SourceFiles(GetParam())) {
    ++files;
    for (std::string& b : Breaches(file)) breaches.push_back(std::move(b));
  }
  EXPECT_GT(files, 10) << "no sources found under " << (kSource / GetParam());
  EXPECT_TRUE(breaches.empty()) << Lines(breaches);
}

INSTANTIATE_TEST_SUITE_P(Source, Layers, ::testing::Values("core", "gui"),
                         [](const ::testing::TestParamInfo<std::string>& layer) {
                           return layer.param;
                         });

}  // namespace
