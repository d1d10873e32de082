// "ovtool render": the picture of a file's battlefield is the editor view's own field image
// of that file, at every zoom level and with each kind of marks; damaged files, missing
// sheets and battlefield files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFiles.h"
#include "RenderPicture.h"
#include "ToolPlatform.h"
#include "model/COVDoc.h"
#include "model/EditCommand.h"
#include "model/Zoom.h"
#include "view/CBitmapSets.h"
#include "view/COVView.h"

// The ovtool tests' helpers name a variable as Qt spells its "slots" keyword.
#undef slots
#include "support/CaseNames.h"
#include "tools/ToolTestSupport.h"

namespace {

using ov::test::PrintTo;

namespace fs = std::filesystem;
using ov::tool::FileKind;
using ovtooltest::RunOvtool;
using ovtooltest::TempDir;

// The folder must hold TemplateScenario.zqm and the sheets in OriginalFiles. Without
// OV_GAME_FOLDER the tests look for them in the working directory.
std::string GameFolder() {
  const char* env = std::getenv("OV_GAME_FOLDER");
  return env ? env : ".";
}

// The first pixel where two images differ, or "" when they are the same.
std::string Difference(const QImage& a, const QImage& b) {
  // Sizes are compared first, so that the loop below, which runs over the first image's size,
  // never asks the second for a pixel outside it.
  if (a.size() != b.size())
    return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " against " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  // Both images go to one format and the top byte is masked off below, so only red, green and blue
  // count, not how each image was stored.
  const QImage ca = a.convertToFormat(QImage::Format_RGB32);
  const QImage cb = b.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < ca.height(); ++y)
    for (int x = 0; x < ca.width(); ++x)
      if ((ca.pixel(x, y) & 0xFFFFFF) != (cb.pixel(x, y) & 0xFFFFFF))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// A unit of side `side` made from template 0, placed at (x, y).
void Place(COVDoc& doc, int side, int slot, int x, int y, int size, int facing, int scheme,
           int stance) {
  auto unit = std::make_shared<CArmy>(doc.unitTemplates[0], 0);
  // Both dimensions get the same value, so a unit covers size x size squares with (x, y) as its
  // top left one: size 2 at (1, 1) covers (1, 1) to (2, 2).
  unit->SetSize(0, size);
  unit->SetSize(1, size);
  unit->SetFacing(facing);
  unit->SetColourScheme(scheme);
  unit->SetCurrentStance(stance);
  unit->fieldX = x;
  unit->fieldY = y;
  (side == 0 ? doc.armyUnitsA : doc.armyUnitsB)[size_t(slot)] = unit;
  // armyUnits holds the units of the side being worked on. It gets the same shared unit, not a
  // copy, so the two lists cannot disagree about the slot.
  if (doc.currentArmySide == side) doc.armyUnits[size_t(slot)] = unit;
}

// Scenarios made from the template scenario, cut to 9 x 6 squares, with what a case needs.
class RenderTest : public testing::Test {
 protected:
  // Writes the scenario under `name` in the test's temporary folder and returns its path. A null
  // `edit` leaves the template as it is apart from its size.
  std::string WriteScenario(const std::string& name, const std::function<void(COVDoc&)>& edit) {
    ov::tool::ToolPlatform platform;
    COVDoc doc(platform, GameFolder());
    EXPECT_TRUE(ov::tool::ReadDocument(doc, FileKind::scenario,
                                       GameFolder() + "/TemplateScenario.zqm", platform));
    {
      // The command's block closes before WriteDocument runs, so the document is saved with the
      // edit finished.
      ov::EditCommand arrange(doc, "Arrange");
      doc.fieldWidth = 9;
      doc.fieldHeight = 6;
      // Runs after the size is set, so a case can override it, as the battlefield file test does
      // with a width of 12.
      if (edit) edit(doc);
    }
    const std::string path = dir.Path(name);
    EXPECT_TRUE(ov::tool::WriteDocument(doc, {FileKind::scenario}, path, platform));
    return path;
  }

  // The editor with `path` open, read the way "Open Scenario" reads it, switched to mode
  // `mode` with Draw tool `layer`, setup areas hidden, and painted by its view.
  struct Editor {
    // The order of these members matters: doc is built on platform, and view on doc and sets.
    // Members are destroyed in reverse, so the view goes before what it was built on.
    ovtooltest::RecordingPlatform platform;
    COVDoc doc{platform, GameFolder()};
    CBitmapSets sets;
    COVView view{doc, sets};
  };
  std::unique_ptr<Editor> OpenEditor(const std::string& path, int mode, int layer, bool grid,
                                     int zoom = 2) {
    // Kept on the heap, so handing the Editor to the caller leaves its members at the addresses
    // they were built with.
    auto e = std::make_unique<Editor>();
    EXPECT_TRUE(e->doc.ReadScenario(path));
    e->view.resize(600, 400);
    e->doc.SetMode(mode);
    e->doc.drawLayer = layer;
    e->doc.gridShown = grid ? 1 : 0;
    e->doc.showSetupArea = 0;
    // The fields above are set directly, so the stored field image is marked stale here to have
    // the next paint draw it with these settings.
    e->doc.fieldImageValid = 0;
    e->view.SetZoom(zoom);
    // The grabbed picture itself is thrown away. grab() makes the widget paint without being
    // shown, and that painting fills the field image the tests read.
    e->view.grab();
    EXPECT_TRUE(e->platform.messages.empty());
    return e;
  }
  // The Editor is a temporary that is gone when the statement ends, so the image is copied out of
  // it first.
  QImage EditorImage(const std::string& path, int mode, int layer, bool grid) {
    return OpenEditor(path, mode, layer, grid)->view.FieldImage().copy();
  }

  // Runs "ovtool render IN OUT.png ARGS" and reads the picture back.
  QImage Render(const std::string& in, const std::vector<std::string>& options,
                ovtooltest::RunResult* result = nullptr) {
    // The counter gives each picture its own file, picture1.png, picture2.png and so on, so a test
    // can render several times without overwriting one.
    const std::string out = dir.Path("picture" + std::to_string(++renders) + ".png");
    std::vector<std::string> args{"render", in, out};
    args.insert(args.end(), options.begin(), options.end());
    const ovtooltest::RunResult r = RunOvtool(args);
    // Handed over before the status is checked, so a caller can look at the error output of a run
    // that ended with status 0, as the missing sheet test does.
    if (result) *result = r;
    // This helper is for runs that should succeed; tests of failing runs call RunOvtool
    // themselves.
    EXPECT_EQ(r.status, 0) << r.err;
    // If no picture was written, the QImage is null with size 0 x 0, and the caller's comparison
    // reports the wrong size.
    return QImage(QString::fromStdString(out));
  }

  TempDir dir;
  int renders = 0;
};

// ---- The same pixels as the editor's view ---------------------------------------

struct SameAsViewCase {
  const char* name;
  std::function<void(COVDoc&)> edit;
  // The options tell ovtool what to draw, and mode, layer and grid bring the editor to the same
  // state. Both halves of a case must describe one picture: "--overlays draw" with fog goes with
  // kModeDraw and kToolFog.
  std::vector<std::string> options;
  int mode;
  int layer;
  bool grid;
};

class RenderSameAsView : public RenderTest, public testing::WithParamInterface<SameAsViewCase> {};

TEST_P(RenderSameAsView, PixelForPixel) {
  const SameAsViewCase& c = GetParam();
  const std::string path = WriteScenario(std::string(c.name) + ".zqm", c.edit);
  const QImage picture = Render(path, c.options);
  const QImage editor = EditorImage(path, c.mode, c.layer, c.grid);
  // Checked on its own because two empty images would compare as equal. A square is 25 pixels wide
  // at this zoom, so 9 x 6 squares make 225 x 150.
  ASSERT_EQ(editor.size(), QSize(9 * 25, 6 * 25));
  EXPECT_EQ(Difference(picture, editor), "");
}

void Buildings(COVDoc& d) {
  d.battlefield.SetBuilding(1, 1, true);
  // (8, 5) is the last square of the 9 x 6 field, so the mark is also tested in the bottom right
  // corner.
  d.battlefield.SetBuilding(8, 5, true);
}
void Fog(COVDoc& d) {
  d.battlefield.SetFog(2, 2, true);
  d.battlefield.SetFog(3, 2, true);
}
void Portals(COVDoc& d) {
  d.battlefield.SetPortal(0, 0, 7, 4);
  // This portal runs from right to left and the one above from left to right, so both directions
  // are drawn.
  d.battlefield.SetPortal(5, 1, 2, 5);
}
void SetupAreas(COVDoc& d) {
  d.battlefield.SetArea(4, 4, CField::kSetupB, true);
  d.battlefield.SetArea(5, 4, CField::kSetupB, true);
}
void Messages(COVDoc& d) { d.battlefield.SetMessage(6, 3, "Bridge"); }
void EndingMarks(COVDoc& d) {
  d.battlefield.SetArea(1, 1, CField::kObjectiveA1, true);
  // Square (1, 1) carries an objective of each side, so the two marks have to be combined as the
  // view combines them.
  d.battlefield.SetArea(1, 1, CField::kObjectiveB2, true);
  d.battlefield.SetArea(2, 1, CField::kObjectiveA2, true);
  d.battlefield.SetRecoverSides(3, 3, 2);
  d.battlefield.SetVictoryPointsA(4, 2, 5);
  d.battlefield.SetVictoryPointsB(8, 5, 7);
}
// Units of one side, in each facing, several colour schemes, both stances and two sizes; one
// reaching past the field's edge and one not placed.
void Army(COVDoc& d, int side) {
  // One number sets slot, column, facing, scheme and stance: f = 5 puts slot 5 on (5, 0) with
  // facing 5, scheme 15 and stance 1.
  for (int f = 0; f < 8; ++f) Place(d, side, f, f, 0, 1, f, 3 * f, f % 2);
  Place(d, side, 8, 2, 2, 2, 3, 40, 1);
  // Size 2 at (8, 4) covers columns 8 and 9, but the field's last column is 8, so half of the unit
  // is cut off.
  Place(d, side, 9, 8, 4, 2, 5, 63, 0);
  Place(d, side, 10, -1, -1, 1, 0, 0, 1);
}

// The fog case writes its option as "--overlays=draw" and the others as two arguments, so both
// spellings are tested. The army cases give no option at all: units are drawn without one.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderSameAsView,
    testing::Values(
        SameAsViewCase{"clean", nullptr, {}, COVDoc::kModeDraw, COVDoc::kToolNormal, false},
        SameAsViewCase{"grid", nullptr, {"--grid"}, COVDoc::kModeDraw, COVDoc::kToolNormal, true},
        SameAsViewCase{"buildings",
                       Buildings,
                       {"--overlays", "draw"},
                       COVDoc::kModeDraw,
                       COVDoc::kToolBuildings,
                       false},
        SameAsViewCase{"fog", Fog, {"--overlays=draw"}, COVDoc::kModeDraw, COVDoc::kToolFog, false},
        SameAsViewCase{"portals",
                       Portals,
                       {"--overlays", "draw"},
                       COVDoc::kModeDraw,
                       COVDoc::kToolPortalFirstEnd,
                       false},
        SameAsViewCase{"setup",
                       SetupAreas,
                       {"--overlays", "draw"},
                       COVDoc::kModeDraw,
                       COVDoc::kToolSetupB,
                       false},
        SameAsViewCase{"messages",
                       Messages,
                       {"--overlays", "draw"},
                       COVDoc::kModeDraw,
                       COVDoc::kToolMessages,
                       false},
        SameAsViewCase{
            "ending", EndingMarks, {"--overlays", "ending"}, COVDoc::kModeEnding, 0, false},
        SameAsViewCase{
            "army_a", [](COVDoc& d) { Army(d, 0); }, {}, COVDoc::kModePlaceArmyA, 0, false},
        SameAsViewCase{
            "army_b", [](COVDoc& d) { Army(d, 1); }, {}, COVDoc::kModePlaceArmyB, 0, false}),
    ov::test::CaseName());

// Both sides at once: each side's units look as the view draws that side.
TEST_F(RenderTest, BothArmies) {
  const std::string path = WriteScenario("both.zqm", [](COVDoc& d) {
    Place(d, 0, 0, 1, 1, 2, 2, 5, 1);
    Place(d, 1, 0, 6, 3, 1, 6, 20, 0);
  });
  const QImage picture = Render(path, {});
  // The editor shows an army in that side's own mode, so no single editor image has both units to
  // compare with. Each unit's rectangle is compared with the image of its own side.
  const QImage a = EditorImage(path, COVDoc::kModePlaceArmyA, 0, false);
  const QImage b = EditorImage(path, COVDoc::kModePlaceArmyB, 0, false);
  // Squares times 25: size 2 at (1, 1) is 50 pixels wide from (25, 25), and size 1 at (6, 3) is 25
  // pixels wide from (150, 75).
  const QRect unitA(25, 25, 50, 50), unitB(150, 75, 25, 25);
  EXPECT_EQ(Difference(picture.copy(unitA), a.copy(unitA)), "");
  EXPECT_EQ(Difference(picture.copy(unitB), b.copy(unitB)), "");
  EXPECT_NE(Difference(picture.copy(unitB), a.copy(unitB)), "");  // B's unit is not ground
}

// ---- Zoom levels ----------------------------------------------------------------------

struct ZoomCase {
  const char* name;
  // The option counts zoom levels from 1 and the view from 0, so "3" on the command line is zoom 2
  // in the editor.
  const char* option;
  int zoom;
  QSize size;  // of a 9 x 6 battlefield (225 x 150 field pixels)
};

class RenderZoom : public RenderTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(RenderZoom, SizeAndScaling) {
  const ZoomCase& c = GetParam();
  const std::string path = WriteScenario("zoom.zqm", [](COVDoc& d) { Army(d, 0); });
  const QImage picture = Render(path, {"--zoom", c.option});
  EXPECT_EQ(picture.size(), c.size);
  // The view shows its field image at this zoom the same way.
  const auto editor = OpenEditor(path, COVDoc::kModePlaceArmyA, 0, false, c.zoom);
  // The view is resized to 600 x 400, so even the largest picture, 450 x 300, fits into it. The
  // part outside the picture is cut away before comparing.
  const QImage shown = editor->view.viewport()->grab().toImage();
  EXPECT_EQ(Difference(picture, shown.copy(QRect(QPoint(0, 0), c.size))), "");
}

// The scales are 1/2, 3/4, 1 and 2, with fractions dropped: half of 225 is 112.5 and gives 112,
// and three quarters of 225 x 150 is 168.75 x 112.5 and gives 168 x 112.
INSTANTIATE_TEST_SUITE_P(Render, RenderZoom,
                         testing::Values(ZoomCase{"Zoom1", "1", 0, {112, 75}},
                                         ZoomCase{"Zoom2", "2", 1, {168, 112}},
                                         ZoomCase{"Zoom3", "3", 2, {225, 150}},
                                         ZoomCase{"Zoom4", "4", 3, {450, 300}}),
                         ov::test::CaseName());

TEST_F(RenderTest, DefaultZoomIsTheViewsHundredPercent) {
  const std::string path = WriteScenario("default.zqm", nullptr);
  // 225 x 150 is 9 x 6 squares at 25 pixels, the size that "--zoom 3" gives.
  EXPECT_EQ(Render(path, {}).size(), QSize(225, 150));
}

// ---- Other files and failures -------------------------------------------------------

TEST_F(RenderTest, BattlefieldFileDrawsAsItsScenario) {
  const std::string scenario = WriteScenario("source.zqm", [](COVDoc& d) {
    Buildings(d);
    Portals(d);
    // A width other than the usual 9 shows that the size comes through the extracted battlefield
    // file as well.
    d.fieldWidth = 12;
  });
  const std::string battlefield = dir.Path("field.btt");
  ASSERT_EQ(RunOvtool({"extract", "battlefield", scenario, battlefield}).status, 0);
  const QImage fromScenario = Render(scenario, {"--overlays", "draw", "--grid"});
  const QImage fromBattlefield = Render(battlefield, {"--overlays", "draw", "--grid"});
  // The size is also checked against the number itself, since two pictures wrong in the same way
  // would still match each other.
  EXPECT_EQ(fromBattlefield.size(), QSize(12 * 25, 6 * 25));
  EXPECT_EQ(Difference(fromBattlefield, fromScenario), "");
}

TEST_F(RenderTest, MissingTerrainSheetDrawsBlackTiles) {
  // A game folder with every sheet but the terrain tiles.
  const fs::path game = dir / "game";
  // Makes the game folder and OriginalFiles in one call; copy_file does not create the folder it
  // copies into.
  fs::create_directories(game / "OriginalFiles");
  for (const char* sheet : {"ZQMUnits.bmp", "ZQMWeapons.bmp", "ZQMUnitPortraits.bmp"})
    fs::copy_file(fs::path(GameFolder()) / "OriginalFiles" / sheet, game / "OriginalFiles" / sheet);
  const std::string path =
      WriteScenario("nosheet.zqm", [](COVDoc& d) { Place(d, 0, 0, 3, 3, 1, 0, 0, 0); });
  ovtooltest::RunResult r;
  // The scenario was written with the full game folder, which has the template; only this run gets
  // the reduced one. Render expects status 0, so a missing sheet is reported but does not stop the
  // picture.
  const QImage picture = Render(path, {"--game-folder", game.string()}, &r);
  EXPECT_EQ(r.err, "Could not load ZQMTerrain.bmp!\n");
  ASSERT_EQ(picture.size(), QSize(225, 150));
  // Black everywhere but the unit.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  int coloured = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if ((rgb.pixel(x, y) & 0xFFFFFF) != 0) {
        ++coloured;
        // The unit stands on (3, 3) with size 1, so its pixels start at 3 x 25 = 75 and go no
        // further than 25 each way.
        EXPECT_TRUE(QRect(75, 75, 25, 25).contains(x, y)) << x << ", " << y;
      }
  // Without this an entirely black picture would pass, as the loop would have found nothing to
  // check.
  EXPECT_GT(coloured, 0);
}

TEST_F(RenderTest, DamagedFileIsRefused) {
  const std::string good = WriteScenario("good.zqm", nullptr);
  std::vector<uint8_t> bytes = ovtooltest::ReadBytes(good);
  // Keeps the first half of a good file, so the beginning is intact and the data breaks off later.
  bytes.resize(bytes.size() / 2);
  const std::string damaged = dir.Path("damaged.zqm");
  ovtooltest::WriteBytes(damaged, bytes);
  const std::string out = dir.Path("damaged.png");
  const ovtooltest::RunResult r = RunOvtool({"render", damaged, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error! Not the correct file format: " + damaged), std::string::npos)
      << r.err;
  // A refused file must not leave a picture behind, not even an empty one.
  EXPECT_FALSE(fs::exists(out));
}

// Many files at once: each picture is the one a single run draws, whatever the order and
// the number of cores; a file that cannot be read is reported and the others are drawn.
TEST_F(RenderTest, OutDirDrawsEveryFileAsASingleRunDoes) {
  std::vector<std::string> args{"render", "--out-dir", dir.Path("gallery"), "--zoom", "4"};
  for (int i = 0; i < 6; ++i)
    args.push_back(WriteScenario("scene" + std::to_string(i) + ".zqm", [i](COVDoc& d) {
      // Scene i has terrain 7 at (i, 0), and the army changes side from one scene to the next.
      d.battlefield.SetTerrain(i, 0, 7);
      Army(d, i % 2);
    }));
  const std::string damaged = dir.Path("damaged.zqm");
  ovtooltest::WriteBytes(damaged, {1, 2, 3});
  // The five arguments before this position are the command and its options, so the damaged file
  // becomes the first input. The scenes after it must still be drawn.
  args.insert(args.begin() + 5, damaged);
  const ovtooltest::RunResult r = RunOvtool(args);
  // One unreadable file makes the whole run end with status 1, even though the six good ones are
  // drawn.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error! Not the correct file format: " + damaged), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.Path("gallery/damaged.png")));
  for (int i = 0; i < 6; ++i) {
    const std::string name = "scene" + std::to_string(i);
    // Pictures in the output folder take the input's name with a new ending: scene0.zqm becomes
    // gallery/scene0.png.
    const QImage batch(QString::fromStdString(dir.Path("gallery/" + name + ".png")));
    // Tells a missing or unreadable picture apart from a wrong one before the two are compared.
    ASSERT_FALSE(batch.isNull()) << name;
    EXPECT_EQ(Difference(batch, Render(dir.Path(name + ".zqm"), {"--zoom", "4"})), "") << name;
  }
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // after "render"; "IN" is replaced by a scenario
};

class RenderUsage : public RenderTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(RenderUsage, IsRefusedWithTheUsageLine) {
  // The name matters to the "out_dir_same_name" case: in.zqm and x/in.zqm would both become in.png
  // in the output folder.
  const std::string in = WriteScenario("in.zqm", nullptr);
  std::vector<std::string> args{"render"};
  // Only an argument that is exactly "IN" is replaced; the others reach ovtool as written.
  for (const std::string& a : GetParam().args) args.push_back(a == "IN" ? in : a);
  const ovtooltest::RunResult r = RunOvtool(args);
  // Wrong usage ends with status 2, while a file that cannot be read ends with 1.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Usage: ovtool render IN OUT.png [OPTIONS]"), std::string::npos) << r.err;
}

// The test makes neither a.wpn nor x/in.zqm, yet status 2 is expected for them, so the arguments
// have to be judged before the files are read.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderUsage,
    testing::Values(UsageCase{"no_out", {"IN"}},
                    UsageCase{"zoom_0", {"IN", "o.png", "--zoom", "0"}},
                    UsageCase{"zoom_missing", {"IN", "o.png", "--zoom"}},
                    UsageCase{"bad_overlay", {"IN", "o.png", "--overlays", "all"}},
                    UsageCase{"not_png", {"IN", "o.bmp"}},
                    UsageCase{"weapons_file", {"a.wpn", "o.png"}},
                    UsageCase{"unknown_option", {"IN", "o.png", "--colour"}},
                    UsageCase{"bad_compression", {"IN", "o.png", "--compression", "best"}},
                    UsageCase{"out_dir_without_files", {"--out-dir", "d"}},
                    UsageCase{"out_dir_same_name", {"--out-dir", "d", "IN", "x/in.zqm"}}),
    ov::test::CaseName());

}  // namespace
