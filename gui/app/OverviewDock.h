#pragma once
// The "Overview" dock: the whole battlefield small, with a frame round the part the view
// shows. A click or a drag in it scrolls the view there; it follows every edit as the field
// image changes. Whether it is shown is remembered between runs.

#include <QDockWidget>
#include <QImage>
#include <QRect>
#include <QWidget>

class COVDoc;
class COVView;
class QAction;

namespace ov {

class OverviewMap : public QWidget {
  Q_OBJECT
 public:
  // `doc` and `view` must outlive the map.
  OverviewMap(COVDoc& doc, COVView& view, QWidget* parent = nullptr);

  // Pixels per square of the map for the battlefield in use.
  int Scale() const;
  // The map picture as it is now, brought up to date with the field image first.
  const QImage& Map();
  // The map pixels that show the view's visible part.
  QRect VisibleFrame() const;
  // Scrolls the view so that map pixel `pos` is in the middle of the window.
  void ScrollViewTo(QPoint pos);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  // Field image pixels `r` changed: that part of the map is drawn again before it is shown.
  void FieldImageChanged(const QRect& r);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool ShowsBattlefield() const;
  // Draws the stale part of the map from the field image.
  void BringUpToDate();
  QPoint Origin() const;  // where the map sits in the widget, centred

  COVDoc& doc_;
  COVView& view_;
  QImage map_;
  QRect stale_;  // field image pixels the map does not show yet
  bool wholeStale_ = true;
};

class OverviewDock : public QDockWidget {
  Q_OBJECT
 public:
  // `showAction` ("&Overview") becomes checkable and shows and hides the dock; what the user
  // chooses with it, or with the dock's close button, is remembered. The dock starts as the
  // last run left it.
  OverviewDock(COVDoc& doc, COVView& view, QAction* showAction, QWidget* parent);
  OverviewMap* Map() const { return map_; }
  // The shown state the last run left (hidden when never set).
  static bool RememberedShown();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  OverviewMap* map_;
  QAction* showAction_;
};

}  // namespace ov
