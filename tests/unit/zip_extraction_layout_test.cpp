// Archives as large tools and installers write them: data in front of the
// archive, Zip64 records, more than 65,535 entries, and sizes beyond 4 GiB,
// which are checked against the file and never allocated.
#include <gtest/gtest.h>

#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using ZipLayoutTest = ZipExtractionFixture;
using Files = std::map<std::string, std::string>;
using Log = std::vector<std::string>;

// The prefix is 5,002 bytes long, so every record lies that far behind its place in the bare
// archive. Both kinds of end record have to lead to the entries.
TEST_F(ZipLayoutTest, DataInFrontOfTheArchiveMovesEveryOffset) {
  for (bool zip64 : {false, true}) {
    TestArchive archive;
    archive.prefix = "MZ" + std::string(5000, '\x90');  // a self-extractor's program
    archive.zip64_end = zip64;
    archive.Add("setup.exe", Text(20000)).Add(Entry("drv/net.inf", "[Version]", 0));
    Put(archive);
    EXPECT_TRUE(OpenAndExtract(true, true)) << zip64;
    EXPECT_TRUE(Lines("error").empty()) << zip64;
    EXPECT_EQ(Extracted(), (Files{{"setup.exe", Text(20000)}, {"drv\\net.inf", "[Version]"}}));
  }
}

TEST_F(ZipLayoutTest, MoreThan65535EntriesWithAndWithoutZip64) {
  const int count = 65540;
  for (bool zip64 : {true, false}) {  // without: the 16-bit count wrapped to 4
    files_ = ZipTestFiles();
    files_.AddFolder("C:\\Temp");
    TestArchive archive;
    archive.zip64_end = zip64;
    for (int i = 0; i < count; ++i) archive.Add(Entry("d" + std::to_string(i) + "/", "", 0));
    // With this entry there are 65,541, and a 16-bit count can hold no more than 65,535. Being
    // last, it is reached only if the walk passes all the folders.
    archive.Add(Entry("last.txt", "end", 0));
    Put(archive);
    // Extracting flat keeps the 65,540 folders from being made, yet each of them still raises its
    // progress event.
    EXPECT_TRUE(OpenAndExtract(false, true)) << zip64;
    EXPECT_EQ(Lines("progress").size(), count + 1u) << zip64;
    EXPECT_EQ(Extracted(), (Files{{"last.txt", "end"}})) << zip64;
  }
}

TEST_F(ZipLayoutTest, Zip64SizesBeyond4GiBAreCheckedNotAllocated) {
  // That is 5,368,709,120 bytes, more than a 32-bit size field can hold.
  const uint64_t five_gib = 5ULL << 30;
  TestEntry deflated = Entry("big.bin", Text(4000), 8);
  deflated.zip64 = true;
  deflated.size64 = five_gib;  // the stream ends long before
  // Its 100 stored bytes contradict the 5 GiB, so the entry is refused by comparing the sizes. The
  // deflated one above fails only once its stream has ended after 4,000 bytes.
  TestEntry stored = Entry("huge.bin", Text(100), 0);
  stored.zip64 = true;
  stored.size64 = five_gib;
  // A Zip64 field with true sizes has to be accepted, which shows that the two errors come from
  // the wrong sizes and not from the field itself.
  TestEntry fine = Entry("fine.txt", "ok", 8);
  fine.zip64 = true;
  TestArchive archive;
  archive.zip64_end = true;
  Put(archive.Add(deflated).Add(stored).Add(fine));
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"),
            (Log{"error 5: Data checksum error in C:\\Temp\\pkg\\big.bin",
                 "error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 2 (huge.bin) is "
                 "stored with two different sizes"}));
  EXPECT_EQ(Extracted(), (Files{{"fine.txt", "ok"}}));
}

TEST_F(ZipLayoutTest, AZip64FieldWithoutTheMarkedValuesIsDamage) {
  TestArchive archive;
  TestEntry e = Entry("a.txt", "alpha", 0);
  e.zip64 = true;
  archive.Add(e).Add("b.txt", "beta");
  std::string bytes = archive.Build();
  // The Zip64 field's size field: 24 -> 8, the rest becomes another field.
  size_t record = archive.directory_offsets[0];
  // A directory record has 46 fixed bytes, followed by the 5 of "a.txt", and then the extra field:
  // two bytes of ID, two of length, then the data.
  size_t field = record + 46 + 5;
  // Eight bytes hold one value of the three, so two values that the record marks as moved to Zip64
  // are no longer there.
  bytes[field + 2] = 8;
  bytes[field + 12] = 0x99;  // an unknown field of 12 bytes
  // The 24 bytes lose 8 to the first field. Of the remaining 16, four become the new field's ID
  // and length and 12 its data, so the extra fields still add up and only the missing values are
  // wrong.
  bytes[field + 14] = 12;
  files_.AddFile(kZip, bytes);
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"), (Log{"error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 1 "
                                 "(a.txt) lacks a size or offset in its Zip64 field"}));
  EXPECT_EQ(Extracted(), (Files{{"b.txt", "beta"}}));
}

TEST_F(ZipLayoutTest, AZip64LocatorWithoutItsRecordIsDamage) {
  TestArchive archive;
  archive.zip64_end = true;
  archive.Add("a.txt", "alpha");
  std::string bytes = archive.Build();
  // The 20-byte locator stands directly before the end record and the 56-byte Zip64 record before
  // that. Clearing its signature leaves a locator that points at nothing, and the ordinary end
  // record must not be used instead.
  TestArchive::Put32(bytes, archive.end_offset - 20 - 56, 0);
  files_.AddFile(kZip, bytes);
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"),
            (Log{"error 14: The archive C:\\Temp\\pkg.zip is damaged: its Zip64 end record is "
                 "missing"}));
  EXPECT_TRUE(Extracted().empty());
}

}  // namespace
}  // namespace cdmenu::testing
