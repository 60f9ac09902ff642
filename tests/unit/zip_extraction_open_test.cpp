// Opening and closing archives, zlib's presence and the failures before the
// walk of the directory.
#include <gtest/gtest.h>
#include <zlib.h>

#include "common/run_error.h"
#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using ZipOpenTest = ZipExtractionFixture;
using Log = std::vector<std::string>;

TEST_F(ZipOpenTest, OpensAndClosesAnArchive) {
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_TRUE(zip_.OpenZip(kZip));
  zip_.CloseZip();
  zip_.CloseZip();  // nothing open: no event
  EXPECT_EQ(log_, (Log{"status: Opening Zip", "status: Zip Opened", "status: Zip Closed"}));
}

// The new status text comes before the old archive is closed, so "Zip Closed" appears between the
// two texts of the second opening.
TEST_F(ZipOpenTest, OpeningAgainClosesTheArchiveFirst) {
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_TRUE(zip_.OpenZip(kZip));
  log_.clear();
  EXPECT_TRUE(zip_.OpenZip(kZip));
  EXPECT_EQ(log_, (Log{"status: Opening Zip", "status: Zip Closed", "status: Zip Opened"}));
}

// CloseZip adds no event here: a missing file leaves nothing open, unlike a file that opens but is
// no archive.
TEST_F(ZipOpenTest, AMissingFileIsError10) {
  EXPECT_FALSE(zip_.OpenZip("C:\\Temp\\none.zip"));
  zip_.CloseZip();
  EXPECT_EQ(log_,
            (Log{"status: Opening Zip", "error 10: The file C:\\Temp\\none.zip doesn't exist"}));
}

TEST_F(ZipOpenTest, AFileWithoutEndRecordIsError2AndStaysOpenUntilClosed) {
  // The text has 35 bytes, more than the 22 of an end record, but no signature. The other two are
  // too short for a record, and the last stops within the signature.
  for (std::string content : {std::string("This is a readme, not an archive.\r\n"), std::string(),
                              std::string("PK\x05", 3)}) {
    files_.AddFile("C:\\Temp\\readme.txt", content);
    log_.clear();
    EXPECT_FALSE(zip_.OpenZip("C:\\Temp\\readme.txt"));
    EXPECT_FALSE(zip_.Extract(kOut, true, true));
    zip_.CloseZip();
    // A file without an end record counts as not open for Extract, which raises error 3, but it is
    // still held until CloseZip, which therefore raises "Zip Closed".
    EXPECT_EQ(log_, (Log{"status: Opening Zip",
                         "error 2: The file C:\\Temp\\readme.txt is not a Zip file",
                         "status: Extracting Files", "error 3: There is no Zip File Open",
                         "status: Zip Closed"}))
        << content.size();
  }
  // Error 3 has to come before the target folder is made.
  EXPECT_FALSE(files_.FolderExists(kOut));
}

// The same refusal is expected in two states: before any archive was opened, and after one was
// opened and closed again.
TEST_F(ZipOpenTest, ExtractWithoutOpenArchiveIsError3) {
  EXPECT_FALSE(zip_.Extract(kOut, true, true));
  EXPECT_EQ(log_, (Log{"status: Extracting Files", "error 3: There is no Zip File Open"}));
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_TRUE(zip_.OpenZip(kZip));
  zip_.CloseZip();
  log_.clear();
  EXPECT_FALSE(zip_.Extract(kOut, true, true));
  EXPECT_EQ(log_, (Log{"status: Extracting Files", "error 3: There is no Zip File Open"}));
}

TEST_F(ZipOpenTest, AFolderThatCannotBeCreatedIsError13) {
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_TRUE(zip_.OpenZip(kZip));
  log_.clear();
  // The parent C:\Temp\missing does not exist, and Extract makes the last folder of the path only.
  // The failure ends the call without "Extraction Complete".
  EXPECT_FALSE(zip_.Extract("C:\\Temp\\missing\\pkg", true, true));
  EXPECT_EQ(log_, (Log{"status: Extracting Files",
                       "error 13: Can't create the folder C:\\Temp\\missing\\pkg"}));
}

TEST_F(ZipOpenTest, ZLibVersionIsTheLinkedZlibs) {
  // zlibVersion() names the library in use and ZLIB_VERSION the header compiled against, so the
  // two checks together also show that they match.
  EXPECT_EQ(zip_.ZLibVersion(), zlibVersion());
  EXPECT_EQ(zip_.ZLibVersion(), ZLIB_VERSION);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ZipOpenTest, WithoutZlibTheVersionIsEmptyAndExtractIsRefusedWithError1) {
  // A version function that returns null plays the part of a missing zlib, so the case can be
  // tested with the library linked.
  ZipExtractionClass zip(files_, [] { return static_cast<const char*>(nullptr); });
  Listen(zip);
  Put(TestArchive().Add("a.txt", "hello"));
  EXPECT_EQ(zip.ZLibVersion(), "");
  EXPECT_TRUE(zip.OpenZip(kZip));
  EXPECT_FALSE(zip.Extract(kOut, true, true));
  // Opening works without zlib. Extract raises error 1 before its first status text, and so before
  // it makes the folder.
  EXPECT_EQ(log_, (Log{"error 1: Zlib is not installed", "status: Opening Zip",
                       "status: Zip Opened", "error 1: Zlib is not installed"}));
  EXPECT_FALSE(files_.FolderExists(kOut));
}

// A file that exists but can't be opened throws a RunError, while a missing one is reported as an
// event with the result false.
TEST_F(ZipOpenTest, AnArchiveThatCannotBeOpenedReachesTheCaller) {
  files_.AddUnreadableFile(kZip);
  EXPECT_THROW(zip_.OpenZip(kZip), RunError);
}

TEST_F(ZipOpenTest, DestroyingClosesTheArchiveSilently) {
  Put(TestArchive().Add("a.txt", "hello"));
  {
    ZipExtractionClass zip(files_);
    Listen(zip);
    EXPECT_TRUE(zip.OpenZip(kZip));
  }
  EXPECT_EQ(log_, (Log{"status: Opening Zip", "status: Zip Opened"}));
}

}  // namespace
}  // namespace cdmenu::testing
