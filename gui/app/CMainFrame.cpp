#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/CAboutDlg.h"
#include "app/CCompareDock.h"
#include "app/CFolderDlg.h"
#include "app/CHistoryDock.h"
#include "app/CProblemsDock.h"
#include "app/CSoundFilesDlg.h"
#include "app/CSplashDlg.h"
#include "app/KeyLockIndicators.h"
#include "app/OverviewDock.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/UserGuide.h"
#include "checks/Checks.h"
#include "common/TextCodec.h"
#include "editors/OpenEditors.h"
#include "files/CloseCheck.h"
#include "files/FileAccess.h"
#include "files/SoundNames.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "modes/BattlefieldTools.h"
#include "modes/CDrawBar.h"
#include "modes/CEndingBar.h"
#include "modes/CPickArmyBar.h"
#include "modes/CPlaceArmyBar.h"
#include "modes/FieldEditInputHandler.h"
#include "modes/ModeInputHandler.h"
#include "modes/PickArmyInputHandler.h"
#include "modes/PlaceArmyInputHandler.h"
#include "modes/ViewRules.h"
#include "rules/CRulesSheet.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

namespace {

const QString kAppTitle = QStringLiteral("OV");
const QString kUntitled = QStringLiteral("Untitled");

// The panels' names, for their docks and for finding them in tests.
const char* const kPanelNames[CMainFrame::panelCount] = {"drawBar", "pickArmyBar", "placeArmyBar",
                                                         "endingBar"};

// A mode panel's place in its dock: as wide as the panel wants to be, with room for a
// vertical scroll bar, and as low as the window needs; the panel scrolls up and down in it.
class DockScrollArea : public QScrollArea {
 public:
  explicit DockScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
  }
  QSize minimumSizeHint() const override {
    const QWidget* panel = widget();
    const int width = panel ? std::max(panel->sizeHint().width(), panel->minimumWidth()) : 0;
    return QSize(width + verticalScrollBar()->sizeHint().width(),
                 QScrollArea::minimumSizeHint().height());
  }
  QSize sizeHint() const override {
    const QWidget* panel = widget();
    return QSize(minimumSizeHint().width(), panel ? panel->sizeHint().height() : 0);
  }
};

// What a mode's input handler is told to call: the command-update pass after a click (the
// panel shows what the edit changed), and the army unit editor on a roster slot.
struct InputHooks {
  std::function<void()> afterInput;
  std::function<void(int slot)> editArmyUnit;
};

std::unique_ptr<ov::ModeInputHandler> DrawInput(COVDoc& doc, const InputHooks& hooks) {
  auto input =
      std::make_unique<ov::FieldEditInputHandler>(doc, ov::FieldEditInputHandler::DrawCommands());
  // A click can change what the panel shows (a portal waiting for its second end).
  input->SetAfterInput(hooks.afterInput);
  return input;
}

std::unique_ptr<ov::ModeInputHandler> PickArmyInput(COVDoc& doc, const InputHooks& hooks) {
  auto input = std::make_unique<ov::PickArmyInputHandler>(doc);
  // The order counter shows on the "Change Order" button.
  input->SetAfterInput(hooks.afterInput);
  input->SetArmyUnitEditor(hooks.editArmyUnit);
  return input;
}

std::unique_ptr<ov::ModeInputHandler> PlaceArmyInput(COVDoc& doc, const InputHooks& hooks) {
  auto input = std::make_unique<ov::PlaceArmyInputHandler>(doc);
  // A placed unit, a loaded transport or a stance changes the panel and the menus.
  input->SetAfterInput(hooks.afterInput);
  return input;
}

std::unique_ptr<ov::ModeInputHandler> EndingInput(COVDoc& doc, const InputHooks&) {
  return std::make_unique<ov::FieldEditInputHandler>(doc,
                                                     ov::FieldEditInputHandler::EndingCommands());
}

// The window's side of each mode, in mode order: its "&Mode" menu item and the view's mouse
// input in it. The mode's rules, panel and entry work are its row in core's mode table
// (core/modes/ModeTable.h).
struct ModeItem {
  CMainFrame::Command command;
  const char* menuText;
  std::unique_ptr<ov::ModeInputHandler> (*makeInput)(COVDoc& doc, const InputHooks& hooks);
};
const ModeItem kModeItems[ov::kModeCount] = {
    {CMainFrame::Command::mode1, "&1. Draw Battlefield", DrawInput},
    {CMainFrame::Command::mode2, "&2. Pick Army A", PickArmyInput},
    {CMainFrame::Command::mode3, "&3. Pick Army B", PickArmyInput},
    {CMainFrame::Command::mode4, "&4. Place Army A", PlaceArmyInput},
    {CMainFrame::Command::mode5, "&5. Place Army B", PlaceArmyInput},
    {CMainFrame::Command::mode6, "&6. Specify Ending", EndingInput},
};

}  // namespace

CMainFrame::CMainFrame(COVDoc& doc, CBitmapSets& sets, QWidget* parent)
    : QMainWindow(parent), doc_(doc), sets_(sets), recent_(ov::RecentFileList::Load()) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowIcon(ov::ProgramIcon());
  // Panels fill the whole left edge; the status bar runs under both.
  setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);

  BuildMenus();
  // F1 in this window and in every dialog over it.
  qApp->installEventFilter(new ov::HelpKeyFilter([this] { return doc_.mode; }, this));

  messagePane_ = new QLabel(QStringLiteral("Ready"), this);
  messagePane_->setObjectName(QStringLiteral("messagePane"));
  statusBar()->addWidget(messagePane_, 1);
  lockIndicators_ = new ov::KeyLockIndicators(statusBar());

  for (int p = 0; p < panelCount; ++p) {
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QString::fromLatin1(kPanelNames[p]) + QStringLiteral("Dock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea);
    // A docked panel has no title of its own, like a dialog bar.
    dock->setTitleBarWidget(new QWidget(dock));
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    docks_[p] = dock;
  }

  view_ = new COVView(doc_, sets_, this);
  view_->setObjectName(QStringLiteral("view"));
  connect(view_, &COVView::hoverTextChanged, this, &CMainFrame::SetMessageText);
  hoverInput_ = std::make_unique<ov::ModeInputHandler>(doc_);
  view_->SetInputHandler(hoverInput_.get());
  const InputHooks hooks{[this] { UpdateCommandStates(); },
                         [this](int slot) { EditArmyUnit(slot); }};
  for (int m = 0; m < ov::kModeCount; ++m) {
    modeInputs_[m] = kModeItems[m].makeInput(doc_, hooks);
    view_->SetInputHandler(m, modeInputs_[m].get());
  }
  // A press on the battlefield is one step, ended by the release.
  connect(view_, &COVView::gestureEnded, this, &CMainFrame::UpdateCommandStates);
  CreateBattlefieldTools();
  problems_ = new CProblemsDock(doc_, sets_, *view_, this);
  addDockWidget(Qt::BottomDockWidgetArea, problems_);
  problems_->hide();
  connect(problems_, &CProblemsDock::modeChanged, this, &CMainFrame::UpdateCommandStates);
  connect(this, &CMainFrame::commandStatesUpdated, problems_, &CProblemsDock::DocumentChanged);
  // Every command, undo and redo ends here: the problems are checked again.
  doc_.history.SetListener([this] {
    UpdateEditCommands();
    historyDock_->Refresh();
    problems_->DocumentChanged();
    if (compareDock_) compareDock_->DocumentChanged();
  });
  UpdateEditCommands();

  UpdateCaption();
}

CMainFrame::~CMainFrame() {
  // The panels go with the frame; the document keeps no pointer to them.
  if (panelsHandedOver_) doc_.SetPlatform(platformBeforePanels_);
  doc_.history.SetListener(nullptr);
  // The handlers go before the view does.
  view_->SetInputHandler(nullptr);
}

// ---- Menus -----------------------------------------------------------------

QAction* CMainFrame::AddCommand(QMenu* menu, Command command, const QString& text) {
  QAction* action = menu->addAction(text);
  actions_[static_cast<int>(command)] = action;
  // Before the command itself: a value still being typed into the Specify Ending panel
  // is stored, so a save writes what the panel shows.
  connect(action, &QAction::triggered, this, &CMainFrame::CommitEndingPanel);
  return action;
}

void CMainFrame::BuildMenus() {
  QMenuBar* bar = menuBar();
  BuildFileMenu(bar);
  BuildEditMenu(bar);
  BuildWeaponsMenu(bar);
  BuildTerrainMenu(bar);
  BuildUnitTemplatesMenu(bar);
  BuildSoundsMenu(bar);
  BuildModeMenu(bar);
  BuildWorkingFolderItem(bar);
  BuildRulesMenu(bar);
  BuildHelpMenu(bar);

  // A closed menu leaves its prompt behind only while the pointer is over the battlefield,
  // where moving shows the square's text again; elsewhere the pane is idle.
  for (QAction* top : bar->actions())
    if (QMenu* menu = top->menu())
      connect(menu, &QMenu::aboutToHide, this, &CMainFrame::MenuClosed, Qt::QueuedConnection);

  // After each command's own work, whatever it changed shows in menus and panels.
  for (QAction* command : actions_)
    if (command) connect(command, &QAction::triggered, this, &CMainFrame::UpdateCommandStates);
  UpdateCommandStates();
}

void CMainFrame::BuildFileMenu(QMenuBar* bar) {
  using C = Command;
  fileMenu_ = bar->addMenu(QStringLiteral("&File"));
  QAction* a = AddCommand(fileMenu_, C::clearMode, QStringLiteral("Clear &Mode"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  a->setStatusTip(QStringLiteral("Create a new document"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnNewDocument(); });
  a = AddCommand(fileMenu_, C::openFile, QStringLiteral("&Open File..."));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  a->setStatusTip(QStringLiteral("Open an existing document"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnOpenModeFile(); });
  a = AddCommand(fileMenu_, C::saveFile, QStringLiteral("&Save File"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  a->setStatusTip(QStringLiteral("Save the active document"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveModeFile(); });
  a = AddCommand(fileMenu_, C::saveFileAs, QStringLiteral("Save &As File..."));
  a->setStatusTip(QStringLiteral("Save the active document with a new name"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveModeFileAs(); });
  fileMenu_->addSeparator();
  a = AddCommand(fileMenu_, C::openScenario, QStringLiteral("O&pen Scenario..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnOpenScenario(); });
  a = AddCommand(fileMenu_, C::saveScenario, QStringLiteral("Sa&ve Scenario"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveScenario(); });
  a = AddCommand(fileMenu_, C::saveScenarioAs, QStringLiteral("Save As S&cenario..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveScenarioAs(); });
  a = AddCommand(fileMenu_, C::checkScenario, QStringLiteral("Check Sce&nario"));
  a->setShortcut(QKeySequence(Qt::Key_F7));
  a->setStatusTip(QStringLiteral("List the scenario's problems in the Problems panel"));
  connect(a, &QAction::triggered, this, [this] { problems_->CheckScenario(); });
  a = AddCommand(fileMenu_, C::compareWith, QStringLiteral("Compare &With..."));
  a->setStatusTip(QStringLiteral("List what changed since another scenario file"));
  connect(a, &QAction::triggered, this, [this] { CompareDock()->ChooseAndCompare(); });
  fileMenu_->addSeparator();
  // The placeholder stands where the entries go; it shows, disabled, only while
  // the list is empty.
  a = AddCommand(fileMenu_, C::recentFile, QStringLiteral("Recent File"));
  a->setEnabled(false);
  exitSeparator_ = fileMenu_->addSeparator();
  a = AddCommand(fileMenu_, C::exit, QStringLiteral("E&xit"));
  a->setStatusTip(QStringLiteral("Quit the application; prompts to save documents"));
  // The desktop's quit key; QKeySequence::Quit is empty under some platform themes.
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  a->setMenuRole(QAction::QuitRole);
  connect(a, &QAction::triggered, this, &QWidget::close);
  RebuildRecentFileMenu();
}

CCompareDock* CMainFrame::CompareDock() {
  if (!compareDock_) {
    compareDock_ = new CCompareDock(doc_, *view_, this);
    addDockWidget(Qt::RightDockWidgetArea, compareDock_);
    // Wide enough for a unit's or a record's line.
    resizeDocks({compareDock_}, {440}, Qt::Horizontal);
    // It opens with a comparison; a cancelled first choice leaves no empty dock behind.
    compareDock_->hide();
    connect(this, &CMainFrame::commandStatesUpdated, compareDock_, &CCompareDock::DocumentChanged);
  }
  return compareDock_;
}

void CMainFrame::BuildEditMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  QAction* a = AddCommand(edit, C::undo, QStringLiteral("&Undo"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(a, &QAction::triggered, this, [this] {
    // Undo during a press ends the press first, and undoes its step.
    view_->EndGesture();
    doc_.history.Undo();
  });
  a = AddCommand(edit, C::redo, QStringLiteral("&Redo"));
  a->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(a, &QAction::triggered, this, [this] {
    view_->EndGesture();
    doc_.history.Redo();
  });
  // The battlefield tools connect to these (CreateBattlefieldTools).
  edit->addSeparator();
  a = AddCommand(edit, C::cut, QStringLiteral("Cu&t"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  a->setStatusTip(QStringLiteral("Cut the selected squares to the clipboard"));
  a = AddCommand(edit, C::copy, QStringLiteral("&Copy"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  a->setStatusTip(QStringLiteral("Copy the selected squares to the clipboard"));
  a = AddCommand(edit, C::paste, QStringLiteral("&Paste"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  a->setStatusTip(QStringLiteral("Paste squares from the clipboard; a click places them"));
  a = AddCommand(edit, C::deleteSquares, QStringLiteral("&Delete"));
  a->setShortcut(QKeySequence(Qt::Key_Delete));
  a->setStatusTip(QStringLiteral("Clear the selected squares to the panel's terrain"));
  a = AddCommand(edit, C::selectAll, QStringLiteral("Select &All"));
  a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  a->setStatusTip(QStringLiteral("Select every square of the battlefield"));
  edit->addSeparator();
  a = AddCommand(edit, C::overview, QStringLiteral("&Overview"));
  a->setStatusTip(QStringLiteral("Show or hide the overview of the whole battlefield"));
  a = AddCommand(edit, C::generateBattlefield, QStringLiteral("&Generate Battlefield..."));
  a->setObjectName(QStringLiteral("generateBattlefield"));
  a->setStatusTip(QStringLiteral("Replace the battlefield by a landscape made from a seed"));
  connect(a, &QAction::triggered, this, [this] {
    view_->EndGesture();
    doc_.OnGenerateBattlefield();
  });

  // The History panel, at the right: off at first, then as the user last left it.
  historyDock_ = new CHistoryDock(
      doc_,
      [this](std::size_t position) {
        view_->EndGesture();
        doc_.history.GoTo(position);
        UpdateCommandStates();
      },
      this);
  addDockWidget(Qt::RightDockWidgetArea, historyDock_);
  const bool historyShown = CHistoryDock::ShownInSettings();
  historyDock_->setVisible(historyShown);
  edit->addSeparator();
  a = historyDock_->toggleViewAction();
  a->setText(QStringLiteral("Show &History"));
  a->setChecked(historyShown);
  edit->addAction(a);
  actions_[static_cast<int>(C::showHistory)] = a;
  connect(a, &QAction::triggered, this, [](bool shown) { CHistoryDock::RememberShown(shown); });
  connect(historyDock_, &CHistoryDock::closeRequested, this,
          [] { CHistoryDock::RememberShown(false); });
  connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateBattlefieldTools() {
  using C = Command;
  overviewDock_ = new ov::OverviewDock(doc_, *view_, Action(C::overview), this);
  addDockWidget(Qt::RightDockWidgetArea, overviewDock_);
  battlefieldTools_ = std::make_unique<ov::BattlefieldTools>(
      doc_, sets_, *view_, *modeInputs_[COVDoc::kModeDraw], *this, Action(C::overview));
  // The tool bar sits right above the battlefield, beside the panel rather than over it.
  auto* fieldArea = new QWidget(this);
  fieldArea->setObjectName(QStringLiteral("fieldArea"));
  auto* layout = new QVBoxLayout(fieldArea);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(battlefieldTools_->ToolBar());
  layout->addWidget(view_, 1);
  setCentralWidget(fieldArea);
  battlefieldTools_->SetEditActions({Action(C::cut), Action(C::copy), Action(C::paste),
                                     Action(C::deleteSquares), Action(C::selectAll)});
  battlefieldTools_->AddGenerateAction(Action(C::generateBattlefield));
  view_->SetInputHandler(COVDoc::kModeDraw, &battlefieldTools_->Input());
  connect(battlefieldTools_.get(), &ov::BattlefieldTools::stateChanged, this,
          &CMainFrame::UpdateCommandStates);
  connect(this, &CMainFrame::commandStatesUpdated, battlefieldTools_.get(),
          &ov::BattlefieldTools::UpdateStates);
}

void CMainFrame::BuildWeaponsMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* weapons = bar->addMenu(QStringLiteral("&Weapons"));
  QAction* a =
      AddCommand(weapons, C::editWeaponDescriptions, QStringLiteral("Edit Weapon &Descriptions"));
  connect(a, &QAction::triggered, this, [this] { ov::OpenWeaponDescriptionsEditor(doc_, this); });
  a = AddCommand(weapons, C::editWeapons, QStringLiteral("&Edit Weapons"));
  connect(a, &QAction::triggered, this, [this] { ov::OpenWeaponsEditor(doc_, sets_, this); });
  a = AddCommand(weapons, C::loadWeapons, QStringLiteral("&Load Weapons"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnLoadWeapons(); });
  a = AddCommand(weapons, C::saveWeapons, QStringLiteral("&Save Weapons"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveWeapons(); });
  a = AddCommand(weapons, C::saveWeaponsAs, QStringLiteral("Save &As Weapons..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveWeaponsAs(); });
  a = AddCommand(weapons, C::weaponStats, QStringLiteral("&Write Stats To Text File..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnWriteWeaponStats(); });
}

void CMainFrame::BuildTerrainMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* terrain = bar->addMenu(QStringLiteral("&Terrain"));
  QAction* a = AddCommand(terrain, C::editTerrain, QStringLiteral("&Edit Terrain"));
  connect(a, &QAction::triggered, this, [this] { ov::OpenTerrainEditor(doc_, sets_, 0, this); });
  a = AddCommand(terrain, C::loadTerrain, QStringLiteral("&Load Terrain"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnLoadTerrain(); });
  a = AddCommand(terrain, C::saveTerrain, QStringLiteral("&Save Terrain"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveTerrain(); });
  a = AddCommand(terrain, C::saveTerrainAs, QStringLiteral("Save &As Terrain..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveTerrainAs(); });
  a = AddCommand(terrain, C::terrainStats, QStringLiteral("&Write Stats To Text File..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnWriteTerrainStats(); });
}

void CMainFrame::BuildUnitTemplatesMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* units = bar->addMenu(QStringLiteral("&Units Templates"));
  QAction* a = AddCommand(units, C::editUnitTemplates, QStringLiteral("&Edit Unit Templates"));
  connect(a, &QAction::triggered, this, [this] { EditUnitTemplate(0); });
  a = AddCommand(units, C::loadUnitTemplates, QStringLiteral("&Load Unit Templates"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnLoadForces(); });
  a = AddCommand(units, C::saveUnitTemplates, QStringLiteral("&Save Unit Templates"));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveForces(); });
  a = AddCommand(units, C::saveUnitTemplatesAs, QStringLiteral("Save &As Unit Templates..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnSaveForcesAs(); });
  a = AddCommand(units, C::unitStats, QStringLiteral("&Write Stats To Text File..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnWriteUnitStats(); });
}

void CMainFrame::BuildSoundsMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* sounds = bar->addMenu(QStringLiteral("&Sounds"));
  QAction* a = AddCommand(sounds, C::gameSounds, QStringLiteral("View &Game Sound Filenames"));
  connect(a, &QAction::triggered, this, [this] { ShowSoundFiles(false); });
  a = AddCommand(sounds, C::weaponSounds, QStringLiteral("View &Weapon Sound Filenames"));
  connect(a, &QAction::triggered, this, [this] { ShowSoundFiles(true); });
}

void CMainFrame::BuildModeMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* mode = bar->addMenu(QStringLiteral("&Mode"));
  for (int m = 0; m < ov::kModeCount; ++m) {
    QAction* a =
        AddCommand(mode, kModeItems[m].command, QString::fromLatin1(kModeItems[m].menuText));
    // The items are in mode order, so item m enters mode m.
    connect(a, &QAction::triggered, this, [this, m] {
      doc_.SetMode(m);
      view_->ShowHoverTextAtPointer();
    });
  }
  QMenu* story = mode->addMenu(QStringLiteral("&7. Story"));
  QAction* a = AddCommand(story, C::viewStory, QStringLiteral("&View Story"));
  connect(a, &QAction::triggered, this, [this] { doc_.ViewStory(); });
  connect(mode, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::BuildWorkingFolderItem(QMenuBar* bar) {
  // K, its second marked letter, is its mnemonic: W opens "&Weapons".
  QAction* a = bar->addAction(QStringLiteral("Wor&king Folder..."));
  actions_[static_cast<int>(Command::workingFolder)] = a;
  connect(a, &QAction::triggered, this, [this] { ChangeWorkingFolder(true); });
}

void CMainFrame::BuildRulesMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* rules = bar->addMenu(QStringLiteral("&Rules"));
  QAction* a = AddCommand(rules, C::rulesModify, QStringLiteral("&Modify..."));
  connect(a, &QAction::triggered, this, [this] { ov::OpenRulesSheet(doc_, this); });
  a = AddCommand(rules, C::rulesLoad, QStringLiteral("&Load..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnRulesLoad(); });
  a = AddCommand(rules, C::rulesSaveAs, QStringLiteral("&Saves As..."));
  connect(a, &QAction::triggered, this, [this] { doc_.OnRulesSaveAs(); });
}

void CMainFrame::BuildHelpMenu(QMenuBar* bar) {
  using C = Command;
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  QAction* a = AddCommand(help, C::userGuide, QStringLiteral("User &Guide"));
  // F1 itself goes through the help key filter, which opens the page of the window it was
  // pressed in; the shortcut shows in the menu.
  a->setShortcut(QKeySequence(Qt::Key_F1));
  a->setStatusTip(QStringLiteral("Open the user guide in the browser"));
  connect(a, &QAction::triggered, this,
          [this] { ov::OpenGuidePage(QString::fromLatin1(ov::kGuideStartPage), this); });
  help->addSeparator();
  a = AddCommand(help, C::about, QStringLiteral("&About Ostrovan..."));
  a->setMenuRole(QAction::AboutRole);
  connect(a, &QAction::triggered, this, &CMainFrame::ShowAbout);
}

void CMainFrame::UpdateCommandStates() {
  // Only the current mode's item is checkable, so it alone shows a check mark and the
  // others no empty box.
  for (int m = 0; m < ov::kModeCount; ++m) {
    QAction* item = Action(kModeItems[m].command);
    item->setCheckable(doc_.mode == m);
    item->setChecked(doc_.mode == m);
  }
  UpdateEditCommands();
  emit commandStatesUpdated();
}

void CMainFrame::UpdateEditCommands() {
  auto label = [](const char* verb, const std::string& name) {
    QString text = QString::fromLatin1(verb);
    if (!name.empty()) text += QLatin1Char(' ') + ov::ToQString(name);
    return text;
  };
  QAction* undo = Action(Command::undo);
  QAction* redo = Action(Command::redo);
  if (!undo || !redo) return;
  const ov::EditHistory& history = doc_.history;
  undo->setText(label("&Undo", history.UndoName()));
  undo->setEnabled(history.CanUndo());
  redo->setText(label("&Redo", history.RedoName()));
  redo->setEnabled(history.CanRedo());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  view_->EndGesture();
  // The window's close button runs no menu command: a value still being typed into the
  // Specify Ending panel is stored here, so it counts as an edit to ask about.
  CommitEndingPanel();
  if (ov::MayClose(doc_))
    event->accept();
  else
    event->ignore();
}

void CMainFrame::ShowSoundFiles(bool weapons) {
  CSoundFilesDlg dialog(weapons ? ov::WeaponSoundFiles() : ov::GameSoundFiles(), this);
  dialog.exec();
}

void CMainFrame::ShowAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

void CMainFrame::ShowDocumentMessage(const std::string& text) { doc_.dialogs().ShowMessage(text); }

// ---- Caption, recent files, status bar ---------------------------------------

QString CMainFrame::DocumentTitle() const {
  if (documentPath_.isEmpty()) return kUntitled;
  return ov::PathToQString(ov::FileNamePart(ov::PathFromQString(documentPath_)));
}

void CMainFrame::UpdateCaption() {
  setWindowTitle(DocumentTitle() + QStringLiteral(" - ") + kAppTitle);
}

void CMainFrame::SetDocumentPath(const QString& path) {
  documentPath_ = path;
  UpdateCaption();
}

void CMainFrame::AddRecentFile(const QString& path) {
  // Another window of the same settings may have changed the list meanwhile.
  recent_ = ov::RecentFileList::Load();
  recent_.Add(path);
  recent_.Save();
  RebuildRecentFileMenu();
}

void CMainFrame::RebuildRecentFileMenu() {
  for (QAction* a : recentActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  recentActions_.clear();
  const QStringList& entries = recent_.Entries();
  for (int i = 0; i < entries.size(); ++i) {
    auto* a = new QAction(ov::RecentFileList::MenuText(i, entries.at(i)), fileMenu_);
    a->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
    a->setStatusTip(QStringLiteral("Open this document"));
    a->setToolTip(entries.at(i));
    connect(a, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    connect(a, &QAction::triggered, this, &CMainFrame::UpdateCommandStates);
    fileMenu_->insertAction(exitSeparator_, a);
    recentActions_.push_back(a);
  }
  Action(Command::recentFile)->setVisible(entries.isEmpty());
}

void CMainFrame::OpenRecentFile(int index) {
  if (index < 0 || index >= recent_.Entries().size()) return;
  const QString path = recent_.Entries().at(index);
  if (!documentPath_.isEmpty() && ov::RecentFileList::SamePath(path, documentPath_)) return;
  if (!QFileInfo::exists(path)) {
    // A file that has gone away leaves the list, as it would in any editor.
    ShowDocumentMessage(ov::FileErrorText(ov::OpenResult::notFound, ov::PathFromQString(path)));
    recent_.Remove(index);
    recent_.Save();
    RebuildRecentFileMenu();
    return;
  }
  doc_.OpenModeFile(ov::PathFromQString(path));
}

void CMainFrame::MenuClosed() {
  // Another menu of the bar may have opened in its place.
  if (QApplication::activePopupWidget()) return;
  QWidget* field = view_->viewport();
  if (!field->rect().contains(field->mapFromGlobal(QCursor::pos()))) SetMessageText(QString());
}

void CMainFrame::ScenarioWritten() {
  problems_->DocumentChanged();
  const QString text =
      ov::ToQString(ov::SavedWithErrorsText(ov::CountProblems(problems_->CheckNow()).errors));
  if (text.isEmpty()) return;
  // After the menu that gave the command has closed and put back "Ready".
  QTimer::singleShot(0, this, [this, text] { SetMessageText(text); });
}

void CMainFrame::SetMessageText(const QString& text) {
  messagePane_->setText(text.isEmpty() ? QStringLiteral("Ready") : text);
}

// ---- Start-up and working folder ----------------------------------------------

void CMainFrame::FirstViewInitialise(const std::string& commandLineScenario) {
  if (firstViewDone_) return;
  ov::TerrainChangesToThemselves(doc_);

  {
    CSplashDlg splash(this);
    splash.exec();
  }

  auto message = [this](const std::string& text) { ShowDocumentMessage(text); };
  sets_.LoadForFirstView(doc_.gameFolder, doc_.workingFolderName, message);
  doc_.narrowTerrainSheet = sets_.narrowTerrainSheet;
  // The terrain types' defaults and the working folder set above are the state the editor
  // starts from, not edits: no undo goes back past them.
  doc_.history.Reset();
  firstViewDone_ = true;

  CreatePanels();
  view_->RefreshView();
  doc_.LoadStartScenario(commandLineScenario);
}

void CMainFrame::CreatePanels() {
  auto* drawBar = new CDrawBar(doc_, sets_, *view_);
  connect(this, &CMainFrame::commandStatesUpdated, drawBar, &CDrawBar::UpdateControls);
  connect(drawBar, &CDrawBar::messageTextChanged, this, &CMainFrame::SetMessageText);
  // A panel tool chosen ends a battlefield tool.
  battlefieldTools_->FollowPanel(drawBar);
  connect(drawBar, &CDrawBar::terrainEditRequested, this, [this](int tile) {
    ov::OpenTerrainEditor(doc_, sets_, tile, this);
    UpdateCommandStates();
  });
  CreateDrawBar(drawBar);
  auto* pickArmyBar = new CPickArmyBar(doc_, sets_);
  connect(this, &CMainFrame::commandStatesUpdated, pickArmyBar, &CPickArmyBar::UpdateControls);
  connect(pickArmyBar, &CPickArmyBar::messageTextChanged, this, &CMainFrame::SetMessageText);
  connect(pickArmyBar, &CPickArmyBar::documentChanged, this, &CMainFrame::UpdateCommandStates);
  connect(pickArmyBar, &CPickArmyBar::templateEditRequested, this, [this](int slot) {
    EditUnitTemplate(slot);
    UpdateCommandStates();
  });
  CreatePickArmyBar(pickArmyBar);
  auto* placeArmyBar = new CPlaceArmyBar(doc_, sets_, *view_);
  connect(this, &CMainFrame::commandStatesUpdated, placeArmyBar, &CPlaceArmyBar::UpdateControls);
  connect(placeArmyBar, &CPlaceArmyBar::documentChanged, this, &CMainFrame::UpdateCommandStates);
  connect(placeArmyBar, &CPlaceArmyBar::armyUnitEditRequested, this, [this](int slot) {
    EditArmyUnit(slot);
    UpdateCommandStates();
  });
  CreatePlaceArmyBar(placeArmyBar);
  endingBar_ = new CEndingBar(doc_);
  connect(this, &CMainFrame::commandStatesUpdated, endingBar_, &CEndingBar::UpdateControls);
  CreateEndingBar(endingBar_);

  // Each panel shows and hides itself in its own dock, and the document talks to it directly.
  const std::pair<CModePanel*, Panel> docked[] = {{drawBar, drawPanel},
                                                  {pickArmyBar, pickArmyPanel},
                                                  {placeArmyBar, placeArmyPanel},
                                                  {endingBar_, endingPanel}};
  for (const auto& [widget, bound] : docked) {
    const Panel panel = bound;  // a copy: clang 14 lets no lambda capture a binding
    widget->SetDock({[this, panel](bool visible) { ShowPanel(panel, visible); },
                     [this, panel] { return PanelVisible(panel); }});
  }
  if (!panelsHandedOver_) platformBeforePanels_ = doc_.platform();
  ov::Platform platform = platformBeforePanels_;
  platform.drawBar = drawBar;
  platform.pickArmyBar = pickArmyBar;
  platform.placeArmyBar = placeArmyBar;
  platform.endingBar = endingBar_;
  doc_.SetPlatform(platform);
  panelsHandedOver_ = true;

  drawBar->ShowDrawBar(false);
  drawBar->ShowDrawBarPage(doc_.terrainPage);
  endingBar_->SetEndingBarValues(doc_.EndingValues());
  pickArmyBar->SetPickArmyBarSlotInfo(doc_.templateSlotSize, doc_.templateSlotNumber);
  pickArmyBar->ShowPickArmyBarPage(doc_.templatePage);
  pickArmyBar->ShowPickArmyBar(false);
  placeArmyBar->ShowPlaceArmyBar(false);
  endingBar_->ShowEndingBar(false, false);
  drawBar->ShowDrawBar(true);
}

void CMainFrame::EditUnitTemplate(int slot) { ov::OpenUnitTemplateEditor(doc_, sets_, slot, this); }

void CMainFrame::EditArmyUnit(int slot) { ov::OpenArmyUnitEditor(doc_, sets_, slot, this); }

void CMainFrame::ChangeWorkingFolder(bool ask) {
  // The folder name is stored in the scenario; the reload is what follows from it.
  ov::EditCommand command(doc_, "Working Folder");
  if (ask) {
    CFolderDlg dialog(ov::ToQString(doc_.workingFolderName), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string name = ov::FromQString(dialog.FolderName());
    doc_.workingFolderName = ov::WorkingFolderOrOriginal(name);
  }
  view_->ReloadBitmapSets();
  view_->UpdateAllViews();
}

// ---- Panels -------------------------------------------------------------------

void CMainFrame::SetPanelWidget(Panel panel, QWidget* widget) {
  QDockWidget* dock = docks_[panel];
  if (QWidget* old = dock->widget()) old->deleteLater();
  const QString name = QString::fromLatin1(kPanelNames[panel]);
  widget->setObjectName(name);
  // On a small screen, or with large fonts, a panel can be taller than the window may be;
  // it scrolls inside its dock then, so that the window fits the screen and every control
  // can be reached. The panel keeps its own coordinates.
  auto* scroll = new DockScrollArea(dock);
  scroll->setObjectName(name + QStringLiteral("Scroll"));
  scroll->setWidget(widget);
  dock->setWidget(scroll);
  panels_[panel] = widget;
  dock->hide();
}

void CMainFrame::CreateDrawBar(QWidget* panel) { SetPanelWidget(drawPanel, panel); }
void CMainFrame::CreatePickArmyBar(QWidget* panel) { SetPanelWidget(pickArmyPanel, panel); }
void CMainFrame::CreatePlaceArmyBar(QWidget* panel) { SetPanelWidget(placeArmyPanel, panel); }
void CMainFrame::CreateEndingBar(QWidget* panel) { SetPanelWidget(endingPanel, panel); }

QWidget* CMainFrame::PanelWidget(Panel panel) const { return panels_[panel]; }

QScrollArea* CMainFrame::PanelScrollArea(Panel panel) const {
  return qobject_cast<QScrollArea*>(docks_[panel]->widget());
}

bool CMainFrame::PanelVisible(Panel panel) const { return !docks_[panel]->isHidden(); }

void CMainFrame::ShowPanel(Panel panel, bool visible) {
  if (visible) {
    for (int p = 0; p < panelCount; ++p)
      if (p != panel) docks_[p]->hide();
  }
  docks_[panel]->setVisible(visible);
}

void CMainFrame::CommitEndingPanel() {
  if (endingBar_ && PanelVisible(endingPanel)) endingBar_->CommitEndingBar();
}
