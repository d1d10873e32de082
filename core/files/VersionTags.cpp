/*
 * Turns a version tag into a layout number; scenario, table and terrain tags share one lookup,
 * differing in the fallback and in whether V2.10 counts.
 */
#include "files/VersionTags.h"

namespace ov {
namespace {
int DataTagVersion(const std::string& tag, bool hasV210, int otherwise) {
  if (tag == "ZQM V2.00") return 1;
  // Without a V2.10 layout the tag counts as unknown, so terrain gets 0 rather than 2.
  if (tag == "ZQM V2.10") return hasV210 ? 2 : otherwise;
  if (tag == "ZQM V2.20") return 3;
  if (tag == kNewestDataTag) return 4;
  return otherwise;
}
}  // namespace

int ScenarioTagVersion(const std::string& tag) { return DataTagVersion(tag, true, 100); }
int TableTagVersion(const std::string& tag) { return DataTagVersion(tag, true, 0); }
int TerrainTagVersion(const std::string& tag) { return DataTagVersion(tag, false, 0); }

int FieldTagVersion(const std::string& tag) {
  if (tag == "ZQM 2.1 Field File") return 2;
  if (tag == kNewestFieldTag) return 3;
  return 1;
}

int ArmyTagVersion(const std::string& tag) {
  if (tag == "ZQM 2.0 Army File") return 1;
  if (tag == "ZQM 2.1 Army File") return 2;
  return 3;
}

}  // namespace ov
