#include "model/DocSnapshot.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/COVDoc.h"

namespace ov {

namespace {

// What a string holds beyond the object itself.
std::size_t HeapBytes(const std::string& s) {
  // An empty string's capacity is the room inside the object, so a larger capacity means a heap
  // block. If that room is 15, a string of capacity 15 counts 0 and one of capacity 30 counts 31,
  // terminator included.
  static const std::size_t inPlace = std::string().capacity();
  return s.capacity() > inPlace ? s.capacity() + 1 : 0;
}

template <class Strings>
std::size_t StringsHeapBytes(const Strings& strings) {
  std::size_t n = 0;
  for (const std::string& s : strings) n += HeapBytes(s);
  return n;
}

// RecordCopy picks among these overloads by record type. A string field added to a record must be
// added here too, or the memory total comes out too low.
std::size_t RecordHeapBytes(const CWeapons& w) {
  return HeapBytes(w.name) + HeapBytes(w.secondText);
}
std::size_t RecordHeapBytes(const CTerrain& t) { return HeapBytes(t.name); }
std::size_t RecordHeapBytes(const CUnitStats& u) {
  return StringsHeapBytes(u.name) + StringsHeapBytes(u.soundAcknowledge) +
         StringsHeapBytes(u.soundDying) + StringsHeapBytes(u.soundPanic) +
         StringsHeapBytes(u.soundRecover);
}

// What every part has: its memory, and how many snapshots of the one holder (the edit
// history) hold it. Parts are shared read-only; only the holder's count changes.
struct Part {
  // The part's own memory without its children, which carry their own count.
  std::size_t bytes = 0;
  // Mutable because snapshots reach their parts through pointers to const.
  mutable std::size_t holds = 0;
};

// Only the first hold adds bytes and goes down to the children; a later one just raises this
// part's count. A column's count is therefore the number of held fields containing it, not of
// snapshots. When a new field shares 79 of its 80 flag columns with a held one, those go up to 2
// and add nothing, while the field itself and the one new column add their bytes.
template <class P>
void HoldPart(const P& part, std::size_t& total) {
  if (part.holds++ > 0) return;
  total += part.bytes;
  part.ForEachChild([&total](const auto& child) { HoldPart(child, total); });
}

// The mirror of HoldPart: the children are let go when the last hold on their parent ends. A part
// with no holds is left alone, so the unsigned count cannot wrap below zero.
template <class P>
void ReleasePart(const P& part, std::size_t& total) {
  if (part.holds == 0 || --part.holds > 0) return;
  total -= part.bytes;
  part.ForEachChild([&total](const auto& child) { ReleasePart(child, total); });
}

// A part made of nothing smaller.
struct Leaf : Part {
  // Ends the recursion of HoldPart and ReleasePart.
  template <class F>
  void ForEachChild(F&&) const {}
};

// One record, or one army unit, as it was.
template <class Record>
struct RecordCopy : Leaf {
  Record record;
  explicit RecordCopy(const Record& r) : record(r) {
    // Measured on the copy, since its strings may have another capacity than those of the
    // original.
    bytes = sizeof(RecordCopy) + RecordHeapBytes(record);
  }
};

template <class Record>
using RecordPtr = std::shared_ptr<const RecordCopy<Record>>;

// `previous` when it holds `record`, else a new copy.
template <class Record>
RecordPtr<Record> ReuseRecord(const RecordPtr<Record>* previous, const Record& record) {
  // Compares by value, so Record's operator== must cover each field that can be edited: a change
  // it overlooks would hand back the old copy and be lost to undo.
  if (previous && *previous && (*previous)->record == record) return *previous;
  return std::make_shared<const RecordCopy<Record>>(record);
}

// ---- The battlefield by columns ----------------------------------------------------------

constexpr int kSide = CField::kSide;
using BytePlane = std::array<uint8_t, CField::kSquares>;
// Every one-byte plane of the battlefield; the terrain plane and the messages come apart.
constexpr std::array<BytePlane CField::*, 8> kBytePlanes = {
    &CField::fogPortalX,     &CField::buildingPortalY, &CField::areaFlags,
    &CField::objectType,     &CField::objectAmount,    &CField::weaponOfObject,
    &CField::victoryPointsA, &CField::victoryPointsB,
};
// Each square takes 12 bytes, four of terrain and one in each of the eight listed planes, and the
// messages come on top. A plane added to CField but not to kBytePlanes breaks this sum and stops
// the build.
static_assert(sizeof(CField) == CField::kSquares * (sizeof(int32_t) + kBytePlanes.size()) +
                                    sizeof(CField::message),
              "every plane of the battlefield must have its place in the snapshot's columns");

// Whether n bytes (a multiple of 8) are the same, word by word and inline: a snapshot
// compares nine short runs of every column, and as many calls to memcmp took longer than
// the comparing.
bool SameBytes(const void* a, const void* b, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  uint64_t differ = 0;
  for (std::size_t i = 0; i < n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    differ |= x ^ y;
  }
  return differ == 0;
}
static_assert(CField::kSide % 8 == 0, "a column's planes compare in whole words");

// The flags, terrain and values of column x's 80 squares (plane elements x * 80 on, which
// lie together).
struct FieldColumn : Leaf {
  std::array<int32_t, kSide> terrain;
  std::array<std::array<uint8_t, kSide>, kBytePlanes.size()> planes;

  FieldColumn(const CField& f, int x) {
    std::copy_n(f.terrain.begin() + x * kSide, kSide, terrain.begin());
    for (std::size_t p = 0; p < kBytePlanes.size(); ++p)
      std::copy_n((f.*kBytePlanes[p]).begin() + x * kSide, kSide, planes[p].begin());
    bytes = sizeof(FieldColumn);
  }
  bool Matches(const CField& f, int x) const {
    if (!SameBytes(terrain.data(), f.terrain.data() + x * kSide, sizeof(terrain))) return false;
    for (std::size_t p = 0; p < kBytePlanes.size(); ++p)
      if (!SameBytes(planes[p].data(), (f.*kBytePlanes[p]).data() + x * kSide, kSide)) return false;
    return true;
  }
  void RestoreInto(CField& f, int x) const {
    std::copy(terrain.begin(), terrain.end(), f.terrain.begin() + x * kSide);
    for (std::size_t p = 0; p < kBytePlanes.size(); ++p)
      std::copy(planes[p].begin(), planes[p].end(), (f.*kBytePlanes[p]).begin() + x * kSide);
  }
};

// The message texts of column x, apart from the flags: painting never copies them. The 80
// texts lie end to end in one string, so a column costs one allocation, not one a text.
struct MessageColumn : Leaf {
  std::string texts;
  std::array<uint32_t, kSide> ends;  // where the text of square y ends in `texts`

  MessageColumn(const CField& f, int x) {
    const int first = x * kSide;
    if (const auto run = f.message.Run(first, kSide, ends.data())) {
      texts.assign(*run);
    } else {
      texts.reserve(ends.back());
      for (int y = 0; y < kSide; ++y) texts += f.message[first + y];
    }
    bytes = sizeof(MessageColumn) + HeapBytes(texts);
  }
  std::string_view Message(int y) const {
    const uint32_t begin = y == 0 ? 0 : ends[y - 1];
    return std::string_view(texts).substr(begin, ends[y] - begin);
  }
  bool Matches(const CField& f, int x) const {
    const int first = x * kSide;
    std::array<uint32_t, kSide> now;
    const auto run = f.message.Run(first, kSide, now.data());
    if (now != ends) return false;
    // The lengths agree, so the texts do when their runs do.
    if (run) return *run == texts;
    for (int y = 0; y < kSide; ++y)
      if (f.message[first + y] != Message(y)) return false;
    return true;
  }
  void RestoreInto(CField& f, int x) const {
    for (int y = 0; y < kSide; ++y) f.message.Set(x * kSide + y, Message(y));
  }
};

template <class Column>
std::shared_ptr<const Column> ReuseColumn(const std::shared_ptr<const Column>* previous,
                                          const CField& f, int x) {
  // Serves both column types, which offer the same Matches and constructor.
  if (previous && *previous && (*previous)->Matches(f, x)) return *previous;
  return std::make_shared<const Column>(f, x);
}

// ---- The document's own values -------------------------------------------------------------

// Every aggregate of document-level values, compared whole.
struct DocValues {
  RuleSettings rules;
  EndingSettings ending;
  TextTables texts;
  ScenarioSettings scenario;
  ArmySettings armies;
  // Compares member by member. A new aggregate needs a member here and its place in the
  // constructor, Matches, RestoreInto and byte count of Values.
  friend bool operator==(const DocValues&, const DocValues&) = default;
};

// The army settings as the document holds them: the working army's name and sound set are
// its side's (the side's own copies wait for the next switch), so they are kept there.
ArmySettings SideArmySettings(const COVDoc& doc) {
  // Copies just the ArmySettings part of the document.
  ArmySettings a = doc;
  if (doc.currentArmySide == 0) {
    a.armyNameA = a.armyName;
    a.armySoundSetA = a.armySoundSet;
  } else {
    a.armyNameB = a.armyName;
    a.armySoundSetB = a.armySoundSet;
  }
  // Blanked so that equality rests on the sides' values. With side A working under the name "X"
  // and an older "Y" in armyNameA, the result has "X" in armyNameA and an empty armyName.
  a.armyName.clear();
  a.armySoundSet = 0;
  return a;
}

}  // namespace

// ---- Parts ------------------------------------------------------------------------

struct DocSnapshot::Values : Leaf {
  DocValues values;

  explicit Values(const COVDoc& doc) : values{doc, doc, doc, doc, SideArmySettings(doc)} {
    const DocValues& v = values;
    bytes = sizeof(Values) + StringsHeapBytes(v.texts.ammoTypeNames) +
            StringsHeapBytes(v.texts.shotDescriptions) +
            StringsHeapBytes(v.texts.effectDescriptions) + HeapBytes(v.scenario.workingFolderName) +
            HeapBytes(v.scenario.storyFileName) + HeapBytes(v.armies.armyNameA) +
            HeapBytes(v.armies.armyNameB);
    for (std::size_t i = 0; i < kTextSettingCount; ++i) bytes += HeapBytes(TextSetting(v.rules, i));
  }
  // The armies come last because their comparison builds a temporary copy, which is spared when an
  // earlier aggregate already differs.
  bool Matches(const COVDoc& doc) const {
    return static_cast<const ScenarioSettings&>(doc) == values.scenario &&
           static_cast<const EndingSettings&>(doc) == values.ending &&
           static_cast<const RuleSettings&>(doc) == values.rules &&
           static_cast<const TextTables&>(doc) == values.texts &&
           SideArmySettings(doc) == values.armies;
  }
  void RestoreInto(COVDoc& doc) const {
    static_cast<RuleSettings&>(doc) = values.rules;
    static_cast<EndingSettings&>(doc) = values.ending;
    static_cast<TextTables&>(doc) = values.texts;
    static_cast<ScenarioSettings&>(doc) = values.scenario;
    static_cast<ArmySettings&>(doc) = values.armies;
    // The stored working name and sound set are blank, so they are filled in again from the side
    // the document names, reversing SideArmySettings.
    const bool b = doc.currentArmySide != 0;
    doc.armyName = b ? doc.armyNameB : doc.armyNameA;
    doc.armySoundSet = b ? doc.armySoundSetB : doc.armySoundSetA;
  }
};

struct DocSnapshot::Field : Part {
  std::array<std::shared_ptr<const FieldColumn>, kSide> columns;
  std::array<std::shared_ptr<const MessageColumn>, kSide> messages;

  Field(const CField& f, const Field* previous) {
    for (int x = 0; x < kSide; ++x) {
      // Changing the flags of one square makes one new column here; the other 79 and all 80
      // message columns come from `previous`.
      columns[x] = ReuseColumn(previous ? &previous->columns[x] : nullptr, f, x);
      messages[x] = ReuseColumn(previous ? &previous->messages[x] : nullptr, f, x);
    }
    bytes = sizeof(Field);
  }
  bool Matches(const CField& f) const {
    for (int x = 0; x < kSide; ++x)
      if (!columns[x]->Matches(f, x) || !messages[x]->Matches(f, x)) return false;
    return true;
  }
  void RestoreInto(CField& f, const Field* current) const {
    for (int x = 0; x < kSide; ++x) {
      // Different pointers may still hold equal content, which costs a needless copy but does no
      // harm. Equal pointers are skipped, which is right only while the document really matches
      // `current`.
      if (!current || current->columns[x] != columns[x]) columns[x]->RestoreInto(f, x);
      if (!current || current->messages[x] != messages[x]) messages[x]->RestoreInto(f, x);
    }
  }
  template <class F>
  void ForEachChild(F&& f) const {
    for (const auto& c : columns) f(*c);
    for (const auto& m : messages) f(*m);
  }
};

// A run of up to kChunkRecords neighbouring records of a table, as they were. Records are
// shared by the run: a fresh snapshot of the thousand terrain types is 63 parts, not a
// thousand, and a step that changes one record copies its run.
constexpr std::size_t kChunkRecords = 16;

template <class Record>
struct RecordChunk : Leaf {
  std::vector<Record> records;

  RecordChunk(const Record* first, std::size_t n) : records(first, first + n) {
    bytes = sizeof(RecordChunk) + records.capacity() * sizeof(Record);
    for (const Record& r : records) bytes += RecordHeapBytes(r);
  }
  bool Matches(const Record* first, std::size_t n) const {
    return n == records.size() && std::equal(records.begin(), records.end(), first);
  }
};

// One table of records, shared run by run.
template <class Record, std::vector<Record> COVDoc::*member>
struct TablePart : Part {
  using Chunk = RecordChunk<Record>;
  std::size_t size = 0;
  std::vector<std::shared_ptr<const Chunk>> chunks;

  TablePart(const COVDoc& doc, const TablePart* previous) {
    const std::vector<Record>& table = doc.*member;
    size = table.size();
    chunks.reserve((size + kChunkRecords - 1) / kChunkRecords);
    for (std::size_t at = 0; at < size; at += kChunkRecords) {
      const std::size_t n = std::min(kChunkRecords, size - at);
      const std::size_t c = at / kChunkRecords;
      if (previous && c < previous->chunks.size() && previous->chunks[c]->Matches(&table[at], n))
        chunks.push_back(previous->chunks[c]);
      else
        chunks.push_back(std::make_shared<const Chunk>(&table[at], n));
    }
    bytes = sizeof(TablePart) + chunks.capacity() * sizeof(chunks[0]);
  }
  bool Matches(const COVDoc& doc) const {
    const std::vector<Record>& table = doc.*member;
    if (table.size() != size) return false;
    for (std::size_t c = 0; c < chunks.size(); ++c)
      if (!chunks[c]->Matches(&table[c * kChunkRecords], chunks[c]->records.size())) return false;
    return true;
  }
  void RestoreInto(COVDoc& doc, const TablePart* current) const {
    std::vector<Record>& table = doc.*member;
    const bool sameSize = current && current->size == size;
    table.resize(size);
    for (std::size_t c = 0; c < chunks.size(); ++c)
      if (!sameSize || current->chunks[c] != chunks[c])
        std::copy(chunks[c]->records.begin(), chunks[c]->records.end(),
                  table.begin() + c * kChunkRecords);
  }
  template <class F>
  void ForEachChild(F&& f) const {
    for (const auto& c : chunks) f(*c);
  }
};

// The member pointer selects the table. These are structs of their own because the class declares
// them by name.
struct DocSnapshot::Weapons : TablePart<CWeapons, &COVDoc::weapons> {
  using TablePart::TablePart;
};
struct DocSnapshot::Terrain : TablePart<CTerrain, &COVDoc::terrainTypes> {
  using TablePart::TablePart;
};
struct DocSnapshot::Templates : TablePart<CUnit, &COVDoc::unitTemplates> {
  using TablePart::TablePart;
};

namespace {

// One side's units as the document holds them: for the working army's side the working
// army is what counts (Pick Army keeps new units there until the mode changes), for the
// other side its own slots.
const ArmySlots& SlotsOfSide(const COVDoc& doc, int side) {
  // With side B working, side 1 gives the working army and side 0 gives armyUnitsA.
  if ((doc.currentArmySide != 0) == (side != 0)) return doc.armyUnits;
  return side == 0 ? doc.armyUnitsA : doc.armyUnitsB;
}

}  // namespace

struct DocSnapshot::Army : Part {
  // The occupied slots in ascending order, each with a copy of its unit.
  std::vector<std::pair<int, RecordPtr<CArmy>>> units;

  Army(const COVDoc& doc, int side, const Army* previous) {
    const ArmySlots& slots = SlotsOfSide(doc, side);
    // Both lists ascend, so `next` moves forward only. With earlier units in slots 2, 5 and 9 and
    // units now in 5 and 7, slot 5 skips 2 and finds its partner; slot 7 moves on to 9, finds none
    // and gets a new copy.
    std::size_t next = 0;
    for (int i = 0; i < kArmySlots; ++i) {
      if (!slots[i]) continue;
      while (previous && next < previous->units.size() && previous->units[next].first < i) ++next;
      const bool same =
          previous && next < previous->units.size() && previous->units[next].first == i;
      units.emplace_back(i, ReuseRecord(same ? &previous->units[next].second : nullptr, *slots[i]));
    }
    bytes = sizeof(Army) + units.capacity() * sizeof(units[0]);
  }
  bool Matches(const COVDoc& doc, int side) const {
    const ArmySlots& slots = SlotsOfSide(doc, side);
    std::size_t next = 0;
    for (int i = 0; i < kArmySlots; ++i) {
      const auto& unit = slots[i];
      if (!unit) continue;
      if (next == units.size() || units[next].first != i || !(units[next].second->record == *unit))
        return false;
      ++next;
    }
    // Units left over here are ones the document no longer has.
    return next == units.size();
  }
  void RestoreInto(ArmySlots& slots) const {
    for (auto& u : slots) u.reset();
    // The document gets fresh objects, so later edits to its units cannot reach the shared copies.
    for (const auto& [slot, unit] : units) slots[slot] = std::make_shared<CArmy>(unit->record);
  }
  template <class F>
  void ForEachChild(F&& f) const {
    for (const auto& u : units) f(*u.second);
  }
};

// ---- Snapshot ---------------------------------------------------------------------

namespace {

// `previous`'s part when the document still holds it, else a new one built next to it.
template <class P, class... Args>
std::shared_ptr<const P> Reuse(const std::shared_ptr<const P>& previous, const COVDoc& doc,
                               Args... args) {
  // `args` is the side for an army and empty for a table. `previous` may be null, and then
  // everything is built anew.
  if (previous && previous->Matches(doc, args...)) return previous;
  return std::make_shared<const P>(doc, args..., previous.get());
}

template <class P>
bool Changed(const std::shared_ptr<const P>& mine, const std::shared_ptr<const P>* theirs) {
  return !theirs || mine != *theirs;
}

}  // namespace

DocSnapshot DocSnapshot::Take(const COVDoc& doc, const DocSnapshot* previous) {
  // Stands in for a missing `previous`: its null parts fail each reuse test below.
  const DocSnapshot none;
  const DocSnapshot& p = previous ? *previous : none;
  DocSnapshot s;
  s.values_ =
      p.values_ && p.values_->Matches(doc) ? p.values_ : std::make_shared<const Values>(doc);
  s.field_ = p.field_ && p.field_->Matches(doc.battlefield)
                 ? p.field_
                 : std::make_shared<const Field>(doc.battlefield, p.field_.get());
  s.weapons_ = Reuse(p.weapons_, doc);
  s.terrain_ = Reuse(p.terrain_, doc);
  s.templates_ = Reuse(p.templates_, doc);
  s.sideA_ = Reuse(p.sideA_, doc, 0);
  s.sideB_ = Reuse(p.sideB_, doc, 1);
  return s;
}

bool DocSnapshot::Matches(const COVDoc& doc) const {
  // Take fills all seven parts together, so testing values_ vouches for the rest. An empty
  // snapshot matches no document.
  return values_ && values_->Matches(doc) && field_->Matches(doc.battlefield) &&
         weapons_->Matches(doc) && terrain_->Matches(doc) && templates_->Matches(doc) &&
         sideA_->Matches(doc, 0) && sideB_->Matches(doc, 1);
}

std::string DocSnapshot::Difference(const COVDoc& doc) const {
  if (!values_) return "the whole document";
  if (!values_->Matches(doc)) return "the document's values (rules, ending, texts, sizes, names)";
  // Goes through the columns itself, instead of asking the field as a whole, to be able to name
  // the first one that differs.
  for (int x = 0; x < kSide; ++x)
    if (!field_->columns[x]->Matches(doc.battlefield, x) ||
        !field_->messages[x]->Matches(doc.battlefield, x))
      return "the battlefield's column " + std::to_string(x);
  if (!weapons_->Matches(doc)) return "the weapons";
  if (!terrain_->Matches(doc)) return "the terrain types";
  if (!templates_->Matches(doc)) return "the unit templates";
  if (!sideA_->Matches(doc, 0)) return "army A";
  if (!sideB_->Matches(doc, 1)) return "army B";
  return "";
}

// Reliable for finding a change when one snapshot was taken with the other as `previous`. Two
// taken independently can hold equal state in separate parts and still give false.
bool DocSnapshot::SameParts(const DocSnapshot& other) const {
  return values_ == other.values_ && field_ == other.field_ && weapons_ == other.weapons_ &&
         terrain_ == other.terrain_ && templates_ == other.templates_ && sideA_ == other.sideA_ &&
         sideB_ == other.sideB_;
}

void DocSnapshot::RestoreInto(COVDoc& doc, const DocSnapshot* current) const {
  // An empty snapshot leaves the document untouched.
  if (!values_) return;
  const DocSnapshot* c = current;
  if (Changed(field_, c ? &c->field_ : nullptr))
    field_->RestoreInto(doc.battlefield, c ? c->field_.get() : nullptr);
  if (Changed(weapons_, c ? &c->weapons_ : nullptr))
    weapons_->RestoreInto(doc, c ? c->weapons_.get() : nullptr);
  if (Changed(terrain_, c ? &c->terrain_ : nullptr))
    terrain_->RestoreInto(doc, c ? c->terrain_.get() : nullptr);
  if (Changed(templates_, c ? &c->templates_ : nullptr))
    templates_->RestoreInto(doc, c ? c->templates_.get() : nullptr);

  const bool sideAChanged = Changed(sideA_, c ? &c->sideA_ : nullptr);
  const bool sideBChanged = Changed(sideB_, c ? &c->sideB_ : nullptr);
  if (sideAChanged || sideBChanged) {
    // The working army's side has its newest units in the working army; put them in place
    // first, so a side restored unchanged is whole. Then the working army shares its side's
    // units again.
    const bool b = doc.currentArmySide != 0;
    (b ? doc.armyUnitsB : doc.armyUnitsA) = doc.armyUnits;
    if (sideAChanged) sideA_->RestoreInto(doc.armyUnitsA);
    if (sideBChanged) sideB_->RestoreInto(doc.armyUnitsB);
    // Must follow both restores, or the working army would keep the units from before. With side B
    // working and only side A changed, it gets back the very units it put into B's slots.
    doc.armyUnits = b ? doc.armyUnitsB : doc.armyUnitsA;
  }
  if (Changed(values_, c ? &c->values_ : nullptr)) values_->RestoreInto(doc);
}

// Hold and Release must list the same parts, or the total drifts.
void DocSnapshot::Hold(std::size_t& total) const {
  if (!values_) return;
  HoldPart(*values_, total);
  HoldPart(*field_, total);
  HoldPart(*weapons_, total);
  HoldPart(*terrain_, total);
  HoldPart(*templates_, total);
  HoldPart(*sideA_, total);
  HoldPart(*sideB_, total);
}

// Has to be called before a held snapshot is discarded: destroying one changes neither the counts
// nor the total.
void DocSnapshot::Release(std::size_t& total) const {
  if (!values_) return;
  ReleasePart(*values_, total);
  ReleasePart(*field_, total);
  ReleasePart(*weapons_, total);
  ReleasePart(*terrain_, total);
  ReleasePart(*templates_, total);
  ReleasePart(*sideA_, total);
  ReleasePart(*sideB_, total);
}

}  // namespace ov
