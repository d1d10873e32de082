// What every file command of the document shares: the file dialogs and the safe save.
#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

std::optional<std::string> COVDoc::AskForFile(bool save, const std::string& extension,
                                              const std::string& filter, const std::string& member,
                                              const std::string& defaultName,
                                              const std::string& folder) {
  ov::FileDialogRequest request;
  request.save = save;
  request.defaultExtension = extension;
  request.filter = filter;
  if (member.empty())
    request.initialName = defaultName;
  else
    request.initialName = save ? member : ov::FileNamePart(member);
  request.folder = member.empty() ? folder : ov::FolderPart(member);
  return dialogs().ChooseFile(request);
}

bool COVDoc::CommitFile(const std::string& path, CArchive& ar) {
  std::string error;
  if (ov::SaveFile(path, ar.Bytes(), &error)) return true;
  dialogs().ShowMessage(error);
  return false;
}

void COVDoc::OnNewDocument() {
  SetDocumentPath("");
  ClearMode();
}

void COVDoc::SetDocumentPath(const std::string& path) {
  documentPath = path;
  window().SetDocumentPath(path);
}

std::string COVDoc::DocumentTitle() const {
  return documentPath.empty() ? "Untitled" : ov::FileNamePart(documentPath);
}

bool COVDoc::EndFileRead(bool ok, const std::string& path, bool scenario, bool reloadSheets) {
  ComputeSizes();
  // The panels must not offer units or templates the read removed.
  RefreshArmyPanel();
  if (scenario) {
    if (ok && mode == kModeEnding) endingBar().SetEndingBarValues(EndingValues());
    RefreshTemplateSlotInfo();
    if (ok && reloadSheets) reloadPending = 1;
  }
  fieldImageValid = 0;
  if (!ok) dialogs().ShowMessage(FormatErrorText(path));
  if (ok && scenario) view().RefreshView();
  view().UpdateAllViews();
  return ok;
}

void COVDoc::RefreshAfterRestore(bool folderChanged) {
  // The working army is the mode's side, as after a read; what it holds goes into its own
  // side first.
  SelectArmy(mode == kModePickArmyA || mode == kModePlaceArmyA ? 0 : 1);
  // The bitmap sets come from the working folder; nothing else undo restores is drawn from
  // them, so they are read again only when the folder changed.
  EndFileRead(true, std::string(), true, folderChanged);
  // The points line counts the restored army, in Place Army the restored placements.
  if (ov::IsPickArmyMode(mode)) RefreshArmyPanel();
  if (mode == kModePlaceArmyA || mode == kModePlaceArmyB) RefreshPlacedPointsText();
}

void COVDoc::ReadEndingRun(CArchive& ar, ov::EndingRun run) {
  for (int i = run.first; i < run.end; ++i) this->*ov::kEndingFields[i] = ar.ReadInt();
}

void COVDoc::ResetEndingRun(ov::EndingRun run) {
  const ov::EndingSettings defaults;
  for (int i = run.first; i < run.end; ++i)
    this->*ov::kEndingFields[i] = defaults.*ov::kEndingFields[i];
}

void COVDoc::StoreEndingRun(CArchive& ar, ov::EndingRun run) const {
  for (int i = run.first; i < run.end; ++i) ar.WriteInt(this->*ov::kEndingFields[i]);
}
