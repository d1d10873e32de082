#pragma once
// The Problems panel: the scenario checks' findings, one a row with its severity, place and
// check, and their counts. It checks again after every command, undo and redo while it is
// shown. A double click brings the problem's square into view and marks it; a unit's problem
// switches to that side's Place Army mode with the unit in the panel.

#include <QDockWidget>

#include "checks/Problem.h"

class CBitmapSets;
class COVDoc;
class COVView;
class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ov {
class SquareMarker;
}

class CProblemsDock : public QDockWidget {
  Q_OBJECT
 public:
  CProblemsDock(COVDoc& doc, const CBitmapSets& sets, COVView& view, QWidget* parent);

  // "Check Sce&nario": checks now and shows the panel.
  void CheckScenario();
  // The document may have changed: checks again soon, once, while the panel is shown.
  void DocumentChanged();
  // The problems of the document as it is now, the panel shown or not.
  ov::Problems CheckNow() const;

  const ov::Problems& Shown() const { return problems_; }
  QTreeWidget* List() const { return list_; }
  ov::SquareMarker* Marker() const { return marker_; }
  // Acts on row `row` as a double click does.
  void Activate(int row);

 signals:
  // A problem's unit was brought up: the mode changed.
  void modeChanged();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Recheck();
  void Show(const ov::Problems& problems);
  void Activated(QTreeWidgetItem* item);

  COVDoc& doc_;
  const CBitmapSets& sets_;
  QLabel* counts_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QTimer* pending_ = nullptr;
  ov::SquareMarker* marker_ = nullptr;
  ov::Problems problems_;
};
