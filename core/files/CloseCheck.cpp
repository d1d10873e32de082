/*
 * Decides whether unsaved edits may be left behind. Closing and opening each build their own
 * question from the document title, then hand it to one shared check that asks, and saves if told
 * to.
 */
#include "files/CloseCheck.h"

#include "model/COVDoc.h"

namespace ov {

std::string SaveChangesQuestion(const std::string& title) {
  return "Save the changes to " + title + " before closing?";
}

std::string SaveChangesBeforeOpeningQuestion(const std::string& title, const std::string& file) {
  return "Save the changes to " + title + " before opening " + file + "?";
}

bool MayLeaveEdits(COVDoc& doc, const std::string& question) {
  if (!doc.history.HasUnsavedChanges()) return true;
  switch (doc.saveChanges().AskSaveChanges(question)) {
    case SaveChangesAnswer::discard:
      return true;
    case SaveChangesAnswer::cancel:
      return false;
    case SaveChangesAnswer::save:
      break;
  }
  // The save command's outcome is read from the history: if the edits still count as unsaved
  // afterwards, leaving is refused.
  doc.OnSaveScenario();
  return !doc.history.HasUnsavedChanges();
}

bool MayClose(COVDoc& doc) { return MayLeaveEdits(doc, SaveChangesQuestion(doc.DocumentTitle())); }

bool MayOpenScenario(COVDoc& doc, const std::string& path) {
  return MayLeaveEdits(doc,
                       SaveChangesBeforeOpeningQuestion(doc.DocumentTitle(), FileNamePart(path)));
}

}  // namespace ov
