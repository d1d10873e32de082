#pragma once
// The document's platform interface implemented with Qt: file dialogs, "OV"
// message boxes, the recent-file list and caption of the main window, the view's
// redraw operations and the modes' dialogs. The mode panels implement their own
// interfaces; the main window hands them to the document.

#include <QPointer>
#include <QString>
#include <string>

#include "common/TextCodec.h"
#include "platform/Platform.h"

class CMainFrame;
class COVView;

namespace ov {

// A filter in the form the document gives it ("Kestrava Weapons File (*.wpn) | *.wpn; ||",
// pairs of description and patterns separated by "|") as a Qt name filter list
// ("Kestrava Weapons File (*.wpn)", filters joined by ";;"). The patterns shown in
// parentheses are always the pair's own; an empty or patternless filter gives "".
QString NameFilterFor(const std::string& filter);

// File-system paths in the document are in the platform's file-name encoding.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

// Every platform interface of the document, in one object the application owns.
class QtPlatform : public DialogUi,
                   public WindowUi,
                   public ViewUi,
                   public DrawDialogsUi,
                   public PickArmyDialogsUi,
                   public EndingDialogsUi,
                   public StoryUi,
                   public TransportDialogUi,
                   public UnitDialogsUi,
                   public ProblemsUi,
                   public SaveChangesUi {
 public:
  // What the document is given.
  operator Platform() { return Platform::Of(*this); }

  // Both are set once they exist; until then the calls that need them do nothing
  // (the recent-file list is still kept).
  void SetFrame(CMainFrame* frame);
  void SetView(COVView* view);

  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  // The box "saveChangesBox", captioned "OV", with "Save" (the default), "Discard" and
  // "Cancel" (also Escape).
  SaveChangesAnswer AskSaveChanges(const std::string& question) override;

  void AddRecentFile(const std::string& path) override;
  void SetDocumentPath(const std::string& path) override;

  void UpdateAllViews() override;
  void RedrawSquares(int x, int y, int w, int h) override;
  void RefreshView() override;
  void DrawPortalMarker(int x, int y) override;
  void DrawPlacedUnit(int slot) override;
  void DrawRosterSlot(int slot) override;
  void DrawRosterCaption(int slot, const std::string& text) override;

  // The Draw Battlefield dialogs, modal over the main window.
  std::optional<SquareObjectForm> EditSquareObject(const SquareObjectDialog& dialog) override;
  std::optional<std::string> EditFieldMessage(const std::string& current) override;
  std::optional<FieldSize> EditFieldSize(const FieldSize& current) override;
  // Needs the view, whose document and tile pictures the dialog shows; without one it is
  // cancelled.
  std::optional<GenerateForm> EditGenerateBattlefield(const GenerateForm& current) override;

  // The Pick Army dialogs.
  bool Confirm(const std::string& message, const std::string& yes, const std::string& no) override;
  std::optional<int> EditOrdering(int current) override;
  std::optional<std::string> EditArmyName(const std::string& current) override;

  // The Specify Ending dialogs and the story, modal over the main window.
  std::optional<int> EditRecoverObject(int sides) override;
  std::optional<VictoryPoints> EditVictoryPoints(const VictoryPoints& current) override;
  void ShowStory(const std::string& text) override;
  // The Place Army and unit dialogs, modal over the main window (or the dialog open).
  TransportButton ChooseTransportAction(const TransportButtons& enabled) override;
  std::optional<UnitSettingsForm> EditUnitSettings(const UnitSettingsForm& current) override;
  // The message pane after a scenario save.
  void ScenarioWritten() override;
  std::optional<std::array<int, AmmoToughnessForm::kTypes>> EditAmmoToughness(
      const AmmoToughnessForm& current) override;

 private:
  QPointer<CMainFrame> frame_;
  QPointer<COVView> view_;
};

}  // namespace ov
