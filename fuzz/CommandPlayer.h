#pragma once
// Plays bytes as a sequence of user commands on a document with the scripted test platform,
// and checks after every command what must always hold: every unit in exactly one of the three
// states (on the field, carried, in reserve), no transport above its capacity, no index outside
// a table, and every change of the document a step of the edit history that undo takes back
// exactly. At the end it undoes every step back to the first state, redoes every step to the
// last, and writes the scenario, reads it and writes it again.
//
// The fuzz target feeds it libFuzzer's input; the tests replay the inputs it found.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ovfuzz {

// The files the editors' import commands are given: valid ones written from the start
// scenario, a damaged one and a missing one, in a folder of their own that goes with the object.
class ImportFiles {
 public:
  ImportFiles();
  ~ImportFiles();
  ImportFiles(const ImportFiles&) = delete;
  ImportFiles& operator=(const ImportFiles&) = delete;

  // Writes the start scenario's tables; call once, before the first Play.
  void WriteFrom(const std::vector<uint8_t>& scenario);
  // The file a file dialog answers with, by the input's choice.
  std::string Choice(int kind, int which) const;

 private:
  std::string folder_;
};

// The template scenario of `gameFolder` with a few units of every kind picked and placed on
// both sides, a transport carrying a rider among them, as scenario bytes.
std::vector<uint8_t> TemplateWithArmies(const std::string& gameFolder);

// What broke, empty when everything held.
struct PlayResult {
  std::vector<std::string> failures;
  int commands = 0;
};

// Plays `data` from the scenario `start` (or from a scenario the input carries, when it
// asks for one and it reads).
PlayResult Play(const std::vector<uint8_t>& start, const ImportFiles& files, const uint8_t* data,
                std::size_t size);

}  // namespace ovfuzz
