#pragma once
// The field image: an off-screen picture of the whole battlefield at 25 pixels per square
// with the overlays of the current mode (or, in the Pick Army modes, the 375 x 2375 army
// roster), built from the document and the bitmap sets, and how it is shown at a zoom level.
//
// The renderer owns the one image and nothing of the scenario. It rebuilds the image when the
// document marks it stale (`fieldImageValid` 0) or when the image no longer has the shape the
// mode needs; single-square drawing routines update it in place and tell the caller which
// field pixels changed, so the view can copy just those to the screen.
//
// Nothing here indexes outside the battlefield planes, the army slots or the sheets: squares
// outside the field, terrain indexes outside 0-999, unset graphic positions and sheets that
// failed to load draw nothing, or black where a tile would be.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "model/Geometry.h"

class COVDoc;
class CArmy;
class CBitmapSets;
class QPainter;

namespace ov {

class FieldRenderer {
 public:
  static constexpr int kSquare = ov::kSquarePixels;
  static constexpr int kRosterWidth = ov::kRosterWidth;
  static constexpr int kRosterHeight = ov::kRosterHeight;
  static constexpr int kRosterCellWidth = ov::kRosterCellWidth;
  static constexpr int kRosterCellHeight = ov::kRosterCellHeight;
  static constexpr int kRosterSlots = ov::kRosterSlots;

  // Colours of the field image.
  static constexpr QRgb kRed = qRgb(175, 0, 0);        // buildings, ending frames, portal target
  static constexpr QRgb kTeal = qRgb(0, 150, 150);     // fog hatch
  static constexpr QRgb kBlue = qRgb(0, 0, 175);       // setup area A, side A objectives
  static constexpr QRgb kCyan = qRgb(0, 175, 175);     // setup area B, side B objectives, recover
  static constexpr QRgb kMint = qRgb(100, 255, 175);   // objects, victory points
  static constexpr QRgb kLime = qRgb(175, 255, 100);   // messages
  static constexpr QRgb kGreen = qRgb(0, 175, 0);      // portal source
  static constexpr QRgb kDarkBlue = qRgb(0, 0, 150);   // portal line
  static constexpr QRgb kBlack = qRgb(0, 0, 0);        // grid, background, letters
  static constexpr QRgb kWhite = qRgb(255, 255, 255);  // roster
  static constexpr QRgb kMagenta = qRgb(255, 0, 255);  // roster caption strip

  // Objectives A1, A2, B1, B2, recover, victory points A and B.
  static constexpr int kEndingMarkKinds = 7;

  FieldRenderer(COVDoc& doc, const CBitmapSets& sets);

  // What a picture of the battlefield shows over the terrain, besides both armies.
  enum class PictureMarks {
    none,    // a clean picture
    draw,    // the Draw Battlefield tools' marks, all at once
    ending,  // the Specify Ending marks
  };
  struct PictureOptions {
    PictureMarks marks = PictureMarks::none;
    bool grid = false;
  };

  const QImage& Image() const { return image_; }

  // The Pick Army modes show the roster instead of the battlefield.
  bool RosterMode() const;
  // The image matches the document: not marked stale and shaped for the current mode.
  bool ImageCurrent() const;
  // Rebuilds the image unless it is current. True when it was rebuilt.
  bool EnsureImage();
  // Replaces the image by a new one drawn from the document, and marks it valid.
  void Rebuild();

  // Replaces the image by a picture of the battlefield in use, for showing outside the editor,
  // drawn by the same routines as the field image: every square's tile, the grid frames when
  // asked for, the marks of `options.marks` and then the placed units of both sides with their
  // stance marks. The document's mode, tool and display flags play no part. The field image
  // is marked stale, so a view sharing this renderer draws its own again.
  void RebuildPicture(const PictureOptions& options);
  // The image at zoom level `zoom` (0-3), scaled the way the view shows it.
  QImage Scaled(int zoom) const;

  // Shows the image on `painter`, whose coordinates are the view's scrolled screen pixels,
  // for the area `area` that is to be repainted; rebuilds it first when it is stale. True
  // when it was rebuilt (the whole image was then drawn). Any area shows exactly the pixels
  // the whole picture has there (ShownFieldPixel), so the grid is seen at every zoom level.
  bool PaintField(QPainter& painter, const QRect& area);
  // Shows image pixels `r` (drawn live) at the screen pixels the whole picture gives them.
  void PaintImagePart(QPainter& painter, const QRect& r) const;

  // The single-square drawing routines. Each draws into the image when it is current and
  // returns the rectangle of image pixels it changed (empty when it drew nothing); a stale
  // image is left for the next rebuild.
  QRect DrawSquare(int x, int y);
  // Draw mode only: the portal source mark, and the target mark and line when the square
  // has a portal.
  QRect DrawPortalMarker(int x, int y);
  // Place Army modes: a unit of the working army (slot 0-249) with its stance marks.
  QRect DrawPlacedUnit(int slot);
  // Pick Army modes: roster slot 0-124.
  QRect DrawRosterSlot(int slot);
  QRect DrawRosterCaption(int slot, const QString& text);

  // The screen pixels (scroll included) that show image pixels `r` at the current zoom:
  // from FirstShownPixel of its first pixel to before that of the pixel after its last, so
  // a square is copied from ToScreen(p) to ToScreen(p + 25); unscaled for the roster.
  QRect ToScreenRect(const QRect& r) const;

  // Where a unit's graphic is cut from for `stance`: its own position, or its template's
  // when its own is unset (x = -1).
  QPoint GraphicPosition(const CArmy& unit, int stance) const;

  // Battlefield squares in use, limited to the 80 x 80 the planes hold.
  int Columns() const;
  int Rows() const;

 private:
  // The passes of a rebuild.
  void PaintSquares();
  // `waitingEnd`: also the first end of a portal still waiting for its second.
  void PaintPortalMarkers(bool waitingEnd);
  // The units of `army`: the working army, or side A or B as it is now.
  void PaintPlacedUnits(int army);
  void PaintStanceMarks(int army);
  void PaintRoster();

  void DrawSquareAt(int x, int y);
  void DrawTerrainTile(int x, int y);
  void DrawGridFrame(int x, int y);
  // The mark of Draw mode tool `layer` (`drawLayer`) on square (x, y).
  void DrawToolMark(int x, int y, int layer);
  void DrawEndingMarks(int x, int y);
  // Ending mark `kind` (0-6) as it is drawn: its colour with its letter.
  const QImage& EndingMarkBlock(int kind);
  QRect DrawPortalMarkerAt(int x, int y);
  QRect DrawPlacedUnitAt(const CArmy* unit);
  void DrawStanceMarks(const CArmy& unit);
  QRect DrawRosterSlotAt(int slot);
  // A centred black letter in the rectangle with first pixel (x0, y0) and last (x1, y1).
  void DrawLetter(QChar letter, int x0, int y0, int x1, int y1);
  const QImage& LetterMask(QChar letter, int w, int h);
  static constexpr int kWorkingArmy = -1, kSideA = 0, kSideB = 1;
  const CArmy* WorkingUnit(int slot) const { return ArmyUnit(kWorkingArmy, slot); }
  // Slot 0-249 of `army`; while a side is the working army, its units are held there.
  const CArmy* ArmyUnit(int army, int slot) const;
  // Draws screen pixels `area` of the image shown at `zoom` (ShownFieldPixel).
  void DrawShown(QPainter& painter, const QRect& area, int zoom) const;
  const QImage& TerrainSheet();

  COVDoc& doc_;
  const CBitmapSets& sets_;
  QImage image_;
  bool imageIsRoster_ = false;
  std::map<std::tuple<char16_t, int, int>, QImage> letterMasks_;
  std::array<QImage, kEndingMarkKinds> endingMarkBlocks_;
  QImage terrainSheet32_;  // the terrain sheet in 32-bit form, when it is stored otherwise
  qint64 terrainSheetKey_ = 0;
};

}  // namespace ov
