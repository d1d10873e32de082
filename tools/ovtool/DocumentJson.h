#pragma once
// A document as JSON: what a file of one kind holds, under the document's and
// the records' field names, and the way back. `dump` and `build` are these two
// functions around the document's own readers and writers.

#include <optional>
#include <string>
#include <string_view>

#include "FileKind.h"
#include "JsonCodec.h"

class COVDoc;

namespace ov::tool {

// The file a document came from or goes to: its kind, and for a weapons file
// how many weapon records it holds (a weapons file may hold fewer than 200).
struct FileShape {
  FileKind kind = FileKind::scenario;
  int weaponRecords = 200;
};

// The part of `doc` a file of `shape.kind` holds. The first key, "kind", is the
// file's extension.
Json DocumentToJson(const COVDoc& doc, const FileShape& shape);

// Fills `doc`, a new document, from the text of a dump. Bad JSON, a missing or
// unknown key, or a value outside what the file can store is refused: the result
// is empty and `error` names the key. Never throws; `doc` may be partly filled
// after a refusal.
std::optional<FileShape> DocumentFromJson(std::string_view text, COVDoc& doc, std::string& error);

}  // namespace ov::tool
