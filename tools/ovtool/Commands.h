#pragma once
// ovtool's commands. Each takes its checked arguments and returns the exit status:
// 0 done, 1 a file could not be read or written (said on standard error),
// 2 wrong usage (the caller prints the usage text).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ov::tool {

enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

using Arguments = std::vector<std::string>;

int InfoCommand(const Arguments& args);
int CheckCommand(const Arguments& args);
int UpgradeCommand(const Arguments& args);
int ReportCommand(const Arguments& args);
int ExtractCommand(const Arguments& args);
int DumpCommand(const Arguments& args);
int BuildCommand(const Arguments& args);

// One option of a command line, written "--name=value" or "--name value".
struct Option {
  std::string name;                  // the argument up to its '=', or the whole argument
  std::optional<std::string> value;  // what follows the '=' of "--name=value"
};
// Splits "--name=value"; any other argument is its own name, with no value.
Option SplitOption(const std::string& arg);
// Gives `option` its value: the one written with it, else the next argument, moving `i`
// past it. False, with "<command>: <name> needs a value" in `problem`, when there is none.
bool TakeOptionValue(const Arguments& args, std::size_t& i, Option& option, const char* command,
                     std::string& problem);

// Prints a usage problem ("ovtool: <what>") on standard error; returns kExitUsage.
int UsageProblem(const std::string& what);

}  // namespace ov::tool
