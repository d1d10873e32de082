/*
 * Shows one army unit at a time and turns clicks into calls on the document or the view. Control
 * clicks that change something end in documentChanged(), and the panel does not update its own
 * copies; new state comes back through SetTables(), SelectUnit(), SetPointsText() and
 * UpdateControls(). The unit box is painted from the tables and the document's unit record
 * together, with ShowsUnit() as the shared test for both drawing and clicking. SelectUnit()
 * accepts any number, so code that indexes with the shown unit has to pass that test first.
 */
#include "modes/CPlaceArmyBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QTransform>
#include <cmath>

#include "common/DisplayScale.h"
#include "common/TemplateFont.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/UnitGraphic.h"

namespace {

using ov::DisplayScale;

constexpr int kPanelWidth = 240;
constexpr int kLeft = 15, kInnerWidth = 210;
constexpr int kButtonHeight = 25;
const QColor kBoxGrey(200, 200, 200);

// A small arrow pointing the way facing `k` looks (0 up, then clockwise in 45-degree steps),
// so the unlabelled buttons still show what they do.
QIcon FacingArrow(int k) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the pixmap's centre before the rotation, so the arrow turns about its
  // middle. Unrotated, its tip at (0, -7) points up; k = 2 turns it 90 degrees clockwise, to the
  // right.
  p.translate(8, 8);
  p.rotate(45.0 * k);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40));
  p.drawPolygon(QPolygonF({QPointF(0, -7), QPointF(5.5, 1), QPointF(1.8, 1), QPointF(1.8, 6.5),
                           QPointF(-1.8, 6.5), QPointF(-1.8, 1), QPointF(-5.5, 1)}));
  return QIcon(pixmap);
}

}  // namespace

// Round the box from the top centre, clockwise; the box is 75 pixels from 83 to 157.
const std::array<QPoint, 8> CPlaceArmyBar::kFacingButtonAt = {
    QPoint(108, 188), QPoint(160, 188), QPoint(160, 240), QPoint(160, 292),
    QPoint(108, 292), QPoint(56, 292),  QPoint(56, 240),  QPoint(56, 188)};

CPlaceArmyBar::CPlaceArmyBar(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent)
    : CModePanel(parent), doc_(doc), sets_(sets), view_(view) {
  setObjectName(QStringLiteral("placeArmyBar"));
  setFont(ov::TemplateFont());
  // 255 marks a slot without a template, so ShowsUnit() reports nothing for the table slots until
  // SetTables() has run. Left at zero, they would read as template 0.
  sizes_.fill(255);
  templates_.fill(255);
  schemes_.fill(255);

  QPushButton* previous =
      AddButton(QStringLiteral("Previous Unit"), QStringLiteral("previousUnit"));
  Place(previous, kLeft, 12, 100, kButtonHeight);
  connect(previous, &QPushButton::clicked, this, [this] {
    doc_.PreviousUnit();
    emit documentChanged();
  });
  QPushButton* next = AddButton(QStringLiteral("Next Unit"), QStringLiteral("nextUnit"));
  // Aligned to the right edge of the inner width: 15 + 210 - 100 puts it at 125, ending at 225.
  Place(next, kLeft + kInnerWidth - 100, 12, 100, kButtonHeight);
  connect(next, &QPushButton::clicked, this, [this] {
    doc_.NextUnit();
    emit documentChanged();
  });

  points_ = new QLabel(QStringLiteral("Army Points: 0"), this);
  points_->setObjectName(QStringLiteral("armyPoints"));
  Place(points_, kLeft, 50, kInnerWidth, 20);

  names_ = new QLabel(this);
  names_->setObjectName(QStringLiteral("unitNames"));
  names_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  Place(names_, kLeft, 138, kInnerWidth, 44);

  // The same k picks the arrow, the position and the facing sent to the document, so the order of
  // kFacingButtonAt must follow the facing numbers.
  for (int k = 0; k < 8; ++k) {
    QPushButton* b = AddButton(QString(), QStringLiteral("facing%1").arg(k));
    b->setIcon(FacingArrow(k));
    const QPoint at = kFacingButtonAt[size_t(k)];
    Place(b, at.x(), at.y(), kFacingButtonSize, kFacingButtonSize);
    connect(b, &QPushButton::clicked, this, [this, k] {
      doc_.SetPlaceFacing(k);
      emit documentChanged();
    });
    facingButtons_[size_t(k)] = b;
  }

  auto* zoomLabel = new QLabel(QStringLiteral("Zoom Level"), this);
  Place(zoomLabel, kLeft, 330, kInnerWidth, 18);
  // Captions run from 1 to 4 but the zoom values from 0 to 3. With a step of 54 the last button
  // starts at 177 and ends at 225, the inner right edge.
  for (int z = 0; z < 4; ++z) {
    QPushButton* b = AddButton(QString::number(z + 1), QStringLiteral("zoom%1").arg(z + 1));
    Place(b, kLeft + 54 * z, 350, 48, kButtonHeight);
    // Zoom is set through the view, while UpdateControls() reads it back from the document.
    connect(b, &QPushButton::clicked, this, [this, z] {
      view_.SetZoom(z);
      emit documentChanged();
    });
    zoomButtons_[size_t(z)] = b;
  }

  setupArea_ = AddButton(QStringLiteral("Showing Setup Area"), QStringLiteral("showSetupArea"));
  Place(setupArea_, kLeft, 392, kInnerWidth, kButtonHeight);
  connect(setupArea_, &QPushButton::clicked, this, [this] {
    doc_.ToggleShowSetupArea();
    emit documentChanged();
  });

  setMinimumWidth(DisplayScale::X(kPanelWidth));
  setMinimumHeight(DisplayScale::Y(430));
  // Has to come after the zoom and setup-area buttons exist, because it uses their pointers
  // unchecked.
  UpdateControls();
}

QPushButton* CPlaceArmyBar::AddButton(const QString& text, const QString& name) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Scales both edges and takes the difference, so controls that share a template edge still share
// it after rounding. If a factor of 1.25 were rounded down, x 15 and width 210 would span 18 to
// 281, whereas scaling the width alone would end at 280.
void CPlaceArmyBar::Place(QWidget* w, int x, int y, int width, int height) {
  const int left = DisplayScale::X(x), top = DisplayScale::Y(y);
  w->setGeometry(left, top, DisplayScale::X(x + width) - left, DisplayScale::Y(y + height) - top);
}

QRect CPlaceArmyBar::BoxRect() {
  // QRect built from two corners includes both, so the last template pixel belongs to the box for
  // painting and for hit tests.
  return QRect(QPoint(DisplayScale::X(kBoxLeft), DisplayScale::Y(kBoxTop)),
               QPoint(DisplayScale::X(kBoxRight), DisplayScale::Y(kBoxBottom)));
}

// ---- What is shown -----------------------------------------------------------------------

void CPlaceArmyBar::ShowPlaceArmyBar(bool visible) { ShowInDock(visible); }

void CPlaceArmyBar::SetPlaceArmyBarTables(const Table& sizes, const Table& templates,
                                          const Table& schemes) {
  SetTables(sizes, templates, schemes);
}

void CPlaceArmyBar::SelectPlaceArmyBarUnit(int unit, int facing) { SelectUnit(unit, facing); }

void CPlaceArmyBar::SetArmyPointsText(const std::string& text) {
  SetPointsText(ov::MessageToQString(text));
}

void CPlaceArmyBar::SetTables(const Table& sizes, const Table& templates, const Table& schemes) {
  sizes_ = sizes;
  templates_ = templates;
  schemes_ = schemes;
  update();
}

// Any unit number is stored as given; the readers check its range. The names label is filled only
// here, while the box reads the unit's record at each paint.
void CPlaceArmyBar::SelectUnit(int unit, int facing) {
  shownUnit_ = unit;
  shownFacing_ = facing;
  names_->setText(NamesText());
  update();
}

void CPlaceArmyBar::SetPointsText(const QString& text) { points_->setText(text); }

QString CPlaceArmyBar::PointsText() const { return points_->text(); }

// The order of the tests matters: range, then a null slot, then the table. Slot 99 also needs a
// template other than 255, while slot 100 skips the lookup, which would run past the table.
bool CPlaceArmyBar::ShowsUnit() const {
  if (shownUnit_ < 0 || shownUnit_ >= ov::kArmySlots || !doc_.armyUnits[size_t(shownUnit_)])
    return false;
  return shownUnit_ >= kTableSlots || templates_[size_t(shownUnit_)] != 255;
}

// Call only when ShowsUnit() is true, since neither the index nor the pointer is checked here. For
// table slots the handed-over scheme wins over the one in the unit's record.
int CPlaceArmyBar::ShownScheme() const {
  if (shownUnit_ < kTableSlots) return schemes_[size_t(shownUnit_)];
  return doc_.armyUnits[size_t(shownUnit_)]->ColourScheme();
}

// Does not consult the template table, so a unit whose table entry is 255 still has its names
// shown above an empty box.
QString CPlaceArmyBar::NamesText() const {
  if (shownUnit_ < 0 || shownUnit_ >= ov::kArmySlots || !doc_.armyUnits[size_t(shownUnit_)])
    return QString();
  const CArmy& u = *doc_.armyUnits[size_t(shownUnit_)];
  return ov::ToQString(u.name[0] + " /\n" + u.name[1]);
}

void CPlaceArmyBar::UpdateControls() {
  // The button of the current zoom is the disabled one, which also marks it.
  for (int z = 0; z < 4; ++z) zoomButtons_[size_t(z)]->setEnabled(doc_.zoom != z);
  // The caption tells the present state, not what a click will do.
  setupArea_->setText(doc_.showSetupArea == 1 ? QStringLiteral("Showing Setup Area")
                                              : QStringLiteral("Hiding Setup Area"));
}

void CPlaceArmyBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateControls();
}

// ---- The unit box ------------------------------------------------------------------------

void CPlaceArmyBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = BoxRect();
  // Filled before the test, so an empty slot still shows a plain grey box.
  painter.fillRect(box, kBoxGrey);
  if (!ShowsUnit()) return;
  const CArmy& unit = *doc_.armyUnits[size_t(shownUnit_)];
  // The graphic in the stance the unit is in, centred in the box.
  const int stance = unit.CurrentStance();
  const int s = unit.Footprint(stance);
  const QPoint from = view_.renderer().GraphicPosition(unit, stance);
  // A new QImage has undefined pixels, so it is filled with the box's grey before the unit is
  // drawn over it.
  QImage graphic(ov::kSquarePixels * s, ov::kSquarePixels * s, QImage::Format_RGB32);
  graphic.fill(kBoxGrey);
  DrawUnitGraphic(graphic, sets_.unitSheet, 0, 0, from.x(), from.y(), s, ShownScheme(),
                  shownFacing_);
  // The graphic keeps its own pixel size, so 12 * s is not scaled, while the offset of 36, about
  // half the box, is. At scale 1 a footprint of 1 starts at x 107 and one of 2 at 95.
  const QPoint at(DisplayScale::X(kBoxLeft) - 12 * s + DisplayScale::X(36),
                  DisplayScale::Y(kBoxTop) - 12 * s + DisplayScale::Y(36));
  // A footprint of 4 would start at x 71, left of the box, so the drawing is cut to the box.
  painter.setClipRect(box);
  painter.drawImage(at, graphic);
}

void CPlaceArmyBar::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  // Rounds down rather than toward zero, so a position of -0.5 becomes -1 and not 0.
  const QPoint pos(int(std::floor(p.x())), int(std::floor(p.y())));
  event->accept();
  if (!BoxRect().contains(pos) || !ShowsUnit()) return;
  const int slot = shownUnit_;
  // The left button only asks for the editor and repaints; the right button calls the document
  // itself and so announces the change.
  if (event->button() == Qt::LeftButton) {
    emit armyUnitEditRequested(slot);
    update();
  } else if (event->button() == Qt::RightButton) {
    doc_.EditUnitSettings(slot);
    emit documentChanged();
  }
}
