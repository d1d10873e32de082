#pragma once
// The Specify Ending panel, docked left of the view: the six tools that mark the
// battlefield, what each side must do to win, the victory points, the casualty levels and
// the last game turn.
//
// The panel holds the sixteen ending values only as its controls show them: SetValues fills
// the controls, CommitEndingBar reads them back into the document, which keeps them in
// range, and shows what was stored. A number field commits when it loses the focus (or on
// Return), a list when an entry is chosen, the check box when it is clicked; the frame asks
// for a commit before the panel is hidden and before every menu command.

#include <array>
#include <cstdint>
#include <vector>

#include "modes/CModePanel.h"
#include "modes/EndingMode.h"
#include "platform/EndingBarUi.h"

class COVDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class CEndingBar : public CModePanel, public ov::EndingBarUi {
  Q_OBJECT
 public:
  static const std::array<const char*, ov::kEndingToolCount> kToolLabels;
  // The controls' object names, in the order of the ending values.
  static const std::array<const char*, ov::kEndingValueCount> kControlNames;

  // `doc` must outlive the panel.
  explicit CEndingBar(COVDoc& doc, QWidget* parent = nullptr);

  // The controls as they stand: nothing for a number field without an integer and for a
  // list without a selection.
  ov::EndingForm Form() const;

 public:
  // ov::EndingBarUi: the panel shown or hidden in its dock (hidden with `commit`, a
  // showing panel stores its fields first), and the values shown.
  void ShowEndingBar(bool visible, bool commit) override;
  void SetEndingBarValues(const ov::EndingValueArray& values) override;

 public slots:
  // The values shown; a list value with no entry shows no selection.
  void SetValues(const ov::EndingValueArray& values);
  // Stores the controls into the document and shows the stored values. A number field
  // without an integer keeps the document's value and gets the framework's message.
  void CommitEndingBar();
  // The tool buttons' enabled states from the document.
  void UpdateControls();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The panel's groups, top to bottom: the tools, each side's objectives (the values at
  // `kind1`, `share1`, `join`, `kind2`, `share2`), the victory points, and the casualty
  // levels and last turn that end the game.
  void AddTools(QVBoxLayout* layout);
  void AddObjectives(QVBoxLayout* layout, const char* heading, int kind1, int share1, int join,
                     const std::vector<const char*>& joins, int kind2, int share2);
  void AddVictoryPoints(QVBoxLayout* layout);
  void AddEndConditions(QVBoxLayout* layout);
  QLineEdit* NumberField(int index);
  QComboBox* List(int index, const std::vector<const char*>& entries);
  QPushButton* ToolButton(int tool);

  COVDoc& doc_;
  // By value index; null where the value has another kind of control.
  std::array<QLineEdit*, ov::kEndingValueCount> numbers_{};
  std::array<QComboBox*, ov::kEndingValueCount> lists_{};
  // The number fields from the top of the panel down, for the first one without an integer.
  std::vector<int> numberOrder_;
  QCheckBox* playForVictoryPoints_ = nullptr;
  std::array<QPushButton*, ov::kEndingToolCount> toolButtons_{};
  bool committing_ = false;
};
