#pragma once
// The Draw Battlefield panel, docked left of the view: the tile palette with its ten pages,
// the tile block ("Tiles at a time"), the battlefield size, the zoom level, the brush size,
// the tools and the grid toggle.
//
// The palette and the controls above and beside it sit at fixed template positions, each
// multiplied by the display scale factor of its axis (ov::DisplayScale), so drawing and hit
// testing use the panel's own pixels. Every control calls one document operation and then
// shows the document's state again; the panel keeps only what it draws: the page shown, its
// copy of the terrain sheet's layout flag and the marked tile.

#include <QString>
#include <array>

#include "model/Geometry.h"
#include "modes/CModePanel.h"
#include "modes/TerrainPalette.h"
#include "platform/DrawBarUi.h"

class CBitmapSets;
class COVDoc;
class COVView;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class CDrawBar : public CModePanel, public ov::DrawBarUi {
  Q_OBJECT
 public:
  // Palette geometry in template pixels (before scaling).
  static constexpr int kPaletteLeft = 15, kPaletteTop = 50;
  static constexpr int kTilePitch = ov::kSquarePixels + 1, kTileSize = ov::kSquarePixels,
                       kMarkSize = 24;
  static constexpr int kPaletteRight = 275;   // first x past the palette
  static constexpr int kPaletteBottom = 310;  // first y past the tiles' black background
  // Hit tests stop above the lowest 10 pixels of the last row.
  static constexpr int kHitBottom = 300;
  static constexpr int kColumns = ov::kPaletteColumns, kRows = ov::kPaletteRows;
  static constexpr int kPages = ov::kPalettePages;

  // The five tool buttons' labels, without and with "More...".
  static const std::array<const char*, 5> kToolLabels;
  static const std::array<const char*, 5> kMoreToolLabels;

  // All three must outlive the panel.
  CDrawBar(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent = nullptr);

  // The tile under panel position `pos` on the page shown, or -1 outside the palette.
  int TileAt(QPoint pos) const;
  // The panel rectangle tile slot (column, row) is drawn into.
  static QRect TileRect(int column, int row);

  int Page() const { return page_; }
  int NarrowSheet() const { return narrowSheet_; }
  int MarkedTile() const { return markedTile_; }

 public:
  // ov::DrawBarUi: the panel shown or hidden in its dock, a page shown with the terrain
  // sheet's layout flag as the bitmap sets have it now, a tile marked.
  void ShowDrawBar(bool visible) override;
  void ShowDrawBarPage(int page) override;
  void MarkDrawBarTile(int tile) override;

 public slots:
  // The page to show and the terrain sheet's layout flag.
  void ShowPage(int page, int narrowSheet);
  // Shows the tile's page and frames the tile.
  void MarkTile(int tile);
  // Labels and enabled states from the document.
  void UpdateControls();
  // The "Tiles at a time" fields from the document.
  void UpdateTileBlockFields();

 signals:
  // The text for the status bar's message pane ("Tile N: name").
  void messageTextChanged(const QString& text);
  // A right click on a tile asks for the terrain editor on that terrain type.
  void terrainEditRequested(int tile);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The constructor's groups of controls, top to bottom: the "Tiles at a time" block and the
  // "Goto Page" buttons above the palette, the page buttons under it, then laid out below
  // the fixed part the field size, zoom and draw size rows and the tools.
  void BuildTileBlock();
  void BuildPageButtons();
  QVBoxLayout* BuildLowerLayout();
  void BuildSizeControls(QVBoxLayout* lower);
  void BuildToolButtons(QVBoxLayout* lower);
  // A caption and four buttons in a row.
  void AddButtonRow(QVBoxLayout* lower, const char* caption, const char* const* texts,
                    const char* namePrefix, std::array<QPushButton*, 4>& buttons);
  QPushButton* AddButton(const QString& text, const QString& name, QWidget* parent);
  // A child at template rectangle (x, y, w, h), scaled.
  static void Place(QWidget* w, int x, int y, int width, int height);
  void ApplyTileBlock();
  void PaintPalette(QPainter& painter);
  void PaintMark(QPainter& painter);
  void SelectTile(QPoint pos);

  COVDoc& doc_;
  const CBitmapSets& sets_;
  COVView& view_;
  int page_ = 0;
  int narrowSheet_ = 0;
  int markedTile_ = -1;

  QLineEdit* tilesWide_ = nullptr;
  QLineEdit* tilesHigh_ = nullptr;
  QPushButton* previousPage_ = nullptr;
  QPushButton* nextPage_ = nullptr;
  std::array<QPushButton*, kPages> pageButtons_{};
  QPushButton* fieldSize_ = nullptr;
  std::array<QPushButton*, 4> zoomButtons_{};
  std::array<QPushButton*, 4> drawSizeButtons_{};
  std::array<QPushButton*, 5> toolButtons_{};
  QPushButton* moreLayers_ = nullptr;
  QPushButton* toggleGrid_ = nullptr;
};
