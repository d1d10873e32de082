#pragma once
// The Place Army panel, docked left of the view in both Place Army modes: "Previous Unit"
// and "Next Unit", the army's points, the shown unit's two names, its graphic in a grey box
// with the eight facing buttons around it, the zoom level and the setup-area toggle.
//
// Controls sit at fixed template positions scaled by ov::DisplayScale. The panel keeps only
// what it shows: the tables of sizes, template slots and colour schemes of slots 0 to 99
// handed over at mode entry, the shown unit and the shown facing. A unit in a higher slot
// is shown from its own record, so nothing reads past the tables.

#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "modes/CModePanel.h"
#include "platform/PlaceArmyBarUi.h"

class CBitmapSets;
class COVDoc;
class COVView;
class QLabel;
class QPushButton;

class CPlaceArmyBar : public CModePanel, public ov::PlaceArmyBarUi {
  Q_OBJECT
 public:
  static constexpr int kTableSlots = ov::kArmyFileUnits;
  using Table = ov::PlaceArmyBarUi::Table;

  // The grey unit box, first and last template pixel.
  static constexpr int kBoxLeft = 83, kBoxTop = 215, kBoxRight = 157, kBoxBottom = 289;
  // Facing buttons 0 (top centre) to 7 (top left), clockwise round the box: template x, y.
  static constexpr int kFacingButtonSize = 24;
  static const std::array<QPoint, 8> kFacingButtonAt;

  // All three must outlive the panel.
  CPlaceArmyBar(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent = nullptr);

  // The panel rectangle of the unit box.
  static QRect BoxRect();
  int ShownUnit() const { return shownUnit_; }
  int ShownFacing() const { return shownFacing_; }
  // Whether the shown slot holds a unit the box draws (and its clicks open).
  bool ShowsUnit() const;
  QString NamesText() const;
  QString PointsText() const;

 public:
  // ov::PlaceArmyBarUi: the panel shown or hidden in its dock, and the calls below.
  void ShowPlaceArmyBar(bool visible) override;
  void SetPlaceArmyBarTables(const Table& sizes, const Table& templates,
                             const Table& schemes) override;
  void SelectPlaceArmyBarUnit(int unit, int facing) override;
  void SetArmyPointsText(const std::string& text) override;

 public slots:
  // The first slots' sizes, templates and colour schemes.
  void SetTables(const Table& sizes, const Table& templates, const Table& schemes);
  // The shown unit (-1 none) and facing; the box is repainted.
  void SelectUnit(int unit, int facing);
  void SetPointsText(const QString& text);
  // Labels and enabled states from the document.
  void UpdateControls();

 signals:
  // After a control changed the document, so the frame's command pass runs.
  void documentChanged();
  // A left click on the unit box: the army unit editor on working-army slot `slot`. The box
  // is painted again once the handler returns.
  void armyUnitEditRequested(int slot);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* AddButton(const QString& text, const QString& name);
  static void Place(QWidget* w, int x, int y, int width, int height);
  // The colour scheme the box draws the shown unit with.
  int ShownScheme() const;

  COVDoc& doc_;
  const CBitmapSets& sets_;
  COVView& view_;
  Table sizes_{}, templates_{}, schemes_{};
  int shownUnit_ = -1;
  int shownFacing_ = 0;

  QLabel* points_ = nullptr;
  QLabel* names_ = nullptr;
  std::array<QPushButton*, 8> facingButtons_{};
  std::array<QPushButton*, 4> zoomButtons_{};
  QPushButton* setupArea_ = nullptr;
};
