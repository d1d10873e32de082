/*
 * Shows the document's edit history as a list and moves the document when the user picks a row.
 * The model keeps no copy of the steps but reads the history on request, so Refresh must run after
 * the history changes. Picking a row calls goTo_, while Refresh sets refreshing_ so that its own
 * selection change is not taken for a pick.
 */
#include "app/CHistoryDock.h"

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QPalette>
#include <QSettings>
#include <utility>

#include "common/TextCodec.h"
#include "model/COVDoc.h"

namespace ov {

// Row 0 is the state before the first step the history keeps; row n the state after step n.
class HistoryModel : public QAbstractListModel {
 public:
  HistoryModel(const EditHistory& history, QObject* parent)
      : QAbstractListModel(parent), history_(history) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // The list is flat, so a valid parent has no rows. Three steps give four rows, counting
    // "Start".
    return parent.isValid() ? 0 : int(history_.StepCount()) + 1;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int row = index.row();
    // The number of steps that can be undone is also the current row: with five steps and two
    // undone it is 3, so row 3 is bold and rows 4 and 5 are greyed.
    const int current = int(history_.UndoCount());
    switch (role) {
      case Qt::DisplayRole:
        return row == 0 ? QStringLiteral("Start")
                        : ToQString(history_.StepName(std::size_t(row - 1)));
      case Qt::FontRole: {
        QFont font;
        font.setBold(row == current);
        return font;
      }
      case Qt::ForegroundRole:
        // The steps Redo would bring back.
        if (row > current) return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return {};
      default:
        return {};
    }
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const EditHistory& history_;
};

}  // namespace ov

namespace {
const QString kShownKey = QStringLiteral("History/Shown");
}  // namespace

CHistoryDock::CHistoryDock(COVDoc& doc, std::function<void(std::size_t)> goTo, QWidget* parent)
    : QDockWidget(QStringLiteral("History"), parent), doc_(doc), goTo_(std::move(goTo)) {
  setObjectName(QStringLiteral("historyDock"));
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  model_ = new ov::HistoryModel(doc_.history, this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("historyList"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  setWidget(list_);
  // A row chosen by click or by the keys moves the document there.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& index) {
            // Without the flag, setCurrentIndex in Refresh would come back here as if the user had
            // chosen the row.
            if (refreshing_ || !index.isValid()) return;
            if (std::size_t(index.row()) != doc_.history.UndoCount() && goTo_)
              goTo_(std::size_t(index.row()));
          });
  Refresh();
}

CHistoryDock::~CHistoryDock() = default;

int CHistoryDock::CurrentRow() const { return int(doc_.history.UndoCount()); }

void CHistoryDock::Refresh() {
  // Hidden, the list waits for its next show.
  if (isHidden()) return;
  refreshing_ = true;
  model_->Reset();
  const QModelIndex current = model_->index(CurrentRow());
  // The reset dropped the view's current row, so it is set again from the history.
  list_->setCurrentIndex(current);
  list_->scrollTo(current);
  refreshing_ = false;
}

void CHistoryDock::closeEvent(QCloseEvent* event) {
  // Comes from a close event only; hide() or setVisible(false) sends none, so neither emits the
  // signal.
  emit closeRequested();
  QDockWidget::closeEvent(event);
}

void CHistoryDock::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  // Catches up with whatever changed while the dock was hidden and Refresh returned early.
  Refresh();
}

bool CHistoryDock::ShownInSettings() { return QSettings().value(kShownKey, false).toBool(); }

void CHistoryDock::RememberShown(bool shown) { QSettings().setValue(kShownKey, shown); }
