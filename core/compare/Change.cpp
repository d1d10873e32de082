/*
 * Holds a difference in one of two forms: shared, immutable words, or a square's aspect index with
 * two raw numbers. Whether words_ is set decides which form each accessor reads. Numbers become
 * text only when an accessor asks, by way of the SquareAspects table.
 */
#include "compare/Change.h"

#include <utility>

#include "compare/SquareAspect.h"
#include "model/CField.h"

namespace ov {

Change::Change(ChangeSection s, ChangeKind k, ChangeWords words, ChangePlace p)
    : section(s),
      kind(k),
      place(p),
      words_(std::make_shared<const ChangeWords>(std::move(words))) {}

// words_ stays empty, which marks this as the number form. The kind stays `changed`.
Change Change::OfSquare(std::size_t aspect, int x, int y, int32_t before, int32_t after) {
  Change c;
  c.section = ChangeSection::squares;
  c.place = {ChangePlace::square, x, y, 1, -1, -1};
  c.aspect_ = static_cast<uint8_t>(aspect);
  c.before_ = before;
  c.after_ = after;
  return c;
}

std::string Change::Path() const {
  if (words_) return words_->path;
  std::string path = "battlefield.";
  path += SquareAspects()[aspect_].plane;
  path += '[';
  path += std::to_string(CField::Index(place.x, place.y));
  path += ']';
  return path;
}

const std::string& Change::Subject() const {
  // Returned by reference, so the empty subject must outlive the call.
  static const std::string none;
  return words_ ? words_->subject : none;
}

std::string_view Change::Field() const {
  return words_ ? std::string_view(words_->field) : SquareAspects()[aspect_].field;
}

std::string Change::Before() const {
  return words_ ? words_->before : SquareAspects()[aspect_].text(before_);
}

std::string Change::After() const {
  return words_ ? words_->after : SquareAspects()[aspect_].text(after_);
}

bool Change::Text() const { return words_ && words_->text; }

bool Change::ComparesAsNumbers(const Change& other) const {
  // Where different numbers can print alike, distinctTexts is false and the callers compare the
  // printed texts instead.
  return !words_ && !other.words_ && aspect_ == other.aspect_ &&
         SquareAspects()[aspect_].distinctTexts;
}

bool Change::SameBefore(const Change& other) const {
  // Comparing numbers avoids building two strings for each pair of squares.
  if (ComparesAsNumbers(other)) return before_ == other.before_;
  if (words_ && other.words_) return words_->before == other.words_->before;
  return Before() == other.Before();
}

bool Change::SameAfter(const Change& other) const {
  if (ComparesAsNumbers(other)) return after_ == other.after_;
  if (words_ && other.words_) return words_->after == other.words_->after;
  return After() == other.After();
}

bool Change::operator==(const Change& other) const {
  if (section != other.section || kind != other.kind || !(place == other.place)) return false;
  // A change in words never equals one in numbers, even if both print the same.
  if (words_ || other.words_) return words_ && other.words_ && *words_ == *other.words_;
  return aspect_ == other.aspect_ && before_ == other.before_ && after_ == other.after_;
}

}  // namespace ov
