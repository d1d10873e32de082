#pragma once
// The comparison as lines a designer reads. Changes of one square field (terrain, fog, an
// object's amount, ...) are one line for all their squares, the squares given as
// rectangles ("terrain: 37 squares, (3,4)-(9,6) and 4 more: 12 -> 40", the values shown
// when one value changed into one other everywhere, "(mixed) -> 40" when squares of several
// values all became one); a message, a unit's field, a record's
// field, a rule or an ending value is a line of its own:
//   A slot 3 Light Tank: wounds 12 -> 18
//   weapon 42 Heavy Rifle: maxRange 10 -> 12
//   rule gasStrength: 90 -> 80
// Texts are quoted; "ovtool diff" prints these lines and the Compare dock shows them.

#include <cstddef>
#include <string>
#include <vector>

#include "compare/Change.h"

namespace ov {

// One line of the listing and the changes it stands for: list[first] to list[first + count - 1].
struct ChangeLine {
  std::string text;
  std::size_t first = 0;
  std::size_t count = 1;
};

std::vector<ChangeLine> ChangeLines(const ChangeList& changes);

// The whole listing, a line each, each ending in a line feed; empty when nothing changed.
std::string ChangesText(const ChangeList& changes);

// One change on its own line: for a square "(3,4): 12 -> 40", else as in the listing.
std::string ChangeText(const Change& change);

// "before -> after", texts quoted; for an added or removed unit its description.
std::string ValuesText(const Change& change);

}  // namespace ov
