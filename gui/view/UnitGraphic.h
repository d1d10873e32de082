#pragma once
// Drawing a unit graphic from the unit sheet: cut out, recoloured with one of the
// 64 colour schemes, turned to one of eight facings, drawn with a transparent
// background.
//
// Unit sheet control data:
// - its top-left pixel is the transparent colour;
// - scheme k (0-63) is a 50 x 10 block at (k mod 16 x 50, k div 16 x 10); its colour j
//   (0-9) is the pixel at (k mod 16 x 50 + 5j + 2, k div 16 x 10 + 2). Scheme 0 holds
//   the ten base colours that recolouring replaces.
// A unit of size s has its orthogonal view in the (25s)-pixel square at its graphic
// position and its diagonal view in the square just right of it.

#include <QImage>
#include <QRgb>

// Draws the graphic at sheet position (sourceX, sourceY) into `dest` with its top-left
// corner at (destX, destY); size in squares, colour scheme 0-63, facing 0-7 clockwise in
// steps of 45 degrees (even facings use the orthogonal view, odd ones the diagonal view,
// turned by (facing div 2) x 90 degrees clockwise).
//
// The call with destX == -1 and destY == -1 only resets the colour-scheme table, so the
// next drawing reads it again from its sheet. Otherwise the table is read from `unitSheet`
// at the first drawing after start or a reset, and kept.
//
// Drawing is clipped to `dest` and reads nothing outside `unitSheet`: a negative graphic
// position (no graphic) draws nothing, a cell reaching past the sheet's edge is drawn as far
// as the sheet goes. A scheme outside 0-63 draws the base colours; a facing outside 0-7 is
// taken modulo 8. `dest` is drawn into directly when it is one of the 32-bit RGB formats
// and converted to Format_RGB32 first otherwise.
void DrawUnitGraphic(QImage& dest, const QImage& unitSheet, int destX, int destY, int sourceX,
                     int sourceY, int size, int colourScheme, int facing);

namespace ov {

inline constexpr int kColourSchemes = 64;
inline constexpr int kSchemeColours = 10;

// Marks the process-wide colour-scheme table unread (what DrawUnitGraphic(-1, -1) does).
void ResetColourSchemeTable();
// Whether the table has been read since start or the last reset.
bool ColourSchemeTableRead();

}  // namespace ov
