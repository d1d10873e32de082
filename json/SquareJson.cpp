/*
 * Turns a rectangular block of battlefield squares into JSON text and back, with one array of
 * values per battlefield plane. Both directions go through a temporary CField that holds the block
 * at its source squares, so one walk over the battlefield's field list serves for writing and
 * reading. BlockToText writes the rectangle first and then the planes from SquaresToJson.
 * BlockFromText must set the rectangle in the block before it calls SquaresFromJson, which takes
 * the array lengths and target squares from it.
 */
#include "SquareJson.h"

#include <exception>
#include <type_traits>
#include <variant>

#include "model/RecordFields.h"

namespace ov::tool {
namespace {

constexpr std::string_view kBlockKind = "squares";

// A block's squares in a battlefield of their own, at their source squares, so each plane
// is read and written through the battlefield's own field list and codecs.
CField FieldOf(const FieldBlock& block) {
  CField field;
  const SquareRect& s = block.source;
  for (int i = 0; i < s.width; ++i)
    for (int j = 0; j < s.height; ++j) SetSquare(field, s.x + i, s.y + j, block.At(i, j));
  return field;
}

template <class T>
using Plane = std::array<T, CField::kSquares> CField::*;

// A square's value in a plane, and setting it; the messages have a plane of their own kind.
template <class T>
T ValueAt(const std::array<T, CField::kSquares>& plane, int k) {
  return plane[k];
}
// Returns an owned string so that the type deduced by the callers is std::string, which picks the
// codec that converts to and from UTF-8.
std::string ValueAt(const MessagePlane& plane, int k) { return std::string(plane[k]); }
template <class T>
void SetValueAt(std::array<T, CField::kSquares>& plane, int k, T value) {
  plane[k] = value;
}
void SetValueAt(MessagePlane& plane, int k, const std::string& value) { plane.Set(k, value); }

// Calls f(plane) for a battlefield plane of the field list; other member kinds never occur
// in the battlefield's list.
template <class F>
void VisitPlane(const RecordField<CField>& field, F f) {
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        // The visitor is instantiated for every alternative of the variant, so the test must be
        // made at compile time: f need not compile for other member kinds.
        if constexpr (std::is_same_v<M, Plane<int32_t>> || std::is_same_v<M, Plane<uint8_t>> ||
                      std::is_same_v<M, MessagePlane CField::*>)
          f(member);
      },
      field.member);
}

}  // namespace

std::vector<std::string_view> PlaneNames() {
  std::vector<std::string_view> names;
  for (const RecordField<CField>& f : BattlefieldFieldList()) names.push_back(f.name);
  return names;
}

Json SquaresToJson(const FieldBlock& block) {
  const CField field = FieldOf(block);
  const SquareRect& s = block.source;
  Json out = Json::object();
  for (const RecordField<CField>& f : BattlefieldFieldList())
    VisitPlane(f, [&](auto member) {
      using T = decltype(ValueAt(field.*member, 0));
      // Values run column by column: square (i, j) of the block is value i * height + j. In a
      // block 3 wide and 2 high, square (1, 0) is value 2.
      Json plane = Json::array();
      plane.get_ref<Json::array_t&>().reserve(block.squares.size());
      for (int i = 0; i < s.width; ++i)
        for (int j = 0; j < s.height; ++j)
          plane.push_back(
              Codec<T>::ToJson(ValueAt(field.*member, CField::Index(s.x + i, s.y + j))));
      out[std::string(f.name)] = std::move(plane);
    });
  return out;
}

// Needs block.source to lie inside the battlefield. Keys that are not planes are ignored here, so
// the caller can pass the whole object with its header keys.
void SquaresFromJson(const Json& j, FieldBlock& block, const KeyPath& where) {
  CField field;
  const SquareRect& s = block.source;
  const std::size_t count = std::size_t(s.width) * std::size_t(s.height);
  for (const RecordField<CField>& f : BattlefieldFieldList())
    VisitPlane(f, [&](auto member) {
      using T = decltype(ValueAt(field.*member, 0));
      const std::string key(f.name);
      const KeyPath at = where.Key(f.name);
      if (!j.contains(key)) at.Fail("missing key");
      const Json& plane = j.at(key);
      if (!plane.is_array() || plane.size() != count)
        at.Fail("must be an array of " + std::to_string(count) + " values");
      // k counts in the order SquaresToJson writes, and also gives the array index named when a
      // value is refused.
      std::size_t k = 0;
      for (int i = 0; i < s.width; ++i)
        for (int jj = 0; jj < s.height; ++jj, ++k)
          SetValueAt(field.*member, CField::Index(s.x + i, s.y + jj),
                     Codec<T>::FromJson(plane[k], at.Index(static_cast<long>(k))));
    });
  // Reached only when every plane was read; a refusal throws earlier and leaves the block's
  // squares as they were.
  block = CopyBlock(field, s);
}

std::string BlockToText(const FieldBlock& block) {
  Json out = Json::object();
  out["kind"] = std::string(kBlockKind);
  out["x"] = block.source.x;
  out["y"] = block.source.y;
  out["width"] = block.source.width;
  out["height"] = block.source.height;
  const Json planes = SquaresToJson(block);
  for (auto it = planes.begin(); it != planes.end(); ++it) out[it.key()] = *it;
  return PrettyJson(out);
}

std::optional<FieldBlock> BlockFromText(std::string_view text, std::string& error) {
  try {
    const Json j = Json::parse(text.begin(), text.end());
    const KeyPath root;
    std::vector<std::string_view> names = {"kind", "x", "y", "width", "height"};
    for (std::string_view name : PlaneNames()) names.push_back(name);
    CheckKeys(j, names, root);
    const Json& kind = j.at("kind");
    if (!kind.is_string() || kind.get_ref<const std::string&>() != kBlockKind)
      root.Key("kind").Fail("must be \"squares\"");
    FieldBlock block;
    SquareRect& s = block.source;
    // The size is read before the position because it limits it: with a side of 80, a width of 30
    // allows x from 0 to 50.
    s.width = int(ReadInteger(j.at("width"), root.Key("width"), 1, CField::kSide));
    s.height = int(ReadInteger(j.at("height"), root.Key("height"), 1, CField::kSide));
    s.x = int(ReadInteger(j.at("x"), root.Key("x"), 0, CField::kSide - s.width));
    s.y = int(ReadInteger(j.at("y"), root.Key("y"), 0, CField::kSide - s.height));
    SquaresFromJson(j, block, root);
    return block;
  } catch (const JsonError& e) {
    // JsonError and parse_error both derive from std::exception, so their handlers must come
    // before the general one.
    error = e.what();
  } catch (const Json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace ov::tool
