#pragma once
// What the battlefield tools show over the field: the selection as a marching frame, the
// rectangle a Fill Rectangle drag spans, and a floating paste drawn translucently where a
// click would drop it. All of it is drawn over the view's picture at every zoom level and
// never goes into the field image.

#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <vector>

#include "modes/FieldBlock.h"

class COVDoc;
class COVView;
class CBitmapSets;
class QPainter;

namespace ov {

class FieldToolInput;

class FieldToolOverlay : public QObject {
  Q_OBJECT
 public:
  // Everything given must outlive the overlay, which paints through the view.
  FieldToolOverlay(COVDoc& doc, const CBitmapSets& sets, COVView& view,
                   const FieldToolInput& input);
  ~FieldToolOverlay() override;

  // What the tools show may have changed: the parts of the view that showed or now show it
  // are repainted. A new floating paste gets its picture.
  void Refresh();
  // A new paste floats: its picture is made again at the next Refresh.
  void NewPaste() { pasteImage_ = QImage(); }
  // The picture of the floating paste's terrain, at 25 pixels per square.
  const QImage& PasteImage() const { return pasteImage_; }

 private:
  void Paint(QPainter& painter, const QRect& area);
  // Screen pixels of the whole picture that show the squares of `r`.
  QRect PictureRect(const SquareRect& r) const;
  // The rectangles shown now: the selection, the fill preview and the paste.
  std::vector<QRect> ShownRects() const;
  SquareRect PasteRect() const;
  void MarchFrame();

  COVDoc& doc_;
  const CBitmapSets& sets_;
  COVView& view_;
  const FieldToolInput& input_;
  std::vector<QRect> shown_;
  QImage pasteImage_;
  QTimer march_;
  int phase_ = 0;
};

}  // namespace ov
