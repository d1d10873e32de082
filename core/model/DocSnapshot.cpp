#include "model/DocSnapshot.h"

#include <string>
#include <utility>
#include <vector>

#include "model/COVDoc.h"

namespace ov {

namespace {

// What a string holds beyond the object itself.
std::size_t HeapBytes(const std::string& s) {
  static const std::size_t inPlace = std::string().capacity();
  return s.capacity() > inPlace ? s.capacity() + 1 : 0;
}

template <class Strings>
std::size_t StringsHeapBytes(const Strings& strings) {
  std::size_t n = 0;
  for (const std::string& s : strings) n += HeapBytes(s);
  return n;
}

std::size_t RecordHeapBytes(const CWeapons& w) {
  return HeapBytes(w.name) + HeapBytes(w.secondText);
}
std::size_t RecordHeapBytes(const CTerrain& t) { return HeapBytes(t.name); }
std::size_t RecordHeapBytes(const CUnitStats& u) {
  return StringsHeapBytes(u.name) + StringsHeapBytes(u.soundAcknowledge) +
         StringsHeapBytes(u.soundDying) + StringsHeapBytes(u.soundPanic) +
         StringsHeapBytes(u.soundRecover);
}

template <class Record>
std::size_t TableBytes(const std::vector<Record>& records) {
  std::size_t n = records.capacity() * sizeof(Record);
  for (const Record& r : records) n += RecordHeapBytes(r);
  return n;
}

}  // namespace

// ---- Parts ------------------------------------------------------------------------

struct DocSnapshot::Settings {
  RuleSettings rules;
  std::array<std::string, kAmmoTypes> ammoTypeNames;
  std::array<std::string, kShotDescriptions> shotDescriptions;
  std::array<std::string, kEffectDescriptions> effectDescriptions;
  std::string storyFileName;
  std::string workingFolderName;
  int32_t fieldWidth = 0;
  int32_t fieldHeight = 0;
  std::array<int32_t, 16> ending{};
  std::size_t bytes = 0;

  explicit Settings(const COVDoc& doc)
      : rules(doc),
        ammoTypeNames(doc.ammoTypeNames),
        shotDescriptions(doc.shotDescriptions),
        effectDescriptions(doc.effectDescriptions),
        storyFileName(doc.storyFileName),
        workingFolderName(doc.workingFolderName),
        fieldWidth(doc.fieldWidth),
        fieldHeight(doc.fieldHeight),
        ending(doc.EndingValues()) {
    bytes = sizeof(Settings) + StringsHeapBytes(ammoTypeNames) +
            StringsHeapBytes(shotDescriptions) + StringsHeapBytes(effectDescriptions) +
            HeapBytes(storyFileName) + HeapBytes(workingFolderName);
    for (std::size_t i = 0; i < kTextSettingCount; ++i) bytes += HeapBytes(TextSetting(rules, i));
  }
  bool Matches(const COVDoc& doc) const {
    return fieldWidth == doc.fieldWidth && fieldHeight == doc.fieldHeight &&
           ending == doc.EndingValues() && static_cast<const RuleSettings&>(doc) == rules &&
           ammoTypeNames == doc.ammoTypeNames && shotDescriptions == doc.shotDescriptions &&
           effectDescriptions == doc.effectDescriptions && storyFileName == doc.storyFileName &&
           workingFolderName == doc.workingFolderName;
  }
  void RestoreInto(COVDoc& doc) const {
    static_cast<RuleSettings&>(doc) = rules;
    doc.ammoTypeNames = ammoTypeNames;
    doc.shotDescriptions = shotDescriptions;
    doc.effectDescriptions = effectDescriptions;
    doc.storyFileName = storyFileName;
    doc.workingFolderName = workingFolderName;
    doc.fieldWidth = fieldWidth;
    doc.fieldHeight = fieldHeight;
    doc.SetEndingValues(ending);
  }
};

struct DocSnapshot::Field {
  CField field;
  std::size_t bytes = 0;

  explicit Field(const COVDoc& doc) : field(doc.battlefield) {
    bytes = sizeof(Field) + StringsHeapBytes(field.message);
  }
  bool Matches(const COVDoc& doc) const { return field == doc.battlefield; }
  void RestoreInto(COVDoc& doc) const { doc.battlefield = field; }
};

// One table of records, copied whole.
template <class Record, std::vector<Record> COVDoc::*member>
struct TablePart {
  std::vector<Record> records;
  std::size_t bytes = 0;

  explicit TablePart(const COVDoc& doc) : records(doc.*member) {
    bytes = sizeof(TablePart) + TableBytes(records);
  }
  bool Matches(const COVDoc& doc) const { return records == doc.*member; }
  void RestoreInto(COVDoc& doc) const { doc.*member = records; }
};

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

// One side's army as the document holds it: for the working army's side the working army
// is what counts (Pick Army keeps new units there until the mode changes), for the other
// side its own slots.
struct SideView {
  const ArmySlots& slots;
  const std::string& name;
  int32_t soundSet;
};

SideView ViewOfSide(const COVDoc& doc, int side) {
  if ((doc.currentArmySide != 0) == (side != 0))
    return {doc.armyUnits, doc.armyName, doc.armySoundSet};
  if (side == 0) return {doc.armyUnitsA, doc.armyNameA, doc.armySoundSetA};
  return {doc.armyUnitsB, doc.armyNameB, doc.armySoundSetB};
}

}  // namespace

struct DocSnapshot::Army {
  std::string name;
  int32_t soundSet = 0;
  // The occupied slots in ascending order, each with a copy of its unit.
  std::vector<std::pair<int, CArmy>> units;
  std::size_t bytes = 0;

  Army(const COVDoc& doc, int side) {
    const SideView view = ViewOfSide(doc, side);
    name = view.name;
    soundSet = view.soundSet;
    for (int i = 0; i < kArmySlots; ++i)
      if (view.slots[i]) units.emplace_back(i, *view.slots[i]);
    bytes = sizeof(Army) + HeapBytes(name) + units.capacity() * sizeof(units[0]);
    for (const auto& [slot, unit] : units) bytes += RecordHeapBytes(unit);
  }
  bool Matches(const COVDoc& doc, int side) const {
    const SideView view = ViewOfSide(doc, side);
    if (view.soundSet != soundSet || view.name != name) return false;
    std::size_t next = 0;
    for (int i = 0; i < kArmySlots; ++i) {
      const auto& unit = view.slots[i];
      if (!unit) continue;
      if (next == units.size() || units[next].first != i || !(units[next].second == *unit))
        return false;
      ++next;
    }
    return next == units.size();
  }
  void RestoreInto(ArmySlots& slots, std::string& sideName, int32_t& sideSoundSet) const {
    for (auto& u : slots) u.reset();
    for (const auto& [slot, unit] : units) slots[slot] = std::make_shared<CArmy>(unit);
    sideName = name;
    sideSoundSet = soundSet;
  }
};

// ---- Snapshot ---------------------------------------------------------------------

namespace {

// `previous`'s part when the document still holds it, else a new copy.
template <class Part, class... Args>
std::shared_ptr<const Part> Reuse(const std::shared_ptr<const Part>& previous, const COVDoc& doc,
                                  Args... args) {
  if (previous && previous->Matches(doc, args...)) return previous;
  return std::make_shared<const Part>(doc, args...);
}

}  // namespace

DocSnapshot DocSnapshot::Take(const COVDoc& doc, const DocSnapshot* previous) {
  const DocSnapshot none;
  const DocSnapshot& p = previous ? *previous : none;
  DocSnapshot s;
  s.settings_ = Reuse(p.settings_, doc);
  s.field_ = Reuse(p.field_, doc);
  s.weapons_ = Reuse(p.weapons_, doc);
  s.terrain_ = Reuse(p.terrain_, doc);
  s.templates_ = Reuse(p.templates_, doc);
  s.sideA_ = Reuse(p.sideA_, doc, 0);
  s.sideB_ = Reuse(p.sideB_, doc, 1);
  return s;
}

bool DocSnapshot::Matches(const COVDoc& doc) const {
  return settings_ && settings_->Matches(doc) && field_->Matches(doc) && weapons_->Matches(doc) &&
         terrain_->Matches(doc) && templates_->Matches(doc) && sideA_->Matches(doc, 0) &&
         sideB_->Matches(doc, 1);
}

bool DocSnapshot::SameParts(const DocSnapshot& other) const {
  return settings_ == other.settings_ && field_ == other.field_ && weapons_ == other.weapons_ &&
         terrain_ == other.terrain_ && templates_ == other.templates_ && sideA_ == other.sideA_ &&
         sideB_ == other.sideB_;
}

void DocSnapshot::RestoreInto(COVDoc& doc, const DocSnapshot* current) const {
  if (!settings_) return;
  auto changed = [current](const auto& mine, const auto& theirs) {
    return !current || mine != theirs;
  };
  if (changed(settings_, current ? current->settings_ : nullptr)) settings_->RestoreInto(doc);
  if (changed(field_, current ? current->field_ : nullptr)) field_->RestoreInto(doc);
  if (changed(weapons_, current ? current->weapons_ : nullptr)) weapons_->RestoreInto(doc);
  if (changed(terrain_, current ? current->terrain_ : nullptr)) terrain_->RestoreInto(doc);
  if (changed(templates_, current ? current->templates_ : nullptr)) templates_->RestoreInto(doc);

  // Both sides as they were, then the working army shares its side's units again.
  const bool sideAChanged = changed(sideA_, current ? current->sideA_ : nullptr);
  const bool sideBChanged = changed(sideB_, current ? current->sideB_ : nullptr);
  if (!sideAChanged && !sideBChanged) return;
  // The working army's side has its newest units in the working army; put them in place
  // first, so a side restored unchanged is whole.
  doc.SelectArmy(doc.currentArmySide);
  if (sideAChanged) sideA_->RestoreInto(doc.armyUnitsA, doc.armyNameA, doc.armySoundSetA);
  if (sideBChanged) sideB_->RestoreInto(doc.armyUnitsB, doc.armyNameB, doc.armySoundSetB);
  const bool b = doc.currentArmySide != 0;
  doc.armyUnits = b ? doc.armyUnitsB : doc.armyUnitsA;
  doc.armyName = b ? doc.armyNameB : doc.armyNameA;
  doc.armySoundSet = b ? doc.armySoundSetB : doc.armySoundSetA;
}

void DocSnapshot::ForEachPart(
    const std::function<void(const void* part, std::size_t bytes)>& f) const {
  if (!settings_) return;
  f(settings_.get(), settings_->bytes);
  f(field_.get(), field_->bytes);
  f(weapons_.get(), weapons_->bytes);
  f(terrain_.get(), terrain_->bytes);
  f(templates_.get(), templates_->bytes);
  f(sideA_.get(), sideA_->bytes);
  f(sideB_.get(), sideB_->bytes);
}

}  // namespace ov
