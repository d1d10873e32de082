#pragma once
// The one crossing between the files' single-byte text and QString.
// Windows-1252, with Latin-1 for the five bytes that code page leaves undefined,
// so every byte string survives a trip through a widget unchanged.

#include <QString>
#include <string>

namespace ov {

QString ToQString(const std::string& text);
// Characters outside the code page become '?'; text the user typed is checked first
// (CharactersOutsideCodePage, CheckFileText), so that never happens to it.
std::string FromQString(const QString& text);
// The characters of `text` that file text cannot hold (StorableInCp1252), each once, in
// the order they first appear. Empty when all of it can be stored.
QString CharactersOutsideCodePage(const QString& text);
// Message texts mix paths with file text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString MessageToQString(const std::string& text);

}  // namespace ov
