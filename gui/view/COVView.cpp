/*
 * Shows the field image in a scrolling viewport and turns mouse events into calls, in field
 * pixels, on the current mode's handler. Live drawing goes into the renderer's image at once,
 * while the changed rectangles wait in liveCopies_ until paintEvent copies them to the screen; a
 * full repaint makes that list needless and empties it. Scroll values are screen pixels at the
 * document's zoom, so the sizes are computed first, then the scroll ranges, then the bar values. A
 * button press opens a gesture in the document's history, and the release, a modal window or
 * EndGesture closes it.
 */
#include "view/COVView.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/CommandNames.h"
#include "modes/ViewRules.h"
#include "view/CBitmapSets.h"
#include "view/FieldInputHandler.h"
#include "view/UnitGraphic.h"

namespace {
// Beyond this many live rectangles waiting for one paint, the whole view is repainted instead.
constexpr size_t kMaxLiveCopies = 512;
}  // namespace

COVView::COVView(COVDoc& doc, CBitmapSets& sets, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), sets_(sets), renderer_(doc, sets) {
  // Without tracking, Qt sends move events only while a button is down, and the hover text would
  // stand still.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  // The right button belongs to the modes (erase, editors), never to a context menu.
  viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

COVView::~COVView() = default;

// ---- Updating ------------------------------------------------------------------

void COVView::UpdateAllViews() {
  // The full repaint shows the whole image, live changes included, so copying the rectangles too
  // would draw them twice.
  liveCopies_.clear();
  viewport()->update();
}

void COVView::RefreshView() {
  // The scroll extent is taken from the document's view width and height, so these must be up to
  // date first.
  doc_.ComputeSizes();
  UpdateScrollExtent();
  // The request is good for one refresh; it is cleared so that later refreshes keep the user's
  // scroll position.
  if (doc_.scrollToOrigin) {
    doc_.scrollToOrigin = 0;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
  }
  UpdateAllViews();
  emit visibleAreaChanged();
}

void COVView::SetZoom(int zoom) {
  // The square in the middle of the window stays there.
  const int before = doc_.zoom;
  const int after = ov::ClampZoom(zoom);
  const QSize page = viewport()->size();
  // Both positions are worked out from the old bar values before the ranges change, because a
  // shrinking range would clamp those values and lose the centre.
  const int x =
      ov::ScrollKeepingCentre(before, after, horizontalScrollBar()->value(), page.width());
  const int y = ov::ScrollKeepingCentre(before, after, verticalScrollBar()->value(), page.height());
  doc_.zoom = after;
  doc_.ComputeSizes();
  UpdateScrollExtent();
  // Set only after the new ranges are in place, since a bar clamps its value to the range it has
  // at that moment.
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  UpdateAllViews();
  emit visibleAreaChanged();
}

void COVView::ResetUnitGraphicCache() {
  // The call is made for its effect on the colour schemes the unit drawing keeps, not for a
  // picture: its target is an empty image that is thrown away.
  QImage none;
  DrawUnitGraphic(none, sets_.unitSheet, -1, -1, 0, 0, 0, 0, 0);
}

void COVView::UpdateScrollExtent() {
  const QSize page = viewport()->size();
  QScrollBar* bars[2] = {horizontalScrollBar(), verticalScrollBar()};
  const int extent[2] = {doc_.viewWidth, doc_.viewHeight};
  const int pageSize[2] = {page.width(), page.height()};
  for (int i = 0; i < 2; ++i) {
    // The last scroll position shows the far edge of the picture at the edge of the window: 1000
    // pixels in a 400-pixel page scroll from 0 to 600. A picture smaller than the page gets the
    // range 0 to 0.
    bars[i]->setRange(0, std::max(0, extent[i] - pageSize[i]));
    bars[i]->setPageStep(std::max(1, pageSize[i]));
    // One step is a hundredth of the picture, 25 pixels for 2500; the lower bound of 1 keeps
    // pictures under 100 pixels scrollable.
    bars[i]->setSingleStep(std::max(1, extent[i] / 100));
  }
}

QPoint COVView::ScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void COVView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollExtent();
  emit visibleAreaChanged();
}

// The distances are ignored because the whole viewport is painted again at the new position
// instead of being shifted.
void COVView::scrollContentsBy(int, int) {
  UpdateAllViews();
  emit visibleAreaChanged();
}

void COVView::UpdatePictureRect(const QRect& r) {
  // Picture pixels become viewport pixels by taking off the scroll position: with the bar at 500,
  // picture column 700 is viewport column 200.
  if (!r.isEmpty()) viewport()->update(r.translated(-ScrollPosition()));
}

QRect COVView::VisiblePictureRect() const { return QRect(ScrollPosition(), viewport()->size()); }

// ---- Live drawing -------------------------------------------------------------------

bool COVView::LiveImageReady() {
  if (renderer_.ImageCurrent()) return true;
  // A stale image is rebuilt, and shown whole, at the next paint.
  UpdateAllViews();
  return false;
}

void COVView::CopyToScreen(const QRect& r) {
  if (r.isEmpty()) return;
  if (liveCopies_.size() >= kMaxLiveCopies) {
    UpdateAllViews();
    return;
  }
  // The list and the signal carry image pixels, while the update below needs the same area scaled
  // to the zoom and moved by the scroll position.
  liveCopies_.push_back(r);
  emit fieldImageChanged(r);
  viewport()->update(renderer_.ToScreenRect(r).translated(-ScrollPosition()));
}

// Clips the block to the battlefield before drawing: x = -2 with w = 5 leaves columns 0 to 2. The
// far edges are added in 64 bits, so a large x and w cannot overflow.
void COVView::RedrawSquares(int x, int y, int w, int h) {
  if (!LiveImageReady()) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min<int64_t>(int64_t{x} + w, renderer_.Columns());
  const int y1 = std::min<int64_t>(int64_t{y} + h, renderer_.Rows());
  for (int i = x0; i < x1; ++i)
    for (int j = y0; j < y1; ++j) CopyToScreen(renderer_.DrawSquare(i, j));
}

void COVView::DrawSquare(int x, int y) { RedrawSquares(x, y, 1, 1); }

// As in the drawing methods below, the image is checked first: drawing into a stale one would be
// wasted, as the next paint rebuilds it.
void COVView::DrawPortalMarker(int x, int y) {
  if (LiveImageReady()) CopyToScreen(renderer_.DrawPortalMarker(x, y));
}

void COVView::DrawPlacedUnit(int slot) {
  if (LiveImageReady()) CopyToScreen(renderer_.DrawPlacedUnit(slot));
}

void COVView::DrawRosterSlot(int slot) {
  if (LiveImageReady()) CopyToScreen(renderer_.DrawRosterSlot(slot));
}

void COVView::DrawRosterCaption(int slot, const std::string& text) {
  if (LiveImageReady()) CopyToScreen(renderer_.DrawRosterCaption(slot, ov::ToQString(text)));
}

// ---- Painting ----------------------------------------------------------------------

void COVView::FirstUpdateOnce() {
  if (firstUpdateDone_) return;
  // Set before the signal goes out, so a receiver that causes a show or paint event cannot start
  // the first update again.
  firstUpdateDone_ = true;
  emit firstUpdate();
  // The receivers may fill the document, so its sizes are taken only after they return.
  doc_.ComputeSizes();
  UpdateScrollExtent();
}

void COVView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // The view can be shown inside another top-level window than before; the event filter then moves
  // along, so that eventFilter sees the blocking of the right window.
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  FirstUpdateOnce();
}

void COVView::ReloadBitmapSets(bool insidePaint) {
  doc_.reloadPending = 0;
  std::vector<std::string> messages;
  // Messages are collected, not shown from within the load, so no dialog opens while only some of
  // the sheets are in place.
  sets_.Reload(doc_.gameFolder, doc_.workingFolderName,
               [&messages](const std::string& text) { messages.push_back(text); });
  ResetUnitGraphicCache();
  doc_.narrowTerrainSheet = sets_.narrowTerrainSheet;
  doc_.drawBar().ShowDrawBarPage(doc_.terrainPage);
  doc_.fieldImageValid = 0;
  liveCopies_.clear();
  if (!insidePaint) {
    for (const std::string& text : messages) doc_.dialogs().ShowMessage(text);
    return;
  }
  // A message box opened inside a paint would run its event loop in the middle of painting.
  if (!messages.empty()) {
    // The list is captured by value because the local one is gone when the queued call runs. With
    // the view as context object, Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, messages] {
          for (const std::string& text : messages) doc_.dialogs().ShowMessage(text);
        },
        Qt::QueuedConnection);
  }
}

void COVView::paintEvent(QPaintEvent* event) {
  // The first update and a pending reload can change sizes, sheets and the image, so both are done
  // before a painter is opened on the viewport.
  FirstUpdateOnce();
  if (doc_.reloadPending) ReloadBitmapSets(true);
  QPainter painter(viewport());
  const QPoint scroll = ScrollPosition();
  // From here on everything is painted in the screen pixels of the whole picture, and the exposed
  // area is moved to match.
  painter.translate(-scroll);
  const QRect area = event->rect().translated(scroll);
  const bool rebuilt = renderer_.PaintField(painter, area);
  // A rebuild replaces the image these rectangles were recorded for and paints from the new one,
  // so they are dropped.
  if (rebuilt) liveCopies_.clear();
  PaintLiveCopies(painter);
  // The comparison's outlines go over whatever the field shows, live copies included.
  if (!changeOutlines_.empty() && !renderer_.RosterMode())
    ov::PaintChangeOutlines(painter, changeOutlines_, doc_.zoom, event->rect().translated(scroll));
  if (overlayPainter_) overlayPainter_(painter, area);
  if (rebuilt) emit fieldImageChanged(renderer_.Image().rect());
}

void COVView::SetChangeOutlines(ov::ChangeOutlines outlines) {
  changeOutlines_ = std::move(outlines);
  viewport()->update();
}

void COVView::ShowSquares(const QRect& squares) {
  UpdateScrollExtent();
  const int k = ov::kSquarePixels;
  // Left edge and width are doubled into one sum so that halving comes last: with 25-pixel
  // squares, left 10 and width 3 give 23 * 25 / 2 = 287, the middle of pixels 250 to 324.
  const int centreX = ov::ToScreen(doc_.zoom, (2 * squares.left() + squares.width()) * k / 2);
  const int centreY = ov::ToScreen(doc_.zoom, (2 * squares.top() + squares.height()) * k / 2);
  horizontalScrollBar()->setValue(centreX - viewport()->width() / 2);
  verticalScrollBar()->setValue(centreY - viewport()->height() / 2);
}

void COVView::PaintLiveCopies(QPainter& painter) {
  for (const QRect& r : liveCopies_) renderer_.PaintImagePart(painter, r);
  liveCopies_.clear();
}

// ---- Mouse ---------------------------------------------------------------------------

void COVView::SetInputHandler(int mode, ov::FieldInputHandler* handler) {
  if (mode >= 0 && mode < int(handlers_.size())) handlers_[size_t(mode)] = handler;
}

void COVView::SetInputHandler(ov::FieldInputHandler* handler) { handlers_.fill(handler); }

// Gives null for a mode outside the table as well as for one without a handler, so callers test
// the result before using it.
ov::FieldInputHandler* COVView::CurrentHandler() const {
  const int mode = doc_.mode;
  return mode >= 0 && mode < int(handlers_.size()) ? handlers_[size_t(mode)] : nullptr;
}

QPoint COVView::FieldPixelAt(QPoint pos) const {
  const QPoint screen = pos + ScrollPosition();
  return QPoint(ov::ToField(doc_.zoom, screen.x()), ov::ToField(doc_.zoom, screen.y()));
}

namespace {
// Rounds down rather than toward zero: -0.4 becomes -1, so a point just left of the viewport does
// not count as its first pixel.
QPoint WindowPosition(const QMouseEvent* event) {
  const QPointF p = event->position();
  return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}
}  // namespace

void COVView::ButtonDown(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // Capture and gesture begin before the position and handler are checked, so a press that reaches
  // no handler is still ended properly by its release.
  captured_ = true;
  dragButton_ = button == Qt::LeftButton ? 0 : 1;
  // A second button pressed during a drag belongs to the drag's gesture.
  if (!gesture_) {
    gesture_ = true;
    // Opened before the handler runs, so that the steps its click makes already belong to the
    // gesture.
    doc_.history.BeginGesture();
  }
  const QPoint at = FieldPixelAt(WindowPosition(event));
  ov::FieldInputHandler* handler = CurrentHandler();
  if (!handler || at.x() < 0 || at.y() < 0) return;
  if (button == Qt::LeftButton)
    handler->LeftClick(at.x(), at.y());
  else
    handler->RightClick(at.x(), at.y());
}

void COVView::mousePressEvent(QMouseEvent* event) { ButtonDown(event); }

// Qt reports the second press of a quick pair as a double click; treating it as a press makes both
// clicks count.
void COVView::mouseDoubleClickEvent(QMouseEvent* event) { ButtonDown(event); }

void COVView::mouseMoveEvent(QMouseEvent* event) {
  // A release the view never saw (a dialog opened by the click took it) ends the capture.
  if (captured_ && !(event->buttons() & (Qt::LeftButton | Qt::RightButton))) EndGesture();
  const QPoint at = FieldPixelAt(WindowPosition(event));
  if (at.x() < 0 || at.y() < 0) return;
  ov::FieldInputHandler* handler = CurrentHandler();
  if (!handler) return;
  // A handler that returns no text leaves the status bar as it is.
  if (const std::optional<std::string> text = handler->Hover(at.x(), at.y()))
    emit hoverTextChanged(ov::ToQString(*text));
  if (captured_) handler->Drag(at.x(), at.y(), dragButton_);
}

void COVView::ShowHoverTextAtPointer() {
  const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
  std::string text;
  if (viewport()->rect().contains(pos)) {
    const QPoint at = FieldPixelAt(pos);
    text = doc_.FreshHoverText(at.x(), at.y());
  }
  emit hoverTextChanged(ov::ToQString(text));
}

void COVView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  const int released = event->button() == Qt::LeftButton ? 0 : 1;
  // The handler hears only the release of the button pressed last, but the gesture ends at the
  // release of either.
  if (captured_ && released == dragButton_) {
    const QPoint at = FieldPixelAt(WindowPosition(event));
    // Negative positions are moved to 0 instead of being dropped as for presses and moves, so a
    // drag that ends beyond the top or left edge still gets its Release.
    if (ov::FieldInputHandler* handler = CurrentHandler())
      handler->Release(std::max(at.x(), 0), std::max(at.y(), 0));
  }
  EndGesture();
}

bool COVView::eventFilter(QObject* watched, QEvent* event) {
  // A modal window opened during the press takes its release: the press ends here, while the
  // command that opened the window goes on, and its step with it.
  if (watched == watchedWindow_ && event->type() == QEvent::WindowBlocked && gesture_) {
    // Closed here without gestureEnded, because the command is still running. The release, if it
    // comes later, finds no open gesture and EndGesture does nothing more.
    captured_ = false;
    gesture_ = false;
    doc_.history.EndGesture();
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void COVView::EndGesture() {
  captured_ = false;
  if (!gesture_) return;
  // Cleared before the history and the receivers are called, so a call back into EndGesture
  // returns early and the gesture is closed once.
  gesture_ = false;
  doc_.history.EndGesture();
  emit gestureEnded();
}
