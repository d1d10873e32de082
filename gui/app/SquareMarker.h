#pragma once
// A frame drawn over one square of the battlefield view, on top of whatever the view paints,
// following the view as it scrolls and zooms. It takes no mouse input.

#include <QWidget>

class COVDoc;
class COVView;

namespace ov {

class SquareMarker : public QWidget {
  Q_OBJECT
 public:
  SquareMarker(const COVDoc& doc, COVView& view);

  // Frames square (x, y) and scrolls the view so the square is in sight.
  void Mark(int x, int y);
  void Clear();
  // The square framed, or (-1, -1).
  QPoint Square() const { return square_; }
  // Follows the view's scrolling and zoom.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The square's rectangle in the view's viewport.
  QRect SquareRect() const;

  const COVDoc& doc_;
  COVView& view_;
  QPoint square_{-1, -1};
};

}  // namespace ov
