// The application shell: menus, shortcuts, status bar, caption and recent files, the mode
// panels, the start-up sequence and the dialogs, on real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/COVApp.h"
#include "app/CSplashDlg.h"
#include "app/KeyLockIndicators.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/RecentFileList.h"
#include "common/DisplayScale.h"
#include "common/TemplateFont.h"
#include "gui/GuiTestSupport.h"
#include "model/COVDoc.h"
#include "modes/CDrawBar.h"
#include "modes/CEndingBar.h"
#include "modes/CPickArmyBar.h"
#include "modes/CPlaceArmyBar.h"
#include "support/StepChecks.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

using namespace ov::guitest;

// Every message box the test did not expect is answered with OK and remembered.
class ShellTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One temporary folder takes the settings of a whole suite. Both formats are sent there, so
    // the tests do not touch the user's own settings whichever format a piece of code asks for.
    // The fixtures derived from this class inherit the set-up, and each suite makes and deletes a
    // folder in its turn.
    settingsDir_ = new QTemporaryDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
  }
  static void TearDownTestSuite() {
    delete settingsDir_;
    settingsDir_ = nullptr;
  }

  void SetUp() override {
    // The settings folder outlives a single test, so a recent list left by the test before would
    // show up in this one. The list has to go before the window is made.
    QSettings().remove(Q("Recent File List"));
    doc_ = std::make_unique<COVDoc>(platform_, BuiltGameFolder());
    MakeFrame();
  }
  void TearDown() override {
    // The window holds a reference to the document, so it is destroyed first.
    frame_.reset();
    doc_.reset();
  }

  // This is also used to make a second window within a test, to act as the next run of the
  // program. The platform keeps plain pointers to the window and its view, so they have to be set
  // again each time.
  void MakeFrame() {
    frame_ = std::make_unique<CMainFrame>(*doc_, sets_);
    platform_.SetFrame(frame_.get());
    platform_.SetView(frame_->View());
  }

  QMenu* Menu(const char* title) {
    // The title is compared with its "&" included, as in "&File". Entries of the bar without a
    // menu do not match, and an unknown title gives null.
    for (QAction* a : frame_->menuBar()->actions())
      if (a->text() == Q(title) && a->menu()) return a->menu();
    return nullptr;
  }
  QAction* Act(CMainFrame::Command c) { return frame_->Action(c); }
  QString Caption() { return frame_->windowTitle(); }

  // Writes the document's scenario to `name` in a temporary folder and returns its path.
  std::string WriteScenarioFile(const QString& name) {
    const std::string path = (dir_.path() + QLatin1Char('/') + name).toStdString();
    // The check does not stop the test, so the path is returned even if writing failed. Writing a
    // scenario also changes the window's caption, which tests that read the caption have to reckon
    // with.
    EXPECT_TRUE(doc_->WriteScenario(path));
    return path;
  }

  static QTemporaryDir* settingsDir_;
  QTemporaryDir dir_;
  ov::QtPlatform platform_;
  CBitmapSets sets_;
  std::unique_ptr<COVDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
};

QTemporaryDir* ShellTest::settingsDir_ = nullptr;

// ---- Menus ---------------------------------------------------------------------------

struct MenuShape {
  const char* title;
  // An empty list stands for an entry of the bar that runs a command and has no menu.
  std::vector<const char*> items;  // "-" a separator, ">x" a submenu titled x
};

// Item texts as the menus show them: the "\t" shortcut part is the action's shortcut.
std::vector<QString> Items(QMenu* menu) {
  std::vector<QString> out;
  for (QAction* a : menu->actions()) {
    // Hidden entries are left out because the File menu keeps its "Recent File" entry and only
    // hides it once there are real recent files.
    if (!a->isVisible()) continue;
    if (a->isSeparator())
      out.push_back(Q("-"));
    else if (a->menu())
      out.push_back(Q(">") + a->text());
    else
      out.push_back(a->text());
  }
  return out;
}

TEST_F(ShellTest, MenuBarHasEveryMenuItemInOrder) {
  const std::vector<MenuShape> shapes = {
      {"&File",
       {"Clear &Mode", "&Open File...", "&Save File", "Save &As File...", "-", "O&pen Scenario...",
        "Sa&ve Scenario", "Save As S&cenario...", "Check Sce&nario", "Compare &With...", "-",
        "Recent File", "-", "E&xit"}},
      {"&Edit",
       {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All", "-",
        "&Overview", "&Generate Battlefield...", "-", "Show &History"}},
      {"&Weapons",
       {"Edit Weapon &Descriptions", "&Edit Weapons", "&Load Weapons", "&Save Weapons",
        "Save &As Weapons...", "&Write Stats To Text File..."}},
      {"&Terrain",
       {"&Edit Terrain", "&Load Terrain", "&Save Terrain", "Save &As Terrain...",
        "&Write Stats To Text File..."}},
      {"&Units Templates",
       {"&Edit Unit Templates", "&Load Unit Templates", "&Save Unit Templates",
        "Save &As Unit Templates...", "&Write Stats To Text File..."}},
      {"&Sounds", {"View &Game Sound Filenames", "View &Weapon Sound Filenames"}},
      {"&Mode",
       {"&1. Draw Battlefield", "&2. Pick Army A", "&3. Pick Army B", "&4. Place Army A",
        "&5. Place Army B", "&6. Specify Ending", ">&7. Story"}},
      {"Wor&king Folder...", {}},
      {"&Rules", {"&Modify...", "&Load...", "&Saves As..."}},
      {"&Help", {"User &Guide", "-", "&About Ostrovan..."}},
  };
  const QList<QAction*> top = frame_->menuBar()->actions();
  // The count is checked with ASSERT because the loop indexes both lists with the same number. A
  // missing entry ends the test here and does not read past the end.
  ASSERT_EQ(top.size(), qsizetype(shapes.size()));
  for (std::size_t m = 0; m < shapes.size(); ++m) {
    SCOPED_TRACE(shapes[m].title);
    EXPECT_EQ(top[qsizetype(m)]->text(), Q(shapes[m].title));
    if (shapes[m].items.empty()) {
      EXPECT_EQ(top[qsizetype(m)]->menu(), nullptr);  // a command of its own
      continue;
    }
    ASSERT_NE(top[qsizetype(m)]->menu(), nullptr);
    std::vector<QString> expected;
    for (const char* t : shapes[m].items) expected.push_back(Q(t));
    EXPECT_EQ(Items(top[qsizetype(m)]->menu()), expected);
  }
  // Story is the last entry of the Mode menu and has a menu of its own. The comparison above sees
  // only its name, so its single item is checked here.
  QMenu* story = Menu("&Mode")->actions().last()->menu();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->title(), Q("&7. Story"));
  EXPECT_EQ(Items(story), std::vector<QString>{Q("&View Story")});
}

// Alt and a letter must always reach the same item: no two items of the bar, and no two
// items of one menu, may share their mnemonic. Hidden items and separators take no key.
void ExpectDistinctMnemonics(const QString& where, const QList<QAction*>& items) {
  // The map covers one level only. Each submenu starts a new one in the recursive call, as two
  // letters compete only while they are offered in the same menu.
  std::map<QKeySequence, QString> taken;
  for (QAction* a : items) {
    if (a->isSeparator() || !a->isVisible()) continue;
    // An action that opens a submenu may have no text of its own; then the menu's title carries
    // the mnemonic.
    const QString text = a->menu() && a->text().isEmpty() ? a->menu()->title() : a->text();
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) {
      // emplace keeps the entry that is already there and returns it, so the message can name both
      // texts that claim the key. mnemonic() turns "&File" into Alt+F and gives an empty sequence
      // for a text without a mark, which is skipped.
      auto [it, added] = taken.emplace(key, text);
      EXPECT_TRUE(added) << where.toStdString() << ": \"" << it->second.toStdString() << "\" and \""
                         << text.toStdString() << "\" share " << key.toString().toStdString();
    }
    if (a->menu()) ExpectDistinctMnemonics(where + Q(" > ") + text, a->menu()->actions());
  }
}

TEST_F(ShellTest, NoTwoItemsOfTheBarOrOfAMenuShareAMnemonic) {
  // With recent files, whose entries are numbered.
  const std::string path = (dir_.path() + Q("/battle.zqm")).toStdString();
  ASSERT_TRUE(doc_->WriteScenario(path));
  // Writing a file does not put it on the recent list, but reading it does. The read is what
  // brings the numbered entries, with their own mnemonics, into the File menu.
  ASSERT_TRUE(doc_->ReadScenario(path));
  ExpectDistinctMnemonics(Q("the menu bar"), frame_->menuBar()->actions());
  EXPECT_EQ(QKeySequence::mnemonic(Act(CMainFrame::Command::workingFolder)->text()),
            QKeySequence(Q("Alt+K")));
}

TEST_F(ShellTest, AltWThenDOpensTheWeaponDescriptionsEditor) {
  frame_->show();
  QApplication::setActiveWindow(frame_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  // Twice: a key two items claim goes to each in turn.
  for (int walk = 0; walk < 2; ++walk) {
    SCOPED_TRACE(walk);
    QString title;
    const bool opened = WithModal<QDialog>(
        [&] {
          QTest::keyClick(frame_.get(), Qt::Key_W, Qt::AltModifier);
          QMenu* weapons = Menu("&Weapons");
          ASSERT_TRUE(weapons);
          // The menu has to be on screen before it can take the second key. "D" then opens the
          // editor as a modal dialog, and keyClick returns only after the handler below has
          // rejected it.
          ASSERT_TRUE(QTest::qWaitFor([&] { return weapons->isVisible(); }, 1000));
          QTest::keyClick(weapons, Qt::Key_D);
        },
        [&](QDialog* d) {
          title = d->windowTitle();
          d->reject();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, Q("Weapon Firing Descriptions"));
    // The dialog took the focus, so the main window is made active again before the second walk
    // presses Alt+W.
    QApplication::setActiveWindow(frame_.get());
  }
}

TEST_F(ShellTest, OnlyTheFirstThreeFileCommandsExitUndoRedoTheCheckAndTheGuideHaveShortcuts) {
  using C = CMainFrame::Command;
  EXPECT_EQ(Act(C::clearMode)->shortcut(), QKeySequence(Q("Ctrl+N")));
  EXPECT_EQ(Act(C::openFile)->shortcut(), QKeySequence(Q("Ctrl+O")));
  EXPECT_EQ(Act(C::saveFile)->shortcut(), QKeySequence(Q("Ctrl+S")));
  EXPECT_EQ(Act(C::exit)->shortcut(), QKeySequence(Q("Ctrl+Q")));
  EXPECT_EQ(Act(C::undo)->shortcuts(), QList<QKeySequence>{QKeySequence(Q("Ctrl+Z"))});
  EXPECT_EQ(Act(C::redo)->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Q("Ctrl+Y")), QKeySequence(Q("Ctrl+Shift+Z"))}));
  EXPECT_EQ(Act(C::checkScenario)->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(Act(C::userGuide)->shortcut(), QKeySequence(Qt::Key_F1));
  // Besides them: the battlefield tools' Edit items, tool bar tools and Escape.
  EXPECT_EQ(Act(C::cut)->shortcut(), QKeySequence(Q("Ctrl+X")));
  EXPECT_EQ(Act(C::copy)->shortcut(), QKeySequence(Q("Ctrl+C")));
  EXPECT_EQ(Act(C::paste)->shortcut(), QKeySequence(Q("Ctrl+V")));
  EXPECT_EQ(Act(C::deleteSquares)->shortcut(), QKeySequence(Q("Del")));
  EXPECT_EQ(Act(C::selectAll)->shortcut(), QKeySequence(Q("Ctrl+A")));
  int withShortcut = 0;
  // The search goes through all actions below the window, so a shortcut that is added anywhere
  // changes the sum: 8 for the commands checked first, 5 for the Edit items of the battlefield, 3
  // for tools of the tool bar and 1 for Escape.
  for (QAction* a : frame_->findChildren<QAction*>())
    if (!a->shortcut().isEmpty()) ++withShortcut;
  EXPECT_EQ(withShortcut, 8 + 5 + 3 + 1);
}

TEST_F(ShellTest, CtrlNClearsTheModeInTheShownWindow) {
  frame_->show();
  QApplication::setActiveWindow(frame_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  // The brush and the field get different values so that the result shows where the new terrain
  // comes from: Ctrl+N fills the field with the current brush, 7, and not with a constant. The
  // first and the last element of the 80 by 80 array are looked at. The path only sets the
  // caption; no file is read.
  doc_->brushTile = 7;
  doc_->battlefield.terrain.fill(3);
  frame_->SetDocumentPath(Q("/maps/battle.zqm"));
  QTest::keyClick(frame_.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(doc_->battlefield.terrain[0], 7);
  EXPECT_EQ(doc_->battlefield.terrain[80 * 80 - 1], 7);
  EXPECT_EQ(Caption(), Q("Untitled - OV"));
}

TEST_F(ShellTest, CommandsOfLaterEditorsAndModesAreDisabled) {
  using C = CMainFrame::Command;
  const C disabled[] = {C::recentFile,
                        // nothing to undo or redo yet
                        C::undo, C::redo,
                        // no squares selected
                        C::cut, C::copy, C::deleteSquares};
  // The loop takes in each command up to `count`, so a new command has to be enabled at the start
  // or be listed as disabled above. Paste is left out because its state depends on what the
  // clipboard holds when the test runs.
  for (int c = 0; c < int(C::count); ++c) {
    if (C(c) == C::paste) continue;  // by what the clipboard holds
    const bool off =
        std::find(std::begin(disabled), std::end(disabled), C(c)) != std::end(disabled);
    EXPECT_EQ(Act(C(c))->isEnabled(), !off) << Act(C(c))->text().toStdString();
  }
  EXPECT_TRUE(Act(C::mode1)->isCheckable());
  EXPECT_TRUE(Act(C::mode1)->isChecked());
  EXPECT_FALSE(Act(C::mode2)->isChecked());
}

TEST_F(ShellTest, StatusBarShowsReadyThePromptsAndTheLockPanes) {
  using C = CMainFrame::Command;
  EXPECT_EQ(frame_->MessagePane()->text(), Q("Ready"));
  const std::pair<C, const char*> prompts[] = {
      {C::clearMode, "Create a new document"},
      {C::openFile, "Open an existing document"},
      {C::saveFile, "Save the active document"},
      {C::saveFileAs, "Save the active document with a new name"},
      {C::exit, "Quit the application; prompts to save documents"},
  };
  for (const auto& [command, prompt] : prompts) EXPECT_EQ(Act(command)->statusTip(), Q(prompt));
  EXPECT_TRUE(Act(C::openScenario)->statusTip().isEmpty());
  EXPECT_TRUE(Act(C::about)->statusTip().isEmpty());

  // Highlighting an item shows its prompt in the message pane's place, leaving it shows Ready.
  frame_->show();
  QMenu* file = Menu("&File");
  frame_->menuBar()->setActiveAction(file->menuAction());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  // Opening the menu is not enough: the pointer has to rest on an entry before its prompt appears.
  // The prompt is a temporary status message that covers the message pane, so the pane is checked
  // for visibility again after the menu is hidden and the message cleared.
  QTest::mouseMove(file, file->actionGeometry(Act(C::saveFileAs)).center());
  EXPECT_EQ(frame_->statusBar()->currentMessage(), Q("Save the active document with a new name"));
  file->hide();
  frame_->statusBar()->clearMessage();
  EXPECT_TRUE(frame_->MessagePane()->isVisibleTo(frame_->statusBar()));

  // Message pane first, then CAP, NUM and SCRL.
  ov::KeyLockIndicators* locks = frame_->LockIndicators();
  ov::LockState on;
  on.caps = on.num = on.scroll = true;
  // The state is set directly, so the test does not depend on the lock keys of the machine. A pane
  // shows its text while its lock is on and is empty otherwise. Comparing the x positions proves
  // the order from left to right.
  locks->SetState(on);
  EXPECT_EQ(locks->capsPane()->text(), Q("CAP"));
  EXPECT_EQ(locks->numPane()->text(), Q("NUM"));
  EXPECT_EQ(locks->scrollPane()->text(), Q("SCRL"));
  locks->SetState(ov::LockState{});
  EXPECT_TRUE(locks->capsPane()->text().isEmpty());
  const int x0 = frame_->MessagePane()->geometry().x();
  EXPECT_LT(x0, locks->capsPane()->geometry().x());
  EXPECT_LT(locks->capsPane()->geometry().x(), locks->numPane()->geometry().x());
  EXPECT_LT(locks->numPane()->geometry().x(), locks->scrollPane()->geometry().x());

  frame_->SetMessageText(Q("Square 3, 4"));
  EXPECT_EQ(frame_->MessagePane()->text(), Q("Square 3, 4"));
  // An empty text does not leave the pane blank but brings back "Ready".
  frame_->SetMessageText(QString());
  EXPECT_EQ(frame_->MessagePane()->text(), Q("Ready"));
}

TEST(KeyLockIndicatorsTest, LockStateFollowsTheModifierMaskOfKeyEvents) {
  constexpr quint32 caps = 0x02, num = 0x10;
  struct Case {
    const char* name;
    ov::LockState before;
    bool press;
    int key;
    quint32 mask;
    bool capsAfter, numAfter;
  };
  // The values stand for caps, num and scroll in that order.
  const ov::LockState off{}, capsOn{true, false, false}, numOn{false, true, false};
  // The mask of a key event tells the locks as they were before the key took effect. An ordinary
  // key is therefore taken at its word, while a press of a lock key turns its own bit round: caps
  // lock with mask 0 means on, and with the caps bit set it means off. The release of a lock key
  // changes nothing. In the last case caps comes from the mask and num from the press.
  const Case cases[] = {
      {"letter with caps lock on", off, true, Qt::Key_A, caps, true, false},
      {"letter with num lock on", off, true, Qt::Key_A, num, false, true},
      {"letter with nothing on", capsOn, false, Qt::Key_A, 0, false, false},
      {"caps lock pressed while off", off, true, Qt::Key_CapsLock, 0, true, false},
      {"caps lock pressed while on", capsOn, true, Qt::Key_CapsLock, caps, false, false},
      {"caps lock released says nothing", capsOn, false, Qt::Key_CapsLock, 0, true, false},
      {"num lock pressed while on", numOn, true, Qt::Key_NumLock, num, false, false},
      {"num lock pressed while off", off, true, Qt::Key_NumLock, caps, true, true},
  };
  for (const Case& c : cases) {
    const ov::LockState after = ov::KeyLockIndicators::Track(c.before, c.press, c.key, c.mask);
    EXPECT_EQ(after.caps, c.capsAfter) << c.name;
    EXPECT_EQ(after.num, c.numAfter) << c.name;
    // The mask has no part in the scroll lock: each case starts with it off, and it must still be
    // off afterwards.
    EXPECT_FALSE(after.scroll) << c.name;
  }
}

// ---- Caption and recent files --------------------------------------------------------

TEST_F(ShellTest, CaptionAndRecentListFollowScenarioReadsAndClearMode) {
  EXPECT_EQ(Caption(), Q("Untitled - OV"));
  const std::string battle = WriteScenarioFile(Q("battle.zqm"));
  const std::string myTemplate = WriteScenarioFile(Q("MyTemplate.zqm"));
  const std::string templateScenario = WriteScenarioFile(Q("TemplateScenario.zqm"));
  // The caption names the file saved last, which the next save writes; the recent files
  // are kept.
  EXPECT_EQ(Caption(), Q("TemplateScenario.zqm - OV"));
  // Three files have been written by now, and none of them is on the recent list, since saving
  // changes the caption only.
  EXPECT_TRUE(frame_->RecentFiles().isEmpty());
  Act(CMainFrame::Command::clearMode)->trigger();
  EXPECT_EQ(Caption(), Q("Untitled - OV"));

  ASSERT_TRUE(doc_->ReadScenario(battle));
  EXPECT_EQ(Caption(), Q("battle.zqm - OV"));
  EXPECT_EQ(frame_->RecentFiles(), QStringList{QString::fromStdString(battle)});

  // Template paths leave both alone.
  for (const std::string& path : {myTemplate, templateScenario}) {
    ASSERT_TRUE(doc_->ReadScenario(path));
    EXPECT_EQ(Caption(), Q("battle.zqm - OV"));
    EXPECT_EQ(frame_->RecentFiles(), QStringList{QString::fromStdString(battle)});
  }

  Act(CMainFrame::Command::clearMode)->trigger();
  EXPECT_EQ(Caption(), Q("Untitled - OV"));
  EXPECT_EQ(frame_->RecentFiles().size(), 1);

  // The list is kept in the settings, for the next run.
  frame_.reset();
  MakeFrame();
  EXPECT_EQ(frame_->RecentFiles(), QStringList{QString::fromStdString(battle)});
  QAction* entry = frame_->findChild<QAction*>(Q("recentFile1"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), Q("&1 ") + QString::fromStdString(battle));
  EXPECT_EQ(entry->statusTip(), Q("Open this document"));
  // With a real entry in the menu, the disabled "Recent File" text is hidden.
  EXPECT_FALSE(Act(CMainFrame::Command::recentFile)->isVisible());
}

TEST_F(ShellTest, OpenScenarioStartsInTheNamedFilesFolderWithRoomForItsColumns) {
  const std::string path = WriteScenarioFile(Q("battle.zqm"));
  doc_->scenarioFileName = path;
  // This name is a marker. The file was written before it was set, so when the scenario is read
  // again the marker must be gone, which proves that accepting the dialog did read the file.
  doc_->storyFileName = "changed";
  ov::test::Arranged(*doc_);  // nothing to ask about before opening
  QString folder, selected;
  int width = 0, height = 0, charWidth = 1;
  ASSERT_TRUE(WithModal<QFileDialog>(
      [&] { Act(CMainFrame::Command::openScenario)->trigger(); },
      [&](QFileDialog* d) {
        folder = d->directory().absolutePath();
        selected = d->selectedFiles().value(0);
        width = d->width();
        height = d->height();
        charWidth = d->fontMetrics().averageCharWidth();
        // The size and date columns show their texts whole.
        auto* tree = d->findChild<QTreeView*>(Q("treeView"));
        ASSERT_NE(tree, nullptr);
        const QFontMetrics m(tree->font());
        const QLocale locale;
        // The samples are long texts for their columns. 1023 * 1024 + 900 bytes is about 1023.9
        // KiB, just below the step to the next unit, and the date has two digits for day, month,
        // hour and minute. The sizes are compared with the text widths in the tree's own font, so
        // the test holds for other fonts and locales.
        EXPECT_GT(tree->header()->sectionSize(1),
                  m.horizontalAdvance(locale.formattedDataSize(1023 * 1024 + 900, 1)));
        EXPECT_GT(tree->header()->sectionSize(3),
                  m.horizontalAdvance(locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)),
                                                      QLocale::ShortFormat)));
        // QFileDialog declares accept() as protected, but it is public in QDialog. The call is
        // virtual, so going through the base class still runs the file dialog's version.
        static_cast<QDialog*>(d)->accept();  // the named file
      }));
  EXPECT_EQ(folder, QFileInfo(dir_.path()).absoluteFilePath());
  EXPECT_EQ(QFileInfo(selected).fileName(), Q("battle.zqm"));
  EXPECT_GE(width, 80 * charWidth);
  EXPECT_GE(height, 300);
  EXPECT_EQ(doc_->scenarioFileName, path);
  EXPECT_NE(doc_->storyFileName, "changed");  // it was read
}

TEST_F(ShellTest, RecentListKeepsFourDistinctEntriesMostRecentFirst) {
  std::vector<std::string> paths;
  for (const char* name : {"a.zqm", "b.zqm", "c.zqm", "d.zqm", "e.zqm"})
    paths.push_back(WriteScenarioFile(Q(name)));
  for (const std::string& p : paths) doc_->ReadScenario(p);
  // After the first five reads the list is e, d, c, b, and a has been pushed out. Reading c again
  // moves it to the front and gives c, e, d, b.
  doc_->ReadScenario(paths[2]);  // read again: moves up, no second entry
  const QStringList expected = {QString::fromStdString(paths[2]), QString::fromStdString(paths[4]),
                                QString::fromStdString(paths[3]), QString::fromStdString(paths[1])};
  EXPECT_EQ(frame_->RecentFiles(), expected);
  // The stored list is loaded afresh, to show that it is saved with each read and not only when
  // the window closes.
  EXPECT_EQ(ov::RecentFileList::Load().Entries(), expected);

  // The menu shows them between the separators, numbered.
  std::vector<QString> items = Items(Menu("&File"));
  // The last seven entries are a separator, the four files, another separator and Exit.
  const std::vector<QString> tail(items.end() - 7, items.end());
  EXPECT_EQ(tail, (std::vector<QString>{Q("-"), Q("&1 ") + expected[0], Q("&2 ") + expected[1],
                                        Q("&3 ") + expected[2], Q("&4 ") + expected[3], Q("-"),
                                        Q("E&xit")}));
}

TEST_F(ShellTest, ChoosingARecentEntryOpensItUnlessTheDocumentHoldsIt) {
  // The widths 31 and 52 tell the two files apart after a read. The second file is read last, so
  // it is entry 1 and the document's own path, and the first file is entry 2.
  doc_->fieldWidth = 31;
  ov::test::Arranged(*doc_);
  const std::string first = WriteScenarioFile(Q("first.zqm"));
  doc_->fieldWidth = 52;
  ov::test::Arranged(*doc_);
  const std::string second = WriteScenarioFile(Q("second.zqm"));
  doc_->ReadScenario(first);
  doc_->ReadScenario(second);
  ASSERT_EQ(Caption(), Q("second.zqm - OV"));

  // Entry 1 is the document's own path: nothing is read.
  doc_->fieldWidth = 20;
  ov::test::Arranged(*doc_);  // nothing to ask about before opening
  frame_->findChild<QAction*>(Q("recentFile1"))->trigger();
  // The width 20 is in neither file. It would have been lost if choosing entry 1 had read the file
  // again.
  EXPECT_EQ(doc_->fieldWidth, 20);

  frame_->findChild<QAction*>(Q("recentFile2"))->trigger();
  EXPECT_EQ(doc_->fieldWidth, 31);
  EXPECT_EQ(Caption(), Q("first.zqm - OV"));
  EXPECT_EQ(frame_->RecentFiles().first(), QString::fromStdString(first));
}

TEST_F(ShellTest, ARecentEntryWhoseFileIsGoneIsReportedAndDropped) {
  const std::string gone = WriteScenarioFile(Q("gone.zqm"));
  const std::string kept = WriteScenarioFile(Q("kept.zqm"));
  doc_->ReadScenario(gone);
  doc_->ReadScenario(kept);
  // The document is cleared so that it holds neither file. The list keeps its order, with the file
  // read last first, so the deleted file is entry 2.
  Act(CMainFrame::Command::clearMode)->trigger();
  ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));

  QString shown, title;
  const bool boxed =
      WithModal<QMessageBox>([&] { frame_->findChild<QAction*>(Q("recentFile2"))->trigger(); },
                             [&](QMessageBox* box) {
                               shown = box->text();
                               title = box->windowTitle();
                               box->button(QMessageBox::Ok)->click();
                             });
  EXPECT_TRUE(boxed);
  EXPECT_EQ(title, Q("OV"));
  EXPECT_TRUE(shown.contains(QString::fromStdString(gone))) << shown.toStdString();
  // The missing file is dropped both from the window's list and from the stored one, so it does
  // not come back with the next run.
  EXPECT_EQ(frame_->RecentFiles(), QStringList{QString::fromStdString(kept)});
  EXPECT_EQ(ov::RecentFileList::Load().Entries(), QStringList{QString::fromStdString(kept)});
}

TEST(RecentFileListTest, MenuTextNumbersEscapesAndShortens) {
  EXPECT_EQ(ov::RecentFileList::MenuText(0, Q("/maps/a.zqm")), Q("&1 /maps/a.zqm"));
  // The index counts from 0 and the menu from 1. An "&" in the path is doubled, since a single one
  // would be taken as a mnemonic and not be shown.
  EXPECT_EQ(ov::RecentFileList::MenuText(3, Q("/maps/R&D.zqm")), Q("&4 /maps/R&&D.zqm"));
  const QString longPath =
      Q("/home/designer/kestrava/campaigns/northern-front/act-two/missions/bridge-at-dawn.zqm");
  const QString text = ov::RecentFileList::MenuText(1, longPath);
  EXPECT_TRUE(text.startsWith(Q("&2 /home/...")));
  EXPECT_TRUE(text.endsWith(Q("/bridge-at-dawn.zqm")));
  // The path has 84 characters and is cut to at most 60, and the number in front, "&2 ", adds
  // three. The first folder and the file name are kept, as they say most about where and what the
  // file is.
  EXPECT_LE(text.size(), 3 + 60);
}

// ---- File dialog filter ----------------------------------------------------------------

TEST(NameFilterTest, DocumentFiltersBecomeQtNameFilters) {
  struct Case {
    const char* filter;
    const char* qt;
  };
  // A document filter gives names and patterns in turn, divided by "|" and ended by "||"; the
  // patterns are divided by ";". Blanks around the parts are dropped. Qt wants the patterns in
  // brackets and ";;" between filters. A pattern without a name serves as its own name, and a name
  // without patterns gives nothing.
  const Case cases[] = {
      {"Kestrava Weapons File (*.wpn) | *.wpn; ||", "Kestrava Weapons File (*.wpn)"},
      {"Text File (*.txt) | *.txt; ||", "Text File (*.txt)"},
      {"Kestrava Side A Placement File (*.pla)|*.pla||", "Kestrava Side A Placement File (*.pla)"},
      // The patterns shown are the ones that filter.
      {"Maps | *.btt;*.zqm; ||", "Maps (*.btt *.zqm)"},
      {"Old (*.x) | *.btt; ||", "Old (*.btt)"},
      {"Battlefields | *.btt | Scenarios | *.zqm ||", "Battlefields (*.btt);;Scenarios (*.zqm)"},
      {" | *.arm ||", "*.arm (*.arm)"},
      {"", ""},
      {"Nothing | ; ||", ""},
      {"No patterns", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ov::NameFilterFor(c.filter), Q(c.qt)) << c.filter;
}

TEST(MessageTextTest, Utf8WhenValidElseWindows1252) {
  EXPECT_EQ(ov::MessageToQString("Could not load ZQMUnits.bmp!"),
            Q("Could not load ZQMUnits.bmp!"));
  EXPECT_EQ(ov::MessageToQString("/karten/gel\xC3\xA4nde.btt"), Q("/karten/gel\u00E4nde.btt"));
  // 0xE4 followed by "n" is not valid UTF-8, so the whole text is read as Windows-1252, where 0xE4
  // is an a with two dots and 0x80 the euro sign. In the case before, the same letter is written
  // as the valid pair C3 A4 and is read as UTF-8.
  EXPECT_EQ(ov::MessageToQString("Gel\xE4nde \x80"), Q("Gel\u00E4nde \u20AC"));
}

// ---- Panels --------------------------------------------------------------------------

TEST_F(ShellTest, PanelsDockLeftWithAtMostOneShowing) {
  // Plain widgets are enough here, as only the docking is tested. The minimum width of 200 makes
  // sure that a shown panel takes a measurable part of the window from the view.
  auto panel = [] {
    auto* w = new QWidget;
    new QVBoxLayout(w);
    w->setMinimumWidth(200);
    return w;
  };
  frame_->CreateDrawBar(panel());
  frame_->CreatePickArmyBar(panel());
  frame_->CreatePlaceArmyBar(panel());
  frame_->CreateEndingBar(panel());
  frame_->resize(1000, 700);
  frame_->show();
  const CMainFrame::Panel panels[] = {CMainFrame::drawPanel, CMainFrame::pickArmyPanel,
                                      CMainFrame::placeArmyPanel, CMainFrame::endingPanel};
  for (CMainFrame::Panel p : panels) {
    QDockWidget* dock = frame_->PanelDock(p);
    EXPECT_EQ(frame_->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_FALSE(frame_->PanelVisible(p));
  }
  auto visible = [&] {
    std::vector<int> v;
    for (CMainFrame::Panel p : panels)
      if (frame_->PanelVisible(p)) v.push_back(p);
    return v;
  };
  frame_->ShowPanel(CMainFrame::drawPanel, true);
  EXPECT_EQ(visible(), std::vector<int>{CMainFrame::drawPanel});
  // No call hides the Draw panel: showing another panel has to do that by itself. The list of
  // visible panels is compared as a whole, so one that stayed open would be noticed.
  frame_->ShowPanel(CMainFrame::placeArmyPanel, true);
  EXPECT_EQ(visible(), std::vector<int>{CMainFrame::placeArmyPanel});
  frame_->ShowPanel(CMainFrame::placeArmyPanel, false);
  EXPECT_TRUE(visible().empty());
  frame_->ShowPanel(CMainFrame::endingPanel, true);
  EXPECT_EQ(visible(), std::vector<int>{CMainFrame::endingPanel});
  frame_->ShowPanel(CMainFrame::endingPanel, false);
  EXPECT_TRUE(visible().empty());

  // The view takes the room a panel leaves.
  frame_->ShowPanel(CMainFrame::pickArmyPanel, true);
  // Showing or hiding a dock only asks for a new layout. The events have to be processed before
  // the width is read, or it would still be the old one.
  QApplication::processEvents();
  const int withPanel = frame_->View()->width();
  frame_->ShowPanel(CMainFrame::pickArmyPanel, false);
  QApplication::processEvents();
  EXPECT_GT(frame_->View()->width(), withPanel);
}

TEST_F(ShellTest, PanelOperationsReachThePanelsThroughTheDocument) {
  // The first-view start-up creates the real panels, so it has to run before their widgets are
  // asked for.
  frame_->FirstViewInitialise("");
  auto* draw = qobject_cast<CDrawBar*>(frame_->PanelWidget(CMainFrame::drawPanel));
  auto* pick = qobject_cast<CPickArmyBar*>(frame_->PanelWidget(CMainFrame::pickArmyPanel));
  auto* place = qobject_cast<CPlaceArmyBar*>(frame_->PanelWidget(CMainFrame::placeArmyPanel));
  auto* ending = qobject_cast<CEndingBar*>(frame_->PanelWidget(CMainFrame::endingPanel));
  ASSERT_TRUE(draw && pick && place && ending);
  doc_->drawBar().ShowDrawBarPage(3);
  EXPECT_EQ(draw->Page(), 3);
  doc_->drawBar().MarkDrawBarTile(417);
  EXPECT_EQ(draw->MarkedTile(), 417);
  doc_->placeArmyBar().SelectPlaceArmyBarUnit(12, 5);
  EXPECT_EQ(place->ShownFacing(), 5);
  doc_->placeArmyBar().SetArmyPointsText("Army Points: 340");
  EXPECT_EQ(place->PointsText(), Q("Army Points: 340"));

  // Each panel shows itself in its own dock, one at a time; the Ending panel hidden with
  // `commit` stores what its fields hold.
  doc_->pickArmyBar().ShowPickArmyBar(true);
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::pickArmyPanel));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::drawPanel));
  doc_->endingBar().ShowEndingBar(true, false);
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::endingPanel));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::pickArmyPanel));
  auto* endTurn = ending->findChild<QLineEdit*>(Q(CEndingBar::kControlNames[0]));
  ASSERT_NE(endTurn, nullptr);
  const int32_t before = doc_->endTurn;
  endTurn->setText(QString::number(before + 7));
  // The second argument is `commit`. The field holds before + 7, but hiding the panel without it
  // leaves the document at `before`. The typed text stays in the field, so showing the panel again
  // and hiding it with `commit` stores the value.
  doc_->endingBar().ShowEndingBar(false, false);
  EXPECT_EQ(doc_->endTurn, before);
  doc_->endingBar().ShowEndingBar(true, false);
  doc_->endingBar().ShowEndingBar(false, true);
  EXPECT_EQ(doc_->endTurn, before + 7);
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::endingPanel));

  // Once the window is gone the document talks to no panel.
  frame_.reset();
  doc_->drawBar().ShowDrawBarPage(4);
  doc_->endingBar().ShowEndingBar(false, true);
}

// ---- Start-up ------------------------------------------------------------------------

TEST(DisplayScaleTest, FactorsComeFromTheMeasuredClientArea) {
  // A client area of 239 by 158 pixels is the size at which both factors are 1. With 299 by 198
  // they are 299 / 239 and 198 / 158, so X(-3) works out at -3.75 and is cut to -3.
  ov::DisplayScale::SetFromClientSize(239, 158);
  EXPECT_EQ(ov::DisplayScale::horizontal, 1.0f);
  EXPECT_EQ(ov::DisplayScale::vertical, 1.0f);
  EXPECT_EQ(ov::DisplayScale::X(375), 375);
  EXPECT_EQ(ov::DisplayScale::Y(1900), 1900);
  ov::DisplayScale::SetFromClientSize(299, 198);  // large fonts
  EXPECT_EQ(ov::DisplayScale::X(100), 125);       // 1.2510 x 100, truncated
  EXPECT_EQ(ov::DisplayScale::Y(100), 125);       // 1.2532 x 100, truncated
  EXPECT_EQ(ov::DisplayScale::X(-3), -3);         // towards zero
  // The factors are static and shared with the other tests in the program, so they are put back to
  // 1.
  ov::DisplayScale::SetFromClientSize(239, 158);
}

TEST(SplashDlgTest, MeasuresItsTemplateSizeAndClosesAtOnce) {
  const QSize expected = CSplashDlg::TemplateClientSize(ov::TemplateFont());
  // Factors of zero cannot be left over from another test, so the values checked below must have
  // been set by this dialog.
  ov::DisplayScale::horizontal = ov::DisplayScale::vertical = 0.0f;
  CSplashDlg splash;
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash.exec(), QDialog::Accepted);  // returns by itself
  EXPECT_EQ(splash.MeasuredClientSize(), expected);
  // The two constants are 1 / 239 and 1 / 158 written as decimals, so the factors are 1 when the
  // client area measures 239 by 158.
  EXPECT_FLOAT_EQ(ov::DisplayScale::horizontal, float(expected.width() * 0.0041841003));
  EXPECT_FLOAT_EQ(ov::DisplayScale::vertical, float(expected.height() * 0.006329114));
  QLabel* text = splash.findChild<QLabel*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), Q("Initializing The Ostrovan"));
  EXPECT_TRUE(text->alignment() == Qt::AlignCenter);
  ov::DisplayScale::SetFromClientSize(239, 158);
}

TEST(SplashDlgTest, DialogUnitsFollowTheFontMetrics) {
  // 159 x 97 units: x units are a quarter of the average character width, y units an
  // eighth of the height, rounded to the nearest pixel.
  QFont font = ov::TemplateFont();
  const QFontMetrics m(font);
  const QSize size = CSplashDlg::TemplateClientSize(font);
  // Adding 2 before dividing by 4, and 4 before dividing by 8, rounds to the nearest pixel in
  // whole numbers. With an average character width of 7, 159 * 7 is 1113 and 1115 / 4 gives 278.
  // With a height of 15, 97 * 15 is 1455 and 1459 / 8 gives 182, where plain division would give
  // 181.
  EXPECT_EQ(size.width(), (159 * m.averageCharWidth() + 2) / 4);
  EXPECT_EQ(size.height(), (97 * m.height() + 4) / 8);
  font.setPointSize(16);
  const QSize large = CSplashDlg::TemplateClientSize(font);
  EXPECT_GT(large.width(), size.width());
  EXPECT_GT(large.height(), size.height());
}

TEST(CommandLineTest, TheFirstNonOptionArgumentIsTheScenario) {
  EXPECT_EQ(COVApp::CommandLineScenario({Q("ostrovan")}), "");
  EXPECT_EQ(COVApp::CommandLineScenario({Q("ostrovan"), Q("/maps/a.zqm")}), "/maps/a.zqm");
  // The first argument is the program's own name and is passed over, and so is the option. Of the
  // two names left the first is taken and the second ignored.
  EXPECT_EQ(COVApp::CommandLineScenario({Q("ostrovan"), Q("--x"), Q("b.zqm"), Q("c.zqm")}),
            "b.zqm");
}

TEST_F(ShellTest, TheApplicationStartsOnTheCommandLineScenarioMaximised) {
  // The width 27 marks the file. The application builds a document and a window of its own, apart
  // from those of the fixture, so finding 27 there shows that the named file was read.
  doc_->fieldWidth = 27;
  ov::test::Arranged(*doc_);
  const std::string path = WriteScenarioFile(Q("start.zqm"));
  COVApp app;
  ASSERT_TRUE(app.InitInstance({Q("ostrovan"), QString::fromStdString(path)}, "/opt/ov/ostrovan"));
  EXPECT_EQ(app.commandLineScenarioPath(), path);
  EXPECT_EQ(app.doc().fieldWidth, 27);
  EXPECT_EQ(app.frame().windowTitle(), Q("start.zqm - OV"));
  EXPECT_EQ(app.frame().RecentFiles().value(0), QString::fromStdString(path));
  EXPECT_TRUE(app.frame().FirstViewDone());
  EXPECT_TRUE(app.frame().PanelVisible(CMainFrame::drawPanel));
  EXPECT_TRUE(app.frame().isVisible());
  EXPECT_TRUE(app.frame().windowState().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(app.doc().mode, ov::kModeDraw);
  // The document reaches this window through the platform.
  app.doc().OnNewDocument();
  EXPECT_EQ(app.frame().windowTitle(), Q("Untitled - OV"));
}

// A game folder of its own: the built bitmaps, and a template scenario in OriginalFiles.
class StartUpTest : public ShellTest {
 protected:
  // This replaces the set-up of the base class and does not call it, as the document needs another
  // game folder. Clearing the recent list therefore has to be repeated here, while the tear-down
  // is still inherited.
  void SetUp() override {
    QSettings().remove(Q("Recent File List"));
    game_ = gameDir_.path().toStdString();
    ASSERT_TRUE(QDir(gameDir_.path()).mkdir(Q("OriginalFiles")));
    for (const char* sheet :
         {"ZQMTerrain.bmp", "ZQMUnits.bmp", "ZQMWeapons.bmp", "ZQMUnitPortraits.bmp"}) {
      const QString from =
          QString::fromStdString(BuiltGameFolder()) + Q("/OriginalFiles/") + Q(sheet);
      ASSERT_TRUE(QFile::copy(from, gameDir_.path() + Q("/OriginalFiles/") + Q(sheet))) << sheet;
    }
    doc_ = std::make_unique<COVDoc>(platform_, game_);
    // The two files differ in their width: 33 means that the template scenario was read, and 61
    // that mine.zqm was. The tests below tell the two apart by this number.
    doc_->fieldWidth = 33;
    ov::test::Arranged(*doc_);
    ASSERT_TRUE(doc_->WriteScenario(game_ + "/OriginalFiles/TemplateScenario.zqm"));
    doc_->fieldWidth = 61;
    ov::test::Arranged(*doc_);
    ASSERT_TRUE(doc_->WriteScenario(game_ + "/mine.zqm"));
    // The document is made anew, so the width left from writing the files cannot be mistaken for
    // one that was read. The window comes last because it refers to the document.
    doc_ = std::make_unique<COVDoc>(platform_, game_);
    MakeFrame();
  }
  QTemporaryDir gameDir_;
  std::string game_;
};

TEST_F(StartUpTest, FirstViewInitialiseReadsTheCommandLineScenario) {
  frame_->FirstViewInitialise(game_ + "/mine.zqm");
  EXPECT_TRUE(frame_->FirstViewDone());
  EXPECT_EQ(doc_->fieldWidth, 61);
  EXPECT_EQ(Caption(), Q("mine.zqm - OV"));
  EXPECT_FALSE(sets_.terrainSheet.isNull());
  EXPECT_FALSE(sets_.unitSheet.isNull());
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::drawPanel));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::pickArmyPanel));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::placeArmyPanel));
  EXPECT_FALSE(frame_->PanelVisible(CMainFrame::endingPanel));
  EXPECT_NE(frame_->PanelWidget(CMainFrame::endingPanel), nullptr);

  // Once per run.
  doc_->fieldWidth = 44;
  ov::test::Arranged(*doc_);
  frame_->FirstViewInitialise(game_ + "/mine.zqm");
  EXPECT_EQ(doc_->fieldWidth, 44);
}

TEST_F(StartUpTest, AnUnreadableCommandLineScenarioFallsBackToTheTemplate) {
  // The cleared name also shows that start-up fills in the default folder. The scenario that
  // cannot be read leaves no trace: the width is the template's 33, the caption has no file name,
  // and the path does not reach the recent list.
  doc_->workingFolderName.clear();  // an empty name means OriginalFiles
  frame_->FirstViewInitialise(game_ + "/missing.zqm");
  EXPECT_EQ(doc_->workingFolderName, "OriginalFiles");
  EXPECT_EQ(doc_->fieldWidth, 33);
  EXPECT_EQ(Caption(), Q("Untitled - OV"));
  EXPECT_TRUE(frame_->RecentFiles().isEmpty());
  // A terrain slot that changes to its own number does not change. Looking at each 111th slot
  // samples the table from its beginning onwards without a check for all of them.
  for (int i = 0; i < ov::kTerrainSlots; i += 111) EXPECT_EQ(doc_->terrainTypes[i].changesTo, i);
}

TEST_F(StartUpTest, MissingSheetsAreReportedAndStartUpGoesOn) {
  QDir(gameDir_.path() + Q("/OriginalFiles")).remove(Q("ZQMWeapons.bmp"));
  QStringList shown;
  bool boxed = WithModal<QMessageBox>([&] { frame_->FirstViewInitialise(""); },
                                      [&](QMessageBox* box) {
                                        shown << box->windowTitle() + Q(": ") + box->text();
                                        box->button(QMessageBox::Ok)->click();
                                      });
  EXPECT_TRUE(boxed);
  // The list holds one text, so the one missing sheet is named and the sheets that are there are
  // not. The width below shows that start-up went on and read the template scenario.
  EXPECT_EQ(shown, QStringList{Q("OV: Could not load ZQMWeapons.bmp!")});
  EXPECT_EQ(doc_->fieldWidth, 33);
  EXPECT_TRUE(frame_->PanelVisible(CMainFrame::drawPanel));
}

// With no template scenario to read, the editor starts on the new document as the first
// view set it up: nothing to undo, and nothing to save on closing.
TEST_F(StartUpTest, WithoutATemplateTheStartIsNoEditToUndoOrSave) {
  ASSERT_TRUE(QFile::remove(gameDir_.path() + Q("/OriginalFiles/TemplateScenario.zqm")));
  doc_->OnNewDocument();
  // Every message about the files that are not there is answered with OK.
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Ok)->click();
  });
  answer.start();
  frame_->FirstViewInitialise("");
  answer.stop();
  EXPECT_TRUE(frame_->FirstViewDone());
  for (int i = 0; i < ov::kTerrainSlots; i += 111) EXPECT_EQ(doc_->terrainTypes[i].changesTo, i);
  // Start-up filled in the terrain table after the document was made. Those changes must count as
  // its starting state, so there is nothing to undo and closing would not ask about saving.
  EXPECT_FALSE(doc_->history.CanUndo());
  EXPECT_FALSE(doc_->history.HasUnsavedChanges());
}

// ---- Working folder ------------------------------------------------------------------

class WorkingFolderTest : public ShellTest {
 protected:
  // The Draw Battlefield panel's pages as the document shows them, while it lives.
  struct PagesShown : ov::DrawBarUi {
    explicit PagesShown(COVDoc& doc) : shownBy(doc), before(doc.platform()) {
      // The document's platform is copied and only its Draw panel entry replaced, so its other
      // connections keep working while calls for a page land in `pages`. The destructor puts the
      // stored platform back, so this object must not outlive the document.
      ov::Platform platform = before;
      platform.drawBar = this;
      shownBy.SetPlatform(platform);
    }
    ~PagesShown() override { shownBy.SetPlatform(before); }
    void ShowDrawBarPage(int page) override { pages.push_back(page); }
    std::vector<int> pages;
    COVDoc& shownBy;
    ov::Platform before;
  };

  // Opens the dialog from the menu, writes `text` into its field (unless null) and
  // presses `button`; returns what the field held when it opened.
  QString RunDialog(const char* text, const char* button) {
    QString initial, title;
    const bool shown =
        WithModal<QDialog>([&] { Act(CMainFrame::Command::workingFolder)->trigger(); },
                           [&](QDialog* dialog) {
                             title = dialog->windowTitle();
                             auto* field = dialog->findChild<QLineEdit*>(Q("folderName"));
                             // Without the field there is nothing to type into, but the dialog
                             // still has to be closed, or the command that opened it would not
                             // return. The text returned is then empty.
                             if (!field) return dialog->reject();
                             initial = field->text();
                             if (text) field->setText(Q(text));
                             Click(dialog, button);
                           });
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, Q("Customized Files Folder Location"));
    return initial;
  }
};

TEST_F(WorkingFolderTest, AcceptSetsTheNameAndReloadsTheSheets) {
  doc_->workingFolderName = "Desert";
  doc_->fieldImageValid = 1;
  doc_->terrainPage = 2;
  // The sheets are emptied first, so sheets that are there afterwards must have been loaded by
  // accepting the dialog. The page and the flag of the field image are given values for the same
  // reason: accepting has to show page 2 once more and mark the image as out of date.
  sets_.Release();
  PagesShown page(*doc_);
  EXPECT_EQ(RunDialog("Winter", "accept"), Q("Desert"));
  EXPECT_EQ(doc_->workingFolderName, "Winter");
  // "Winter" has no sheets of its own: they came from OriginalFiles.
  EXPECT_FALSE(sets_.terrainSheet.isNull());
  EXPECT_FALSE(sets_.portraitSheet.isNull());
  EXPECT_EQ(doc_->fieldImageValid, 0);
  ASSERT_EQ(page.pages.size(), 1u);
  EXPECT_EQ(page.pages.at(0), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WorkingFolderTest, AnEmptyNameBecomesOriginalFiles) {
  doc_->workingFolderName = "Desert";
  RunDialog("", "accept");
  EXPECT_EQ(doc_->workingFolderName, "OriginalFiles");
  EXPECT_FALSE(sets_.unitSheet.isNull());
}

TEST_F(WorkingFolderTest, DialogShowsThreeWholeCentredLinesAndItsButtons) {
  QStringList texts, buttons;
  bool whole = true, oneLine = true, centred = true;
  const bool shown = WithModal<QDialog>(
      [&] { Act(CMainFrame::Command::workingFolder)->trigger(); },
      [&](QDialog* dialog) {
        QApplication::processEvents();
        for (QLabel* l : dialog->findChildren<QLabel*>()) {
          texts << l->text();
          const QFontMetrics m(l->font());
          // The flags are only ever turned off, so one label that fails leaves the flag false
          // whatever follows. A text is whole if the label is at least as wide as the text in its
          // own font, and on one line if the label is lower than two lines and does not wrap.
          whole = whole && l->contentsRect().width() >= m.horizontalAdvance(l->text());
          oneLine = oneLine && !l->wordWrap() && l->height() < 2 * m.lineSpacing();
          centred = centred && l->alignment() == Qt::AlignCenter;
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) buttons << b->text();
        Click(dialog, "cancel");
      });
  ASSERT_TRUE(shown);
  EXPECT_EQ(texts,
            (QStringList{Q("Specify which Folder, off the Game Folder, the customized files "
                           "for your scenario will be found and press Accept."),
                         Q("If the files cannot be found in your Folder, they will load "
                           "automatically from the OriginalFiles Folder."),
                         Q("If you have no custom files, use the default \"OriginalFiles\".")}));
  EXPECT_TRUE(whole);
  EXPECT_TRUE(oneLine);
  EXPECT_TRUE(centred);
  EXPECT_EQ(buttons, (QStringList{Q("Accept"), Q("Cancel")}));
}

TEST_F(WorkingFolderTest, CancelReloadsNothing) {
  doc_->workingFolderName = "Desert";
  doc_->fieldImageValid = 1;
  sets_.Release();
  PagesShown page(*doc_);
  RunDialog("Winter", "cancel");
  EXPECT_EQ(doc_->workingFolderName, "Desert");
  // The sheets were emptied before the dialog was opened. They are still empty, so cancelling
  // loaded nothing, not even for the old folder name.
  EXPECT_TRUE(sets_.terrainSheet.isNull());
  EXPECT_EQ(doc_->fieldImageValid, 1);
  EXPECT_TRUE(page.pages.empty());
}

// ---- Other dialogs -------------------------------------------------------------------

TEST_F(ShellTest, SoundMenuShowsBothFileLists) {
  struct Case {
    CMainFrame::Command command;
    const char* title;
    const char* button;
    const char* someFile;
  };
  // The closing buttons are written differently in the two dialogs, "Ok" and "OK", and the test
  // asks for each as it stands.
  const Case cases[] = {
      {CMainFrame::Command::gameSounds, "Game Sound Files", "Ok", "ZQMSet2TroopDie1-2.wav"},
      {CMainFrame::Command::weaponSounds, "Weapon Sound Files", "OK", "ZQMCnFlames2.wav"},
  };
  for (const Case& c : cases) {
    QString title;
    bool found = false;
    const bool shown = WithModal<QDialog>([&] { Act(c.command)->trigger(); },
                                          [&](QDialog* dialog) {
                                            title = dialog->windowTitle();
                                            for (QLabel* l : dialog->findChildren<QLabel*>())
                                              found = found || l->text() == Q(c.someFile);
                                            Click(dialog, "close", c.button);
                                          });
    EXPECT_TRUE(shown) << c.title;
    EXPECT_EQ(title, Q(c.title));
    EXPECT_TRUE(found) << c.someFile;
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ShellTest, AboutBoxShowsTheProductLines) {
  QStringList texts;
  QString title;
  bool hasIcon = false;
  const bool shown = WithModal<QDialog>([&] { Act(CMainFrame::Command::about)->trigger(); },
                                        [&](QDialog* dialog) {
                                          title = dialog->windowTitle();
                                          for (QLabel* l : dialog->findChildren<QLabel*>()) {
                                            // A label that shows a picture has no text and is left
                                            // out of the list, so the list can be compared
                                            // exactly. The same loop looks for a label with a
                                            // picture.
                                            if (!l->text().isEmpty()) texts << l->text();
                                            hasIcon = hasIcon || !l->pixmap().isNull();
                                          }
                                          Click(dialog, "ok", "OK");
                                        });
  EXPECT_TRUE(shown);
  EXPECT_EQ(title, Q("The Ostrovan"));
  EXPECT_EQ(texts, (QStringList{Q("Kestrava"), Q("Ostrovan Module  v1.01")}));
  EXPECT_TRUE(hasIcon);
}

TEST_F(ShellTest, MessageBoxesAreCaptionedOV) {
  ov::QtPlatform& platform = platform_;
  QString title, text;
  QMessageBox::StandardButtons buttons;
  WithModal<QMessageBox>([&] { platform.ShowMessage("Could not load ZQMTerrain.bmp!"); },
                         [&](QMessageBox* box) {
                           title = box->windowTitle();
                           text = box->text();
                           buttons = box->standardButtons();
                           box->button(QMessageBox::Ok)->click();
                         });
  EXPECT_EQ(title, Q("OV"));
  EXPECT_EQ(text, Q("Could not load ZQMTerrain.bmp!"));
  EXPECT_TRUE(buttons == QMessageBox::StandardButtons(QMessageBox::Ok));

  for (QMessageBox::StandardButton answer : {QMessageBox::Ok, QMessageBox::Cancel}) {
    // The result starts as the opposite of what is expected, so the check fails if the call does
    // not set it.
    bool result = !(answer == QMessageBox::Ok);
    WithModal<QMessageBox>([&] { result = platform.AskOkCancel("Replace it?"); },
                           [&](QMessageBox* box) {
                             buttons = box->standardButtons();
                             box->button(answer)->click();
                           });
    EXPECT_TRUE(buttons == (QMessageBox::Ok | QMessageBox::Cancel));
    EXPECT_EQ(result, answer == QMessageBox::Ok);
  }
}

TEST_F(ShellTest, FileDialogTakesTheFilterSuffixAndInitialName) {
  ov::QtPlatform& platform = platform_;
  ov::FileDialogRequest request;
  request.save = true;
  request.defaultExtension = "wpn";
  request.filter = "Kestrava Weapons File (*.wpn) | *.wpn; ||";
  // The request names a file in the test's folder, and the dialog is expected to open in that
  // folder. The name chosen below replaces the file name only.
  request.initialName = (dir_.path() + Q("/weapons.wpn")).toStdString();
  QStringList filters;
  QString suffix, dirShown;
  std::optional<std::string> chosen;
  WithModal<QFileDialog>([&] { chosen = platform.ChooseFile(request); },
                         [&](QFileDialog* dialog) {
                           filters = dialog->nameFilters();
                           suffix = dialog->defaultSuffix();
                           dirShown = dialog->directory().absolutePath();
                           dialog->selectFile(Q("arsenal"));
                           // accept() is protected in QFileDialog, so it is called by name through
                           // Qt's meta-object system. "arsenal" has no extension, and the default
                           // one turns it into arsenal.wpn in the path returned.
                           QMetaObject::invokeMethod(dialog, "accept");
                         });
  EXPECT_EQ(filters, QStringList{Q("Kestrava Weapons File (*.wpn)")});
  EXPECT_EQ(suffix, Q("wpn"));
  EXPECT_EQ(dirShown, QDir(dir_.path()).absolutePath());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, (dir_.path() + Q("/arsenal.wpn")).toStdString());

  request.save = false;
  WithModal<QFileDialog>([&] { chosen = platform.ChooseFile(request); },
                         [&](QFileDialog* dialog) { dialog->reject(); });
  // `chosen` still held the path from the first dialog, so an empty value here shows that
  // rejecting the dialog gives no file.
  EXPECT_FALSE(chosen.has_value());
}

}  // namespace
