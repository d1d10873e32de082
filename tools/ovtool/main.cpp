// ovtool: the editor's data files on the command line. "ovtool --help" tells more.

#include <string>
#include <vector>

#include "Tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ov::tool::RunTool(args);
}
