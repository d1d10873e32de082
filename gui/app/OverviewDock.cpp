/*
 * Keeps a reduced copy of the view's field image and turns positions on it into scroll positions.
 * FieldImageChanged only notes what is out of date; the drawing waits for BringUpToDate, which
 * paintEvent and Map call first. Three scales meet here: map pixels, Scale() to a square; field
 * pixels, kSquarePixels to a square; and screen pixels, which follow doc_.zoom. The dock around
 * the map keeps its visibility, the action's check mark and the stored setting in step.
 */
#include "app/OverviewDock.h"

#include <QAction>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <algorithm>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "model/Zoom.h"
#include "view/COVView.h"

namespace ov {

namespace {
const QString kShownKey = QStringLiteral("Overview/shown");
// The map's longer side, in pixels, at most; every square gets at least two pixels.
constexpr int kMapSide = 240;
constexpr int kMinScale = 2;
}  // namespace

OverviewMap::OverviewMap(COVDoc& doc, COVView& view, QWidget* parent)
    : QWidget(parent), doc_(doc), view_(view) {
  setObjectName(QStringLiteral("overviewMap"));
  setCursor(Qt::PointingHandCursor);
  connect(&view_, &COVView::fieldImageChanged, this, &OverviewMap::FieldImageChanged);
  // Scrolling moves only the frame, so a repaint is enough and no part of the map goes stale.
  connect(&view_, &COVView::visibleAreaChanged, this, qOverload<>(&QWidget::update));
}

bool OverviewMap::ShowsBattlefield() const { return !IsPickArmyMode(doc_.mode); }

// The clamp keeps the divisor at 1 or more. For a side of 50 squares, 240 / 50 gives 4 and a map
// 200 pixels long; above 120 squares the division falls below 2 and kMinScale takes over.
int OverviewMap::Scale() const {
  const int side = std::clamp(std::max(doc_.fieldWidth, doc_.fieldHeight), 1, int(CField::kSide));
  return std::max(kMinScale, kMapSide / side);
}

QSize OverviewMap::sizeHint() const { return QSize(kMapSide + 8, kMapSide + 8); }
QSize OverviewMap::minimumSizeHint() const { return QSize(CField::kSide * kMinScale, 60); }

// Partial changes merge into one bounding rectangle, so two small edits in opposite corners redraw
// everything between them.
void OverviewMap::FieldImageChanged(const QRect& r) {
  if (r == view_.FieldImage().rect())
    wholeStale_ = true;
  else
    stale_ |= r;
  update();
}

void OverviewMap::BringUpToDate() {
  const QImage& image = view_.FieldImage();
  const int s = Scale();
  const int columns = std::clamp(doc_.fieldWidth, 1, int(CField::kSide));
  const int rows = std::clamp(doc_.fieldHeight, 1, int(CField::kSide));
  const QSize size(columns * s, rows * s);
  // A new QImage has undefined pixels, so all of it must be drawn.
  if (map_.size() != size) {
    map_ = QImage(size, QImage::Format_RGB32);
    wholeStale_ = true;
  }
  if (!ShowsBattlefield() || image.isNull()) {
    if (wholeStale_) map_.fill(Qt::darkGray);
    wholeStale_ = false;
    stale_ = {};
    return;
  }
  if (wholeStale_) stale_ = image.rect();
  wholeStale_ = false;
  if (stale_.isEmpty()) return;
  // Whole squares, so each map square is drawn from its whole tile.
  const int k = kSquarePixels;
  // Rounds out to every square touched: if k were 10, pixels 15 to 32 would give squares 1 to 3.
  // QRect's right() and bottom() are the last pixels inside, so they need no correction.
  const int x0 = stale_.left() / k, y0 = stale_.top() / k;
  const int x1 = std::min(stale_.right() / k, columns - 1);
  const int y1 = std::min(stale_.bottom() / k, rows - 1);
  stale_ = {};
  // True when the stale part lies wholly beyond the columns and rows in use.
  if (x1 < x0 || y1 < y0) return;
  QPainter painter(&map_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect to(x0 * s, y0 * s, (x1 - x0 + 1) * s, (y1 - y0 + 1) * s);
  const QRect from(x0 * k, y0 * k, (x1 - x0 + 1) * k, (y1 - y0 + 1) * k);
  painter.drawImage(to, image, from);
}

const QImage& OverviewMap::Map() {
  BringUpToDate();
  return map_;
}

// A widget smaller than the map gives 0, so the top left corner stays in sight. The result depends
// on the size of map_, hence on an earlier BringUpToDate.
QPoint OverviewMap::Origin() const {
  return QPoint(std::max(0, (width() - map_.width()) / 2),
                std::max(0, (height() - map_.height()) / 2));
}

// Multiplies by s before dividing by k to keep precision: with s = 4 and k = 32, field pixel 120
// lands on 15, while dividing first would give 12.
QRect OverviewMap::VisibleFrame() const {
  if (!ShowsBattlefield()) return {};
  const QRect shown = view_.VisiblePictureRect();
  const int s = Scale();
  const int k = kSquarePixels;
  // Screen pixels to field pixels to map pixels.
  auto toMap = [&](int screen) { return ToField(doc_.zoom, screen) * s / k; };
  // The far corner is scaled from the edge just past the last pixel, then moved back by 1 because
  // QRect corners are inclusive.
  QRect frame(QPoint(toMap(shown.left()), toMap(shown.top())),
              QPoint(toMap(shown.right() + 1) - 1, toMap(shown.bottom() + 1) - 1));
  return frame.intersected(QRect(QPoint(0, 0), map_.size()));
}

// The reverse of VisibleFrame: with s = 4 and k = 32, map pixel 10 is field pixel 80, then scaled
// by the zoom. The scroll bars limit the value to their range, so a point near the field's edge
// may not reach the middle.
void OverviewMap::ScrollViewTo(QPoint pos) {
  if (!ShowsBattlefield()) return;
  const int s = Scale();
  const int k = kSquarePixels;
  const QSize page = view_.viewport()->size();
  const int fx = std::max(0, pos.x()) * k / s, fy = std::max(0, pos.y()) * k / s;
  view_.horizontalScrollBar()->setValue(ToScreen(doc_.zoom, fx) - page.width() / 2);
  view_.verticalScrollBar()->setValue(ToScreen(doc_.zoom, fy) - page.height() / 2);
}

void OverviewMap::paintEvent(QPaintEvent*) {
  BringUpToDate();
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QPoint origin = Origin();
  painter.drawImage(origin, map_);
  const QRect frame = VisibleFrame();
  if (frame.isEmpty()) return;
  painter.setPen(QPen(QColor(255, 230, 0), 2));
  painter.setBrush(Qt::NoBrush);
  // A pen 2 pixels wide is centred on its line; moving in by 1 keeps the whole stroke inside the
  // frame.
  painter.drawRect(QRectF(frame.translated(origin)).adjusted(1, 1, -1, -1));
}

void OverviewMap::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ScrollViewTo(event->position().toPoint() - Origin());
}

void OverviewMap::mouseMoveEvent(QMouseEvent* event) {
  // For a move event button() is Qt::NoButton, so the held buttons are tested instead.
  if (event->buttons() & Qt::LeftButton) ScrollViewTo(event->position().toPoint() - Origin());
}

OverviewDock::OverviewDock(COVDoc& doc, COVView& view, QAction* showAction, QWidget* parent)
    : QDockWidget(QStringLiteral("Overview"), parent),
      map_(new OverviewMap(doc, view, this)),
      showAction_(showAction) {
  setObjectName(QStringLiteral("overviewDock"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  setWidget(map_);
  showAction_->setCheckable(true);
  showAction_->setToolTip(QStringLiteral("Show or hide the overview of the whole battlefield"));
  // triggered does not follow from setChecked, so the setChecked calls in this class never come
  // back here or write the setting.
  connect(showAction_, &QAction::triggered, this, [this](bool shown) {
    setVisible(shown);
    QSettings().setValue(kShownKey, shown);
  });
  const bool shown = RememberedShown();
  showAction_->setChecked(shown);
  setVisible(shown);
}

void OverviewDock::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  showAction_->setChecked(false);
  QSettings().setValue(kShownKey, false);
}

// QSettings finds its store by the organisation and application names, so COVApp::SetUpSettings
// must run before a dock is made.
bool OverviewDock::RememberedShown() { return QSettings().value(kShownKey, false).toBool(); }

}  // namespace ov
