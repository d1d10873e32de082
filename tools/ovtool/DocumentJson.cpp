/*
 * Converts a document to JSON and back through a single table of fields. Each row of DocFields
 * gives a key, a mask of the file kinds that hold it, a getter and a setter, so both directions
 * share the same keys. DocumentToJson runs the getters of the rows for one kind. DocumentFromJson
 * finds the kind first, checks the keys, runs the setters on a document whose tables already have
 * their size, and last settles the working army. FileShape travels with the values: it carries the
 * kind and, for a weapons file, the number of records.
 */
#include "DocumentJson.h"

#include <functional>
#include <memory>

#include "RecordTables.h"
#include "model/COVDoc.h"
#include "values/RuleSettings.h"

namespace ov::tool {
namespace {

using KindMask = unsigned;

// Gives each kind one bit by its enum value, so that a field can belong to several kinds; the
// value must stay below the number of bits in unsigned.
constexpr KindMask Bit(FileKind k) { return 1u << static_cast<unsigned>(k); }

constexpr KindMask kScenario = Bit(FileKind::scenario);
constexpr KindMask kWeapons = Bit(FileKind::weapons);
constexpr KindMask kTerrain = Bit(FileKind::terrain);
constexpr KindMask kForces = Bit(FileKind::forces);
constexpr KindMask kField = Bit(FileKind::battlefield);
constexpr KindMask kArmy =
    Bit(FileKind::army) | Bit(FileKind::placementA) | Bit(FileKind::placementB);
constexpr KindMask kRules = Bit(FileKind::rules);

constexpr int kArmyFileUnits = 100;

// One value of the document and the kinds of file that hold it.
struct DocField {
  std::string_view name;
  KindMask kinds;
  std::function<Json(const COVDoc&, const FileShape&)> get;
  // The setter takes the shape by reference because the weapons file's row stores its record count
  // there. The kind must already be set, as the setter of endTurn reads it.
  std::function<void(const Json&, COVDoc&, const KeyPath&, FileShape&)> set;
};

// Wraps a document field that does not depend on the shape. Its functions are copied into the
// lambdas, so nothing points to f after the return.
DocField Plain(KindMask kinds, Field<COVDoc> f) {
  return {
      f.name, kinds, [get = f.get](const COVDoc& d, const FileShape&) { return get(d); },
      [set = f.set](const Json& j, COVDoc& d, const KeyPath& at, FileShape&) { set(j, d, at); }};
}

// A table of records, of which a file holds the first `count`.
template <class R>
DocField Records(std::string_view name, KindMask kinds, std::vector<R> COVDoc::*member,
                 const FieldTable<R>& table, std::function<int(const FileShape&)> stored,
                 bool countFixed) {
  // [=] would copy the table, so it is captured by reference; the table passed in must live as
  // long as the row, which DocFields keeps until the program ends.
  return {name, kinds,
          [=, &table](const COVDoc& d, const FileShape& shape) {
            Json out = Json::array();
            const std::vector<R>& records = d.*member;
            // stored must not give more than records.size(), as the loop indexes without a check.
            const int n = stored(shape);
            for (int i = 0; i < n; ++i)
              out.push_back(ToJson(table, records[static_cast<std::size_t>(i)]));
            return out;
          },
          [=, &table](const Json& j, COVDoc& d, const KeyPath& at, FileShape& shape) {
            std::vector<R>& records = d.*member;
            // The document fixes the table's size, not the JSON: the array's length is checked
            // against it before any record is written, and the vector is not resized.
            const std::size_t capacity = records.size();
            if (!j.is_array()) at.Fail("must be an array");
            if (countFixed && j.size() != capacity)
              at.Fail("must hold " + std::to_string(capacity) + " records");
            if (j.size() > capacity)
              at.Fail("holds more than " + std::to_string(capacity) + " records");
            for (std::size_t i = 0; i < j.size(); ++i)
              FromJson(table, j[i], records[i], at.Index(static_cast<long>(i)));
            // Only the weapons file's row passes countFixed as false, so the count can go straight
            // to weaponRecords. With 12 records in the array, slots 0 to 11 are filled, later
            // slots keep what they had, and WriteDocument writes 12.
            if (!countFixed) shape.weaponRecords = static_cast<int>(j.size());
          }};
}

// An army: its units closed up, in slot order.
DocField Army(std::string_view name, KindMask kinds, ov::ArmySlots COVDoc::*member,
              std::size_t capacity) {
  return {name, kinds,
          [=](const COVDoc& d, const FileShape&) {
            Json out = Json::array();
            // Empty slots are skipped, so slot numbers are not kept: units in slots 0 and 3 become
            // two entries and come back in slots 0 and 1.
            for (const auto& unit : d.*member)
              if (unit) out.push_back(ToJson(ArmyUnitFields(), *unit));
            return out;
          },
          [=](const Json& j, COVDoc& d, const KeyPath& at, FileShape&) {
            if (!j.is_array()) at.Fail("must be an array");
            if (j.size() > capacity)
              at.Fail("holds more than " + std::to_string(capacity) + " units");
            ov::ArmySlots& slots = d.*member;
            // Emptying the slots first keeps units of an earlier, longer army from staying behind
            // the new ones.
            for (auto& slot : slots) slot.reset();
            for (std::size_t i = 0; i < j.size(); ++i) {
              auto unit = std::make_shared<CArmy>();
              FromJson(ArmyUnitFields(), j[i], *unit, at.Index(static_cast<long>(i)));
              slots[i] = std::move(unit);
            }
          }};
}

int AllWeapons(const FileShape&) { return ov::kWeaponSlots; }
int AllTerrain(const FileShape&) { return ov::kTerrainSlots; }
int AllTemplates(const FileShape&) { return ov::kTemplateSlots; }
int StoredWeapons(const FileShape& shape) {
  return shape.kind == FileKind::weapons ? shape.weaponRecords : ov::kWeaponSlots;
}

// The scenario file carries every rule setting but hidden values 1 to 7
// (settings 40 to 46); the rules file carries them all.
KindMask RuleKinds(std::size_t index) {
  // The index counts from 0 and the setting numbers from 1: index 39 is setting 40 and index 45 is
  // setting 46, while 38 and 46 again belong to both kinds.
  return index >= 39 && index <= 45 ? kRules : kRules | kScenario;
}

// #member makes the JSON key out of the member's name, so renaming a COVDoc member listed below
// also changes its key, and JSON written before the change no longer matches.
#define OV_DOC(kinds, member) Plain(kinds, Member<COVDoc>(#member, &COVDoc::member))
#define OV_RANGED(kinds, member, lo, hi) \
  Plain(kinds, Ranged<COVDoc>(#member, &COVDoc::member, lo, hi))

const std::vector<DocField>& DocFields() {
  static const std::vector<DocField> table = [] {
    std::vector<DocField> t;
    // The lambdas capture i by value, since they outlive the loop. The same index must mean the
    // same setting in the list of infos and in IntSetting.
    const auto& ints = ov::IntSettingInfos();
    for (std::size_t i = 0; i < ints.size(); ++i)
      t.push_back({ints[i].name, RuleKinds(i),
                   [i](const COVDoc& d, const FileShape&) { return Json(ov::IntSetting(d, i)); },
                   [i](const Json& j, COVDoc& d, const KeyPath& at, FileShape&) {
                     ov::IntSetting(d, i) = Codec<int32_t>::FromJson(j, at);
                   }});
    const auto& texts = ov::TextSettingInfos();
    for (std::size_t i = 0; i < texts.size(); ++i)
      t.push_back({texts[i].name, kRules | kScenario,
                   [i](const COVDoc& d, const FileShape&) {
                     return Codec<std::string>::ToJson(ov::TextSetting(d, i));
                   },
                   [i](const Json& j, COVDoc& d, const KeyPath& at, FileShape&) {
                     ov::TextSetting(d, i) = Codec<std::string>::FromJson(j, at);
                   }});
    constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    // "weapons" has two rows whose masks share no kind, so a file kind gets just one of them: a
    // scenario needs the full table, a weapons file may hold fewer records. A further row with a
    // repeated key must keep its mask apart in the same way.
    t.insert(
        t.end(),
        {
            OV_DOC(kScenario, objectiveKindA1),
            OV_DOC(kScenario, objectiveKindA2),
            OV_DOC(kScenario, objectiveKindB1),
            OV_DOC(kScenario, objectiveKindB2),
            OV_DOC(kScenario, workingFolderName),
            OV_RANGED(kScenario | kField, fieldWidth, 1, CField::kSide),
            OV_RANGED(kScenario | kField, fieldHeight, 1, CField::kSide),
            OV_DOC(kScenario, storyFileName),
            OV_DOC(kScenario | kWeapons, ammoTypeNames),
            OV_DOC(kScenario | kWeapons, shotDescriptions),
            OV_DOC(kWeapons, effectDescriptions),
            // A scenario keeps the end turn as it is and reads it back as its distance
            // from zero; a battlefield file keeps it negated, so there it must be 1 or more.
            {"endTurn", kScenario | kField,
             [](const COVDoc& d, const FileShape&) { return Json(d.endTurn); },
             [](const Json& j, COVDoc& d, const KeyPath& at, FileShape& shape) {
               // DocumentFromJson sets the kind before any setter runs, so an endTurn of 0 is
               // accepted for zqm and refused for btt.
               const int32_t lo = shape.kind == FileKind::battlefield ? 1 : 0;
               d.endTurn = static_cast<int32_t>(ReadInteger(j, at, lo, kMaxInt));
             }},
            OV_DOC(kScenario | kField, casualtyLimitA),
            OV_DOC(kScenario | kField, casualtyLimitB),
            OV_DOC(kScenario | kField, objectivePercentA2),
            OV_DOC(kScenario | kField, objectivePercentB1),
            OV_DOC(kScenario | kField, objectivePercentA1),
            OV_DOC(kScenario | kField, objectivePercentB2),
            OV_DOC(kScenario | kField, objectiveJoinA),
            OV_DOC(kScenario | kField, objectiveJoinB),
            OV_DOC(kScenario, playForVictoryPoints),
            OV_DOC(kScenario, victoryPointsGoalA),
            OV_DOC(kScenario, victoryPointsGoalB),
            {"battlefield", kScenario | kField,
             [](const COVDoc& d, const FileShape&) {
               return ToJson(BattlefieldFields(), d.battlefield);
             },
             [](const Json& j, COVDoc& d, const KeyPath& at, FileShape&) {
               FromJson(BattlefieldFields(), j, d.battlefield, at);
             }},
            OV_DOC(kScenario, armyNameA),
            OV_RANGED(kScenario, armySoundSetA, 0, 1),
            Army("armyUnitsA", kScenario, &COVDoc::armyUnitsA, ov::kArmySlots),
            OV_DOC(kScenario, armyNameB),
            OV_RANGED(kScenario, armySoundSetB, 0, 1),
            Army("armyUnitsB", kScenario, &COVDoc::armyUnitsB, ov::kArmySlots),
            OV_DOC(kArmy, armyName),
            OV_RANGED(kArmy, armySoundSet, 0, 1),
            Army("armyUnits", kArmy, &COVDoc::armyUnits, kArmyFileUnits),
            Records("terrainTypes", kScenario | kTerrain, &COVDoc::terrainTypes, TerrainFields(),
                    AllTerrain, true),
            Records("weapons", kScenario, &COVDoc::weapons, WeaponFields(), AllWeapons, true),
            Records("weapons", kWeapons, &COVDoc::weapons, WeaponFields(), StoredWeapons, false),
            Records("unitTemplates", kScenario | kForces, &COVDoc::unitTemplates, TemplateFields(),
                    AllTemplates, true),
        });
    return t;
  }();
  return table;
}

#undef OV_DOC
#undef OV_RANGED

bool Holds(const DocField& f, FileKind kind) { return (f.kinds & Bit(kind)) != 0; }

// After a build the working army is the one the document's readers leave: a
// scenario read in Draw Battlefield mode works on side B; an army file is read
// in Pick Army A mode.
void SetWorkingArmy(COVDoc& doc, FileKind kind) {
  if (kind == FileKind::scenario) {
    doc.mode = COVDoc::kModeDraw;
    doc.TakeWorkingArmyFrom(1);
  } else if (IsArmyFormat(kind)) {
    doc.mode = COVDoc::kModePickArmyA;
    doc.currentArmySide = 0;
  }
  // Comes last, for every kind, once the mode and side are settled.
  doc.ComputeSizes();
}

}  // namespace

Json DocumentToJson(const COVDoc& doc, const FileShape& shape) {
  Json out = Json::object();
  out["kind"] = std::string(ExtensionOf(shape.kind));
  for (const DocField& f : DocFields())
    if (Holds(f, shape.kind)) out[std::string(f.name)] = f.get(doc, shape);
  return out;
}

// On failure the result is empty and error holds the reason. The setters write straight into doc,
// so it may by then hold part of the new values and is not fit for use.
std::optional<FileShape> DocumentFromJson(std::string_view text, COVDoc& doc, std::string& error) {
  try {
    const Json j = Json::parse(text.begin(), text.end());
    const KeyPath root;
    if (!j.is_object()) root.Fail("the text must be one JSON object");
    if (!j.contains("kind")) root.Key("kind").Fail("missing key");
    const Json& kindValue = j.at("kind");
    // get_ref is reached only for a string; any other JSON type gives nullopt and so the same
    // message as an unknown extension.
    const std::optional<FileKind> kind =
        kindValue.is_string() ? KindOfExtension(kindValue.get_ref<const std::string&>())
                              : std::nullopt;
    if (!kind) root.Key("kind").Fail("must be one of zqm, wpn, trr, frc, btt, arm, pla, plb, rlz");

    FileShape shape;
    shape.kind = *kind;
    std::vector<std::string_view> names = {"kind"};
    for (const DocField& f : DocFields())
      if (Holds(f, *kind)) names.push_back(f.name);
    // The keys are checked as a whole before the first setter touches doc.
    CheckKeys(j, names, root);
    for (const DocField& f : DocFields())
      if (Holds(f, *kind)) f.set(j.at(std::string(f.name)), doc, root.Key(f.name), shape);
    SetWorkingArmy(doc, *kind);
    return shape;
  } catch (const JsonError& e) {
    error = e.what();
  } catch (const Json::parse_error& e) {
    // parse_error is itself a Json::exception, so its handler has to stand before the general one;
    // std::exception comes last and takes what remains, such as a failed allocation.
    error = std::string("not valid JSON: ") + e.what();
  } catch (const Json::exception& e) {
    error = std::string("not usable JSON: ") + e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace ov::tool
