#pragma once
// The kinds of data file ovtool handles, told apart by their extension.

#include <optional>
#include <string>
#include <string_view>

namespace ov::tool {

enum class FileKind {
  scenario,
  weapons,
  terrain,
  forces,
  battlefield,
  army,
  placementA,
  placementB,
  rules
};

// "zqm", "wpn", ... for the kind.
std::string_view ExtensionOf(FileKind kind);
// The kind named by a lower-case extension ("zqm"), or nothing.
std::optional<FileKind> KindOfExtension(std::string_view extension);
// The kind of a path by the extension of its last part, in any letter case.
std::optional<FileKind> KindOfPath(const std::string& path);

// Army and placement files are one format saved from different modes.
bool SameFormat(FileKind a, FileKind b);
bool IsArmyFormat(FileKind kind);

// "a scenario", "a weapons file", ... for messages.
std::string_view DescriptionOf(FileKind kind);
// What a file of this format may be called: ".arm, .pla or .plb" for an army.
std::string ExtensionsOfFormat(FileKind kind);

}  // namespace ov::tool
