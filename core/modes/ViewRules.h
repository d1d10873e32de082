#pragma once
// Small rules the view and the main window follow: the zoom range, which squares are on
// the battlefield, the working folder a blank name stands for, and the terrain changes a
// fresh editor starts with. The widgets call these instead of deciding for themselves.

#include <string>

class COVDoc;

namespace ov {

// The folder the default sheets live in, and the working folder a blank name means.
inline constexpr const char* kOriginalFilesFolder = "OriginalFiles";

// The zoom commands "1" to "4" are levels 0 to 3; anything else is brought into that range.
int ClampZoom(int zoom);

// The scroll position along one axis after the zoom goes from `oldZoom` to `newZoom`, so
// that the field pixel at the middle of a `page` pixels wide window stays in the middle.
// Not limited to the scroll range; the scroll bar does that.
int ScrollKeepingCentre(int oldZoom, int newZoom, int scroll, int page);

// Columns and rows of the battlefield in use, kept within the stored 80 x 80.
int FieldColumns(const COVDoc& doc);
int FieldRows(const COVDoc& doc);
// Square (x, y) lies in the part of the battlefield in use.
bool InField(const COVDoc& doc, int x, int y);

// `name`, or "OriginalFiles" when it is empty.
std::string WorkingFolderOrOriginal(const std::string& name);

// Every terrain type changes into itself until a file says otherwise (the first view's
// starting state).
void TerrainChangesToThemselves(COVDoc& doc);

}  // namespace ov
