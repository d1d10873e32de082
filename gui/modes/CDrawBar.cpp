/*
 * Shows the terrain palette with its page, size, zoom and tool buttons, and passes each choice to
 * the document or the view. The upper controls and the palette sit at fixed template positions
 * scaled by DisplayScale; the rest is in a layout below them. Button handlers change the document
 * and then call UpdateControls, which reads it back. The palette has its own state: page_,
 * narrowSheet_ and markedTile_ change through ShowPage and MarkTile, and both painting and hit
 * testing use page_.
 */
#include "modes/CDrawBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/DisplayScale.h"
#include "common/TemplateFont.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "modes/TerrainPalette.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using ov::DisplayScale;

// Template rows above and below the palette.
constexpr int kTopRowY = 4, kTopRowHeight = 21;
// In template units, like the other positions: the top row ends at 4 + 21 = 25, so this row starts
// 2 below it and ends at 48.
constexpr int kGotoRowY = 27, kGotoRowHeight = 21;
// Ends at 313 + 22 = 335, which leaves 7 units before the laid-out part starts at 342. Moving this
// row down means raising kFixedPartHeight too.
constexpr int kPageRowY = 313, kPageRowHeight = 22;
// Where the laid-out controls start, and the panel's least width.
constexpr int kFixedPartHeight = 342;
constexpr int kPanelWidth = 290;

const QColor kMarkRed(200, 0, 0);

// Pages count from 0 in the code and from 1 on the buttons, so page 0 reads "Goto Page 1".
QString GotoPageText(int page) { return QStringLiteral("Goto Page %1").arg(page + 1); }

// The panel pixel under the pointer.
QPoint PanelPosition(const QMouseEvent* event) {
  // Rounds down rather than toward zero, so a pointer at -0.5 gives -1, outside the panel, and not
  // pixel 0.
  const QPointF p = event->position();
  return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

}  // namespace

// The index is the button number given to DrawToolButton. Both tables label the same five buttons,
// so a button's meaning depends on doc_.moreLayers.
const std::array<const char*, 5> CDrawBar::kToolLabels = {"Normal", "Buildings", "Fog", "Portals",
                                                          "Messages"};
const std::array<const char*, 5> CDrawBar::kMoreToolLabels = {"Setup A", "Setup B", "Fill All",
                                                              "Obj's", "Messages"};

// The palette starts on the document's page and sheet layout; later changes come through ShowPage
// and MarkTile.
CDrawBar::CDrawBar(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent)
    : CModePanel(parent),
      doc_(doc),
      sets_(sets),
      view_(view),
      page_(doc.terrainPage),
      narrowSheet_(doc.narrowTerrainSheet) {
  setObjectName(QStringLiteral("drawBar"));
  // The fixed positions are laid out for the template's font, as the scale factors are.
  setFont(ov::TemplateFont());
  // Without tracking, move events come only while a button is held, and hovering over a tile would
  // show no text.
  setMouseTracking(true);
  // A click on the palette takes the focus, so a "Tiles at a time" field being typed in
  // is left, and its value taken, first.
  setFocusPolicy(Qt::ClickFocus);

  // The builders must all run before the two updates at the end, which use the fields and buttons
  // they make. The last two builders fill the layout that BuildLowerLayout returns.
  BuildTileBlock();
  BuildPageButtons();
  QVBoxLayout* lower = BuildLowerLayout();
  BuildSizeControls(lower);
  BuildToolButtons(lower);

  setMinimumWidth(DisplayScale::X(kPanelWidth));
  UpdateTileBlockFields();
  UpdateControls();
}

void CDrawBar::BuildTileBlock() {
  // ---- Above the palette: the tile block and the two "Goto Page" buttons.
  auto* tilesLabel = new QLabel(QStringLiteral("Tiles at a time"), this);
  Place(tilesLabel, kPaletteLeft, kTopRowY, 95, kTopRowHeight);
  auto numberField = [this](const char* name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(6);
    // Comes on Enter and when the field loses the focus, not on each key, so a half-typed number
    // is not applied.
    connect(field, &QLineEdit::editingFinished, this, &CDrawBar::ApplyTileBlock);
    return field;
  };
  tilesWide_ = numberField("tilesWide");
  // The field, the "x" and the second field join without gaps: 112 + 32 = 144, 144 + 14 = 158.
  Place(tilesWide_, 112, kTopRowY, 32, kTopRowHeight);
  auto* times = new QLabel(QStringLiteral("x"), this);
  times->setAlignment(Qt::AlignCenter);
  Place(times, 144, kTopRowY, 14, kTopRowHeight);
  tilesHigh_ = numberField("tilesHigh");
  Place(tilesHigh_, 158, kTopRowY, 32, kTopRowHeight);

  // Both read "Goto Page 10" until the document's page is shown.
  previousPage_ = AddButton(QStringLiteral("Goto Page 10"), QStringLiteral("previousPage"), this);
  Place(previousPage_, kPaletteLeft, kGotoRowY, 100, kGotoRowHeight);
  connect(previousPage_, &QPushButton::clicked, this, [this] {
    doc_.PreviousTerrainPage();
    UpdateControls();
  });
  nextPage_ = AddButton(QStringLiteral("Goto Page 10"), QStringLiteral("nextPage"), this);
  // Placed from the right, so the button ends level with the palette's edge.
  Place(nextPage_, kPaletteRight - 100, kGotoRowY, 100, kGotoRowHeight);
  connect(nextPage_, &QPushButton::clicked, this, [this] {
    doc_.NextTerrainPage();
    UpdateControls();
  });
}

void CDrawBar::BuildPageButtons() {
  // ---- Below the palette: one page button under each column.
  for (int i = 0; i < kPages; ++i) {
    QPushButton* b = AddButton(QString::number(i + 1), QStringLiteral("page%1").arg(i + 1), this);
    // Uses the same left edge and pitch as TileRect, which keeps each button under its column.
    Place(b, kPaletteLeft + kTilePitch * i, kPageRowY, kTileSize, kPageRowHeight);
    connect(b, &QPushButton::clicked, this, [this, i] {
      doc_.SetTerrainPage(i);
      UpdateControls();
    });
    pageButtons_[size_t(i)] = b;
  }
}

QVBoxLayout* CDrawBar::BuildLowerLayout() {
  // ---- The rest is laid out under the fixed part.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, DisplayScale::Y(8));
  layout->setSpacing(0);
  // The controls set by Place are not in this layout, so this empty space is what keeps the
  // laid-out ones from covering them.
  layout->addSpacing(DisplayScale::Y(kFixedPartHeight));
  auto* lower = new QVBoxLayout;
  lower->setContentsMargins(DisplayScale::X(kPaletteLeft), 0,
                            DisplayScale::X(kPanelWidth - kPaletteRight), 0);
  lower->setSpacing(DisplayScale::Y(6));
  layout->addLayout(lower);
  layout->addStretch(1);
  return lower;
}

// Adds a caption and a row of four buttons, and leaves the connections to the caller. texts must
// hold four entries. Each object name is the prefix plus the text, such as "zoom1" or
// "drawSize3x3", so changing a text also changes the name.
void CDrawBar::AddButtonRow(QVBoxLayout* lower, const char* caption, const char* const* texts,
                            const char* namePrefix, std::array<QPushButton*, 4>& buttons) {
  lower->addSpacing(DisplayScale::Y(4));
  lower->addWidget(new QLabel(QString::fromLatin1(caption), this));
  auto* row = new QHBoxLayout;
  row->setSpacing(DisplayScale::X(4));
  for (int i = 0; i < 4; ++i) {
    buttons[size_t(i)] =
        AddButton(QString::fromLatin1(texts[i]),
                  QString::fromLatin1(namePrefix) + QString::fromLatin1(texts[i]), this);
    row->addWidget(buttons[size_t(i)]);
  }
  lower->addLayout(row);
}

void CDrawBar::BuildSizeControls(QVBoxLayout* lower) {
  fieldSize_ = AddButton(QStringLiteral("Field Size"), QStringLiteral("fieldSize"), this);
  connect(fieldSize_, &QPushButton::clicked, this, [this] {
    doc_.OnFieldSize();
    UpdateControls();
  });
  lower->addWidget(fieldSize_);

  const char* const zoomTexts[] = {"1", "2", "3", "4"};
  AddButtonRow(lower, "Zoom Level", zoomTexts, "zoom", zoomButtons_);
  for (int z = 0; z < 4; ++z)
    connect(zoomButtons_[size_t(z)], &QPushButton::clicked, this, [this, z] {
      // The view counts zoom levels from 0, so the button reading "1" passes 0.
      view_.SetZoom(z);
      UpdateControls();
    });
  const char* const sizeTexts[] = {"1x1", "3x3", "5x5", "7x7"};
  AddButtonRow(lower, "Draw Size", sizeTexts, "drawSize", drawSizeButtons_);
  for (int r = 0; r < 4; ++r)
    connect(drawSizeButtons_[size_t(r)], &QPushButton::clicked, this, [this, r] {
      // Passes the button's index, not the width in squares: "5x5" passes 2.
      doc_.SetDrawSize(r);
      UpdateControls();
    });
}

void CDrawBar::BuildToolButtons(QVBoxLayout* lower) {
  // The tools, two to a row, "More..." after "Messages".
  lower->addSpacing(DisplayScale::Y(4));
  auto* tools = new QGridLayout;
  tools->setHorizontalSpacing(DisplayScale::X(6));
  tools->setVerticalSpacing(DisplayScale::Y(4));
  for (int b = 0; b < 5; ++b) {
    toolButtons_[size_t(b)] = AddButton(QString::fromLatin1(kToolLabels[size_t(b)]),
                                        QStringLiteral("tool%1").arg(b), this);
    // Buttons 0 to 4 fill the grid row by row: button 3 goes to row 1, column 1, and button 4 to
    // row 2, column 0, which leaves row 2, column 1 free for "More...".
    tools->addWidget(toolButtons_[size_t(b)], b / 2, b % 2);
    connect(toolButtons_[size_t(b)], &QPushButton::clicked, this, [this, b] {
      doc_.DrawToolButton(b);
      UpdateControls();
    });
  }
  moreLayers_ = AddButton(QStringLiteral("More..."), QStringLiteral("moreLayers"), this);
  tools->addWidget(moreLayers_, 2, 1);
  connect(moreLayers_, &QPushButton::clicked, this, [this] {
    doc_.ToggleMoreLayers();
    UpdateControls();
  });
  lower->addLayout(tools);

  lower->addSpacing(DisplayScale::Y(4));
  toggleGrid_ = AddButton(QStringLiteral("Toggle Field Grid"), QStringLiteral("toggleGrid"), this);
  connect(toggleGrid_, &QPushButton::clicked, this, [this] {
    doc_.ToggleFieldGrid();
    UpdateControls();
  });
  lower->addWidget(toggleGrid_);
}

QPushButton* CDrawBar::AddButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Keeps Enter in a number field from pressing a button when the panel is inside a dialog.
  b->setAutoDefault(false);
  // Buttons share the panel's width, whatever their labels would like.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return b;
}

// Scales both edges and takes the difference, instead of scaling the width. Neighbours that share
// a template edge, such as 112 to 144 and 144 to 158, then share the same pixel edge, with no gap
// or overlap from rounding.
void CDrawBar::Place(QWidget* w, int x, int y, int width, int height) {
  const int left = DisplayScale::X(x), top = DisplayScale::Y(y);
  w->setGeometry(left, top, DisplayScale::X(x + width) - left, DisplayScale::Y(y + height) - top);
}

// ---- Controls ---------------------------------------------------------------------------

void CDrawBar::UpdateTileBlockFields() {
  tilesWide_->setText(QString::number(doc_.blockWidth));
  tilesHigh_->setText(QString::number(doc_.blockHeight));
}

void CDrawBar::ApplyTileBlock() {
  // A field that holds no number keeps the document's value.
  bool wideOk = false, highOk = false;
  const int wide = tilesWide_->text().trimmed().toInt(&wideOk);
  const int high = tilesHigh_->text().trimmed().toInt(&highOk);
  // Each field is judged alone: with "3" and "abc" the width becomes 3 and the height stays as it
  // was. The fields are then rewritten from the document, so they show what it holds and not what
  // was typed.
  doc_.SetTileBlock(wideOk ? wide : doc_.blockWidth, highOk ? high : doc_.blockHeight);
  UpdateTileBlockFields();
}

void CDrawBar::UpdateControls() {
  // The pages the two buttons go to, as the document's page commands step.
  previousPage_->setText(GotoPageText(ov::PreviousPalettePage(doc_.terrainPage)));
  nextPage_->setText(GotoPageText(ov::NextPalettePage(doc_.terrainPage)));

  // A disabled button marks the current choice: with doc_.drawSize at 1, "3x3" is disabled and the
  // other three can be clicked.
  for (int z = 0; z < 4; ++z) zoomButtons_[size_t(z)]->setEnabled(doc_.zoom != z);
  for (int r = 0; r < 4; ++r) drawSizeButtons_[size_t(r)]->setEnabled(doc_.drawSize != r);
  const auto& labels = doc_.moreLayers == 1 ? kMoreToolLabels : kToolLabels;
  for (int b = 0; b < 5; ++b) {
    toolButtons_[size_t(b)]->setText(QString::fromLatin1(labels[size_t(b)]));
    toolButtons_[size_t(b)]->setEnabled(doc_.DrawToolButtonEnabled(b));
  }
  toggleGrid_->setEnabled(doc_.FieldGridToggleEnabled());
}

// The document can change while the panel is hidden, so the fields and buttons are read afresh
// each time it appears.
void CDrawBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateTileBlockFields();
  UpdateControls();
}

// ---- Palette ----------------------------------------------------------------------------

QRect CDrawBar::TileRect(int column, int row) {
  // The position is scaled as a whole, but the size is scaled alone and cut to whole pixels, so
  // every tile on the panel has the same size.
  return QRect(DisplayScale::X(kPaletteLeft + kTilePitch * column),
               DisplayScale::Y(kPaletteTop + kTilePitch * row),
               static_cast<int>(kTileSize * DisplayScale::horizontal),
               static_cast<int>(kTileSize * DisplayScale::vertical));
}

// The reverse of TileRect: gives the tile number under a panel pixel, or -1 outside the palette.
// It divides by the pitch and not the tile size, so the gap after a tile counts as part of that
// tile.
int CDrawBar::TileAt(QPoint pos) const {
  const float sx = DisplayScale::horizontal, sy = DisplayScale::vertical;
  const float x = float(pos.x()), y = float(pos.y());
  if (x < kPaletteLeft * sx || y < kPaletteTop * sy || x >= kPaletteRight * sx ||
      y >= kHitBottom * sy)
    return -1;
  const int column = static_cast<int>((x - kPaletteLeft * sx) / (kTilePitch * sx));
  const int row = static_cast<int>((y - kPaletteTop * sy) / (kTilePitch * sy));
  // The bounds above need not end exactly at the last tile, so a column or row past it is turned
  // away here; otherwise it would give the number of some other tile.
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return -1;
  return column + kColumns * row + kColumns * kRows * page_;
}

void CDrawBar::ShowDrawBar(bool visible) { ShowInDock(visible); }

// Takes the sheet layout from the loaded bitmaps, where the constructor took it from the document.
void CDrawBar::ShowDrawBarPage(int page) { ShowPage(page, sets_.narrowTerrainSheet); }

void CDrawBar::MarkDrawBarTile(int tile) { MarkTile(tile); }

void CDrawBar::ShowPage(int page, int narrowSheet) {
  // Changes only what the palette shows, with the page clamped first; the document's own page is
  // not set here.
  page_ = ov::ClampPalettePage(page);
  narrowSheet_ = narrowSheet;
  UpdateControls();
  update();
}

void CDrawBar::MarkTile(int tile) {
  // A number outside the palette is ignored and the earlier mark stays.
  if (tile < 0 || tile >= kPages * kRows * kColumns) return;
  markedTile_ = tile;
  // Turns to the page that holds the tile, so the new mark is in view. Whole division gives the
  // page: with 100 tiles to a page, tile 237 is on page 2.
  page_ = tile / (kRows * kColumns);
  update();
}

void CDrawBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintPalette(painter);
  PaintMark(painter);
}

void CDrawBar::PaintPalette(QPainter& painter) {
  // Black behind the tiles shows through the one-pixel gaps between them.
  painter.fillRect(
      QRect(QPoint(DisplayScale::X(kPaletteLeft), DisplayScale::Y(kPaletteTop)),
            QPoint(DisplayScale::X(kPaletteRight) - 1, DisplayScale::Y(kPaletteBottom) - 1)),
      Qt::black);
  const QImage& sheet = sets_.terrainSheet;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // Must number the tiles as TileAt does, or a click would pick a different tile from the one
      // drawn.
      const int tile = page_ * kRows * kColumns + kColumns * row + column;
      const ov::SheetPoint from = ov::TerrainTileOrigin(tile, narrowSheet_);
      const QRect source(from.x, from.y, kTileSize, kTileSize);
      // A tile the sheet does not hold stays black.
      if (!sheet.rect().contains(source)) continue;
      painter.drawImage(TileRect(column, row), sheet, source);
    }
}

void CDrawBar::PaintMark(QPainter& painter) {
  // Nothing is drawn before the first mark, when the number is negative, or while another page is
  // shown.
  if (markedTile_ < 0 || markedTile_ / (kRows * kColumns) != page_) return;
  // The row counts on a page holding 100 tiles. With 10 columns, tile 237 is in column 7, and 37 /
  // 10 gives row 3.
  const int column = markedTile_ % kColumns, row = markedTile_ % 100 / kColumns;
  const int x = kPaletteLeft + kTilePitch * column, y = kPaletteTop + kTilePitch * row;
  // A QRect made from two points includes both corners, so 1 is taken off the scaled far edges.
  const QRect r(QPoint(DisplayScale::X(x), DisplayScale::Y(y)),
                QPoint(DisplayScale::X(x + kMarkSize) - 1, DisplayScale::Y(y + kMarkSize) - 1));
  // A one-pixel frame of red hatch on white.
  painter.save();
  // A hatch brush paints only its lines by default; opaque mode fills the spaces between them with
  // the white background. The save and restore around it keep both settings from later drawing.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  const QBrush hatch(kMarkRed, Qt::BDiagPattern);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), hatch);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), hatch);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), hatch);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), hatch);
  painter.restore();
}

// Only tells the document; the mark moves when MarkTile is called. A click outside the tiles does
// nothing.
void CDrawBar::SelectTile(QPoint pos) {
  const int tile = TileAt(pos);
  if (tile >= 0) doc_.SelectBrushTile(tile);
}

void CDrawBar::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = PanelPosition(event);
  if (event->button() == Qt::LeftButton) {
    SelectTile(pos);
  } else if (event->button() == Qt::RightButton) {
    const int tile = TileAt(pos);
    // A right press asks for the tile's terrain to be edited and leaves the selected tile alone.
    if (tile >= 0) emit terrainEditRequested(tile);
  }
  event->accept();
}

void CDrawBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click; a right one opens no second editor.
  if (event->button() == Qt::LeftButton) SelectTile(PanelPosition(event));
  event->accept();
}

void CDrawBar::mouseMoveEvent(QMouseEvent* event) {
  const int tile = TileAt(PanelPosition(event));
  // Sent on every move over a tile, even within the same one. Outside the tiles nothing is sent,
  // so this method does not clear the last text.
  if (tile >= 0) emit messageTextChanged(ov::ToQString(ov::PaletteTileText(doc_, tile)));
  event->accept();
}
