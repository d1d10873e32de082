#pragma once
// A fixture with the editor's whole main window on the built game folder: shown, painted
// once (so the template scenario's sheets are loaded), with the recent-file list kept in a
// settings folder of the suite's own. Tests drive it with real mouse events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace ov::guitest {

class EditorWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    settingsDir_ = new QTemporaryDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
  }
  static void TearDownTestSuite() {
    delete settingsDir_;
    settingsDir_ = nullptr;
  }

  // A fixture's own SetUp calls this first and stops on a fatal failure.
  void SetUp() override {
    doc_ = std::make_unique<COVDoc>(platform_, BuiltGameFolder());
    frame_ = std::make_unique<CMainFrame>(*doc_, sets_);
    platform_.SetFrame(frame_.get());
    platform_.SetView(frame_->View());
    frame_->FirstViewInitialise("");
    frame_->resize(1100, 800);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    View()->viewport()->grab();
    QApplication::processEvents();
    ASSERT_EQ(doc_->reloadPending, 0);
  }
  void TearDown() override {
    frame_.reset();
    doc_.reset();
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }

  COVView* View() { return frame_->View(); }
  QString Pane() { return frame_->MessagePane()->text(); }

  // One mouse event; a press holds its button, a move or release holds none.
  void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  void ClickAt(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(target, QEvent::MouseButtonPress, pos, button);
    SendMouse(target, QEvent::MouseButtonRelease, pos, button);
  }
  void MoveTo(QWidget* target, QPoint pos) {
    SendMouse(target, QEvent::MouseMove, pos, Qt::NoButton);
  }
  // The viewport position of the middle of square (x, y) at the current zoom, unscrolled.
  QPoint SquareOnScreen(int x, int y) {
    return QPoint(ov::ToScreen(doc_->zoom, 25 * x + 12), ov::ToScreen(doc_->zoom, 25 * y + 12));
  }
  void ClickSquare(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    ClickAt(View()->viewport(), SquareOnScreen(x, y), button);
  }
  void HoverSquare(int x, int y) { MoveTo(View()->viewport(), SquareOnScreen(x, y)); }

  static inline QTemporaryDir* settingsDir_ = nullptr;
  ov::QtPlatform platform_;
  CBitmapSets sets_;
  std::unique_ptr<COVDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
};

}  // namespace ov::guitest
