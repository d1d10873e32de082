// The Rules menu's Load and Saves As commands.
#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "rules/RulesFile.h"

namespace {
// String copies of the constants, shared by both commands below.
const std::string kRulesFilter(ov::kRulesFileFilter);
const std::string kRulesDefaultName(ov::kRulesFileDefaultName);
const std::string kRulesExtension(ov::kRulesFileExtension);
}  // namespace

// The remembered name changes only after the file is written, so a cancelled or failed save keeps
// the former one.
void COVDoc::OnRulesSaveAs() {
  auto path = AskForFile(true, kRulesExtension, kRulesFilter, rulesFileName, kRulesDefaultName);
  if (!path) return;
  CArchive ar;
  ov::StoreRulesFile(*this, ar);
  std::string error;
  if (!ov::SaveFile(*path, ar.Bytes(), &error)) {
    dialogs().ShowMessage("Could not write " + *path);
    return;
  }
  rulesFileName = *path;
}

void COVDoc::OnRulesLoad() {
  ov::EditCommand command(*this, "Load Rules");
  // Unlike the other open dialogs this one starts at the whole path, as saving does.
  ov::FileDialogRequest request;
  // AskForFile would cut a remembered path down to its file name when opening, so the request is
  // filled in here. With no remembered path the default name is offered.
  request.save = false;
  request.defaultExtension = kRulesExtension;
  request.filter = kRulesFilter;
  request.initialName = rulesFileName.empty() ? kRulesDefaultName : rulesFileName;
  request.folder = ov::FolderPart(rulesFileName);
  auto path = dialogs().ChooseFile(request);
  if (!path) return;
  std::vector<uint8_t> bytes;
  if (ov::ReadFileBytes(*path, bytes) != ov::OpenResult::ok) {
    dialogs().ShowMessage("Could not load " + *path);
    return;
  }
  // From here on the file could be read; what remains to fail is its format, which the catch below
  // turns into a message.
  rulesFileName = *path;
  CArchive ar(std::move(bytes));
  try {
    ov::LoadRulesFile(*this, ar);
  } catch (const ov::FormatError&) {
    dialogs().ShowMessage(FormatErrorText(*path));
  }
}
