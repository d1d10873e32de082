/*
 * Turns tool bar actions, Edit commands, Escape and view input into calls on the document, then
 * reads the document back to set what is checked, enabled and visible. The document holds the
 * chosen tool, the selection and the paste kinds, so the actions only mirror it. Most commands
 * follow one path: leave unless the mode is Draw Battlefield, end a running mouse gesture where
 * needed, call the document, then go through Changed. Changed refreshes the overlay, brings the
 * actions up to date and emits stateChanged. The constructor builds the tool bar before its first
 * UpdateStates, which dereferences what was built; the Edit and generate actions arrive later and
 * are skipped until then.
 */
#include "modes/BattlefieldTools.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "model/COVDoc.h"
#include "model/Geometry.h"
#include "modes/FieldClipboard.h"
#include "modes/FieldToolInput.h"
#include "modes/FieldToolOverlay.h"
#include "view/COVView.h"

namespace ov {

namespace {

// The constructor reads this key and SetPasteKinds writes it, so the choice outlasts the session.
const QString kPasteKindsKey = QStringLiteral("BattlefieldTools/pasteKinds");

// The position here is also the index into toolActions_, into BuildToolBar's items and into
// DrawnIcon's cases 0 to 2. Reorder all four together.
constexpr FieldTool kTools[3] = {FieldTool::select, FieldTool::fillArea, FieldTool::fillRectangle};

// One menu entry: its text with the mnemonic, and the bits it stands for in the document's
// pasteKinds mask.
struct PasteKindItem {
  const char* text;
  unsigned kind;
};
constexpr PasteKindItem kPasteKindItems[kPasteKindCount] = {
    {"&Terrain", kPasteTerrain},
    {"&Buildings", kPasteBuildings},
    {"&Fog", kPasteFog},
    {"&Portals", kPastePortals},
    {"&Objects and Messages", kPasteObjects},
    {"&Setup Areas", kPasteSetupAreas},
    {"&Ending Marks", kPasteEndingMarks},
};

// The tools' icons, drawn here so they need no files: a dashed frame, a bucket pouring, a
// filled rectangle, the kinds menu's stack of layers.
QIcon DrawnIcon(int tool) {
  // A new pixmap's contents are undefined, so it is filled with transparency before anything is
  // drawn.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 40, 40), green(60, 150, 60);
  // 0 to 2 follow kTools, 4 is the overview and 5 the generator. The kinds menu passes 3, which
  // has no case and takes the default.
  switch (tool) {
    case 0: {
      QPen pen(ink, 2, Qt::DashLine);
      p.setPen(pen);
      p.drawRect(QRectF(3, 5, 18, 14));
      break;
    }
    case 1: {
      p.setPen(QPen(ink, 1.5));
      p.setBrush(QColor(200, 200, 200));
      QPolygonF bucket({{4, 9}, {13, 4}, {19, 13}, {10, 18}});
      p.drawPolygon(bucket);
      p.setBrush(green);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(16, 15, 6, 7));
      break;
    }
    case 2:
      p.setPen(QPen(ink, 1.5));
      p.setBrush(green);
      p.drawRect(QRectF(3, 5, 18, 14));
      break;
    case 4:
      // The overview: a small map with the frame of the part in view.
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(120, 180, 100));
      p.drawRect(QRectF(2, 4, 20, 16));
      p.setBrush(QColor(80, 130, 220));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(14, 5, 4, 14));
      p.setPen(QPen(QColor(230, 180, 0), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(6, 8, 8, 7));
      break;
    case 5:
      // The generator: a landscape of field, water and wood with a die over it.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(120, 180, 100));
      p.drawRect(QRectF(2, 6, 20, 16));
      p.setBrush(QColor(80, 130, 220));
      p.drawRect(QRectF(2, 15, 20, 3));
      p.setBrush(QColor(40, 110, 40));
      p.drawEllipse(QRectF(14, 8, 6, 6));
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(250, 250, 250));
      p.drawRoundedRect(QRectF(3, 2, 10, 10), 2, 2);
      p.setBrush(ink);
      p.drawEllipse(QPointF(5.8, 4.8), 1, 1);
      p.drawEllipse(QPointF(8, 7), 1, 1);
      p.drawEllipse(QPointF(10.2, 9.2), 1, 1);
      break;
    default:
      p.setPen(QPen(ink, 1.2));
      for (int i = 0; i < 3; ++i) {
        // Each diamond lies 5 pixels below the one before and is painted over it: the tops are at
        // y 3, 8 and 13, the hues 100, 160 and 220. The last ends at y 21, inside the 24 pixel
        // icon.
        p.setBrush(QColor::fromHsv(100 + 60 * i, 120, 220));
        p.drawPolygon(QPolygonF(
            {{12.0, 3.0 + 5 * i}, {21.0, 7.0 + 5 * i}, {12.0, 11.0 + 5 * i}, {3.0, 7.0 + 5 * i}}));
      }
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

// The overlay is built from *input_, so input_ must stay declared before overlay_ in the class;
// members are initialised in declaration order, and destroyed in reverse.
BattlefieldTools::BattlefieldTools(COVDoc& doc, const CBitmapSets& sets, COVView& view,
                                   FieldInputHandler& panelInput, QMainWindow& window,
                                   QAction* overview)
    : QObject(nullptr),
      doc_(doc),
      view_(view),
      window_(window),
      input_(std::make_unique<FieldToolInput>(doc, panelInput)),
      overlay_(std::make_unique<FieldToolOverlay>(doc, sets, view, *input_)) {
  // The two callbacks differ in reach: the first only refreshes the overlay, the second also
  // updates the actions and tells listeners.
  input_->SetChanged([this] { overlay_->Refresh(); });
  input_->SetAfterInput([this] { Changed(); });
  const QVariant kinds = QSettings().value(kPasteKindsKey);
  // With nothing stored the document keeps its own default. The mask drops stored bits that are no
  // known kind.
  if (kinds.isValid()) doc_.fieldTools.pasteKinds = kinds.toUInt() & kPasteAll;
  BuildToolBar(overview);

  // The action appears in no menu or tool bar; adding it to the window is what makes its shortcut
  // work.
  auto* cancel = new QAction(QStringLiteral("Cancel"), &window);
  cancel->setObjectName(QStringLiteral("cancelFieldTool"));
  cancel->setShortcut(QKeySequence(Qt::Key_Escape));
  cancel->setShortcutContext(Qt::WindowShortcut);
  window.addAction(cancel);
  connect(cancel, &QAction::triggered, this, &BattlefieldTools::Cancel);
  // Whether Paste is enabled depends on the clipboard, which other programs can change at any
  // time.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          &BattlefieldTools::UpdateStates);
  UpdateStates();
}

// Defined here because the header only forward-declares the input and overlay classes, and
// unique_ptr needs the complete types to delete them.
BattlefieldTools::~BattlefieldTools() = default;

FieldInputHandler& BattlefieldTools::Input() { return *input_; }

// Gives null for FieldTool::none and any other value not in kTools.
QAction* BattlefieldTools::ToolAction(int tool) const {
  for (int i = 0; i < 3; ++i)
    if (int(kTools[i]) == tool) return toolActions_[i];
  return nullptr;
}

void BattlefieldTools::BuildToolBar(QAction* overview) {
  toolBar_ = new QToolBar(QStringLiteral("Battlefield Tools"), &window_);
  toolBar_->setObjectName(QStringLiteral("battlefieldToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  struct ToolItem {
    const char* text;
    const char* name;
    Qt::Key key;
    const char* tip;
  };
  const ToolItem items[3] = {
      {"Select", "selectTool", Qt::Key_S, "Select a rectangle of squares to cut, copy or delete"},
      {"Fill Area", "fillAreaTool", Qt::Key_F,
       "Fill the connected squares of the clicked terrain with the panel's terrain"},
      {"Fill Rectangle", "fillRectangleTool", Qt::Key_R,
       "Drag to fill a rectangle with the panel's terrain"},
  };
  // At most one is chosen; choosing the chosen one again gives the panel's tool back.
  auto* group = new QActionGroup(this);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int i = 0; i < 3; ++i) {
    QAction* a = toolBar_->addAction(DrawnIcon(i), QString::fromLatin1(items[i].text));
    a->setObjectName(QString::fromLatin1(items[i].name));
    a->setCheckable(true);
    a->setShortcut(QKeySequence(items[i].key));
    a->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(items[i].text),
                                                a->shortcut().toString()));
    a->setStatusTip(QString::fromLatin1(items[i].tip));
    group->addAction(a);
    toolActions_[i] = a;
    // triggered comes from the user and not from setChecked, so UpdateStates can set the check
    // marks without choosing a tool again. Unchecking the current tool passes FieldTool::none.
    connect(a, &QAction::triggered, this,
            [this, i](bool checked) { ChooseTool(int(checked ? kTools[i] : FieldTool::none)); });
  }

  toolBar_->addSeparator();
  pasteKindsMenu_ = new QMenu(QStringLiteral("Paste Writes"), toolBar_);
  pasteKindsMenu_->setObjectName(QStringLiteral("pasteKindsMenu"));
  for (const PasteKindItem& item : kPasteKindItems) {
    QAction* a = pasteKindsMenu_->addAction(QString::fromLatin1(item.text));
    a->setCheckable(true);
    a->setData(item.kind);
    // Sets or clears just this item's bits: with bits 1 and 4 set, switching off the item for 4
    // leaves 1.
    connect(a, &QAction::toggled, this, [this, kind = item.kind](bool on) {
      SetPasteKinds(on ? doc_.fieldTools.pasteKinds | kind : doc_.fieldTools.pasteKinds & ~kind);
    });
  }
  auto* kindsButton = new QToolButton(toolBar_);
  kindsButton->setObjectName(QStringLiteral("pasteKindsButton"));
  kindsButton->setText(QStringLiteral("Paste Writes"));
  kindsButton->setIcon(DrawnIcon(3));
  kindsButton->setToolTip(QStringLiteral("Choose which kinds of value a paste writes"));
  kindsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  kindsButton->setPopupMode(QToolButton::InstantPopup);
  kindsButton->setMenu(pasteKindsMenu_);
  toolBar_->addWidget(kindsButton);

  if (overview) {
    overview->setIcon(DrawnIcon(4));
    toolBar_->addSeparator();
    toolBar_->addAction(overview);
  }
}

// Call once, with all five actions set: UpdateStates tests only cut before using the others, and a
// second call would connect the same actions again, running each command twice.
void BattlefieldTools::SetEditActions(const EditActions& actions) {
  edit_ = actions;
  connect(edit_.cut, &QAction::triggered, this, &BattlefieldTools::Cut);
  connect(edit_.copy, &QAction::triggered, this, &BattlefieldTools::Copy);
  connect(edit_.paste, &QAction::triggered, this, &BattlefieldTools::Paste);
  connect(edit_.deleteSquares, &QAction::triggered, this, &BattlefieldTools::Delete);
  connect(edit_.selectAll, &QAction::triggered, this, &BattlefieldTools::SelectAll);
  UpdateStates();
}

void BattlefieldTools::AddGenerateAction(QAction* generate) {
  generate_ = generate;
  generate_->setIcon(DrawnIcon(5));
  generate_->setToolTip(QStringLiteral("Generate a battlefield from a seed"));
  toolBar_->addSeparator();
  toolBar_->addAction(generate_);
  // Qt runs slots in the order they were connected, so a handler must be connected before this
  // call for Changed to show its result.
  connect(generate_, &QAction::triggered, this, &BattlefieldTools::Changed);
  UpdateStates();
}

// Reaches buttons at any depth, but only those that exist now; ones added to the panel later are
// not followed.
void BattlefieldTools::FollowPanel(QWidget* drawBar) {
  for (QAbstractButton* button : drawBar->findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this, &BattlefieldTools::Changed);
}

void BattlefieldTools::ChooseTool(int tool) {
  // A drag begun with the old tool is ended before the tool changes under it.
  view_.EndGesture();
  doc_.SetFieldTool(FieldTool(tool));
  Changed();
}

void BattlefieldTools::SetPasteKinds(unsigned kinds) {
  // An unchanged mask returns early, which spares a write to the settings.
  if (kinds == doc_.fieldTools.pasteKinds) return;
  doc_.fieldTools.pasteKinds = kinds & kPasteAll;
  QSettings().setValue(kPasteKindsKey, doc_.fieldTools.pasteKinds);
}

void BattlefieldTools::Copy() {
  if (doc_.mode != COVDoc::kModeDraw) return;
  // Without a block from the document the clipboard keeps what it had.
  if (const std::optional<FieldBlock> block = doc_.CopySelection()) PutSquaresOnClipboard(*block);
  UpdateStates();
}

void BattlefieldTools::Cut() {
  if (doc_.mode != COVDoc::kModeDraw || doc_.fieldTools.selection.Empty()) return;
  view_.EndGesture();
  // The copy must come first, as it reads the selection that ClearSelection then works on.
  Copy();
  doc_.ClearSelection("Cut");
  Changed();
}

void BattlefieldTools::Delete() {
  if (doc_.mode != COVDoc::kModeDraw) return;
  view_.EndGesture();
  doc_.ClearSelection("Delete");
  Changed();
}

void BattlefieldTools::Paste() {
  if (doc_.mode != COVDoc::kModeDraw) return;
  view_.EndGesture();
  std::string error;
  std::optional<FieldBlock> block = SquaresFromClipboard(error);
  // If the clipboard yields no squares, the user gets the reason and the document stays as it was.
  if (!block) {
    doc_.dialogs().ShowMessage(error);
    return;
  }
  // The block floats at the pointer when it is over the battlefield, else at the visible
  // part's top-left square.
  QWidget* field = view_.viewport();
  const QPoint pointer = field->mapFromGlobal(QCursor::pos());
  const QPoint at = field->rect().contains(pointer)
                        ? view_.FieldPixelAt(pointer)
                        : view_.FieldPixelAt(QPoint(0, 0)) + QPoint(1, 1);
  // Whole division turns field pixels into squares: x = 3 * kSquarePixels gives column 3. The
  // clamp keeps a pointer beyond the field's edge on its last square, so a width of 40 gives at
  // most column 39.
  input_->SetPasteSquare({std::clamp(at.x() / kSquarePixels, 0, doc_.fieldWidth - 1),
                          std::clamp(at.y() / kSquarePixels, 0, doc_.fieldHeight - 1)});
  overlay_->NewPaste();
  // The block is moved into the document and must not be used afterwards. The paste's square and
  // the overlay are prepared before it starts.
  doc_.StartPaste(std::move(*block));
  Changed();
}

void BattlefieldTools::SelectAll() {
  if (doc_.mode != COVDoc::kModeDraw) return;
  doc_.SelectAllSquares();
  Changed();
}

void BattlefieldTools::Cancel() {
  if (doc_.mode != COVDoc::kModeDraw) return;
  doc_.CancelFieldTool();
  Changed();
}

void BattlefieldTools::Changed() {
  overlay_->Refresh();
  UpdateStates();
  // Emitted last, so listeners find the actions already up to date. UpdateStates does not emit it,
  // so a listener may call that without a loop.
  emit stateChanged();
}

void BattlefieldTools::UpdateStates() {
  const bool drawing = doc_.mode == COVDoc::kModeDraw;
  toolBar_->setVisible(drawing);
  for (int i = 0; i < 3; ++i) {
    toolActions_[i]->setEnabled(drawing);
    // With no battlefield tool chosen, or outside drawing, all three end up unchecked.
    toolActions_[i]->setChecked(drawing && doc_.fieldTools.tool == kTools[i]);
  }
  for (QAction* a : pasteKindsMenu_->actions()) {
    // toggled, unlike triggered, also fires on setChecked; unblocked, showing the mask would call
    // SetPasteKinds from here.
    const QSignalBlocker quiet(a);
    a->setChecked((doc_.fieldTools.pasteKinds & a->data().toUInt()) != 0);
  }
  const bool selected = drawing && !doc_.fieldTools.selection.Empty();
  // Still null when the constructor calls this, until SetEditActions has run.
  if (edit_.cut) {
    edit_.cut->setEnabled(selected);
    edit_.copy->setEnabled(selected);
    edit_.deleteSquares->setEnabled(selected);
    edit_.paste->setEnabled(drawing && ClipboardMayHoldSquares());
    edit_.selectAll->setEnabled(drawing);
  }
  if (generate_) generate_->setEnabled(drawing);
  overlay_->Refresh();
}

}  // namespace ov
