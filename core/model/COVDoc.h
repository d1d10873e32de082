#pragma once
// The scenario document: every table, the battlefield, both armies, the rules,
// the ending conditions, the text tables, the last file names and the editing
// state. One exists for the whole run; reading a scenario refills it in place.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CArmy.h"
#include "model/CField.h"
#include "model/CTerrain.h"
#include "model/CUnit.h"
#include "model/CWeapons.h"
#include "model/EditHistory.h"
#include "model/Geometry.h"
#include "platform/Platform.h"
#include "values/DocValues.h"
#include "values/EndingSettings.h"
#include "values/FieldTools.h"
#include "values/Modes.h"
#include "values/RuleSettings.h"
#include "values/Slots.h"

class CArchive;

namespace ov {
// A first slot, an end slot (exclusive).
struct SaveRange {
  int first;
  int end;
};
// A first slot, a last slot, and how many file records to skip.
struct ImportRange {
  int first;
  int last;
  int skip;
};

// The game folder (core/model/COVDoc.cpp): OV_GAME_FOLDER when set; else the folder of the program
// file when it holds the game data (the build folder, a copied folder); else the installed data
// folder
// ../share/ostrovan beside it when that holds the data; else the program's folder.
std::string GameFolderFor(const std::string& programPath);
}  // namespace ov

// The document-level values live in aggregates it inherits (values/DocValues.h,
// values/EndingSettings.h, values/RuleSettings.h); undo covers whatever they hold.
class COVDoc : public ov::RuleSettings,
               public ov::EndingSettings,
               public ov::TextTables,
               public ov::ScenarioSettings,
               public ov::ArmySettings {
 public:
  // The interfaces `platform` points to must outlive the document.
  COVDoc(const ov::Platform& platform, std::string gameFolder);
  ~COVDoc();
  COVDoc(const COVDoc&) = delete;
  COVDoc& operator=(const COVDoc&) = delete;

  // The platform's interfaces; one that was not given does nothing (core/model/COVDoc.cpp).
  ov::DialogUi& dialogs() const;
  ov::WindowUi& window() const;
  ov::ViewUi& view() const;
  ov::DrawBarUi& drawBar() const;
  ov::DrawDialogsUi& drawDialogs() const;
  ov::PickArmyBarUi& pickArmyBar() const;
  ov::PickArmyDialogsUi& pickArmyDialogs() const;
  ov::PlaceArmyBarUi& placeArmyBar() const;
  ov::EndingBarUi& endingBar() const;
  ov::EndingDialogsUi& endingDialogs() const;
  ov::StoryUi& story() const;
  ov::TransportDialogUi& transportDialog() const;
  ov::UnitDialogsUi& unitDialogs() const;
  ov::SaveChangesUi& saveChanges() const;
  // What the document was given, and a replacement for it: the editor's window hands
  // its panels over once they exist and takes them back before they go.
  const ov::Platform& platform() const { return platform_; }
  void SetPlatform(const ov::Platform& platform) { platform_ = platform; }
  ov::ProblemsUi& problems() const;

  // ---- Tables of records -------------------------------------------------
  std::vector<CWeapons> weapons;       // kWeaponSlots
  std::vector<CTerrain> terrainTypes;  // kTerrainSlots
  std::vector<CUnit> unitTemplates;    // kTemplateSlots
  ov::ArmySlots armyUnitsA;
  ov::ArmySlots armyUnitsB;
  ov::ArmySlots armyUnits;  // the working army
  CField battlefield;

  // ---- Text tables: ammoTypeNames, shotDescriptions, effectDescriptions (ov::TextTables)
  // and the built-in texts the descriptions editor goes back to.
  std::array<std::string, ov::kShotDescriptions> builtinShotDescriptions;
  std::array<std::string, ov::kEffectDescriptions> builtinEffectDescriptions;
  std::string storyText;

  // ---- Folders and file names: workingFolderName and storyFileName are the scenario's own
  // (ov::ScenarioSettings) ---------------------------------------------------------------
  std::string gameFolder;
  std::string scenarioFileName, weaponsFileName, terrainFileName, forcesFileName, rulesFileName,
      battlefieldFileName, armyFileName, placementFileNameA, placementFileNameB;
  std::string openedScenarioPath;
  // The path the caption names (empty shows "Untitled"): the scenario last read that is not a
  // template, or last saved; Clear Mode forgets it.
  std::string documentPath;

  // ---- Save and import ranges --------------------------------------------
  ov::SaveRange weaponsSaveRange{0, ov::kWeaponSlots};
  ov::SaveRange terrainSaveRange{0, ov::kTerrainSlots};
  ov::SaveRange forcesSaveRange{0, ov::kTemplateSlots};
  ov::ImportRange weaponsImportRange{0, ov::kWeaponSlots - 1, 0};
  ov::ImportRange terrainImportRange{0, ov::kTerrainSlots - 1, 0};
  ov::ImportRange forcesImportRange{0, ov::kTemplateSlots - 1, 0};

  // ---- Battlefield size: fieldWidth and fieldHeight in ov::ScenarioSettings, and in pixels
  int32_t fieldPixelWidth = 40 * ov::kSquarePixels;
  int32_t fieldPixelHeight = 40 * ov::kSquarePixels;

  // ---- Ending conditions: the members of ov::EndingSettings ----------------
  // The sixteen values above in that order, for the Specify Ending panel.
  ov::EndingValueArray EndingValues() const { return ov::EndingValuesOf(*this); }
  void SetEndingValues(const ov::EndingValueArray& values) { ov::SetEndingValuesOf(*this, values); }

  // ---- Armies' own settings: names and sound sets in ov::ArmySettings -----
  int32_t currentArmySide = 0;

  // ---- Editing state -----------------------------------------------------
  int32_t mode = kModeDraw;         // an ov::Mode
  int32_t drawLayer = kToolNormal;  // an ov::DrawTool
  int32_t moreLayers = 0;
  int32_t drawSize = 0;
  int32_t zoom = 2;
  CPoint portalStart{-1, -1};
  // The field pixel of the last press or drag position in Draw mode, where the next drag
  // position's line starts; (-1, -1) when there is none.
  CPoint dragFrom{-1, -1};
  int32_t reloadPending = 0;
  int32_t selectedUnit = -1;
  int32_t currentColourScheme = 1;
  int32_t orderCounter = 1;
  int32_t currentFacing = 0;
  int32_t showSetupArea = 1;
  int32_t gridShown = 1;
  int32_t terrainPage = 0;
  int32_t templatePage = 0;
  int32_t brushTile = 0;
  int32_t blockWidth = 1;
  int32_t blockHeight = 1;
  int32_t scrollToOrigin = 0;
  int32_t fieldImageValid = 0;
  int32_t viewWidth = 0;
  int32_t viewHeight = 0;
  int32_t narrowTerrainSheet = 0;
  std::array<uint8_t, ov::kTemplateSlots> templateSlotSize{};
  std::array<uint8_t, ov::kTemplateSlots> templateSlotNumber{};

  // ---- Undo, redo and unsaved edits (core/model/EditHistory.cpp) ------------
  ov::EditHistory history{*this};
  // After undo or redo wrote a state back: the working army and what a scenario read brings up
  // to date; the bitmap sets are read again only when `folderChanged`
  // (core/files/FileCommands.cpp).
  void RefreshAfterRestore(bool folderChanged);

  // ---- The working army (core/model/COVDoc.cpp) --------------------------
  // Stores the working army into its side, then takes side `side`'s (0 = A, 1 = B).
  void SelectArmy(int side);
  // The working army back into side `currentArmySide`.
  void StoreWorkingArmy();
  // The working army becomes side `side`'s, which becomes the current side.
  void TakeWorkingArmyFrom(int side);

  // ---- Sizes and defaults (core/model/COVDoc.cpp) ----------------------------
  void ComputeSizes();
  // Screen pixels of `fieldPixels` at the current zoom level.
  int32_t ToScreen(int32_t fieldPixels) const;
  // Gives every weapon at (-1, -1) its slot's icon position.
  void DefaultUnsetWeaponIcons();
  // Gives every terrain type whose changesTo is -1 its own slot.
  void DefaultUnsetTerrainChanges();

  // ---- Scenario files (core/files/ScenarioFile.cpp) ----------------------------
  bool ReadScenario(const std::string& path);
  // The same read of the file's bytes, already in memory (the path only names the file).
  bool ReadScenario(const std::string& path, std::vector<uint8_t> bytes);
  bool WriteScenario(const std::string& path);
  // The same without the file: the bytes read from or written to `ar`. `path`
  // is the file's name for the template rules and the format message.
  bool LoadScenario(CArchive& ar, const std::string& path);
  // The read alone, outside the edit history: it leaves no step and does not start a new
  // history, so it is for a document whose history nobody uses (the readers' fuzz target).
  bool ReadScenarioStream(CArchive& ar, const std::string& path);
  void StoreScenario(CArchive& ar);
  // Each asks first when the document has unsaved edits (files/CloseCheck.h).
  void OnOpenScenario();
  // Writes the scenario's own file; one that has none yet, or whose file is a template, is
  // saved through OnSaveScenarioAs, so a template is never written over without asking.
  void OnSaveScenario();
  void OnSaveScenarioAs();
  // The file "Sa&ve Scenario" writes: `scenarioFileName`, empty when that is a template.
  std::string OwnScenarioFile() const;
  // The four save checks; stores the working army into its side first.
  bool ScenarioSaveChecks();
  // The command-line scenario, else the working folder's template, else the game
  // folder's; only the first call reads.
  void LoadStartScenario(const std::string& commandLineScenario);

  // ---- Weapons, terrain and forces files (core/files/TableFiles.cpp) -----------
  void ReadWeaponsFile(const std::string& path, int first, int last, int skip);
  void ReadWeaponsFile(const std::string& path, std::vector<uint8_t> bytes, int first, int last,
                       int skip);
  bool WriteWeaponsFile(const std::string& path, int first, int end);
  void OnLoadWeapons();
  void OnSaveWeapons();
  void OnSaveWeaponsAs();
  void ReadTerrainFile(const std::string& path, int first, int last, int skip);
  void ReadTerrainFile(const std::string& path, std::vector<uint8_t> bytes, int first, int last,
                       int skip);
  bool WriteTerrainFile(const std::string& path, int first, int end);
  void OnLoadTerrain();
  void OnSaveTerrain();
  void OnSaveTerrainAs();
  void ReadForcesFile(const std::string& path, int first, int last, int skip);
  void ReadForcesFile(const std::string& path, std::vector<uint8_t> bytes, int first, int last,
                      int skip);
  bool WriteForcesFile(const std::string& path, int first, int end);
  void OnLoadForces();
  void OnSaveForces();
  void OnSaveForcesAs();
  // What the three tables' file commands differ in (core/files/TableFiles.cpp).
  struct TableFileKind;

  // ---- Battlefield, army and placement files of the current mode ----------------
  // (core/files/ModeFiles.cpp)
  bool OpenModeFile(const std::string& path);
  // The same read of the file's bytes, already in memory; `path` names the file and its kind.
  bool OpenModeFile(const std::string& path, std::vector<uint8_t> bytes);
  bool SaveModeFile(const std::string& path);
  void OnOpenModeFile();
  void OnSaveModeFile();
  void OnSaveModeFileAs();

  // ---- File commands (core/files/FileCommands.cpp) ------------------------------
  // The new-document command of the frame: forget the path, then clear the mode.
  void OnNewDocument();
  // `documentPath`, and the caption with it.
  void SetDocumentPath(const std::string& path);
  // "Untitled", or the file name of `documentPath`.
  std::string DocumentTitle() const;

  // ---- Rules file (core/files/RulesCommands.cpp) --------------------------------
  void OnRulesLoad();
  void OnRulesSaveAs();

  // ---- Statistics reports (core/reports/*Stats.cpp) -----------------------------
  void OnWriteWeaponStats();
  void OnWriteTerrainStats();
  void OnWriteUnitStats();
  void OnWriteArmyStats();

  // ---- Pick Army mode (core/modes/PickArmyMode.cpp) -----------------------------
  // Refreshes templateSlotSize / templateSlotNumber and hands them to the Pick Army panel.
  void RefreshTemplateSlotInfo();
  // The action states (core/values/Modes.h), kept in `drawLayer` in these modes.
  using enum ov::PickAction;
  // The panel's buttons, top to bottom.
  enum class PickArmyButton {
    previousPage,
    nextPage,
    addForces,
    colourScheme,
    changeOrder,
    activeReserves,
    mustSurviveFlags,
    soundSet,
    nameArmy,
    writeStats,
    count
  };
  void PickArmyButtonPressed(PickArmyButton button);
  bool PickArmyButtonEnabled(PickArmyButton button) const;
  // The caption the button shows now ("Goto Page 6", "Index 3", "Use Sound Set 2", ...).
  std::string PickArmyButtonText(PickArmyButton button) const;
  // "Army Points: " and the worth of every unit of the working army ("ERROR" beyond
  // -10000..10000).
  std::string ArmyPointsText() const;
  // The number of units in the working army.
  int ArmyUnitCount() const;
  // After the working army was replaced: the Place Army panel's tables in a Place Army
  // mode, the points line in a Pick Army mode.
  void RefreshArmyPanel();
  // A left click on template slot 0-49 in the panel: selects it, or adds a unit when it
  // is already selected in the add/remove state.
  void PickTemplate(int slot);
  // A unit made from template `templateSlot` in the first empty slot 0-124, drawn, and
  // the points refreshed; the slot, or -1 when the army is full.
  int AddArmyUnit(int templateSlot);
  // A palette click: the scheme that new units and colour-scheme clicks take.
  void SetCurrentColourScheme(int scheme);
  // After the unit template editor closed with anything but "Cancel": the panel's slot
  // information from the templates, and its page again.
  void UnitTemplatesEdited();
  // A left click on the roster in the view, in roster pixels: acts on the unit there by
  // the action state. Empty cells are ignored.
  void PickClick(int px, int py);
  // After the army unit editor closed on working-army slot `slot`, finished or not (its
  // resets stay either way): riders a transport can no longer take back in the reserve, and
  // in Pick Army mode the slot drawn again and the army's points.
  void ArmyUnitEdited(int slot);
  // The occupied roster slot at roster pixel (px, py), or -1.
  int RosterUnitAt(int px, int py) const;
  // Removes the unit in working-army slot `slot`, asking first when it is a veteran;
  // false when it stayed.
  bool RemoveArmyUnit(int slot);
  // The question asked before removing a unit, by its battles and honours; empty when
  // none is asked.
  static std::string VeteranQuestion(const CArmy& unit);
  // The change-order click on slot `slot`: it takes the position the order counter names.
  void ChangeOrderClick(int slot);
  // "Ordering": the counter from the dialog, limited to 0..the number of units.
  void OnOrdering();
  // "Name Army": the name from the dialog, empty as "Army", for the current side too.
  void OnNameArmy();
  void ToggleArmySoundSet();
  // The status-bar text for template slot `slot` in the panel.
  std::string TemplateStatusText(int slot) const;

  // ---- Place Army mode (core/modes/PlaceArmyMode.cpp) ---------------------------
  // The Place Army panel's tables for slots 0 to 99, the off-field clean-up and the
  // first unplaced unit selected, as on entering a Place Army mode.
  void RefreshPlaceArmyPanel();
  // Whether every square of `unit` in its current stance lies inside the battlefield; a
  // unit that does not fit is taken off on entering a Place Army mode.
  bool FitsOnField(const CArmy& unit) const;
  // The first slot whose unit is neither on the field nor in a transport, or -1.
  int FirstUnplacedUnit() const;
  // The point worth of the placed units and of those riding in transports.
  std::string PlacedPoints() const;
  // "Army Points: " and PlacedPoints on the panel.
  void RefreshPlacedPointsText();

  // ---- Placing units (core/modes/PlaceArmyClicks.cpp) ---------------------------
  // Whether unit `unit` of the working army, in its current stance, may have its top-left
  // square at (x, y): every square inside the battlefield, free (or covered by `self`, -1
  // for none) and of terrain the unit may stand on.
  bool CanPlace(int unit, int x, int y, int self) const;
  // The left click at field pixel (px, py): places the selected unit on a free square
  // (first stance, else the second), changes a placed unit's stance or takes it off, and
  // offers a transport's actions.
  void PlaceClick(int px, int py);
  // The right click: the unit settings of the unit there.
  void PlaceRightClick(int px, int py);
  // "Next Unit" and "Previous Unit": the next (previous) unit still to be placed after
  // (before) the selected one, wrapping round the 250 slots.
  void NextUnit();
  void PreviousUnit();
  // Facing button 0 (top centre) to 7 (top left), clockwise.
  void SetPlaceFacing(int facing);
  // "Show Setup Area".
  void ToggleShowSetupArea();
  // Takes a unit off the field: its squares drawn empty, no position, placed flag clear.
  void TakeOffField(int slot);

  // ---- Transports (core/modes/Transports.cpp) -----------------------------------
  // The "Transport Dialog" for the transport in `slot`, and its four actions.
  void TransportClick(int slot);
  ov::TransportDialogUi::TransportButtons TransportButtonsFor(int slot) const;
  void LoadIntoTransport(int slot);
  void EmptyTransport(int slot);
  void ChangeTransportStance(int slot);
  void RemoveTransport(int slot);
  // The units of the working army riding in the transport in `slot`, counted from their
  // links; every transport action leaves the transport's `loadedCount` equal to it.
  int TransportLoad(int slot) const;

  // ---- Unit settings (core/modes/UnitSettings.cpp) and ammunition toughness
  // (core/editors/AmmoToughness.cpp) ---------------------------------------------
  // The "Unit Settings" dialog for unit `slot` of the working army; "OK" stores the mission
  // nibble and the must-survive bit, nothing else.
  void EditUnitSettings(int slot);
  // The toughness modifiers of `record`'s current stance; "OK" stores all eight.
  void EditAmmoToughness(CUnitStats& record);

  // ---- Editing modes (core/modes/ModeSwitch.cpp) -------------------------------
  // The modes and tools (core/values/Modes.h) as the document's own names too.
  using enum ov::Mode;
  using enum ov::DrawTool;
  static constexpr int kMaxBrushRadius = 3;  // drawSize 0..3: 1x1 to 7x7
  static constexpr int kMaxTileBlock = 10;   // "Tiles at a time", each 1..10
  static constexpr int kTerrainPages = 10;   // palette pages of 100 tiles

  // The "&Mode" menu: hides the old mode's panel (the Ending panel commits its
  // fields first), enters `newMode` (0..5) and refreshes the view. Nothing when it is
  // the current mode; Pick Army A and B (and Place Army A and B) switch sides
  // without hiding their panel.
  void SetMode(int newMode);
  void OnModeDraw() { SetMode(kModeDraw); }
  void OnModePickArmyA() { SetMode(kModePickArmyA); }
  void OnModePickArmyB() { SetMode(kModePickArmyB); }
  void OnModePlaceArmyA() { SetMode(kModePlaceArmyA); }
  void OnModePlaceArmyB() { SetMode(kModePlaceArmyB); }
  void OnModeSpecifyEnding() { SetMode(kModeEnding); }
  // The current mode's starting state: an empty battlefield, army or placement.
  void ClearMode();

  // ---- Draw Battlefield mode (core/modes/DrawMode.cpp, FieldSize.cpp) ----------
  // Mouse input in field pixels. Positions outside the
  // battlefield do nothing. `dragButton` is 0 when the left button started the
  // capture, 1 when the right one did.
  void DrawClick(int px, int py);
  void EraseClick(int px, int py);
  void DrawDrag(int px, int py, int dragButton);
  // Every square in use: flags and portals cleared, terrain `brushTile`, object
  // amount 1; objects and messages stay.
  void FillAll();

  // Draw Battlefield panel. Tool buttons 0..4 ("Normal"/"Setup A", "Buildings"/
  // "Setup B", "Fog"/"Fill All", "Portals"/"Obj's", "Messages") act by `moreLayers`.
  void DrawToolButton(int button);
  bool DrawToolButtonEnabled(int button) const;
  void SetDrawTool(int tool);  // `drawLayer` = tool, field image stale, refresh
  void ToggleMoreLayers() { moreLayers = 1 - moreLayers; }
  void ToggleFieldGrid();  // "Toggle Field Grid"
  bool FieldGridToggleEnabled() const { return mode == kModeDraw && drawLayer == kToolNormal; }
  void SetDrawSize(int radius);              // "Draw Size": 0..3
  void SetTileBlock(int width, int height);  // each clamped to 1..10
  void SetTerrainPage(int page);             // page buttons "1" to "10": 0..9
  void PreviousTerrainPage();                // left "Goto Page", 0 wraps to 9
  void NextTerrainPage();                    // right "Goto Page", 9 wraps to 0
  // Palette left click and the Normal tool's right click: brush = tile, marked on
  // the palette, whose page (`terrainPage`) becomes the tile's.
  void SelectBrushTile(int tile);
  // "Field Size": the battlefield size dialog, then SetFieldSize.
  void OnFieldSize();
  // The field-size change; false (nothing changed) outside 20..80 x 10..80.
  bool SetFieldSize(int width, int height);
  // "Generate Battlefield...": the generator dialog, then the landscape it chose replaces
  // the battlefield as one step (core/generate/GenerateForm.cpp).
  void OnGenerateBattlefield();

  // The object and message dialogs of one square, what they store, and the redraw.
  void EditSquareObject(int x, int y);
  void EditFieldMessage(int x, int y);
  // The object dialog's opening state for square (x, y).
  ov::DrawDialogsUi::SquareObjectDialog SquareObjectDialogAt(int x, int y);
  // Stores what "OK" left in the object dialog into square (x, y).
  void StoreSquareObject(int x, int y, const ov::DrawDialogsUi::SquareObjectForm& form);

  // ---- Battlefield tools of Draw Battlefield mode (core/modes/FieldToolCommands.cpp) ----
  // The selection, the floating paste and the fills beside the panel's tools.
  ov::FieldToolState fieldTools;
  // Chooses a battlefield tool (none gives the mouse back to the panel's tool); a floating
  // paste is dropped unplaced.
  void SetFieldTool(ov::FieldTool tool);
  // No battlefield tool, paste or selection: after a mode switch or a panel tool choice.
  void EndFieldTools();
  // The selection becomes `r` kept to the battlefield in use (empty selects nothing).
  void SelectSquares(const ov::SquareRect& r);
  void SelectAllSquares();
  // Escape: a floating paste is dropped unplaced, else the selection ends.
  void CancelFieldTool();
  // The selected squares; nothing when none are selected.
  std::optional<ov::FieldBlock> CopySelection() const;
  // "Cut" (after the copy) and "Delete": the selected squares as new ones of terrain
  // `brushTile`, one step named `commandName`.
  void ClearSelection(const char* commandName);
  // The block floats under the pointer until DropPaste places its top-left square at
  // (x, y) with the kinds of `fieldTools.pasteKinds`: one step "Paste"; the squares written
  // become the selection.
  void StartPaste(ov::FieldBlock block);
  void DropPaste(int x, int y);
  // "Fill Area" at square (x, y), within the selection when there is one, and "Fill
  // Rectangle": terrain `brushTile`, one step each.
  void FillAreaAt(int x, int y);
  void FillRectangleSquares(const ov::SquareRect& r);

  // ---- Specify Ending mode (core/modes/EndingMode.cpp) ------------------------
  // Mouse input in field pixels with the tool in `drawLayer` (ov::EndingTool); positions
  // outside the battlefield do nothing. A left click marks the square (or opens the
  // square's recover-object or victory-points dialog), a right click clears the tool's
  // mark, a drag goes on marking or clearing every square on the way from the last
  // position, without dialogs.
  void EndingClick(int px, int py);
  void EndingRightClick(int px, int py);
  void EndingDrag(int px, int py, int dragButton);
  // The panel's tool buttons: each is disabled while its tool is current.
  void SetEndingTool(int tool);
  bool EndingToolEnabled(int tool) const { return tool != drawLayer; }
  // The two dialogs of square (x, y) (ov::EndingDialogsUi), what their "OK" stores, and
  // the redraw.
  void EditRecoverObject(int x, int y);
  void EditVictoryPoints(int x, int y);
  // The panel's commit: the form kept to its ranges becomes the sixteen ending values;
  // returns them for the panel to show.
  ov::EndingValueArray CommitEndingValues(const ov::EndingForm& form);
  // The square the mouse reached last in the current press, for the drag after it.
  std::optional<CPoint> strokeSquare;

  // ---- Story (core/modes/Story.cpp) ---------------------------------------------
  // "&View Story": the story file beside the scenario last opened or saved, shown in
  // the story dialog (ov::StoryUi); a message when there is no scenario yet or no such file.
  void ViewStory();

  // ---- Hover texts (core/modes/HoverText.cpp) -----------------------------------
  // The status-bar text for the pointer at field pixel (px, py): nothing when the
  // pane should stay as it is (outside the battlefield's pixel extent, or the same
  // square or roster slot as last time), an empty text to clear it.
  std::optional<std::string> HoverText(int px, int py);
  // The same whatever was told last, for a mode switch: the new mode's text, empty outside
  // the battlefield's pixel extent.
  std::string FreshHoverText(int px, int py);
  // The text for square (x, y) in the current Draw, Place Army or Ending mode.
  std::string SquareHoverText(int x, int y);
  // The text for roster slot `slot` in the Pick Army modes; empty for no unit.
  std::string RosterHoverText(int slot) const;
  // The last square and roster slot the status bar told about; a mode switch keeps them.
  CPoint hoverSquare{-1, -1};
  int hoverRosterSlot = -1;

  // ---- Units on the field (core/modes/UnitAt.cpp) --------------------------------
  // The first army slot whose placed unit covers square (x, y), or -1.
  int UnitAt(int x, int y) const;

  // Told after an army or placement file was saved without the units beyond its 100
  // (core/files/ModeFiles.cpp).
  static std::string ArmyFileLeftOutText(int leftOut);
  // Messages of the file commands (core/files/FileCommands.cpp).
  static std::string FormatErrorText(const std::string& path) {
    return "Error! Not the correct file format: " + path;
  }

 private:
  // ---- Shared by the file commands (core/files/FileCommands.cpp) -----------------
  // What every file read does when it ends, whether it read all (`ok`) or stopped
  // at damaged data: sizes, panels and view refreshed, the format error shown.
  // A scenario read also refreshes the Pick Army and Ending panels, and has the bitmap sets
  // read again unless `reloadSheets` is false.
  bool EndFileRead(bool ok, const std::string& path, bool scenario, bool reloadSheets = true);
  // The runs of ending values both file formats store together.
  void ReadEndingRun(CArchive& ar, ov::EndingRun run);
  void StoreEndingRun(CArchive& ar, ov::EndingRun run) const;
  // The run back to its defaults, for a layout that lacks it.
  void ResetEndingRun(ov::EndingRun run);
  // The table files' one shape: the read with its file and format errors, and
  // the load, save and save-as commands. OnLoadTable is false when cancelled.
  void ReadTableFile(const std::string& path, std::vector<uint8_t> bytes,
                     const std::function<void(CArchive&)>& read);
  bool OnLoadTable(const TableFileKind& kind);
  void OnSaveTable(const TableFileKind& kind);
  void OnSaveTableAs(const TableFileKind& kind);
  // Writes `ar`'s bytes to `path` safely; tells the user when that fails.
  bool CommitFile(const std::string& path, CArchive& ar);
  // The file-open or file-save dialog for one file kind.
  // Without a file in `member` it opens in `folder` (empty: the platform's choice).
  std::optional<std::string> AskForFile(bool save, const std::string& extension,
                                        const std::string& filter, const std::string& member,
                                        const std::string& defaultName,
                                        const std::string& folder = {});
  // Scenario and mode files read by kind (core/files/ScenarioFile.cpp, ModeFiles.cpp).
  bool ReadBattlefieldFile(CArchive& ar, const std::string& path);
  bool ReadArmyFile(CArchive& ar, const std::string& path);
  void ReadArmySide(CArchive& ar, ov::ArmySlots& slots, std::string& name, int32_t& soundSet,
                    int sideB, int indexOffset, int version);

  ov::Platform platform_;
  bool startScenarioLoaded_ = false;
};

// Names and paths (core/model/COVDoc.cpp).
namespace ov {
// The part of a path after its last separator ("\" or "/").
std::string FileNamePart(const std::string& path);
// The part of a path before its last separator; empty when it has none.
std::string FolderPart(const std::string& path);
// The army name as stored: the sound-set digit, then the name.
std::string StoredArmyName(int32_t soundSet, const std::string& name);
// Splits a stored army name; `otherDefault` is the sound set when no digit leads.
void SplitStoredArmyName(const std::string& stored, int otherDefault, std::string& name,
                         int32_t& soundSet);
}  // namespace ov
