#pragma once
// The main window: the menu bar, the status bar, the battlefield view in the
// middle and the four mode panels docked at the left, at most one of them visible.
// It holds nothing of the scenario: every command ends in the document or the view.

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/RecentFileList.h"
#include "platform/Platform.h"
#include "values/Modes.h"

class CBitmapSets;
class CCompareDock;
class CEndingBar;
class CHistoryDock;
class CProblemsDock;
class COVDoc;
class COVView;
class QAction;
class QCloseEvent;
class QEvent;
class QDockWidget;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;

namespace ov {
class BattlefieldTools;
class KeyLockIndicators;
class ModeInputHandler;
class OverviewDock;
}  // namespace ov

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // Every menu command, for enabling and connecting them by name.
  // clang-format off
  enum class Command {
    clearMode, openFile, saveFile, saveFileAs, openScenario, saveScenario, saveScenarioAs,
    checkScenario, compareWith, recentFile, exit,
    undo, redo, showHistory, cut, copy, paste, deleteSquares, selectAll, overview,
    generateBattlefield,
    editWeaponDescriptions, editWeapons, loadWeapons, saveWeapons, saveWeaponsAs, weaponStats,
    editTerrain, loadTerrain, saveTerrain, saveTerrainAs, terrainStats,
    editUnitTemplates, loadUnitTemplates, saveUnitTemplates, saveUnitTemplatesAs, unitStats,
    gameSounds, weaponSounds,
    mode1, mode2, mode3, mode4, mode5, mode6, viewStory,
    workingFolder,
    rulesModify, rulesLoad, rulesSaveAs,
    userGuide, about,
    count
  };
  // clang-format on

  // The four panel slots, in creation order.
  enum Panel { drawPanel, pickArmyPanel, placeArmyPanel, endingPanel, panelCount };

  // `doc` and `sets` must outlive the frame. The frame makes the view its central widget.
  CMainFrame(COVDoc& doc, CBitmapSets& sets, QWidget* parent = nullptr);
  ~CMainFrame() override;

  COVView* View() const { return view_; }
  // The Compare dock, made at its first use ("Compare With...").
  CCompareDock* CompareDock();
  ov::BattlefieldTools* FieldTools() const { return battlefieldTools_.get(); }
  ov::OverviewDock* Overview() const { return overviewDock_; }
  CHistoryDock* HistoryDock() const { return historyDock_; }
  QAction* Action(Command command) const { return actions_[static_cast<int>(command)]; }

  // ---- Start-up ----------------------------------------------------------
  // Once per run, before the window is first shown: the measuring dialog, the
  // bitmap sets, the four panels with the Draw Battlefield one showing, the view's
  // scroll range, then the start scenario (the command line's, else the template).
  // Later calls do nothing.
  void FirstViewInitialise(const std::string& commandLineScenario);
  bool FirstViewDone() const { return firstViewDone_; }

  // ---- Working folder ----------------------------------------------------
  // With `ask`, the working-folder dialog first; "Cancel" ends it with nothing changed.
  // Then the bitmap sets reload from the (new) working folder, the Draw panel gets
  // its tile page again, the field image goes stale and the view repaints.
  void ChangeWorkingFolder(bool ask);

  // ---- Caption and recent files ------------------------------------------
  // The path whose file name the caption shows; empty shows "Untitled".
  void SetDocumentPath(const QString& path);
  QString DocumentPath() const { return documentPath_; }
  QString DocumentTitle() const;
  void AddRecentFile(const QString& path);
  const QStringList& RecentFiles() const { return recent_.Entries(); }
  // Opens entry `index` through the document, unless it is the document's own path.
  void OpenRecentFile(int index);

  // ---- Problems ------------------------------------------------------------
  // The Problems panel, docked at the bottom; "Check Sce&nario" (F7) shows it.
  CProblemsDock* ProblemsDock() const { return problems_; }
  // After a scenario was written: the message pane says when it went out with errors.
  void ScenarioWritten();

  // The message pane; an empty text brings back "Ready".
  void SetMessageText(const QString& text);
  QLabel* MessagePane() const { return messagePane_; }
  ov::KeyLockIndicators* LockIndicators() const { return lockIndicators_; }

  // ---- Panels ------------------------------------------------------------
  // Each Create call docks the panel widget built by its mode (the frame takes
  // ownership), hidden. At most one panel is ever visible.
  void CreateDrawBar(QWidget* panel);
  void CreatePickArmyBar(QWidget* panel);
  void CreatePlaceArmyBar(QWidget* panel);
  void CreateEndingBar(QWidget* panel);
  QWidget* PanelWidget(Panel panel) const;
  // The scroll area the panel sits in inside its dock.
  QScrollArea* PanelScrollArea(Panel panel) const;
  QDockWidget* PanelDock(Panel panel) const { return docks_[panel]; }
  bool PanelVisible(Panel panel) const;

  // Shows or hides one panel; showing one hides the others. The panels call this
  // through their dock when the document shows or hides them.
  void ShowPanel(Panel panel, bool visible);

 signals:
  // After every command: menu checks are set again and the panels show the document's
  // state (labels, enabled buttons).
  void commandStatesUpdated();

 public slots:
  // The command-update pass: the mode menu's check marks, then commandStatesUpdated.
  void UpdateCommandStates();

 protected:
  // "E&xit" and the window's close button: with unsaved edits, the question whether to save
  // them first; the window stays open on "Cancel" and when the save did not succeed.
  void closeEvent(QCloseEvent* event) override;

 private:
  // "&Undo <command>" and "&Redo <command>", enabled when there is one.
  void UpdateEditCommands();
  // The menu bar, one menu per function, in the bar's order.
  void BuildMenus();
  void BuildFileMenu(QMenuBar* bar);
  void BuildEditMenu(QMenuBar* bar);
  // The battlefield tools' tool bar and input, and the overview dock, on the view.
  void CreateBattlefieldTools();
  void BuildWeaponsMenu(QMenuBar* bar);
  void BuildTerrainMenu(QMenuBar* bar);
  void BuildUnitTemplatesMenu(QMenuBar* bar);
  void BuildSoundsMenu(QMenuBar* bar);
  void BuildModeMenu(QMenuBar* bar);
  void BuildWorkingFolderItem(QMenuBar* bar);
  void BuildRulesMenu(QMenuBar* bar);
  void BuildHelpMenu(QMenuBar* bar);
  QAction* AddCommand(QMenu* menu, Command command, const QString& text);
  void RebuildRecentFileMenu();
  void UpdateCaption();
  // A menu of the bar closed: "Ready" again unless the pointer is over the battlefield.
  void MenuClosed();
  void SetPanelWidget(Panel panel, QWidget* widget);
  // A value still being typed into the Specify Ending panel is stored, so a command that
  // follows works on what the panel shows.
  void CommitEndingPanel();
  // Creates the four panels and leaves the Draw Battlefield one showing.
  void CreatePanels();
  // The unit editors: the template editor from "&Edit Unit Templates" (template 0) and the
  // Pick Army panel's right click, the army unit editor from the roster's right click.
  void EditUnitTemplate(int slot);
  void EditArmyUnit(int slot);
  void ShowSoundFiles(bool weapons);
  void ShowAbout();
  void ShowDocumentMessage(const std::string& text);

  COVDoc& doc_;
  CBitmapSets& sets_;
  COVView* view_ = nullptr;
  CCompareDock* compareDock_ = nullptr;
  // The view's mouse input: the hover text where no mode has its own, and each mode's
  // handler (painting in Draw Battlefield, the roster clicks in Pick Army, ...).
  std::unique_ptr<ov::ModeInputHandler> hoverInput_;
  std::array<std::unique_ptr<ov::ModeInputHandler>, ov::kModeCount> modeInputs_;
  std::unique_ptr<ov::BattlefieldTools> battlefieldTools_;
  ov::OverviewDock* overviewDock_ = nullptr;
  std::array<QAction*, static_cast<int>(Command::count)> actions_{};
  std::array<QDockWidget*, panelCount> docks_{};
  std::array<QWidget*, panelCount> panels_{};
  CEndingBar* endingBar_ = nullptr;
  // The document's platform before the panels were handed to it, given back at the end.
  ov::Platform platformBeforePanels_;
  bool panelsHandedOver_ = false;
  QMenu* fileMenu_ = nullptr;
  CHistoryDock* historyDock_ = nullptr;
  QAction* exitSeparator_ = nullptr;
  std::vector<QAction*> recentActions_;
  QLabel* messagePane_ = nullptr;
  CProblemsDock* problems_ = nullptr;
  ov::KeyLockIndicators* lockIndicators_ = nullptr;
  ov::RecentFileList recent_;
  QString documentPath_;
  bool firstViewDone_ = false;
};
