#pragma once
// The Compare dock: what differs between another scenario file, taken as the earlier
// version, and the scenario being edited, in the listing "ovtool diff" prints. A line that
// stands for several squares opens into one line per square. Double-clicking a line brings
// its square or unit into view; while the dock is open the changed squares and units are
// outlined on the battlefield. The list follows the scenario's edits, undo and redo.

#include <QDockWidget>
#include <QString>
#include <memory>
#include <string>

#include "compare/Change.h"

class COVDoc;
class COVView;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class CCompareDock : public QDockWidget {
  Q_OBJECT
 public:
  CCompareDock(COVDoc& doc, COVView& view, QWidget* parent = nullptr);
  ~CCompareDock() override;

  // Asks for the other scenario with the open dialog, then compares; a cancel changes
  // nothing.
  void ChooseAndCompare();
  // Reads `path` and shows what changed from it to the document. A file that cannot be
  // read is reported in a message box captioned "OV" and leaves the dock as it was.
  bool CompareWith(const std::string& path);
  // Reads the same file again and compares it with the document as it is now.
  void Refresh();
  // The document changed: the list and the outlines follow when the command is done, or
  // when the dock is next shown.
  void DocumentChanged();

  const ov::ChangeList& Changes() const { return changes_; }
  QTreeWidget* List() const { return list_; }

 private:
  void FollowDocument();
  // `keepPlace` keeps the open groups, the current line and the scroll position where
  // their lines are still listed.
  void ShowChanges(bool keepPlace);
  void ListSquares(QTreeWidgetItem* group);
  void BringIntoView(QTreeWidgetItem* item);
  void UpdateOutlines();

  COVDoc& doc_;
  COVView& view_;
  QTreeWidget* list_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QTimer* pending_ = nullptr;
  bool stale_ = false;  // the document changed while the dock was hidden
  std::string otherPath_;
  std::unique_ptr<COVDoc> other_;
  ov::ChangeList changes_;
};
