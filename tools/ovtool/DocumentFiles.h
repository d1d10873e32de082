#pragma once
// Reading a file into a document and writing one out, through the document's
// own file operations, as the editor does.

#include <string>

#include "DocumentJson.h"
#include "FileKind.h"
#include "ToolPlatform.h"

class COVDoc;

namespace ov::tool {

// How many records the tables of a file held, where a file may hold fewer than
// the table's slots.
struct StoredCounts {
  int weapons = 0;
  int terrainTypes = 0;
  int unitTemplates = 0;
};

// Reads the file at `path` of `kind` into `doc`, a new document, the way the
// editor reads it: a scenario as "Open Scenario" does, a table file with the
// default import range, a battlefield file in Draw Battlefield mode, an army or
// placement file in Pick Army A mode (so the units stay as stored: no battlefield
// clean-up, no selection), a rules file as "Load..." does. Every problem has been
// printed by `platform` when this returns false.
//
// Two names change how the document reads, and ovtool reads every file as it is
// stored: a scenario whose path names "TemplateScenario" would keep the document's
// working folder, and the document knows battlefield and army files only by a
// lower-case extension. Such a file is read through a copy under a plain name.
bool ReadDocument(COVDoc& doc, FileKind kind, const std::string& path, ToolPlatform& platform,
                  FileShape* shape = nullptr, StoredCounts* counts = nullptr);

// Why the document cannot be written as a file of `kind` without changing what a
// reader gets back, or empty when it can.
std::string WriteProblem(const COVDoc& doc, FileKind kind);

// Writes `doc` as a file of `shape.kind` to `path` in the newest layout, as the
// editor's save command for that kind does; a failed write leaves any old file as
// it was. An army file takes the working army.
bool WriteDocument(COVDoc& doc, const FileShape& shape, const std::string& path,
                   ToolPlatform& platform);

}  // namespace ov::tool
