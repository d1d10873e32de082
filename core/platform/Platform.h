#pragma once
// The document's one window onto the platform: dialogs, messages, the recent-file
// list, the caption, redrawing and the frame's panel operations. The editor
// implements it with Qt; tests use a scripted fake; ovtool answers without a window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ov {

struct FileDialogRequest {
  bool save = false;             // a save dialog asks before replacing a file
  std::string defaultExtension;  // "wpn", without the dot
  std::string filter;            // "Kestrava Weapons File (*.wpn) | *.wpn; ||"
  std::string initialName;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
  // A modal box captioned "OV" with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;

  // The recent-file list and the document's path shown in the caption
  // (an empty path shows "Untitled").
  virtual void AddRecentFile(const std::string& path) = 0;
  virtual void SetDocumentPath(const std::string& path) = 0;

  // The whole view is stale and is painted again.
  virtual void UpdateAllViews() = 0;
  // Squares (x, y, w, h in squares) changed in the field image and are copied to the screen.
  virtual void RedrawSquares(int x, int y, int w, int h) = 0;
  // Recompute the scroll extent and repaint (after a size or zoom change).
  virtual void RefreshView() = 0;

  // Frame operations on the mode panels.
  virtual void ShowDrawBar(bool visible) = 0;
  virtual void ShowDrawBarPage(int page) = 0;
  virtual void MarkDrawBarTile(int tile) = 0;
  virtual void ShowPickArmyBar(bool visible) = 0;
  virtual void ShowPickArmyBarPage(int page) = 0;
  virtual void SetPickArmyBarSlotInfo(const std::array<uint8_t, 50>& sizes,
                                      const std::array<uint8_t, 50>& numbers) = 0;
  virtual void SetPickArmyBarAction(int action) = 0;
  virtual void ShowPlaceArmyBar(bool visible) = 0;
  virtual void SetPlaceArmyBarTables(const std::array<uint8_t, 100>& sizes,
                                     const std::array<uint8_t, 100>& templates,
                                     const std::array<uint8_t, 100>& schemes) = 0;
  virtual void SelectPlaceArmyBarUnit(int unit, int facing) = 0;
  virtual void ShowEndingBar(bool visible, bool commit) = 0;
  virtual void SetEndingBarValues(const std::array<int32_t, 16>& values) = 0;
  // The points line of the Pick Army or Place Army panel.
  virtual void SetArmyPointsText(const std::string& text) = 0;

  // ---- Draw Battlefield mode ------------------------------------------------
  // The defaults draw nothing and answer every dialog with "Cancel".

  // The portal marks of square (x, y), drawn into the field image and onto the screen.
  virtual void DrawPortalMarker(int x, int y) { (void)x, (void)y; }

  // The object dialog's controls, as the dialog shows them and as "OK" gives them back.
  struct SquareObjectForm {
    // The six choices; kNoChoice when none is selected.
    enum Choice { kNoChoice = -1, kNoObject, kAmmunition, kArmor, kWeapon, kAccuracy, kStealth };
    // Accepted ranges of the number fields.
    static constexpr int kMinAmount = 1, kMaxAmount = 250, kMaxStealth = 100;
    // The weapon's rounds field goes down to this value, which means unlimited.
    static constexpr int kUnlimitedRounds = -1;

    int choice = kNoChoice;
    int ammoType = -1;     // "Type" list position 0..7, -1 for no selection
    int ammoRounds = 1;    // "# of Rounds (1 - 250)"
    int toughness = 1;     // "Toughness Increase (1% - 250%)"
    int weapon = -1;       // weapon list position, which is the weapon slot; -1 for none
    int weaponRounds = 1;  // "# of Rounds (0 - 250, -1 = Unlimited)"
    int accuracy = 1;      // "(1% - 250%)"
    int stealth = 1;       // "(1% - 100%)"
    friend bool operator==(const SquareObjectForm&, const SquareObjectForm&) = default;
  };
  // What the object dialog opens with: its controls and the texts of its two lists.
  struct SquareObjectDialog {
    SquareObjectForm form;
    std::array<std::string, 8> ammoTypeNames;
    // The weapon list: the first `weaponCount` names, list position = weapon slot.
    std::array<std::string, 200> weaponNames;
    int weaponCount = 0;
  };
  // The object dialog of one square; the form as "OK" left it, or nothing for "Cancel".
  // The dialog checks every number field against its range before it closes with "OK".
  virtual std::optional<SquareObjectForm> EditSquareObject(const SquareObjectDialog& dialog) {
    (void)dialog;
    return std::nullopt;
  }

  // The message dialog: at most this many characters.
  static constexpr int kMaxFieldMessage = 250;
  // The text as "OK" left it (empty removes the message), or nothing for "Cancel".
  virtual std::optional<std::string> EditFieldMessage(const std::string& current) {
    (void)current;
    return std::nullopt;
  }

  // The battlefield size dialog, in squares. The label says 20x20 - 80x80, but a
  // height down to 10 is accepted.
  struct FieldSize {
    static constexpr int kMinWidth = 20, kMaxWidth = 80, kMinHeight = 10, kMaxHeight = 80;
    int width = 40;
    int height = 40;
    friend bool operator==(const FieldSize&, const FieldSize&) = default;
  };
  // The size as "OK" left it (both numbers checked against the ranges above), or
  // nothing for "Cancel".
  virtual std::optional<FieldSize> EditFieldSize(const FieldSize& current) {
    (void)current;
    return std::nullopt;
  }
};

// Answers every dialog with "cancel" and keeps nothing: for a document used without a window.
class NullPlatform : public Platform {
 public:
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
  void ShowMessage(const std::string&) override {}
  bool AskOkCancel(const std::string&) override { return false; }
  void AddRecentFile(const std::string&) override {}
  void SetDocumentPath(const std::string&) override {}
  void UpdateAllViews() override {}
  void RedrawSquares(int, int, int, int) override {}
  void RefreshView() override {}
  void ShowDrawBar(bool) override {}
  void ShowDrawBarPage(int) override {}
  void MarkDrawBarTile(int) override {}
  void ShowPickArmyBar(bool) override {}
  void ShowPickArmyBarPage(int) override {}
  void SetPickArmyBarSlotInfo(const std::array<uint8_t, 50>&,
                              const std::array<uint8_t, 50>&) override {}
  void SetPickArmyBarAction(int) override {}
  void ShowPlaceArmyBar(bool) override {}
  void SetPlaceArmyBarTables(const std::array<uint8_t, 100>&, const std::array<uint8_t, 100>&,
                             const std::array<uint8_t, 100>&) override {}
  void SelectPlaceArmyBarUnit(int, int) override {}
  void ShowEndingBar(bool, bool) override {}
  void SetEndingBarValues(const std::array<int32_t, 16>&) override {}
  void SetArmyPointsText(const std::string&) override {}
};

}  // namespace ov
