// What every file command of the document shares: the file dialogs and the safe save.
#include "files/FileAccess.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

std::optional<std::string> COVDoc::AskForFile(bool save, const std::string& extension,
                                              const std::string& filter, const std::string& member,
                                              const std::string& defaultName) {
  ov::FileDialogRequest request;
  request.save = save;
  request.defaultExtension = extension;
  request.filter = filter;
  if (member.empty())
    request.initialName = defaultName;
  else
    request.initialName = save ? member : ov::FileNamePart(member);
  return dialogs().ChooseFile(request);
}

bool COVDoc::CommitFile(const std::string& path, CArchive& ar) {
  std::string error;
  if (ov::SaveFile(path, ar.Bytes(), &error)) return true;
  dialogs().ShowMessage(error);
  return false;
}
