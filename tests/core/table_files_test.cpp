// Weapons, terrain and forces files: reading whole tables and ranges of them,
// the old layouts, damaged and missing files, writing, and the menu commands.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ByteFixture.h"
#include "DocFiles.h"
#include "FakePlatform.h"
#include "model/CArchive.h"
#include "model/COVDoc.h"

namespace {

using ovtest::ByteFixture;
using ovtest::TempFolder;

// Gives the bytes that a record's own Store writes, so expected files can be built from records
// without repeating their field order. It works for the three table types because each has a Store
// that takes a CArchive.
template <class Record>
std::vector<uint8_t> Stored(const Record& r) {
  CArchive ar;
  r.Store(ar);
  return ar.TakeBytes();
}

// The name carries the record's number in the file, so after an import the name found in a slot
// tells which record landed there.
std::string FileName(int record) { return "File#" + std::to_string(record); }

// ---- Weapons files ---------------------------------------------------------------

struct WeaponsFile {
  // The order of these members matters: the test of the old files fills them by position, as tag,
  // layout, withCount, records and count.
  std::string tag = "ZQM V2.21";
  int layout = 4;
  bool withCount = true;
  int records = 200;
  std::optional<int32_t> count;  // stored instead of `records`
  int shots = 24;
  int effects = 12;

  // Record r is named File#r, has damageStrength r and icon (r, 1000 + r); with
  // `unsetIcons` every third record has no icon.
  std::vector<uint8_t> Bytes(bool unsetIcons = false) const {
    // The order is the file format: tag, record count where the version has one, eight ammo names,
    // then the shot and effect texts, each group led by its own count, and last the records. A
    // text group of another length moves the records, so the counts must match what follows them.
    ByteFixture f;
    f.String(tag);
    if (withCount) f.Int(count.value_or(records));
    for (int i = 0; i < 8; ++i) f.String("FileAmmo" + std::to_string(i));
    f.Int(shots);
    for (int i = 0; i < shots; ++i) f.String("FileShot" + std::to_string(i));
    f.Int(effects);
    for (int i = 0; i < effects; ++i) f.String("FileEffect" + std::to_string(i));
    for (int r = 0; r < records; ++r) {
      // With unsetIcons, records 0, 3, 6 and so on store -1 for both coordinates, while record 4
      // stores (4, 1004).
      const bool unset = unsetIcons && r % 3 == 0;
      ovtest::AppendWeapon(f, layout, FileName(r), static_cast<uint8_t>(r), unset ? -1 : r,
                           unset ? -1 : 1000 + r);
    }
    return f.Bytes();
  }
};

// Also the base of the terrain and forces fixtures, which use the same folder, platform and
// document. The document is built from the other two, so it must stay declared last.
class WeaponsFileTest : public ::testing::Test {
 protected:
  // The default name is shared, so tests that loop over cases count on each write replacing the
  // file before it. Pass another name when two files must exist together.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "w.wpn") {
    std::string path = dir / name;
    ovtest::WriteBytes(path, bytes);
    return path;
  }
  TempFolder dir;
  ov::FakePlatform platform;
  COVDoc doc{platform, dir.path().string()};
};

// The last slot of a range is inclusive, so 0 to 199 asks for the whole table. The old tags imply
// 50 records: slots 0 to 49 are replaced and the others keep their empty names. Getting fewer
// records than slots asked for gives no message here.
TEST_F(WeaponsFileTest, OldFilesHoldFiftyRecordsWithoutACount) {
  struct Case {
    const char* tag;
    int layout;
  };
  for (Case c : {Case{"ZQM V2.00", 1}, Case{"ZQM V2.10", 2}}) {
    SCOPED_TRACE(c.tag);
    // A fresh platform and document per case keep messages and filled slots of one case out of the
    // next.
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    WeaponsFile file{c.tag, c.layout, false, 50, std::nullopt};
    d.weaponsImportRange = {0, 199, 0};
    d.ReadWeaponsFile(Write(file.Bytes()), 0, 199, 0);
    EXPECT_TRUE(p.messages.empty());
    for (int s = 0; s < 200; ++s) {
      const CWeapons& w = d.weapons[s];
      if (s < 50) {
        EXPECT_EQ(w.name, FileName(s));
        EXPECT_EQ(w.damageStrength, s);
        EXPECT_EQ(w.longRange, 14);            // present from layout 1
        EXPECT_EQ(w.minDamagePerSquare, 102);  // the plain 2 comes back biased
        EXPECT_EQ(w.jamChance, c.layout >= 2 ? 7 : 0);
      } else {
        EXPECT_EQ(w.name, "EmptyWeaponSlot#" + std::to_string(s));
      }
      // The old layouts hold no icon: every slot ends at its default place.
      EXPECT_EQ(w.IconPosition(), CWeapons::DefaultIconPosition(s)) << s;
    }
    EXPECT_EQ(d.ammoTypeNames[7], "FileAmmo7");
    EXPECT_EQ(d.shotDescriptions[23], "FileShot23");
    EXPECT_EQ(d.effectDescriptions[11], "FileEffect11");
  }
}

// File records are taken in order, starting after the skipped ones, and go into slots first to
// last. With slots 10 to 12 and skip 5, records 5, 6 and 7 arrive; record 6 has no icon, so slot
// 11 gets its default place. A skip above 199 is held at 199, so at most one record remains from a
// full file. A read that cannot fill the range stops where the table or the records end and leaves
// both unset icons and the import range alone.
TEST_F(WeaponsFileTest, ImportRangesPutFileRecordsIntoChosenSlots) {
  struct Case {
    const char* name;
    int first, last, skip;
    int records;      // records in the file
    int firstRecord;  // the file record that reaches slot `first`
    int slotsFilled;
    bool endsNormally;  // the range is reset and unset icons get defaults
  };
  const Case cases[] = {
      {"whole table", 0, 199, 0, 200, 0, 200, true},
      {"three slots after a skip", 10, 12, 5, 200, 5, 3, true},
      {"last five slots", 195, 199, 0, 200, 0, 5, true},
      {"range past the table ends early", 190, 210, 0, 200, 0, 10, false},
      {"skip of 250 counts as 199", 0, 0, 250, 200, 199, 1, true},
      {"skip of 250, two slots, runs out of records", 0, 1, 250, 200, 199, 1, false},
      {"thirty records into the whole table", 0, 199, 0, 30, 0, 30, false},
      {"a first slot after the table reads nothing", 200, 205, 0, 200, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    WeaponsFile file;
    // The short file also covers the older tag with layout 3. Its record count is stored in the
    // header just as in the newest version, so withCount stays true.
    file.tag = c.records == 200 ? "ZQM V2.21" : "ZQM V2.20";
    file.layout = c.records == 200 ? 4 : 3;
    file.records = c.records;
    d.weaponsImportRange = {c.first, c.last, c.skip};
    d.ReadWeaponsFile(Write(file.Bytes(true)), c.first, c.last, c.skip);
    // Running out of records is no format error for weapons, whose header says how many there are.
    // Terrain and forces files carry no such count, and there the same situation gives the
    // message.
    EXPECT_TRUE(p.messages.empty());
    for (int s = 0; s < 200; ++s) {
      const CWeapons& w = d.weapons[s];
      const bool filled = s >= c.first && s < c.first + c.slotsFilled;
      // Only meaningful for filled slots, so it must not be used before the check below: for slots
      // before the first it can be negative. With first 10 and firstRecord 5, slot 12 holds record
      // 7.
      const int r = c.firstRecord + (s - c.first);
      if (!filled) {
        EXPECT_EQ(w.name, "EmptyWeaponSlot#" + std::to_string(s)) << s;
        EXPECT_EQ(w.IconPosition(), CWeapons::DefaultIconPosition(s)) << s;
        continue;
      }
      EXPECT_EQ(w.name, FileName(r)) << s;
      if (r % 3 != 0)
        EXPECT_EQ(w.IconPosition(), (CPoint{r, 1000 + r})) << s;
      else if (c.endsNormally)
        EXPECT_EQ(w.IconPosition(), CWeapons::DefaultIconPosition(s)) << s;
      else  // a read that ends early defaults nothing
        EXPECT_TRUE(w.IconPositionUnset()) << s;
    }
    // The reset to the full table happens only after a normal end. For slots 190 to 210 the read
    // stops after slot 199, so the range keeps 190 and 210.
    const ov::ImportRange expected =
        c.endsNormally ? ov::ImportRange{0, 199, 0} : ov::ImportRange{c.first, c.last, c.skip};
    EXPECT_EQ(d.weaponsImportRange.first, expected.first);
    EXPECT_EQ(d.weaponsImportRange.last, expected.last);
    EXPECT_EQ(d.weaponsImportRange.skip, expected.skip);
    // The texts come from the file whatever the range.
    EXPECT_EQ(d.ammoTypeNames[0], "FileAmmo0");
    EXPECT_EQ(d.shotDescriptions[0], "FileShot0");
  }
}

// The table has room for 24 shot and 12 effect texts. With counts 3 and 0 only three shot texts
// change and the others stay built-in; with 25 and 13 one text of each kind has no place and must
// still be consumed.
TEST_F(WeaponsFileTest, DescriptionCountsReplaceOnlyWhatTheFileHolds) {
  struct Case {
    int shots, effects;
  };
  for (Case c : {Case{3, 0}, Case{25, 13}, Case{40, 30}}) {
    SCOPED_TRACE(std::to_string(c.shots) + " shots, " + std::to_string(c.effects) + " effects");
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    WeaponsFile file;
    file.records = 4;
    file.shots = c.shots;
    file.effects = c.effects;
    d.ReadWeaponsFile(Write(file.Bytes()), 0, 3, 0);
    EXPECT_TRUE(p.messages.empty());
    for (int i = 0; i < ov::kShotDescriptions; ++i)
      EXPECT_EQ(d.shotDescriptions[i],
                i < c.shots ? "FileShot" + std::to_string(i) : d.builtinShotDescriptions[i]);
    for (int i = 0; i < ov::kEffectDescriptions; ++i)
      EXPECT_EQ(d.effectDescriptions[i],
                i < c.effects ? "FileEffect" + std::to_string(i) : d.builtinEffectDescriptions[i]);
    // Surplus texts are read past, so the records after them still line up.
    EXPECT_EQ(d.weapons[3].name, FileName(3));
  }
}

TEST_F(WeaponsFileTest, AnUnknownTagReadsTheTextsButNoRecords) {
  WeaponsFile file;
  file.tag = "ZQM V9.99";
  // For an unknown tag the reader expects the ammo names straight after the tag. A count written
  // here would be taken for the start of the first name and shift the texts.
  file.withCount = false;
  file.records = 5;
  doc.weaponsImportRange = {0, 199, 0};
  doc.ReadWeaponsFile(Write(file.Bytes()), 0, 199, 0);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(doc.ammoTypeNames[3], "FileAmmo3");
  EXPECT_EQ(doc.weapons[0].name, "EmptyWeaponSlot#0");
  // No records were loaded, so the read ended early: the range stays.
  EXPECT_EQ(doc.weaponsImportRange.last, 199);
}

// Reading changes the document as it goes, with no rollback: records read in full before the
// damage stay in their slots, and the message comes on top of that.
TEST_F(WeaponsFileTest, DamagedFilesGiveTheFormatMessageAndKeepWhatWasRead) {
  WeaponsFile file;
  file.records = 10;
  const std::vector<uint8_t> whole = file.Bytes();
  // Where record 4 starts: the header, then four records of equal size.
  ByteFixture one;
  // The sample must be as long as the real records. This holds because records 0 to 9 have
  // one-digit names; an eleventh, named File#10, would be a byte longer and make the header size
  // below wrong.
  ovtest::AppendWeapon(one, 4, FileName(0), 0, 0, 1000);
  const std::size_t recordSize = one.Size();
  const std::size_t header = whole.size() - 10 * recordSize;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int slotsReplaced;
  };
  // The two cuts lie on either side of the first record: 5 bytes before the header ends, so no
  // record is reached, and 9 bytes into record 4, so records 0 to 3 are complete. The last file
  // announces a string of 200 bytes and then stops.
  const Case cases[] = {
      {"empty file", {}, 0},
      {"not an archive", {'h', 'e', 'l', 'l', 'o', '\n'}, 0},
      {"cut in the texts", ovtest::Prefix(whole, header - 5), 0},
      {"cut inside record 4", ovtest::Prefix(whole, header + 4 * recordSize + 9), 4},
      {"string longer than the file", ByteFixture().String("ZQM V2.21").Int(1).Byte(200).Bytes(),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.weaponsImportRange = {0, 9, 0};
    const std::string path = Write(c.bytes);
    d.ReadWeaponsFile(path, 0, 9, 0);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0], "Error! Not the correct file format: " + path);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(d.weapons[s].name,
                s < c.slotsReplaced ? FileName(s) : "EmptyWeaponSlot#" + std::to_string(s));
    // Slot 5 lies after the cut record, so nothing may have reached it.
    EXPECT_EQ(d.weapons[5].name, "EmptyWeaponSlot#5");
    // The 9 set before the read differs from the 199 of a reset, so a reset would show.
    EXPECT_EQ(d.weaponsImportRange.last, 9);  // not reset
  }
}

TEST_F(WeaponsFileTest, WritingGivesTheNewestLayoutAndReadsBack) {
  for (int i = 0; i < 200; ++i) {
    doc.weapons[i].name = "Gun " + std::to_string(i);
    doc.weapons[i].ammo = 3 * i;
    doc.weapons[i].iconX = i;
  }
  doc.ammoTypeNames[2] = "Darts";
  doc.shotDescriptions[4] = "Fires Darts";
  doc.effectDescriptions[5] = "Sticks";
  const std::string path = dir / "out.wpn";
  // The writer takes an exclusive end, so 0 and 200 mean the whole table. The reader takes an
  // inclusive last slot, hence the 199 when the file is read back below. Passing the same pair to
  // both would lose or add a slot.
  ASSERT_TRUE(doc.WriteWeaponsFile(path, 0, 200));

  ByteFixture expect;
  expect.String("ZQM V2.21").Int(200);
  for (const auto& n : doc.ammoTypeNames) expect.String(n);
  expect.Int(24);
  for (const auto& s : doc.shotDescriptions) expect.String(s);
  expect.Int(12);
  for (const auto& s : doc.effectDescriptions) expect.String(s);
  std::vector<uint8_t> bytes = expect.Bytes();
  // The header is spelled out by hand, but the records come from their own Store, so this
  // comparison checks their number and order. The read back below shows that Load agrees with
  // Store.
  for (const CWeapons& w : doc.weapons) {
    std::vector<uint8_t> r = Stored(w);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  EXPECT_EQ(ovtest::ReadBytes(path), bytes);

  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  back.ReadWeaponsFile(path, 0, 199, 0);
  EXPECT_TRUE(p.messages.empty());
  EXPECT_EQ(back.weapons, doc.weapons);
  EXPECT_EQ(back.ammoTypeNames, doc.ammoTypeNames);
  EXPECT_EQ(back.shotDescriptions, doc.shotDescriptions);
  EXPECT_EQ(back.effectDescriptions, doc.effectDescriptions);
}

// The bounds are clipped before the count is stored: -5 to 300 becomes 0 to 200 with 200 records.
// An end before the start, as in 150 to 100, still writes a complete header with count 0 and
// reports success.
TEST_F(WeaponsFileTest, SaveRangesAreWrittenAndClippedToTheTable) {
  struct Case {
    int first, end;
    int storedFirst, storedCount;
  };
  for (Case c : {Case{10, 20, 10, 10}, Case{-5, 300, 0, 200}, Case{150, 100, 150, 0}}) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.end));
    const std::string path = dir / "range.wpn";
    ASSERT_TRUE(doc.WriteWeaponsFile(path, c.first, c.end));
    std::vector<uint8_t> bytes = ovtest::ReadBytes(path);
    CArchive in(bytes);
    EXPECT_EQ(in.ReadString(), "ZQM V2.21");
    EXPECT_EQ(in.ReadInt(), c.storedCount);
    for (int i = 0; i < 8; ++i) in.ReadString();
    // The count is read once, when the loop starts, and must be consumed before its texts because
    // reads only move forward. The next loop does the same for the effects.
    for (int i = in.ReadInt(); i > 0; --i) in.ReadString();
    for (int i = in.ReadInt(); i > 0; --i) in.ReadString();
    for (int i = 0; i < c.storedCount; ++i) {
      CWeapons w;
      w.Load(in, 4);
      EXPECT_EQ(w.name, "EmptyWeaponSlot#" + std::to_string(c.storedFirst + i));
    }
    // Shows that the file has nothing beyond the counted records.
    EXPECT_TRUE(in.AtEnd());
  }
}

// ---- Terrain files ---------------------------------------------------------------

std::vector<uint8_t> TerrainFile(const std::string& tag, int layout, int records,
                                 uint8_t flags = 0x10) {
  // Terrain files go from the tag straight to the records without a count, so a reader notices a
  // short file only by running out of bytes.
  ByteFixture f;
  f.String(tag);
  // Every fifth record has no "changes to" of its own.
  for (int r = 0; r < records; ++r)
    ovtest::AppendTerrain(f, layout, FileName(r), r % 5 == 0 ? -1 : 999 - r,
                          static_cast<uint8_t>(r), flags);
  return f.Bytes();
}

// Takes over folder, platform and document; the separate name only gives the terrain tests their
// own suite.
class TerrainFileTest : public WeaponsFileTest {};

// Unlike the weapons reader, this one does not limit the skip: 1000 uses up the file exactly, 1500
// runs past its end, and both give the format message with no slot filled. With skip 10, records
// 10 to 999 fill slots 0 to 989 and the message comes when slot 990 finds no bytes. Reaching the
// end of the table instead, as with 995 to 1010, stops without a message.
TEST_F(TerrainFileTest, ImportRangesAndSkips) {
  struct Case {
    const char* name;
    int first, last, skip;
    int firstRecord, slotsFilled;
    bool formatMessage;
  };
  const Case cases[] = {
      {"whole table", 0, 999, 0, 0, 1000, false},
      {"last ten slots", 990, 999, 0, 0, 10, false},
      {"skip 10 runs out of records", 0, 999, 10, 10, 990, true},
      {"skip past the end", 0, 999, 1500, 0, 0, true},
      {"skip of exactly the file", 5, 6, 1000, 0, 0, true},
      {"range past the table ends early", 995, 1010, 0, 0, 5, false},
  };
  const std::string path = Write(TerrainFile("ZQM V2.21", 4, 1000), "t.trr");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.terrainImportRange = {c.first, c.last, c.skip};
    d.ReadTerrainFile(path, c.first, c.last, c.skip);
    if (c.formatMessage) {
      ASSERT_EQ(p.messages.size(), 1u);
      EXPECT_EQ(p.messages[0], "Error! Not the correct file format: " + path);
    } else {
      EXPECT_TRUE(p.messages.empty());
    }
    // The last slot is inclusive, so a full range has last + 1 as its end: 990 + 10 equals 999 +
    // 1, but 995 + 5 falls short of 1010 + 1.
    const bool endsNormally = !c.formatMessage && c.first + c.slotsFilled == c.last + 1;
    for (int s = 0; s < 1000; ++s) {
      const CTerrain& t = d.terrainTypes[s];
      const int r = c.firstRecord + (s - c.first);
      if (s < c.first || s >= c.first + c.slotsFilled) {
        EXPECT_EQ(t.name, "EmptyTerrainSlot#" + std::to_string(s)) << s;
        continue;
      }
      EXPECT_EQ(t.name, FileName(r)) << s;
      // The hits are stored as one byte, so the expected value wraps as well: record 300 gives 44.
      EXPECT_EQ(t.hits, static_cast<uint8_t>(r)) << s;
      // With slots 990 to 999, record 5 has no target of its own and lands in slot 995, which then
      // names itself. With 995 to 1010 the read ends early, and slot 995, holding record 0, keeps
      // its -1.
      if (r % 5 != 0)
        EXPECT_EQ(t.changesTo, 999 - r) << s;
      else  // unset: its own slot after a normal end, else as read
        EXPECT_EQ(t.changesTo, endsNormally ? s : -1) << s;
    }
    if (endsNormally) {
      EXPECT_EQ(d.terrainImportRange.last, 999);
      EXPECT_EQ(d.terrainImportRange.skip, 0);
    } else {
      EXPECT_EQ(d.terrainImportRange.first, c.first);
      EXPECT_EQ(d.terrainImportRange.skip, c.skip);
    }
  }
}

// The tags do not map as they do for weapons: V2.10 means layout 0 here but layout 2 there, and
// V2.00 means layout 1 in both. An unknown tag is read as layout 0, records included, where the
// weapons reader would load none. terrainFlags3 stays 0 in layout 0, and a stun chance is present
// in the layout 3 case only.
TEST_F(TerrainFileTest, OldTagsPickTheirLayouts) {
  struct Case {
    const char* tag;
    int layout;
    uint8_t flags;
    int movementIndex;  // expected
    uint8_t flags3;
    uint8_t stunChance;
  };
  // Layout 0 keeps the movement cost in bits 0-1: 0, 1, 2, 3 become x1, x2, x4, impassable.
  const Case cases[] = {
      {"ZQM V2.10", 0, 0x10, 0, 0, 0},      {"ZQM V2.10", 0, 0x11, 2, 0, 0},
      {"ZQM V2.10", 0, 0x12, 6, 0, 0},      {"ZQM V2.10", 0, 0x13, 7, 0, 0},
      {"ZQM V2.00", 1, 0x10, 0, 0x0A, 0},   {"ZQM V2.20", 3, 0x10, 0, 0x0A, 25},
      {"something else", 0, 0x13, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " flags " + std::to_string(c.flags));
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.ReadTerrainFile(Write(TerrainFile(c.tag, c.layout, 3, c.flags), "old.trr"), 0, 2, 0);
    EXPECT_TRUE(p.messages.empty());
    const CTerrain& t = d.terrainTypes[1];
    EXPECT_EQ(t.name, FileName(1));
    EXPECT_EQ(t.MovementModifierIndex(), c.movementIndex);
    EXPECT_EQ(t.terrainFlags3, c.flags3);
    EXPECT_EQ(t.stunChance, c.stunChance);
    // Record 0 stores no target, so this shows that old layouts also get their own slot number
    // after a normal end.
    EXPECT_EQ(d.terrainTypes[0].changesTo, 0);
  }
}

TEST_F(TerrainFileTest, WritingGivesTheTagAndTheRecords) {
  for (int i = 0; i < 1000; ++i) doc.terrainTypes[i].hits = static_cast<uint8_t>(i);
  const std::string path = dir / "out.trr";
  ASSERT_TRUE(doc.WriteTerrainFile(path, 0, 1000));
  std::vector<uint8_t> expect = ByteFixture().String("ZQM V2.21").Bytes();
  for (const CTerrain& t : doc.terrainTypes) {
    std::vector<uint8_t> r = Stored(t);
    expect.insert(expect.end(), r.begin(), r.end());
  }
  EXPECT_EQ(ovtest::ReadBytes(path), expect);

  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  back.ReadTerrainFile(path, 0, 999, 0);
  EXPECT_TRUE(p.messages.empty());
  // Apart from the unset "changes to", which now names each slot itself.
  for (int i = 0; i < 1000; ++i) doc.terrainTypes[i].changesTo = i;
  // The comparison needs the adjusted targets: the written records held -1, and reading replaced
  // each with its slot number. The adjustment must come after the file has been written and
  // compared, or the bytes would no longer show what was stored.
  EXPECT_EQ(back.terrainTypes, doc.terrainTypes);
}

// ---- Forces files ------------------------------------------------------------------

std::vector<uint8_t> ForcesFile(const std::string& tag, int records, int layout = 4) {
  ByteFixture f;
  // A second text sits between tag and records. The reader has to consume it, or the first record
  // would start in the wrong place.
  f.String(tag).String("second text");
  std::vector<uint8_t> bytes = f.Bytes();
  for (int r = 0; r < records; ++r) {
    if (layout <= 1) {
      ByteFixture t;
      ovtest::AppendOldTemplate(t, layout, FileName(r), FileName(r) + " prone",
                                static_cast<uint8_t>(r));
      // Both iterators must belong to one vector, so this relies on Bytes() handing out a
      // reference and not a copy.
      bytes.insert(bytes.end(), t.Bytes().begin(), t.Bytes().end());
      continue;
    }
    CUnit u;
    u.name = {FileName(r), FileName(r) + " prone"};
    u.points = static_cast<uint8_t>(r);
    // The sizes repeat 1, 2, 3, so record 4 has size 2; the panel test expects this pattern.
    u.SetSize(0, 1 + r % 3);
    std::vector<uint8_t> rec = Stored(u);
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  return bytes;
}

class ForcesFileTest : public WeaponsFileTest {};

// Mixes the rules of the other two tables: the skip is limited to 49, the last record, as for
// weapons, but running out of records gives the format message as for terrain. For slots 5 and 6
// with skip 60, slot 5 gets record 49 and slot 6 finds nothing left.
TEST_F(ForcesFileTest, ImportRangesAndSkips) {
  struct Case {
    const char* name;
    int first, last, skip;
    int firstRecord, slotsFilled;
    bool formatMessage;
  };
  const Case cases[] = {
      {"whole table", 0, 49, 0, 0, 50, false},
      {"five slots after a skip of three", 10, 14, 3, 3, 5, false},
      {"last five slots", 45, 49, 0, 0, 5, false},
      {"skip 60 counts as 49", 5, 5, 60, 49, 1, false},
      {"skip 60 with two slots runs out of records", 5, 6, 60, 49, 1, true},
      {"range past the table ends early", 48, 60, 0, 0, 2, false},
  };
  const std::string path = Write(ForcesFile("ZQM V2.21", 50), "f.frc");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.forcesImportRange = {c.first, c.last, c.skip};
    d.ReadForcesFile(path, c.first, c.last, c.skip);
    EXPECT_EQ(p.messages.size(), c.formatMessage ? 1u : 0u);
    for (int s = 0; s < 50; ++s) {
      const CUnit& u = d.unitTemplates[s];
      if (s < c.first || s >= c.first + c.slotsFilled) {
        EXPECT_EQ(u.name[0], "EmptyForcesSlot#" + std::to_string(s)) << s;
        continue;
      }
      EXPECT_EQ(u.name[0], FileName(c.firstRecord + s - c.first)) << s;
    }
    // For slots 48 to 60 the two filled slots end at 50 and not at 61, so the range is kept
    // although there is no message.
    const bool endsNormally = !c.formatMessage && c.first + c.slotsFilled == c.last + 1;
    EXPECT_EQ(d.forcesImportRange.first, endsNormally ? 0 : c.first);
    EXPECT_EQ(d.forcesImportRange.last, endsNormally ? 49 : c.last);
    EXPECT_EQ(d.forcesImportRange.skip, endsNormally ? 0 : c.skip);
  }
}

// After the load the panel shows the new templates: slot 4 has size 2 and number 4, which is its
// points value. The page chosen before the load is kept.
TEST_F(ForcesFileTest, LoadCommandRefreshesThePickArmyPanel) {
  platform.fileAnswers.push_back(Write(ForcesFile("ZQM V2.21", 50), "f.frc"));
  doc.templatePage = 1;
  doc.OnLoadForces();
  EXPECT_TRUE(platform.messages.empty());
  for (int s = 0; s < 50; ++s) {
    EXPECT_EQ(platform.pickArmyBarSizes[s], 1 + s % 3) << s;
    EXPECT_EQ(platform.pickArmyBarNumbers[s], s) << s;
    EXPECT_EQ(doc.templateSlotSize[s], 1 + s % 3);
  }
  EXPECT_EQ(platform.pickArmyBarPage, 1);
}

// The 77 is set directly in the template, so it can reach the panel only through a refresh. The
// path is remembered although nothing was read.
TEST_F(ForcesFileTest, AMissingFileStillRefreshesThePanel) {
  const std::string path = dir / "none.frc";
  platform.fileAnswers.push_back(path);
  doc.unitTemplates[3].points = 77;
  doc.OnLoadForces();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], path + " was not found.");
  EXPECT_EQ(doc.forcesFileName, path);
  EXPECT_EQ(platform.pickArmyBarNumbers[3], 77);
  EXPECT_EQ(platform.pickArmyBarPage, 0);
}

// Unlike weapons, an unknown tag still loads the records, as layout 0. There the second stance
// ends up equal to the first, even though the fixture was given a separate prone name; layout 1
// keeps the two apart.
TEST_F(ForcesFileTest, OldAndUnknownTagsPickTheirLayouts) {
  struct Case {
    const char* tag;
    int layout;
    bool stancesIdentical;
  };
  for (Case c : {Case{"ZQM V2.00", 1, false}, Case{"ZQM V3.00", 0, true}}) {
    SCOPED_TRACE(c.tag);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    d.ReadForcesFile(Write(ForcesFile(c.tag, 50, c.layout), "old.frc"), 0, 49, 0);
    EXPECT_TRUE(p.messages.empty());
    for (int s : {0, 17, 49}) {
      const CUnit& u = d.unitTemplates[s];
      EXPECT_EQ(u.name[0], FileName(s));
      EXPECT_EQ(u.name[1], c.stancesIdentical ? FileName(s) : FileName(s) + " prone");
      EXPECT_EQ(u.StancesIdentical(), c.stancesIdentical);
      EXPECT_EQ(u.points, s);
      EXPECT_EQ(u.victoryPoints[0], 50);
      EXPECT_EQ(u.VictoryPointsValue(1), 0);
      EXPECT_EQ(u.roleFlags[0], 25);
      EXPECT_EQ(u.portraitX[1], -1);
      EXPECT_TRUE(u.soundDying[0].empty());
      // The reader leaves the graphic positions as the file gives them.
      EXPECT_EQ(u.graphicX[0], 300);
    }
    EXPECT_EQ(d.forcesImportRange.skip, 0);
  }
}

TEST_F(ForcesFileTest, WritingGivesTheTagAnEmptyTextAndTheRecords) {
  for (int i = 0; i < 50; ++i) doc.unitTemplates[i].points = static_cast<uint8_t>(i + 1);
  const std::string path = dir / "out.frc";
  ASSERT_TRUE(doc.WriteForcesFile(path, 0, 50));
  std::vector<uint8_t> expect = ByteFixture().String("ZQM V2.21").String("").Bytes();
  for (const CUnit& u : doc.unitTemplates) {
    std::vector<uint8_t> r = Stored(u);
    expect.insert(expect.end(), r.begin(), r.end());
  }
  EXPECT_EQ(ovtest::ReadBytes(path), expect);
  ov::FakePlatform p;
  COVDoc back(p, dir.path().string());
  back.ReadForcesFile(path, 0, 49, 0);
  // Equal without any adjustment, unlike terrain, where reading fills in unset targets.
  EXPECT_EQ(back.unitTemplates, doc.unitTemplates);
}

// ---- The menu commands -------------------------------------------------------------

struct TableCommands {
  const char* kind;
  const char* extension;
  const char* filter;
  const char* defaultName;
  // Pointers to members let one test body run the same steps for the three tables, as in
  // (d.*k.load)(). They are used on the document made for the current case, so the table itself
  // holds no state.
  std::string COVDoc::*member;
  void (COVDoc::*load)();
  void (COVDoc::*save)();
  void (COVDoc::*saveAs)();
};

// The filters are compared character by character with what the dialog request holds, including
// the blanks and the closing bars.
const TableCommands kTableCommands[] = {
    {"weapons", "wpn", "Kestrava Weapons File (*.wpn) | *.wpn; ||", "weapons.wpn",
     &COVDoc::weaponsFileName, &COVDoc::OnLoadWeapons, &COVDoc::OnSaveWeapons,
     &COVDoc::OnSaveWeaponsAs},
    {"terrain", "trr", "Kestrava Terrain File (*.trr) | *.trr; ||", "terrain.trr",
     &COVDoc::terrainFileName, &COVDoc::OnLoadTerrain, &COVDoc::OnSaveTerrain,
     &COVDoc::OnSaveTerrainAs},
    {"forces", "frc", "Kestrava Forces File (*.frc) | *.frc; ||", "forces.frc",
     &COVDoc::forcesFileName, &COVDoc::OnLoadForces, &COVDoc::OnSaveForces,
     &COVDoc::OnSaveForcesAs},
};

TEST_F(WeaponsFileTest, CommandsAskWithTheirKindsDialogAndCancelChangesNothing) {
  for (const TableCommands& k : kTableCommands) {
    SCOPED_TRACE(k.kind);
    // Plain Save belongs in this list because a new document has no remembered path, so it has to
    // ask like Save As does.
    for (auto command : {k.load, k.save, k.saveAs}) {
      ov::FakePlatform p;
      COVDoc d(p, dir.path().string());
      (d.*command)();  // unscripted: cancelled
      ASSERT_EQ(p.fileRequests.size(), 1u);
      const ov::FileDialogRequest& r = p.fileRequests[0];
      EXPECT_EQ(r.save, command != k.load);
      EXPECT_EQ(r.defaultExtension, k.extension);
      EXPECT_EQ(r.filter, k.filter);
      EXPECT_EQ(r.initialName, k.defaultName);
      EXPECT_TRUE((d.*k.member).empty());
      EXPECT_TRUE(p.messages.empty());
    }
    // With a remembered path, opening starts at its file name, saving at all of it.
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    // The path mixes both separators on purpose of the next check: opening must cut after the last
    // one of either kind. Cutting only at backslashes would leave "kes/table." and the extension.
    d.*k.member = "C:\\games\\kes/table." + std::string(k.extension);
    (d.*k.load)();
    (d.*k.saveAs)();
    ASSERT_EQ(p.fileRequests.size(), 2u);
    EXPECT_EQ(p.fileRequests[0].initialName, "table." + std::string(k.extension));
    EXPECT_EQ(p.fileRequests[1].initialName, d.*k.member);
    // The commands were cancelled, so neither the load nor the save may have left a file in the
    // folder.
    EXPECT_TRUE(dir.Files().empty());
  }
}

TEST_F(WeaponsFileTest, SaveWritesToTheRememberedPathAndSaveAsRemembersTheChoice) {
  for (const TableCommands& k : kTableCommands) {
    SCOPED_TRACE(k.kind);
    ov::FakePlatform p;
    COVDoc d(p, dir.path().string());
    const std::string first = dir / ("first." + std::string(k.extension));
    const std::string second = dir / ("second." + std::string(k.extension));
    p.fileAnswers.push_back(first);
    (d.*k.save)();  // no path yet: runs Save As
    EXPECT_EQ(d.*k.member, first);
    EXPECT_TRUE(std::filesystem::exists(first));
    (d.*k.save)();  // no dialog now
    // Still one request after two saves: the second used the remembered path without asking.
    EXPECT_EQ(p.fileRequests.size(), 1u);
    p.fileAnswers.push_back(second);
    (d.*k.saveAs)();
    EXPECT_EQ(d.*k.member, second);
    // Nothing in the document changed between the two saves, so both files must match byte for
    // byte.
    EXPECT_EQ(ovtest::ReadBytes(first), ovtest::ReadBytes(second));
    // Loading remembers the path whatever the read gives.
    const std::string missing = dir / ("missing." + std::string(k.extension));
    p.fileAnswers.push_back(missing);
    (d.*k.load)();
    EXPECT_EQ(d.*k.member, missing);
    ASSERT_FALSE(p.messages.empty());
    EXPECT_EQ(p.messages.back(), missing + " was not found.");
    // The list covers the whole sequence, so this also shows that the three saves gave no message.
    EXPECT_TRUE(p.messages.size() == 1u);
  }
}

TEST_F(WeaponsFileTest, LoadCommandsUseTheImportRanges) {
  WeaponsFile file;
  platform.fileAnswers.push_back(Write(file.Bytes()));
  // Slots 20 and 21 take records 7 and 8. The range is used up by the load: after its normal end
  // it is back at the whole table, so a second load would not repeat it.
  doc.weaponsImportRange = {20, 21, 7};
  doc.OnLoadWeapons();
  EXPECT_EQ(doc.weapons[20].name, FileName(7));
  EXPECT_EQ(doc.weapons[21].name, FileName(8));
  EXPECT_EQ(doc.weapons[22].name, "EmptyWeaponSlot#22");
  EXPECT_EQ(doc.weaponsImportRange.first, 0);

  platform.fileAnswers.push_back(Write(TerrainFile("ZQM V2.21", 4, 1000), "t.trr"));
  doc.terrainImportRange = {500, 500, 3};
  doc.OnLoadTerrain();
  EXPECT_EQ(doc.terrainTypes[500].name, FileName(3));
  EXPECT_EQ(doc.terrainTypes[501].name, "EmptyTerrainSlot#501");

  platform.fileAnswers.push_back(Write(ForcesFile("ZQM V2.21", 50), "f.frc"));
  doc.forcesImportRange = {40, 41, 1};
  doc.OnLoadForces();
  EXPECT_EQ(doc.unitTemplates[40].name[0], FileName(1));
  EXPECT_EQ(doc.unitTemplates[42].name[0], "EmptyForcesSlot#42");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WeaponsFileTest, SaveCommandsWriteTheirRanges) {
  // "Save Terrain" and "Save Unit Templates" always write the whole table;
  // the Save As commands and "Save Weapons" use the save ranges.
  doc.weaponsSaveRange = {0, 5};
  doc.terrainSaveRange = {0, 5};
  doc.forcesSaveRange = {0, 5};
  // Measures the expected size by calling the writer directly on the same document with a given
  // exclusive end. This happens while the cases are built, before the commands run, so the records
  // must not change in between.
  auto size = [&](auto writer, int end) {
    const std::string p = dir / "probe";
    (doc.*writer)(p, 0, end);
    return ovtest::ReadBytes(p).size();
  };
  struct Case {
    void (COVDoc::*command)();
    std::string COVDoc::*member;
    bool asks;
    const char* name;
    std::size_t expected;
  };
  const Case cases[] = {
      {&COVDoc::OnSaveWeapons, &COVDoc::weaponsFileName, false, "a.wpn",
       size(&COVDoc::WriteWeaponsFile, 5)},
      {&COVDoc::OnSaveTerrain, &COVDoc::terrainFileName, false, "a.trr",
       size(&COVDoc::WriteTerrainFile, 1000)},
      {&COVDoc::OnSaveTerrainAs, &COVDoc::terrainFileName, true, "b.trr",
       size(&COVDoc::WriteTerrainFile, 5)},
      {&COVDoc::OnSaveForces, &COVDoc::forcesFileName, false, "a.frc",
       size(&COVDoc::WriteForcesFile, 50)},
      {&COVDoc::OnSaveForcesAs, &COVDoc::forcesFileName, true, "b.frc",
       size(&COVDoc::WriteForcesFile, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A command that asks gets its path from the scripted dialog answer; the others need it
    // remembered beforehand, or they would turn into Save As.
    if (c.asks)
      platform.fileAnswers.push_back(dir / c.name);
    else
      doc.*c.member = dir / c.name;
    (doc.*c.command)();
    // Five records and a whole table differ in size, so the length is enough to tell which range
    // was written.
    EXPECT_EQ(ovtest::ReadBytes(dir / c.name).size(), c.expected);
    // Shows that the asking commands really took their answer from the dialog.
    EXPECT_TRUE(platform.fileAnswers.empty());
  }
}

}  // namespace
