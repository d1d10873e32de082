/*
 * Runs the scenario checks over the document and lists what they find, then leads from a row back
 * to its place on the field. Recheck takes the findings from CheckNow and hands them to Show,
 * which keeps them in problems_ and builds the rows in the same order. Activate depends on that
 * order, as a row's index is also its problem's index. Change reports wait for a timer, while
 * CheckScenario checks at once.
 */
#include "app/CProblemsDock.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/SquareMarker.h"
#include "checks/Checks.h"
#include "common/TextCodec.h"
#include "model/COVDoc.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

// kColumns must stay last: its value, 3, is the number of real columns.
enum Column { kProblemColumn, kPlaceColumn, kCheckColumn, kColumns };

// A null image gives a default SheetSize rather than a present sheet of size 0 x 0.
ov::SheetSize SizeOf(const QImage& image) {
  if (image.isNull()) return {};
  return {true, image.width(), image.height()};
}

QIcon SeverityIcon(ov::Severity severity) {
  QStyle* style = QApplication::style();
  switch (severity) {
    case ov::Severity::error:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case ov::Severity::warning:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case ov::Severity::note:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
  }
  // Reached only by a value outside the three severities; the row then has no icon.
  return {};
}

// Gives the closest place known. A unit on square (3, 4) reads as its label and " at (3, 4)", a
// square alone as "(3, 4)". With neither, side 0 is "Side A", a higher one "Side B", and a
// negative side means the whole scenario.
QString PlaceText(const ov::Problem& p) {
  QString unit;
  if (p.HasUnit()) unit = ov::ToQString(ov::UnitLabel(p.side, p.slot, ""));
  QString square;
  if (p.HasSquare()) square = QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
  if (!unit.isEmpty() && !square.isEmpty()) return unit + QStringLiteral(" at ") + square;
  if (!unit.isEmpty()) return unit;
  if (!square.isEmpty()) return square;
  if (p.side >= 0) return p.side == 0 ? QStringLiteral("Side A") : QStringLiteral("Side B");
  return QStringLiteral("Scenario");
}

QString Count(int n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

CProblemsDock::CProblemsDock(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent)
    : QDockWidget(QStringLiteral("Problems"), parent), doc_(doc), sets_(sets) {
  setObjectName(QStringLiteral("problemsDock"));
  setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 4);
  counts_ = new QLabel(body);
  counts_->setObjectName(QStringLiteral("problemCounts"));
  layout->addWidget(counts_);
  list_ = new QTreeWidget(body);
  list_->setObjectName(QStringLiteral("problemList"));
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels(
      {QStringLiteral("Problem"), QStringLiteral("Place"), QStringLiteral("Check")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->setWordWrap(false);
  // With the last section stretched, the Check column would take the spare width that belongs to
  // the problem text.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(kProblemColumn, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(kPlaceColumn, QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(kCheckColumn, QHeaderView::ResizeToContents);
  layout->addWidget(list_);
  setWidget(body);
  connect(list_, &QTreeWidget::itemActivated, this, &CProblemsDock::Activated);

  // Commands come in bursts (a drag paints many squares); one check after the burst will do.
  pending_ = new QTimer(this);
  // An interval of 0 fires once control is back in the event loop. Starting a waiting timer only
  // restarts it, so ten changes in one go still give one Recheck.
  pending_->setSingleShot(true);
  pending_->setInterval(0);
  connect(pending_, &QTimer::timeout, this, &CProblemsDock::Recheck);

  marker_ = new ov::SquareMarker(doc_, view);
}

// Leaves problems_ and the rows as they are; only Show changes those.
ov::Problems CProblemsDock::CheckNow() const {
  ov::CheckOptions options;
  options.scenarioPath = doc_.openedScenarioPath;
  // The sheets the view draws with, as loaded.
  ov::ArtSheets art;
  art.terrain = SizeOf(sets_.Image(CBitmapSets::terrain));
  art.units = SizeOf(sets_.Image(CBitmapSets::units));
  art.weapons = SizeOf(sets_.Image(CBitmapSets::weapons));
  art.portraits = SizeOf(sets_.Image(CBitmapSets::portraits));
  options.art = art;
  return ov::CheckDocument(doc_, options);
}

void CProblemsDock::CheckScenario() {
  show();
  raise();
  Recheck();
}

// A change reported while the panel is hidden starts no check.
void CProblemsDock::DocumentChanged() {
  if (isVisible()) pending_->start();
}

// Stopping the timer drops a check still waiting, since this one already covers its changes.
void CProblemsDock::Recheck() {
  pending_->stop();
  Show(CheckNow());
}

void CProblemsDock::Show(const ov::Problems& problems) {
  // Equal findings leave the rows alone, which keeps the user's selection and scroll position. The
  // label test lets the first call through: with no problems found, the lists match and there are
  // 0 rows, and only the empty label tells that nothing has been shown yet.
  if (problems == problems_ && list_->topLevelItemCount() == int(problems.size()) &&
      !counts_->text().isEmpty())
    return;
  problems_ = problems;
  const ov::ProblemCounts c = ov::CountProblems(problems_);
  counts_->setText(problems_.empty() ? QStringLiteral("No problems found")
                                     : Count(c.errors, "error", "errors") + QStringLiteral(", ") +
                                           Count(c.warnings, "warning", "warnings") +
                                           QStringLiteral(", ") + Count(c.notes, "note", "notes"));
  list_->clear();
  QList<QTreeWidgetItem*> rows;
  for (const ov::Problem& p : problems_) {
    auto* item = new QTreeWidgetItem;
    item->setIcon(kProblemColumn, SeverityIcon(p.severity));
    item->setText(kProblemColumn, ov::ToQString(p.message));
    item->setToolTip(kProblemColumn,
                     ov::ToQString(std::string(ov::SeverityName(p.severity)) + ": " + p.message));
    item->setText(kPlaceColumn, PlaceText(p));
    item->setText(kCheckColumn, ov::ToQString(p.id));
    rows.append(item);
  }
  list_->addTopLevelItems(rows);
}

// An item that is not a top-level row gives index -1, which Activate turns away.
void CProblemsDock::Activated(QTreeWidgetItem* item) { Activate(list_->indexOfTopLevelItem(item)); }

void CProblemsDock::Activate(int row) {
  if (row < 0 || row >= int(problems_.size())) return;
  // A copy, so it stays valid even if a new check replaces problems_ during the calls below.
  const ov::Problem p = problems_[row];
  std::optional<CPoint> square;
  if (p.HasUnit()) {
    // The unit comes before the square: for a problem with both, the square marked is the one
    // returned here, not p.x and p.y.
    square = ov::GoToProblemUnit(doc_, p.side, p.slot);
    emit modeChanged();
  } else if (p.HasSquare()) {
    square = CPoint{p.x, p.y};
  }
  // Without a square on the field the old mark is cleared, so it cannot be taken for this row's
  // place.
  if (square && CField::Contains(square->x, square->y))
    marker_->Mark(square->x, square->y);
  else
    marker_->Clear();
}

void CProblemsDock::hideEvent(QHideEvent* event) {
  marker_->Clear();
  QDockWidget::hideEvent(event);
}
