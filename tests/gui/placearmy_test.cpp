// Place Army mode on real widgets: placing through the view at every zoom level, the panel's
// facing, zoom and setup-area buttons and its unit box, and the transport, unit settings
// and ammunition toughness dialogs driven by code.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "editors/CArmyUnitDlg.h"
#include "gui/EditorWindowTest.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "model/Zoom.h"
#include "modes/CAmmoToughnessDlg.h"
#include "modes/CPlaceArmyBar.h"
#include "modes/CTransportDlg.h"
#include "modes/CUnitSettingsDlg.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;
using TransportButton = ov::TransportDialogUi::TransportButton;

// Gives each test a 40 by 40 field of one plain terrain. Tests first put units into side A's
// slots, then enter the mode, and from there work through the view and the panel.
class PlaceArmyGuiTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Plain ground everywhere.
    doc_->SetFieldSize(40, 40);
    // The defaults are set before the name, so the reset cannot overwrite it. Type 0 is the
    // terrain that the fill below gives to every square.
    doc_->terrainTypes[0].SetDefaults();
    doc_->terrainTypes[0].name = "Grass";
    doc_->battlefield.terrain.fill(0);
    ov::test::Arranged(*doc_);
  }

  // Side A's slot `slot` made from the first template whose first stance has `size` and
  // whose transport flag is `transport`, with colour scheme `scheme`.
  CArmy& AddUnit(int slot, int size, bool transport = false, int scheme = 1) {
    // The first match wins, and templates that are boats in their first stance are passed over.
    // The unit goes into side A's own slots, so this has to come before EnterPlaceArmyA, after
    // which the tests read it through armyUnits.
    for (int t = 0; t < ov::kTemplateSlots; ++t) {
      const CUnit& tmpl = doc_->unitTemplates[size_t(t)];
      if (tmpl.Size(0) != size || tmpl.IsTransport() != transport || tmpl.IsBoat(0)) continue;
      auto u = std::make_shared<CArmy>(tmpl, t);
      u->SetColourScheme(scheme);
      doc_->armyUnitsA[size_t(slot)] = u;
      // The slot shares ownership, so the reference stays good after the local pointer is gone.
      // Tests keep it to see later changes to the same unit.
      return *u;
    }
    // ASSERT macros need a void function, so the failure is only recorded here, and an empty
    // static unit gives the caller something valid to refer to.
    ADD_FAILURE() << "no template of size " << size;
    static CArmy none;
    return none;
  }
  // The units and squares the test arranged are the scenario as opened.
  void EnterPlaceArmyA() {
    ov::test::Arranged(*doc_);
    frame_->Action(CMainFrame::Command::mode4)->trigger();
    ASSERT_EQ(doc_->mode, COVDoc::kModePlaceArmyA);
    View()->viewport()->grab();  // rebuilds the field image
    QApplication::processEvents();
  }

  CPlaceArmyBar* Bar() {
    return qobject_cast<CPlaceArmyBar*>(frame_->PanelWidget(CMainFrame::placeArmyPanel));
  }
  QPushButton* Button(const char* name) { return Child<QPushButton>(Bar(), name); }

  // The box's pixels as the panel paints them now.
  QImage BoxPixels() { return Bar()->grab(CPlaceArmyBar::BoxRect()).toImage(); }
};

TEST_F(PlaceArmyGuiTest, ClicksPlaceUnitsAtEveryZoomLevel) {
  // There is one unit for each zoom level, in colour schemes 1 to 4.
  for (int slot = 0; slot < 4; ++slot) AddUnit(slot, 1, false, slot + 1);
  EnterPlaceArmyA();
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::placeArmyPanel));
  // A copy taken before any unit stands on the field, for comparing squares later.
  const QImage before = View()->FieldImage().copy();
  for (int zoom = 0; zoom < 4; ++zoom) {
    SCOPED_TRACE(zoom);
    // Button names count from 1 and zoom levels from 0. The pointer from constData() lives only
    // until the end of the full expression, so it is passed on directly and not kept in a
    // variable.
    Button(QStringLiteral("zoom%1").arg(zoom + 1).toLatin1().constData())->click();
    EXPECT_EQ(doc_->zoom, zoom);
    // Zooming kept the middle square in place; the clicks below count from the corner.
    View()->horizontalScrollBar()->setValue(0);
    View()->verticalScrollBar()->setValue(0);
    // The button of the level in use is disabled.
    EXPECT_FALSE(
        Button(QStringLiteral("zoom%1").arg(zoom + 1).toLatin1().constData())->isEnabled());
    // The squares are x = 3, 5, 7 and 9 in row 5, so no unit lands on another.
    const int x = 3 + 2 * zoom, y = 5;
    ClickSquare(x, y);
    // Slot `zoom` is placed without being picked first: after each placement the next unwaiting
    // choice is made by the mode, in slot order. The unit's position and the lookup by square must
    // agree.
    EXPECT_EQ(doc_->armyUnits[size_t(zoom)]->FieldPosition(), (CPoint{x, y}));
    EXPECT_EQ(doc_->UnitAt(x, y), zoom);
    // The unit is drawn into the field image where it stands.
    const QImage& image = View()->FieldImage();
    // The field image keeps 25 pixels to a square at every zoom level, so the last unit, on square
    // (9, 5), is looked for at (225, 125).
    EXPECT_NE(image.copy(25 * x, 25 * y, 25, 25), before.copy(25 * x, 25 * y, 25, 25));
  }
  // With all four units placed nothing is left to select, and the box and its names are cleared.
  EXPECT_EQ(doc_->selectedUnit, -1);
  EXPECT_EQ(Bar()->ShownUnit(), -1);
  EXPECT_EQ(Bar()->NamesText(), QString());
  const int points = doc_->armyUnits[0]->points + doc_->armyUnits[1]->points +
                     doc_->armyUnits[2]->points + doc_->armyUnits[3]->points;
  // The total counts placed units too, so it does not drop as the army goes onto the field.
  EXPECT_EQ(Bar()->PointsText(), QStringLiteral("Army Points: %1").arg(points));
}

TEST_F(PlaceArmyGuiTest, TheBoxShowsTheUnitInItsFacingAndTheButtonsTurnIt) {
  CArmy& u = AddUnit(0, 1, false, 5);
  u.name = {"Rifleman", "Prone Rifleman"};
  EnterPlaceArmyA();
  // Entering the mode selects the waiting unit by itself, without a click.
  EXPECT_EQ(Bar()->ShownUnit(), 0);
  EXPECT_EQ(Child<QLabel>(Bar(), "unitNames")->text(), Q("Rifleman /\nProne Rifleman"));

  std::vector<QImage> boxes;
  for (int k = 0; k < 8; ++k) {
    Button(QStringLiteral("facing%1").arg(k).toLatin1().constData())->click();
    EXPECT_EQ(doc_->currentFacing, k);
    // The reference still sees the turn, because the side's slots and the current army share the
    // same unit object.
    EXPECT_EQ(u.Facing(), k);
    EXPECT_EQ(Bar()->ShownFacing(), k);
    boxes.push_back(BoxPixels());
  }
  // Each facing is compared with facing 0 only, which shows that the picture changes but not that
  // all eight differ from each other.
  for (int k = 1; k < 8; ++k) EXPECT_NE(boxes[size_t(k)], boxes[0]) << "facing " << k;
  // The grey box shows round the graphic.
  EXPECT_EQ(boxes[0].pixelColor(1, 1), QColor(200, 200, 200));

  // The buttons sit round the box: 0 above its middle, 2 right of it, 6 left of it.
  const QRect box = CPlaceArmyBar::BoxRect();
  // Facings go clockwise from the top, so 0, 2, 4 and 6 lie above, right of, below and left of the
  // box.
  EXPECT_LT(Button("facing0")->geometry().bottom(), box.top());
  // Whole-pixel centres may be one off when the widths differ in parity.
  EXPECT_NEAR(Button("facing0")->geometry().center().x(), box.center().x(), 1);
  EXPECT_GT(Button("facing2")->geometry().left(), box.right());
  EXPECT_LT(Button("facing6")->geometry().right(), box.left());
  EXPECT_GT(Button("facing4")->geometry().top(), box.bottom());

  // Placed, the unit stands in the facing chosen.
  ClickSquare(2, 2);
  // 7 is the last facing the loop above pressed.
  EXPECT_EQ(doc_->armyUnits[0]->Facing(), 7);
  EXPECT_EQ(BoxPixels().pixelColor(37, 37), QColor(200, 200, 200)) << "no unit shown";
}

TEST_F(PlaceArmyGuiTest, SetupAreaButtonSaysWhatItShows) {
  // The square is marked before the mode is entered, so the first field image already contains its
  // frame.
  doc_->battlefield.SetArea(4, 4, CField::kSetupA, true);
  AddUnit(0, 1);
  EnterPlaceArmyA();
  QPushButton* b = Button("showSetupArea");
  EXPECT_EQ(b->text(), Q("Showing Setup Area"));
  // The sample is at (102, 110), two pixels in from the left edge of square (4, 4), where the
  // frame runs.
  const QColor framed = View()->FieldImage().pixelColor(25 * 4 + 2, 25 * 4 + 10);
  EXPECT_EQ(framed, QColor(0, 0, 175));
  b->click();
  EXPECT_EQ(b->text(), Q("Hiding Setup Area"));
  EXPECT_EQ(doc_->showSetupArea, 0);
  // Grabbing the viewport makes it paint, so the image read next no longer has the old frame.
  View()->viewport()->grab();
  EXPECT_NE(View()->FieldImage().pixelColor(25 * 4 + 2, 25 * 4 + 10), framed);
  b->click();
  EXPECT_EQ(b->text(), Q("Showing Setup Area"));
}

TEST_F(PlaceArmyGuiTest, ATransportIsLoadedThroughItsDialog) {
  CArmy& t = AddUnit(0, 2, true);
  // With room for one, the first load fills the transport and the second must be refused.
  t.SetTransportCapacity(1);
  AddUnit(1, 1);
  AddUnit(2, 1);
  EnterPlaceArmyA();
  ClickSquare(6, 6);  // the transport stands
  ASSERT_EQ(doc_->selectedUnit, 1);

  // Both start as the opposite of what is expected, so the checks fail if the dialog handler never
  // runs.
  bool loadEnabled = false, emptyEnabled = true;
  // The transport has size 2 and stands at (6, 6), so (7, 7) is also one of its squares. Clicking
  // it with a unit selected opens the dialog instead of placing the unit.
  EXPECT_TRUE(WithModal<CTransportDlg>([&] { ClickSquare(7, 7); },
                                       [&](CTransportDlg* d) {
                                         EXPECT_EQ(d->windowTitle(), Q("Transport Dialog"));
                                         loadEnabled =
                                             Child<QPushButton>(d, "loadUnit")->isEnabled();
                                         emptyEnabled =
                                             Child<QPushButton>(d, "emptyTransport")->isEnabled();
                                         // The button states are read before this click, because
                                         // the click ends the dialog.
                                         Click(d, "loadUnit");
                                       }));
  EXPECT_TRUE(loadEnabled);
  EXPECT_FALSE(emptyEnabled);
  // The carrier is recorded as the transport's slot, here 0, and the selection moves on to slot 2.
  EXPECT_EQ(doc_->armyUnits[1]->Carrier(), 0);
  EXPECT_EQ(doc_->selectedUnit, 2);

  // Full now: the second load is refused with the message.
  QString message;
  // The outer call waits for the message box while the inner one works the transport dialog. It
  // spans the whole click, so the box is answered whenever the load brings it up.
  WithModal<QMessageBox>(
      [&] {
        WithModal<CTransportDlg>([&] { ClickSquare(6, 6); },
                                 [&](CTransportDlg* d) { Click(d, "loadUnit"); });
      },
      [&](QMessageBox* box) {
        message = box->text();
        box->accept();
      });
  EXPECT_EQ(message, Q("The transport is full"));
  // The refused unit is still waiting to be placed.
  EXPECT_TRUE(doc_->armyUnits[2]->Unplaced());

  // Right click: the unit settings of the transport.
  EXPECT_TRUE(WithModal<CUnitSettingsDlg>([&] { ClickSquare(6, 6, Qt::RightButton); },
                                          [&](CUnitSettingsDlg* d) {
                                            Child<QComboBox>(d, "mission")->setCurrentIndex(8);
                                            Child<QCheckBox>(d, "mustSurvive")->setChecked(true);
                                            d->accept();
                                          }));
  EXPECT_EQ(t.Mission(), 8);
  // Accepting the settings must leave the capacity as it was.
  EXPECT_EQ(t.TransportCapacity(), 1);
  EXPECT_TRUE(t.MustSurvive());
}

TEST_F(PlaceArmyGuiTest, TheBoxOpensTheArmyUnitEditorAndTheUnitSettings) {
  AddUnit(0, 1);
  EnterPlaceArmyA();
  const QPoint inBox = CPlaceArmyBar::BoxRect().center();
  std::vector<int> edited;
  // This listener is added to the main window's own handling, which still opens the editor. The
  // list shows how often the request was made and for which slot.
  QObject::connect(Bar(), &CPlaceArmyBar::armyUnitEditRequested,
                   [&](int slot) { edited.push_back(slot); });
  int shownSlot = -1;
  EXPECT_TRUE(WithModal<CArmyUnitDlg>([&] { ClickAt(Bar(), inBox); },
                                      [&](CArmyUnitDlg* d) {
                                        shownSlot = d->Slot();
                                        d->reject();
                                      }));
  EXPECT_EQ(shownSlot, 0);
  // (2, 2) is in the panel's corner, outside the box, so it must add nothing to the list.
  ClickAt(Bar(), QPoint(2, 2));
  EXPECT_EQ(edited, std::vector<int>{0}) << "a left click in the box, and only there";

  EXPECT_TRUE(WithModal<CUnitSettingsDlg>([&] { ClickAt(Bar(), inBox, Qt::RightButton); },
                                          [&](CUnitSettingsDlg* d) {
                                            Child<QComboBox>(d, "mission")->setCurrentIndex(3);
                                            d->accept();
                                          }));
  EXPECT_EQ(doc_->armyUnits[0]->Mission(), 3);
  // Outside the box, or with no unit shown, nothing opens.
  EXPECT_FALSE(WithModal<CUnitSettingsDlg>([&] { ClickAt(Bar(), QPoint(2, 2), Qt::RightButton); },
                                           [](CUnitSettingsDlg* d) { d->reject(); }));
}

// ---- The dialogs on their own -------------------------------------------------------------

TEST_F(PlaceArmyGuiTest, TransportDialogEnablesItsButtonsAndTellsWhichWasPressed) {
  // The first flag belongs to Load Unit. The button remains the default one even while it is
  // disabled.
  CTransportDlg d({false, true, true, true});
  EXPECT_EQ(Child<QPushButton>(&d, "loadUnit")->text(), Q("Load Unit\ninto\nTransport"));
  EXPECT_TRUE(Child<QPushButton>(&d, "loadUnit")->isDefault());
  EXPECT_FALSE(Child<QPushButton>(&d, "loadUnit")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(&d, "emptyTransport")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(&d, "cancelAction")->isEnabled());
  const std::pair<const char*, TransportButton> presses[] = {
      {"emptyTransport", TransportButton::kEmpty},
      {"removeTransport", TransportButton::kRemove},
      {"changeStance", TransportButton::kChangeStance},
      {"cancelAction", TransportButton::kCancel}};
  for (const auto& [name, button] : presses) {
    CTransportDlg dialog({true, true, true, true});
    // exec() blocks until the handler's click closes the dialog. A new dialog for each press keeps
    // one result from carrying over to the next.
    WithModal<CTransportDlg>([&] { dialog.exec(); }, [&](CTransportDlg* w) { Click(w, name); });
    EXPECT_EQ(dialog.Result(), button) << name;
  }
  CTransportDlg escaped({true, true, true, true});
  // Escape must give the same result as the cancel button.
  WithModal<CTransportDlg>([&] { escaped.exec(); },
                           [](CTransportDlg* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(escaped.Result(), TransportButton::kCancel);
}

TEST_F(PlaceArmyGuiTest, UnitSettingsDialogListsTheNineMissions) {
  CUnitSettingsDlg d({4, true});
  EXPECT_EQ(d.windowTitle(), Q("Unit Settings"));
  auto* list = Child<QComboBox>(&d, "mission");
  ASSERT_EQ(list->count(), 9);
  EXPECT_EQ(list->itemText(0), Q("No Mission Specified"));
  EXPECT_EQ(list->itemText(5), Q("Hold Until Enemy within 5 Squares"));
  EXPECT_EQ(list->itemText(8), Q("Avoid the Enemy"));
  EXPECT_FALSE(list->isEditable());
  // The mission number is the list index itself, with entry 0 standing for no mission.
  EXPECT_EQ(list->currentIndex(), 4);
  EXPECT_EQ(Child<QCheckBox>(&d, "mustSurvive")->text(), Q("Must Survive Battle for Side to Win"));
  EXPECT_TRUE(Child<QCheckBox>(&d, "mustSurvive")->isChecked());
  EXPECT_EQ(d.findChild<QGroupBox*>()->title(), Q(" AI Mission "));
  list->setCurrentIndex(1);
  // The result follows the widgets as they are now; the dialog has not been accepted.
  EXPECT_EQ(d.Result(), (CUnitSettingsDlg::Form{1, true}));
  CUnitSettingsDlg unknown({CUnitSettingsDlg::Form::kNoSelection, false});
  // -1 is QComboBox's index for no current item, so an unknown mission selects nothing instead of
  // the first entry.
  EXPECT_EQ(Child<QComboBox>(&unknown, "mission")->currentIndex(), -1);
}

TEST_F(PlaceArmyGuiTest, AmmoToughnessDialogChecksEveryFieldBeforeItCloses) {
  // The arrays count from 0 and the widget names from 1, so index 2 is shown in ammo3 and index 5
  // in ammo6.
  CAmmoToughnessDlg::Form form;
  for (int a = 0; a < 8; ++a) {
    form.names[size_t(a)] = "Type " + std::to_string(a + 1);
    form.values[size_t(a)] = 100;
  }
  form.names[2] = "Rockets";
  form.values[5] = 252;  // from a file: shown as it is
  CAmmoToughnessDlg d(form);
  EXPECT_EQ(d.windowTitle(), Q("Toughness Modifiers per Ammo Type"));
  EXPECT_EQ(Child<QLabel>(&d, "ammoName3")->text(), Q("Rockets"));
  EXPECT_EQ(Child<QLineEdit>(&d, "ammo6")->text(), Q("252"));

  // Presses OK and returns the message it raised, or an empty string if no box appeared.
  auto messageOnOk = [&] {
    QString text;
    WithModal<QMessageBox>([&] { d.accept(); },
                           [&](QMessageBox* box) {
                             text = box->text();
                             box->accept();
                           });
    return text;
  };
  // 251 is the highest value allowed, so the refusal below comes from the 252 still in ammo6.
  Child<QLineEdit>(&d, "ammo3")->setText(Q("251"));
  EXPECT_EQ(messageOnOk(), Q("Please enter an integer between 0 and 251."));
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // The focus goes to the field at fault. focusWidget() reports it even if the dialog's window is
  // not active.
  EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(&d, "ammo6"));
  // Text that is not a number gets its own message, without the range.
  Child<QLineEdit>(&d, "ammo6")->setText(Q("many"));
  EXPECT_EQ(messageOnOk(), Q("Please enter an integer."));
  Child<QLineEdit>(&d, "ammo6")->setText(Q("0"));
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Both limits come through: 251 at index 2 and 0 at index 5.
  EXPECT_EQ(d.Result(), (CAmmoToughnessDlg::Values{100, 100, 251, 100, 100, 0, 100, 100}));
}

TEST_F(PlaceArmyGuiTest, AModeSwitchShowsTheNewModesTextAtThePointerOrReady) {
  using C = CMainFrame::Command;
  frame_->Action(C::mode3)->trigger();  // Pick Army B
  ASSERT_GE(doc_->AddArmyUnit(0), 0);
  QWidget* field = View()->viewport();
  // In the roster this point lies in slot 0, and on the battlefield in square (0, 0), so one
  // position serves both modes.
  const QPoint onUnit(12, 12);
  // The real cursor is moved as well as a move event being sent, because the mode switch below
  // comes without any mouse event.
  QCursor::setPos(field->mapToGlobal(onUnit));
  MoveTo(field, onUnit);
  ASSERT_TRUE(Pane().startsWith(Q("Unit 0: "))) << Pane().toStdString();

  frame_->Action(C::mode4)->trigger();  // Place Army A
  // No move was sent after the switch, so the new text must come from the pointer's position.
  EXPECT_TRUE(Pane().startsWith(Q("Location ("))) << Pane().toStdString();

  // Away from the battlefield the pane is idle.
  QCursor::setPos(frame_->mapToGlobal(QPoint(-50, -50)));
  frame_->Action(C::mode3)->trigger();
  EXPECT_EQ(Pane(), Q("Ready"));
}

}  // namespace
