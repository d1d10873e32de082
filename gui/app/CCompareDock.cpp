/*
 * Compares the edited scenario with another scenario file and shows the differences as a tree,
 * with outlines on the battlefield. CompareWith loads the file into a second document, which stays
 * in memory, so later edits are compared with that copy and only Refresh reads the file again. The
 * change list is the shared state: tree items hold indexes into it, so it and the tree must be
 * replaced together. Edits arrive through DocumentChanged, which starts a timer while the dock is
 * visible and otherwise marks the list stale until the dock is shown.
 */
#include "app/CCompareDock.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/TextCodec.h"
#include "compare/ChangeText.h"
#include "compare/CompareDocuments.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"
#include "platform/Platform.h"
#include "view/COVView.h"

namespace {

// The other document's messages, kept to be shown by the editor's own platform.
class CollectedMessages : public ov::DialogUi {
 public:
  // Only stores the text; CompareWith shows the messages in the same order once reading has ended,
  // whether or not it succeeded.
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// The first change a line stands for, and how many (a group's).
constexpr int kChangeRole = Qt::UserRole;
// Set only on lines that stand for more than one change; on the others it reads back as 0.
constexpr int kCountRole = Qt::UserRole + 1;

}  // namespace

CCompareDock::CCompareDock(COVDoc& doc, COVView& view, QWidget* parent)
    : QDockWidget(QStringLiteral("Compare"), parent), doc_(doc), view_(view) {
  setObjectName(QStringLiteral("compareDock"));
  setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  summary_ = new QLabel(body);
  summary_->setObjectName(QStringLiteral("compareSummary"));
  summary_->setWordWrap(true);
  top->addWidget(summary_, 1);
  refresh_ = new QPushButton(QStringLiteral("&Refresh"), body);
  refresh_->setObjectName(QStringLiteral("compareRefresh"));
  refresh_->setToolTip(
      QStringLiteral("Read the file again and compare it with the scenario as it is now"));
  refresh_->setEnabled(false);
  connect(refresh_, &QPushButton::clicked, this, &CCompareDock::Refresh);
  // One comparison for all the changes of one command.
  pending_ = new QTimer(this);
  pending_->setSingleShot(true);
  // A zero interval fires when control returns to the event loop, and each further start() before
  // then restarts it, so several notifications lead to one timeout.
  pending_->setInterval(0);
  connect(pending_, &QTimer::timeout, this, &CCompareDock::FollowDocument);
  top->addWidget(refresh_);
  layout->addLayout(top);
  list_ = new QTreeWidget(body);
  list_->setObjectName(QStringLiteral("compareList"));
  list_->setHeaderHidden(true);
  // Lets Qt take one row's height for all of them instead of measuring each, which counts when a
  // large group is opened.
  list_->setUniformRowHeights(true);
  list_->setRootIsDecorated(true);
  // A double click is taken by BringIntoView, so it must not open or close a group as well.
  list_->setExpandsOnDoubleClick(false);
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { BringIntoView(item); });
  connect(list_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { ListSquares(item); });
  layout->addWidget(list_, 1);
  setWidget(body);
  // The outlines belong to the open dock.
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible && stale_) FollowDocument();
    // Needed even when FollowDocument finds the same list and returns early: hiding the dock
    // cleared the outlines, and this puts them back.
    UpdateOutlines();
  });
}

// Defined here because destroying other_ needs the complete COVDoc, which the header only
// declares.
CCompareDock::~CCompareDock() = default;

void CCompareDock::ChooseAndCompare() {
  ov::FileDialogRequest request;
  request.defaultExtension = "zqm";
  request.filter = "Kestrava Scenario File (*.zqm) | *.zqm; ||";
  // The dialog starts in the folder of the file last compared, or before any comparison in that of
  // the opened scenario.
  const std::string& last = otherPath_.empty() ? doc_.openedScenarioPath : otherPath_;
  if (!last.empty()) request.folder = std::filesystem::path(last).parent_path().string();
  const std::optional<std::string> path = doc_.dialogs().ChooseFile(request);
  if (path) CompareWith(*path);
}

bool CCompareDock::CompareWith(const std::string& path) {
  std::vector<uint8_t> bytes;
  // This read only finds out whether the file can be opened, so that the error text can give the
  // reason; ReadScenario below is given the path, not these bytes.
  if (const ov::OpenResult r = ov::ReadFileBytes(path, bytes); r != ov::OpenResult::ok) {
    doc_.dialogs().ShowMessage(ov::FileErrorText(r, path));
    return false;
  }
  CollectedMessages messages;
  auto other = std::make_unique<COVDoc>(ov::Platform::Of(messages), doc_.gameFolder);
  const bool read = other->ReadScenario(path);
  for (const std::string& m : messages.messages) doc_.dialogs().ShowMessage(m);
  if (!read) return false;
  // Must be worked out before otherPath_ is assigned. Refresh passes otherPath_ itself, so it
  // always keeps the user's place.
  const bool samePath = path == otherPath_;
  otherPath_ = path;
  other_ = std::move(other);
  // The comparison below takes in every edit so far, so a waiting one is dropped, and clearing
  // stale_ keeps show() from starting another.
  pending_->stop();
  stale_ = false;
  changes_ = ov::CompareDocuments(*other_, doc_);
  ShowChanges(samePath);
  UpdateOutlines();
  // If the dock was hidden, the call above only cleared the outlines; becoming visible draws them
  // through visibilityChanged.
  show();
  raise();
  return true;
}

void CCompareDock::Refresh() {
  if (!otherPath_.empty()) CompareWith(otherPath_);
}

void CCompareDock::DocumentChanged() {
  if (!other_) return;
  if (isVisible())
    pending_->start();
  else
    stale_ = true;
}

void CCompareDock::FollowDocument() {
  pending_->stop();
  stale_ = false;
  if (!other_) return;
  // The other document goes first, as the earlier version.
  ov::ChangeList changes = ov::CompareDocuments(*other_, doc_);
  // A command that changed nothing compared leaves the list as the user left it.
  if (changes == changes_) return;
  changes_ = std::move(changes);
  ShowChanges(true);
  UpdateOutlines();
}

void CCompareDock::ShowChanges(bool keepPlace) {
  // Items are destroyed by clear(), so open groups and the current line are remembered by their
  // text; a line whose wording changes loses its place.
  QSet<QString> opened;
  QString current;
  int scroll = 0;
  if (keepPlace) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
      if (list_->topLevelItem(i)->isExpanded()) opened.insert(list_->topLevelItem(i)->text(0));
    if (const QTreeWidgetItem* item = list_->currentItem()) current = item->text(0);
    scroll = list_->verticalScrollBar()->value();
  }
  list_->clear();
  const std::vector<ov::ChangeLine> lines = ov::ChangeLines(changes_);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(lines.size()));
  for (const ov::ChangeLine& line : lines) {
    auto* item = new QTreeWidgetItem(QStringList(ov::ToQString(line.text)));
    item->setData(0, kChangeRole, static_cast<qulonglong>(line.first));
    item->setToolTip(0, ov::ToQString(changes_[line.first].Path()));
    // A group's squares are listed when it is first opened: a battlefield changed
    // everywhere has a hundred thousand of them.
    if (line.count > 1) {
      item->setData(0, kCountRole, static_cast<qulonglong>(line.count));
      item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    items.push_back(item);
  }
  list_->addTopLevelItems(items);
  if (keepPlace) {
    for (QTreeWidgetItem* item : items) {
      // Expanding emits itemExpanded, so ListSquares fills the group again from the new list.
      if (opened.contains(item->text(0))) item->setExpanded(true);
      if (!current.isEmpty() && item->text(0) == current) list_->setCurrentItem(item);
    }
    // Comes last, because opening groups changes the scroll range and setting the current item can
    // scroll the list.
    list_->verticalScrollBar()->setValue(scroll);
  }
  const QString file = QFileInfo(ov::ToQString(otherPath_)).fileName();
  // Counts lines, not single changes: one group of 40 squares adds 1.
  summary_->setText(changes_.empty() ? QStringLiteral("No changes since %1").arg(file)
                                     : QStringLiteral("%1 %2 since %3")
                                           .arg(lines.size())
                                           .arg(lines.size() == 1 ? QStringLiteral("change")
                                                                  : QStringLiteral("changes"))
                                           .arg(file));
  refresh_->setEnabled(true);
}

void CCompareDock::ListSquares(QTreeWidgetItem* group) {
  // A group that already has children was filled by an earlier opening; filling it again would
  // list its squares twice.
  if (!group || group->childCount() > 0) return;
  const auto first = static_cast<std::size_t>(group->data(0, kChangeRole).toULongLong());
  const auto count = static_cast<std::size_t>(group->data(0, kCountRole).toULongLong());
  if (first + count > changes_.size()) return;
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<int>(count));
  // With first 5 and count 3 the children stand for changes 5, 6 and 7, each keeping its own index
  // for BringIntoView.
  for (std::size_t i = first; i < first + count; ++i) {
    auto* child = new QTreeWidgetItem(QStringList(ov::ToQString(ov::ChangeText(changes_[i]))));
    child->setData(0, kChangeRole, static_cast<qulonglong>(i));
    children.push_back(child);
  }
  group->addChildren(children);
}

void CCompareDock::BringIntoView(QTreeWidgetItem* item) {
  if (!item) return;
  // A group's line holds the index of its first change, so double-clicking it shows that change's
  // place.
  const auto index = static_cast<std::size_t>(item->data(0, kChangeRole).toULongLong());
  if (index >= changes_.size()) return;
  const ov::ChangePlace& p = changes_[index].place;
  if (p.kind == ov::ChangePlace::none || p.x < 0 || p.y < 0) return;
  // The place is a square block in field coordinates: x 4, y 7 and size 2 cover columns 4 to 5 and
  // rows 7 to 8.
  view_.ShowSquares(QRect(p.x, p.y, p.size, p.size));
}

void CCompareDock::UpdateOutlines() {
  if (!isVisible() || !other_) {
    view_.SetChangeOutlines({});
    return;
  }
  // Keeps the size passed on between 0 and the table's side, whatever the document's fields hold.
  const int columns = std::clamp(doc_.fieldWidth, 0, CField::kSide);
  const int rows = std::clamp(doc_.fieldHeight, 0, CField::kSide);
  view_.SetChangeOutlines(ov::OutlinesOf(changes_, columns, rows));
}
