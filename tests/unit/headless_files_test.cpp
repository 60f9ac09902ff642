#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/file_text.h"
#include "headless/file_system.h"
#include "headless/host_folder.h"

namespace cdmenu {
namespace {

using headless::FileSystem;
using platform::CopyResult;
using platform::OpenResult;

// Returns what the file system holds after the write, not the bytes passed in, so an append shows
// old and new text together. The content is read while the writer is still open, so written bytes
// have to be visible before it closes.
std::string Written(FileSystem& files, const std::string& path, platform::WriteMode mode,
                    const std::string& bytes) {
  auto out = files.OpenWrite(path, mode);
  if (!out || !out->Write(bytes.data(), bytes.size())) return "(failed)";
  return files.Content(path);
}

TEST(HeadlessFiles, NamesIgnoreLetterCaseAndSlashesAndKeepTheFirstSpelling) {
  FileSystem files;
  files.AddFile("C:\\Temp\\Setup.log", "a");
  EXPECT_EQ(Written(files, "c:/TEMP/SETUP.LOG", platform::WriteMode::kAppend, "b"), "ab");
  EXPECT_TRUE(files.FolderExists("c:\\temp\\"));
  EXPECT_EQ(files.CopyFileTo("C:\\TEMP\\setup.LOG", "c:\\temp\\Copy.log"), CopyResult::kOk);
  // The moved entry replaces Setup.log and is listed under the spelling given in this call, with
  // the "ab" it got from the copy.
  EXPECT_TRUE(files.MoveFileTo("c:\\temp\\copy.log", "C:\\Temp\\setup.log", true));
  EXPECT_EQ(files.files(), (std::map<std::string, std::string>{{"C:\\Temp\\setup.log", "ab"}}));
  // Adding a file also created its parent folders up to the drive, and the calls in other letter
  // case added no second entry.
  EXPECT_EQ(files.folders(), (std::set<std::string>{"C:", "C:\\Temp"}));
}

TEST(HeadlessFiles, ACopyPastTheFreeSpaceOfItsDriveFailsAsDiskFull) {
  FileSystem files;
  files.AddFile("D:\\big.bin", "12345");
  files.AddFile("C:\\out\\big.bin", "old");
  files.LimitDrive("C:\\", 1);  // the old copy's 3 bytes could be reused: 4 in all
  EXPECT_EQ(files.CopyFileTo("D:\\big.bin", "C:\\out\\big.bin"), CopyResult::kDiskFull);
  // The failed copy costs the old target as well: its 3 bytes are gone, neither kept nor replaced
  // by a part of the new file.
  EXPECT_FALSE(files.HasFile("C:\\out\\big.bin"));
  // With the target gone there is nothing to reuse, so the limit alone must cover the 5 bytes;
  // exactly enough is accepted.
  files.LimitDrive("C:\\", 5);
  EXPECT_EQ(files.CopyFileTo("D:\\big.bin", "C:\\out\\big.bin"), CopyResult::kOk);
}

// A host folder seen as drive D:, with a file whose name the program spells
// in other letter case.
class MountedFolder : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time apart.
  MountedFolder() {
    host_ = (std::filesystem::temp_directory_path() /
             ("headless_files_test_" + std::to_string(::getpid())))
                .string();
    std::filesystem::create_directories(host_ + "/Setup");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the folder is mounted.
    std::ofstream(host_ + "/Setup/Readme.TXT", std::ios::binary) << "host";
    headless::ForgetHostFiles();
    files_.MountHostFolder("D:", host_);
    files_.AddFolder("C:\\TEMP");
  }
  ~MountedFolder() override {
    // With an error code, a failed clean-up does not throw out of the destructor, which would end
    // the test program.
    std::error_code ignored;
    std::filesystem::remove_all(host_, ignored);
    headless::ForgetHostFiles();
  }
  // Goes straight to the disk, past the file system under test, so a write that reached the host
  // would show.
  std::string HostBytes() {
    std::ifstream in(host_ + "/Setup/Readme.TXT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string host_;
  FileSystem files_;
};

// Both ways of opening must agree on each path. A missing file in a folder that exists is
// kNotFound; a missing folder, or a folder opened as a file, is kFailed.
TEST_F(MountedFolder, ReadsTheHostFileUnderEveryNameThatReachesIt) {
  struct Case {
    const char* path;
    OpenResult result;
  } cases[] = {
      {"D:\\setup\\README.txt", OpenResult::kOk},
      {"d:/SETUP/readme.txt", OpenResult::kOk},
      {"\\Setup\\Readme.TXT", OpenResult::kOk},  // from the root of the current drive
      {"setup\\readme.txt", OpenResult::kOk},    // the current folder is the root
      {"D:\\setup\\missing.txt", OpenResult::kNotFound},
      {"D:\\nowhere\\readme.txt", OpenResult::kFailed},
      {"D:\\setup", OpenResult::kFailed},              // a folder
      {"C:\\setup\\readme.txt", OpenResult::kFailed},  // another drive holds nothing of it
      {"%TEMP%\\setup\\readme.txt", OpenResult::kFailed},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(ReadFileText(files_, c.path, &text), c.result) << c.path;
    EXPECT_EQ(files_.TestOpenForRead(c.path), c.result) << c.path;
    EXPECT_EQ(text, c.result == OpenResult::kOk ? "host" : "") << c.path;
  }
  EXPECT_TRUE(files_.FolderExists("D:\\SETUP"));
  EXPECT_TRUE(files_.FolderExists("D:\\"));
}

TEST_F(MountedFolder, KeepsWhatIsWrittenThereInMemoryAndTheHostFileAsItWas) {
  // A host file cannot be removed, nor moved, since a move takes its source away; a copy only
  // reads and succeeds.
  EXPECT_FALSE(files_.RemoveFile("D:\\setup\\readme.txt"));
  EXPECT_FALSE(files_.MoveFileTo("D:\\setup\\readme.txt", "C:\\TEMP\\r.txt", true));
  EXPECT_EQ(files_.CopyFileTo("D:\\setup\\readme.txt", "C:\\TEMP\\r.txt"), CopyResult::kOk);
  EXPECT_EQ(files_.Content("C:\\TEMP\\r.txt"), "host");

  // The append starts from the host's bytes, so "host" and "+" give "host+". Later reads see that
  // version under another spelling too.
  EXPECT_EQ(Written(files_, "D:\\setup\\readme.txt", platform::WriteMode::kAppend, "+"), "host+");
  EXPECT_TRUE(files_.CreateFolder("D:\\setup\\new"));
  EXPECT_EQ(Written(files_, "D:\\setup\\new\\a.txt", platform::WriteMode::kReplace, "a"), "a");
  std::string text;
  EXPECT_EQ(ReadFileText(files_, "d:\\SETUP\\README.TXT", &text), OpenResult::kOk);
  EXPECT_EQ(text, "host+");
  EXPECT_EQ(HostBytes(), "host");
  EXPECT_FALSE(std::filesystem::exists(host_ + "/Setup/new"));
}

}  // namespace
}  // namespace cdmenu
