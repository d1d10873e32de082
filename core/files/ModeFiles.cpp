// The File menu's Open/Save File commands: the battlefield file in Draw Battlefield and
// Specify Ending, the army file in Pick Army, the placement files in Place Army.
#include <algorithm>
#include <climits>

#include "files/ArmyStream.h"
#include "files/CloseCheck.h"
#include "files/FileAccess.h"
#include "files/VersionTags.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"

namespace {

// What the open and save commands need to know about a mode's file. The member pointer lets them
// read and replace the remembered path without a switch of their own.
struct ModeFileKind {
  std::string COVDoc::*member;
  const char* defaultName;
  const char* extension;
  const char* filter;
};

ModeFileKind KindOfMode(int mode) {
  switch (mode) {
    case COVDoc::kModePickArmyA:
    case COVDoc::kModePickArmyB:
      return {&COVDoc::armyFileName, "army.arm", "arm", "Kestrava Army File (*.arm) | *.arm; ||"};
    case COVDoc::kModePlaceArmyA:
      return {&COVDoc::placementFileNameA, "army.pla", "pla",
              "Kestrava Side A Placement File (*.pla) | *.pla; ||"};
    case COVDoc::kModePlaceArmyB:
      return {&COVDoc::placementFileNameB, "army.plb", "plb",
              "Kestrava Side B Placement File (*.plb) | *.plb; ||"};
    default:
      return {&COVDoc::battlefieldFileName, "bfield.btt", "btt",
              "Kestrava Battlefield File (*.btt) | *.btt; ||"};
  }
}

// The length is compared first, because the subtraction is unsigned and would wrap for a path
// shorter than the ending.
bool EndsWith(const std::string& path, const char* ext) {
  std::string e(ext);
  return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

// A scenario may be opened from any mode. The question about unsaved edits comes before its file
// is read, so refusing leaves the document alone.
bool COVDoc::OpenModeFile(const std::string& path) {
  if (EndsWith(path, "zqm")) {
    if (ov::MayOpenScenario(*this, path)) ReadScenario(path);
    return true;
  }
  std::vector<uint8_t> bytes;
  ov::OpenResult opened = ov::ReadFileBytes(path, bytes);
  if (opened != ov::OpenResult::ok) {
    dialogs().ShowMessage(ov::FileErrorText(opened, path));
    return false;
  }
  return OpenModeFile(path, std::move(bytes));
}

// Takes bytes already in memory. Unlike the overload above, it reads a scenario without asking
// about unsaved edits.
bool COVDoc::OpenModeFile(const std::string& path, std::vector<uint8_t> bytes) {
  if (EndsWith(path, "zqm")) {
    ReadScenario(path, std::move(bytes));
    return true;
  }
  // Lives until the function returns, so it spans the whole read and the refresh in EndFileRead.
  // Scenarios have left by now and are not covered by it.
  ov::EditCommand command(*this, "Open File");
  CArchive ar(std::move(bytes));
  // A file of another kind than the mode's is opened and left unread.
  if (mode == kModeDraw) return EndsWith(path, "btt") ? ReadBattlefieldFile(ar, path) : true;
  if (ov::IsArmyMode(mode))
    return EndsWith(path, "pla") || EndsWith(path, "plb") || EndsWith(path, "arm")
               ? ReadArmyFile(ar, path)
               : true;
  return EndFileRead(true, path, false);
}

bool COVDoc::ReadBattlefieldFile(CArchive& ar, const std::string& path) {
  try {
    // The sign of the first number tells the two layouts apart: 30 means end turn 30 in version 1
    // with no tag, while -30 means the same end turn followed by a tag string that gives the
    // version.
    int32_t first = ar.ReadInt();
    int version = 1;
    if (first < 0) {
      // INT32_MIN has no positive counterpart, so negating it would overflow; it becomes the
      // largest end turn instead.
      endTurn = first == INT32_MIN ? INT32_MAX : -first;
      version = ov::FieldTagVersion(ar.ReadString());
    } else {
      endTurn = first;
    }
    ReadEndingRun(ar, ov::kLimitsAndPercents);
    // Both sides are read and checked before either is stored, so a bad height cannot leave a new
    // width next to the old height. The size has to be in place before the grid is loaded.
    int32_t width = ov::ReadFieldSide(ar);
    int32_t height = ov::ReadFieldSide(ar);
    fieldWidth = width;
    fieldHeight = height;
    battlefield.Load(ar, version);
    ComputeSizes();
    view().RefreshView();
  } catch (const ov::FormatError&) {
    return EndFileRead(false, path, false);
  }
  return EndFileRead(true, path, false);
}

// Reads the version tag, the stored name, the unit count and then the units. Units go into the
// working army only; the mode's own side is just emptied.
bool COVDoc::ReadArmyFile(CArchive& ar, const std::string& path) {
  try {
    ov::ArmySlots& side = ov::SideOfMode(mode) == 0 ? armyUnitsA : armyUnitsB;
    for (int i = 0; i < ov::kArmySlots; ++i) {
      // Both sets of slots are cleared before anything is read, so even a file that fails at its
      // tag leaves no unit of the previous army behind.
      armyUnits[i].reset();
      side[i].reset();
    }
    const int version = ov::ArmyTagVersion(ar.ReadString());
    std::string stored = ar.ReadString();
    // An empty name string ends the read as a failure, before the count is looked at.
    if (stored.empty()) {
      armyName.clear();
      return EndFileRead(false, path, false);
    }
    ov::SplitStoredArmyName(stored, 0, armyName, armySoundSet);
    // Noted before the read, so that the error points at the count itself and not past it.
    const std::size_t countAt = ar.Position();
    int32_t n = ar.ReadInt();
    if (n < 0) throw ov::FormatError(countAt, "a negative count of army units");
    // A larger count is cut, not refused: of 130 units the first 100 are read and the rest of the
    // file is ignored.
    if (n > ov::kArmyFileUnits) n = ov::kArmyFileUnits;
    // A unit joins the army only once it is read whole.
    for (int i = 0; i < n; ++i) {
      auto unit = std::make_shared<CArmy>();
      unit->Load(0, ar, version);
      armyUnits[i] = std::move(unit);
    }
  } catch (const ov::FormatError&) {
    return EndFileRead(false, path, false);
  }
  return EndFileRead(true, path, false);
}

// Builds the whole file in memory and commits it in one go. The order of the writes has to match
// ReadArmyFile and ReadBattlefieldFile, so a change here needs the same change there.
bool COVDoc::SaveModeFile(const std::string& path) {
  CArchive ar;
  int leftOut = 0;
  if (ov::IsArmyMode(mode)) {
    ar.WriteString(ov::kNewestArmyTag);
    ar.WriteString(ov::StoredArmyName(armySoundSet, armyName));
    // StoreArmyUnits returns how many units it wrote, so 130 units with 100 written leave 30 to
    // report.
    leftOut = ArmyUnitCount() - ov::StoreArmyUnits(ar, armyUnits, ov::kArmyFileUnits, 0);
  } else {
    // Only a negative first int says a tag follows, so an end turn below 1 (which
    // the ending panel never gives, but an old file may) is written as 1.
    ar.WriteInt(-std::max(endTurn, 1));
    ar.WriteString(ov::kNewestFieldTag);
    StoreEndingRun(ar, ov::kLimitsAndPercents);
    ar.WriteInt(fieldWidth);
    ar.WriteInt(fieldHeight);
    battlefield.Store(ar);
  }
  if (!CommitFile(path, ar)) return false;
  // The file has room for 100 units; the user hears of the rest rather than losing them unseen.
  if (leftOut > 0) dialogs().ShowMessage(ArmyFileLeftOutText(leftOut));
  return true;
}

void COVDoc::OnOpenModeFile() {
  ModeFileKind kind = KindOfMode(mode);
  auto path = AskForFile(false, kind.extension, kind.filter, this->*kind.member, kind.defaultName);
  // A cancelled dialog leaves both the remembered path and the document unchanged.
  if (!path) return;
  this->*kind.member = *path;
  OpenModeFile(*path);
}

void COVDoc::OnSaveModeFile() {
  ModeFileKind kind = KindOfMode(mode);
  // Without a remembered path the user is asked for one; otherwise that file is replaced with no
  // dialog.
  if ((this->*kind.member).empty()) return OnSaveModeFileAs();
  SaveModeFile(this->*kind.member);
}

void COVDoc::OnSaveModeFileAs() {
  ModeFileKind kind = KindOfMode(mode);
  auto path = AskForFile(true, kind.extension, kind.filter, this->*kind.member, kind.defaultName);
  if (!path) return;
  this->*kind.member = *path;
  SaveModeFile(*path);
}

std::string COVDoc::ArmyFileLeftOutText(int leftOut) {
  const std::string units = std::to_string(ov::kArmyFileUnits);
  return "An army file holds " + units + " units. " + std::to_string(leftOut) +
         (leftOut == 1 ? " unit" : " units") + " after the first " + units +
         " were not saved in it; a scenario file keeps them all.";
}
