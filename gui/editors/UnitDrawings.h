#pragma once
// The three drawings of the unit editors, at their places in the dialog's client area:
// the firing arc of the current weapon slot, the viewing angle with the unit's picture
// over it, and the weapon's square in the unit's footprint. The firing arc and the viewing
// angle sit at positions scaled by the display scale factors, and so does the placement
// (at a scale of 1 it is where it always was; unscaled, it would cover the controls beside it
// on a larger display).

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace ov {

// The colours of the drawings.
inline const QColor kArcGreen{0, 150, 0};
inline const QColor kViewGrey{150, 150, 150};
inline const QColor kPlacementPurple{100, 0, 100};

// The firing-arc disc: radius 50 around scaled (530, 275). The arc from direction `start`
// clockwise to `end` (0 north .. 7 north-west) green, the rest black; equal directions
// give a green disc.
void DrawFiringArc(QPainter& painter, int start, int end);
QRect FiringArcRect();

// The viewing-angle disc of the template editor: radius 45 around scaled (248, 115); and
// the army unit editor's: nested ellipses in the scaled box (205, 70)-(290, 160). The
// wedge of `angle` degrees (0, 45 .. 360) green, the rest grey; an angle off the steps
// shows no wedge.
enum class ViewingDisc { kTemplate, kArmyUnit };
void DrawViewingAngle(QPainter& painter, int angle, ViewingDisc disc);
QRect ViewingAngleRect();
// The top-left corner of the unit picture drawn over the disc, for a unit of `size`.
QPoint ViewingGraphicCorner(int size);

// The footprint square scaled (385, 240)-(455, 310) black, with the square of `placement` in a
// unit of `size` purple.
void DrawPlacement(QPainter& painter, int size, int placement);
QRect PlacementRect();

// All three, and the picture (sheet position `graphic`, colour scheme `scheme`, facing
// north) over the viewing angle, into `client`, an image of the dialog's client area.
struct UnitDrawingState {
  int arcStart = 0;
  int arcEnd = 0;
  int viewingAngle = 0;
  ViewingDisc disc = ViewingDisc::kTemplate;
  int size = 1;
  int placement = 0;
  QPoint graphic{-1, -1};
  int scheme = 0;
};
void DrawUnitDrawings(QImage& client, const UnitDrawingState& state, const QImage& unitSheet);
// The part of the client area the drawings cover.
QRect UnitDrawingsRect();

}  // namespace ov
