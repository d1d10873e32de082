/*
 * Draws the panel for picking an army and turns mouse clicks into document operations. The drawing
 * area shows either a page of unit templates or the colour scheme palette, and paletteShown_
 * decides which, for painting and hit testing alike. Setters that change what is drawn store it
 * and ask for a repaint. A left click on a template or a button press goes to the document first;
 * then the button texts and states are read again and documentChanged is emitted. Positions for
 * drawing and for hits both come from ov::PickArmyPanel and must get the same scale factors.
 */
#include "modes/CPickArmyBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/DisplayScale.h"
#include "common/TemplateFont.h"
#include "common/TextCodec.h"
#include "modes/PickArmyPanel.h"
#include "reports/NumberText.h"
#include "view/CBitmapSets.h"
#include "view/UnitGraphic.h"

namespace {

using ov::DisplayScale;
using Geometry = ov::PickArmyPanel;
using Button = COVDoc::PickArmyButton;

// Where the laid-out controls start, and the panel's least width (template pixels).
constexpr int kFixedPartHeight = 346;
constexpr int kPanelWidth = 250;

int SX(int x) { return DisplayScale::X(x); }
int SY(int y) { return DisplayScale::Y(y); }

// The rectangle from template pixel (x0, y0) to (x1, y1), both scaled, so the boxes and
// captions stay under the graphics, whose corners are scaled, on any display.
QRect Span(int x0, int y0, int x1, int y1) {
  // This QRect constructor counts both corners as inside: at a scale of 1, a span from 0 to 10 is
  // 11 pixels wide, and neighbouring cells share one line of pixels.
  return QRect(QPoint(SX(x0), SY(y0)), QPoint(SX(x1), SY(y1)));
}

QPoint PanelPosition(const QMouseEvent* event) {
  const QPointF p = event->position();
  // Rounds down, since a plain cast would turn -0.5 into 0 and move a point left of the panel onto
  // it.
  return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

// A one-pixel frame of back-diagonal hatch in `colour` on white, around `r`.
void HatchedFrame(QPainter& painter, const QRect& r, QRgb colour) {
  painter.save();
  // In opaque mode the gaps between the hatch lines are filled with the background colour;
  // otherwise the picture below would show through them.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  const QBrush hatch(QColor(colour), Qt::BDiagPattern);
  // All four edges lie inside the rectangle: one that starts at 0 and is 40 wide has its right
  // edge at x 39.
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), hatch);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), hatch);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), hatch);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), hatch);
  painter.restore();
}

// Holds a slot's size to 1 to 3, so 0 is drawn as 1 and 7 as 3. Drawing and framing both use it
// and so agree on the size.
int DrawingSize(uint8_t size) { return std::clamp(int(size), 1, 3); }

// Indexed by the value of the button's enumerator, so the order here must follow
// COVDoc::PickArmyButton.
const char* const kButtonNames[] = {
    "previousPage",   "nextPage",         "addForces", "colourScheme", "changeOrder",
    "activeReserves", "mustSurviveFlags", "soundSet",  "nameArmy",     "writeStats"};

}  // namespace

CPickArmyBar::CPickArmyBar(COVDoc& doc, const CBitmapSets& sets, QWidget* parent)
    : CModePanel(parent), doc_(doc), sets_(sets), page_(doc.templatePage) {
  setObjectName(QStringLiteral("pickArmyBar"));
  setFont(ov::TemplateFont());
  // Without tracking, Qt sends move events only while a mouse button is held, and the status text
  // has to follow plain hovering.
  setMouseTracking(true);

  auto place = [](QWidget* w, int x, int y, int width, int height) {
    // The width is the difference of two scaled edges, not a scaled width, so rectangles that
    // touch in the template also meet after rounding.
    w->setGeometry(SX(x), SY(y), SX(x + width) - SX(x), SY(y + height) - SY(y));
  };
  auto button = [this](Button b) {
    auto* w = new QPushButton(ov::ToQString(doc_.PickArmyButtonText(b)), this);
    w->setObjectName(QString::fromLatin1(kButtonNames[static_cast<size_t>(b)]));
    w->setAutoDefault(false);
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A press can affect more than its own button, so all are refreshed before listeners hear of
    // the change.
    connect(w, &QPushButton::clicked, this, [this, b] {
      doc_.PickArmyButtonPressed(b);
      UpdateControls();
      emit documentChanged();
    });
    buttons_[static_cast<size_t>(b)] = w;
    return w;
  };

  // ---- Above the drawing area.
  auto* forces = new QLabel(QStringLiteral("Forces"), this);
  place(forces, 5, 1, 80, 15);
  place(button(Button::previousPage), 5, 16, 110, 17);
  place(button(Button::nextPage), 130, 16, 110, 17);
  points_ = new QLabel(QStringLiteral("Army Points: 0"), this);
  points_->setObjectName(QStringLiteral("armyPoints"));
  place(points_, 5, 34, 235, 15);

  // ---- Under it, laid out.
  auto* layout = new QVBoxLayout(this);
  // The top margin keeps the laid-out controls below the drawing area and the controls placed by
  // hand. The right margin comes to 250 - 240 = 10 template pixels.
  layout->setContentsMargins(SX(5), SY(kFixedPartHeight), SX(kPanelWidth - 240), SY(8));
  layout->setSpacing(SY(5));
  auto* stance = new QLabel(QStringLiteral("All Template and Army Units Drawn In Stance 1"), this);
  stance->setWordWrap(true);
  layout->addWidget(stance);
  // UpdateControls visits each value below Button::count without a null check, so a new enumerator
  // needs a button made in this constructor and a name in kButtonNames.
  for (Button b :
       {Button::addForces, Button::colourScheme, Button::changeOrder, Button::activeReserves,
        Button::mustSurviveFlags, Button::soundSet, Button::nameArmy, Button::writeStats})
    layout->addWidget(button(b));
  layout->addStretch(1);

  setMinimumWidth(SX(kPanelWidth));
  UpdateControls();
}

// ---- Controls ---------------------------------------------------------------------------

void CPickArmyBar::UpdateControls() {
  for (int i = 0; i < static_cast<int>(Button::count); ++i) {
    const auto b = static_cast<Button>(i);
    buttons_[size_t(i)]->setText(ov::ToQString(doc_.PickArmyButtonText(b)));
    buttons_[size_t(i)]->setEnabled(doc_.PickArmyButtonEnabled(b));
  }
}

void CPickArmyBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateControls();
}

void CPickArmyBar::ShowPage(int page) {
  // PaintTemplates computes its first slot from page_, so a page below 0 would index before the
  // start of the slot arrays.
  page_ = std::clamp(page, 0, Geometry::kPages - 1);
  update();
}

void CPickArmyBar::ShowPickArmyBar(bool visible) { ShowInDock(visible); }

void CPickArmyBar::ShowPickArmyBarPage(int page) { ShowPage(page); }

void CPickArmyBar::SetPickArmyBarSlotInfo(const std::array<uint8_t, ov::kTemplateSlots>& sizes,
                                          const std::array<uint8_t, ov::kTemplateSlots>& numbers) {
  SetSlotInfo(sizes, numbers);
}

void CPickArmyBar::SetPickArmyBarAction(int action) { SetAction(action); }

void CPickArmyBar::SetArmyPointsText(const std::string& text) {
  SetPointsText(ov::MessageToQString(text));
}

void CPickArmyBar::SetSlotInfo(const std::array<uint8_t, ov::kTemplateSlots>& sizes,
                               const std::array<uint8_t, ov::kTemplateSlots>& numbers) {
  sizes_ = sizes;
  numbers_ = numbers;
  update();
}

void CPickArmyBar::SetAction(int action) {
  const bool palette = action == COVDoc::kPickColourScheme;
  // The frame is dropped only on a switch between templates and palette; a change of action within
  // one view keeps it.
  if (palette != paletteShown_) framedSlot_ = -1;
  paletteShown_ = palette;
  UpdateControls();
  update();
}

void CPickArmyBar::SetPointsText(const QString& text) { points_->setText(text); }

// ---- Drawing ----------------------------------------------------------------------------

void CPickArmyBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Child widgets are painted after their parent, so the labels and buttons appear on top of this
  // image.
  painter.drawImage(0, 0, RenderDrawingArea());
}

QImage CPickArmyBar::RenderDrawingArea() const {
  // An image with no width or height is null in Qt and cannot be painted on, hence at least one
  // pixel each way.
  QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  canvas.fill(palette().color(QPalette::Window));
  if (paletteShown_)
    PaintPalette(canvas);
  else
    PaintTemplates(canvas);
  return canvas;
}

void CPickArmyBar::PaintTemplates(QImage& canvas) const {
  const float sx = DisplayScale::horizontal, sy = DisplayScale::vertical;
  {
    // This painter ends with its block, so none is active on the canvas when DrawUnitGraphic is
    // handed the image.
    QPainter painter(&canvas);
    painter.fillRect(
        Span(Geometry::kPageLeft, Geometry::kPageTop, Geometry::kPageRight, Geometry::kPageBottom),
        QColor(kGrey));
  }
  const int first = Geometry::kCellsPerPage * page_;
  // The second bound ends the loop early on a last page that the templates do not fill.
  for (int slot = first; slot < first + Geometry::kCellsPerPage && slot < ov::kTemplateSlots;
       ++slot) {
    // Cells fill row by row: if there were 3 columns, cell 4 would be in column 1 of row 1.
    const int cell = slot - first;
    const int column = cell % Geometry::kCellColumns, row = cell / Geometry::kCellColumns;
    const int left = Geometry::kCellLeft + Geometry::kCellWidth * column;
    const int top = Geometry::kCellTop + Geometry::kCellHeight * row;
    {
      QPainter painter(&canvas);
      painter.fillRect(Span(left, top, left + Geometry::kCellWidth, top + Geometry::kCellHeight),
                       QColor(kGrey));
    }
    const CUnit& t = doc_.unitTemplates[size_t(slot)];
    const int s = DrawingSize(sizes_[size_t(slot)]);
    const Geometry::Point at = Geometry::GraphicCorner(slot, s, sx, sy);
    DrawUnitGraphic(canvas, sets_.unitSheet, at.x, at.y, t.graphicX[0], t.graphicY[0], s,
                    doc_.currentColourScheme, 0);
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    const QRect caption = Span(left, Geometry::kCaptionTop + Geometry::kCellHeight * row,
                               left + Geometry::kCellWidth, top + Geometry::kCellHeight);
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine,
                     ov::ToQString(ov::NumberText(numbers_[size_t(slot)])));
  }
  // Drawn after all the cells, so no later cell's background covers the frame. A framed slot on
  // another page, or -1 for none, fails the range test.
  if (framedSlot_ >= first && framedSlot_ < first + Geometry::kCellsPerPage) {
    const int s = DrawingSize(sizes_[size_t(framedSlot_)]);
    const Geometry::Point at = Geometry::GraphicCorner(framedSlot_, s, sx, sy);
    QPainter painter(&canvas);
    // The corner is scaled but the side is not: a size 2 graphic is framed at twice kSquarePixels
    // on any display.
    HatchedFrame(painter, QRect(at.x, at.y, ov::kSquarePixels * s, ov::kSquarePixels * s),
                 kTemplateFrame);
  }
}

void CPickArmyBar::PaintPalette(QImage& canvas) const {
  const float sx = DisplayScale::horizontal, sy = DisplayScale::vertical;
  QPainter painter(&canvas);
  painter.fillRect(Span(Geometry::kSwatchLeft, Geometry::kSwatchTop, Geometry::kPaletteRight,
                        Geometry::kPaletteBottom),
                   QColor(kGrey));
  const QImage& sheet = sets_.unitSheet;
  for (int c = 0; c < Geometry::kSchemes; ++c) {
    const Geometry::Point at = Geometry::SwatchCorner(c, sx, sy);
    // A swatch is built from nested outlines one pixel wide, from the edge inwards, each in the
    // colour of its own sample from the unit sheet.
    for (int ring = 0; ring < Geometry::kSampleRings; ++ring) {
      const Geometry::Point sample = Geometry::SamplePixel(c, ring);
      // A sheet too small to hold the sample leaves that ring grey.
      if (!sheet.valid(sample.x, sample.y)) continue;
      painter.setPen(QColor(sheet.pixel(sample.x, sample.y)));
      const int last = Geometry::kSwatchSize - 1 - ring;
      // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and
      // height, so both are reduced by 1. In a 10-pixel swatch, ring 2 then covers 2 to 7.
      painter.drawRect(QRect(QPoint(at.x + ring, at.y + ring), QPoint(at.x + last, at.y + last))
                           .adjusted(0, 0, -1, -1));
    }
  }
  const int scheme = doc_.currentColourScheme;
  // A scheme number outside the palette gets no frame.
  if (scheme >= 0 && scheme < Geometry::kSchemes) {
    const Geometry::Point at = Geometry::SwatchCorner(scheme, sx, sy);
    HatchedFrame(painter, QRect(at.x, at.y, Geometry::kSwatchSize, Geometry::kSwatchSize),
                 kSchemeFrame);
  }
}

// ---- Mouse ------------------------------------------------------------------------------

int CPickArmyBar::TemplateAt(QPoint pos) const {
  // At most one of the two hit tests can succeed at a time, so a right click or hovering over the
  // palette finds no template.
  if (paletteShown_) return -1;
  return Geometry::TemplateAt(pos.x(), pos.y(), page_, DisplayScale::horizontal,
                              DisplayScale::vertical);
}

int CPickArmyBar::SchemeAt(QPoint pos) const {
  if (!paletteShown_) return -1;
  return Geometry::SchemeAt(pos.x(), pos.y(), DisplayScale::horizontal, DisplayScale::vertical);
}

void CPickArmyBar::LeftClick(QPoint pos) {
  if (paletteShown_) {
    const int scheme = SchemeAt(pos);
    if (scheme < 0) return;
    doc_.SetCurrentColourScheme(scheme);
    update();
    return;
  }
  const int slot = TemplateAt(pos);
  if (slot < 0) return;
  // A click on the slot already framed needs no repaint, but it still reaches PickTemplate below,
  // which has to see repeated clicks.
  if (slot != framedSlot_) {
    framedSlot_ = slot;
    page_ = slot / Geometry::kCellsPerPage;
    update();
  }
  doc_.PickTemplate(slot);
  UpdateControls();
  emit documentChanged();
}

void CPickArmyBar::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = PanelPosition(event);
  if (event->button() == Qt::LeftButton) {
    LeftClick(pos);
  } else if (event->button() == Qt::RightButton) {
    const int slot = TemplateAt(pos);
    // The panel opens no editor itself; it passes the slot on and leaves the rest to the receiver.
    if (slot >= 0) emit templateEditRequested(slot);
  }
  event->accept();
}

void CPickArmyBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click counts as a click of its own: a second click
  // on the selected template adds a unit.
  if (event->button() == Qt::LeftButton) LeftClick(PanelPosition(event));
  event->accept();
}

void CPickArmyBar::mouseMoveEvent(QMouseEvent* event) {
  const int slot = TemplateAt(PanelPosition(event));
  // Off the templates nothing is emitted, so this panel does not clear the last text.
  if (slot >= 0) emit messageTextChanged(ov::ToQString(doc_.TemplateStatusText(slot)));
  event->accept();
}
