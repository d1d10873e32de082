#pragma once
// One user command for the edit history: open for the lifetime of the object.
//
//   void COVDoc::FillAll() {
//     ov::EditCommand command(*this, "Fill All");
//     ...
//   }
//
// Covering a new command is that one line at its entry point (the document operation, or
// the handler that opens its dialogs); commands opened inside it belong to it.

#include <string>

class COVDoc;

namespace ov {

class EditCommand {
 public:
  // `doc` must outlive the command.
  EditCommand(COVDoc& doc, const std::string& name);
  ~EditCommand();
  EditCommand(const EditCommand&) = delete;
  EditCommand& operator=(const EditCommand&) = delete;

 private:
  COVDoc& doc_;
};

}  // namespace ov
