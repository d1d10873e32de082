#include "files/CloseCheck.h"

#include "model/COVDoc.h"

namespace ov {

std::string SaveChangesQuestion(const std::string& title) {
  return "Save the changes to " + title + " before closing?";
}

bool MayClose(COVDoc& doc, const std::function<CloseAnswer()>& ask) {
  if (!doc.history.HasUnsavedChanges()) return true;
  switch (ask()) {
    case CloseAnswer::discard:
      return true;
    case CloseAnswer::cancel:
      return false;
    case CloseAnswer::save:
      break;
  }
  // A template read gives the document no file of its own (its caption stays "Untitled"),
  // so saving over the template the editor starts from is asked for, never done silently.
  if (doc.scenarioFileName.empty() || doc.scenarioFileName.find("Template") != std::string::npos)
    doc.OnSaveScenarioAs();
  else
    doc.OnSaveScenario();
  return !doc.history.HasUnsavedChanges();
}

}  // namespace ov
