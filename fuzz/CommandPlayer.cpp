/*
 * Turns a string of bytes into editing commands on a COVDoc and checks after each one that the
 * document's rules hold and that the undo history matches what was done. Play gives the bytes to a
 * Player, which loads a scenario, draws commands until the bytes run out, a limit is reached or
 * something fails, then undoes, redoes, saves and reads back. StateHasher reduces the document to
 * a few numbers, so a state can be kept for each step of the history. Dialog answers are queued in
 * the FakePlatform before a command and dropped after it. Import commands read files from the
 * folder an ImportFiles owns, so it must outlive the plays.
 */
#include "CommandPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "FakePlatform.h"
#include "editors/TerrainFields.h"
#include "editors/UnitFields.h"
#include "editors/WeaponFields.h"
#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Geometry.h"
#include "modes/CommandNames.h"
#include "modes/EndingMode.h"
#include "rules/RulesForm.h"

namespace fs = std::filesystem;

namespace ovfuzz {

namespace {

// The input, read from the front; past its end every read gives the lowest value.
class Input {
 public:
  // Keeps only the pointer, so the caller's bytes must stay in place as long as the Input is used.
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  // Giving 0 past the end lets a command begun with the last byte finish: each later draw falls on
  // its lower bound and nothing outside the buffer is read.
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bool() { return Byte() & 1; }
  // A number in lo..hi, from as few bytes as the range needs.
  int Int(int lo, int hi) {
    // Worked out in 64 bits because INT_MIN..INT_MAX holds 2^32 values, more than an int can
    // count. lo must not be above hi: with hi == lo - 1 the span would be 0 and the modulo below
    // would divide by zero.
    const uint64_t span = uint64_t(int64_t(hi) - lo) + 1;
    uint64_t v = 0;
    // Takes one byte for each factor of 256 in the span: none for a single value, one for 256
    // values, two for 257 and four for the full int range.
    for (uint64_t reach = 1; reach < span && reach != 0; reach <<= 8) v = v << 8 | Byte();
    // The modulo folds the drawn number into the range. Int(-1, 7) has a span of 9, so the byte
    // 200 gives 200 % 9 = 2 and the result 1.
    return int(int64_t(lo) + int64_t(v % span));
  }
  // A number a user may type into a field: mostly small, sometimes any 32-bit value.
  int Typed() {
    // One first byte in eight leads to the full int range, one in eight to -1000..1000 and the
    // other six to -5..260, which reaches past both ends of what a byte can hold.
    switch (Byte() % 8) {
      case 0:
        return Int(INT_MIN, INT_MAX);
      case 1:
        return Int(-1000, 1000);
      default:
        return Int(-5, 260);
    }
  }
  std::string Text(int maxLength) {
    // The length is drawn first, then one byte a character from 32 to 255, so control characters
    // and the terminating zero cannot occur. When the input ends inside a text, the remaining
    // characters are spaces (32).
    const int n = Int(0, maxLength);
    std::string s;
    for (int i = 0; i < n; ++i) s += char(Int(32, 255));
    return s;
  }
  // The rest of the input as its own bytes, up to `n`.
  std::vector<uint8_t> Bytes(std::size_t n) {
    // Cuts the request to what is left, so a length claimed by the input itself may be far too
    // large and simply gives a shorter vector. pos_ never passes size_, here or in Byte.
    n = std::min(n, size_ - std::min(pos_, size_));
    std::vector<uint8_t> b(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return b;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// ---- The state, as one number ---------------------------------------------------------------

uint64_t Hash(const std::vector<uint8_t>& bytes, uint64_t h = 1469598103934665603ull) {
  // Xor and then multiply for each byte makes the result depend on the order of the bytes, not
  // only on which ones occur.
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// One part of the state hashed from its stored bytes, again only when it changed.
template <class Part>
class PartHash {
 public:
  template <class Store>
  uint64_t Of(const Part& now, Store store) {
    // known_ is needed for the first call: a part equal to a default Part would otherwise match
    // the empty copy_ and get the hash 0 without ever being stored.
    if (!known_ || !(copy_ == now)) {
      copy_ = now;
      // A new archive for each hashing, so the number depends on this part's bytes alone and not
      // on what was stored before.
      CArchive ar;
      store(ar, now);
      hash_ = Hash(ar.Bytes());
      known_ = true;
    }
    return hash_;
  }

 private:
  // A full copy rather than a pointer, because the document's parts are edited in place and a
  // pointer would compare equal to itself after every edit.
  Part copy_{};
  uint64_t hash_ = 0;
  bool known_ = false;
};

template <class Record>
void StoreTable(CArchive& ar, const std::vector<Record>& table) {
  // The records follow each other with no count before them; callers hash each table apart, so
  // bytes of one table cannot be taken for another's.
  for (const Record& r : table) r.Store(ar);
}

// Folds a whole number in with one step, where Hash takes a step for each byte.
void Mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 1099511628211ull; }
void Mix(uint64_t& h, const std::string& s) {
  // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a", "bc"
  // have the same characters but give different numbers.
  Mix(h, s.size());
  // The cast keeps a character above 127 in 128..255; where char is signed it would otherwise be
  // widened to a huge 64-bit number.
  for (char c : s) Mix(h, uint8_t(c));
}

// The document's editable state as a few numbers, one a part: everything a save writes, the
// working army standing for its side, and where each unit sits in its army, which a file
// closes up. Tables are hashed again only when they changed.
enum StatePart { kField, kWeapons, kTerrain, kTemplates, kSettings, kSideA, kSideB, kStateParts };
// Indexed by StatePart, so a new part needs its name at the same place, before the end count
// kStateParts.
const char* const kStatePartNames[kStateParts] = {
    "battlefield", "weapons", "terrain", "unit templates", "settings", "side A", "side B"};
using State = std::array<uint64_t, kStateParts>;

// The parts two states differ in, for a message.
std::string Differences(const State& a, const State& b) {
  // Builds the tail of a message, such as " (weapons, side A differ)". Equal states give an empty
  // string, because the opening bracket only comes with the first name.
  std::string parts;
  for (int i = 0; i < kStateParts; ++i)
    if (a[i] != b[i]) parts += std::string(parts.empty() ? " (" : ", ") + kStatePartNames[i];
  return parts.empty() ? parts : parts + " differ)";
}

// Reduces a document to a State. It remembers the last value of each large part, so a document
// that differs little from the one hashed before costs mostly comparisons, even when it is a
// different document.
class StateHasher {
 public:
  State operator()(const COVDoc& doc) {
    State state;
    // The order in which the parts are taken does not matter, since each fills its own entry of
    // the State.
    state[kField] = field_.Of(doc.battlefield, [](CArchive& ar, const CField& f) { f.Store(ar); });
    state[kWeapons] = weapons_.Of(doc.weapons, StoreTable<CWeapons>);
    state[kTerrain] = terrain_.Of(doc.terrainTypes, StoreTable<CTerrain>);
    state[kTemplates] = templates_.Of(doc.unitTemplates, StoreTable<CUnit>);
    // The settings are few, so they are mixed afresh on each call without a remembered copy. A
    // setting added to the document is only watched once it is mixed in here.
    uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < ov::kIntSettingCount; ++i) Mix(h, uint32_t(ov::IntSetting(doc, i)));
    for (std::size_t i = 0; i < ov::kTextSettingCount; ++i) Mix(h, ov::TextSetting(doc, i));
    for (const std::string& s : doc.ammoTypeNames) Mix(h, s);
    for (const std::string& s : doc.shotDescriptions) Mix(h, s);
    for (const std::string& s : doc.effectDescriptions) Mix(h, s);
    Mix(h, doc.storyFileName);
    Mix(h, doc.workingFolderName);
    Mix(h, uint32_t(doc.fieldWidth));
    Mix(h, uint32_t(doc.fieldHeight));
    for (int32_t v : doc.EndingValues()) Mix(h, uint32_t(v));
    state[kSettings] = h;
    for (int side = 0; side < 2; ++side) {
      // Side A is 0 and B is 1. With currentArmySide 1, side 0 is read from armyUnitsA, while side
      // 1 comes from armyUnits and not from armyUnitsB, which may lag behind the edits.
      const bool working = side == doc.currentArmySide;
      const ov::ArmySlots& slots = working ? doc.armyUnits : side ? doc.armyUnitsB : doc.armyUnitsA;
      Army& army = armies_[side];
      army.name = working ? doc.armyName : side ? doc.armyNameB : doc.armyNameA;
      army.soundSet = working ? doc.armySoundSet : side ? doc.armySoundSetB : doc.armySoundSetA;
      // Copies each unit by value. The slots hold shared pointers, and an edit changes the unit
      // behind the same pointer, so comparing pointers would miss it.
      for (std::size_t i = 0; i < slots.size(); ++i)
        army.units[i] = slots[i] ? std::optional<CArmy>(*slots[i]) : std::nullopt;
      // The PartHash compares this fresh copy with the one it kept, and stores the units to bytes
      // only when something differs.
      state[side ? kSideB : kSideA] = sides_[side].Of(army, StoreArmy);
    }
    return state;
  }

 private:
  // One side as the hash sees it: name, sound set and a copy of each slot's unit.
  struct Army {
    std::string name;
    int32_t soundSet = 0;
    std::array<std::optional<CArmy>, ov::kArmySlots> units;
    // The default comparison goes through every slot and through the units themselves, so it sees
    // a unit edited in place as well as one that moved.
    friend bool operator==(const Army&, const Army&) = default;
  };
  static void StoreArmy(CArchive& ar, const Army& army) {
    ar.WriteString(army.name);
    ar.WriteInt(army.soundSet);
    for (const auto& u : army.units) {
      // The marker byte makes the slot count: a unit moved from slot 3 to slot 5 has the same
      // bytes of its own, but the ones and zeros around it shift.
      ar.WriteByte(u ? 1 : 0);
      if (u) u->Store(ar, 0);
    }
  }

  std::array<Army, 2> armies_;
  // One for each side, so that switching between the armies does not push the other side's
  // remembered copy out.
  std::array<PartHash<Army>, 2> sides_;
  PartHash<CField> field_;
  PartHash<std::vector<CWeapons>> weapons_;
  PartHash<std::vector<CTerrain>> terrain_;
  PartHash<std::vector<CUnit>> templates_;
};

// Where two writes first differ, for the message.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Stops at the shorter length when one write is the beginning of the other, so the offset then
  // equals that length and the two sizes in the message show which is longer.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return " (from offset " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ")";
}

// ---- What must hold after every command -----------------------------------------------------

// A smaller battlefield leaves units outside it until their Place Army mode is entered, which
// takes them off; `onFieldInside` asks for that to have happened.
void CheckArmy(const COVDoc& doc, const ov::ArmySlots& army, const char* side, bool onFieldInside,
               std::set<std::string>& broken) {
  // Names the side but not the unit. Ten units breaking the same rule make one entry, and an entry
  // is the same text before and after a command, which the comparison with expected_ needs.
  auto fail = [&](const std::string& what) { broken.insert(std::string(side) + ": " + what); };
  // The number of riders in each carrier's slot. A unit that names itself as carrier is not
  // counted here and is reported on its own below. Carrier() is used as an index, so it must give
  // -1 or a slot number.
  std::array<int, ov::kArmySlots> load{};
  for (int i = 0; i < ov::kArmySlots; ++i)
    if (army[i] && army[i]->Carrier() != -1 && army[i]->Carrier() != i) ++load[army[i]->Carrier()];
  for (int i = 0; i < ov::kArmySlots; ++i) {
    const CArmy* u = army[i].get();
    if (!u) continue;
    // One coordinate other than -1 is enough, so a half-placed unit at (5, -1) counts as on the
    // field and then fails the bounds check below, where that is asked for.
    const bool onField = u->fieldX != -1 || u->fieldY != -1;
    const int carrier = u->Carrier();
    if (onField && carrier != -1) fail("a unit on the field and carried");
    if (u->TemplateSlot() == -1) fail("a unit's template outside the table");
    if (onField && onFieldInside) {
      // The position is the unit's lowest corner and it covers n squares each way. On a field 40
      // wide, a unit with footprint 2 may stand at x 38 (38 + 2 = 40) but not at 39.
      const int n = u->Footprint();
      if (u->fieldX < 0 || u->fieldY < 0 || u->fieldX + n > doc.fieldWidth ||
          u->fieldY + n > doc.fieldHeight)
        fail("a unit outside the battlefield");
    }
    if (carrier != -1) {
      // May be null, when a unit names an empty slot; the transport check after it therefore tests
      // t first.
      const CArmy* t = army[carrier].get();
      if (!t) fail("a unit carried by an empty slot");
      if (carrier == i) fail("a unit carried by itself");
      if (t && !t->IsTransport()) fail("a unit carried by a unit that is no transport");
    }
    // Only transports have their load measured. Riders in an empty slot or in a unit that is no
    // transport were already reported from the rider's side above.
    if (load[i] > 0 && u->IsTransport() && load[i] > u->TransportCapacity())
      fail("a transport above its capacity");
  }
}

// Gives the texts of the broken rules instead of a yes or no, so the player can tell rules a
// loaded scenario already broke from those a command broke. An empty set means that every rule
// tested here holds.
std::set<std::string> Broken(const COVDoc& doc) {
  std::set<std::string> broken;
  auto check = [&](bool holds, const char* what) {
    if (!holds) broken.insert(what);
  };
  check(doc.mode >= 0 && doc.mode < ov::kModeCount, "mode outside 0..5");
  check(doc.currentArmySide == 0 || doc.currentArmySide == 1, "army side outside A and B");
  check(doc.fieldWidth >= 20 && doc.fieldWidth <= 80 && doc.fieldHeight >= 10 &&
            doc.fieldHeight <= 80,
        "field size outside 20..80 x 10..80");
  check(doc.selectedUnit >= -1 && doc.selectedUnit < ov::kArmySlots, "selected unit outside");
  check(doc.brushTile >= 0 && doc.brushTile < ov::kTerrainSlots, "brush tile outside");
  check(doc.terrainPage >= 0 && doc.terrainPage < COVDoc::kTerrainPages, "terrain page outside");
  check(doc.drawSize >= 0 && doc.drawSize <= COVDoc::kMaxBrushRadius, "draw size outside");
  check(doc.blockWidth >= 1 && doc.blockWidth <= COVDoc::kMaxTileBlock && doc.blockHeight >= 1 &&
            doc.blockHeight <= COVDoc::kMaxTileBlock,
        "tile block outside");
  check(doc.currentColourScheme >= 0 && doc.currentColourScheme < 64, "colour scheme outside");
  check(doc.currentFacing >= 0 && doc.currentFacing < 8, "facing outside");
  // drawLayer means something different in each mode, so its range is chosen by the mode: a draw
  // tool, a pick action or an ending tool. In the Place Army modes it is not checked.
  if (doc.mode == ov::kModeDraw) check(ov::IsDrawTool(doc.drawLayer), "draw tool outside");
  if (ov::IsPickArmyMode(doc.mode))
    check(doc.drawLayer >= ov::kPickAddRemove && doc.drawLayer <= ov::kPickMustSurvive,
          "pick action outside");
  if (doc.mode == ov::kModeEnding)
    check(doc.drawLayer >= 0 && doc.drawLayer < ov::kEndingToolCount, "ending tool outside");
  // Gathered into one flag, so that many wrong squares still give a single entry.
  bool terrainInside = true;
  // Also bounded by the planes' own side, because the field size may itself be among the broken
  // values and the index must stay inside the planes.
  for (int x = 0; x < doc.fieldWidth && x < CField::kSide; ++x)
    for (int y = 0; y < doc.fieldHeight && y < CField::kSide; ++y) {
      const int32_t t = doc.battlefield.terrain[CField::Index(x, y)];
      terrainInside = terrainInside && t >= 0 && t < ov::kTerrainSlots;
    }
  check(terrainInside, "a square's terrain outside the table");
  // The working army stands for its side.
  const bool b = doc.currentArmySide != 0;
  // Only the working army in a Place Army mode must lie inside the battlefield. The other side is
  // checked without that rule, as its units are not taken off until its own mode is entered.
  CheckArmy(doc, doc.armyUnits, b ? "side B" : "side A", ov::IsPlaceArmyMode(doc.mode), broken);
  CheckArmy(doc, b ? doc.armyUnitsA : doc.armyUnitsB, b ? "side A" : "side B", false, broken);
  return broken;
}

// ---- The player ----------------------------------------------------------------------------

enum Op {
  // The order is part of what an input means: a byte modulo kOpCount picks the command, so with 16
  // commands the byte 29 is 13, an undo. Moving or inserting an entry makes stored inputs play
  // something else.
  kOpMode,
  kOpPress,
  kOpDrawPanel,
  kOpFieldSize,
  kOpPickPanel,
  kOpPlacePanel,
  kOpEndingPanel,
  kOpWeaponsEditor,
  kOpTerrainEditor,
  kOpTemplateEditor,
  kOpArmyUnitEditor,
  kOpRules,
  kOpClearMode,
  kOpUndo,
  kOpRedo,
  kOpSaveAndRead,
  kOpCount
};

// Indexed by Op, so it must be kept in the same order.
const char* const kOpNames[kOpCount] = {"mode switch",
                                        "press",
                                        "Draw panel",
                                        "Field Size",
                                        "Pick Army panel",
                                        "Place Army panel",
                                        "Specify Ending panel",
                                        "weapons editor",
                                        "terrain editor",
                                        "unit template editor",
                                        "army unit editor",
                                        "rules form",
                                        "Clear Mode",
                                        "undo",
                                        "redo",
                                        "save and read back"};

// Plays one input on one document. Beside the document's own history it keeps the list of states
// that history should lead to, and the two are compared after each command.
class Player {
 public:
  // The platform is handed to the document before any loading. The game folder named here is not
  // meant to exist, so a run depends on the start scenario and the input and not on installed game
  // files.
  Player(const ImportFiles& files, Input& in, PlayResult& result)
      : files_(files), in_(in), result_(result), doc_(platform_, "/nonexistent-game-folder") {
    // The history must not drop old steps to save memory: undo_ keeps every state, and its size is
    // compared with the number of steps.
    doc_.history.SetMemoryBudget(SIZE_MAX);
  }

  void Run(const std::vector<uint8_t>& start) {
    bool fromInput = false;
    // One first byte in four asks for a scenario from the input; an empty input reads as 0 and
    // asks for it too, with length 0.
    if (in_.Byte() % 4 == 0) {
      // A scenario carried by the input: a length, then its bytes.
      const std::size_t n = std::size_t(in_.Int(0, 0xFFFFFF));
      // The length takes three bytes and may exceed what is left; Bytes then gives the rest, no
      // command bytes remain and only the closing checks are run.
      CArchive ar(in_.Bytes(n));
      fromInput = doc_.LoadScenario(ar, "input.zqm");
    }
    // A scenario from the input that does not read is no failure: the start scenario takes its
    // place and the remaining bytes still play as commands.
    if (!fromInput) {
      CArchive ar(start);
      if (!doc_.LoadScenario(ar, "start.zqm")) Fail("the start scenario does not read");
    }
    platform_.ClearRecords();
    // The rules that the loaded scenario already breaks. Only a rule outside this set counts
    // against a command.
    expected_ = Broken(doc_);
    StartHistory();
    // Long enough for any sequence worth finding, short enough for many runs a second.
    constexpr int kMaxCommands = 200;
    // Stops at the first failure, because the expected history may no longer match the document
    // and later messages would only follow from the first.
    while (!in_.Empty() && result_.failures.empty() && result_.commands < kMaxCommands) {
      ++result_.commands;
      const int op = in_.Byte() % kOpCount;
      // OV_FUZZ_TRACE=1 lists the commands an input plays, to read a finding by.
      static const bool trace = std::getenv("OV_FUZZ_TRACE") != nullptr;
      // The line is printed before the command runs, so the last line names the command even when
      // the process ends inside it.
      if (trace)
        std::fprintf(stderr, "%d: %s in mode %d\n", result_.commands, kOpNames[op], doc_.mode);
      Command(op);
      // Runs also when the command did not apply in the current mode; the state must then be the
      // one from before.
      AfterCommand(op);
    }
    // The closing checks build on undo_ and redo_ being right, so they are left out once something
    // has failed.
    if (result_.failures.empty()) Finish();
  }

 private:
  void Fail(const std::string& what) {
    // Only records the message; the caller must return by itself where going on makes no sense.
    // The number is 0 for a failure before the first command.
    result_.failures.push_back("after command " + std::to_string(result_.commands) + ": " + what);
  }

  // ---- The history as the player expects it ----------------------------------------------

  void StartHistory() {
    // One state for no steps: from here on undo_ holds one more entry than the history has steps
    // to undo. It must therefore be called while the document's history is empty, as after a load.
    undo_.assign(1, hash_(doc_));
    redo_.clear();
  }

  void AfterCommand(int op) {
    // Unused answers are dropped here, or they would reach a dialog that a later command opens.
    platform_.ClearRecords();
    ClearAnswers();
    for (const std::string& b : Broken(doc_))
      if (!expected_.count(b)) Fail(std::string(kOpNames[op]) + " broke: " + b);
    if (doc_.history.InCommand()) Fail("a command was left open");
    // Taken once after all the document's work is done; each comparison below uses this state.
    const State now = hash_(doc_);
    const std::size_t steps = doc_.history.UndoCount(), redos = doc_.history.RedoCount();
    // SaveAndRead starts the expected history again by itself, so step counts mean nothing here.
    // The rules above have still been checked.
    if (op == kOpSaveAndRead) return;
    if (op == kOpUndo || op == kOpRedo) {
      // Command has already moved a state between undo_ and redo_ if the history moved, so both
      // sizes must fit again. With no step to undo, neither side has moved and the check holds as
      // well.
      if (steps + 1 != undo_.size() || redos != redo_.size())
        Fail(std::string(kOpNames[op]) + " moved the history by other than one step");
      else if (undo_.back() != now && !TidiedOnly(now, undo_.back()))
        Fail(std::string(kOpNames[op]) + " of \"" +
             (op == kOpUndo ? doc_.history.RedoName() : doc_.history.UndoName()) +
             "\" did not give back the state of that step" + Differences(now, undo_.back()));
      // The state the document holds after the tidying is the one the step goes back to.
      undo_.back() = now;
      return;
    }
    // One new step: with 3 states kept the history had 2 steps, and now it has 3. The redo steps
    // must be gone too, as a new edit ends them.
    if (steps == undo_.size() && redos == 0) {
      undo_.push_back(now);
      redo_.clear();
    } else if (steps + 1 == undo_.size() && redos == redo_.size()) {
      // No step was made, so the document must be unchanged. An edit made outside an EditCommand
      // is found here.
      if (undo_.back() != now)
        Fail(std::string(kOpNames[op]) + " changed the document unseen" +
             Differences(now, undo_.back()));
    } else {
      Fail(std::string(kOpNames[op]) + " left more than one step");
    }
  }

  // A Place Army mode takes the working army's units off a battlefield that no longer holds
  // them, after undo and redo too, as on entering the mode: the restored state may differ in
  // that side alone.
  bool TidiedOnly(const State& now, const State& recorded) const {
    // Units are only taken off in the Place Army modes, so in the other modes no difference is
    // excused.
    if (!ov::IsPlaceArmyMode(doc_.mode)) return false;
    // Any change in the working side's part is accepted, and a change in another part is not.
    const int side = doc_.currentArmySide ? kSideB : kSideA;
    for (int i = 0; i < kStateParts; ++i)
      if (i != side && now[i] != recorded[i]) return false;
    return true;
  }

  // One state from the end of `from` to the end of `to`; the first state stays.
  void Move(std::vector<State>& from, std::vector<State>& to) {
    // undo_ must keep its first state, so it needs two entries to give one away, while redo_ may
    // be emptied. The address comparison tells which of the two was passed.
    if (from.size() <= (&from == &undo_ ? 1u : 0u)) {
      Fail("the history moved past its end");
      return;
    }
    // Moving from the back to the back keeps both lists mirrored: the state undone last is the
    // first one to be redone.
    to.push_back(from.back());
    from.pop_back();
  }

  // The closing checks. The history is tried first, because AsTheReaderGivesIt below can add a
  // step, which would end the steps still to redo and change the last state.
  void Finish() {
    // Out of the Place Army modes, undo and redo give back every state untidied.
    doc_.SetMode(ov::kModeDraw);
    // The mode switch is checked like any other command, so a step it makes enters undo_ before
    // the last state is chosen.
    AfterCommand(kOpMode);
    if (!result_.failures.empty()) return;
    // Every step undone gives the first state, every step redone the last (the one at
    // the end of the steps still to redo, if there are).
    const State last = redo_.empty() ? undo_.back() : redo_.front();
    while (doc_.history.CanUndo()) doc_.history.Undo();
    // The history's steps are run without Move here, so undo_ still holds all its states and its
    // front is the state the run started from.
    if (hash_(doc_) != undo_.front())
      Fail("undoing every step did not give the first state" +
           Differences(hash_(doc_), undo_.front()));
    for (const std::string& b : Broken(doc_))
      if (!expected_.count(b)) Fail("undoing every step broke: " + b);
    while (doc_.history.CanRedo()) doc_.history.Redo();
    // redo_ fills in the order of undoing: with states s0, s1, s2 and two undos it holds s2, s1,
    // so its front is the state of the very last step.
    if (hash_(doc_) != last)
      Fail("redoing every step did not give the last state" + Differences(hash_(doc_), last));
    // Write, read, write: the same bytes.
    doc_.SelectArmy(doc_.currentArmySide);
    // Must come before the first write, or values that a read is meant to change would show up as
    // differing bytes.
    AsTheReaderGivesIt();
    CArchive first;
    doc_.StoreScenario(first);
    // A second platform and document, so the second write can only contain what came through the
    // saved bytes.
    ov::FakePlatform otherPlatform;
    COVDoc other(otherPlatform, "/nonexistent-game-folder");
    CArchive read(first.Bytes());
    if (!other.LoadScenario(read, "saved.zqm")) {
      Fail("the saved scenario does not read");
      return;
    }
    CArchive second;
    other.StoreScenario(second);
    if (second.Bytes() != first.Bytes())
      Fail("writing what was read gave other bytes" +
           FirstDifference(first.Bytes(), second.Bytes()));
  }

  // ---- Dialog answers -------------------------------------------------------------------

  void ClearAnswers() {
    // A queue missing from this list would carry its answers over into later commands, so a new
    // kind of dialog answer needs a line here.
    platform_.fileAnswers.clear();
    platform_.okCancelAnswers.clear();
    platform_.squareObjectAnswers.clear();
    platform_.fieldMessageAnswers.clear();
    platform_.fieldSizeAnswers.clear();
    platform_.confirmAnswers.clear();
    platform_.orderingAnswers.clear();
    platform_.armyNameAnswers.clear();
    platform_.recoverObjectAnswers.clear();
    platform_.victoryPointsAnswers.clear();
    platform_.transportAnswers.clear();
    platform_.unitSettingsAnswers.clear();
    platform_.ammoToughnessAnswers.clear();
  }

  // Answers for the dialogs the next command may open, each kind in its own queue.
  void ScriptAnswers() {
    using F = ov::DrawDialogsUi::SquareObjectForm;
    // Up to three answers of drawn kinds. They need not suit the command that follows; what it
    // does not use is dropped in AfterCommand.
    const int n = in_.Int(0, 3);
    for (int i = 0; i < n; ++i) {
      // About one answer in five cancels, which is queued as nullopt. Kinds 0 and 7 carry no
      // nullopt, but the byte is drawn for them as well.
      const bool cancel = in_.Byte() % 5 == 0;
      switch (in_.Byte() % 11) {
        case 0:
          platform_.confirmAnswers.push_back(in_.Bool());
          platform_.okCancelAnswers.push_back(in_.Bool());
          break;
        case 1: {
          F f;
          // Each number is drawn within the limits the form itself names, as the real dialog would
          // only hand over values it accepts.
          f.choice = in_.Int(F::kNoChoice, F::kStealth);
          f.ammoType = in_.Int(-1, 7);
          f.ammoRounds = in_.Int(F::kMinAmount, F::kMaxAmount);
          f.toughness = in_.Int(F::kMinAmount, F::kMaxAmount);
          // Reaches -1..255, past the 200 weapon slots, up to the largest number the square's
          // weapon byte holds.
          f.weapon = in_.Int(-1, ov::kWeaponSlots + 55);
          f.weaponRounds = in_.Int(F::kUnlimitedRounds, F::kMaxAmount);
          f.accuracy = in_.Int(F::kMinAmount, F::kMaxAmount);
          f.stealth = in_.Int(F::kMinAmount, F::kMaxStealth);
          platform_.squareObjectAnswers.push_back(cancel ? std::nullopt : std::optional(f));
          break;
        }
        case 2:
          platform_.fieldMessageAnswers.push_back(cancel ? std::nullopt
                                                         : std::optional(in_.Text(40)));
          break;
        case 3:
          platform_.orderingAnswers.push_back(
              cancel ? std::nullopt
                     : std::optional(in_.Int(ov::PickArmyDialogsUi::kMinOrdering,
                                             ov::PickArmyDialogsUi::kMaxOrdering)));
          break;
        case 4:
          platform_.armyNameAnswers.push_back(
              cancel ? std::nullopt : std::optional(in_.Text(ov::PickArmyDialogsUi::kMaxArmyName)));
          break;
        case 5:
          platform_.recoverObjectAnswers.push_back(cancel ? std::nullopt
                                                          : std::optional(in_.Int(0, 3)));
          break;
        case 6: {
          using V = ov::EndingDialogsUi::VictoryPoints;
          // The braces matter: C++ evaluates a braced list from left to right, so the same bytes
          // always give the same pair.
          V v{in_.Int(V::kMin, V::kMax), in_.Int(V::kMin, V::kMax)};
          platform_.victoryPointsAnswers.push_back(cancel ? std::nullopt : std::optional(v));
          break;
        }
        case 7:
          platform_.transportAnswers.push_back(
              ov::TransportDialogUi::TransportButton(in_.Int(0, 4)));
          break;
        case 8: {
          using U = ov::UnitDialogsUi::UnitSettingsForm;
          U u;
          u.mission = in_.Int(U::kNoSelection, U::kMissionEntries - 1);
          u.mustSurvive = in_.Bool();
          platform_.unitSettingsAnswers.push_back(cancel ? std::nullopt : std::optional(u));
          break;
        }
        case 9: {
          std::array<int, 8> a;
          for (int& v : a)
            v = in_.Int(ov::UnitDialogsUi::AmmoToughnessForm::kMin,
                        ov::UnitDialogsUi::AmmoToughnessForm::kMax);
          platform_.ammoToughnessAnswers.push_back(cancel ? std::nullopt : std::optional(a));
          break;
        }
        case 10:
          // The file may be of any kind, cut short or absent, whatever the command that asks for
          // it expects.
          platform_.fileAnswers.push_back(
              cancel ? std::nullopt : std::optional(files_.Choice(in_.Byte(), in_.Byte())));
          break;
      }
    }
  }

  // ---- Commands --------------------------------------------------------------------------

  void Command(int op) {
    // A command that belongs to another mode does nothing and draws no further bytes, so the next
    // byte is the next command.
    switch (op) {
      case kOpMode:
        ScriptAnswers();
        doc_.SetMode(in_.Int(0, ov::kModeCount - 1));
        break;
      case kOpPress:
        ScriptAnswers();
        Press();
        break;
      case kOpDrawPanel:
        if (doc_.mode == ov::kModeDraw) DrawPanel();
        break;
      case kOpFieldSize:
        if (doc_.mode == ov::kModeDraw) {
          const bool cancel = in_.Byte() % 5 == 0;
          using S = ov::DrawDialogsUi::FieldSize;
          S s{in_.Int(S::kMinWidth, S::kMaxWidth), in_.Int(S::kMinHeight, S::kMaxHeight)};
          // This dialog is not among the kinds ScriptAnswers offers, so its answer is queued right
          // before the call that opens it.
          platform_.fieldSizeAnswers.push_back(cancel ? std::nullopt : std::optional(s));
          doc_.OnFieldSize();
        }
        break;
      case kOpPickPanel:
        if (ov::IsPickArmyMode(doc_.mode)) PickPanel();
        break;
      case kOpPlacePanel:
        if (ov::IsPlaceArmyMode(doc_.mode)) PlacePanel();
        break;
      case kOpEndingPanel:
        if (doc_.mode == ov::kModeEnding) EndingPanel();
        break;
      case kOpWeaponsEditor:
        WeaponsEditor();
        break;
      case kOpTerrainEditor:
        TerrainEditor();
        break;
      case kOpTemplateEditor:
        TemplateEditor();
        break;
      case kOpArmyUnitEditor:
        // Opened by a right click on the roster.
        if (ov::IsPickArmyMode(doc_.mode)) {
          // ArmyUnitEditor opens a command of its own inside this one. Together they may leave one
          // step at most, which AfterCommand checks.
          ov::EditCommand press(doc_, ov::FieldCommandName(doc_, 1));
          ArmyUnitEditor(in_.Int(0, ov::kRosterSlots - 1));
        }
        break;
      case kOpRules:
        RulesForm();
        break;
      case kOpClearMode:
        doc_.ClearMode();
        break;
      case kOpUndo:
        // The expected states move only when the history says that it moved; with nothing to undo,
        // both stay as they are.
        if (doc_.history.Undo()) Move(undo_, redo_);
        break;
      case kOpRedo:
        if (doc_.history.Redo()) Move(redo_, undo_);
        break;
      case kOpSaveAndRead:
        SaveAndRead();
        break;
    }
  }

  // A press on the battlefield (or the roster) with the left or right button, dragged
  // through a few positions before the release: one step, as the view makes it.
  void Press() {
    // 0 is the left button and 1 the right one.
    const int button = in_.Bool();
    const bool pick = ov::IsPickArmyMode(doc_.mode);
    // Draws a position for the mode the press began in: the roster for Pick Army, otherwise the
    // whole plane.
    auto at = [&] {
      if (pick)
        return CPoint{in_.Int(0, ov::kRosterWidth + 10), in_.Int(0, ov::kRosterHeight + 10)};
      // 30 pixels beyond the planes' full side, so presses also land outside the squares, and
      // often outside a smaller field in use.
      const int limit = CField::kSide * ov::kSquarePixels + 30;
      return CPoint{in_.Int(0, limit), in_.Int(0, limit)};
    };
    // Stays open until Press returns, so the click and all the drags after it become one step.
    ov::EditCommand press(doc_, ov::FieldCommandName(doc_, button));
    const CPoint p = at();
    switch (doc_.mode) {
      case ov::kModeDraw:
        button ? doc_.EraseClick(p.x, p.y) : doc_.DrawClick(p.x, p.y);
        break;
      case ov::kModePickArmyA:
      case ov::kModePickArmyB:
        if (button) {
          // RosterUnitAt may give a slot without a unit or none at all; ArmyUnitEditor tests for
          // both before it uses the number.
          ArmyUnitEditor(doc_.RosterUnitAt(p.x, p.y));
        } else {
          doc_.PickClick(p.x, p.y);
        }
        break;
      case ov::kModePlaceArmyA:
      case ov::kModePlaceArmyB:
        button ? doc_.PlaceRightClick(p.x, p.y) : doc_.PlaceClick(p.x, p.y);
        break;
      case ov::kModeEnding:
        button ? doc_.EndingRightClick(p.x, p.y) : doc_.EndingClick(p.x, p.y);
        break;
    }
    const int drags = in_.Int(0, 3);
    for (int i = 0; i < drags; ++i) {
      // The position is drawn even in modes without dragging, so the number of bytes a press takes
      // does not depend on the drag being used.
      const CPoint d = at();
      if (doc_.mode == ov::kModeDraw) doc_.DrawDrag(d.x, d.y, button);
      if (doc_.mode == ov::kModeEnding) doc_.EndingDrag(d.x, d.y, button);
    }
  }

  void DrawPanel() {
    switch (in_.Byte() % 9) {
      case 0: {
        const int b = in_.Int(0, 4);
        // The panel would not let a disabled button be pressed, so the press is left out instead
        // of being forced on the document.
        if (doc_.DrawToolButtonEnabled(b)) doc_.DrawToolButton(b);
        break;
      }
      case 1:
        doc_.ToggleMoreLayers();
        break;
      case 2:
        doc_.SetDrawSize(in_.Int(0, COVDoc::kMaxBrushRadius));
        break;
      case 3:
        // The sizes may be any int; afterwards Broken asks that the block lies in
        // 1..kMaxTileBlock, so SetTileBlock has to deal with numbers outside.
        doc_.SetTileBlock(in_.Typed(), in_.Typed());
        break;
      case 4:
        doc_.SelectBrushTile(in_.Int(0, ov::kTerrainSlots - 1));
        break;
      case 5:
        doc_.SetTerrainPage(in_.Int(0, COVDoc::kTerrainPages - 1));
        break;
      case 6:
        in_.Bool() ? doc_.PreviousTerrainPage() : doc_.NextTerrainPage();
        break;
      case 7:
        if (doc_.FieldGridToggleEnabled()) doc_.ToggleFieldGrid();
        break;
      case 8:
        doc_.FillAll();
        break;
    }
  }

  void PickPanel() {
    ScriptAnswers();
    switch (in_.Byte() % 3) {
      case 0: {
        // count is the entry after the last button, so the buttons drawn are 0..count - 1.
        const auto b = COVDoc::PickArmyButton(in_.Int(0, int(COVDoc::PickArmyButton::count) - 1));
        // The stats report writes a file: not a command on the document.
        if (b != COVDoc::PickArmyButton::writeStats && doc_.PickArmyButtonEnabled(b))
          doc_.PickArmyButtonPressed(b);
        break;
      }
      case 1:
        doc_.PickTemplate(in_.Int(0, ov::kTemplateSlots - 1));
        break;
      case 2:
        doc_.SetCurrentColourScheme(in_.Int(0, 63));
        break;
    }
  }

  void PlacePanel() {
    ScriptAnswers();
    switch (in_.Byte() % 5) {
      case 0:
        doc_.NextUnit();
        break;
      case 1:
        doc_.PreviousUnit();
        break;
      case 2:
        doc_.SetPlaceFacing(in_.Int(0, 7));
        break;
      case 3:
        doc_.ToggleShowSetupArea();
        break;
      case 4:
        // The panel's unit box opens the settings of the unit it shows.
        if (doc_.selectedUnit >= 0) doc_.EditUnitSettings(doc_.selectedUnit);
        break;
    }
  }

  void EndingPanel() {
    if (in_.Bool()) {
      const int tool = in_.Int(0, ov::kEndingToolCount - 1);
      if (doc_.EndingToolEnabled(tool)) doc_.SetEndingTool(tool);
      return;
    }
    // Each control starts with no value, which stands for a field without an integer or a list
    // without a selection. About half are then filled, with typed numbers even for lists and the
    // check box, so CommitEndingValues also meets entries that do not exist.
    ov::EndingForm form;
    for (auto& v : form)
      if (in_.Bool()) v = in_.Typed();
    doc_.CommitEndingValues(form);
  }

  // An editor's slot: mostly a used one, sometimes any number the slot field takes.
  int Slot(int last) { return in_.Byte() % 8 == 0 ? in_.Typed() : in_.Int(0, last); }

  ov::ImportFields Import(int last) {
    // Three slots drawn in this order, each of which may lie outside the table.
    ov::ImportFields f{Slot(last), Slot(last), Slot(last)};
    // Queued while the argument is being built, so the file's name is waiting when the import
    // function asks for it.
    platform_.fileAnswers.push_back(files_.Choice(in_.Byte(), in_.Byte()));
    return f;
  }

  void WeaponsEditor() {
    // One command around all the actions, so however many are done, closing the editor leaves one
    // step at most.
    ov::EditCommand command(doc_, "Edit Weapons");
    const int actions = in_.Int(1, 4);
    for (int i = 0; i < actions; ++i) {
      // Drawn for each action, even for those that work on the whole table, and passed on
      // unchecked: the editor functions must cope with a slot outside the table.
      const int slot = Slot(ov::kLastWeaponSlot);
      switch (in_.Byte() % 7) {
        case 0: {
          // As in the editor, the fields are loaded, changed in the copy and stored as a whole;
          // until the store the document is untouched.
          ov::WeaponFields f = ov::LoadWeaponFields(doc_, slot);
          // Pointers into f, so that Change can pick a field by number. The order decides which
          // field a stored input changes.
          int* ints[] = {&f.damageStrength,
                         &f.maxRange,
                         &f.longRange,
                         &f.shortRange,
                         &f.minDamagePerSquare,
                         &f.maxDamagePerSquare,
                         &f.damageSaveMod,
                         &f.ammo,
                         &f.jamChance,
                         &f.stunChance,
                         &f.stunTurnsMin,
                         &f.stunTurnsMax,
                         &f.iconX,
                         &f.iconY,
                         &f.shotType,
                         &f.shotEffect,
                         &f.explosionArea,
                         &f.minShots,
                         &f.maxShots,
                         &f.ammoType,
                         &f.laserColor};
          Change(ints);
          if (in_.Bool()) f.name = in_.Text(ov::kMaxWeaponNameChars);
          if (in_.Bool()) f.ammoTypeNames[in_.Int(0, 7)] = in_.Text(ov::kMaxAmmoTypeNameChars);
          ov::StoreWeaponFields(doc_, slot, f);
          break;
        }
        case 1:
          ov::CopyWeaponStats(doc_, Slot(ov::kLastWeaponSlot), slot);
          break;
        case 2:
          ov::DefaultWeapon(doc_, slot);
          break;
        case 3:
          in_.Bool() ? ov::DefaultAllWeapons(doc_) : ov::DefaultAllWeaponIcons(doc_);
          break;
        case 4:
          ov::DefaultWeaponIcon(doc_, slot);
          break;
        case 5:
          ov::StoreWeaponIcon(doc_, slot, in_.Typed(), in_.Typed());
          break;
        case 6:
          // An import replaces records within the same step as the edits around it.
          ov::ImportWeapons(doc_, Import(ov::kLastWeaponSlot));
          break;
      }
    }
  }

  void TerrainEditor() {
    {
      // Lives in a block of its own, so the step is closed before ShowTerrainEdits is called at
      // the end.
      ov::EditCommand command(doc_, "Edit Terrain");
      const int actions = in_.Int(1, 4);
      for (int i = 0; i < actions; ++i) {
        const int slot = Slot(ov::kLastTerrainSlot);
        switch (in_.Byte() % 6) {
          case 0:
          case 1: {
            // Two of the six actions come here, since editing fields has the most ways to go.
            ov::TerrainFields f = ov::LoadTerrainFields(doc_, slot);
            int* ints[] = {&f.changesTo,           &f.toughness,          &f.save,
                           &f.movementModifier,    &f.pathLeft,           &f.hits,
                           &f.visibilityReduction, &f.firePowerReduction, &f.triggerChanceSmall,
                           &f.damageEffect,        &f.ammoType,           &f.damageArea,
                           &f.damageStrength,      &f.damageMin,          &f.damageMax,
                           &f.stunChance,          &f.stunDurationMin,    &f.stunDurationMax};
            Change(ints);
            if (in_.Bool()) f.name = in_.Text(ov::kMaxTerrainNameChars);
            if (in_.Bool()) {
              ov::StoreTerrainFields(doc_, slot, f);
            } else {
              // The changed fields go to a range of slots instead of one. The two ends are drawn
              // independently, so they may be equal, reversed or outside the table.
              ov::CopyTerrainFieldsToRange(doc_, f, Slot(ov::kLastTerrainSlot),
                                           Slot(ov::kLastTerrainSlot), in_.Int(-1, 101),
                                           in_.Bool());
            }
            break;
          }
          case 2:
            ov::CopyTerrainStats(doc_, Slot(ov::kLastTerrainSlot), slot, in_.Bool());
            break;
          case 3:
            in_.Bool() ? ov::DefaultTerrain(doc_, slot) : ov::DefaultAllTerrain(doc_);
            break;
          case 4:
            ov::StoreTerrainChangesTo(doc_, slot, in_.Typed());
            break;
          case 5:
            ov::ImportTerrain(doc_, Import(ov::kLastTerrainSlot));
            break;
        }
      }
    }
    ov::ShowTerrainEdits(doc_);
  }

  // Changes a few of the fields to numbers a user may type.
  template <std::size_t N>
  void Change(int* (&fields)[N]) {
    // Up to three changes; the same field can be drawn twice, and then the last number stays. N
    // comes from the array, so a longer list needs no change here.
    const int n = in_.Int(0, 3);
    for (int i = 0; i < n; ++i) *fields[in_.Int(0, int(N) - 1)] = in_.Typed();
  }

  void ChangeUnit(CUnitStats& unit, ov::UnitFields& f) {
    switch (in_.Byte() % 8) {
      // These changes stay in f until the caller stores it, while the cases that pass the unit can
      // change it at once.
      case 0: {
        int* ints[] = {&f.size,
                       &f.scanRange,
                       &f.morale,
                       &f.movement,
                       &f.wounds,
                       &f.victoryPoints,
                       &f.points,
                       &f.transportCapacity,
                       &f.deathScene,
                       &f.graphicX,
                       &f.portraitY,
                       &f.stanceChangePoints,
                       &f.inspirationModifier,
                       &f.shadowHeight};
        Change(ints);
        // Flipped rather than set, so each draw of a one is a real change.
        if (in_.Bool()) f.transport = !f.transport;
        if (in_.Bool()) f.transportable = !f.transportable;
        if (in_.Bool()) f.vehicle = !f.vehicle;
        if (in_.Bool()) f.name = in_.Text(ov::kMaxUnitNameChars);
        break;
      }
      case 1:
        ov::SelectWeaponSlot(unit, f, in_.Typed());
        break;
      case 2:
        ov::SetSlotWeapon(unit, f, in_.Typed());
        break;
      case 3:
        ov::SetWeaponGroup(unit, f, in_.Typed());
        break;
      case 4:
        ov::StepPlacement(unit, in_.Int(0, 5), in_.Bool() ? 1 : -1);
        break;
      case 5:
        ov::ChangeSize(unit, in_.Int(1, 3));
        break;
      case 6:
        ov::StepViewingAngle(unit, in_.Bool() ? 1 : -1);
        break;
      case 7:
        // The copy changes the unit beneath the fields, so they are loaded again; storing the old
        // ones later would undo the copy.
        ov::CopyFromOtherStance(unit);
        f = ov::LoadUnitFields(static_cast<CUnit&>(unit), f.weaponSlot);
        break;
    }
  }

  void TemplateEditor() {
    ScriptAnswers();
    ov::EditCommand command(doc_, "Edit Unit Templates");
    const int slot = in_.Int(0, ov::kLastTemplateSlot);
    // A reference into the document's own table: actions on it take effect at once, and the table
    // must not be resized while the editor is open.
    CUnit& unit = doc_.unitTemplates[std::size_t(slot)];
    ov::UnitFields f = ov::LoadUnitFields(unit);
    const int actions = in_.Int(1, 5);
    for (int i = 0; i < actions; ++i) {
      switch (in_.Byte() % 6) {
        case 0:
        case 1:
          if (in_.Byte() % 8 == 7) {
            f = ov::LoadUnitFields(unit, f.weaponSlot);
            ov::CopyFromOtherStance(unit);
            f = ov::LoadUnitFields(unit, f.weaponSlot);
          } else {
            ChangeUnit(unit, f);
          }
          break;
        case 2:
          ov::SwitchStance(unit, f);
          break;
        case 3:
          ov::EstimateIntoFields(unit, f, doc_.weapons);
          break;
        case 4:
          // Slot may name the edited template itself or a place outside the table. The fields are
          // loaded again afterwards, as the shown record may have been replaced.
          ov::CopyTemplateStats(doc_.unitTemplates, Slot(ov::kLastTemplateSlot), slot);
          f = ov::LoadUnitFields(unit, f.weaponSlot);
          break;
        case 5:
          doc_.EditAmmoToughness(unit);
          break;
      }
    }
    // 0 cancels, 1 and 2 finish, and 3 finishes with an import. The fields are stored before the
    // import, or they would overwrite an imported record in the same slot.
    const int end = in_.Byte() % 4;
    if (end == 0) return;  // "Cancel": what was stored on the way stays
    ov::StoreUnitFields(unit, f);
    if (end == 3) ov::ImportUnitTemplates(doc_, Import(ov::kLastTemplateSlot));
    doc_.UnitTemplatesEdited();
  }

  void ArmyUnitEditor(int slot) {
    // Nothing is drawn for a slot without a unit, so the editor then takes no bytes and opens no
    // command.
    if (slot < 0 || slot >= ov::kArmySlots || !doc_.armyUnits[std::size_t(slot)]) return;
    ov::EditCommand command(doc_, "Edit Army Unit");
    // The object is shared with the side's own slots, so an edit here shows in both, and undo has
    // to restore the unit's contents and not only the pointer.
    CArmy& unit = *doc_.armyUnits[std::size_t(slot)];
    ov::UnitFields f = ov::LoadUnitFields(unit);
    const int actions = in_.Int(1, 4);
    for (int i = 0; i < actions; ++i) {
      switch (in_.Byte() % 5) {
        case 0:
        case 1:
          ChangeUnit(unit, f);
          break;
        case 2:
          ov::SwitchStance(unit, f);
          break;
        case 3:
          ov::ResetShownUnit(unit, f, doc_.unitTemplates, in_.Bool());
          break;
        case 4:
          // Gets the whole army, so it can change units other than the one shown; the state hash
          // covers them all.
          ov::ResetAllShown(unit, f, doc_.armyUnits, doc_.unitTemplates, in_.Bool());
          break;
      }
    }
    // "Cancel" keeps what the resets did; "Finished" writes the fields back.
    if (in_.Byte() % 4 != 0) ov::WriteBackArmyUnit(unit, f);
    // Needed after "Cancel" too, because actions such as the resets have already changed the unit
    // itself.
    doc_.ArmyUnitEdited(slot);
  }

  void RulesForm() {
    // The qualifier is needed, as this method has the same name as the type and hides it inside
    // the class.
    ov::RulesForm form = ov::LoadRulesForm(doc_);
    const int n = in_.Int(0, 4);
    for (int i = 0; i < n; ++i) {
      // Any of the 70 settings may be drawn, including hidden ones, graphicsOptions and
      // transportsLoadMoving. StoreRulesForm keeps the document's hidden values and takes the last
      // two from the form's flags, so such a draw has no effect.
      const std::size_t k = std::size_t(in_.Int(0, int(ov::kIntSettingCount) - 1));
      const ov::IntSettingInfo& info = ov::IntSettingInfos()[k];
      // The page checks each field against its range before "OK" closes the sheet.
      ov::IntSetting(form.values, k) = in_.Int(info.min, info.max);
    }
    if (in_.Bool()) form.tileGraphics = !form.tileGraphics;
    if (in_.Bool()) form.transportsAtRest = !form.transportsAtRest;
    if (in_.Bool()) {
      const std::size_t k = std::size_t(in_.Int(0, int(ov::kTextSettingCount) - 1));
      const std::size_t max = ov::TextSettingInfos()[k].maxLength;
      // A maxLength of 0 means no limit, so 60 is used to keep the text short.
      ov::TextSetting(form.values, k) = in_.Text(max ? int(max) : 60);
    }
    // The form is a copy and no command is open yet, so leaving here changes nothing and makes no
    // step.
    if (in_.Byte() % 4 == 0) return;  // "Cancel"
    ov::EditCommand command(doc_, "Modify Rules");
    // The document inherits RuleSettings, so it can be passed directly as the settings to fill.
    ov::StoreRulesForm(form, doc_);
  }

  // A terrain type whose changes-to slot was never set ("Set to Default" leaves -1) and a
  // weapon whose icon position is unset (-1, -1) are stored so, and every reader gives them
  // their own slot and the slot's default position: the values a read is meant to change.
  // The bytes compared are those of the document as a read gives it. The change is a step
  // of its own, so the history finds no change outside its steps.
  void AsTheReaderGivesIt() {
    ov::EditCommand read(doc_, "Open Scenario");
    doc_.DefaultUnsetTerrainChanges();
    doc_.DefaultUnsetWeaponIcons();
  }

  // "Save Scenario" and "Open Scenario" on the saved bytes: the read gives what was
  // saved, and the history starts again from it.
  void SaveAndRead() {
    // The checks before saving may ask questions, so their answers must be waiting.
    ScriptAnswers();
    if (!doc_.ScenarioSaveChecks()) return;
    AsTheReaderGivesIt();
    CArchive saved;
    doc_.StoreScenario(saved);
    // Kept apart from the archives, because both the read and the final comparison need the same
    // bytes.
    const std::vector<uint8_t> bytes = saved.Bytes();
    CArchive read(bytes);
    // Reads into the same document, so anything a load leaves over from before shows up in the
    // second write. Finish tries the same with a fresh document.
    if (!doc_.LoadScenario(read, "saved.zqm")) {
      Fail("a saved scenario does not read");
      return;
    }
    CArchive again;
    doc_.StoreScenario(again);
    if (again.Bytes() != bytes)
      Fail("reading a saved scenario changed it" + FirstDifference(bytes, again.Bytes()));
    // The document read back is the new starting point: the rules it breaks and its one state
    // replace what was expected before.
    expected_ = Broken(doc_);
    StartHistory();
  }

  // These three are references to objects that Play's caller or Play itself holds, so they must
  // outlive the player.
  const ImportFiles& files_;
  Input& in_;
  PlayResult& result_;
  // Declared before doc_, which is given a reference to it: members are built in this order and
  // destroyed in reverse, so the platform outlives the document.
  ov::FakePlatform platform_;
  COVDoc doc_;
  // One for every run: the tables of the start scenario are hashed once.
  static inline StateHasher hash_;
  std::set<std::string> expected_;
  std::vector<State> undo_;  // the state at each step, the first state first
  // The states undone and not yet redone, the most recently undone at the back.
  std::vector<State> redo_;
};

}  // namespace

// ---- Import files ----------------------------------------------------------------------------

ImportFiles::ImportFiles() {
  const char* base = std::getenv("OV_FUZZ_WORK");
  // An OV_FUZZ_WORK that is unset or empty falls back to the system's temporary folder.
  fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
  // The process number keeps fuzzers running side by side apart. Two ImportFiles in one process
  // would share the folder, and the first destroyed would remove it for both.
  dir /= "ovfuzz-import-" + std::to_string(::getpid());
  fs::create_directories(dir);
  folder_ = dir.string();
}

ImportFiles::~ImportFiles() {
  // With an error code, remove_all reports a failure instead of throwing, which would end the
  // program from a destructor.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void ImportFiles::WriteFrom(const std::vector<uint8_t>& scenario) {
  // No dialog is meant to open here, so the plain platform is enough.
  ov::Platform none;
  COVDoc doc(none, folder_);
  CArchive ar(scenario);
  doc.LoadScenario(ar, "start.zqm");
  {
    // Every other record renamed, so an import is a change.
    ov::EditCommand rename(doc, "Rename Records");
    for (std::size_t i = 0; i < doc.weapons.size(); i += 2) doc.weapons[i].name = "Imported";
    // Flips the lowest bit, so 4 becomes 5 and 5 becomes 4: the value differs whatever it was.
    for (std::size_t i = 0; i < doc.terrainTypes.size(); i += 2) doc.terrainTypes[i].hits ^= 1;
    for (std::size_t i = 0; i < doc.unitTemplates.size(); i += 2)
      doc.unitTemplates[i].name[0] = "Imported";
  }
  const fs::path d(folder_);
  doc.WriteWeaponsFile((d / "w.wpn").string(), 0, ov::kWeaponSlots);
  doc.WriteTerrainFile((d / "t.trr").string(), 0, ov::kTerrainSlots);
  doc.WriteForcesFile((d / "f.frc").string(), 20, ov::kTemplateSlots);
  for (const char* name : {"w.wpn", "t.trr", "f.frc"}) {
    std::vector<uint8_t> b;
    ov::ReadFileBytes((d / name).string(), b);
    // Keeps the first third, so 3000 bytes become 1000: a file that begins properly and ends too
    // early for an import to find all its records.
    b.resize(b.size() / 3);
    std::ofstream out(d / (std::string("cut-") + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
}

std::string ImportFiles::Choice(int kind, int which) const {
  static const char* const names[] = {"w.wpn", "t.trr", "f.frc"};
  const fs::path d(folder_);
  // Half of the choices give a whole file, a quarter a cut one and a quarter a name that WriteFrom
  // never writes. Kind 4 with which 6 gives the whole "t.trr", as 4 % 3 is 1 and 6 % 4 is 2.
  switch (which % 4) {
    case 0:
      return (d / ("cut-" + std::string(names[kind % 3]))).string();
    case 1:
      return (d / "missing.wpn").string();
    default:
      return (d / names[kind % 3]).string();
  }
}

// ---- The start scenario ----------------------------------------------------------------------

std::vector<uint8_t> TemplateWithArmies(const std::string& gameFolder) {
  ov::FakePlatform platform;
  COVDoc doc(platform, gameFolder);
  std::vector<uint8_t> bytes;
  ov::ReadFileBytes((fs::path(gameFolder) / "TemplateScenario.zqm").string(), bytes);
  CArchive ar(bytes);
  doc.LoadScenario(ar, "start.zqm");
  // Each side: one unit of every fifth template, a transport among them (the first
  // template that is one), then every unit placed where it fits, and a rider loaded.
  int transport = -1;
  // Only a template that can hold at least one unit counts as a transport. If there is none,
  // transport stays -1 and the steps that need one are left out.
  for (int t = 0; t < ov::kTemplateSlots && transport < 0; ++t)
    if (doc.unitTemplates[std::size_t(t)].IsTransport() &&
        doc.unitTemplates[std::size_t(t)].TransportCapacity() > 0)
      transport = t;
  for (int side = 0; side < 2; ++side) {
    doc.SetMode(side ? ov::kModePickArmyB : ov::kModePickArmyA);
    // Added before the others so that it takes slot 0, which the loading below relies on.
    if (transport >= 0) doc.AddArmyUnit(transport);
    // Side A takes templates 0, 5, ..., 45 and side B 1, 6, ..., 46, so the two armies share no
    // template through this loop.
    for (int t = side; t < ov::kTemplateSlots; t += 5) doc.AddArmyUnit(t);
    doc.SetMode(side ? ov::kModePlaceArmyB : ov::kModePlaceArmyA);
    // Side A is placed along row 0. Side B starts two rows above the last one: on a field 40 high
    // that is row 37, which leaves rows 37 to 39 for larger units.
    const int rows = side ? doc.fieldHeight - 1 : 0;
    // Steps of three columns leave room for a unit three squares wide; a field 40 wide gives the
    // columns 0, 3, ..., 36. The loop ends early once no unit is selected. The 2 added pixels put
    // the click inside the square.
    for (int x = 0; x + 3 <= doc.fieldWidth && doc.selectedUnit >= 0; x += 3)
      doc.PlaceClick(x * ov::kSquarePixels + 2, (side ? rows - 2 : rows) * ov::kSquarePixels + 2);
    // The transport first in the army: click it and load the unit selected.
    if (transport >= 0 && doc.armyUnits[0] && doc.armyUnits[0]->fieldX != -1) {
      doc.selectedUnit = doc.FirstUnplacedUnit();
      if (doc.selectedUnit < 0) {
        // When all units were placed, one of footprint 1 is looked for from the last slot down.
        // Stopping above 0 keeps the transport from being chosen as its own rider.
        for (int i = ov::kArmySlots - 1; i > 0 && doc.selectedUnit < 0; --i)
          if (doc.armyUnits[std::size_t(i)] && doc.armyUnits[std::size_t(i)]->Footprint() == 1) {
            // A unit may not be on the field and carried at once, so it is taken off before it is
            // loaded.
            doc.TakeOffField(i);
            doc.selectedUnit = i;
          }
      }
      doc.LoadIntoTransport(0);
    }
  }
  doc.SetMode(ov::kModeDraw);
  doc.SelectArmy(doc.currentArmySide);
  CArchive out;
  doc.StoreScenario(out);
  // Hands back the stored scenario, which later serves Run as its `start`.
  return out.TakeBytes();
}

PlayResult Play(const std::vector<uint8_t>& start, const ImportFiles& files, const uint8_t* data,
                std::size_t size) {
  PlayResult result;
  // The player keeps references to both the result and the input, so they are declared before it
  // and destroyed after it.
  Input in(data, size);
  Player player(files, in, result);
  player.Run(start);
  return result;
}

}  // namespace ovfuzz
