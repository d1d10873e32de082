// ov_screenshots <folder>: saves pictures of the editor's windows into <folder> for looking
// at by eye: the main window and its menus, the shell dialogs, the Draw panel on every page
// and at a larger display scale, a painted battlefield for every tool and zoom level, the
// mode dialogs, the Pick Army panel with its roster and dialogs, the Place Army panel with
// both armies placed and its three dialogs, the Specify Ending panel with a marked
// battlefield, its two dialogs and the story, the Compare dock, History panel and overview,
// the rules sheet's pages and the record editors.
// It checks nothing; the test suite does that.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/CCompareDock.h"
#include "app/CMainFrame.h"
#include "app/CProblemsDock.h"
#include "app/CSplashDlg.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "core/CheckScenario.h"
#include "editors/CArmyUnitDlg.h"
#include "editors/CTerrainDlg.h"
#include "editors/CUnitTemplateDlg.h"
#include "editors/CWeaponDescDlg.h"
#include "editors/CWeaponsDlg.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Zoom.h"
#include "modes/CAmmoToughnessDlg.h"
#include "modes/CArmyNameDlg.h"
#include "modes/CConfirmDlg.h"
#include "modes/CDrawBar.h"
#include "modes/CEndingBar.h"
#include "modes/CFieldMessageDlg.h"
#include "modes/CFieldSizeDlg.h"
#include "modes/CGenerateBattlefieldDlg.h"
#include "modes/COrderingDlg.h"
#include "modes/CPickArmyBar.h"
#include "modes/CPlaceArmyBar.h"
#include "modes/CRecoverObjectDlg.h"
#include "modes/CSquareObjectDlg.h"
#include "modes/CStoryDlg.h"
#include "modes/CTransportDlg.h"
#include "modes/CUnitSettingsDlg.h"
#include "modes/CVictoryPointsDlg.h"
#include "rules/CRulesSheet.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;

// A document and its main window on the built game folder, shown.
class Editor {
 public:
  // The members are built in the order they are declared, not in the order of this list: platform_
  // and sets_ exist before doc_ and frame_ take references to them. Destruction runs the other
  // way, so the window goes before the document it shows. Moving a declaration in the private part
  // would break one or the other.
  Editor() : doc_(platform_, BuiltGameFolder()), frame_(doc_, sets_) {
    // The platform has to know the window and its view before the first-view start-up runs,
    // because the document reaches them through the platform. The empty path means that no
    // scenario was named, so start-up turns to the template scenario.
    platform_.SetFrame(&frame_);
    platform_.SetView(frame_.View());
    frame_.FirstViewInitialise("");
    // A fixed size keeps the main window's pictures comparable from one run to the next. The event
    // loop then runs once, so that pending layout and paint work is done before a caller grabs
    // anything.
    frame_.resize(1100, 760);
    frame_.show();
    (void)QTest::qWaitForWindowExposed(&frame_);
    QApplication::processEvents();
  }

  COVDoc& doc() { return doc_; }
  CBitmapSets& sets() { return sets_; }
  CMainFrame& frame() { return frame_; }
  COVView* View() { return frame_.View(); }
  CDrawBar* Bar() { return qobject_cast<CDrawBar*>(frame_.PanelWidget(CMainFrame::drawPanel)); }
  // The lookup goes by object name, not by the text on the button. findChild gives null for a name
  // that no child has, and callers use the result directly, so a renamed control has to be renamed
  // here too.
  QPushButton* Button(const char* name) { return Bar()->findChild<QPushButton*>(Q(name)); }

  // A click on the middle of square (x, y) at the current zoom, unscrolled.
  void ClickSquare(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // A square is 25 units wide before zooming, and adding 12 aims at its middle: square (10, 14)
    // gives (262, 362), which ToScreen then converts for the document's zoom. Scrolling is not
    // taken into account, so the view must stand at its origin.
    QWidget* target = View()->viewport();
    const QPoint pos(ov::ToScreen(doc_.zoom, 25 * x + 12), ov::ToScreen(doc_.zoom, 25 * y + 12));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Qt reports the buttons held after the event, so the press lists the button as down and the
      // release lists none. sendEvent delivers at once: if the click opens a modal dialog, this
      // call does not return until that dialog has closed, which is why such clicks are wrapped in
      // WithModal.
      QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button,
                        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    }
  }

 private:
  ov::QtPlatform platform_;
  CBitmapSets sets_;
  COVDoc doc_;
  CMainFrame frame_;
};

void Save(const QPixmap& picture, const QString& dir, const QString& name) {
  const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
  // A picture that cannot be written is only reported on stderr. The run goes on with the rest,
  // and the exit code of the program does not change.
  if (!picture.save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void ShellPictures(const QString& dir) {
  Editor editor;
  CMainFrame& frame = editor.frame();
  Save(frame.grab(), dir, Q("main"));

  for (QAction* top : frame.menuBar()->actions()) {
    QMenu* menu = top->menu();
    // An entry of the bar may be a command of its own without a menu, as Working Folder is. It has
    // nothing to open and gets no picture.
    if (!menu) continue;
    frame.menuBar()->setActiveAction(top);
    (void)QTest::qWaitForWindowExposed(menu);
    // Resting the pointer on Open File highlights the entry and brings its prompt into the status
    // bar, so the File picture shows both. The events must be processed before the window is
    // grabbed below.
    if (top->text() == Q("&File"))
      QTest::mouseMove(menu,
                       menu->actionGeometry(frame.Action(CMainFrame::Command::openFile)).center());
    QApplication::processEvents();
    // An open menu is a window of its own, so grabbing the frame leaves it out. It is grabbed
    // separately and painted over the frame's picture at its screen position, converted to the
    // frame's coordinates. The painter has to end before the pixmap is saved.
    QPixmap shot = frame.grab();
    QPainter p(&shot);
    p.drawPixmap(frame.mapFromGlobal(menu->pos()), menu->grab());
    p.end();
    // The file name is the title without mnemonic marks and blanks: "&Units Templates" becomes
    // menu-UnitsTemplates.png. text() returns a copy, so the action itself keeps its title.
    const QString name = top->text().remove(QLatin1Char('&')).remove(QLatin1Char(' '));
    Save(shot, dir, Q("menu-") + name);
    menu->hide();
  }

  const std::pair<CMainFrame::Command, const char*> dialogs[] = {
      {CMainFrame::Command::about, "about"},
      {CMainFrame::Command::workingFolder, "folder"},
      {CMainFrame::Command::gameSounds, "gamesounds"},
      {CMainFrame::Command::weaponSounds, "weaponsounds"},
  };
  for (const auto& [command, name] : dialogs) {
    // Triggering the command blocks while its dialog is open, so the second function does its work
    // inside that call and has to close the dialog, or the loop would stand still. The names are
    // captured anew because C++ before C++20 does not let a lambda capture a structured binding
    // directly.
    WithModal<QDialog>([&, command = command] { frame.Action(command)->trigger(); },
                       [&, name = name](QDialog* dialog) {
                         QApplication::processEvents();
                         Save(dialog->grab(), dir, Q(name));
                         dialog->reject();
                       });
  }
  CSplashDlg splash;
  Save(splash.grab(), dir, Q("splash"));
  Save(ov::ProgramIconPixmap(128), dir, Q("icon"));
}

void DrawPictures(const QString& dir) {
  Editor editor;
  COVDoc& doc = editor.doc();
  CBitmapSets& sets = editor.sets();
  // The grab is made only to force a paint of the view, and its picture is thrown away. The other
  // functions that change the battlefield start in the same way.
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  doc.SetFieldSize(40, 40);
  editor.Bar()->ShowPage(0, sets.narrowTerrainSheet);
  // Pages count from 0 in the document but from 1 in the file names, so page 0 is saved as
  // drawbar-page1.png and page 9 as drawbar-page10.png.
  for (int page = 0; page < 10; ++page) {
    doc.SetTerrainPage(page);
    Save(editor.Bar()->grab(), dir, QStringLiteral("drawbar-page%1").arg(page + 1));
  }
  doc.SetTerrainPage(0);
  doc.SelectBrushTile(14);
  // The first click opens the further layers for the picture and the second one closes them again,
  // so the panel is back in its usual form for the pictures of the whole window below.
  editor.Button("moreLayers")->click();
  Save(editor.Bar()->grab(), dir, Q("drawbar-more"));
  editor.Button("moreLayers")->click();
  {
    // The panel on a display with large fonts.
    ov::DisplayScale::horizontal = 1.25f;
    ov::DisplayScale::vertical = 1.25f;
    // A second panel is built while the scale is 1.25, and the editor's own panel is left as it
    // was. The factors are static and shared by the whole process, so they must go back to 1
    // before anything else is built. Tile 14 is the brush chosen above.
    CDrawBar large(doc, sets, *editor.View());
    large.resize(large.sizeHint());
    large.ShowPage(0, sets.narrowTerrainSheet);
    large.MarkTile(14);
    Save(large.grab(), dir, Q("drawbar-scaled"));
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }

  // A small landscape with every kind of mark.
  CField& field = doc.battlefield;
  // The remainder makes diagonal stripes of terrain 0, 1 and 2: squares (0, 0), (1, 0), (2, 0) and
  // (3, 0) get 0, 1, 2 and 0. Against this pattern both the marks and the edges of squares are
  // easy to see. A row of terrain 10 then crosses the field at y = 12.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) field.SetTerrain(x, y, (x + y) % 3);
  for (int x = 0; x < 40; ++x) field.SetTerrain(x, 12, 10);
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 9; ++x) {
      // One loop over 5 by 4 squares lays four blocks that do not overlap: buildings at x 4 to 8
      // and fog at x 12 to 16, both on rows 4 to 7, then side A's area at x 0 to 4 and side B's at
      // x 24 to 28, both on rows 16 to 19. All of them fit the 40 by 40 field set above.
      field.SetBuilding(x, y, true);
      field.SetFog(x + 8, y, true);
      field.SetArea(x - 4, y + 12, CField::kSetupA, true);
      field.SetArea(x + 20, y + 12, CField::kSetupB, true);
    }
  field.SetPortal(2, 2, 14, 10);
  field.SetObjectType(10, 14, CField::kArmor);
  field.SetMessage(11, 14, "Hold the bridge");
  // The squares were written straight into the battlefield, without a document command, so the
  // flag that calls the field image current has to be cleared by hand. Otherwise the pictures
  // could show the field from before. Arranged then takes this state as the starting point, not as
  // an unsaved edit.
  doc.fieldImageValid = 0;
  ov::test::Arranged(doc);
  const std::pair<int, const char*> tools[] = {
      {COVDoc::kToolNormal, "normal"},   {COVDoc::kToolBuildings, "buildings"},
      {COVDoc::kToolFog, "fog"},         {COVDoc::kToolSetupA, "setupA"},
      {COVDoc::kToolSetupB, "setupB"},   {COVDoc::kToolPortalFirstEnd, "portals"},
      {COVDoc::kToolObjects, "objects"}, {COVDoc::kToolMessages, "messages"}};
  for (const auto& [tool, name] : tools) {
    doc.SetDrawTool(tool);
    QApplication::processEvents();
    Save(editor.frame().grab(), dir, Q("field-") + Q(name));
  }
  doc.SetDrawTool(COVDoc::kToolNormal);
  for (int z = 0; z < 4; ++z) {
    editor.View()->SetZoom(z);
    QApplication::processEvents();
    Save(editor.frame().grab(), dir, QStringLiteral("field-zoom%1").arg(z + 1));
  }
  // The loop ends on the last zoom level. The clicks below convert their squares with the
  // document's zoom, so one fixed level is set before them.
  editor.View()->SetZoom(2);

  // Each dialog is grabbed and then rejected, which ends the modal call that opened it and leaves
  // the document as it was for the next picture. The object and message dialogs are opened on (10,
  // 14) and (11, 14), the squares that were given an object and a message above.
  auto save = [&](QDialog* d, const char* name) {
    QApplication::processEvents();
    Save(d->grab(), dir, Q(name));
    d->reject();
  };
  doc.SetDrawTool(COVDoc::kToolObjects);
  WithModal<CSquareObjectDlg>([&] { editor.ClickSquare(10, 14); },
                              [&](CSquareObjectDlg* d) { save(d, "dialog-object"); });
  doc.SetDrawTool(COVDoc::kToolMessages);
  WithModal<CFieldMessageDlg>([&] { editor.ClickSquare(11, 14); },
                              [&](CFieldMessageDlg* d) { save(d, "dialog-message"); });
  WithModal<CFieldSizeDlg>([&] { editor.Button("fieldSize")->click(); },
                           [&](CFieldSizeDlg* d) { save(d, "dialog-size"); });
}

// The battlefield generator's dialog on one seed, at the standard scale and with large
// fonts, and the battlefield it generates.
void GeneratorPictures(const QString& dir) {
  Editor editor;
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  QAction* generate = editor.frame().Action(CMainFrame::Command::generateBattlefield);
  // The seed is fixed, so each run and both scales show the same battlefield. The preview is
  // brought up to date by a direct call, so the grab need not wait for it. With `confirm` the
  // dialog is accepted and the document takes the generated field; without it the field stays as
  // it is.
  auto shoot = [&](const char* name, bool confirm) {
    WithModal<CGenerateBattlefieldDlg>([&] { generate->trigger(); },
                                       [&](CGenerateBattlefieldDlg* d) {
                                         d->findChild<QLineEdit*>(Q("seed"))->setText(Q("2027"));
                                         d->UpdatePreviewNow();
                                         QApplication::processEvents();
                                         Save(d->grab(), dir, Q(name));
                                         if (confirm)
                                           d->accept();
                                         else
                                           d->reject();
                                       });
  };
  shoot("dialog-generate", true);
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("field-generated"));

  // Large fonts need two changes together: the application font at 1.5 times its point size, for
  // instance 9 to 13.5, and the scale factors at 1.5. Both are in place before the dialog is
  // created, and both are global, so they are put back after the picture.
  const QFont font = QApplication::font();
  QFont scaled = font;
  scaled.setPointSizeF(font.pointSizeF() * 1.5);
  QApplication::setFont(scaled);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.5f;
  shoot("dialog-generate-150", false);
  QApplication::setFont(font);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
}

// Pick Army A with units of several templates and colour schemes: the template page, the
// roster's labels, the palette, the panel at a larger display scale and the three dialogs.
void PickArmyPictures(const QString& dir) {
  using Button = COVDoc::PickArmyButton;
  Editor editor;
  editor.frame().Action(CMainFrame::Command::mode2)->trigger();
  auto* bar = qobject_cast<CPickArmyBar*>(editor.frame().PanelWidget(CMainFrame::pickArmyPanel));
  auto press = [&](Button b) { bar->ButtonWidget(b)->click(); };
  auto clickCell = [&](int k) {
    // Templates stand three to a row, 75 apart across and 95 down, from (5, 50); adding 37 and 40
    // aims inside the cell. For k = 4, column 1 and row 1, that gives (117, 185). The numbers are
    // for display scale 1, so this works on the editor's own panel and not on the enlarged one.
    const QPoint pos(5 + 75 * (k % 3) + 37, 50 + 95 * (k / 3) + 40);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(pos), bar->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    }
  };
  for (int k = 0; k < 9; ++k) {
    // Each of the nine cells is clicked under a scheme of its own: k * 7 runs through 0, 7, 14 and
    // so on up to 56. The scheme has to be set before the clicks.
    editor.doc().SetCurrentColourScheme(k * 7);
    clickCell(k);
    clickCell(k);
  }
  press(Button::nextPage);
  clickCell(3);
  clickCell(3);
  clickCell(4);
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("pick-templates"));
  press(Button::activeReserves);
  Save(editor.frame().grab(), dir, Q("pick-active"));
  press(Button::changeOrder);
  Save(editor.frame().grab(), dir, Q("pick-order"));
  press(Button::colourScheme);
  Save(editor.frame().grab(), dir, Q("pick-palette"));
  {
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.25f;
    // The document talks to the panel in the editor's window, not to this one, so the sizes and
    // numbers of the template slots are handed over by hand before the grab.
    CPickArmyBar large(editor.doc(), editor.sets());
    large.resize(large.sizeHint());
    large.SetSlotInfo(editor.doc().templateSlotSize, editor.doc().templateSlotNumber);
    Save(large.grab(), dir, Q("pick-scaled"));
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }
  // This press is made outside WithModal, so it must not open a dialog, since nothing would close
  // one. The next press of the same button opens the ordering dialog. Adding or dropping a press
  // in this sequence changes which of them does so.
  press(Button::changeOrder);
  auto save = [&](QDialog* d, const char* name) {
    QApplication::processEvents();
    Save(d->grab(), dir, Q(name));
    d->reject();
  };
  WithModal<COrderingDlg>([&] { press(Button::changeOrder); },
                          [&](COrderingDlg* d) { save(d, "dialog-ordering"); });
  WithModal<CArmyNameDlg>([&] { press(Button::nameArmy); },
                          [&](CArmyNameDlg* d) { save(d, "dialog-armyname"); });
  press(Button::addForces);
  // The unit in slot 0 comes from the picks above and is used without a check for null. It is
  // given battles and honours before RemoveArmyUnit is called, and the confirmation which that
  // call raises is then pictured and refused.
  editor.doc().armyUnits[0]->battlesFought = 1;
  editor.doc().armyUnits[0]->battleHonors = 12;
  ov::test::Arranged(editor.doc());
  WithModal<CConfirmDlg>([&] { editor.doc().RemoveArmyUnit(0); },
                         [&](CConfirmDlg* d) { save(d, "dialog-confirm"); });
}

// Specify Ending: every kind of mark, one square with all seven, the panel, the recover-object
// and victory-points dialogs, and a story longer and wider than its window.
void EndingPictures(const QString& dir) {
  Editor editor;
  COVDoc& doc = editor.doc();
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  CField& f = doc.battlefield;
  for (int x = 10; x < 14; ++x)
    for (int y = 3; y < 6; ++y) f.SetArea(x, y, CField::kObjectiveA1, true);
  for (int x = 12; x < 16; ++x) f.SetArea(x, 8, CField::kObjectiveB2, true);
  f.SetRecoverSides(5, 5, 3);
  f.SetVictoryPointsA(7, 7, 20);
  f.SetVictoryPointsB(8, 7, 20);
  // Square (3, 10) collects all the marks: four objective areas here, then one recover mark and
  // victory points for both sides, which makes seven. It shows whether they can still be told
  // apart in a single square.
  for (uint8_t bit :
       {CField::kObjectiveA1, CField::kObjectiveA2, CField::kObjectiveB1, CField::kObjectiveB2})
    f.SetArea(3, 10, bit, true);
  f.SetRecoverSides(3, 10, 1);
  f.SetVictoryPointsA(3, 10, 5);
  f.SetVictoryPointsB(3, 10, 5);
  ov::test::Arranged(doc);
  editor.frame().Action(CMainFrame::Command::mode6)->trigger();
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("ending-field"));
  QWidget* bar = editor.frame().PanelWidget(CMainFrame::endingPanel);
  Save(bar->grab(), dir, Q("ending-panel"));

  auto save = [&](QDialog* d, const char* name) {
    QApplication::processEvents();
    Save(d->grab(), dir, Q(name));
    d->reject();
  };
  // The tool decides what a click on the field means, so it is set before each click. The clicks
  // go to (5, 5) and (7, 7), the squares that were given a recover mark and victory points above.
  doc.SetEndingTool(ov::kToolRecoverObjects);
  WithModal<CRecoverObjectDlg>([&] { editor.ClickSquare(5, 5); },
                               [&](CRecoverObjectDlg* d) { save(d, "dialog-recover-object"); });
  doc.SetEndingTool(ov::kToolVictoryPoints);
  WithModal<CVictoryPointsDlg>([&] { editor.ClickSquare(7, 7); },
                               [&](CVictoryPointsDlg* d) { save(d, "dialog-victory-points"); });
  QString story;
  for (int i = 0; i < 30; ++i)
    story += QStringLiteral("%1 Caf\u00e9 \u201cline\u201d ").arg(i + 1, 2) +
             QString(60, QLatin1Char(char('a' + i % 26))) + QLatin1Char('\n');
  CStoryDlg dialog(story, &editor.frame());
  // The dialog is opened with show(), which returns at once, so no WithModal is needed; `save`
  // closes it with reject().
  dialog.show();
  save(&dialog, "dialog-story");
}

// The Edit menu naming what it undoes and redoes, and the question before closing.
void EditPictures(const QString& dir) {
  Editor editor;
  CMainFrame& frame = editor.frame();
  editor.doc().SelectBrushTile(5);
  for (int x = 2; x < 12; ++x) editor.ClickSquare(x, 2);
  // The fill comes after ten painted squares and is then undone. That leaves the painting to undo
  // and the fill to redo, so both entries of the menu have something to name.
  editor.doc().FillAll();
  frame.Action(CMainFrame::Command::undo)->trigger();
  QApplication::processEvents();
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->text() != Q("&Edit")) continue;
    QMenu* menu = top->menu();
    frame.menuBar()->setActiveAction(top);
    (void)QTest::qWaitForWindowExposed(menu);
    QTest::mouseMove(menu, menu->actionGeometry(frame.Action(CMainFrame::Command::undo)).center());
    QApplication::processEvents();
    QPixmap shot = frame.grab();
    QPainter p(&shot);
    p.drawPixmap(frame.mapFromGlobal(menu->pos()), menu->grab());
    p.end();
    Save(shot, dir, Q("menu-Edit-undo"));
    menu->hide();
  }
  // The painted squares were not saved, so closing the window asks first. The box is answered with
  // "cancel", which refuses the close and leaves the window to the end of this function.
  WithModal<QMessageBox>([&] { frame.close(); },
                         [&](QMessageBox* box) {
                           QApplication::processEvents();
                           Save(box->grab(), dir, Q("save-changes"));
                           Click(box, "cancel");
                         });
}

// Both armies placed from the templates of the template scenario: the panel, the field with
// units in their facings, stances and schemes, and the transport, unit settings and
// ammunition toughness dialogs.
void PlaceArmyPictures(const QString& dir) {
  Editor editor;
  COVDoc& doc = editor.doc();
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  // These are slots in unitTemplates, one for each unit to make. The loops below run to 9 and 7,
  // the lengths of the two lists, and must change with them. The armies get colour schemes 3 and
  // 20, so the sides can be told apart in the pictures.
  const int sideA[] = {0, 0, 1, 2, 3, 10, 9, 6, 16};
  const int sideB[] = {22, 22, 24, 20, 35, 36, 23};
  for (int i = 0; i < 9; ++i) {
    doc.armyUnitsA[size_t(i)] =
        std::make_shared<CArmy>(doc.unitTemplates[size_t(sideA[i])], sideA[i]);
    doc.armyUnitsA[size_t(i)]->SetColourScheme(3);
  }
  for (int i = 0; i < 7; ++i) {
    doc.armyUnitsB[size_t(i)] =
        std::make_shared<CArmy>(doc.unitTemplates[size_t(sideB[i])], sideB[i]);
    doc.armyUnitsB[size_t(i)]->SetColourScheme(20);
  }
  // After the template scenario the working army is side B's.
  doc.armyUnits = doc.currentArmySide ? doc.armyUnitsB : doc.armyUnitsA;
  // Side A gets the ten leftmost columns and side B the ten rightmost, counted from the field's
  // width: on a field 40 wide these are 0 to 9 and 30 to 39. The placing clicks below use x from 1
  // to 4 for A and from 34 to 37 for B.
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < doc.fieldHeight; ++y) {
      doc.battlefield.SetArea(x, y, CField::kSetupA, true);
      doc.battlefield.SetArea(doc.fieldWidth - 1 - x, y, CField::kSetupB, true);
    }
  ov::test::Arranged(doc);
  auto* bar = qobject_cast<CPlaceArmyBar*>(editor.frame().PanelWidget(CMainFrame::placeArmyPanel));
  auto facing = [&](int k) {
    bar->findChild<QPushButton*>(QStringLiteral("facing%1").arg(k))->click();
  };
  editor.frame().Action(CMainFrame::Command::mode4)->trigger();
  QApplication::processEvents();
  Save(bar->grab(), dir, Q("placearmybar"));
  facing(2);
  // No unit is selected between the clicks, so which unit lands where rests on their order. The
  // first three squares take facing 2 and the next three facing 3, so the picture shows units
  // turned both ways.
  for (int x = 1; x <= 3; ++x) editor.ClickSquare(x, 20);
  editor.ClickSquare(2, 20);  // the second one lies down
  facing(3);
  for (int x = 1; x <= 3; ++x) editor.ClickSquare(x, 18);
  editor.ClickSquare(1, 12);  // the transport
  editor.ClickSquare(4, 2);   // the tank
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("placearmy-a"));
  // Unlike the helpers of the same name above, this one does not close the dialog: the transport
  // dialog is still needed for its button, and the settings dialog is rejected by its own caller.
  auto save = [&](QDialog* d, const char* name) {
    QApplication::processEvents();
    Save(d->grab(), dir, Q(name));
  };
  // A further click on the transport's square opens its dialog. After the picture the click on
  // loadUnit has to end the dialog, since nothing else here closes it and the click on the square
  // would not return.
  WithModal<CTransportDlg>([&] { editor.ClickSquare(1, 12); },
                           [&](CTransportDlg* d) {
                             save(d, "dialog-transport");
                             d->findChild<QPushButton*>(Q("loadUnit"))->click();
                           });
  WithModal<CUnitSettingsDlg>([&] { editor.ClickSquare(1, 12, Qt::RightButton); },
                              [&](CUnitSettingsDlg* d) {
                                save(d, "dialog-unitsettings");
                                d->reject();
                              });
  {
    // This dialog is built from a filled form and not through the editor. The form takes the eight
    // ammunition names from the document and the first value of each of the eight rows of template
    // 9.
    CAmmoToughnessDlg::Form form;
    for (int a = 0; a < 8; ++a) {
      form.names[size_t(a)] = doc.ammoTypeNames[size_t(a)];
      form.values[size_t(a)] = doc.unitTemplates[9].ammoToughness[size_t(a)][0];
    }
    CAmmoToughnessDlg d(form);
    d.show();
    save(&d, "dialog-ammotoughness");
  }
  // Zoom level 1 counts as the second one in file names, hence "zoom2". The button is a toggle:
  // this click hides the setup area for the picture, and the click after it shows it again before
  // the mode changes to side B.
  editor.View()->SetZoom(1);
  bar->findChild<QPushButton*>(Q("showSetupArea"))->click();
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("placearmy-a-zoom2-hidden"));
  bar->findChild<QPushButton*>(Q("showSetupArea"))->click();
  editor.frame().Action(CMainFrame::Command::mode5)->trigger();
  facing(6);
  // There is one square for each of the seven units of sideB, all inside side B's columns on a
  // field 40 wide.
  const CPoint placesB[] = {{35, 5}, {36, 5}, {35, 8}, {36, 8}, {34, 25}, {37, 20}, {36, 30}};
  for (const CPoint& p : placesB) editor.ClickSquare(p.x, p.y);
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("placearmy-b"));
  {
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.25f;
    CPlaceArmyBar large(doc, editor.sets(), *editor.View());
    large.resize(large.minimumSize());
    CPlaceArmyBar::Table sizes, templates, schemes;
    // The tables have a fixed number of slots, and 255 in all three marks a slot without a unit.
    // The scaled panel is not the one the document updates, so it has to be given its tables
    // before a unit is selected in it.
    for (int i = 0; i < CPlaceArmyBar::kTableSlots; ++i) {
      const auto& u = doc.armyUnits[size_t(i)];
      sizes[size_t(i)] = u ? uint8_t(u->Size()) : 255;
      templates[size_t(i)] = u ? u->templateSlot : 255;
      schemes[size_t(i)] = u ? uint8_t(u->ColourScheme()) : 255;
    }
    large.SetTables(sizes, templates, schemes);
    large.SelectUnit(5, 5);
    Save(large.grab(), dir, Q("placearmybar-scaled"));
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
  }
}

// What a review of changes shows: the Compare dock listing what was painted since the file
// was saved, with the changed squares outlined, beside the History panel and the overview.
void ReviewPictures(const QString& dir) {
  Editor editor;
  CMainFrame& frame = editor.frame();
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  QTemporaryDir folder;
  const std::string saved = (folder.path() + Q("/before.zqm")).toStdString();
  // The file is written before anything is painted, as it is what the Compare dock sets the
  // document against. It lies in a temporary folder that is deleted when this function returns, so
  // the comparison has to be finished by then.
  if (!editor.doc().WriteScenario(saved))
    std::fprintf(stderr, "could not write %s\n", saved.c_str());
  editor.doc().SelectBrushTile(10);
  // Six squares are painted in a row and then five in a column with another tile, so the list and
  // the outlines have two separate groups of changes to show.
  for (int x = 3; x < 9; ++x) editor.ClickSquare(x, 3);
  editor.doc().SelectBrushTile(12);
  for (int y = 5; y < 10; ++y) editor.ClickSquare(6, y);
  frame.CompareDock()->CompareWith(saved);
  frame.CompareDock()->show();
  frame.Action(CMainFrame::Command::showHistory)->trigger();
  QApplication::processEvents();
  Save(frame.grab(), dir, Q("review"));
  // The action is a toggle, so a second trigger takes the History panel away, and the Compare dock
  // is hidden too. The overview picture then shows the overview without them.
  frame.Action(CMainFrame::Command::showHistory)->trigger();
  frame.CompareDock()->hide();
  frame.Action(CMainFrame::Command::overview)->trigger();
  QApplication::processEvents();
  Save(frame.grab(), dir, Q("overview"));
  frame.Action(CMainFrame::Command::overview)->trigger();
}

// The rules sheet's three pages, with Windows-1252 text in a text string.
void RulesPictures(const QString& dir) {
  Editor editor;
  // In Windows-1252 the bytes 0x80, 0x93 and 0x94 are the euro sign and the two curly double
  // quotes. Alone like this they are not valid UTF-8, so the picture shows whether the sheet
  // decodes the text as Windows-1252.
  editor.doc().roundsOfText = "\x80 rounds \x93of\x94";
  ov::test::Arranged(editor.doc());
  CRulesSheet sheet(editor.doc());
  sheet.show();
  const char* const names[] = {"rules-page", "more-rules-page", "text-strings-page"};
  for (int page = 0; page < 3; ++page) {
    sheet.Tabs()->setCurrentIndex(page);
    QApplication::processEvents();
    Save(sheet.grab(), dir, QString::fromLatin1(names[page]));
  }
}

// The record editors on the template scenario at display scales 1 and 1.5.
void EditorPictures(const QString& dir) {
  Editor editor;
  const QFont font = QApplication::font();
  for (const float scale : {1.0f, 1.5f}) {
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = scale;
    // Each pass scales the font that was stored before the loop, not the font now in use, so the
    // factors do not multiply. The first pass uses 1.0 and adds nothing to the file names; the
    // second adds "-150".
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(scaled);
    const QString suffix = scale == 1.0f ? QString() : QStringLiteral("-150");
    {
      // Each editor lives in a block of its own, so it is gone before the next one is built and
      // before the scale and font change for the second pass.
      CWeaponsDlg d(editor.doc(), editor.sets());
      d.show();
      QApplication::processEvents();
      Save(d.grab(), dir, QStringLiteral("weapons") + suffix);
      QTest::mouseClick(d.findChild<QPushButton*>(Q("weaponIndexForward10")), Qt::LeftButton);
      QApplication::processEvents();
      Save(d.grab(), dir, QStringLiteral("weapons-10") + suffix);
    }
    {
      CWeaponDescDlg d(editor.doc());
      d.show();
      QApplication::processEvents();
      Save(d.grab(), dir, QStringLiteral("weapon-descriptions") + suffix);
    }
    {
      CTerrainDlg d(editor.doc(), editor.sets(), 23);
      d.show();
      QApplication::processEvents();
      Save(d.grab(), dir, QStringLiteral("terrain") + suffix);
    }
  }
  QApplication::setFont(font);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
}

// Both "Customize Units" dialogs: a 2x2 template with a weapon, its second stance, and an army
// unit made from it.
void UnitEditorPictures(const QString& dir) {
  Editor editor;
  COVDoc& doc = editor.doc();
  int slot = 0;
  // The search takes the first template whose first stance has size 2. If there is none, slot 0 is
  // used, and the pictures are made with that template instead.
  for (int t = 0; t < ov::kTemplateSlots; ++t)
    if (doc.unitTemplates[size_t(t)].Size(0) == 2) {
      slot = t;
      break;
    }
  // This is a reference into the document, so the weapon, arc and placement set here belong to the
  // template itself. The army unit further down is made from it only after these changes and so
  // has them too.
  CUnit& unit = doc.unitTemplates[size_t(slot)];
  unit.SetWeapon(0, 0, 3);
  unit.slotArcStart[0][0] = 6;
  unit.slotArcEnd[0][0] = 2;
  unit.SetPlacement(0, 0, 3);
  ov::test::Arranged(doc);
  {
    CUnitTemplateDlg dialog(doc, editor.sets(), slot);
    dialog.show();
    QApplication::processEvents();
    Save(dialog.grab(), dir, Q("unit-template"));
    dialog.findChild<QPushButton*>(Q("stance"))->click();
    QApplication::processEvents();
    Save(dialog.grab(), dir, Q("unit-template-stance2"));
    dialog.reject();
  }
  doc.armyUnits[4] = std::make_shared<CArmy>(unit, slot);
  doc.armyUnits[4]->SetColourScheme(9);
  doc.armyUnits[4]->battlesFought = 2;
  doc.armyUnits[4]->battleHonors = 1;
  doc.armyUnits[4]->viewingArc[0] = 90;
  ov::test::Arranged(doc);
  {
    CArmyUnitDlg army(doc, editor.sets(), 4);
    army.show();
    QApplication::processEvents();
    Save(army.grab(), dir, Q("army-unit"));
    army.reject();
  }
  // On a display with large fonts: the drawings move with the scaled controls.
  const QFont font = QApplication::font();
  QFont scaled = font;
  scaled.setPointSizeF(font.pointSizeF() * 1.5);
  QApplication::setFont(scaled);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.5f;
  {
    CUnitTemplateDlg dialog(doc, editor.sets(), slot);
    dialog.show();
    QApplication::processEvents();
    Save(dialog.grab(), dir, Q("unit-template-150"));
  }
  QApplication::setFont(font);
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 1.0f;
}

// The Problems panel over a scenario with planted problems, after a double click on a unit's.
void ProblemsPictures(const QString& dir) {
  Editor editor;
  COVDoc& doc = editor.doc();
  editor.View()->viewport()->grab();
  QApplication::processEvents();
  {
    // The command covers the whole block, so the writes below form one edit of the document, which
    // ends when the block is left. The scenario is first made free of problems, so that what the
    // panel lists comes from the lines planted after that.
    ov::EditCommand plant(doc, "Plant");
    ov::test::MakeCleanScenario(doc);
    doc.battlefield.SetTerrain(1, 1, ov::test::kWall);
    doc.battlefield.RemovePortal(12, 12);
    doc.battlefield.SetMessage(5, 5, "  ");
    doc.armyUnitsA[1]->loadedCount = 3;
    // The change above went into side A's stored army. The working army is a separate list and has
    // to be taken from side 0 again to match it.
    doc.TakeWorkingArmyFrom(0);
  }
  editor.View()->RefreshView();
  editor.frame().Action(CMainFrame::Command::checkScenario)->trigger();
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("problems"));
  editor.frame().ProblemsDock()->Activate(0);
  QApplication::processEvents();
  Save(editor.frame().grab(), dir, Q("problems-unit"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ov_screenshots <folder>\n");
    return 2;
  }
  // Qt reads this variable when QApplication is constructed, so it must be set before that. The
  // default draws without a screen; a value that the caller has already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The recent-file list and window state go to a folder of their own, not the user's.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir settings;
  // The format, the folder and the names below decide where settings are stored, so all of them
  // are set before the first Editor is built. The temporary folder is deleted at the end of the
  // run.
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setApplicationName(QStringLiteral("OV-screenshots"));

  const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  // mkpath also succeeds for a folder that exists, so pictures of an earlier run are overwritten
  // in place. Exit code 1 means that the folder could not be made, and 2 a wrong number of
  // arguments.
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "could not make %s\n", argv[1]);
    return 1;
  }
  // Each of these functions builds an Editor of its own and restores the scale and font if it
  // changes them, so the document of one does not reach the next. The settings folder, though, is
  // common to them all.
  ShellPictures(dir);
  DrawPictures(dir);
  GeneratorPictures(dir);
  PickArmyPictures(dir);
  EndingPictures(dir);
  PlaceArmyPictures(dir);
  EditPictures(dir);
  ReviewPictures(dir);
  RulesPictures(dir);
  EditorPictures(dir);
  UnitEditorPictures(dir);
  ProblemsPictures(dir);
  std::printf("%s\n", qPrintable(dir));
  return 0;
}
