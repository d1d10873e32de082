#pragma once
// "ovtool diff": what differs by meaning between two files of one kind.

#include "Commands.h"

namespace ov::tool {

// "A B [--format text|json]": 0 when the files are equal by meaning, 1 when they differ
// or one cannot be read (the reason on standard error), 2 on wrong usage.
int DiffCommand(const Arguments& args);

}  // namespace ov::tool
