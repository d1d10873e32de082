#pragma once
// The History panel: a dock listing the edit history's steps by name, oldest first, after a
// first row for the state before them; the current state's row is marked and the steps that
// Redo would bring back are greyed. Clicking a row undoes or redoes to it. The list reads the
// history itself, so a long history costs only the rows on screen.

#include <QDockWidget>
#include <cstddef>
#include <functional>

class COVDoc;
class QListView;

namespace ov {
class HistoryModel;
}

class CHistoryDock : public QDockWidget {
  Q_OBJECT
 public:
  // `goTo` moves the document to history position n (0 before the first step); the frame
  // ends a press first. `doc` must outlive the dock.
  CHistoryDock(COVDoc& doc, std::function<void(std::size_t)> goTo, QWidget* parent = nullptr);
  ~CHistoryDock() override;

  // The steps and the current one again, after any command, undo or redo.
  void Refresh();
  // The row of the current state.
  int CurrentRow() const;
  QListView* List() const { return list_; }

  // Whether the panel was showing when the editor last changed it; off at first.
  static bool ShownInSettings();
  static void RememberShown(bool shown);

 signals:
  // The dock's own close button was pressed.
  void closeRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  COVDoc& doc_;
  std::function<void(std::size_t)> goTo_;
  ov::HistoryModel* model_ = nullptr;
  QListView* list_ = nullptr;
  bool refreshing_ = false;
};
