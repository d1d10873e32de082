// Saving never spoils the file it replaces: every writer, with writes made to
// fail part-way and with a folder that cannot be written. And the Rules menu's
// two commands, whose file is written and read back exactly.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "ByteFixture.h"
#include "DocFiles.h"
#include "FakePlatform.h"
#include "files/FileAccess.h"
#include "model/COVDoc.h"
#include "support/StepChecks.h"
#include "values/RuleSettings.h"

namespace {

using ovtest::ByteFixture;
using ovtest::TempFolder;
namespace fs = std::filesystem;

// Makes writes fail after `n` bytes while it lives.
class FailingWrites {
 public:
  // The limit is set through a free function, not on a document, so it reaches whichever writer
  // runs while this object lives. The destructor puts back -1, which lifts the limit, so keep the
  // object in an inner scope: a write made before that scope closes would still fail.
  explicit FailingWrites(long long n) { ov::SetSaveFailureForTesting(n); }
  ~FailingWrites() { ov::SetSaveFailureForTesting(-1); }
};

// Makes a folder unwritable while it lives. Permissions do not stop the
// superuser, so the folder is then made immutable as well where the system
// allows it. `locked()` says whether anything could be done.
class LockedFolder {
 public:
  // Locking goes in steps: take away the write permission, probe, add the immutable flag if the
  // probe still got through, then probe again. The last probe decides `locked_`, so a system where
  // neither step works is reported and not assumed to be locked.
  explicit LockedFolder(const fs::path& dir) : dir_(dir) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec);
    if (Writable()) SetImmutable(true);
    locked_ = !Writable();
  }
  // The order matters: Linux refuses permission changes on an immutable folder, so the flag has to
  // go first. The write permission must come back or the files in the folder could not be removed.
  // The `error_code` form is used because an exception leaving a destructor would end the program.
  ~LockedFolder() {
    if (immutable_) SetImmutable(false);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  bool locked() const { return locked_; }

 private:
  // Tries a real write, since permission bits say nothing about what the superuser may do. The
  // probe file is removed again so that it does not show up in the folder listings the tests
  // compare.
  bool Writable() const {
    const fs::path probe = dir_ / "probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
  }
  // Reads the present flags and changes one bit, so the folder's other attributes survive.
  // `immutable_` follows the flag only when the system accepted the change; any failure leaves it
  // as it was, and the constructor's second probe then tells the truth. Elsewhere than on Linux
  // this does nothing.
  void SetImmutable(bool on) {
#if defined(__linux__) && defined(FS_IOC_SETFLAGS)
    // A folder cannot be opened for writing, and the flag calls work on a read-only descriptor.
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
    }
    ::close(fd);
#else
    (void)on;
#endif
  }
  fs::path dir_;
  bool locked_ = false;
  // True while this object's own flag is on the folder, so the destructor does not touch the
  // attribute when the permissions alone were enough.
  bool immutable_ = false;
};

// One way of writing a file from the document: true when it says it succeeded.
struct Writer {
  // Shown in the trace, to tell which row of the table failed.
  const char* name;
  // A plain file name inside the test's temporary folder. The tests compare it with the whole
  // folder listing, so a writer that leaves a second file behind fails.
  const char* file;
  std::function<bool(COVDoc&, ov::FakePlatform&, const std::string&)> write;
};

// Both folder tests run over this table, so a new way of saving is covered by adding a row. A row
// must report failure by returning false and must raise exactly one message when it fails.
const Writer kWriters[] = {
    {"weapons", "a.wpn",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       // The numbers span the full table, here 200 weapons; the terrain and forces rows do the
       // same with 1000 and 50.
       return d.WriteWeaponsFile(p, 0, 200);
     }},
    {"terrain", "a.trr",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       return d.WriteTerrainFile(p, 0, 1000);
     }},
    {"forces", "a.frc",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       return d.WriteForcesFile(p, 0, 50);
     }},
    {"scenario", "a.zqm",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) { return d.WriteScenario(p); }},
    {"battlefield", "a.btt",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       // `SaveModeFile` picks what to write from the mode, so the mode has to be set before the
       // call. The army and placement rows depend on this too.
       d.mode = ov::kModeDraw;
       return d.SaveModeFile(p);
     }},
    {"army", "a.arm",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       d.mode = ov::kModePickArmyA;
       return d.SaveModeFile(p);
     }},
    {"placement B", "a.plb",
     [](COVDoc& d, ov::FakePlatform&, const std::string& p) {
       d.mode = ov::kModePlaceArmyB;
       return d.SaveModeFile(p);
     }},
    {"rules", "a.rlz",
     [](COVDoc& d, ov::FakePlatform& platform, const std::string& p) {
       // The command takes its path from the file dialog, so the answer is queued first. It hands
       // back no result here, so success is read from the message count staying the same;
       // comparing counts also works when older messages are still in the list.
       platform.fileAnswers.push_back(p);
       const std::size_t before = platform.messages.size();
       d.OnRulesSaveAs();
       return platform.messages.size() == before;
     }},
};

// Gives the army writers something to write. The working army receives side A's slots, so both
// point at the same three units.
void GiveTheArmiesUnits(COVDoc& d) {
  for (int i = 0; i < 3; ++i) {
    d.armyUnitsA[i] = std::make_shared<CArmy>();
    d.armyUnitsA[i]->fieldX = i;
    d.armyUnitsB[i] = std::make_shared<CArmy>();
  }
  d.armyUnits = d.armyUnitsA;
}

// Each writer first makes a whole file to learn its size, then is stopped at several places over
// an existing file, and at last runs unhindered over that same file.
TEST(Saving, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    TempFolder dir;
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    GiveTheArmiesUnits(d);
    const std::string path = dir / w.file;
    const std::vector<uint8_t> old = {'o', 'l', 'd', 0, 1, 2, 3};
    ovtest::WriteBytes(path, old);
    // The size of a whole write, to fail at its start, middle and last byte.
    ASSERT_TRUE(w.write(d, p, dir / "whole"));
    // The limits depend on this size: for a file of 100 bytes they are 0, 1, 50 and 99. `size - 1`
    // is the largest limit that must still fail, and it catches a writer that ignores an error on
    // its last bytes.
    const long long size = static_cast<long long>(fs::file_size(dir / "whole"));
    // Removed so that the listings below can expect a single file.
    fs::remove(dir / "whole");
    for (long long n : {0LL, 1LL, size / 2, size - 1}) {
      SCOPED_TRACE("fail after " + std::to_string(n) + " of " + std::to_string(size));
      p.messages.clear();
      {
        FailingWrites failing(n);
        EXPECT_FALSE(w.write(d, p, path));
      }
      EXPECT_EQ(ovtest::ReadBytes(path), old);
      EXPECT_EQ(p.messages.size(), 1u);
      EXPECT_EQ(dir.Files(), std::vector<std::string>{w.file});  // no temporary file left
    }
    // With writes working again the file is replaced whole.
    p.messages.clear();
    EXPECT_TRUE(w.write(d, p, path));
    EXPECT_TRUE(p.messages.empty());
    // The same length as the measured file shows that nothing of the old content is left at the
    // end and nothing is missing.
    EXPECT_EQ(static_cast<long long>(fs::file_size(path)), size);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{w.file});
  }
}

TEST(Saving, AFolderThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    TempFolder dir;
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    GiveTheArmiesUnits(d);
    const std::string path = dir / w.file;
    const std::vector<uint8_t> old = {'k', 'e', 'e', 'p'};
    ovtest::WriteBytes(path, old);
    {
      // The lock ends with this block, before the folder is listed and cleared away.
      LockedFolder lock(dir.path());
      // Skipping leaves the whole test, not just this writer; the lock's destructor still runs on
      // the way out.
      if (!lock.locked()) GTEST_SKIP() << "this system lets the test write into any folder";
      EXPECT_FALSE(w.write(d, p, path));
      EXPECT_EQ(p.messages.size(), 1u);
      // And a new file there is not made either.
      p.messages.clear();
      EXPECT_FALSE(w.write(d, p, dir / ("new-" + std::string(w.file))));
      EXPECT_EQ(p.messages.size(), 1u);
    }
    EXPECT_EQ(ovtest::ReadBytes(path), old);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{w.file});
  }
}

TEST(Saving, FailuresAreReportedInTheCommandsOwnWords) {
  TempFolder dir;
  ov::FakePlatform p;
  COVDoc d(p, dir.path().string());
  const std::string path = dir / "a.wpn";
  {
    FailingWrites failing(3);
    d.WriteWeaponsFile(path, 0, 200);
  }
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_NE(p.messages[0].find(path), std::string::npos) << p.messages[0];
  // There was no file before, so a failed write must not leave a partial one under the final name.
  EXPECT_FALSE(fs::exists(path));

  p.messages.clear();
  const std::string rules = dir / "r.rlz";
  p.fileAnswers.push_back(rules);
  {
    FailingWrites failing(3);
    d.OnRulesSaveAs();
  }
  EXPECT_EQ(p.messages, std::vector<std::string>{"Could not write " + rules});
  // The name is remembered only once the write has succeeded, so a failure does not make the
  // document point at a file that was never made.
  EXPECT_TRUE(d.rulesFileName.empty());

  // A folder in the file's place cannot be replaced.
  p.messages.clear();
  fs::create_directory(dir / "folder.zqm");
  EXPECT_FALSE(d.WriteScenario(dir / "folder.zqm"));
  EXPECT_EQ(p.messages.size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir / "folder.zqm"));
}

// ---- The rules file ----------------------------------------------------------------

// The rules file of `rules`, built from the settings in file order.
std::vector<uint8_t> RulesBytes(const ov::RuleSettings& rules,
                                const std::string& tag = "Rules 1.00") {
  // Settings are counted from 1 here, hence `n - 1` as the index. The whole numbers are split, 1
  // to 62 and 63 to 70, by the two named texts, so the remaining texts start at 3.
  ByteFixture f;
  f.String(tag);
  for (std::size_t n = 1; n <= 62; ++n) f.Int(ov::IntSetting(rules, n - 1));
  f.String(rules.waterText).String(rules.boatText);
  for (std::size_t n = 63; n <= 70; ++n) f.Int(ov::IntSetting(rules, n - 1));
  for (std::size_t n = 3; n <= 21; ++n) f.String(ov::TextSetting(rules, n - 1));
  return f.Bytes();
}

// Gives the whole-number settings different values, so two swapped fields show up: setting 3
// becomes 2 * 1001 - 30000 = -27998. The first two hold the extremes of 32 bits. The texts include
// an empty one and one of 300 characters, more than a single length byte can count.
void Scramble(ov::RuleSettings& r) {
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    ov::IntSetting(r, i) = i == 0   ? INT32_MIN
                           : i == 1 ? INT32_MAX
                                    : static_cast<int32_t>(i * 1001 - 30000);
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    ov::TextSetting(r, i) = i == 3   ? ""
                            : i == 4 ? std::string(300, 'x')
                                     : "Said " + std::to_string(i);
}

class RulesCommandsTest : public ::testing::Test {
 protected:
  // The document is built from the folder and the platform, so both must be declared before it.
  TempFolder dir;
  ov::FakePlatform platform;
  COVDoc doc{platform, dir.path().string()};
};

TEST_F(RulesCommandsTest, ANewDocumentsRulesFile) {
  const std::string path = dir / "ZQMRules.rlz";
  platform.fileAnswers.push_back(path);
  doc.OnRulesSaveAs();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(doc.rulesFileName, path);
  const std::vector<uint8_t> bytes = ovtest::ReadBytes(path);
  // 0x0A is the tag's length, 10, followed by its characters. The last four bytes are setting 1,
  // the number 90 with its low byte first.
  const std::vector<uint8_t> start = {0x0A, 'R', 'u', 'l',  'e', 's', ' ', '1',
                                      '.',  '0', '0', 0x5A, 0,   0,   0};
  EXPECT_EQ(ovtest::Prefix(bytes, start.size()), start);
  EXPECT_EQ(bytes, RulesBytes(ov::RuleSettings()));
  // The sum is 520: 11 for the tag, 248 and 32 for the numbers, 11 for the two short texts with
  // their length bytes, then 19 length bytes and 199 characters.
  EXPECT_EQ(bytes.size(), 11u + 62 * 4 + 6 + 5 + 8 * 4 + 19 + 199);  // 199 characters in S3-S21
}

TEST_F(RulesCommandsTest, ARulesFileIsReadBackExactly) {
  Scramble(doc);
  const std::string path = dir / "mine.rlz";
  platform.fileAnswers.push_back(path);
  doc.OnRulesSaveAs();
  // The file is checked against independently built bytes before it is read back, since a writer
  // and a reader that share the same mistake would still agree with each other.
  EXPECT_EQ(ovtest::ReadBytes(path), RulesBytes(doc));

  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  p.fileAnswers.push_back(path);
  back.OnRulesLoad();
  EXPECT_TRUE(p.messages.empty());
  EXPECT_EQ(back.rulesFileName, path);
  for (std::size_t i = 0; i < ov::kIntSettingCount; ++i)
    EXPECT_EQ(ov::IntSetting(back, i), ov::IntSetting(doc, i)) << "setting " << i + 1;
  for (std::size_t i = 0; i < ov::kTextSettingCount; ++i)
    EXPECT_EQ(ov::TextSetting(back, i), ov::TextSetting(doc, i)) << "text " << i + 1;
  EXPECT_EQ(p.updateAllViewsCount, 0);
}

TEST_F(RulesCommandsTest, AnyVersionStringLoadsTheSameWay) {
  ov::RuleSettings file;
  Scramble(file);
  for (const char* tag : {"Rules 2.00", "", "something else entirely"}) {
    SCOPED_TRACE(tag);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    const std::string path = dir / "other.rlz";
    ovtest::WriteBytes(path, RulesBytes(file, tag));
    p.fileAnswers.push_back(path);
    d.OnRulesLoad();
    EXPECT_TRUE(p.messages.empty());
    // Setting 1 is the one `Scramble` sets to `INT32_MIN`, so this value can only have come from
    // the file.
    EXPECT_EQ(d.gasStrength, INT32_MIN);
    EXPECT_EQ(d.mechanicalText, file.mechanicalText);
  }
}

TEST_F(RulesCommandsTest, AFileThatEndsEarlyKeepsWhatWasRead) {
  ov::RuleSettings file;
  Scramble(file);
  const std::vector<uint8_t> whole = RulesBytes(file);
  struct Case {
    // Bytes of the file that are kept.
    std::size_t cut;
    // How many leading whole-number settings must come from the file; the others must keep their
    // defaults. A number cut in half does not count: 11 + 42 bytes hold ten numbers and two bytes
    // of the eleventh.
    std::size_t intsRead;
  };
  // The tag is 11 bytes; cut after 10 ints, inside the 11th, and in the texts.
  for (Case c : {Case{0, 0}, Case{11 + 40, 10}, Case{11 + 42, 10}, Case{whole.size() - 1, 70}}) {
    SCOPED_TRACE(c.cut);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    const std::string path = dir / "cut.rlz";
    ovtest::WriteBytes(path, ovtest::Prefix(whole, c.cut));
    p.fileAnswers.push_back(path);
    d.OnRulesLoad();
    EXPECT_EQ(p.messages, std::vector<std::string>{"Error! Not the correct file format: " + path});
    // A damaged rules file still becomes the remembered file, unlike one that cannot be opened at
    // all.
    EXPECT_EQ(d.rulesFileName, path);
    const ov::RuleSettings defaults;
    for (std::size_t i = 0; i < 62; ++i)
      EXPECT_EQ(ov::IntSetting(d, i), ov::IntSetting(i < c.intsRead ? file : defaults, i)) << i;
  }
}

TEST_F(RulesCommandsTest, DialogsCancelAndAMissingFile) {
  // No answer is queued, so both dialogs count as cancelled.
  doc.OnRulesLoad();
  doc.OnRulesSaveAs();
  ASSERT_EQ(platform.fileRequests.size(), 2u);
  for (const auto& r : platform.fileRequests) {
    EXPECT_EQ(r.defaultExtension, "rlz");
    EXPECT_EQ(r.filter, "Kestrava Rules File (*.rlz) | *.rlz; ||");
    EXPECT_EQ(r.initialName, "ZQMRules.rlz");
  }
  EXPECT_FALSE(platform.fileRequests[0].save);
  EXPECT_TRUE(platform.fileRequests[1].save);
  EXPECT_TRUE(doc.rulesFileName.empty());
  EXPECT_TRUE(dir.Files().empty());
  EXPECT_TRUE(platform.messages.empty());

  // Both dialogs start at the whole remembered path.
  doc.rulesFileName = "C:\\rules\\old.rlz";
  doc.OnRulesLoad();
  doc.OnRulesSaveAs();
  EXPECT_EQ(platform.fileRequests[2].initialName, "C:\\rules\\old.rlz");
  EXPECT_EQ(platform.fileRequests[3].initialName, "C:\\rules\\old.rlz");

  const std::string missing = dir / "missing.rlz";
  platform.fileAnswers.push_back(missing);
  doc.gasStrength = 12;
  ov::test::Arranged(doc);
  doc.OnRulesLoad();
  EXPECT_EQ(platform.messages, std::vector<std::string>{"Could not load " + missing});
  // A file that cannot be opened changes neither the remembered name nor any setting checked here.
  EXPECT_EQ(doc.rulesFileName, "C:\\rules\\old.rlz");
  EXPECT_EQ(doc.gasStrength, 12);
}

}  // namespace
