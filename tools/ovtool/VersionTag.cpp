/*
 * Steps through a file's bytes in stored order, just far enough to read its version tag, then has
 * the tag function for that kind of file turn the tag into a layout number.
 */
#include "VersionTag.h"

#include "files/VersionTags.h"
#include "model/CArchive.h"

namespace ov::tool {
namespace {

// Before a scenario's tag: rule settings 1-38, four objective kinds, six more
// settings, the working folder and the battlefield size.
constexpr int kScenarioIntsBeforeFolder = 38 + 4 + 6;

}  // namespace

std::optional<StoredTag> FindVersionTag(FileKind kind, const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  StoredTag found;
  try {
    switch (kind) {
      case FileKind::scenario:
        // The reader only moves forward, so 48 integers, the folder string and two more integers
        // are read and dropped; one read too many or too few would take the tag from the wrong
        // place.
        for (int i = 0; i < kScenarioIntsBeforeFolder; ++i) ar.ReadInt();
        ar.ReadString();
        ar.ReadInt();
        ar.ReadInt();
        found.tag = ar.ReadString();
        found.layoutVersion = ov::ScenarioTagVersion(*found.tag);
        break;
      case FileKind::weapons:
      case FileKind::forces:
        found.tag = ar.ReadString();
        found.layoutVersion = ov::TableTagVersion(*found.tag);
        break;
      case FileKind::terrain:
        found.tag = ar.ReadString();
        found.layoutVersion = ov::TerrainTagVersion(*found.tag);
        break;
      case FileKind::battlefield:
        // A negative first integer announces a tag; with 0 or more, say 80, `tag` stays unset and
        // `end` falls just after that integer.
        if (ar.ReadInt() < 0) {
          found.tag = ar.ReadString();
          found.layoutVersion = ov::FieldTagVersion(*found.tag);
        } else {
          found.layoutVersion = 1;
        }
        break;
      case FileKind::army:
      case FileKind::placementA:
      case FileKind::placementB:
        found.tag = ar.ReadString();
        found.layoutVersion = ov::ArmyTagVersion(*found.tag);
        break;
      case FileKind::rules:
        // One layout, whatever the tag says.
        found.tag = ar.ReadString();
        found.layoutVersion = 1;
        break;
    }
  } catch (const ov::FormatError&) {
    // Drops the half-filled result.
    return std::nullopt;
  }
  found.end = ar.Position();
  return found;
}

}  // namespace ov::tool
