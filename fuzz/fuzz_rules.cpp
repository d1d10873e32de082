/*
 * Loads the input as a rules file into fresh settings each run; a FormatError counts as an
 * ordinary refusal.
 */
#include <vector>

#include "model/CArchive.h"
#include "rules/RulesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ov::RuleSettings rules;
  CArchive ar(std::vector<uint8_t>(data, data + size));
  try {
    ov::LoadRulesFile(rules, ar);
  } catch (const ov::FormatError&) {
  }
  return 0;
}
