// ovtool run as a process, as scripts and builds run it: every command's main
// path, its refusals, and its exit status.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OldFiles.h"
#include "ToolTestSupport.h"
#include "files/FileAccess.h"
#include "rules/RulesFile.h"
#include "support/StepChecks.h"

namespace {

using namespace ovtooltest;
using Json = nlohmann::ordered_json;

// The sizes are compared first, since the subtraction would wrap around for a string shorter than
// the ending.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Reads a file into the document as the editor does (by its extension), the way
// ovtool promises to: table files with the default import range, battlefield
// files in Draw Battlefield mode, army files in Pick Army A mode.
bool ReadAsEditor(Doc& d, const std::string& path) {
  COVDoc& doc = d.doc;
  // The table readers' failures are seen only as messages to the platform. Old ones are cleared,
  // so that the check at the end speaks of this read alone.
  d.platform.messages.clear();
  // The last three letters choose the reader, in lower case only. An extension not handled below
  // reads nothing and still returns true, so callers must keep to the listed kinds.
  const std::string ext = path.substr(path.size() - 3);
  if (ext == "zqm") return doc.ReadScenario(path);
  if (ext == "wpn") doc.ReadWeaponsFile(path, 0, 199, 0);
  if (ext == "trr") doc.ReadTerrainFile(path, 0, 999, 0);
  if (ext == "frc") doc.ReadForcesFile(path, 0, 49, 0);
  if (ext == "btt") {
    doc.mode = ov::kModeDraw;
    return doc.OpenModeFile(path);
  }
  if (ext == "arm" || ext == "pla" || ext == "plb") {
    // Placements of side B are read in the same mode as those of side A, so all three kinds end up
    // in the working army.
    doc.mode = ov::kModePickArmyA;
    return doc.OpenModeFile(path);
  }
  if (ext == "rlz") {
    // The rules loader works on an archive in memory and reports a bad format by throwing, which
    // is turned into false here.
    CArchive ar(ReadBytes(path));
    try {
      ov::LoadRulesFile(doc, ar);
    } catch (const ov::FormatError&) {
      return false;
    }
  }
  return d.platform.messages.empty();
}

// Tells Differences which army names to compare, by what the file carries: a scenario has those of
// both armies, an army file those of the working army, and the other files none.
ArmyNames NamesIn(const std::string& path) {
  if (EndsWith(path, "zqm")) return ArmyNames::all;
  if (EndsWith(path, "arm") || EndsWith(path, "pla") || EndsWith(path, "plb"))
    return ArmyNames::working;
  return ArmyNames::none;
}

// Files the editor writes from one document full of values of their own.
class ToolFiles : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The order matters: the mode and the army are
  // set before each SaveModeFile, and the weapons files come last, after the effect descriptions
  // have been filled in.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    Doc d;
    COVDoc& doc = d.doc;
    // A fixed seed gives the same files on each run.
    FillDocument(doc, 20240611);
    ASSERT_TRUE(doc.WriteScenario(Path("full.zqm")));
    ASSERT_TRUE(doc.WriteTerrainFile(Path("full.trr"), 0, 1000));
    ASSERT_TRUE(doc.WriteForcesFile(Path("full.frc"), 0, 50));
    doc.mode = ov::kModeDraw;
    ASSERT_TRUE(doc.SaveModeFile(Path("full.btt")));
    doc.mode = ov::kModePickArmyA;
    doc.SelectArmy(0);
    ASSERT_TRUE(doc.SaveModeFile(Path("full.arm")));
    ASSERT_TRUE(doc.SaveModeFile(Path("full.pla")));
    // The side B placement needs both the mode and the working army changed over from side A.
    doc.mode = ov::kModePickArmyB;
    doc.SelectArmy(1);
    ASSERT_TRUE(doc.SaveModeFile(Path("full.plb")));
    // The rules are first stored in an archive in memory, and its bytes are then saved as the
    // file.
    CArchive rules;
    ov::StoreRulesFile(doc, rules);
    ASSERT_TRUE(ov::SaveFile(Path("full.rlz"), rules.Bytes()));
    // A weapons file carries the effect descriptions, which a scenario does not bring back.
    for (std::size_t i = 0; i < doc.effectDescriptions.size(); ++i)
      doc.effectDescriptions[i] = "Effect \xe9 " + std::to_string(i);
    ov::test::Arranged(doc);
    ASSERT_TRUE(doc.WriteWeaponsFile(Path("full.wpn"), 0, 200));
    // Holds 30 of the 200 weapons, for the tests that must keep a shorter file short.
    ASSERT_TRUE(doc.WriteWeaponsFile(Path("part.wpn"), 0, 30));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Path(const std::string& name) { return dir_->Path(name); }

  // A pointer, so that the folder is made in SetUpTestSuite and removed in TearDownTestSuite;
  // Path() needs it set.
  static TempDir* dir_;
};

TempDir* ToolFiles::dir_ = nullptr;

// ---------------------------------------------------------------------------
// Usage and help

struct UsageCase {
  // Shown by SCOPED_TRACE when the case fails.
  const char* name;
  std::vector<std::string> args;
};

TEST(Usage, WrongUsageExitsTwoWithTheUsageOnStandardError) {
  // No case makes the files it names, so status 2 also shows that the command line is judged
  // before a file is opened; a missing file would give 1.
  const UsageCase cases[] = {
      {"no command", {}},
      {"unknown command", {"convert", "a.zqm"}},
      {"too few arguments", {"upgrade", "a.wpn"}},
      {"too many arguments", {"check", "a.wpn", "b.wpn"}},
      {"unknown option", {"dump", "--pretty", "a.zqm"}},
      {"unknown file kind", {"check", "notes.txt"}},
      {"no extension", {"dump", "scenario"}},
      {"upgrade to another kind", {"upgrade", "a.wpn", "b.trr"}},
      {"unknown report", {"report", "rules", "a.zqm", "r.txt"}},
      {"report from the wrong file", {"report", "weapons", "a.trr", "r.txt"}},
      {"army report from a weapons file", {"report", "army-a", "a.wpn", "r.txt"}},
      {"unknown part", {"extract", "story", "a.zqm", "b.txt"}},
      {"extract from a non-scenario", {"extract", "weapons", "a.wpn", "b.wpn"}},
      {"extract to the wrong kind", {"extract", "terrain", "a.zqm", "b.wpn"}},
      {"build to an unknown kind", {"build", "a.json", "b.json"}},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = RunOvtool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: ovtool"), std::string::npos) << r.err;
    // The usage goes to standard error alone, so a script that reads the output gets nothing to
    // mistake for a result.
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(Usage, HelpDescribesEveryCommand) {
  const RunResult all = RunOvtool({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_TRUE(all.err.empty());
  for (const char* command : {"info", "check", "upgrade", "report", "extract", "dump", "build"}) {
    SCOPED_TRACE(command);
    // The two spaces in front and the one behind match an entry of the command list, not the same
    // word inside a sentence.
    EXPECT_NE(all.out.find(std::string("  ") + command + " "), std::string::npos);
    const RunResult one = RunOvtool({command, "--help"});
    EXPECT_EQ(one.status, 0);
    // A match at position 0 is required: the help of a command must begin with its own usage line.
    EXPECT_EQ(one.out.rfind(std::string("Usage: ovtool ") + command + " ", 0), 0u) << one.out;
    EXPECT_NE(one.out.find("Exit status"), std::string::npos);
  }
  // The names that report and extract take as their first argument must be found in the help as
  // well.
  EXPECT_NE(RunOvtool({"report", "--help"}).out.find("army-b"), std::string::npos);
  EXPECT_NE(RunOvtool({"extract", "--help"}).out.find("battlefield"), std::string::npos);
}

// ---------------------------------------------------------------------------
// upgrade: an old file gives the same document as the new file it becomes

struct OldCase {
  const char* name;
  // The base name must be three letters long, because the test takes the extension from the fourth
  // character on.
  const char* file;
  // The old file itself, built in memory by the helpers for old files.
  std::vector<uint8_t> bytes;
  // The tag the upgraded file must carry, which differs between the table, battlefield, army and
  // rules files.
  const char* newestTag;
};

// The number passed with a tag is the layout the file is built in. Tag and layout are separate:
// the terrain case with tag V2.10 uses layout 0, the oldest, so a reader cannot go by the tag
// alone.
std::vector<OldCase> OldCases() {
  return {
      {"weapons V2.00", "old.wpn", OldWeaponsFile("ZQM V2.00", 1), "ZQM V2.21"},
      {"weapons V2.10", "old.wpn", OldWeaponsFile("ZQM V2.10", 2), "ZQM V2.21"},
      {"weapons V2.20, 30 records", "old.wpn", OldWeaponsFile("ZQM V2.20", 3), "ZQM V2.21"},
      {"terrain V2.00", "old.trr", OldTerrainFile("ZQM V2.00", 1), "ZQM V2.21"},
      {"terrain V2.10 (oldest layout)", "old.trr", OldTerrainFile("ZQM V2.10", 0), "ZQM V2.21"},
      {"terrain V2.20", "old.trr", OldTerrainFile("ZQM V2.20", 3), "ZQM V2.21"},
      {"forces of an unknown tag", "old.frc", OldForcesFile("ZQM V1.50", 0), "ZQM V2.21"},
      {"forces V2.00", "old.frc", OldForcesFile("ZQM V2.00", 1), "ZQM V2.21"},
      {"forces V2.10", "old.frc", OldForcesFile("ZQM V2.10", 2), "ZQM V2.21"},
      {"forces V2.20", "old.frc", OldForcesFile("ZQM V2.20", 3), "ZQM V2.21"},
      {"battlefield without tag", "old.btt", OldBattlefieldFile(1), "ZQM 2.2 Field File"},
      {"battlefield 2.1", "old.btt", OldBattlefieldFile(2), "ZQM 2.2 Field File"},
      {"army 2.0", "old.arm", OldArmyFile("ZQM 2.0 Army File", 1), "ZQM 2.2 Army File"},
      {"side A placement 2.1", "old.pla", OldArmyFile("ZQM 2.1 Army File", 2), "ZQM 2.2 Army File"},
      {"side B placement 2.1", "old.plb", OldArmyFile("ZQM 2.1 Army File", 2), "ZQM 2.2 Army File"},
      {"rules of another tag", "old.rlz", OldRulesFile(), "Rules 1.00"},
      {"scenario V2.00", "old.zqm", OldScenarioFile("ZQM V2.00", 1), "ZQM V2.21"},
      {"scenario V2.10", "old.zqm", OldScenarioFile("ZQM V2.10", 2), "ZQM V2.21"},
      {"scenario V2.20", "old.zqm", OldScenarioFile("ZQM V2.20", 3), "ZQM V2.21"},
  };
}

TEST(Upgrade, OldFileOfEachKindGivesTheSameDocument) {
  for (const OldCase& c : OldCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string in = dir.Path(c.file);
    // Moving three characters on in "old.wpn" leaves ".wpn", so the output becomes "new.wpn", of
    // the same kind as the input.
    const std::string out = dir.Path(std::string("new") + (c.file + 3));
    WriteBytes(in, c.bytes);

    // The editor's own reading of the old file is the measure: the upgraded file must read back as
    // the same document. If the old file does not read at all, the fault is in the test's bytes,
    // and the test stops before ovtool runs.
    Doc old;
    ASSERT_TRUE(ReadAsEditor(old, in)) << "the fixture itself does not read";
    const RunResult r = RunOvtool({"upgrade", in, out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;

    Doc upgraded;
    ASSERT_TRUE(ReadAsEditor(upgraded, out));
    EXPECT_EQ(Differences(old.doc, upgraded.doc, NamesIn(in)), std::vector<std::string>{});
    const RunResult info = RunOvtool({"info", out});
    // The newline is part of the search, so a longer tag that merely begins the same does not
    // match.
    EXPECT_NE(info.out.find(std::string("versionTag: ") + c.newestTag + "\n"), std::string::npos)
        << info.out;
    // Guards against an upgrade that only copies: the old tag or layout has to be gone from the
    // bytes.
    EXPECT_NE(ReadBytes(in), ReadBytes(out));
  }
}

TEST(Upgrade, WeaponsFileKeepsItsNumberOfRecords) {
  TempDir dir;
  // This old file has 30 records, fewer than the 200 weapons of a full document, so an upgrade
  // that wrote the whole table would show up as another count.
  WriteBytes(dir / "old.wpn", OldWeaponsFile("ZQM V2.20", 3));
  ASSERT_EQ(RunOvtool({"upgrade", dir.Path("old.wpn"), dir.Path("new.wpn")}).status, 0);
  EXPECT_NE(RunOvtool({"info", dir.Path("new.wpn")}).out.find("weapons: 30\n"), std::string::npos);
}

TEST(Upgrade, BattlefieldWithEndTurnZeroIsRefusedAndNothingWritten) {
  // The newest layout keeps the end turn negated, so 0 would read back as the oldest layout.
  TempDir dir;
  WriteBytes(dir / "old.btt", OldBattlefieldFile(1, 0));
  // Something already at the output path shows whether a refused upgrade touches it.
  WriteText(dir / "new.btt", "keep me");
  const RunResult r = RunOvtool({"upgrade", dir.Path("old.btt"), dir.Path("new.btt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("endTurn"), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(dir / "new.btt"), "keep me");
}

TEST(Upgrade, DamagedInputWritesNothing) {
  TempDir dir;
  std::vector<uint8_t> bytes = OldTerrainFile("ZQM V2.20", 3);
  // The tag and the first records stay whole, so the failure comes in the middle of reading, when
  // part of the document is already filled.
  bytes.resize(bytes.size() / 2);
  WriteBytes(dir / "old.trr", bytes);
  const RunResult r = RunOvtool({"upgrade", dir.Path("old.trr"), dir.Path("new.trr")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error! Not the correct file format: " + dir.Path("old.trr")),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "new.trr"));
}

// ---------------------------------------------------------------------------
// dump and build

TEST_F(ToolFiles, DumpThenBuildGivesTheFileByteForByte) {
  for (const char* name : {"full.zqm", "full.wpn", "part.wpn", "full.trr", "full.frc", "full.btt",
                           "full.arm", "full.pla", "full.plb", "full.rlz"}) {
    SCOPED_TRACE(name);
    const std::string file = Path(name);
    const RunResult dump = RunOvtool({"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::string json = Path(std::string(name) + ".json");
    WriteText(json, dump.out);
    // The extension is kept, because build decides by it which kind of file to write. The files
    // share a folder, so a later file of the same kind replaces the rebuilt one, but only after it
    // has been compared.
    const std::string rebuilt = Path("rebuilt." + file.substr(file.size() - 3));
    const RunResult build = RunOvtool({"build", json, rebuilt});
    ASSERT_EQ(build.status, 0) << build.err;
    // Byte equality is stricter than equal documents: it also covers the tag, the order of the
    // values and the number of records, as for the 30 weapons of part.wpn.
    EXPECT_TRUE(ReadBytes(file) == ReadBytes(rebuilt)) << "the rebuilt file differs";
  }
}

TEST_F(ToolFiles, DumpUsesTheFieldNamesAndStoredValues) {
  Doc d;
  // The expected values come from the editor's reading of the same file, so the test holds for
  // whatever FillDocument put in.
  ASSERT_TRUE(ReadAsEditor(d, Path("full.zqm")));
  const Json j = Json::parse(RunOvtool({"dump", Path("full.zqm")}).out);
  EXPECT_EQ(j.at("kind"), "zqm");
  EXPECT_EQ(j.at("gasStrength"), d.doc.gasStrength);
  // The brackets are part of the key: these rule values are separate keys at the top level and not
  // members of an array.
  EXPECT_EQ(j.at("friendlyFireMiss[2]"), d.doc.friendlyFireMiss[2]);
  EXPECT_FALSE(j.contains("hiddenRuleValues[0]"));  // not in a scenario file
  EXPECT_EQ(j.at("hiddenRuleValues[9]"), d.doc.hiddenRuleValues[9]);
  EXPECT_EQ(j.at("workingFolderName"), "Art \xc3\xa9t\xc3\xa9");  // UTF-8 of the stored bytes
  EXPECT_EQ(j.at("storyFileName"), "story\xc2\x81.txt");          // an undefined byte as U+0081
  const CWeapons& w = d.doc.weapons[7];
  EXPECT_EQ(j.at("weapons")[7].at("minDamagePerSquare"),
            w.minDamagePerSquare);  // biased, as stored
  EXPECT_EQ(j.at("weapons")[7].at("longRangeDamageBonus"), w.longRangeDamageBonus);
  const CUnit& u = d.doc.unitTemplates[4];
  EXPECT_EQ(j.at("unitTemplates")[4].at("unitFlags"),
            Json::array({u.unitFlags[0], u.unitFlags[1]}));
  EXPECT_EQ(j.at("unitTemplates")[4].at("slotWeapon")[5][1], u.slotWeapon[5][1]);
  const Json& plane = j.at("battlefield").at("terrain");
  // The plane is the full grid of 80 by 80 squares, whatever part of it the battlefield uses.
  ASSERT_EQ(plane.size(), 6400u);
  // Index turns column and row into the place in the flat array, so the dump must keep the squares
  // in the document's own order.
  EXPECT_EQ(plane[CField::Index(17, 3)], d.doc.battlefield.Terrain(17, 3));
  EXPECT_EQ(j.at("armyUnitsA").size(), 12u);
  EXPECT_EQ(j.at("armyUnitsB").size(), 7u);
  EXPECT_EQ(j.at("armyUnitsA")[3].at("carrierIndex"), 1);
  EXPECT_EQ(j.at("armyUnitsB")[2].at("carrierIndex"), 0);
  EXPECT_FALSE(j.contains("effectDescriptions"));  // a scenario reader drops them
}

// A dump to edit, one key at a time.
Json WeaponsDump(const std::string& path) { return Json::parse(RunOvtool({"dump", path}).out); }

struct RefusalCase {
  const char* name;
  const char* out;                        // the file name built
  std::function<std::string(Json)> edit;  // the text given to build
  const char* key;                        // what the message must name
};

TEST_F(ToolFiles, BuildRefusesBadInputNamingTheKeyAndWritesNothing) {
  // The three dumps are made once. Every edit is given the weapons dump by value; the battlefield
  // and army cases ignore it and change a copy of the dump they captured, so no case affects
  // another.
  const Json weapons = WeaponsDump(Path("part.wpn"));
  const Json field = WeaponsDump(Path("full.btt"));
  const Json army = WeaponsDump(Path("full.arm"));
  // Makes an edit that sets one key at the top level, replacing its value or adding the key if it
  // is not there.
  auto set = [](const char* key, Json value) {
    return [key, value](Json j) {
      j[key] = value;
      return j.dump();
    };
  };
  const RefusalCase cases[] = {
      {"not JSON", "out.wpn", [](Json j) { return j.dump().substr(0, 200); }, "not valid JSON"},
      {"not an object", "out.wpn", [](Json) { return std::string("[1, 2]"); }, "one JSON object"},
      {"missing key", "out.wpn",
       [](Json j) {
         j.erase("effectDescriptions");
         return j.dump();
       },
       "effectDescriptions: missing key"},
      {"missing record key", "out.wpn",
       [](Json j) {
         j["weapons"][3].erase("ammo");
         return j.dump();
       },
       "weapons[3].ammo: missing key"},
      {"unknown key", "out.wpn", set("colour", 3), "colour: unknown key"},
      {"byte out of range", "out.wpn",
       [](Json j) {
         // One more than a byte holds; stored without a check it would become 0.
         j["weapons"][3]["damageStrength"] = 256;
         return j.dump();
       },
       "weapons[3].damageStrength: 256 is outside 0 to 255"},
      {"signed byte out of range", "out.wpn",
       [](Json j) {
         // One below the lowest value of a signed byte, -128.
         j["weapons"][0]["shortRangeDamageBonus"] = -129;
         return j.dump();
       },
       "weapons[0].shortRangeDamageBonus"},
      {"int out of range", "out.wpn",
       [](Json j) {
         // This is 2 to the power of 32, whose low 32 bits are all 0, so a reader that cut it to
         // an int would take it for a valid 0.
         j["weapons"][1]["ammo"] = 4294967296LL;
         return j.dump();
       },
       "weapons[1].ammo"},
      {"not a whole number", "out.wpn",
       [](Json j) {
         j["weapons"][1]["ammo"] = 2.5;
         return j.dump();
       },
       "weapons[1].ammo: must be a whole number"},
      {"text for a number", "out.wpn",
       [](Json j) {
         j["weapons"][2]["maxRange"] = "far";
         return j.dump();
       },
       "weapons[2].maxRange"},
      {"character outside the code page", "out.wpn",
       [](Json j) {
         // These three bytes are valid UTF-8 for U+6F22, so the text passes as JSON and is refused
         // only on the way to the code page.
         j["ammoTypeNames"][0] = "\xe6\xbc\xa2";
         return j.dump();
       },
       "ammoTypeNames[0]: the character U+6F22"},
      {"short array", "out.wpn",
       [](Json j) {
         // Removes the last of the eight names and leaves seven.
         j["ammoTypeNames"].erase(7);
         return j.dump();
       },
       "ammoTypeNames: must be an array of 8 values"},
      {"too many weapons", "out.wpn",
       [](Json j) {
         while (j["weapons"].size() <= 200) j["weapons"].push_back(j["weapons"][0]);
         // The loop stops at 201 records, one more than allowed, and each added record is itself
         // valid.
         return j.dump();
       },
       "weapons: holds more than 200 records"},
      {"unknown kind", "out.wpn", set("kind", "xyz"), "kind: must be one of"},
      {"dump of another kind", "out.trr", [](Json j) { return j.dump(); },
       "kind: the dump is of a weapons file"},
      {"battlefield too wide", "out.btt",
       [field](Json) {
         // The captured dump is const inside the lambda, so it is copied before the change.
         Json j = field;
         j["fieldWidth"] = 81;
         return j.dump();
       },
       "fieldWidth: 81 is outside 1 to 80"},
      {"battlefield end turn 0", "out.btt",
       [field](Json) {
         Json j = field;
         // An end turn of 0 is refused here for the same reason as in upgrade: it could not be
         // told from the oldest layout when read back.
         j["endTurn"] = 0;
         return j.dump();
       },
       "endTurn: 0 is outside 1 to"},
      {"plane too short", "out.btt",
       [field](Json) {
         Json j = field;
         // Takes away the last of the 6400 squares, so the plane is short by one.
         j["battlefield"]["areaFlags"].erase(6399);
         return j.dump();
       },
       "battlefield.areaFlags: must be an array of 6400 values"},
      {"sound set 2", "out.arm",
       [army](Json) {
         Json j = army;
         j["armySoundSet"] = 2;
         return j.dump();
       },
       "armySoundSet: 2 is outside 0 to 1"},
      {"army of 101 units", "out.arm",
       [army](Json) {
         Json j = army;
         while (j["armyUnits"].size() <= 100) j["armyUnits"].push_back(j["armyUnits"][0]);
         // As with the weapons, the loop stops one past the limit, at 101 units.
         return j.dump();
       },
       "armyUnits: holds more than 100 units"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteText(dir / "in.json", c.edit(weapons));
    // A file already stands at the output path, so that the test can see it left alone.
    WriteText(dir / c.out, "the old file");
    const RunResult r = RunOvtool({"build", dir.Path("in.json"), dir.Path(c.out)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.key), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(dir / c.out), "the old file");
    // Only the input and the old output may be in the folder; a third entry would be a temporary
    // file left behind by the refused build.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 2);
  }
}

TEST(Build, MissingJsonFileIsAFileError) {
  TempDir dir;
  const RunResult r = RunOvtool({"build", dir.Path("none.json"), dir.Path("out.zqm")});
  // The command line is correct and only the file is missing, so the status is 1 and not 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(dir.Path("none.json") + " was not found."), std::string::npos) << r.err;
}

TEST_F(ToolFiles, ArmyDumpBuildsAnyOfTheThreeArmyKinds) {
  TempDir dir;
  WriteText(dir / "army.json", RunOvtool({"dump", Path("full.pla")}).out);
  ASSERT_EQ(RunOvtool({"build", dir.Path("army.json"), dir.Path("army.arm")}).status, 0);
  // A side A placement built as an army file must have the same bytes: the kinds differ in their
  // extension, not in their contents.
  EXPECT_TRUE(ReadBytes(dir / "army.arm") == ReadBytes(Path("full.pla")));
}

TEST_F(ToolFiles, FileNamesTheDocumentTreatsSpeciallyAreReadAsStored) {
  TempDir dir;
  // A template scenario's own working folder, and battlefield and army files
  // with an upper-case extension, all come out as stored.
  fs::copy_file(Path("full.zqm"), dir / "TemplateScenario.zqm");
  // Only the extension's case differs from the original, so the two dumps must be the same text.
  fs::copy_file(Path("full.btt"), dir / "FIELD.BTT");
  fs::copy_file(Path("full.arm"), dir / "ARMY.ARM");
  const Json scenario = Json::parse(RunOvtool({"dump", dir.Path("TemplateScenario.zqm")}).out);
  EXPECT_EQ(scenario.at("workingFolderName"), "Art \xc3\xa9t\xc3\xa9");
  EXPECT_EQ(RunOvtool({"dump", dir.Path("FIELD.BTT")}).out,
            RunOvtool({"dump", Path("full.btt")}).out);
  EXPECT_EQ(RunOvtool({"dump", dir.Path("ARMY.ARM")}).out,
            RunOvtool({"dump", Path("full.arm")}).out);
  // A damaged copy is still reported under the name the user gave.
  std::vector<uint8_t> bytes = ReadBytes(Path("full.btt"));
  // 300 bytes are far fewer than the 6400 squares need, so reading must fail.
  bytes.resize(300);
  WriteBytes(dir / "CUT.BTT", bytes);
  const RunResult cut = RunOvtool({"check", dir.Path("CUT.BTT")});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("Error! Not the correct file format: " + dir.Path("CUT.BTT") + "\n"),
            std::string::npos)
      << cut.err;
}

// ---------------------------------------------------------------------------
// report and extract: the bytes of the editor's own commands

struct ReportCase {
  // The first argument of the report command; it also chooses the editor command to compare with.
  const char* kind;
  const char* in;
};

TEST_F(ToolFiles, ReportsEqualTheDocumentCommands) {
  // An army file holds a single army, so either army report can be made from it, whatever side the
  // extension names: army-a from a plb file and army-b from a pla file.
  const ReportCase cases[] = {
      {"weapons", "full.zqm"}, {"weapons", "full.wpn"}, {"terrain", "full.zqm"},
      {"terrain", "full.trr"}, {"units", "full.zqm"},   {"units", "full.frc"},
      {"army-a", "full.zqm"},  {"army-b", "full.zqm"},  {"army-a", "full.arm"},
      {"army-a", "full.plb"},  {"army-b", "full.pla"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " from " + c.in);
    TempDir dir;
    const std::string kind = c.kind;
    Doc d;
    ASSERT_TRUE(ReadAsEditor(d, Path(c.in)));
    // A scenario holds two armies, so the one to report is made the working army first. An army
    // file has already been read into it.
    if (EndsWith(c.in, "zqm") && kind == "army-a") d.doc.SelectArmy(0);
    if (EndsWith(c.in, "zqm") && kind == "army-b") d.doc.SelectArmy(1);
    // The answer to the file dialog is queued before the command runs, since the command asks for
    // its path while it runs.
    d.platform.fileAnswers.push_back(dir.Path("editor.txt"));
    if (kind == "weapons") d.doc.OnWriteWeaponStats();
    if (kind == "terrain") d.doc.OnWriteTerrainStats();
    if (kind == "units") d.doc.OnWriteUnitStats();
    if (kind.rfind("army", 0) == 0) d.doc.OnWriteArmyStats();
    ASSERT_TRUE(fs::exists(dir / "editor.txt"));

    const RunResult r = RunOvtool({"report", c.kind, Path(c.in), dir.Path("tool.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Two empty or nearly empty files would also be equal, so the size shows first that there is a
    // real report to compare.
    EXPECT_GT(fs::file_size(dir / "tool.txt"), 1000u);
    EXPECT_TRUE(ReadBytes(dir / "editor.txt") == ReadBytes(dir / "tool.txt"));
  }
}

TEST_F(ToolFiles, ReportThatCannotBeWrittenKeepsTheOldFile) {
  TempDir dir;
  const RunResult r =
      RunOvtool({"report", "weapons", Path("full.wpn"), dir.Path("missing/stats.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Could Not Write File: " + dir.Path("missing/stats.txt")), std::string::npos)
      << r.err;
}

struct ExtractCase {
  const char* part;
  // The base name must be a single letter, because the test takes the extension from the third
  // character on.
  const char* out;
  std::function<void(COVDoc&)> save;  // the editor's save command, its dialog answered
};

TEST_F(ToolFiles, ExtractWritesWhatTheSaveCommandsWrite) {
  // Each save sets up the document as the editor would have it at that moment: the mode and
  // working army come first, and the tables and rules need neither.
  const ExtractCase cases[] = {
      {"weapons", "x.wpn", [](COVDoc& d) { d.OnSaveWeaponsAs(); }},
      {"terrain", "x.trr", [](COVDoc& d) { d.OnSaveTerrainAs(); }},
      {"forces", "x.frc", [](COVDoc& d) { d.OnSaveForcesAs(); }},
      {"rules", "x.rlz", [](COVDoc& d) { d.OnRulesSaveAs(); }},
      {"battlefield", "x.btt",
       [](COVDoc& d) {
         d.mode = ov::kModeDraw;
         d.OnSaveModeFileAs();
       }},
      {"army-a", "x.arm",
       [](COVDoc& d) {
         d.mode = ov::kModePickArmyA;
         d.SelectArmy(0);
         d.OnSaveModeFileAs();
       }},
      {"army-b", "x.plb",
       [](COVDoc& d) {
         d.mode = ov::kModePlaceArmyB;
         // The mode alone is not enough: side B must also be made the working army before its
         // placement is saved.
         d.SelectArmy(1);
         d.OnSaveModeFileAs();
       }},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.part);
    TempDir dir;
    Doc d;
    ASSERT_TRUE(ReadAsEditor(d, Path("full.zqm")));
    // Moving two characters on in "x.wpn" leaves "wpn", so the editor's file becomes "editor.wpn"
    // and does not collide with the tool's.
    d.platform.fileAnswers.push_back(dir.Path(std::string("editor.") + (c.out + 2)));
    c.save(d.doc);
    const RunResult r = RunOvtool({"extract", c.part, Path("full.zqm"), dir.Path(c.out)});
    ASSERT_EQ(r.status, 0) << r.err;
    // Both sides start from the same scenario, so any difference in the bytes comes from the way
    // ovtool extracts the part.
    EXPECT_TRUE(ReadBytes(dir / (std::string("editor.") + (c.out + 2))) == ReadBytes(dir / c.out));
  }
}

// ---------------------------------------------------------------------------
// info and check

struct InfoCase {
  const char* name;
  // Empty for the case that uses the suite's full.zqm; otherwise the name under which the bytes
  // are written.
  const char* file;
  std::vector<uint8_t> bytes;
  // Lines that must appear whole, in any order; info may print others as well.
  std::vector<std::string> lines;
};

TEST_F(ToolFiles, InfoShowsKindTagLayoutAndCounts) {
  // The old files are read without being upgraded, so the tag and layout shown must be those in
  // the file. The counts are also the file's own: the old scenario has 10 weapons, not 200.
  const InfoCase cases[] = {
      {"scenario",
       "",
       {},
       {"kind: zqm", "versionTag: ZQM V2.21", "layoutVersion: 4", "armyUnitsA: 12", "armyUnitsB: 7",
        "terrainTypes: 1000", "weapons: 200", "unitTemplates: 50"}},
      {"old scenario",
       "old.zqm",
       OldScenarioFile("ZQM V2.10", 2),
       {"kind: zqm", "versionTag: ZQM V2.10", "layoutVersion: 2", "fieldWidth: 52",
        "fieldHeight: 33", "armyUnitsA: 3", "armyUnitsB: 2", "terrainTypes: 20", "weapons: 10",
        "unitTemplates: 5"}},
      {"weapons",
       "old.wpn",
       OldWeaponsFile("ZQM V2.20", 3),
       {"kind: wpn", "versionTag: ZQM V2.20", "layoutVersion: 3", "weapons: 30"}},
      {"terrain with the oldest layout",
       "old.trr",
       OldTerrainFile("ZQM V2.10", 0),
       {"kind: trr", "versionTag: ZQM V2.10", "layoutVersion: 0", "terrainTypes: 1000"}},
      {"forces",
       "old.frc",
       OldForcesFile("ZQM V2.00", 1),
       {"kind: frc", "versionTag: ZQM V2.00", "layoutVersion: 1", "unitTemplates: 50"}},
      {"battlefield without tag",
       "old.btt",
       OldBattlefieldFile(1),
       {"kind: btt", "versionTag: (none)", "layoutVersion: 1", "fieldWidth: 47",
        "fieldHeight: 31"}},
      {"placement",
       "old.pla",
       OldArmyFile("ZQM 2.1 Army File", 2),
       {"kind: pla", "versionTag: ZQM 2.1 Army File", "layoutVersion: 2", "armyUnits: 5"}},
      {"rules",
       "old.rlz",
       OldRulesFile(),
       {"kind: rlz", "versionTag: Rules 0.99", "layoutVersion: 1"}},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = Path("full.zqm");
    // The first character of an empty name is the closing zero, so that case keeps the path of
    // full.zqm.
    if (*c.file) {
      path = dir.Path(c.file);
      WriteBytes(path, c.bytes);
    }
    const RunResult r = RunOvtool({"info", path});
    ASSERT_EQ(r.status, 0) << r.err;
    // A newline is put before the output too, so that its first line can match as a whole line. In
    // this way "weapons: 30" does not match "weapons: 300".
    for (const std::string& line : c.lines)
      EXPECT_NE(("\n" + r.out).find("\n" + line + "\n"), std::string::npos) << line << "\n"
                                                                            << r.out;
  }
}

TEST_F(ToolFiles, CheckPassesEveryFileTheEditorWrites) {
  for (const char* name : {"full.zqm", "full.wpn", "part.wpn", "full.trr", "full.frc", "full.btt",
                           "full.arm", "full.pla", "full.plb", "full.rlz"}) {
    SCOPED_TRACE(name);
    const RunResult r = RunOvtool({"check", Path(name)});
    EXPECT_EQ(r.status, 0) << r.err;
    // A good file gives no output at all, so a build can run check and show only what it prints.
    EXPECT_TRUE(r.out.empty() && r.err.empty());
  }
}

TEST_F(ToolFiles, CheckReportsTheFormatMessageAndWhereReadingStopped) {
  for (const char* name :
       {"full.zqm", "full.wpn", "full.trr", "full.frc", "full.btt", "full.pla", "full.rlz"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::vector<uint8_t> bytes = ReadBytes(Path(name));
    // Two thirds in is well past the tag, so the file is recognised and fails while its values are
    // being read.
    const std::size_t cut = bytes.size() * 2 / 3;
    bytes.resize(cut);
    const std::string path = dir.Path(name);
    WriteBytes(path, bytes);
    const RunResult r = RunOvtool({"check", path});
    EXPECT_EQ(r.status, 1);
    // The message must be the first thing on standard error, with the path as given; the offset
    // follows on a later line.
    EXPECT_EQ(r.err.rfind("Error! Not the correct file format: " + path + "\n", 0), 0u) << r.err;
    const std::size_t at = r.err.find("byte offset ");
    ASSERT_NE(at, std::string::npos) << r.err;
    // "byte offset " is 12 characters long, and stoul stops by itself at the first character after
    // the digits.
    const std::size_t offset = std::stoul(r.err.substr(at + 12));
    EXPECT_LE(offset, cut);
    // The offset is where the unfinished value starts, so it may lie somewhat before the cut.
    // Adding 300 on the left avoids a subtraction that could wrap around.
    EXPECT_GT(offset + 300, cut);  // within the value or string that was cut
  }
}

TEST(Check, ExactOffsetsOfDamagedFiles) {
  struct Damaged {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
    std::string where;
  };
  std::vector<uint8_t> rules = OldRulesFile();
  // The tag takes 11 bytes, one for its length and ten of text. Ten settings of 4 bytes bring that
  // to 51, where the eleventh starts, and 2 of its 4 bytes remain. The offset expected is 51, the
  // start of the setting, not 53, the end of the file.
  rules.resize(11 + 4 * 10 + 2);  // ends inside the eleventh setting
  ovtest::ByteFixture emptyName;
  // The tag is 17 characters and a length byte, so the name starts at offset 18. The data is
  // complete here: it is the empty name itself that is refused.
  emptyName.String("ZQM 2.2 Army File").String("").Int(0);
  ovtest::ByteFixture badCount;
  // Nine characters, a length byte and a 4-byte count make 14, which is both the end of the data
  // and the place where the next value should start.
  badCount.String("ZQM V2.21").Int(3);  // cut before the ammo names
  const Damaged cases[] = {
      {"rules cut in a setting", "r.rlz", rules,
       "byte offset 51: unexpected end of data while reading an int"},
      {"army without a name", "a.arm", emptyName.Bytes(), "byte offset 18: an empty army name"},
      {"weapons cut after the count", "w.wpn", badCount.Bytes(), "byte offset 14:"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / c.file, c.bytes);
    const RunResult r = RunOvtool({"check", dir.Path(c.file)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error! Not the correct file format: " + dir.Path(c.file)),
              std::string::npos);
    EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
  }
}

TEST(Check, MissingFileGivesTheFileError) {
  TempDir dir;
  for (const char* name : {"none.zqm", "none.wpn", "none.arm", "none.rlz"}) {
    SCOPED_TRACE(name);
    const RunResult r = RunOvtool({"check", dir.Path(name)});
    EXPECT_EQ(r.status, 1);
    // The whole of standard error is compared, so a missing file must not also be reported as one
    // of the wrong format.
    EXPECT_EQ(r.err, dir.Path(name) + " was not found.\n");
  }
}

TEST_F(ToolFiles, WriteFailureLeavesNothingBehind) {
  TempDir dir;
  // The input is good and the folders on the output path do not exist, so the failure comes at the
  // writing.
  const RunResult r = RunOvtool({"upgrade", Path("full.frc"), dir.Path("no/such/folder.frc")});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.err.empty());
  // Neither the missing folders nor a temporary file may have been made on the way to the failure.
  EXPECT_TRUE(fs::is_empty(dir / ""));
}

}  // namespace
