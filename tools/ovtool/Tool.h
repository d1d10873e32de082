#pragma once
// ovtool's command line: the command table, the help texts and the dispatch.

#include <string>
#include <string_view>
#include <vector>

namespace ov::tool {

// Runs one command line (without the program name); returns the exit status.
int RunTool(const std::vector<std::string>& args);

// "Usage: ovtool COMMAND ARGUMENTS\n" for a command of the table; empty for another name.
std::string UsageLineOf(std::string_view command);

}  // namespace ov::tool
