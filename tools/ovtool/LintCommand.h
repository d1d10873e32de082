#pragma once
// "ovtool lint": the editor's scenario checks over many files, for people and for CI.

#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "checks/Problem.h"

namespace ov::tool {

enum class LintFormat { text, json };

struct LintRequest {
  std::vector<std::string> files;
  LintFormat format = LintFormat::text;
  std::optional<std::string> gameFolder;  // the art checks run only with one
  std::vector<std::string> ignored;       // check ids left out
  bool strict = false;                    // warnings and notes fail too
};

// Reads "FILE... [--format text|json] [--game-folder DIR] [--ignore ID]... [--strict]",
// options in any place. Nothing, with `problem` saying why, on wrong usage.
std::optional<LintRequest> ParseLintArguments(const Arguments& args, std::string& problem);

// What one file gave: its problems, or that it could not be read.
struct LintResult {
  std::string file;
  bool read = false;
  Problems problems;
};

// Checks every file of the request, several at a time; results in the request's order.
std::vector<LintResult> LintFiles(const LintRequest& request);

// The results as the command prints them: one problem a line
// ("FILE:x,y: severity: message [id]") and a summary line, or one JSON array.
std::string LintText(const std::vector<LintResult>& results);
std::string LintJson(const std::vector<LintResult>& results);

// 0 when no file has an error (nor, with `strict`, any problem) and every file was read;
// else 1.
int LintStatus(const std::vector<LintResult>& results, bool strict);

int LintCommand(const Arguments& args);

}  // namespace ov::tool
