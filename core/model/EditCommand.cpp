/*
 * Ties the history's Begin and End to scope, so early returns close too.
 */
#include "model/EditCommand.h"

#include "model/COVDoc.h"

namespace ov {

EditCommand::EditCommand(COVDoc& doc, const std::string& name) : doc_(doc) {
  doc_.history.Begin(name);
}

EditCommand::~EditCommand() { doc_.history.End(); }

}  // namespace ov
