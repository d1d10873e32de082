#pragma once
// Which layout each file's version tag selects. Tags are compared exactly.

#include <string>

namespace ov {

// The tags this program writes: the newest of each kind.
inline constexpr const char* kNewestDataTag = "ZQM V2.21";  // scenario and table files
inline constexpr const char* kNewestFieldTag = "ZQM 2.2 Field File";
inline constexpr const char* kNewestArmyTag = "ZQM 2.2 Army File";

// Scenario files: 1 to 4, and 100 (the newest layout) for any other tag.
int ScenarioTagVersion(const std::string& tag);
// Weapons and forces files: 1 to 4, 0 for any other tag.
int TableTagVersion(const std::string& tag);
// Terrain files have no layout of their own for "ZQM V2.10": 1, 3, 4, or 0.
int TerrainTagVersion(const std::string& tag);
// Battlefield files that carry a tag: 2 or 3, else 1.
int FieldTagVersion(const std::string& tag);
// Army and placement files: 1 to 3; an unknown tag is read in the newest layout.
int ArmyTagVersion(const std::string& tag);

}  // namespace ov
