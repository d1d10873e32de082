/*
 * Turns a change list into lines of text. ChangeLines walks the list once, sending a run of square
 * changes with the same field to GroupText and any other change to ChangeText; both word the
 * values through ValuesText. Only neighbours are joined, so the list must keep a field's squares
 * together to get one line for them.
 */
#include "compare/ChangeText.h"

#include <array>
#include <vector>

#include "compare/SquareAspect.h"
#include "model/CField.h"

namespace ov {
namespace {

std::string Quoted(const Change& c, const std::string& value) {
  return c.Text() ? "\"" + value + "\"" : value;
}

// Messages are kept apart because each square's text is its own.
bool Groups(const Change& c) {
  return c.section == ChangeSection::squares && c.Field() != "message";
}

// The squares of a group as rectangles, top row first: each grows to the right as far as
// the row goes, then down while the rows below are changed over the whole width.
std::vector<std::array<int, 4>> Rectangles(const ChangeList& changes, std::size_t first,
                                           std::size_t count) {
  // Each marked square ends up in exactly one rectangle. For (3, 4), (4, 4) and (3, 5), row 4
  // grows to x = 4, but row 5 lacks (4, 5), so the first rectangle is (3, 4) to (4, 4) and (3, 5)
  // becomes a second.
  std::vector<char> marked(CField::kSquares, 0);
  auto at = [&marked](int x, int y) -> char& { return marked[std::size_t(y * CField::kSide + x)]; };
  for (std::size_t i = first; i < first + count; ++i) {
    const ChangePlace& p = changes[i].place;
    // A place outside the grid would index past `marked`, so it gets no rectangle, though
    // GroupText still counts it.
    if (CField::Contains(p.x, p.y)) at(p.x, p.y) = 1;
  }
  std::vector<std::array<int, 4>> rects;
  for (int y = 0; y < CField::kSide; ++y) {
    for (int x = 0; x < CField::kSide; ++x) {
      if (!at(x, y)) continue;
      int x1 = x;
      while (x1 + 1 < CField::kSide && at(x1 + 1, y)) ++x1;
      int y1 = y;
      auto rowFull = [&](int row) {
        for (int i = x; i <= x1; ++i)
          if (!at(i, row)) return false;
        return true;
      };
      while (y1 + 1 < CField::kSide && rowFull(y1 + 1)) ++y1;
      // Clearing the covered squares keeps the scan from starting another rectangle inside this
      // one.
      for (int j = y; j <= y1; ++j)
        for (int i = x; i <= x1; ++i) at(i, j) = 0;
      rects.push_back({x, y, x1, y1});
    }
  }
  return rects;
}

std::string GroupText(const ChangeList& changes, std::size_t first, std::size_t count) {
  const Change& head = changes[first];
  std::string text(head.Field());
  text += ": " + std::to_string(count) + (count == 1 ? " square" : " squares");
  const auto rects = Rectangles(changes, first, count);
  if (!rects.empty()) {
    const auto& r = rects.front();
    text += ", ";
    text += ListedSquare(r[0], r[1]);
    if (r[2] != r[0] || r[3] != r[1]) {
      text += '-';
      text += ListedSquare(r[2], r[3]);
    }
    if (rects.size() > 1) text += " and " + std::to_string(rects.size() - 1) + " more";
  }
  // Both stay true for a single square, which then shows its values in full. When the later values
  // differ, the line ends after the squares, with no values.
  bool oneBefore = true, oneAfter = true;
  for (std::size_t i = first + 1; i < first + count; ++i) {
    oneBefore = oneBefore && changes[i].SameBefore(head);
    oneAfter = oneAfter && changes[i].SameAfter(head);
  }
  // Painted over squares of several kinds: what they all became.
  if (oneAfter)
    text += ": " + (oneBefore ? ValuesText(head) : "(mixed) -> " + Quoted(head, head.After()));
  return text;
}

// Used only for changes without a subject, where the field name alone would not tell a rule from
// an ending value.
std::string Prefix(const Change& c) {
  switch (c.section) {
    case ChangeSection::rules:
      return "rule ";
    case ChangeSection::ending:
      return "ending ";
    default:
      return "";
  }
}

}  // namespace

std::string ValuesText(const Change& c) {
  switch (c.kind) {
    case ChangeKind::added:
      return "added (" + c.After() + ")";
    case ChangeKind::removed:
      return "removed (" + c.Before() + ")";
    default:
      break;
  }
  const std::string before = c.Before(), after = c.After();
  if (c.Field() == "position") {
    // These comparisons depend on the exact text "not placed" that the change carries for a unit
    // off the field.
    if (before == "not placed") return "placed at " + after;
    if (after == "not placed") return "taken off the field from " + before;
    return "moved from " + before + " to " + after;
  }
  return Quoted(c, before) + " -> " + Quoted(c, after);
}

std::string ChangeText(const Change& c) {
  if (c.section == ChangeSection::squares) {
    const std::string square = ListedSquare(c.place.x, c.place.y);
    return Groups(c) ? square + ": " + ValuesText(c)
                     : std::string(c.Field()) + " " + square + ": " + ValuesText(c);
  }
  const std::string field(c.Field());
  // These values already read as a phrase, such as "moved from ... to ...", so the field name is
  // left out.
  if (c.kind != ChangeKind::changed || field == "position")
    return c.Subject() + ": " + ValuesText(c);
  if (c.Subject().empty()) return Prefix(c) + field + ": " + ValuesText(c);
  return c.Subject() + ": " + field + " " + ValuesText(c);
}

std::vector<ChangeLine> ChangeLines(const ChangeList& changes) {
  std::vector<ChangeLine> lines;
  // Each branch moves `i` on itself, by one line's change or by the whole run, so `first` and
  // `count` cover the list without gaps or overlaps.
  for (std::size_t i = 0; i < changes.size();) {
    const Change& c = changes[i];
    if (!Groups(c)) {
      lines.push_back({ChangeText(c), i, 1});
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < changes.size() && Groups(changes[end]) && changes[end].Field() == c.Field()) ++end;
    lines.push_back({GroupText(changes, i, end - i), i, end - i});
    i = end;
  }
  return lines;
}

std::string ChangesText(const ChangeList& changes) {
  std::string out;
  for (const ChangeLine& line : ChangeLines(changes)) out += line.text + "\n";
  return out;
}

}  // namespace ov
