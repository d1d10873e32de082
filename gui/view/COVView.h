#pragma once
// The battlefield view: the scrolling window beside the mode panel. It shows the field image
// (FieldRenderer) at the document's zoom level, or the army roster in the Pick Army modes,
// and hands mouse input, in field pixels, to the handler of the current mode.
//
// The view owns no scenario data; the document must outlive it.

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "values/Modes.h"
#include "view/ChangeOutlines.h"
#include "view/FieldRenderer.h"

class COVDoc;
class CBitmapSets;

namespace ov {
class FieldInputHandler;
}

class COVView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  COVView(COVDoc& doc, CBitmapSets& sets, QWidget* parent = nullptr);
  ~COVView() override;

  // Repaints everything; the field image is rebuilt first when the document marked it stale.
  void UpdateAllViews();
  // What the view shows and draws with, for dialogs that draw the battlefield their own way.
  COVDoc& Doc() const { return doc_; }
  const CBitmapSets& Sets() const { return sets_; }
  // Draws squares (x, y) to (x + w - 1, y + h - 1) into the field image and copies them to
  // the screen. Squares outside the battlefield are skipped.
  void RedrawSquares(int x, int y, int w, int h);
  // Recomputes the document's sizes, sets the scroll extent, scrolls back to the top-left
  // corner when the document asks for it, and repaints the whole view.
  void RefreshView();
  // The zoom commands "1" to "4" (zoom 0 to 3): the image is kept and shown at the new scale.
  void SetZoom(int zoom);
  // Makes the unit drawing read its colour schemes again from the unit sheet (after the
  // sheets were reloaded).
  // Releases and reloads the four sheets from the document's working folder (with the
  // OriginalFiles fallback), gives the Draw panel its page again and marks the field image
  // stale. Inside a paint the "Could not load" messages wait until the paint is over.
  void ReloadBitmapSets(bool insidePaint = false);
  void ResetUnitGraphicCache();

  // Live drawing for the modes: into the field image, then onto the screen.
  void DrawSquare(int x, int y);
  void DrawPortalMarker(int x, int y);
  void DrawPlacedUnit(int slot);
  void DrawRosterSlot(int slot);
  void DrawRosterCaption(int slot, const std::string& text);

  // The handler that receives the mouse input of document mode `mode` (0-5); null for none.
  // The view does not own it.
  void SetInputHandler(int mode, ov::FieldInputHandler* handler);
  // The same handler for every mode.
  void SetInputHandler(ov::FieldInputHandler* handler);

  // After a mode switch the status pane belongs to the new mode: its text for what lies
  // under the pointer, or "Ready" when the pointer is not over the battlefield.
  void ShowHoverTextAtPointer();
  // The field pixel under viewport position `pos`: plus the scroll position, then ToField.
  QPoint FieldPixelAt(QPoint pos) const;
  // Whether a button press holds the capture, and which button started it (0 left, 1 right).
  bool HoldsCapture() const { return captured_; }
  int dragButton() const { return dragButton_; }
  // A press, its drag and its release are one gesture: the document's steps made during it
  // merge into one. The gesture ends at the release, when a modal window takes the mouse
  // from the view (a dialog the click opened), or here, with the capture, when another
  // command must come first (Undo).
  void EndGesture();
  bool GestureOpen() const { return gesture_; }

  // The outlines of a comparison drawn over the battlefield (not over the roster) until
  // they are cleared with empty ones.
  void SetChangeOutlines(ov::ChangeOutlines outlines);
  const ov::ChangeOutlines& Outlines() const { return changeOutlines_; }
  // Scrolls so that the squares `squares` (in squares) are in the middle of the view, as far
  // as the scroll range allows.
  void ShowSquares(const QRect& squares);

  // Drawn over the field after every paint, on a painter in the whole picture's screen
  // pixels (scroll included), with the area being repainted; none when empty.
  void SetOverlayPainter(std::function<void(QPainter&, const QRect&)> paint) {
    overlayPainter_ = std::move(paint);
  }
  // Repaints the screen pixels `r` of the whole picture (scroll included).
  void UpdatePictureRect(const QRect& r);
  // The whole picture's screen pixels the window shows now.
  QRect VisiblePictureRect() const;

  ov::FieldRenderer& renderer() { return renderer_; }
  const QImage& FieldImage() const { return renderer_.Image(); }

 signals:
  // The status-bar text while the pointer moves.
  void hoverTextChanged(const QString& text);
  // Once, at the view's first show (or first paint, if it is painted unshown), before it
  // paints: the document's first-view initialisation and start-up scenario hang on it.
  void firstUpdate();
  // A gesture ended at its release or by EndGesture.
  void gestureEnded();
  // Field image pixels `r` changed (drawn live, or the whole image rebuilt).
  void fieldImageChanged(const QRect& r);
  // The part of the picture the window shows moved (scroll, zoom or size).
  void visibleAreaChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FirstUpdateOnce();
  void UpdateScrollExtent();
  QPoint ScrollPosition() const;
  void ButtonDown(QMouseEvent* event);
  ov::FieldInputHandler* CurrentHandler() const;
  // Whether live drawing can go into the image; asks for a full repaint when not.
  bool LiveImageReady();
  // Remembers image pixels `r` for copying to the screen at the live scale, and asks for
  // the repaint that does it.
  void CopyToScreen(const QRect& r);
  void PaintLiveCopies(QPainter& painter);

  COVDoc& doc_;
  CBitmapSets& sets_;
  ov::FieldRenderer renderer_;
  std::array<ov::FieldInputHandler*, ov::kModeCount> handlers_{};
  bool firstUpdateDone_ = false;
  bool captured_ = false;
  int dragButton_ = 0;
  bool gesture_ = false;
  // The window whose blocking by a modal window ends the gesture.
  QWidget* watchedWindow_ = nullptr;
  // Image rectangles drawn live since the last paint, copied to the screen pixels that show
  // them in the whole picture.
  std::vector<QRect> liveCopies_;
  ov::ChangeOutlines changeOutlines_;
  std::function<void(QPainter&, const QRect&)> overlayPainter_;
};
