#pragma once
// Closing the editor with unsaved edits: the question, and what each answer does.

#include <functional>
#include <string>

class COVDoc;

namespace ov {

enum class CloseAnswer { save, discard, cancel };

// "Save the changes to <title> before closing?"
std::string SaveChangesQuestion(const std::string& title);

// Whether the editor may close now. Without unsaved edits it may, and `ask` is not called.
// Otherwise `ask` chooses: "Discard" closes, "Cancel" stays, and "Save" runs the scenario save
// ("Save As" when the scenario has no file of its own yet, a template's included) and closes
// only when the scenario was written.
bool MayClose(COVDoc& doc, const std::function<CloseAnswer()>& ask);

}  // namespace ov
