#pragma once
// Stored values to JSON and back. Every value keeps its stored form: bytes as
// bytes (biased ones too), flags as their bytes, per-stance values as two-element
// arrays. Reading back checks the JSON type and the stored range, and names the
// key of any value it refuses.
//
// A record is described once, by a table of fields (name and member); the same
// table writes a record to JSON and reads it back, so the two directions cannot
// drift apart.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "JsonError.h"
#include "model/MessagePlane.h"

namespace ov::tool {

// Objects keep their keys in table order.
using Json = nlohmann::ordered_json;

// Where a value sits in the JSON text: a key of an object or an index of an
// array, below its parent. Rendered only when a value is refused.
struct KeyPath {
  const KeyPath* parent = nullptr;
  std::string_view key;
  long index = -1;

  KeyPath Key(std::string_view k) const { return {this, k, -1}; }
  KeyPath Index(long i) const { return {this, {}, i}; }
  std::string Text() const;
  [[noreturn]] void Fail(const std::string& why) const { throw JsonError(Text(), why); }
};

// Single-byte text (the files' code page) as UTF-8, and back. The five bytes the
// code page leaves undefined stand for the code points of the same number, so
// every byte string survives the trip. FromUtf8 refuses a character the code
// page cannot hold.
std::string ToUtf8(std::string_view bytes);
std::string FromUtf8(std::string_view utf8, const KeyPath& where);

// An integer in lo..hi, or the key is refused.
int64_t ReadInteger(const Json& j, const KeyPath& where, int64_t lo, int64_t hi);

template <class T>
struct Codec;

template <class T>
requires std::is_integral_v<T>
struct Codec<T> {
  static Json ToJson(T v) { return v; }
  static T FromJson(const Json& j, const KeyPath& where) {
    return static_cast<T>(
        ReadInteger(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
};

template <>
struct Codec<std::string> {
  static Json ToJson(const std::string& v) { return ToUtf8(v); }
  static std::string FromJson(const Json& j, const KeyPath& where) {
    if (!j.is_string()) where.Fail("must be a string");
    return FromUtf8(j.get_ref<const std::string&>(), where);
  }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static Json ToJson(const std::array<T, N>& v) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(N);
    for (const T& e : v) out.push_back(Codec<T>::ToJson(e));
    return out;
  }
  static std::array<T, N> FromJson(const Json& j, const KeyPath& where) {
    if (!j.is_array() || j.size() != N)
      where.Fail("must be an array of " + std::to_string(N) + " values");
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i)
      out[i] = Codec<T>::FromJson(j[i], where.Index(static_cast<long>(i)));
    return out;
  }
};

// The battlefield's messages, as the array of their texts in square order.
template <>
struct Codec<MessagePlane> {
  static Json ToJson(const MessagePlane& v) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(MessagePlane::kSquares);
    for (int i = 0; i < MessagePlane::kSquares; ++i) out.push_back(ToUtf8(std::string(v[i])));
    return out;
  }
  static MessagePlane FromJson(const Json& j, const KeyPath& where) {
    constexpr int n = MessagePlane::kSquares;
    if (!j.is_array() || j.size() != std::size_t{n})
      where.Fail("must be an array of " + std::to_string(n) + " values");
    MessagePlane out;
    for (int i = 0; i < n; ++i)
      out.Set(i, Codec<std::string>::FromJson(j[i], where.Index(static_cast<long>(i))));
    return out;
  }
};

// The std::array a type is built on, for types that add no more than their own comparison
// (the records' per-stance pairs): they read and write as that array.
template <class T, std::size_t N>
std::array<T, N> ArrayBaseOf(const std::array<T, N>&);

template <class A>
concept BuiltOnArray = requires(const A& a) {
  ArrayBaseOf(a);
}
&&!std::is_same_v<A, decltype(ArrayBaseOf(std::declval<const A&>()))>;

template <class A>
requires BuiltOnArray<A>
struct Codec<A> {
  using Base = decltype(ArrayBaseOf(std::declval<const A&>()));
  static Json ToJson(const A& v) { return Codec<Base>::ToJson(v); }
  static A FromJson(const Json& j, const KeyPath& where) {
    A out{};
    static_cast<Base&>(out) = Codec<Base>::FromJson(j, where);
    return out;
  }
};

// One named value of a record R.
template <class R>
struct Field {
  std::string_view name;
  std::function<Json(const R&)> get;
  std::function<void(const Json&, R&, const KeyPath&)> set;
};

template <class R>
using FieldTable = std::vector<Field<R>>;

// A member stored in its own type's whole range. `Base` may be a base class of R.
template <class R, class Base, class T>
Field<R> Member(std::string_view name, T Base::*member) {
  return {
      name, [member](const R& r) { return Codec<T>::ToJson(r.*member); },
      [member](const Json& j, R& r, const KeyPath& at) { r.*member = Codec<T>::FromJson(j, at); }};
}

// An int member that only lo..hi may hold (what the readers take back unchanged).
template <class R, class Base>
Field<R> Ranged(std::string_view name, int32_t Base::*member, int32_t lo, int32_t hi) {
  return {name, [member](const R& r) { return Json(r.*member); },
          [member, lo, hi](const Json& j, R& r, const KeyPath& at) {
            r.*member = static_cast<int32_t>(ReadInteger(j, at, lo, hi));
          }};
}

// The record's fields as one JSON object, in table order.
template <class R>
Json ToJson(const FieldTable<R>& table, const R& r) {
  Json out = Json::object();
  for (const Field<R>& f : table) out[std::string(f.name)] = f.get(r);
  return out;
}

// Refuses anything but an object holding exactly the table's keys.
void CheckKeys(const Json& j, const std::vector<std::string_view>& names, const KeyPath& where);

template <class R>
std::vector<std::string_view> NamesOf(const FieldTable<R>& table) {
  std::vector<std::string_view> names;
  for (const Field<R>& f : table) names.push_back(f.name);
  return names;
}

// Every field of the table from the object; nothing more, nothing less.
template <class R>
void FromJson(const FieldTable<R>& table, const Json& j, R& r, const KeyPath& where) {
  CheckKeys(j, NamesOf(table), where);
  for (const Field<R>& f : table) {
    const std::string key(f.name);
    f.set(j.at(key), r, where.Key(f.name));
  }
}

// JSON laid out for reading and diffing: a key a line; short arrays of plain
// values on one line, battlefield planes 80 values a line.
std::string PrettyJson(const Json& j);

}  // namespace ov::tool
