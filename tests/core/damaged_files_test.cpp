// Every reader against damaged copies of a file it wrote: cut short at (a dense
// sample of) every offset, and with its first string's length inflated. Each must
// end in the format message or read cleanly; none may crash, hang or allocate
// from a length the file cannot hold.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/COVDoc.h"
#include "support/CaseNames.h"

namespace {

using ov::test::PrintTo;

using ovtest::TempFolder;

// One row of the parameter table: how a kind of file is written and read back. Both tests join
// `fileName` to their temporary folder and put "cut-" or "long-" in front of it for the damaged
// copy.
struct Reader {
  const char* name;
  const char* fileName;
  // Writes the valid file with the document's own writer.
  std::function<void(COVDoc&, const std::string&)> write;
  // Reads `path` into the document.
  std::function<void(COVDoc&, ov::FakePlatform&, const std::string&)> read;
  // Must point at a length prefix of a single byte, because the inflation test replaces exactly
  // one byte here.
  std::size_t firstStringAt;  // offset of the file's first string prefix
};

// Puts a message and some units in the document so that the files are not written from a bare one.
// Side B takes its unit templates one further on than side A, 1 to 4 against 0 to 3, so the two
// sides differ.
void FillDocument(COVDoc& doc) {
  doc.fieldWidth = 30;
  doc.fieldHeight = 20;
  doc.battlefield.message.Set(CField::Index(3, 4), "Hold the bridge");
  for (int i = 0; i < 4; ++i) {
    doc.armyUnitsA[i] = std::make_shared<CArmy>(doc.unitTemplates[i], i);
    doc.armyUnitsB[i] = std::make_shared<CArmy>(doc.unitTemplates[i + 1], i + 1);
  }
  doc.armyUnitsA[2]->SetCarrier(0);
  doc.armyUnits = doc.armyUnitsA;
}

std::vector<Reader> Readers() {
  // `OpenModeFile` gets nothing but the path, so the mode has to be set first. It is captured by
  // value because the inner lambda outlives this call.
  auto inMode = [](int mode) {
    return [mode](COVDoc& doc, ov::FakePlatform&, const std::string& path) {
      doc.mode = mode;
      doc.OpenModeFile(path);
    };
  };
  // ASSERT_TRUE needs a function returning void and leaves only this lambda when it fails; the
  // test that called it goes on.
  auto writeInMode = [](int mode) {
    return [mode](COVDoc& doc, const std::string& path) {
      doc.mode = mode;
      ASSERT_TRUE(doc.SaveModeFile(path));
      doc.mode = ov::kModeDraw;
    };
  };
  return {
      {"scenario", "s.zqm",
       [](COVDoc& d, const std::string& p) { ASSERT_TRUE(d.WriteScenario(p)); },
       [](COVDoc& d, ov::FakePlatform&, const std::string& p) { d.ReadScenario(p); }, 192},
      {"weapons", "w.wpn",
       [](COVDoc& d, const std::string& p) { ASSERT_TRUE(d.WriteWeaponsFile(p, 0, 200)); },
       [](COVDoc& d, ov::FakePlatform&, const std::string& p) { d.ReadWeaponsFile(p, 0, 199, 0); },
       0},
      {"terrain", "t.trr",
       [](COVDoc& d, const std::string& p) { ASSERT_TRUE(d.WriteTerrainFile(p, 0, 1000)); },
       [](COVDoc& d, ov::FakePlatform&, const std::string& p) { d.ReadTerrainFile(p, 0, 999, 0); },
       0},
      {"forces", "f.frc",
       [](COVDoc& d, const std::string& p) { ASSERT_TRUE(d.WriteForcesFile(p, 0, 50)); },
       [](COVDoc& d, ov::FakePlatform&, const std::string& p) { d.ReadForcesFile(p, 0, 49, 0); },
       0},
      {"battlefield", "b.btt", writeInMode(0), inMode(0), 4},
      {"army", "a.arm", writeInMode(1), inMode(1), 0},
      {"placement", "a.pla", writeInMode(3), inMode(3), 0},
      {"rules", "r.rlz",
       [](COVDoc& d, const std::string& p) {
         // The cast holds because both tests build the document on a FakePlatform. The answer is
         // queued before the command runs, since the command takes its file name from the dialog.
         ov::FakePlatform& fake = static_cast<ov::FakePlatform&>(d.dialogs());
         fake.fileAnswers.push_back(p);
         d.OnRulesSaveAs();
       },
       [](COVDoc& d, ov::FakePlatform& fake, const std::string& p) {
         fake.fileAnswers.push_back(p);
         d.OnRulesLoad();
       },
       0},
  };
}

// On Linux this is the peak resident size in kilobytes. A peak does not fall when memory is freed,
// so a difference of two calls shows a large allocation even after its release.
long MaxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class DamagedFiles : public testing::TestWithParam<Reader> {};

// One document takes all the cuts in turn, so a read that failed must leave it fit for the next
// read and for the whole file at the end.
TEST_P(DamagedFiles, EveryCutGivesTheFormatMessage) {
  const Reader& r = GetParam();
  TempFolder folder;
  ov::FakePlatform platform;
  COVDoc doc(platform, folder.path().string());
  FillDocument(doc);
  const std::string valid = folder / r.fileName;
  r.write(doc, valid);
  const std::vector<uint8_t> bytes = ovtest::ReadBytes(valid);
  ASSERT_FALSE(bytes.empty());

  const std::string cut = folder / (std::string("cut-") + r.fileName);
  // Files under 3000 bytes are cut at each offset; one of 30000 bytes gets a stride of 20.
  const std::size_t stride = std::max<std::size_t>(1, bytes.size() / 1500);
  // The first and last 64 offsets or so are taken one by one. With 30000 bytes the steps of 20 run
  // from 64 to 29944, then single steps follow. Offset 0 is the empty file, and the full length is
  // left out because it is no cut.
  for (std::size_t n = 0; n < bytes.size(); n += (n < 64 || bytes.size() - n < 64) ? 1 : stride) {
    ovtest::WriteBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
    platform.ClearRecords();
    r.read(doc, platform, cut);
    // Stops the test here on a wrong count, as the next line indexes the first message.
    ASSERT_EQ(platform.messages.size(), 1u) << r.name << " cut at " << n;
    EXPECT_EQ(platform.messages[0], COVDoc::FormatErrorText(cut)) << r.name << " cut at " << n;
  }
  // The whole file still reads cleanly after all that.
  platform.ClearRecords();
  r.read(doc, platform, valid);
  EXPECT_TRUE(platform.messages.empty()) << r.name;
}

TEST_P(DamagedFiles, InflatedStringLengthsNeverAllocateWhatIsNotThere) {
  const Reader& r = GetParam();
  TempFolder folder;
  ov::FakePlatform platform;
  COVDoc doc(platform, folder.path().string());
  FillDocument(doc);
  const std::string valid = folder / r.fileName;
  r.write(doc, valid);
  const std::vector<uint8_t> bytes = ovtest::ReadBytes(valid);
  ASSERT_LT(r.firstStringAt, bytes.size());
  const std::size_t oldPrefixEnd = r.firstStringAt + 1;  // every first string here is short
  // Below 0xFF the prefix is one byte, which makes `oldPrefixEnd` right; the longer prefixes in
  // the table below all start with 0xFF.
  ASSERT_LT(bytes[r.firstStringAt], 0xFF);

  struct Inflation {
    uint64_t length;
    std::vector<uint8_t> prefix;
  };
  const Inflation inflations[] = {
      {255, {0xFF, 0xFF, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {1ull << 31, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}},
      {0xFFFFFFFFull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  // Taken after the valid file is written and loaded into `bytes`, so that work is not charged to
  // the reads.
  const long before = MaxResidentKilobytes();
  for (const Inflation& inf : inflations) {
    // Bytes before the string, the new prefix, then the old text and all that followed it: only
    // the length is wrong.
    std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + r.firstStringAt);
    damaged.insert(damaged.end(), inf.prefix.begin(), inf.prefix.end());
    damaged.insert(damaged.end(), bytes.begin() + oldPrefixEnd, bytes.end());
    const std::string path = folder / (std::string("long-") + r.fileName);
    ovtest::WriteBytes(path, damaged);
    platform.ClearRecords();
    r.read(doc, platform, path);
    // Bytes left after the new prefix. With the string at offset 0 of a 1000-byte file, a
    // three-byte prefix gives 1002 bytes and 999 remaining, so 255 fits and 65535 does not.
    const std::size_t remaining = damaged.size() - r.firstStringAt - inf.prefix.size();
    if (inf.length > remaining) {
      ASSERT_EQ(platform.messages.size(), 1u) << r.name << " length " << inf.length;
      EXPECT_EQ(platform.messages[0], COVDoc::FormatErrorText(path));
    } else {
      // A length the file can hold is read as text; what follows decides the rest.
      EXPECT_LE(platform.messages.size(), 1u) << r.name << " length " << inf.length;
    }
  }
  // The bound is 64 MB, far below the 2 GB that a buffer filled for the length 1 << 31 would add.
  EXPECT_LT(MaxResidentKilobytes() - before, 64 * 1024) << r.name;
}

INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedFiles, testing::ValuesIn(Readers()),
                         ov::test::CaseName());

}  // namespace
