// "Generate Battlefield..." in the editor's window: the Edit menu item and the tool bar
// button open the dialog, "Generate" replaces the battlefield as one step that undo takes
// back, the role table the designer chose is remembered per working folder, and a role left
// without a tile says so.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "gui/EditorWindowTest.h"
#include "modes/BattlefieldTools.h"
#include "modes/CGenerateBattlefieldDlg.h"

namespace {

using namespace ov::guitest;
using C = CMainFrame::Command;
using ov::TerrainRole;

// The tests share a fixture that starts with no remembered generator settings and finds the role
// boxes by object name, so renaming a widget in the dialog breaks them.
class GenerateDialogTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be
    // checked here before the test's own preparation goes on.
    if (HasFatalFailure()) return;
    // QSettings outlives a test. Removing the group drops its subkeys too, so a role table or
    // options kept by an earlier test cannot decide what the dialog opens with.
    QSettings().remove(QStringLiteral("BattlefieldGenerator"));
  }
  QAction* Generate() { return frame_->Action(C::generateBattlefield); }
  // Opens the dialog from the Edit menu and runs `handle` on it.
  bool WithDialog(const std::function<void(CGenerateBattlefieldDlg*)>& handle) {
    // The result says whether the dialog was shown. The tests expect it to be true, as the checks
    // inside `handle` would otherwise be skipped unnoticed.
    return WithModal<CGenerateBattlefieldDlg>([&] { Generate()->trigger(); }, handle);
  }
  static QComboBox* RoleBox(QWidget* d, TerrainRole role) {
    return d->findChild<QComboBox*>(QStringLiteral("role%1").arg(int(role)));
  }
  // The slot is read from the item's data, not from its place in the list: the list also has an
  // entry for no tile, so place and slot can differ.
  static int RoleSlot(QWidget* d, TerrainRole role) {
    return RoleBox(d, role)->currentData(Qt::UserRole).toInt();
  }
};

TEST_F(GenerateDialogTest, TheEditMenuItemAndTheToolBarButtonOpenTheDialog) {
  QMenu* edit = nullptr;
  for (QAction* a : frame_->menuBar()->actions())
    if (a->text() == Q("&Edit")) edit = a->menu();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->actions().contains(Generate()));
  EXPECT_EQ(Generate()->text(), Q("&Generate Battlefield..."));
  QToolBar* bar = frame_->FieldTools()->ToolBar();
  // The cast gives null both when the bar has no widget for the action and when that widget is not
  // a tool button.
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Generate()));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());

  const CField before = doc_->battlefield;
  QString title;
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    title = d->windowTitle();
    d->reject();
  }));
  EXPECT_EQ(title, Q("Generate Battlefield"));
  EXPECT_TRUE(WithModal<CGenerateBattlefieldDlg>(
      [&] { QTest::mouseClick(button, Qt::LeftButton); },
      [&](CGenerateBattlefieldDlg* d) {
        // It opens at the battlefield's size, with the roles found in the terrain table.
        EXPECT_EQ(Child<QSpinBox>(d, "fieldWidth")->value(), doc_->fieldWidth);
        EXPECT_EQ(Child<QSpinBox>(d, "fieldHeight")->value(), doc_->fieldHeight);
        EXPECT_EQ(doc_->terrainTypes[size_t(RoleSlot(d, TerrainRole::DeepWater))].name,
                  "Deep Water");
        Click(d, "cancel");
      }));
  QTRY_VERIFY(!qApp->activeModalWidget());
  EXPECT_EQ(doc_->battlefield, before) << "Cancel leaves the battlefield";

  // Only Draw Battlefield mode draws the battlefield.
  doc_->SetMode(COVDoc::kModePlaceArmyA);
  // The mode was set on the document directly, not through a command, so the actions are brought
  // up to date by hand before the state is read.
  frame_->UpdateCommandStates();
  EXPECT_FALSE(Generate()->isEnabled());
}

TEST_F(GenerateDialogTest, GenerateIsOneStepAndUndoBringsTheBattlefieldBack) {
  const CField field = doc_->battlefield;
  const int width = doc_->fieldWidth, height = doc_->fieldHeight;
  const auto terrain = doc_->terrainTypes;
  // Undo may already be possible here, so the end of the test compares with this value. If it was
  // false, one undo must make it false again; a generation stored as two steps would leave it
  // true.
  const bool couldUndo = doc_->history.CanUndo();
  ov::GenerateForm chosen;
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    TypeInto(Child<QLineEdit>(d, "seed"), Q("4242"));
    Child<QSpinBox>(d, "fieldWidth")->setValue(60);
    Child<QSpinBox>(d, "fieldHeight")->setValue(50);
    Click(d, "generate");
    // The form is copied while the dialog still exists, to be used after it has closed.
    chosen = d->Result();
  }));
  QTRY_VERIFY(!qApp->activeModalWidget());
  EXPECT_EQ(chosen.seed, 4242u);
  EXPECT_EQ(doc_->fieldWidth, 60);
  EXPECT_EQ(doc_->fieldHeight, 50);
  // Running the generator again with the form the dialog returned must give the same terrain,
  // which holds only while the result depends on nothing but the options, roles and terrain table
  // passed in.
  const ov::Landscape expected =
      ov::GenerateLandscape(ov::OptionsOf(chosen), ov::RolesOf(chosen), doc_->terrainTypes);
  EXPECT_EQ(doc_->battlefield.terrain, expected.field.terrain);
  EXPECT_EQ(doc_->terrainTypes, terrain) << "the tables stay";
  ASSERT_TRUE(doc_->history.CanUndo());

  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    EXPECT_EQ(Child<QLineEdit>(d, "seed")->text(), Q("4242")) << "the options last used";
    d->reject();
  }));

  frame_->Action(C::undo)->trigger();
  EXPECT_EQ(doc_->battlefield, field);
  EXPECT_EQ(doc_->fieldWidth, width);
  EXPECT_EQ(doc_->fieldHeight, height);
  EXPECT_EQ(doc_->history.CanUndo(), couldUndo) << "one step";
}

TEST_F(GenerateDialogTest, TheRoleTableChosenIsRememberedForItsWorkingFolder) {
  const std::string folder = doc_->workingFolderName;
  // Stays -1 if the dialog never opens, which the check for a slot above 0 then catches.
  int chosenSlot = -1;
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    QComboBox* open = RoleBox(d, TerrainRole::Open);
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Down);  // the next tile of the list, as a user picks it
    chosenSlot = RoleSlot(d, TerrainRole::Open);
    Click(d, "generate");
  }));
  QTRY_VERIFY(!qApp->activeModalWidget());
  // The role found for open ground is slot 0, as the later checks show, so a greater slot proves
  // that the key press changed the choice.
  ASSERT_GT(chosenSlot, 0);
  const std::optional<ov::TerrainRoles> remembered =
      CGenerateBattlefieldDlg::RememberedRoles(doc_->gameFolder, folder);
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->of(TerrainRole::Open).front(), chosenSlot);

  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    EXPECT_EQ(RoleSlot(d, TerrainRole::Open), chosenSlot) << "the same folder: the choice";
    d->reject();
  }));
  // Just the name changes while the terrain table stays, so a different role table can come only
  // from the folder's name.
  doc_->workingFolderName = "AnotherFolder";
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    EXPECT_EQ(RoleSlot(d, TerrainRole::Open), 0) << "another folder: the roles found";
    d->reject();
  }));
  doc_->workingFolderName = folder;
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    // Going back to the roles found and generating must also drop the remembered table, not store
    // one equal to it.
    Click(d, "rolesAsFound");
    EXPECT_EQ(RoleSlot(d, TerrainRole::Open), 0);
    Click(d, "generate");
  }));
  EXPECT_FALSE(CGenerateBattlefieldDlg::RememberedRoles(doc_->gameFolder, folder))
      << "a table as found follows the terrain table";
}

TEST_F(GenerateDialogTest, ARoleLeftWithoutATileSaysSoAndThePreviewFollows) {
  EXPECT_TRUE(WithDialog([&](CGenerateBattlefieldDlg* d) {
    auto* preview = Child<QLabel>(d, "preview");
    auto* notes = Child<QLabel>(d, "notes");
    // Pictures are compared as QImage, since QPixmap has no comparison of its contents.
    const QImage before = preview->pixmap().toImage();
    EXPECT_FALSE(before.isNull());
    for (TerrainRole role : {TerrainRole::DeepWater, TerrainRole::ShallowWater}) {
      QComboBox* box = RoleBox(d, role);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Home);
      EXPECT_EQ(box->currentText(), Q("(no tile: left out)"));
    }
    EXPECT_TRUE(notes->text().contains(Q("water"), Qt::CaseInsensitive))
        << notes->text().toStdString();
    // Compared without waiting: a changed role must have redrawn the preview by the time the key
    // press returns.
    EXPECT_NE(preview->pixmap().toImage(), before);

    // An option changed: the preview follows within a fraction of a second.
    const QImage withoutWater = preview->pixmap().toImage();
    Child<QSpinBox>(d, "woodsPercent")->setValue(55);
    // A changed option may redraw later, so this polls for up to 500 ms. The picture compared with
    // was taken after the water roles were emptied, which leaves the woods as the cause of a
    // difference.
    QTRY_VERIFY_WITH_TIMEOUT(preview->pixmap().toImage() != withoutWater, 500);
    d->reject();
  }));
}

}  // namespace
