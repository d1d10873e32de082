#pragma once
// The Pick Army panel, docked left of the view in both Pick Army modes: the template
// page (nine templates to a page, six pages) or the 64-swatch colour palette, the army
// points, and the action buttons.
//
// The drawing area keeps its template positions, scaled by the display scale factors
// (ov::PickArmyPanel gives them and the hit tests); the buttons are laid out under it.
// Every control calls one document operation and then shows the document's state
// again. The panel keeps only what it draws: the page shown, whether the palette is
// up, the framed template and each template's size and caption number.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "model/COVDoc.h"
#include "modes/CModePanel.h"
#include "platform/PickArmyBarUi.h"

class CBitmapSets;
class QLabel;
class QPushButton;

class CPickArmyBar : public CModePanel, public ov::PickArmyBarUi {
  Q_OBJECT
 public:
  // Colours of the drawing area.
  static constexpr QRgb kGrey = qRgb(200, 200, 200);
  static constexpr QRgb kTemplateFrame = qRgb(200, 0, 0);
  static constexpr QRgb kSchemeFrame = qRgb(50, 0, 0);

  // Both must outlive the panel.
  CPickArmyBar(COVDoc& doc, const CBitmapSets& sets, QWidget* parent = nullptr);

  int Page() const { return page_; }
  bool ShowsPalette() const { return paletteShown_; }
  int FramedSlot() const { return framedSlot_; }
  QPushButton* ButtonWidget(COVDoc::PickArmyButton button) const {
    return buttons_[static_cast<size_t>(button)];
  }
  QLabel* PointsLabel() const { return points_; }
  // The drawing area as the panel paints it, the size of the panel.
  QImage RenderDrawingArea() const;

 public:
  // ov::PickArmyBarUi: the panel shown or hidden in its dock, and the calls below.
  void ShowPickArmyBar(bool visible) override;
  void ShowPickArmyBarPage(int page) override;
  void SetPickArmyBarSlotInfo(const std::array<uint8_t, ov::kTemplateSlots>& sizes,
                              const std::array<uint8_t, ov::kTemplateSlots>& numbers) override;
  void SetPickArmyBarAction(int action) override;
  void SetArmyPointsText(const std::string& text) override;

 public slots:
  // `ShowPickArmyBarPage`.
  void ShowPage(int page);
  // `SetPickArmyBarSlotInfo`: each template's drawing size and caption number.
  void SetSlotInfo(const std::array<uint8_t, ov::kTemplateSlots>& sizes,
                   const std::array<uint8_t, ov::kTemplateSlots>& numbers);
  // `SetPickArmyBarAction`: 1 shows the palette, anything else the templates.
  void SetAction(int action);
  void SetPointsText(const QString& text);
  // Captions and enabled states from the document.
  void UpdateControls();

 signals:
  // The status bar's message pane ("Template N: name / name").
  void messageTextChanged(const QString& text);
  // A click changed the document; menus and panels show it again.
  void documentChanged();
  // A right click on a template asks for the unit template editor on that slot.
  void templateEditRequested(int slot);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void LeftClick(QPoint pos);
  void PaintTemplates(QImage& canvas) const;
  void PaintPalette(QImage& canvas) const;
  int TemplateAt(QPoint pos) const;
  int SchemeAt(QPoint pos) const;

  COVDoc& doc_;
  const CBitmapSets& sets_;
  int page_ = 0;
  bool paletteShown_ = false;
  int framedSlot_ = -1;
  std::array<uint8_t, ov::kTemplateSlots> sizes_{};
  std::array<uint8_t, ov::kTemplateSlots> numbers_{};

  QLabel* points_ = nullptr;
  std::array<QPushButton*, static_cast<size_t>(COVDoc::PickArmyButton::count)> buttons_{};
};
