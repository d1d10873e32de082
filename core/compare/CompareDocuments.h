#pragma once
// The comparison of two documents by meaning: what a designer changed between an earlier
// and a later version of a file, in the order a scenario is read (field size, squares,
// each side's army and units, the weapon, terrain and template records, the text tables,
// the rule settings, the ending values). Plain functions over the documents; they change
// nothing.
//
// Records are compared field by field under their stored names (model/RecordFields.h);
// array fields are compared element by element ("movement[1]", "slotWeapon[2][0]").
// Values are given as the dump prints them: stored numbers, texts as they are.

#include "compare/Change.h"
#include "values/Slots.h"

class COVDoc;
class CField;

namespace ov {

// The parts of a document a comparison reads: those the compared files hold, since what
// a file does not hold keeps a new document's values (a new document names its armies at
// random).
enum ComparedPart : unsigned {
  kCompareField = 1u << 0,      // the field size, the squares and the ending values
  kCompareSides = 1u << 1,      // both sides' armies
  kCompareArmy = 1u << 2,       // the working army alone, as an army file holds it
  kCompareWeapons = 1u << 3,    // the weapons, ammunition names, shot and effect descriptions
  kCompareTerrain = 1u << 4,    // the terrain types
  kCompareTemplates = 1u << 5,  // the unit templates
  kCompareRules = 1u << 6,      // the rule settings and texts
  kCompareFileNames = 1u << 7,  // the working folder and the story file's name
  kCompareScenario = kCompareField | kCompareSides | kCompareWeapons | kCompareTerrain |
                     kCompareTemplates | kCompareRules | kCompareFileNames,
};

// Every difference from `before` to `after` in `parts`. A side that is the working army of
// its document is read from the working army, which holds its latest state.
ChangeList CompareDocuments(const COVDoc& before, const COVDoc& after,
                            unsigned parts = kCompareScenario);

// The parts on their own, appending to `out`.
void CompareBattlefield(const CField& before, const CField& after, ChangeList& out);
// Side 0 A, 1 B, or -1 for an army file's army.
void CompareArmySlots(const ArmySlots& before, const ArmySlots& after, int side, ChangeList& out);

}  // namespace ov
