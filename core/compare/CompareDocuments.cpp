/*
 * Walks two documents in step and appends one change to a list for each difference found.
 * CompareDocuments picks the parts by a bit mask and runs one comparison per part; most of these
 * build a ChangeSink, which holds the section, path prefix, subject and place that the changes of
 * one record share, and hand it single values or a whole field list. Squares bypass the sink: they
 * are read through the SquareAspect table and kept as two numbers each, since there can be very
 * many. The order of the calls is the order of the resulting list, so moving a call moves its
 * changes.
 */
#include "compare/CompareDocuments.h"

#include <array>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "compare/SquareAspect.h"
#include "model/COVDoc.h"
#include "model/RecordFields.h"
#include "modes/EndingMode.h"
#include "values/RuleSettings.h"

namespace ov {
namespace {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
// ValueArray is taken apart like std::array; without this specialization ChangeSink::Value would
// treat such a field as one single value.
template <class T, std::size_t N>
struct IsStdArray<ValueArray<T, N>> : std::true_type {};

std::string ValueText(uint8_t v) { return std::to_string(int{v}); }
std::string ValueText(int8_t v) { return std::to_string(int{v}); }
std::string ValueText(int32_t v) { return std::to_string(v); }
// Returns the caller's own string, so the result is good only while the argument lives;
// ChangeSink::Add takes its copy at once.
const std::string& ValueText(const std::string& v) { return v; }

// Appends the changes of one kind of thing: a record, a unit, the document's own values.
class ChangeSink {
 public:
  ChangeSink(ChangeList& out, ChangeSection section, std::string pathPrefix, std::string subject,
             ChangePlace place = {})
      : out_(out),
        section_(section),
        prefix_(std::move(pathPrefix)),
        subject_(std::move(subject)),
        place_(place) {}

  // The prefix and the subject are copied, not moved, because one sink may add many changes. With
  // the prefix "weapons[3]." and the path "name" the change is stored under "weapons[3].name".
  void Add(std::string field, std::string path, std::string before, std::string after,
           bool text = false, ChangeKind kind = ChangeKind::changed) {
    out_.emplace_back(section_, kind,
                      ChangeWords{prefix_ + path, subject_, std::move(field), std::move(before),
                                  std::move(after), text},
                      place_);
  }

  // A value under its stored name, arrays element by element.
  template <class T>
  void Value(const T& a, const T& b, const std::string& name) {
    // Each level of nesting adds its index to the name and skips equal elements before going
    // deeper: "slotWeapon" becomes "slotWeapon[2]", then "slotWeapon[2][0]", and only that last
    // call adds a change.
    if constexpr (IsStdArray<T>::value) {
      for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) Value(a[i], b[i], name + "[" + std::to_string(i) + "]");
    } else if constexpr (std::is_same_v<T, MessagePlane>) {
      // The messages are turned into strings so that the nested call ends in the last branch with
      // T as std::string, which also marks the change as text.
      for (int i = 0; i < MessagePlane::kSquares; ++i)
        if (a[i] != b[i])
          Value(std::string(a[i]), std::string(b[i]), name + "[" + std::to_string(i) + "]");
    } else if (a != b) {
      Add(name, name, ValueText(a), ValueText(b), std::is_same_v<T, std::string>);
    }
  }

  // Every field of the list but those `skip` names.
  template <class R, class Skip>
  void Record(const R& a, const R& b, const RecordFieldList<R>& fields, Skip skip) {
    for (const RecordField<R>& f : fields) {
      if (skip(f.name)) continue;
      // The member pointers in the list differ in type, so the visit compiles the comparison once
      // per field type. Equal fields stop here, before a name string is built.
      std::visit(
          [&](auto member) {
            if (!(a.*member == b.*member)) Value(a.*member, b.*member, std::string(f.name));
          },
          f.member);
    }
  }
  template <class R>
  void Record(const R& a, const R& b, const RecordFieldList<R>& fields) {
    Record(a, b, fields, [](std::string_view) { return false; });
  }

 private:
  // Held by reference: the list must outlive the sink, and sinks on the same list append in the
  // order they are used.
  ChangeList& out_;
  ChangeSection section_;
  std::string prefix_;
  std::string subject_;
  ChangePlace place_;
};

// ---- Armies ----------------------------------------------------------------------------

std::string UnitName(const CArmy& u) { return u.name[static_cast<std::size_t>(u.CurrentStance())]; }

// One negative coordinate is enough to count as off the field.
std::string PlaceText(const CArmy& u) {
  if (u.fieldX < 0 || u.fieldY < 0) return "not placed";
  return ListedSquare(u.fieldX, u.fieldY);
}

// Slot 0 can be a carrier, so only a negative index means none.
std::string CarrierText(const CArmy& u) {
  const int carrier = u.Carrier();
  return carrier < 0 ? std::string("none") : "slot " + std::to_string(carrier);
}

// What an added or removed unit is.
std::string UnitSummary(const CArmy& u) {
  // Gives for example "template 4, at (3,7), in the transport in slot 2"; the transport part is
  // left out for a unit without a carrier.
  std::string text = "template " + std::to_string(int{u.templateSlot}) + ", ";
  text += u.fieldX < 0 ? std::string("not placed") : "at " + PlaceText(u);
  if (u.Carrier() >= 0) text += ", in the transport in slot " + std::to_string(u.Carrier());
  return text;
}

// A unit off the field keeps its negative coordinates here; side and slot still tell which unit is
// meant.
ChangePlace UnitPlace(const CArmy& u, int side, int slot) {
  ChangePlace p;
  p.kind = ChangePlace::unit;
  p.x = u.fieldX;
  p.y = u.fieldY;
  p.size = u.Footprint();
  p.side = side;
  p.slot = slot;
  return p;
}

// Side -1 gives an empty text, so an army file's paths read "armyUnits" and "armyName" with no
// letter.
std::string SideLetter(int side) { return side == 0 ? "A" : side == 1 ? "B" : ""; }

// The army values a side is read from: the working army while it is that side's.
struct ArmyView {
  // The slots and the name point into the document, so a view must not outlive it; the sound set
  // is a copy.
  const ArmySlots* slots;
  const std::string* name;
  int32_t soundSet;
};

ArmyView SideOf(const COVDoc& doc, int side) {
  // Each document is asked for itself. If side A is the working army only in the later document,
  // the earlier side is read from armyUnitsA and the later one from armyUnits, and the two still
  // compare as side A.
  if (side < 0 || doc.currentArmySide == side)
    return {&doc.armyUnits, &doc.armyName, doc.armySoundSet};
  if (side == 0) return {&doc.armyUnitsA, &doc.armyNameA, doc.armySoundSetA};
  return {&doc.armyUnitsB, &doc.armyNameB, doc.armySoundSetB};
}

void CompareArmy(const COVDoc& before, const COVDoc& after, int side, ChangeList& out) {
  const ArmyView a = SideOf(before, side);
  const ArmyView b = SideOf(after, side);
  const std::string suffix = SideLetter(side);
  ChangePlace place;
  place.side = side;
  ChangeSink sink(out, ChangeSection::army, "", side < 0 ? std::string("army") : "side " + suffix,
                  place);
  // The path follows the side asked for, not the member read: side 0 is listed as "armyNameA" even
  // where SideOf took the name from the working army.
  sink.Value(*a.name, *b.name, "armyName" + suffix);
  sink.Value(a.soundSet, b.soundSet, "armySoundSet" + suffix);
  CompareArmySlots(*a.slots, *b.slots, side, out);
}

// ---- Tables ------------------------------------------------------------------------------

template <class R, class Name>
void CompareTable(const std::vector<R>& a, const std::vector<R>& b,
                  const RecordFieldList<R>& fields, ChangeSection section, std::string_view key,
                  std::string_view noun, Name name, ChangeList& out) {
  // Records are paired by index, so one moved to another slot shows as changes in both slots.
  // Slots that only the longer table has are not compared.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    ChangePlace place;
    place.slot = static_cast<int>(i);
    // For weapon 3 the path prefix is "weapons[3]." and the subject "weapon 3 " followed by its
    // name. The name comes from the later record, so a renamed record is listed under its new
    // name.
    ChangeSink sink(out, section, std::string(key) + "[" + std::to_string(i) + "].",
                    std::string(noun) + " " + std::to_string(i) + " " + name(b[i]), place);
    sink.Record(a[i], b[i], fields);
  }
}

template <std::size_t N>
void CompareTexts(const std::array<std::string, N>& a, const std::array<std::string, N>& b,
                  const std::string& name, ChangeList& out) {
  ChangeSink(out, ChangeSection::texts, "", "").Value(a, b, name);
}

// ---- Ending values -----------------------------------------------------------------------

const std::array<std::string_view, kEndingValueCount> kEndingLabels = {
    "Or On Game Turn",
    "Side A must, Objective1",
    "Side A must, Objective2",
    "Side B must, Objective1",
    "Side B must, Objective2",
    "Game will end at these casualty levels, Side A",
    "Game will end at these casualty levels, Side B",
    "Side A must, Objective2 % of the marked area",
    "Side B must, Objective1 % of the marked area",
    "Side A must, Objective1 % of the marked area",
    "Side B must, Objective2 % of the marked area",
    "Side A must, Objective1 OR/AND Objective2",
    "Side B must, Objective1 OR/AND Objective2",
    "Play for Victory Points (ignore Objectives 1 & 2)",
    "Victrory Points, Side A",
    "Victrory Points, Side B",
};

// An ending value as the panel shows it: a list's entry, the check box's state, a number.
std::string EndingValueText(int index, int32_t v) {
  using V = EndingValue;
  // A value outside the list is printed as its number, and an entry without text as "(empty)", so
  // that a change never shows a blank.
  auto entry = [v](const auto& names) {
    if (v < 0 || v >= static_cast<int32_t>(names.size())) return std::to_string(v);
    const std::string_view text = names[static_cast<std::size_t>(v)];
    return text.empty() ? std::string("(empty)") : std::string(text);
  };
  switch (index) {
    case V::kObjectiveKindA1:
    case V::kObjectiveKindA2:
    case V::kObjectiveKindB1:
    case V::kObjectiveKindB2:
      return entry(kObjectiveKindNames);
    case V::kObjectiveJoinA:
    case V::kObjectiveJoinB:
      return entry(kObjectiveJoinNames);
    case V::kPlayForVictoryPoints:
      // Only 0 and 1 are states of the check box; another stored number is printed as it is, so
      // the change stays visible.
      return v == 0 ? "no" : v == 1 ? "yes" : std::to_string(v);
    default:
      return std::to_string(v);
  }
}

// How many changes CompareBattlefield gives.
std::size_t ChangedSquareValues(const CField& before, const CField& after) {
  // Used only to reserve room, but it has to follow the same tests as CompareBattlefield: if a
  // kind of change is added there and not here, the reserved room is too small and the list grows
  // by reallocating.
  if (before == after) return 0;
  std::size_t count = 0;
  for (const SquareAspect& aspect : SquareAspects())
    for (int i = 0; i < CField::kSquares; ++i)
      count += aspect.read(before, i) != aspect.read(after, i) ? 1 : 0;
  for (int i = 0; i < CField::kSquares; ++i) count += before.message[i] != after.message[i] ? 1 : 0;
  return count;
}

}  // namespace

void CompareBattlefield(const CField& before, const CField& after, ChangeList& out) {
  if (before == after) return;
  // A battlefield changed everywhere gives a hundred thousand changes: room for them first.
  out.reserve(out.size() + ChangedSquareValues(before, after));
  // The aspect is the outer loop, so all terrain changes come before all fog changes, and within
  // one aspect the squares run through y for each x.
  const auto& aspects = SquareAspects();
  for (std::size_t a = 0; a < aspects.size(); ++a) {
    const SquareAspect& aspect = aspects[a];
    for (int x = 0; x < CField::kSide; ++x) {
      for (int y = 0; y < CField::kSide; ++y) {
        const int i = CField::Index(x, y);
        const int32_t was = aspect.read(before, i), now = aspect.read(after, i);
        // Only the aspect's index and the two numbers are kept. The index refers to the order of
        // SquareAspects(), which therefore has to stay the same while a change list is in use.
        if (was != now) out.push_back(Change::OfSquare(a, x, y, was, now));
      }
    }
  }
  // Messages last, each with its old and new text.
  for (int x = 0; x < CField::kSide; ++x) {
    for (int y = 0; y < CField::kSide; ++y) {
      const int i = CField::Index(x, y);
      if (before.message[i] == after.message[i]) continue;
      out.emplace_back(
          ChangeSection::squares, ChangeKind::changed,
          ChangeWords{"battlefield.message[" + std::to_string(i) + "]", "", "message",
                      std::string(before.message[i]), std::string(after.message[i]), true},
          ChangePlace{ChangePlace::square, x, y, 1, -1, -1});
    }
  }
}

// Compares slot by slot, where a null pointer is an empty slot. A unit present on one side only
// gives a single added or removed change; a unit present in both gives first the changes worded
// for reading, then the remaining fields under their stored names. A unit moved to another slot
// thus shows as removed in one and added in the other.
void CompareArmySlots(const ArmySlots& before, const ArmySlots& after, int side, ChangeList& out) {
  const std::string letter = SideLetter(side);
  const std::string key = "armyUnits" + letter;
  for (int slot = 0; slot < kArmySlots; ++slot) {
    const CArmy* a = before[static_cast<std::size_t>(slot)].get();
    const CArmy* b = after[static_cast<std::size_t>(slot)].get();
    if (!a && !b) continue;
    if (a && b && *a == *b) continue;
    // At least one of the two is set after the checks above. The later unit gives the name in the
    // subject, the earlier one only when the unit is gone.
    const CArmy& shown = b ? *b : *a;
    const std::string subject = (letter.empty() ? "" : letter + " ") + "slot " +
                                std::to_string(slot) + " " + UnitName(shown);
    const std::string path = key + "[" + std::to_string(slot) + "]";
    // The path is the slot itself with no field after it, since the whole unit is the change; the
    // summary stands on the side where the unit exists.
    if (!a) {
      ChangeSink(out, ChangeSection::units, path, subject, UnitPlace(*b, side, slot))
          .Add("unit", "", "", UnitSummary(*b), false, ChangeKind::added);
      continue;
    }
    if (!b) {
      ChangeSink(out, ChangeSection::units, path, subject, UnitPlace(*a, side, slot))
          .Add("unit", "", UnitSummary(*a), "", false, ChangeKind::removed);
      continue;
    }
    // A unit taken off the field is seen where it stood.
    ChangeSink here(out, ChangeSection::units, path + ".", subject,
                    UnitPlace(b->fieldX >= 0 ? *b : *a, side, slot));
    // Both coordinates make one change, listed under "fieldX" even when only fieldY moved.
    if (a->fieldX != b->fieldX || a->fieldY != b->fieldY)
      here.Add("position", "fieldX", PlaceText(*a), PlaceText(*b));
    // Stances count from 0 in the record and from 1 in the listing, so a stored 0 that becomes 1
    // reads "1" to "2".
    if (a->CurrentStance() != b->CurrentStance())
      here.Add("stance", "currentStance", std::to_string(a->CurrentStance() + 1),
               std::to_string(b->CurrentStance() + 1));
    if (a->Facing() != b->Facing())
      here.Add("facing", "facingFlags", std::to_string(a->Facing()), std::to_string(b->Facing()));
    if (a->Carrier() != b->Carrier())
      here.Add("carrier", "carrierIndex", CarrierText(*a), CarrierText(*b));
    // Leaves out what the lines above have listed. For facingFlags the XOR keeps the bits that
    // differ and the inverted mask drops the facing bits: a result of 0 means at most the facing
    // changed, so the field is skipped. If another bit differs too, the whole byte is listed as
    // well as the facing.
    here.Record(*a, *b, ArmyUnitFieldList(), [a, b](std::string_view name) {
      if (name == "fieldX" || name == "fieldY") return true;
      // Skipped only when the stance was listed above. If the stored values differ but
      // CurrentStance() gives the same result, the raw field is still listed, so no difference is
      // lost; the carrier follows the same rule.
      if (name == "currentStance") return a->CurrentStance() != b->CurrentStance();
      if (name == "carrierIndex") return a->Carrier() != b->Carrier();
      // The facing is listed as such; the flag bits beside it by the byte.
      if (name == "facingFlags")
        return ((a->facingFlags ^ b->facingFlags) & ~CArmy::kFacingMask) == 0;
      return false;
    });
  }
}

namespace {

void CompareField(const COVDoc& before, const COVDoc& after, ChangeList& out) {
  // Width and height are one change, such as "40 x 50" to "60 x 50", listed under "fieldWidth"
  // even when only the height differs.
  if (before.fieldWidth != after.fieldWidth || before.fieldHeight != after.fieldHeight) {
    ChangeSink(out, ChangeSection::fieldSize, "", "")
        .Add("field size", "fieldWidth",
             std::to_string(before.fieldWidth) + " x " + std::to_string(before.fieldHeight),
             std::to_string(after.fieldWidth) + " x " + std::to_string(after.fieldHeight));
  }
  CompareBattlefield(before.battlefield, after.battlefield, out);
}

void CompareWeapons(const COVDoc& before, const COVDoc& after, ChangeList& out) {
  CompareTable(
      before.weapons, after.weapons, WeaponFieldList(), ChangeSection::weapons, "weapons", "weapon",
      [](const CWeapons& w) { return w.name; }, out);
  CompareTexts(before.ammoTypeNames, after.ammoTypeNames, "ammoTypeNames", out);
  CompareTexts(before.shotDescriptions, after.shotDescriptions, "shotDescriptions", out);
  CompareTexts(before.effectDescriptions, after.effectDescriptions, "effectDescriptions", out);
}

void CompareRules(const COVDoc& before, const COVDoc& after, ChangeList& out) {
  ChangeSink rules(out, ChangeSection::rules, "", "");
  const auto& ints = IntSettingInfos();
  for (std::size_t i = 0; i < ints.size(); ++i) {
    // The index is shared: IntSetting(doc, i) has to read the setting that ints[i] names. The
    // texts below rely on the same pairing.
    const int32_t a = IntSetting(before, i), b = IntSetting(after, i);
    if (a != b)
      rules.Add(std::string(ints[i].name), std::string(ints[i].name), ValueText(a), ValueText(b));
  }
  const auto& texts = TextSettingInfos();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& a = TextSetting(before, i);
    const std::string& b = TextSetting(after, i);
    if (a != b) rules.Add(std::string(texts[i].name), std::string(texts[i].name), a, b, true);
  }
}

void CompareEnding(const COVDoc& before, const COVDoc& after, ChangeList& out) {
  ChangeSink ending(out, ChangeSection::ending, "", "");
  // The values, kEndingLabels and kEndingValueNames are parallel arrays, and EndingValueText picks
  // its wording by the same index, so a new ending value needs its place in each of them.
  const EndingValueArray a = before.EndingValues(), b = after.EndingValues();
  for (int i = 0; i < kEndingValueCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (a[k] != b[k])
      ending.Add(std::string(kEndingLabels[k]), std::string(kEndingValueNames[k]),
                 EndingValueText(i, a[k]), EndingValueText(i, b[k]));
  }
}

}  // namespace

// With no bit set in `parts`, or with no difference, the list comes back empty.
ChangeList CompareDocuments(const COVDoc& before, const COVDoc& after, unsigned parts) {
  // Everything after the squares goes into a list of its own first, so that the one list
  // of a battlefield changed everywhere is allocated once.
  ChangeList rest;
  if (parts & kCompareSides) {
    CompareArmy(before, after, 0, rest);
    CompareArmy(before, after, 1, rest);
  }
  // Not part of kCompareScenario: there each side is compared on its own, and the working army
  // stands in for its side through SideOf.
  if (parts & kCompareArmy) CompareArmy(before, after, -1, rest);
  if (parts & kCompareWeapons) CompareWeapons(before, after, rest);
  if (parts & kCompareTerrain)
    CompareTable(
        before.terrainTypes, after.terrainTypes, TerrainFieldList(), ChangeSection::terrain,
        "terrainTypes", "terrain", [](const CTerrain& t) { return t.name; }, rest);
  if (parts & kCompareTemplates)
    CompareTable(
        before.unitTemplates, after.unitTemplates, TemplateFieldList(), ChangeSection::templates,
        "unitTemplates", "template", [](const CUnit& u) { return u.name[0]; }, rest);
  if (parts & kCompareFileNames) {
    ChangeSink files(rest, ChangeSection::texts, "", "");
    files.Value(before.workingFolderName, after.workingFolderName, "workingFolderName");
    files.Value(before.storyFileName, after.storyFileName, "storyFileName");
  }
  if (parts & kCompareRules) CompareRules(before, after, rest);
  // The ending values belong to kCompareField but go into `rest`, which places them at the end of
  // the list rather than beside the squares.
  if (parts & kCompareField) CompareEnding(before, after, rest);

  ChangeList out;
  if (parts & kCompareField) {
    // The 1 is for the field size. With this room the reserve inside CompareBattlefield has
    // nothing left to do, and the insert below fits without a reallocation.
    out.reserve(1 + ChangedSquareValues(before.battlefield, after.battlefield) + rest.size());
    CompareField(before, after, out);
  }
  if (out.empty()) return rest;
  // The texts are moved, not copied, so `rest` must not be read after this line.
  out.insert(out.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  return out;
}

}  // namespace ov
