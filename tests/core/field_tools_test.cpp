// The battlefield tools of Draw Battlefield mode: copying a selection into another
// document, what a paste writes per kind of value and at the battlefield's edge, portal
// targets moving with a block, Cut and Delete, the two fills, and their undo steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "modes/CommandNames.h"
#include "modes/FieldFill.h"
#include "modes/FieldTools.h"
#include "support/StepChecks.h"

namespace {

using ov::SquareRect;
using ov::SquareValues;

// A square with a value in every plane, different for every (x, y).
SquareValues Marked(int x, int y) {
  SquareValues v;
  v.terrain = 100 + x + y;
  // The top bit of this byte is the fog flag and the low bits are the portal column. Writing
  // kNoPortal into the low bits marks fog without giving the square a portal, and buildingPortalY
  // pairs the building flag with the portal row in the same way.
  v.fogPortalX = uint8_t(0x80 | CField::kNoPortal);
  v.buildingPortalY = uint8_t(0x80 | CField::kNoPortal);
  v.areaFlags = 0xFF;
  // Terrain alone repeats along a diagonal, (1, 2) and (2, 1) both giving 103, so the message is
  // what tells such squares apart.
  v.message = "m" + std::to_string(x) + "," + std::to_string(y);
  v.objectType = 10;
  v.objectAmount = 7;
  v.weaponOfObject = 3;
  v.victoryPointsA = 20;
  v.victoryPointsB = 30;
  return v;
}

class FieldToolsTest : public ::testing::Test {
 protected:
  std::unique_ptr<COVDoc> NewDoc() {
    auto d = std::make_unique<COVDoc>(platform, "/tmp/ov-field-tools-test");
    d->SetFieldSize(40, 30);
    // Battlefield edits made directly, not through a document command, are followed by Arranged()
    // before the next command runs; the undo counts checked in the tests start from that point.
    ov::test::Arranged(*d);
    return d;
  }
  void MarkRect(COVDoc& d, const SquareRect& r) {
    for (int i = r.x; i < r.x + r.width; ++i)
      for (int j = r.y; j < r.y + r.height; ++j) ov::SetSquare(d.battlefield, i, j, Marked(i, j));
    ov::test::Arranged(d);
  }

  // Must stay above the two documents: members are initialised in declaration order, and NewDoc()
  // hands this platform to each COVDoc. Both documents share it, so its redraw list collects the
  // calls of either one.
  ov::FakePlatform platform;
  std::unique_ptr<COVDoc> from = NewDoc();
  std::unique_ptr<COVDoc> to = NewDoc();
};

TEST_F(FieldToolsTest, CopyAndPasteCarryEveryValueIntoAnotherDocument) {
  MarkRect(*from, {2, 3, 4, 2});
  from->SelectSquares({2, 3, 4, 2});
  const std::optional<ov::FieldBlock> block = from->CopySelection();
  ASSERT_TRUE(block);
  EXPECT_EQ(block->source, (SquareRect{2, 3, 4, 2}));

  to->StartPaste(*block);
  // The drop point is the block's top left square, so (2 + i, 3 + j) of the source lands on (10 +
  // i, 20 + j).
  to->DropPaste(10, 20);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_EQ(ov::SquareAt(to->battlefield, 10 + i, 20 + j), Marked(2 + i, 3 + j)) << i << j;
  // The block covers columns 10 to 13; column 14 is the first one past it and must still be a
  // default square.
  EXPECT_EQ(ov::SquareAt(to->battlefield, 14, 20), SquareValues{});
  EXPECT_EQ(to->fieldTools.selection, (SquareRect{10, 20, 4, 2}));
  EXPECT_FALSE(to->fieldTools.floatingPaste);
  EXPECT_EQ(to->history.UndoName(), "Paste");
}

// Each kind alone writes its values and keeps the square's others.
TEST_F(FieldToolsTest, EachKindOfValuePastesAlone) {
  struct Case {
    const char* name;
    unsigned kind;
    SquareValues expected;  // what a new square becomes from Marked(0, 0)
  };
  const SquareValues source = Marked(0, 0);
  // Starts from a default square and applies one change, so comparing with the result also proves
  // that the planes of the other kinds were not written.
  auto with = [](auto change) {
    SquareValues v;
    change(v);
    return v;
  };
  const Case cases[] = {
      {"terrain", ov::kPasteTerrain, with([&](SquareValues& v) { v.terrain = source.terrain; })},
      {"buildings", ov::kPasteBuildings, with([](SquareValues& v) { v.buildingPortalY |= 0x80; })},
      {"fog", ov::kPasteFog, with([](SquareValues& v) { v.fogPortalX |= 0x80; })},
      {"objects and messages", ov::kPasteObjects, with([&](SquareValues& v) {
         v.objectType = source.objectType;
         v.objectAmount = source.objectAmount;
         v.weaponOfObject = source.weaponOfObject;
         v.message = source.message;
       })},
      {"setup areas", ov::kPasteSetupAreas, with([](SquareValues& v) { v.areaFlags = 0x03; })},
      {"ending marks", ov::kPasteEndingMarks, with([&](SquareValues& v) {
         v.areaFlags = 0xFC;
         v.victoryPointsA = source.victoryPointsA;
         v.victoryPointsB = source.victoryPointsB;
       })},
  };
  MarkRect(*from, {0, 0, 1, 1});
  from->SelectSquares({0, 0, 1, 1});
  for (const Case& c : cases) {
    // A new document for each kind, since values left by an earlier paste would break the
    // comparison with an otherwise default square.
    auto doc = NewDoc();
    doc->fieldTools.pasteKinds = c.kind;
    doc->StartPaste(*from->CopySelection());
    doc->DropPaste(5, 5);
    EXPECT_EQ(ov::SquareAt(doc->battlefield, 5, 5), c.expected) << c.name;
  }
}

TEST_F(FieldToolsTest, PortalTargetsInsideTheBlockMoveWithIt) {
  CField& f = from->battlefield;
  // The block spans columns 1 to 3 and rows 1 to 2. Dropped at (10, 10) it moves by (9, 9), so the
  // target (3, 2) becomes (12, 11), while the target (30, 25) below is kept as it is.
  f.SetPortal(1, 1, 3, 2);    // inside the copied block
  f.SetPortal(2, 1, 30, 25);  // outside it
  f.SetPortal(3, 2, 1, 1);
  f.SetFog(3, 2, true);
  ov::test::Arranged(*from);
  from->SelectSquares({1, 1, 3, 2});
  // This square receives the block's (2, 2), which has no building, so a paste of every kind has
  // to clear the flag set here.
  to->battlefield.SetBuilding(11, 11, true);
  ov::test::Arranged(*to);
  to->StartPaste(*from->CopySelection());
  to->DropPaste(10, 10);
  const CField& g = to->battlefield;
  EXPECT_EQ(g.Portal(10, 10), (CPoint{12, 11}));
  EXPECT_EQ(g.Portal(11, 10), (CPoint{30, 25}));
  EXPECT_EQ(g.Portal(12, 11), (CPoint{10, 10}));
  EXPECT_TRUE(g.Fog(12, 11));
  EXPECT_FALSE(g.Building(11, 11));  // every kind: the flag comes from the block

  // Portals alone: the flags stay as the squares had them.
  auto only = NewDoc();
  only->fieldTools.pasteKinds = ov::kPastePortals;
  // Neither flag of the block may arrive: this building survives although the block's (1, 1) has
  // none, and the fog of the block's (3, 2) is not brought along.
  only->battlefield.SetBuilding(10, 10, true);
  ov::test::Arranged(*only);
  only->StartPaste(*from->CopySelection());
  only->DropPaste(10, 10);
  EXPECT_EQ(only->battlefield.Portal(10, 10), (CPoint{12, 11}));
  EXPECT_TRUE(only->battlefield.Building(10, 10));
  EXPECT_FALSE(only->battlefield.Fog(12, 11));
}

TEST_F(FieldToolsTest, APasteAtTheEdgeIsClippedAndLosesPortalsIntoTheClippedPart) {
  // The marks go in before the portals, because Marked() carries kNoPortal in both portal bytes
  // and would wipe out portals set earlier.
  MarkRect(*from, {0, 0, 5, 5});
  // Moved by (37, 28), the target (4, 4) becomes (41, 32), off the 40 x 30 battlefield, so the
  // portal is dropped. The target (2, 0) below becomes (39, 28), the last column, and is kept.
  from->battlefield.SetPortal(0, 0, 4, 4);  // its target lands beyond the edge
  from->battlefield.SetPortal(1, 0, 2, 0);  // its target stays inside
  ov::test::Arranged(*from);
  from->SelectSquares({0, 0, 5, 5});
  to->StartPaste(*from->CopySelection());
  to->DropPaste(37, 28);  // a 40 x 30 battlefield: 3 columns and 2 rows fit
  EXPECT_EQ(to->fieldTools.selection, (SquareRect{37, 28, 3, 2}));
  EXPECT_EQ(to->battlefield.Terrain(39, 29), Marked(2, 1).terrain);
  EXPECT_EQ(ov::SquareAt(to->battlefield, 40, 28), SquareValues{});  // outside: untouched
  EXPECT_EQ(ov::SquareAt(to->battlefield, 37, 30), SquareValues{});
  EXPECT_FALSE(to->battlefield.HasPortal(37, 28));
  EXPECT_EQ(to->battlefield.Portal(38, 28), (CPoint{39, 28}));
  EXPECT_EQ(platform.redrawnSquares.back(), (ov::FakePlatform::SquareRect{37, 28, 3, 2}));
}

TEST_F(FieldToolsTest, CutAndDeleteClearToThePanelsTerrain) {
  MarkRect(*from, {0, 0, 6, 6});
  ov::test::Arranged(*from);
  // Clearing writes this tile as the terrain and resets the other values to their defaults. The
  // marks start at 100, so 42 cannot be mistaken for one.
  from->brushTile = 42;
  from->SelectSquares({1, 1, 2, 3});
  from->ClearSelection("Cut");
  SquareValues cleared;
  cleared.terrain = 42;
  EXPECT_EQ(ov::SquareAt(from->battlefield, 1, 1), cleared);
  EXPECT_EQ(ov::SquareAt(from->battlefield, 2, 3), cleared);
  EXPECT_EQ(ov::SquareAt(from->battlefield, 3, 1), Marked(3, 1));
  EXPECT_EQ(from->history.UndoName(), "Cut");
  from->ClearSelection("Delete");  // already clear: no step
  EXPECT_EQ(from->history.UndoCount(), 1u);
  ASSERT_TRUE(from->history.Undo());
  // With a single step recorded, this undo can only be that of the Cut, and it brings back every
  // value of the square.
  EXPECT_EQ(ov::SquareAt(from->battlefield, 1, 1), Marked(1, 1));
}

// The battlefield in use, 40 x 30: terrain 1 everywhere, a wall of 2 down column 10.
class FillTest : public FieldToolsTest {
 protected:
  FillTest() {
    from->battlefield.terrain.fill(1);
    // The wall and the terrain run through the whole plane, past row 29, so nothing but the edge
    // in use can stop a fill from spreading downwards.
    for (int y = 0; y < CField::kSide; ++y) from->battlefield.SetTerrain(10, y, 2);
    from->brushTile = 7;
    ov::test::Arranged(*from);
  }
  // Counts only inside the 40 x 30 in use; squares beyond it need checks of their own.
  int CountTerrain(int t) const {
    int n = 0;
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 30; ++y) n += from->battlefield.Terrain(x, y) == t;
    return n;
  }
};

TEST_F(FillTest, AnAreaStopsAtOtherTerrainAndAtTheEdgeInUse) {
  from->FillAreaAt(3, 3);
  // The ten columns 0 to 9 left of the wall, 30 rows each: 300 squares.
  EXPECT_EQ(CountTerrain(7), 10 * 30);
  EXPECT_EQ(from->battlefield.Terrain(11, 3), 1);
  EXPECT_EQ(from->battlefield.Terrain(3, 30), 1);  // below the battlefield in use
  EXPECT_EQ(from->history.UndoName(), "Fill Area");
  EXPECT_EQ(platform.redrawnSquares.back(), (ov::FakePlatform::SquareRect{0, 0, 10, 30}));
  ASSERT_TRUE(from->history.Undo());
  EXPECT_EQ(CountTerrain(7), 0);
}

TEST_F(FillTest, DiagonalNeighboursAreNotConnected) {
  // A one-square pocket of 1 fenced by 2 on four sides, touching 1 only at its corners.
  for (const CPoint p : {CPoint{20, 9}, CPoint{20, 11}, CPoint{19, 10}, CPoint{21, 10}})
    from->battlefield.SetTerrain(p.x, p.y, 2);
  ov::test::Arranged(*from);
  from->FillAreaAt(20, 10);
  EXPECT_EQ(CountTerrain(7), 1);
  EXPECT_EQ(from->battlefield.Terrain(20, 10), 7);
}

TEST_F(FillTest, TheWholeFieldFillsWhenItIsOneArea) {
  from->battlefield.terrain.fill(1);
  ov::test::Arranged(*from);
  from->FillAreaAt(39, 29);
  EXPECT_EQ(CountTerrain(7), 40 * 30);
}

TEST_F(FillTest, ASelectionBoundsTheFill) {
  // Columns 2 to 4 and rows 2 to 5, so 12 squares. The same terrain goes on at (5, 3), where only
  // the selection ends the fill.
  from->SelectSquares({2, 2, 3, 4});
  from->FillAreaAt(30, 5);  // outside the selection: nothing
  EXPECT_EQ(from->history.UndoCount(), 0u);
  from->FillAreaAt(3, 3);
  EXPECT_EQ(CountTerrain(7), 12);
  EXPECT_EQ(from->battlefield.Terrain(5, 3), 1);
  from->FillAreaAt(3, 3);  // the area has the terrain already: no step
  EXPECT_EQ(from->history.UndoCount(), 1u);
}

TEST_F(FillTest, ARectangleFillsEverySquareInsideTheBattlefield) {
  // Rows 27 to 36 are asked for and 27 to 29 exist, which leaves 5 x 3 squares. Column 10 lies
  // inside, and a rectangle fill does not look at the terrain it replaces.
  from->FillRectangleSquares({8, 27, 5, 10});
  EXPECT_EQ(CountTerrain(7), 5 * 3);
  EXPECT_EQ(from->battlefield.Terrain(10, 28), 7);  // the wall too
  EXPECT_EQ(from->battlefield.Terrain(9, 30), 1);
  EXPECT_EQ(from->history.UndoName(), "Fill Rectangle");
}

TEST_F(FieldToolsTest, SelectionsAreKeptToTheBattlefieldAndNamedInTheStatusText) {
  // The corners come in reverse order and one lies outside; what remains is columns 38 to 39 and
  // rows 28 to 29.
  from->SelectSquares(ov::RectBetween({45, 33}, {38, 28}));
  EXPECT_EQ(from->fieldTools.selection, (SquareRect{38, 28, 2, 2}));
  EXPECT_EQ(ov::SelectionText({12, 4, 6, 3}), "12, 4: 6 x 3");
  from->SelectAllSquares();
  EXPECT_EQ(from->fieldTools.selection, (SquareRect{0, 0, 40, 30}));
  from->StartPaste(*from->CopySelection());
  from->CancelFieldTool();  // Escape drops the paste first, then the selection
  EXPECT_FALSE(from->fieldTools.floatingPaste);
  EXPECT_FALSE(from->fieldTools.selection.Empty());
  from->CancelFieldTool();
  EXPECT_TRUE(from->fieldTools.selection.Empty());
  EXPECT_FALSE(from->CopySelection());
}

TEST_F(FieldToolsTest, PanelToolsAndModesEndTheBattlefieldTools) {
  from->SetFieldTool(ov::FieldTool::fillArea);
  EXPECT_EQ(ov::FieldCommandName(*from, 0), "Fill Area");
  from->SelectAllSquares();
  from->StartPaste(*from->CopySelection());
  // A floating paste takes precedence over the chosen tool: fillArea was set above, yet the
  // command is named after the paste.
  EXPECT_EQ(ov::FieldCommandName(*from, 0), "Paste");
  from->SetDrawTool(COVDoc::kToolFog);
  EXPECT_FALSE(from->fieldTools.Active());
  EXPECT_FALSE(from->fieldTools.selection.Empty());
  EXPECT_EQ(ov::FieldCommandName(*from, 0), "Draw Fog");
  // Chooses a tool again so that the mode change has one to end. Unlike a panel tool, the mode
  // change also drops the selection.
  from->SetFieldTool(ov::FieldTool::select);
  from->SetMode(COVDoc::kModeEnding);
  EXPECT_FALSE(from->fieldTools.Active());
  EXPECT_TRUE(from->fieldTools.selection.Empty());
}

TEST(FieldBlocks, ABlockWhoseSizeAndSquaresDisagreeWritesNothing) {
  CField field;
  ov::FieldBlock block;
  block.source = {0, 0, 2, 2};
  block.squares.resize(3);
  EXPECT_TRUE(ov::PasteBlock(field, block, 0, 0, ov::kPasteAll, 80, 80).Empty());
  // Four squares now match 2 x 2, so only the source's position can make the paste refuse: columns
  // 79 and 80 pass the last one, 79.
  block.squares.resize(4);
  block.source = {79, 0, 2, 2};  // a source beyond the planes
  EXPECT_TRUE(ov::PasteBlock(field, block, 0, 0, ov::kPasteAll, 80, 80).Empty());
  EXPECT_TRUE(field == CField());
}

}  // namespace
