/*
 * Builds the panel for a battle's end rules and carries its values between the controls and the
 * document. Values come in through SetValues, which fills the controls from one array, and go out
 * through Form, which CommitEndingBar hands to the document; the array the document gives back is
 * shown at once. Number fields and lists are found through two arrays indexed by value, which the
 * builder functions fill. The builders must therefore run before UpdateControls, SetValues or
 * Form, which use the tool buttons and the check box without a null check.
 */
#include "modes/CEndingBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DisplayScale.h"
#include "common/FieldChecks.h"
#include "common/TemplateFont.h"
#include "model/COVDoc.h"

namespace {

using ov::DisplayScale;
using V = ov::EndingValue;

// Both are template pixels and go through DisplayScale::X before they reach Qt.
constexpr int kPanelWidth = 290;
constexpr int kMargin = 10;

const std::vector<const char*> kObjectiveKinds = {ov::kObjectiveKindNames[0].data(),
                                                  ov::kObjectiveKindNames[1].data(),
                                                  ov::kObjectiveKindNames[2].data()};
// Side A is offered two joins, so a stored join of 2 has no entry in its list and is shown as no
// selection.
const std::vector<const char*> kJoinA = {ov::kObjectiveJoinNames[0].data(),
                                         ov::kObjectiveJoinNames[1].data()};
// Side B's list has a third entry with no text.
const std::vector<const char*> kJoinB = {ov::kObjectiveJoinNames[0].data(),
                                         ov::kObjectiveJoinNames[1].data(),
                                         ov::kObjectiveJoinNames[2].data()};

QString Q(const char* text) { return QString::fromLatin1(text); }

}  // namespace

const std::array<const char*, ov::kEndingToolCount> CEndingBar::kToolLabels = {
    "Side A Objective1 Area", "Side A Objective2 Area", "Side B Objective1 Area",
    "Side B Objective2 Area", "Set Recover Objects",    "Set Victory Points"};

// The names share the order of the ending values, so one index finds a value, its control and its
// object name.
const std::array<const char*, ov::kEndingValueCount> CEndingBar::kControlNames =
    ov::kEndingValueNames;

CEndingBar::CEndingBar(COVDoc& doc, QWidget* parent) : CModePanel(parent), doc_(doc) {
  setObjectName(QStringLiteral("endingBar"));
  setFont(ov::TemplateFont());
  // A click on the panel's background takes the focus, so the field being typed in is
  // left, and its value stored, first.
  setFocusPolicy(Qt::ClickFocus);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(DisplayScale::X(kMargin), DisplayScale::Y(8), DisplayScale::X(kMargin),
                             DisplayScale::Y(8));
  layout->setSpacing(DisplayScale::Y(6));

  AddTools(layout);
  // ---- Each side's objectives: two kinds with their shares, and how they combine.
  AddObjectives(layout, "Side A must", V::kObjectiveKindA1, V::kObjectivePercentA1,
                V::kObjectiveJoinA, kJoinA, V::kObjectiveKindA2, V::kObjectivePercentA2);
  AddObjectives(layout, "Side B must", V::kObjectiveKindB1, V::kObjectivePercentB1,
                V::kObjectiveJoinB, kJoinB, V::kObjectiveKindB2, V::kObjectivePercentB2);
  // The order of the calls from AddObjectives on also decides the order of numberOrder_, because
  // NumberField appends each field as it is made. Moving a call changes which field
  // CommitEndingBar reports first.
  AddVictoryPoints(layout);
  AddEndConditions(layout);

  setMinimumWidth(DisplayScale::X(kPanelWidth));
  // Needs the six tool buttons that AddTools made. The number fields stay empty until SetValues is
  // called.
  UpdateControls();
}

void CEndingBar::AddTools(QVBoxLayout* layout) {
  // ---- The tools: side A's on the left, side B's on the right, the two dialogs' below.
  auto* tools = new QGridLayout;
  tools->setHorizontalSpacing(DisplayScale::X(6));
  tools->setVerticalSpacing(DisplayScale::Y(4));
  // Row and column by tool index: tool 2, for instance, goes to row 0, column 1, at the top of
  // side B's column.
  const int toolCells[ov::kEndingToolCount][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}};
  for (int t = 0; t < ov::kEndingToolCount; ++t)
    tools->addWidget(ToolButton(t), toolCells[t][0], toolCells[t][1]);
  layout->addLayout(tools);
  layout->addSpacing(DisplayScale::Y(6));
}

// Lays out one side in three grid rows, with the join between the two objectives. The indices
// alone tie the controls to a side, so the same code serves both.
void CEndingBar::AddObjectives(QVBoxLayout* layout, const char* heading, int kind1, int share1,
                               int join, const std::vector<const char*>& joins, int kind2,
                               int share2) {
  layout->addWidget(new QLabel(Q(heading), this));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(DisplayScale::X(4));
  grid->setVerticalSpacing(DisplayScale::Y(3));
  grid->setContentsMargins(DisplayScale::X(8), 0, 0, 0);
  // List and NumberField also register each control under its index, which is how Form and
  // SetValues find it later.
  auto row = [&](int r, const char* label, int kind, int share) {
    grid->addWidget(new QLabel(Q(label), this), r, 0);
    grid->addWidget(List(kind, kObjectiveKinds), r, 1);
    grid->addWidget(NumberField(share), r, 2);
    grid->addWidget(new QLabel(QStringLiteral("% of the marked area"), this), r, 3);
  };
  row(0, "Objective1", kind1, share1);
  grid->addWidget(List(join, joins), 1, 1);
  row(2, "Objective2", kind2, share2);
  // Column 4 holds no widget and takes the spare width, which keeps the other four packed to the
  // left.
  grid->setColumnStretch(4, 1);
  layout->addLayout(grid);
}

void CEndingBar::AddVictoryPoints(QVBoxLayout* layout) {
  // ---- Victory points instead of the objectives. "&&" shows one ampersand.
  layout->addSpacing(DisplayScale::Y(4));
  playForVictoryPoints_ =
      new QCheckBox(QStringLiteral("Play for Victory Points (ignore Objectives 1 && 2)"), this);
  playForVictoryPoints_->setObjectName(Q(kControlNames[V::kPlayForVictoryPoints]));
  // The signal clicked comes from the user's action and not from setChecked, so SetValues can set
  // the box without starting a commit.
  connect(playForVictoryPoints_, &QCheckBox::clicked, this, &CEndingBar::CommitEndingBar);
  layout->addWidget(playForVictoryPoints_);
  auto* points = new QGroupBox(QStringLiteral("  Victrory Points   "), this);
  points->setObjectName(QStringLiteral("victoryPointsGroup"));
  auto* pointsRow = new QHBoxLayout(points);
  pointsRow->setSpacing(DisplayScale::X(4));
  pointsRow->addWidget(new QLabel(QStringLiteral("Side A"), points));
  pointsRow->addWidget(NumberField(V::kVictoryPointsGoalA));
  pointsRow->addSpacing(DisplayScale::X(12));
  pointsRow->addWidget(new QLabel(QStringLiteral("Side B"), points));
  pointsRow->addWidget(NumberField(V::kVictoryPointsGoalB));
  pointsRow->addStretch(1);
  layout->addWidget(points);
}

void CEndingBar::AddEndConditions(QVBoxLayout* layout) {
  // ---- The casualty levels and the last turn that end the game.
  layout->addSpacing(DisplayScale::Y(4));
  layout->addWidget(new QLabel(QStringLiteral("Game will end at these casualty levels:"), this));
  auto* casualties = new QHBoxLayout;
  casualties->setSpacing(DisplayScale::X(4));
  casualties->setContentsMargins(DisplayScale::X(8), 0, 0, 0);
  casualties->addWidget(new QLabel(QStringLiteral("Side A"), this));
  casualties->addWidget(NumberField(V::kCasualtyLimitA));
  casualties->addWidget(new QLabel(QStringLiteral("%       Side B"), this));
  casualties->addWidget(NumberField(V::kCasualtyLimitB));
  casualties->addStretch(1);
  layout->addLayout(casualties);
  auto* turn = new QHBoxLayout;
  turn->setSpacing(DisplayScale::X(4));
  turn->addWidget(new QLabel(QStringLiteral("Or On Game Turn"), this));
  turn->addWidget(NumberField(V::kEndTurn));
  turn->addStretch(1);
  layout->addLayout(turn);
  layout->addStretch(1);
}

QPushButton* CEndingBar::ToolButton(int tool) {
  auto* b = new QPushButton(Q(kToolLabels[size_t(tool)]), this);
  b->setObjectName(QStringLiteral("tool%1").arg(tool));
  b->setAutoDefault(false);
  // With the Ignored policy the label's width does not count in the layout, so a long label cannot
  // widen the panel.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // The enabled states belong to the document, so all six are read again after it has taken the
  // new tool.
  connect(b, &QPushButton::clicked, this, [this, tool] {
    doc_.SetEndingTool(tool);
    UpdateControls();
  });
  toolButtons_[size_t(tool)] = b;
  return b;
}

// Registers the field twice: in numbers_ for access by value index and in numberOrder_ for the
// order of checking. Use each index once, since a second field would replace the first in numbers_
// and leave it unread.
QLineEdit* CEndingBar::NumberField(int index) {
  auto* field = new QLineEdit(this);
  field->setObjectName(Q(kControlNames[size_t(index)]));
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  connect(field, &QLineEdit::editingFinished, this, &CEndingBar::CommitEndingBar);
  numbers_[size_t(index)] = field;
  numberOrder_.push_back(index);
  return field;
}

QComboBox* CEndingBar::List(int index, const std::vector<const char*>& entries) {
  auto* list = new QComboBox(this);
  list->setObjectName(Q(kControlNames[size_t(index)]));
  for (const char* e : entries) list->addItem(Q(e));
  // No selection until the document's values arrive.
  list->setCurrentIndex(-1);
  // The signal activated is sent for a choice by the user, not for setCurrentIndex, so filling the
  // list does not commit.
  connect(list, &QComboBox::activated, this, &CEndingBar::CommitEndingBar);
  lists_[size_t(index)] = list;
  return list;
}

// Leaves an entry empty where a control gives no value. Blanks around a number are dropped, so "
// 12 " reads as 12, while "12a" and an empty field give nothing. Ranges are not checked here.
ov::EndingForm CEndingBar::Form() const {
  ov::EndingForm form;
  for (int i = 0; i < ov::kEndingValueCount; ++i) {
    if (const QLineEdit* field = numbers_[size_t(i)]) {
      bool ok = false;
      const int v = field->text().trimmed().toInt(&ok);
      if (ok) form[size_t(i)] = v;
    } else if (const QComboBox* list = lists_[size_t(i)]) {
      if (list->currentIndex() >= 0) form[size_t(i)] = list->currentIndex();
    }
  }
  form[V::kPlayForVictoryPoints] = playForVictoryPoints_->isChecked() ? 1 : 0;
  return form;
}

// The commit comes before the hiding, while ShownInDock still reports the panel as shown. Hiding a
// panel that is not shown stores nothing.
void CEndingBar::ShowEndingBar(bool visible, bool commit) {
  if (!visible && commit && ShownInDock()) CommitEndingBar();
  ShowInDock(visible);
}

void CEndingBar::SetEndingBarValues(const ov::EndingValueArray& values) { SetValues(values); }

// The setters used here send none of the signals that lead to CommitEndingBar, so showing values
// cannot store them again.
void CEndingBar::SetValues(const ov::EndingValueArray& values) {
  for (int i = 0; i < ov::kEndingValueCount; ++i) {
    const int32_t v = values[size_t(i)];
    if (QLineEdit* field = numbers_[size_t(i)]) {
      field->setText(QString::number(v));
    } else if (QComboBox* list = lists_[size_t(i)]) {
      // With three entries, 0 to 2 select an entry and 3 or -1 clears the selection. Form then
      // reports nothing for that list.
      list->setCurrentIndex(v >= 0 && v < list->count() ? v : -1);
    }
  }
  playForVictoryPoints_->setChecked(values[V::kPlayForVictoryPoints] != 0);
}

// Makes a round trip: the controls are read, the document stores them, and what it returns is
// written back over the controls.
void CEndingBar::CommitEndingBar() {
  // The message box below takes the focus from the panel, which would commit again.
  if (committing_) return;
  committing_ = true;
  const ov::EndingForm form = Form();
  QLineEdit* noInteger = nullptr;
  // Finds the topmost field without an integer. That one alone gets its text back below; a further
  // one is overwritten with the document's value.
  for (int i : numberOrder_)
    if (!form[size_t(i)]) {
      noInteger = numbers_[size_t(i)];
      break;
    }
  // A field whose text is no number keeps it, as the dialogs do; the document keeps its
  // value until a number is typed there.
  const QString typed = noInteger ? noInteger->text() : QString();
  // This overwrites all the number fields, so the typed text has to be saved before it and
  // restored after it.
  SetValues(doc_.CommitEndingValues(form));
  if (noInteger) {
    noInteger->setText(typed);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("OV"), ov::IntegerMessage(),
                    QMessageBox::Ok, window());
    box.exec();
    // The message box runs its own event loop, in which the panel may have been hidden; a hidden
    // panel must not pull the focus to itself.
    if (isVisible()) {
      window()->activateWindow();
      noInteger->setFocus(Qt::OtherFocusReason);
      noInteger->selectAll();
    }
  }
  // Cleared last, so the focus changes caused by the box and by setFocus still find the guard set.
  committing_ = false;
}

void CEndingBar::UpdateControls() {
  for (int t = 0; t < ov::kEndingToolCount; ++t)
    toolButtons_[size_t(t)]->setEnabled(doc_.EndingToolEnabled(t));
}

// The document can change while the panel is hidden, so the button states are read again on each
// showing.
void CEndingBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateControls();
}
