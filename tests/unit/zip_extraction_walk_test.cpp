// The walk of the central directory: events in order, progress and Cancel,
// the end record's disks and position, and odd directory entries.
#include <gtest/gtest.h>

#include "common/run_error.h"
#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using ZipWalkTest = ZipExtractionFixture;
using Log = std::vector<std::string>;

// For each entry the status text comes first, then DoEvents, then the progress. A listener relies
// on this order, and Cancel is read from the progress event.
TEST_F(ZipWalkTest, RaisesItsEventsInOrder) {
  Put(TestArchive().Add("docs/a.txt", "alpha").Add("b.txt", "beta", 0));
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(log_, (Log{"status: Extracting Files", "status: Extracting ...\\docs\\a.txt", "events",
                       "progress: 50", "status: Extracting ...\\b.txt", "events", "progress: 100",
                       "status: Extraction Complete"}));
  EXPECT_EQ(Extracted(),
            (std::map<std::string, std::string>{{"docs\\a.txt", "alpha"}, {"b.txt", "beta"}}));
}

TEST_F(ZipWalkTest, ProgressIsRoundedWithHalvesToEven) {
  struct Case {
    int entries;
    Log progress;
  } cases[] = {
      {1, {"progress: 100"}},
      {3, {"progress: 33", "progress: 67", "progress: 100"}},
      {8,
       {"progress: 12", "progress: 25", "progress: 38", "progress: 50", "progress: 62",
        "progress: 75", "progress: 88", "progress: 100"}},
  };
  for (const Case& c : cases) {
    TestArchive archive;
    for (int i = 0; i < c.entries; ++i) archive.Add("f" + std::to_string(i) + ".txt", "x");
    Put(archive);
    EXPECT_TRUE(OpenAndExtract(true, true));
    EXPECT_EQ(Lines("progress"), c.progress) << c.entries;
  }
}

TEST_F(ZipWalkTest, CancelEndsAtOnceWithFalseAndNoClosingText) {
  Put(TestArchive().Add("a.txt", "1").Add("b.txt", "2").Add("c.txt", "3"));
  // Two of three entries make 66.67 percent, rounded to 67, so the cancel comes right after b.txt.
  // The files written up to then stay, and c.txt is never begun.
  cancel_at_ = 67;
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(log_.back(), "progress: 67");
  EXPECT_TRUE(Lines("status: Extraction Complete").empty());
  EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"a.txt", "1"}, {"b.txt", "2"}}));
}

TEST_F(ZipWalkTest, AMultiDiskArchiveExtractsNothing) {
  TestArchive archive;
  archive.Add("a.txt", "hello");
  // A disk number other than 0 says that the archive is one part of several. Extract still makes
  // the target folder and raises the closing text, unlike after a cancel.
  archive.this_disk = 1;
  Put(archive);
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(log_, (Log{"status: Extracting Files",
                       "error 14: The archive C:\\Temp\\pkg.zip spans several disks and cannot "
                       "be read",
                       "status: Extraction Complete"}));
  EXPECT_TRUE(files_.FolderExists(kOut));
  EXPECT_TRUE(Extracted().empty());
}

// The copy in the comment lies nearer to the end of the file than the real record, so a search
// from the end backwards meets it first. That a.txt alone is extracted proves which record was
// used.
TEST_F(ZipWalkTest, AnEndSignatureInTheCommentIsTheOneRead) {
  TestArchive archive;
  archive.Add("a.txt", "first").Add("b.txt", "second");
  std::string plain = archive.Build();
  // A copy of the end record in the comment whose directory is the first
  // entry's record only.
  std::string copy = plain.substr(archive.end_offset, 22);
  // The end record keeps the entry count of this disk at offset 8 and the total at offset 10. Both
  // go from 2 to 1, as they have to agree with the shortened directory.
  copy[8] = copy[10] = 1;
  std::string size;
  // The distance between the two directory records is the length of the first, which is the whole
  // size of the directory that the copy describes. It goes to offset 12 as four bytes.
  TestArchive::U32(
      size, static_cast<uint32_t>(archive.directory_offsets[1] - archive.directory_offsets[0]));
  copy.replace(12, 4, size);
  archive.comment = "Built by " + copy + " for the CD";
  Put(archive);
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"a.txt", "first"}}));
}

// Each damage of the directory is found before anything is written, so an
// existing file of the same name is kept whatever Overwrite says.
TEST_F(ZipWalkTest, ADamagedDirectoryWritesNothingAndKeepsExistingFiles) {
  struct Case {
    const char* what;
    // Zero is free for this second meaning because offset 0 of the end record holds its own
    // signature, which no case changes.
    size_t end_field;  // offset in the end record, or 0 for the second record's signature
    uint32_t value;
    const char* problem;
  } cases[] = {
      {"second record without its signature", 0, 0x01014B50, "entry 2 has no directory signature"},
      {"more entries than the directory holds", 8, 0x00060006,
       "its central directory holds 2 entries where the end record says 6"},
      {"fewer entries than the directory holds", 8, 0x00010001,
       "its central directory holds 2 entries where the end record says 1"},
      {"directory larger than the file", 12, 0x7FFFFFFF,
       "its central directory does not fit the file"},
  };
  for (const Case& c : cases) {
    TestArchive archive;
    archive.Add("a.txt", "new").Add("b.txt", "two");
    std::string bytes = archive.Build();
    if (c.end_field == 0) {
      // A directory record begins with 0x02014B50, so the value from the table breaks the second
      // record and leaves the first sound. Even so, a.txt must not be written.
      TestArchive::Put32(bytes, archive.directory_offsets[1], c.value);
    } else {
      TestArchive::Put32(bytes, archive.end_offset + c.end_field, c.value);
    }
    files_.AddFile(kZip, bytes);
    files_.AddFile(std::string(kOut) + "\\a.txt", "old");
    EXPECT_FALSE(OpenAndExtract(true, true)) << c.what;
    EXPECT_EQ(
        Lines("error"),
        (Log{std::string("error 14: The archive C:\\Temp\\pkg.zip is damaged: ") + c.problem}))
        << c.what;
    EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"a.txt", "old"}})) << c.what;
  }
}

TEST_F(ZipWalkTest, ExtractsAgainFromTheSameOpenArchive) {
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_TRUE(OpenAndExtract(true, true));
  // Without the removal, the content checked below could still be the one from the first
  // extraction.
  files_.RemoveFile(std::string(kOut) + "\\a.txt");
  EXPECT_TRUE(zip_.Extract(kOut, true, true));
  // The second target is C:\Temp\pkg2, so its folder has to be made anew although the archive has
  // stayed open.
  EXPECT_TRUE(zip_.Extract(std::string(kOut) + "2", true, true));
  EXPECT_EQ(files_.Content(std::string(kOut) + "\\a.txt"), "hello");
  EXPECT_EQ(files_.Content(std::string(kOut) + "2\\a.txt"), "hello");
}

// The archive is closed from inside DoEvents, in the middle of the first entry. That entry is
// still written, and the walk then ends with RunError 52 before b.txt instead of reading from a
// closed file.
TEST_F(ZipWalkTest, AListenerClosingTheArchiveStopsTheWalk) {
  Put(TestArchive().Add("a.txt", "1").Add("b.txt", "2"));
  zip_.events.DoEvents = [this] { zip_.CloseZip(); };
  EXPECT_TRUE(zip_.OpenZip(kZip));
  try {
    zip_.Extract(kOut, true, true);
    // FAIL leaves the test at once, so the check after the handler runs only when the error was
    // thrown.
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 52);
  }
  EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"a.txt", "1"}}));
}

}  // namespace
}  // namespace cdmenu::testing
