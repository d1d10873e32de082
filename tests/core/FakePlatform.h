/*
 * Stands between a COVDoc and its tests as the whole user interface. Each override first notes its
 * own name in `calls`, then keeps the arguments it was given, and the ones that must answer take
 * the front of the matching queue. Nothing waits for input, so a test fills the queues before it
 * runs the document action that asks, and reads the public records afterwards. Queues belong to
 * one kind of dialog and outlive a single action: an answer left unused goes to the next dialog of
 * that kind.
 */
#pragma once
// A scripted platform for document tests: dialogs answer from queues, and every
// call is recorded so a test can check what the user would have seen.
//
//   ov::FakePlatform platform;
//   platform.fileAnswers.push_back("/tmp/x/out.txt");  // the next file dialog's choice
//   platform.fileAnswers.push_back(std::nullopt);      // the one after is cancelled
//   COVDoc doc(platform, "/tmp/x");
//
// An unscripted file dialog is cancelled and an unscripted OK/Cancel question
// answered Cancel, the answers that change nothing; both are still recorded.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/CArchive.h"
#include "platform/Platform.h"

namespace ov {

// Every interface is a base class, so one object can be passed to Platform::Of for all the roles
// and one `calls` list keeps their order relative to each other. A pure virtual function added to
// one of these interfaces has to be overridden here too, or tests can no longer create the class.
class FakePlatform : public DialogUi,
                     public WindowUi,
                     public ViewUi,
                     public DrawBarUi,
                     public DrawDialogsUi,
                     public PickArmyBarUi,
                     public PickArmyDialogsUi,
                     public PlaceArmyBarUi,
                     public EndingBarUi,
                     public EndingDialogsUi,
                     public StoryUi,
                     public TransportDialogUi,
                     public UnitDialogsUi,
                     public SaveChangesUi {
 public:
  // What the document is given: every interface, scripted here.
  operator Platform() { return Platform::Of(*this); }

  // The fields stand in the parameter order of RedrawSquares, which fills them by position. As all
  // four are int, reordering them would swap values without a compile error. The equality operator
  // lets a test compare a whole list of rectangles at once.
  struct SquareRect {
    int x, y, w, h;
    friend bool operator==(const SquareRect&, const SquareRect&) = default;
  };

  // ---- Scripted answers ---------------------------------------------------
  std::deque<std::optional<std::string>> fileAnswers;
  // Plain bool, since this question has just two outcomes: true is OK, false is Cancel.
  std::deque<bool> okCancelAnswers;
  // Draw Battlefield dialogs; unscripted ones are cancelled.
  std::deque<std::optional<SquareObjectForm>> squareObjectAnswers;
  // An empty string is a real answer here, distinct from std::nullopt, which cancels. A
  // std::nullopt entry also uses up a turn: with {nullopt, "x"} the first dialog is cancelled and
  // the second returns "x".
  std::deque<std::optional<std::string>> fieldMessageAnswers;
  std::deque<std::optional<FieldSize>> fieldSizeAnswers;
  std::deque<std::optional<GenerateForm>> generateAnswers;
  // Pick Army dialogs; an unscripted confirmation is answered "No", the others cancelled.
  std::deque<bool> confirmAnswers;
  // Zero is an answer like other numbers; a cancel needs std::nullopt.
  std::deque<std::optional<int>> orderingAnswers;
  std::deque<std::optional<std::string>> armyNameAnswers;
  // Specify Ending dialogs; unscripted ones are cancelled.
  std::deque<std::optional<int>> recoverObjectAnswers;
  std::deque<std::optional<VictoryPoints>> victoryPointsAnswers;
  // Place Army dialogs; an unscripted transport dialog ends with "Cancel Action".
  std::deque<TransportButton> transportAnswers;
  std::deque<std::optional<UnitSettingsForm>> unitSettingsAnswers;
  // Eight numbers come back, although the request records a whole AmmoToughnessForm.
  std::deque<std::optional<std::array<int, 8>>> ammoToughnessAnswers;
  // The question before unsaved edits are left; unscripted, "Cancel".
  std::deque<SaveChangesAnswer> saveChangesAnswers;

  // ---- What was asked and shown -------------------------------------------
  std::vector<FileDialogRequest> fileRequests;
  std::vector<std::string> messages;   // ShowMessage texts, in order
  std::vector<std::string> questions;  // AskOkCancel texts, in order
  std::vector<std::string> saveChangesQuestions;
  std::vector<std::string> recentFiles;
  std::vector<std::string> documentPaths;  // every SetDocumentPath, in order
  std::vector<SquareRect> redrawnSquares;
  std::vector<CPoint> portalMarkers;  // every DrawPortalMarker square, in order
  // Holds copies taken at the moment of the call, so a test sees the values the dialog was opened
  // with, whatever answer followed.
  std::vector<SquareObjectDialog> squareObjectRequests;
  std::vector<std::string> fieldMessageRequests;
  std::vector<FieldSize> fieldSizeRequests;
  std::vector<GenerateForm> generateRequests;
  // Pick Army: the confirmation texts and button captions, the dialogs' opening values,
  // and the roster drawing (every slot drawn, every label written, in order).
  struct Confirmation {
    // Filled by position from Confirm's parameters, so the order message, yes, no must match
    // there.
    std::string message, yes, no;
    friend bool operator==(const Confirmation&, const Confirmation&) = default;
  };
  struct RosterLabel {
    int slot;
    std::string text;
    friend bool operator==(const RosterLabel&, const RosterLabel&) = default;
  };
  std::vector<Confirmation> confirmations;
  std::vector<int> orderingRequests;
  std::vector<std::string> armyNameRequests;
  // A slot drawn twice is listed twice, which lets a test notice repeated drawing.
  std::vector<int> rosterSlotsDrawn;
  std::vector<RosterLabel> rosterLabels;
  std::vector<int> recoverObjectRequests;
  std::vector<VictoryPoints> victoryPointsRequests;
  std::vector<std::string> stories;   // every ShowStory text, in order
  std::vector<int> placedUnitsDrawn;  // every DrawPlacedUnit slot, in order
  std::vector<TransportButtons> transportRequests;
  std::vector<UnitSettingsForm> unitSettingsRequests;
  std::vector<AmmoToughnessForm> ammoToughnessRequests;
  // Rises together with an "UpdateAllViews" entry in `calls`.
  int updateAllViewsCount = 0;
  int refreshViewCount = 0;
  // The name of every call, in order, for tests that care about sequence.
  std::vector<std::string> calls;

  // ---- Panel state: the last value each panel operation was given ------------
  bool drawBarVisible = false;
  // Starts at -1, so page 0 can be told from no page shown yet.
  int drawBarPage = -1;
  int markedDrawBarTile = -1;
  bool pickArmyBarVisible = false;
  int pickArmyBarPage = -1;
  // All zeros until SetPickArmyBarSlotInfo is called. Zeros alone do not prove that the call was
  // made; `calls` does.
  std::array<uint8_t, kTemplateSlots> pickArmyBarSizes{};
  std::array<uint8_t, kTemplateSlots> pickArmyBarNumbers{};
  int pickArmyBarAction = -1;
  bool placeArmyBarVisible = false;
  PlaceArmyBarUi::Table placeArmyBarSizes{};
  PlaceArmyBarUi::Table placeArmyBarTemplates{};
  PlaceArmyBarUi::Table placeArmyBarSchemes{};
  int placeArmyBarUnit = -1;
  int placeArmyBarFacing = -1;
  bool endingBarVisible = false;
  // The commit flag of the latest ShowEndingBar, whether that call showed the bar or hid it.
  bool endingBarCommitted = false;
  EndingValueArray endingBarValues{};
  // Keeps every text rather than just the last one, so it is emptied with the records; the text
  // now on the panel is the last element.
  std::vector<std::string> armyPointsTexts;

  // Forgets the recorded calls, requests and texts; the panel state and the
  // scripted answers stay.
  void ClearRecords() {
    fileRequests.clear();
    messages.clear();
    questions.clear();
    saveChangesQuestions.clear();
    recentFiles.clear();
    documentPaths.clear();
    redrawnSquares.clear();
    portalMarkers.clear();
    squareObjectRequests.clear();
    fieldMessageRequests.clear();
    fieldSizeRequests.clear();
    confirmations.clear();
    orderingRequests.clear();
    armyNameRequests.clear();
    rosterSlotsDrawn.clear();
    rosterLabels.clear();
    recoverObjectRequests.clear();
    victoryPointsRequests.clear();
    stories.clear();
    placedUnitsDrawn.clear();
    transportRequests.clear();
    unitSettingsRequests.clear();
    ammoToughnessRequests.clear();
    // Both counters must be reset in the same go as `calls`, or they would no longer equal the
    // number of times their names appear there.
    updateAllViewsCount = 0;
    refreshViewCount = 0;
    calls.clear();
    armyPointsTexts.clear();
  }

  // ---- The interfaces -----------------------------------------------------------------
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    calls.push_back("ChooseFile");
    fileRequests.push_back(request);
    // Calling front() on an empty deque is undefined, so this test has to come before the answer
    // is taken.
    if (fileAnswers.empty()) return std::nullopt;
    // The answer is moved out before pop_front, which destroys the element; a reference to it
    // would dangle.
    std::optional<std::string> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string& text) override {
    calls.push_back("ShowMessage");
    messages.push_back(text);
  }
  bool AskOkCancel(const std::string& text) override {
    calls.push_back("AskOkCancel");
    questions.push_back(text);
    if (okCancelAnswers.empty()) return false;
    const bool answer = okCancelAnswers.front();
    // Uses the answer up, so the next question gets the following one: with {true, false} queued,
    // three questions get true, false and then the default false.
    okCancelAnswers.pop_front();
    return answer;
  }

  SaveChangesAnswer AskSaveChanges(const std::string& question) override {
    calls.push_back("AskSaveChanges");
    saveChangesQuestions.push_back(question);
    // The name and question are already recorded at this point, so a test can check that the
    // question was asked even without a scripted answer.
    if (saveChangesAnswers.empty()) return SaveChangesAnswer::cancel;
    const SaveChangesAnswer answer = saveChangesAnswers.front();
    saveChangesAnswers.pop_front();
    return answer;
  }

  void AddRecentFile(const std::string& path) override {
    calls.push_back("AddRecentFile");
    recentFiles.push_back(path);
  }
  void SetDocumentPath(const std::string& path) override {
    calls.push_back("SetDocumentPath");
    documentPaths.push_back(path);
  }

  void UpdateAllViews() override {
    calls.push_back("UpdateAllViews");
    ++updateAllViewsCount;
  }
  void RedrawSquares(int x, int y, int w, int h) override {
    calls.push_back("RedrawSquares");
    // The rectangle is kept as passed, with no clipping to the battlefield and no merging with
    // earlier ones.
    redrawnSquares.push_back({x, y, w, h});
  }
  void RefreshView() override {
    calls.push_back("RefreshView");
    ++refreshViewCount;
  }

  void ShowDrawBar(bool visible) override {
    calls.push_back("ShowDrawBar");
    drawBarVisible = visible;
  }
  void ShowDrawBarPage(int page) override {
    calls.push_back("ShowDrawBarPage");
    drawBarPage = page;
  }
  void MarkDrawBarTile(int tile) override {
    calls.push_back("MarkDrawBarTile");
    markedDrawBarTile = tile;
  }
  void ShowPickArmyBar(bool visible) override {
    calls.push_back("ShowPickArmyBar");
    pickArmyBarVisible = visible;
  }
  void ShowPickArmyBarPage(int page) override {
    calls.push_back("ShowPickArmyBarPage");
    pickArmyBarPage = page;
  }
  void SetPickArmyBarSlotInfo(const std::array<uint8_t, kTemplateSlots>& sizes,
                              const std::array<uint8_t, kTemplateSlots>& numbers) override {
    calls.push_back("SetPickArmyBarSlotInfo");
    pickArmyBarSizes = sizes;
    pickArmyBarNumbers = numbers;
  }
  void SetPickArmyBarAction(int action) override {
    calls.push_back("SetPickArmyBarAction");
    pickArmyBarAction = action;
  }
  void ShowPlaceArmyBar(bool visible) override {
    calls.push_back("ShowPlaceArmyBar");
    placeArmyBarVisible = visible;
  }
  // All three tables have the same type, so a mix-up in their order compiles; keep it the same
  // here and in the assignments.
  void SetPlaceArmyBarTables(const PlaceArmyBarUi::Table& sizes,
                             const PlaceArmyBarUi::Table& templates,
                             const PlaceArmyBarUi::Table& schemes) override {
    calls.push_back("SetPlaceArmyBarTables");
    placeArmyBarSizes = sizes;
    placeArmyBarTemplates = templates;
    placeArmyBarSchemes = schemes;
  }
  void SelectPlaceArmyBarUnit(int unit, int facing) override {
    calls.push_back("SelectPlaceArmyBarUnit");
    placeArmyBarUnit = unit;
    placeArmyBarFacing = facing;
  }
  void ShowEndingBar(bool visible, bool commit) override {
    calls.push_back("ShowEndingBar");
    endingBarVisible = visible;
    endingBarCommitted = commit;
  }
  void SetEndingBarValues(const EndingValueArray& values) override {
    calls.push_back("SetEndingBarValues");
    endingBarValues = values;
  }
  void SetArmyPointsText(const std::string& text) override {
    calls.push_back("SetArmyPointsText");
    armyPointsTexts.push_back(text);
  }

  void DrawPortalMarker(int x, int y) override {
    calls.push_back("DrawPortalMarker");
    portalMarkers.push_back({x, y});
  }
  std::optional<SquareObjectForm> EditSquareObject(const SquareObjectDialog& dialog) override {
    calls.push_back("EditSquareObject");
    squareObjectRequests.push_back(dialog);
    return Next(squareObjectAnswers);
  }
  std::optional<std::string> EditFieldMessage(const std::string& current) override {
    calls.push_back("EditFieldMessage");
    fieldMessageRequests.push_back(current);
    return Next(fieldMessageAnswers);
  }
  std::optional<FieldSize> EditFieldSize(const FieldSize& current) override {
    calls.push_back("EditFieldSize");
    fieldSizeRequests.push_back(current);
    return Next(fieldSizeAnswers);
  }
  std::optional<GenerateForm> EditGenerateBattlefield(const GenerateForm& current) override {
    calls.push_back("EditGenerateBattlefield");
    generateRequests.push_back(current);
    // Not through Next: GCC takes the moved optional's vectors for uninitialised.
    if (generateAnswers.empty()) return std::nullopt;
    // Has to be read before the pop, because both the cancel test and the form come from the front
    // element.
    const bool cancelled = !generateAnswers.front().has_value();
    GenerateForm form = cancelled ? GenerateForm{} : *generateAnswers.front();
    // Popped ahead of either return, so a cancelled entry is used up as well. With {nullopt, form}
    // queued, the first call returns nothing and the second returns the form.
    generateAnswers.pop_front();
    if (cancelled) return std::nullopt;
    return form;
  }
  std::optional<int> EditRecoverObject(int sides) override {
    calls.push_back("EditRecoverObject");
    recoverObjectRequests.push_back(sides);
    return Next(recoverObjectAnswers);
  }
  std::optional<VictoryPoints> EditVictoryPoints(const VictoryPoints& current) override {
    calls.push_back("EditVictoryPoints");
    victoryPointsRequests.push_back(current);
    return Next(victoryPointsAnswers);
  }
  void ShowStory(const std::string& text) override {
    calls.push_back("ShowStory");
    stories.push_back(text);
  }

  void DrawRosterSlot(int slot) override {
    calls.push_back("DrawRosterSlot");
    rosterSlotsDrawn.push_back(slot);
  }
  void DrawRosterCaption(int slot, const std::string& text) override {
    calls.push_back("DrawRosterCaption");
    rosterLabels.push_back({slot, text});
  }
  bool Confirm(const std::string& message, const std::string& yes, const std::string& no) override {
    calls.push_back("Confirm");
    confirmations.push_back({message, yes, no});
    // The button captions are recorded but play no part in the answer: false means the `no`
    // button, whatever its text.
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  std::optional<int> EditOrdering(int current) override {
    calls.push_back("EditOrdering");
    orderingRequests.push_back(current);
    return Next(orderingAnswers);
  }
  std::optional<std::string> EditArmyName(const std::string& current) override {
    calls.push_back("EditArmyName");
    armyNameRequests.push_back(current);
    return Next(armyNameAnswers);
  }

  void DrawPlacedUnit(int slot) override {
    calls.push_back("DrawPlacedUnit");
    placedUnitsDrawn.push_back(slot);
  }
  TransportButton ChooseTransportAction(const TransportButtons& enabled) override {
    calls.push_back("ChooseTransportAction");
    transportRequests.push_back(enabled);
    if (transportAnswers.empty()) return TransportButton::kCancel;
    // The scripted button is returned without a look at `enabled`. A test that cares whether the
    // button was available checks transportRequests.
    const TransportButton answer = transportAnswers.front();
    transportAnswers.pop_front();
    return answer;
  }
  std::optional<UnitSettingsForm> EditUnitSettings(const UnitSettingsForm& current) override {
    calls.push_back("EditUnitSettings");
    unitSettingsRequests.push_back(current);
    return Next(unitSettingsAnswers);
  }
  std::optional<std::array<int, 8>> EditAmmoToughness(const AmmoToughnessForm& current) override {
    calls.push_back("EditAmmoToughness");
    ammoToughnessRequests.push_back(current);
    return Next(ammoToughnessAnswers);
  }

 private:
  // Shared by the dialogs whose answer may be a cancel; T follows from the queue passed in.
  // Callers record the request first, so this touches nothing but the queue.
  template <class T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    // An empty queue and a queued std::nullopt look the same to the document, but just the latter
    // shortens the queue.
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
};

}  // namespace ov
