/*
 * Maps between kinds of data file and their extensions through one table, kKinds, which also holds
 * the wording for messages. KindOfPath cuts the extension out of a path, lowers its case and hands
 * it to KindOfExtension, while ExtensionOf and DescriptionOf go the other way through NameOf.
 * IsArmyFormat groups the three army kinds, and SameFormat and ExtensionsOfFormat build on it.
 */
#include "FileKind.h"

#include <array>
#include <cctype>

namespace ov::tool {
namespace {

struct KindName {
  FileKind kind;
  std::string_view extension;
  std::string_view description;
};

constexpr std::array<KindName, 9> kKinds = {{
    {FileKind::scenario, "zqm", "a scenario"},
    {FileKind::weapons, "wpn", "a weapons file"},
    {FileKind::terrain, "trr", "a terrain file"},
    {FileKind::forces, "frc", "a forces file"},
    {FileKind::battlefield, "btt", "a battlefield file"},
    {FileKind::army, "arm", "an army file"},
    {FileKind::placementA, "pla", "a side A placement file"},
    {FileKind::placementB, "plb", "a side B placement file"},
    {FileKind::rules, "rlz", "a rules file"},
}};

// A kind without a row in the table gets the scenario's row, so a new enumerator needs its own row
// here.
const KindName& NameOf(FileKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k;
  return kKinds[0];
}

}  // namespace

std::string_view ExtensionOf(FileKind kind) { return NameOf(kind).extension; }
std::string_view DescriptionOf(FileKind kind) { return NameOf(kind).description; }

std::optional<FileKind> KindOfExtension(std::string_view extension) {
  for (const KindName& k : kKinds)
    if (k.extension == extension) return k.kind;
  return std::nullopt;
}

std::optional<FileKind> KindOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last separator belongs to a folder: "maps.v2/readme" has no extension, so no
  // kind.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return KindOfExtension(extension);
}

bool IsArmyFormat(FileKind kind) {
  return kind == FileKind::army || kind == FileKind::placementA || kind == FileKind::placementB;
}

bool SameFormat(FileKind a, FileKind b) { return a == b || (IsArmyFormat(a) && IsArmyFormat(b)); }

std::string ExtensionsOfFormat(FileKind kind) {
  if (IsArmyFormat(kind)) return ".arm, .pla or .plb";
  std::string extension = ".";
  extension += ExtensionOf(kind);
  return extension;
}

}  // namespace ov::tool
