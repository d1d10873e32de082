#pragma once
// What the four mode panels share: the window docks each one and tells it how to show and
// hide itself there (the window keeps at most one panel in view). Each panel implements its
// own core interface on top, and the window hands it to the document.

#include <QWidget>
#include <functional>
#include <utility>

class CModePanel : public QWidget {
 public:
  using QWidget::QWidget;

  struct Dock {
    std::function<void(bool visible)> show;
    std::function<bool()> shown;
  };
  void SetDock(Dock dock) { dock_ = std::move(dock); }

 protected:
  void ShowInDock(bool visible) {
    if (dock_.show) dock_.show(visible);
  }
  bool ShownInDock() const { return dock_.shown && dock_.shown(); }

 private:
  Dock dock_;
};
