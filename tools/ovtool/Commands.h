#pragma once
// ovtool's commands. Each takes its checked arguments and returns the exit status:
// 0 done, 1 a file could not be read or written (said on standard error),
// 2 wrong usage (the caller prints the usage text).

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

// Prints a usage problem ("ovtool: <what>") on standard error; returns kExitUsage.
int UsageProblem(const std::string& what);

}  // namespace ov::tool
