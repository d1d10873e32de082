#pragma once
// Draw Battlefield mode's battlefield tools in the window: the tool bar above the
// battlefield ("Select", "Fill Area", "Fill Rectangle", the kinds of value a paste writes,
// the overview, "Generate Battlefield..."), the Edit menu's Cut, Copy, Paste, Delete and Select
// All, Escape, and the view's input and overlay while a tool is chosen. The rules are the
// document's; this turns actions and the mouse into its calls and its state into what the window
// shows.

#include <QObject>
#include <memory>

class COVDoc;
class COVView;
class CBitmapSets;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace ov {

class FieldInputHandler;
class FieldToolInput;
class FieldToolOverlay;

class BattlefieldTools : public QObject {
  Q_OBJECT
 public:
  // The Edit menu's commands, made by the window with their texts and shortcuts.
  struct EditActions {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* deleteSquares = nullptr;
    QAction* selectAll = nullptr;
  };

  // Makes the tool bar, a child of `window` for the window to place. `panelInput` is the panel
  // tools' input, which gets the mouse while no battlefield tool is chosen; `overview` is the
  // action that shows the overview, put on the tool bar. Everything given must outlive this.
  BattlefieldTools(COVDoc& doc, const CBitmapSets& sets, COVView& view,
                   FieldInputHandler& panelInput, QMainWindow& window, QAction* overview);
  ~BattlefieldTools() override;

  void SetEditActions(const EditActions& actions);
  // "Generate Battlefield...", put at the tool bar's end and enabled in Draw Battlefield mode.
  void AddGenerateAction(QAction* generate);
  // The tool bar shows what the panel's buttons leave (a panel tool ends a battlefield tool).
  void FollowPanel(QWidget* drawBar);
  // The view's input in Draw Battlefield mode.
  FieldInputHandler& Input();
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ToolAction(int tool) const;  // an ov::FieldTool but none
  // The menu of the kinds of value a paste writes.
  QMenu* PasteKindsMenu() const { return pasteKindsMenu_; }

  void Cut();
  void Copy();
  void Paste();
  void Delete();
  void SelectAll();
  // Escape: a floating paste, else the selection, ends.
  void Cancel();

 signals:
  // The document or the tools changed: menus and panels show it.
  void stateChanged();

 public slots:
  // The tool bar, the Edit actions and the overlay follow the document.
  void UpdateStates();

 private:
  void ChooseTool(int tool);
  void BuildToolBar(QAction* overview);
  void SetPasteKinds(unsigned kinds);
  // After an edit or a change of what the tools show.
  void Changed();

  COVDoc& doc_;
  COVView& view_;
  QMainWindow& window_;
  std::unique_ptr<FieldToolInput> input_;
  std::unique_ptr<FieldToolOverlay> overlay_;
  QToolBar* toolBar_ = nullptr;
  QAction* toolActions_[3] = {};
  QMenu* pasteKindsMenu_ = nullptr;
  EditActions edit_;
  QAction* generate_ = nullptr;
};

}  // namespace ov
