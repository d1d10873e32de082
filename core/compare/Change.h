#pragma once
// One difference between two documents, as the comparison finds it. The text listing,
// ovtool's JSON, the picture's outlines and the editor's Compare dock all read the same
// list of these.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

// What a change is about, in the order a designer reads a scenario.
enum class ChangeSection {
  fieldSize,
  squares,
  army,  // an army's name and sound set; `place.side` says which
  units,
  weapons,
  terrain,
  templates,
  texts,  // ammunition names, shot and effect descriptions, the scenario's file names
  rules,
  ending,
};

// Where a change can be seen on the battlefield.
struct ChangePlace {
  enum Kind { none, square, unit };
  Kind kind = none;
  int x = -1, y = -1;  // the square, or the unit's top-left square (-1 when not placed)
  int size = 1;        // squares a side the unit covers
  int side = -1;       // 0 side A, 1 side B, -1 an army file's one army
  int slot = -1;       // the unit's army slot, or the record's table slot

  bool operator==(const ChangePlace&) const = default;
};

// How a value changed: a field of something both documents hold, or a unit that only one
// of them has (its description is then `after` or `before`).
enum class ChangeKind { changed, added, removed };

// A change as the listing words it.
struct ChangeWords {
  // Where the value is in a dump of the file, with army units by slot:
  // "weapons[42].maxRange", "battlefield.message[243]", "armyUnitsA[3].wounds".
  std::string path;
  // What holds the value, as the listing names it: "weapon 42 Heavy Rifle",
  // "A slot 3 Light Tank"; empty for a square and for a value of the document itself.
  std::string subject;
  // The value's name: a record's field name ("maxRange", "movement[1]"), "message" for a
  // square's message, a rule setting's name, an ending value's panel label.
  std::string field;
  // Both values as the listing prints them; text values unquoted (see `text`).
  std::string before, after;
  bool text = false;  // the values are texts, which the listing quotes

  bool operator==(const ChangeWords&) const = default;
};

// A change given in words, or one of a square's numbers (see compare/SquareAspect.h),
// which is put into words only when it is read: comparing two battlefields that differ
// everywhere makes a hundred thousand of these.
class Change {
 public:
  Change(ChangeSection section, ChangeKind kind, ChangeWords words, ChangePlace place = {});
  // The value of `SquareAspects()[aspect]` at square (x, y), both values as the square holds them.
  static Change OfSquare(std::size_t aspect, int x, int y, int32_t before, int32_t after);

  ChangeSection section = ChangeSection::squares;
  ChangeKind kind = ChangeKind::changed;
  ChangePlace place;

  // As in ChangeWords; a square's value is named by its meaning ("terrain", "fog",
  // "setupA") and its path is the stored plane's ("battlefield.areaFlags[243]").
  std::string Path() const;
  const std::string& Subject() const;
  std::string_view Field() const;
  std::string Before() const;
  std::string After() const;
  bool Text() const;
  // Whether this change's earlier (later) value prints as `other`'s does.
  bool SameBefore(const Change& other) const;
  bool SameAfter(const Change& other) const;

  bool operator==(const Change& other) const;

 private:
  Change() = default;
  // Both are squares' numbers of one meaning whose values print apart.
  bool ComparesAsNumbers(const Change& other) const;

  std::shared_ptr<const ChangeWords> words_;  // empty for a square's number
  uint8_t aspect_ = 0;
  int32_t before_ = 0, after_ = 0;
};

using ChangeList = std::vector<Change>;

}  // namespace ov
