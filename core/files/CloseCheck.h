#pragma once
// Unsaved edits are never left behind without a word: before the editor closes and before
// another scenario file replaces the document, the user is asked whether to save them.

#include <string>

class COVDoc;

namespace ov {

// "Save the changes to <title> before closing?"
std::string SaveChangesQuestion(const std::string& title);
// "Save the changes to <title> before opening <file>?"
std::string SaveChangesBeforeOpeningQuestion(const std::string& title, const std::string& file);

// Whether the document's edits may be left now. Without unsaved edits they may, and nothing
// is asked. Otherwise `question` is asked (ov::SaveChangesUi): "Discard" may, "Cancel" may
// not, and "Save" runs "Sa&ve Scenario" and may only when the scenario was written.
bool MayLeaveEdits(COVDoc& doc, const std::string& question);
// Before the editor closes.
bool MayClose(COVDoc& doc);
// Before the scenario at `path` replaces the document.
bool MayOpenScenario(COVDoc& doc, const std::string& path);

}  // namespace ov
