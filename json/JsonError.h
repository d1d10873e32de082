#pragma once
// Why a JSON text could not become a document: the key that was wrong, and how.

#include <stdexcept>
#include <string>

namespace ov::tool {

class JsonError : public std::runtime_error {
 public:
  // `key` is the full path of the value, e.g. "weapons[3].damageStrength";
  // empty for the text as a whole.
  JsonError(std::string key, const std::string& why)
      : std::runtime_error(key.empty() ? why : key + ": " + why), key_(std::move(key)) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace ov::tool
