// Pick Army mode on real widgets: the panel's captions, template page and palette with
// their hit tests, the roster and its labels in the view, the three small dialogs, the
// status text and the side switch that keeps the panel up. Pictures of the panel and its
// dialogs are saved by ov_screenshots.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/QtPlatform.h"
#include "common/DisplayScale.h"
#include "editors/CUnitTemplateDlg.h"
#include "gui/EditorWindowTest.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "modes/CArmyNameDlg.h"
#include "modes/CConfirmDlg.h"
#include "modes/COrderingDlg.h"
#include "modes/CPickArmyBar.h"
#include "modes/PickArmyInputHandler.h"
#include "modes/PickArmyPanel.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"
#include "view/FieldRenderer.h"
#include "view/UnitGraphic.h"

namespace {

using namespace ov::guitest;
using Button = COVDoc::PickArmyButton;
using Geometry = ov::PickArmyPanel;
using ov::FieldRenderer;

// The name has the form "#rrggbb", so alpha plays no part in a comparison and a failed check
// prints a readable colour.
QString Name(QRgb c) { return QColor(c).name(); }

// Pixels of `r` darker than mid-grey: text drawn there.
int DarkPixels(const QImage& image, const QRect& r) {
  // The rectangle must lie inside the image, because QImage::pixel has no defined result outside
  // it. The limit of 100 also passes over the plain label fill: RosterLabelsOfEachAction expects 0
  // dark pixels in strips whose centre is kMagenta.
  int n = 0;
  // QRect's right() and bottom() are the last pixels inside the rectangle, hence <= in both loops.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++n;
  return n;
}

// The label strip of roster slot `slot`.
QRect Strip(int slot) { return QRect(75 * (slot % 5), 95 * (slot / 5) + 75, 75, 20); }
// A point in the middle of roster slot `slot`'s graphic area.
QPoint Cell(int slot) { return QPoint(75 * (slot % 5) + 37, 95 * (slot / 5) + 37); }
// The middle of template cell k (0-8) on the panel, unscaled.
QPoint TemplateCell(int k) { return QPoint(5 + 75 * (k % 3) + 37, 50 + 95 * (k / 3) + 40); }

// Drives the main window's own panel and view. Each test starts in Pick Army mode for side A with
// the roster freshly painted. Clicks go to real widgets, and results are read back from the
// document, from captions or from pixels of the field image.
class PickArmyBarTest : public EditorWindowTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on the mode
  // without checking it again.
  void SetUp() override {
    EditorWindowTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function. Without this check the code
    // below would go on with a window that may not have been built.
    if (HasFatalFailure()) return;
    frame_->Action(CMainFrame::Command::mode2)->trigger();
    ASSERT_EQ(doc_->mode, COVDoc::kModePickArmyA);
    Paint();
  }

  CPickArmyBar* Bar() {
    return qobject_cast<CPickArmyBar*>(frame_->PanelWidget(CMainFrame::pickArmyPanel));
  }
  QPushButton* ButtonOf(Button b) { return Bar()->ButtonWidget(b); }
  // Lets the view paint, so a stale roster is rebuilt.
  void Paint() {
    // repaint() paints at once instead of queueing an update. The events that the painting posts
    // are then handled before the caller reads any pixels.
    View()->viewport()->repaint();
    QApplication::processEvents();
  }
  // This is the view's own image and not a snapshot, so a state that is to be compared later has
  // to be copied first.
  const QImage& Roster() { return View()->FieldImage(); }

  // Cell() counts from the corner of the field and is used here as a viewport position, which
  // holds only while the view is not scrolled. UnitsInTheLastRowsCanBeClicked subtracts the scroll
  // offset itself.
  void ClickRoster(int slot) { ClickAt(View()->viewport(), Cell(slot)); }
  // Two clicks on template cell k of the page shown: select, then add.
  void AddFromCell(int k) {
    // The selection outlives the add, so a further click on the same cell adds another unit.
    // Callers therefore pass a cell that is not selected yet; otherwise the first click would add
    // too.
    ClickAt(Bar(), TemplateCell(k));
    ClickAt(Bar(), TemplateCell(k));
  }
};

// ---- Captions and enabling ----------------------------------------------------------

TEST_F(PickArmyBarTest, CaptionsFollowTheDocument) {
  // Button::count marks the row that checks the starting state without a press. Pages are stored
  // as 0-5 while captions count from 1, and both directions wrap: on page 5 the next button reads
  // "Goto Page 1", and on page 0 the previous one reads "Goto Page 6". The rows build on each
  // other, so their order matters.
  struct Step {
    Button pressed;
    int page;
    const char *previous, *next;
  } steps[] = {{Button::count, 0, "Goto Page 6", "Goto Page 2"},
               {Button::nextPage, 1, "Goto Page 1", "Goto Page 3"},
               {Button::previousPage, 0, "Goto Page 6", "Goto Page 2"},
               {Button::previousPage, 5, "Goto Page 5", "Goto Page 1"},
               {Button::nextPage, 0, "Goto Page 6", "Goto Page 2"}};
  for (const Step& s : steps) {
    if (s.pressed != Button::count) ButtonOf(s.pressed)->click();
    EXPECT_EQ(doc_->templatePage, s.page);
    // The document and the panel each report a page, and the two must agree after every press.
    EXPECT_EQ(Bar()->Page(), s.page);
    EXPECT_EQ(ButtonOf(Button::previousPage)->text(), Q(s.previous));
    EXPECT_EQ(ButtonOf(Button::nextPage)->text(), Q(s.next));
  }

  // These fields are written directly, with no button pressed, so the captions are read only after
  // UpdateCommandStates has run.
  doc_->armyName = "Red Guard";
  doc_->armySoundSet = 0;
  ov::test::Arranged(*doc_);
  frame_->UpdateCommandStates();
  EXPECT_EQ(ButtonOf(Button::nameArmy)->text(), Q("Red Guard (Army Name)"));
  // The stored sound set counts from 0 and the caption from 1: 0 reads as "Use Sound Set 1", and
  // the click below makes it 1, shown as "Use Sound Set 2".
  EXPECT_EQ(ButtonOf(Button::soundSet)->text(), Q("Use Sound Set 1"));
  ButtonOf(Button::soundSet)->click();
  EXPECT_EQ(ButtonOf(Button::soundSet)->text(), Q("Use Sound Set 2"));
  // The change must also reach side A's own field and not just the current army's.
  EXPECT_EQ(doc_->armySoundSetA, 1);

  // Add Forces is the action in force on entry, and the button of the running action is disabled.
  // It becomes available again once another action is chosen.
  EXPECT_FALSE(ButtonOf(Button::addForces)->isEnabled());
  ButtonOf(Button::changeOrder)->click();
  // While ordering is active this button shows the order counter; its usual caption returns when
  // another action takes over.
  EXPECT_EQ(ButtonOf(Button::changeOrder)->text(), Q("Index 1"));
  EXPECT_TRUE(ButtonOf(Button::addForces)->isEnabled());
  ButtonOf(Button::colourScheme)->click();
  EXPECT_TRUE(Bar()->ShowsPalette());
  EXPECT_FALSE(ButtonOf(Button::colourScheme)->isEnabled());
  // The palette takes the place of the template page, so there is nothing to turn until Add Forces
  // brings the page back.
  EXPECT_FALSE(ButtonOf(Button::previousPage)->isEnabled());
  EXPECT_FALSE(ButtonOf(Button::nextPage)->isEnabled());
  EXPECT_EQ(ButtonOf(Button::changeOrder)->text(), Q("Change Order"));
  ButtonOf(Button::addForces)->click();
  EXPECT_FALSE(Bar()->ShowsPalette());
  EXPECT_EQ(Bar()->findChild<QLabel*>(Q("armyPoints"))->text(), Q("Army Points: 0"));
}

// ---- The template page --------------------------------------------------------------

TEST_F(PickArmyBarTest, TemplateClicksOnTwoPagesSelectThenAdd) {
  // The label must show the sum of both units' points. Template numbers are 9 * page + cell, so
  // template 10 is cell 1 of page 1.
  const int points4 = doc_->unitTemplates[4].points, points10 = doc_->unitTemplates[10].points;
  ClickAt(Bar(), TemplateCell(4));
  EXPECT_EQ(doc_->selectedUnit, 4);
  EXPECT_EQ(Bar()->FramedSlot(), 4);
  // The first click only selects; nothing joins the army until the second.
  EXPECT_EQ(doc_->ArmyUnitCount(), 0);
  ClickAt(Bar(), TemplateCell(4));
  // An ASSERT is used because the next line dereferences the slot.
  ASSERT_NE(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(doc_->armyUnits[0]->TemplateSlot(), 4);

  ButtonOf(Button::nextPage)->click();
  AddFromCell(1);
  ASSERT_NE(doc_->armyUnits[1], nullptr);
  EXPECT_EQ(doc_->armyUnits[1]->TemplateSlot(), 10);
  EXPECT_EQ(Bar()->PointsLabel()->text(),
            QStringLiteral("Army Points: %1").arg(points4 + points10));

  // Both stand in the roster, drawn live.
  Paint();
  // The samples are the middles of the graphic areas, (37, 37) and (112, 37). Slot 2 is the
  // control: still empty, so still white.
  EXPECT_NE(Name(Roster().pixel(Cell(0))), Name(FieldRenderer::kWhite));
  EXPECT_NE(Name(Roster().pixel(Cell(1))), Name(FieldRenderer::kWhite));
  EXPECT_EQ(Name(Roster().pixel(Cell(2))), Name(FieldRenderer::kWhite));

  // A click beside the cells, or on page 6 past template 49, does nothing.
  ClickAt(Bar(), {2, 100});
  // Two steps back from page 1 go through page 0 and wrap to page 5.
  ButtonOf(Button::previousPage)->click();
  ButtonOf(Button::previousPage)->click();
  ASSERT_EQ(Bar()->Page(), 5);
  // Cell 8 of page 5 would be template 9 * 5 + 8 = 53, which does not exist, so the selection
  // stays at 10 from the earlier add.
  ClickAt(Bar(), TemplateCell(8));
  EXPECT_EQ(doc_->selectedUnit, 10);
  // The status bar names the template under the pointer.
  SendMouse(Bar(), QEvent::MouseMove, TemplateCell(2), Qt::NoButton);
  // Cell 2 of page 5 is template 9 * 5 + 2 = 47. The move carries no button, so hovering alone
  // must fill the pane.
  EXPECT_EQ(Pane(), Q("Template 47: ") + QString::fromStdString(doc_->unitTemplates[47].name[0]) +
                        Q(" / ") + QString::fromStdString(doc_->unitTemplates[47].name[1]));
}

// Checks a panel of its own, outside the main window, at two display scales. The expected picture
// is made with the same unit drawing routine, so the test pins down the place, size and scheme of
// the graphic and not its artwork.
TEST_F(PickArmyBarTest, TemplatePageIsDrawnAtItsScaledPlaces) {
  for (float scale : {1.0f, 1.25f}) {
    SCOPED_TRACE(scale);
    // The scale is static state, so it is set before the panel is built and measured; the
    // constructor and sizeHint() then both run under it.
    ov::DisplayScale::horizontal = ov::DisplayScale::vertical = scale;
    CPickArmyBar bar(*doc_, sets_);
    // expandedTo takes the larger width and the larger height, so the panel is never smaller than
    // 400 by 700 and the sampled points have room at the larger scale.
    bar.resize(bar.sizeHint().expandedTo(QSize(400, 700)));
    // This panel does not belong to the main window, so the test hands it the slot sizes and
    // numbers itself.
    bar.SetSlotInfo(doc_->templateSlotSize, doc_->templateSlotNumber);
    bar.ShowPage(1);
    doc_->currentColourScheme = 5;
    QImage shot = bar.RenderDrawingArea();
    // This is the last grey pixel in each direction. The checks below expect grey on it and
    // another colour one column or one row further on.
    const int right = Geometry::Scaled(240, scale), bottom = Geometry::Scaled(340, scale);
    EXPECT_EQ(Name(shot.pixel(Geometry::Scaled(1, scale), Geometry::Scaled(50, scale))),
              Name(CPickArmyBar::kGrey));
    EXPECT_EQ(Name(shot.pixel(right, bottom)), Name(CPickArmyBar::kGrey));
    EXPECT_NE(Name(shot.pixel(right + 1, bottom)), Name(CPickArmyBar::kGrey));
    EXPECT_NE(Name(shot.pixel(right, bottom + 1)), Name(CPickArmyBar::kGrey));

    // Template 13 (cell 4) drawn by the unit routine in scheme 5 at its scaled corner.
    const int s = std::clamp(int(doc_->templateSlotSize[13]), 1, 3);
    // The corner depends on the size s as well as on the slot. Page 1 holds templates 9 to 17, so
    // 13 is cell 4, the middle one.
    const Geometry::Point at = Geometry::GraphicCorner(13, s, scale, scale);
    QImage expected(shot.size(), QImage::Format_RGB32);
    // The background matches the panel's, so pixels that the unit routine leaves untouched compare
    // equal too.
    expected.fill(CPickArmyBar::kGrey);
    const CUnit& t = doc_->unitTemplates[13];
    DrawUnitGraphic(expected, sets_.unitSheet, at.x, at.y, t.graphicX[0], t.graphicY[0], s, 5, 0);
    // The graphic keeps its 25 * s pixels at both scales; only its corner moves with the display
    // scale.
    const QRect graphic(at.x, at.y, 25 * s, 25 * s);
    // Differences are counted and checked once, so a shifted graphic gives one failure instead of
    // one for each pixel.
    int differing = 0;
    for (int y = graphic.top(); y <= graphic.bottom(); ++y)
      for (int x = graphic.left(); x <= graphic.right(); ++x)
        if (shot.pixel(x, y) != expected.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // The caption strip under it, from (80, 220) to (155, 240) scaled.
    const QRect caption(QPoint(Geometry::Scaled(80, scale), Geometry::Scaled(220, scale)),
                        QPoint(Geometry::Scaled(155, scale), Geometry::Scaled(240, scale)));
    // The strip belongs to cell 4: x starts at 5 + 75 = 80, and y at 50 + 95 + 75 = 220, just
    // below the graphic area.
    EXPECT_GT(DarkPixels(shot, caption), 0) << "the caption number";
    // The same rectangle moved down past the caption must hold no dark pixels, which shows that
    // the text stays within its strip.
    EXPECT_EQ(DarkPixels(shot, caption.translated(0, caption.height() + 2)), 0);

    // A click frames the template with the red hatch.
    const QPoint cell(Geometry::Scaled(5 + 75 + 37, scale), Geometry::Scaled(50 + 95 + 40, scale));
    // Unscaled this is (117, 185), the middle of cell 4. On page 1 that frames template 9 + 4 =
    // 13.
    ClickAt(&bar, cell);
    EXPECT_EQ(bar.FramedSlot(), 13);
    // The earlier image was taken before the click, so the frame can only be seen in a new one.
    shot = bar.RenderDrawingArea();
    // A hatch leaves gaps, so some red along the graphic's top row is enough.
    int red = 0;
    for (int x = graphic.left(); x <= graphic.right(); ++x)
      if (shot.pixel(x, graphic.top()) == CPickArmyBar::kTemplateFrame) ++red;
    EXPECT_GT(red, 0);
  }
}

// ---- The palette --------------------------------------------------------------------

TEST_F(PickArmyBarTest, PaletteSwatchesAndTheirHitTestEdges) {
  ButtonOf(Button::colourScheme)->click();
  ASSERT_TRUE(Bar()->ShowsPalette());
  const QImage shot = Bar()->RenderDrawingArea();
  // Swatches stand eight to a row, so 0 is the first, 9 is the second one in the second row and 63
  // is the last.
  for (int c : {0, 9, 63}) {
    const Geometry::Point at = Geometry::SwatchCorner(c, 1.0f, 1.0f);
    for (int ring : {0, 4, 9}) {
      const Geometry::Point sample = Geometry::SamplePixel(c, ring);
      // The selected scheme's frame lies over the outer ring.
      if (c == doc_->currentColourScheme && ring == 0) continue;
      // Going in from the left edge, ten rows down, an offset of `ring` pixels lands on that ring
      // of the swatch. Its colour must be the one the unit sheet holds at the sample pixel.
      EXPECT_EQ(Name(shot.pixel(at.x + ring, at.y + 10)),
                Name(sets_.unitSheet.pixel(sample.x, sample.y)))
          << c << " ring " << ring;
    }
  }
  // The scheme is 8 * ((y - 50) / 25) + (x - 20) / 25 in whole numbers: (100, 100) gives 8 * 2 + 3
  // = 19. The accepted area starts at (20, 50) and ends at (215, 245) inclusive, and the pairs of
  // rows sit on either side of those edges.
  struct Hit {
    QPoint at;
    int scheme;  // -1: unchanged
  } hits[] = {{{20, 50}, 0},    {{19, 50}, -1},   {{44, 74}, 0},    {{45, 75}, 9},
              {{215, 245}, 63}, {{216, 245}, -1}, {{215, 246}, -1}, {{100, 100}, 19}};
  for (const Hit& h : hits) {
    // 30 is not the result of any row, so an ignored click cannot be mistaken for a hit.
    doc_->currentColourScheme = 30;
    ClickAt(Bar(), h.at);
    EXPECT_EQ(doc_->currentColourScheme, h.scheme < 0 ? 30 : h.scheme)
        << h.at.x() << "," << h.at.y();
  }
  // New units take the scheme.
  ClickAt(Bar(), {100, 100});
  // The palette covers the template page, so Add Forces must come first or the next clicks would
  // pick colours.
  ButtonOf(Button::addForces)->click();
  AddFromCell(0);
  ASSERT_NE(doc_->armyUnits[0], nullptr);
  EXPECT_EQ(doc_->armyUnits[0]->ColourScheme(), 19);
}

// ---- The roster and its labels ------------------------------------------------------

TEST_F(PickArmyBarTest, RosterLabelsOfEachAction) {
  // Template 0 stays selected after this, which is why the single click below already puts a
  // second unit into slot 1.
  AddFromCell(0);
  ClickAt(Bar(), TemplateCell(0));
  // One placed unit and one unplaced unit give the two slots different labels under
  // Active/Reserves.
  doc_->armyUnits[1]->SetPlaced(0, true);
  ov::test::Arranged(*doc_);
  Paint();
  // Add Forces shows no labels at the start, so the strip is plain white until an action draws
  // one.
  EXPECT_EQ(Name(Roster().pixel(Strip(0).topLeft())), Name(FieldRenderer::kWhite));

  // copy() makes a separate image, so strips saved here keep their pixels when later actions
  // redraw the roster.
  auto strip = [&](int slot) { return Roster().copy(Strip(slot)); };
  // Paint() is not called between this click and the checks, so the labels must already be in the
  // field image when it is read.
  ButtonOf(Button::activeReserves)->click();
  EXPECT_EQ(Name(Roster().pixel(Strip(0).topLeft())), Name(FieldRenderer::kMagenta));
  EXPECT_GT(DarkPixels(Roster(), Strip(0)), 0);
  const QImage reserve = strip(0), active = strip(1);
  EXPECT_NE(reserve, active);

  ButtonOf(Button::mustSurviveFlags)->click();
  const QImage fodder = strip(0);
  // Under this action a roster click toggles the unit's must-survive flag instead of removing the
  // unit.
  ClickRoster(0);
  EXPECT_TRUE(doc_->armyUnits[0]->MustSurvive());
  EXPECT_NE(strip(0), fodder);  // "Must Live"
  // Only the clicked slot is relabelled. Slot 1 still matches slot 0's old label pixel for pixel,
  // since both showed the same text.
  EXPECT_EQ(strip(1), fodder);

  ButtonOf(Button::changeOrder)->click();
  EXPECT_GT(DarkPixels(Roster(), Strip(1)), 0);  // "2"
  ButtonOf(Button::colourScheme)->click();
  // The colour action keeps the filled strip but writes no text in it.
  for (int slot : {0, 1}) {
    EXPECT_EQ(Name(Roster().pixel(Strip(slot).center())), Name(FieldRenderer::kMagenta));
    EXPECT_EQ(DarkPixels(Roster(), Strip(slot)), 0);
  }
  ButtonOf(Button::addForces)->click();
  EXPECT_EQ(DarkPixels(Roster(), Strip(0)), 0);  // no labels to replace after the palette

  // A mode switch rebuilds the roster without labels.
  frame_->Action(CMainFrame::Command::mode3)->trigger();
  frame_->Action(CMainFrame::Command::mode2)->trigger();
  Paint();
  // The same pixel was kMagenta under the colour action, so white shows that the strip itself has
  // gone and not just its text.
  EXPECT_EQ(Name(Roster().pixel(Strip(0).center())), Name(FieldRenderer::kWhite));
}

TEST_F(PickArmyBarTest, UnitsInTheLastRowsCanBeClicked) {
  for (int i = 0; i < 125; ++i) doc_->AddArmyUnit(0);
  Paint();
  // 125 units at five to a row make 25 rows, and 25 * 95 = 2375.
  ASSERT_EQ(Roster().height(), 2375);
  View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
  const int scroll = View()->verticalScrollBar()->value();
  // With no scrolling the click would need no offset, and the test would prove nothing about the
  // lower rows.
  ASSERT_GT(scroll, 0);
  // Slot 124 is at (337, 2317) in the field; taking off the scroll offset turns that into a
  // viewport position.
  ClickAt(View()->viewport(), Cell(124) - QPoint(0, scroll));
  // Under Add Forces a click removes the unit. Its slot becomes null and the others stay where
  // they are. This unit has no battles behind it, so no question is asked.
  EXPECT_EQ(doc_->armyUnits[124], nullptr);
  EXPECT_EQ(doc_->ArmyUnitCount(), 124);
}

// ---- Dialogs ------------------------------------------------------------------------

TEST_F(PickArmyBarTest, VeteransAreRemovedOnlyAfterYes) {
  AddFromCell(0);
  // With this record set, removing the unit has to be confirmed first.
  doc_->armyUnits[0]->battlesFought = 2;
  doc_->armyUnits[0]->battleHonors = 31;
  ov::test::Arranged(*doc_);
  QString text, yes, no;
  auto answer = [&](bool accept) {
    // `accept` is copied because it is a parameter of the outer lambda and is gone by the time the
    // dialog handler runs. The strings are locals of the test, so a reference to them stays valid.
    return [&, accept](CConfirmDlg* d) {
      text = d->findChild<QLabel*>(Q("message"))->text();
      yes = d->findChild<QPushButton*>(Q("yes"))->text();
      no = d->findChild<QPushButton*>(Q("no"))->text();
      d->findChild<QPushButton*>(Q(accept ? "yes" : "no"))->click();
    };
  };
  // The first callable blocks inside the modal dialog while the second answers it. The result is
  // false if no such dialog appeared.
  ASSERT_TRUE(WithModal<CConfirmDlg>([&] { ClickRoster(0); }, answer(false)));
  EXPECT_EQ(text, Q("This is a highly decorated Veteran!  Are you sure you want to remove him from "
                    "your army?"));
  EXPECT_EQ(yes, Q("Yes"));
  EXPECT_EQ(no, Q("No"));
  EXPECT_NE(doc_->armyUnits[0], nullptr);
  ASSERT_TRUE(WithModal<CConfirmDlg>([&] { ClickRoster(0); }, answer(true)));
  EXPECT_EQ(doc_->armyUnits[0], nullptr);
}

TEST_F(PickArmyBarTest, OrderingChecksItsRangeAndLimitsTheCounter) {
  for (int k = 0; k < 5; ++k) AddFromCell(k);
  ASSERT_EQ(doc_->ArmyUnitCount(), 5);
  // The first press only starts the ordering action. Pressing the button again while it is active
  // opens the dialog.
  ButtonOf(Button::changeOrder)->click();
  QString refusal;
  ASSERT_TRUE(WithModal<COrderingDlg>([&] { ButtonOf(Button::changeOrder)->click(); },
                                      [&](COrderingDlg* d) {
                                        EXPECT_EQ(d->windowTitle(), Q("Ordering"));
                                        auto* field = d->findChild<QLineEdit*>(Q("startWithForce"));
                                        EXPECT_EQ(field->text(), Q("1"));
                                        field->setText(Q("101"));
                                        // accept() does not return until the message box is
                                        // closed, so the handler for the box must be in place
                                        // before accept() is called.
                                        WithModal<QMessageBox>([&] { d->accept(); },
                                                               [&](QMessageBox* box) {
                                                                 refusal = box->text();
                                                                 box->accept();
                                                               });
                                        // A refused value leaves the dialog open, so the user can
                                        // correct it.
                                        EXPECT_TRUE(d->isVisible());
                                        field->setText(Q("100"));
                                        d->accept();
                                      }));
  EXPECT_EQ(refusal, Q("Please enter an integer between 1 and 100."));
  // 100 is within the dialog's range, but the army has only five units, so the counter is limited
  // to 5.
  EXPECT_EQ(doc_->orderCounter, 5);
  EXPECT_EQ(ButtonOf(Button::changeOrder)->text(), Q("Index 5"));
}

TEST_F(PickArmyBarTest, ArmyNameHoldsTwentyCharactersAndEmptyIsArmy) {
  QString refusal;
  ASSERT_TRUE(WithModal<CArmyNameDlg>([&] { ButtonOf(Button::nameArmy)->click(); },
                                      [&](CArmyNameDlg* d) {
                                        EXPECT_EQ(d->windowTitle(), Q("Army Name"));
                                        auto* field = d->findChild<QLineEdit*>(Q("armyName"));
                                        // This has 21 characters, one more than allowed; the text
                                        // accepted below has exactly 20.
                                        field->setText(Q("123456789012345678901"));
                                        WithModal<QMessageBox>([&] { d->accept(); },
                                                               [&](QMessageBox* box) {
                                                                 refusal = box->text();
                                                                 box->accept();
                                                               });
                                        field->setText(Q("12345678901234567890"));
                                        d->accept();
                                      }));
  EXPECT_EQ(refusal, Q("Please enter no more than 20 characters."));
  EXPECT_EQ(doc_->armyName, "12345678901234567890");
  // The name goes to the current army and to side A's own field alike.
  EXPECT_EQ(doc_->armyNameA, "12345678901234567890");
  ASSERT_TRUE(WithModal<CArmyNameDlg>([&] { ButtonOf(Button::nameArmy)->click(); },
                                      [&](CArmyNameDlg* d) {
                                        // An empty name is accepted, and the caption then shows
                                        // "Army" in its place.
                                        d->findChild<QLineEdit*>(Q("armyName"))->clear();
                                        d->accept();
                                      }));
  EXPECT_EQ(ButtonOf(Button::nameArmy)->text(), Q("Army (Army Name)"));
}

TEST_F(PickArmyBarTest, WriteStatsAsksForTheReportFile) {
  EXPECT_TRUE(WithModal<QFileDialog>(
      [&] { ButtonOf(Button::writeStats)->click(); },
      [](QFileDialog* d) {
        // value(0) gives an empty string when nothing is selected, so the check fails cleanly
        // instead of reading past the list. Rejecting the dialog means that no report is asked
        // for.
        EXPECT_TRUE(d->selectedFiles().value(0).endsWith(QStringLiteral("ArmyStats.txt")));
        d->reject();
      }));
}

TEST_F(PickArmyBarTest, RightClicksAskForTheEditors) {
  QSignalSpy templates(Bar(), &CPickArmyBar::templateEditRequested);
  ButtonOf(Button::nextPage)->click();
  // The main window opens the template editor on the request.
  ASSERT_TRUE(WithModal<CUnitTemplateDlg>([&] { ClickAt(Bar(), TemplateCell(5), Qt::RightButton); },
                                          [](CUnitTemplateDlg* d) { d->reject(); }));
  ASSERT_EQ(templates.size(), 1);
  // Cell 5 of page 1 is template 9 + 5 = 14. The signal carries the template's number and not the
  // cell's.
  EXPECT_EQ(templates.at(0).at(0).toInt(), 14);
  ClickAt(Bar(), {2, 100}, Qt::RightButton);  // beside the cells
  EXPECT_EQ(templates.size(), 1);

  AddFromCell(0);
  std::vector<int> edited;
  // A separate handler on the same document gets its own callback, so the requested slots can be
  // recorded without opening an editor.
  ov::PickArmyInputHandler input(*doc_);
  input.SetArmyUnitEditor([&](int slot) { edited.push_back(slot); });
  input.RightClick(Cell(0).x(), Cell(0).y());
  input.RightClick(Cell(1).x(), Cell(1).y());  // an empty cell
  EXPECT_EQ(edited, (std::vector<int>{0}));
}

// ---- Sides --------------------------------------------------------------------------

TEST_F(PickArmyBarTest, SwitchingSidesKeepsThePanelUp) {
  AddFromCell(2);
  QDockWidget* dock = frame_->PanelDock(CMainFrame::pickArmyPanel);
  int hides = 0;
  // Counts hide events on the dock. Returning false lets each event go on to the dock, so watching
  // does not change what happens.
  struct Counter : QObject {
    int* hides;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++*hides;
      return false;
    }
  } counter;
  // The filter writes through this pointer, so it is set before the filter is installed.
  counter.hides = &hides;
  dock->installEventFilter(&counter);

  frame_->Action(CMainFrame::Command::mode3)->trigger();
  EXPECT_EQ(doc_->mode, COVDoc::kModePickArmyB);
  EXPECT_TRUE(frame_->Action(CMainFrame::Command::mode3)->isChecked());
  EXPECT_EQ(Bar()->PointsLabel()->text(), Q("Army Points: 0"));
  Paint();
  // Side B has no units, so the slot that showed side A's unit must be blank.
  EXPECT_EQ(Name(Roster().pixel(Cell(0))), Name(FieldRenderer::kWhite));
  frame_->Action(CMainFrame::Command::mode2)->trigger();
  Paint();
  EXPECT_NE(Name(Roster().pixel(Cell(0))), Name(FieldRenderer::kWhite));
  // A panel that was hidden and shown again would still pass the visibility check below; the count
  // catches that flicker.
  EXPECT_EQ(hides, 0);
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::pickArmyPanel));
  dock->removeEventFilter(&counter);
}

}  // namespace
