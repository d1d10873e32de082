#pragma once
// ovtool's command line: the command table, the help texts and the dispatch.

#include <string>
#include <vector>

namespace ov::tool {

// Runs one command line (without the program name); returns the exit status.
int RunTool(const std::vector<std::string>& args);

}  // namespace ov::tool
