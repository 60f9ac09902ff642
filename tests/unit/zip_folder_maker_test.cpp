/*
 * Checks how FolderMaker turns a relative path into folders below a root and avoids asking the
 * file system twice. A fake that counts its calls stands in for the disk, so the tests see both
 * the folders made and the work it took. What Make has once made sure of costs no further call
 * until Forget is called.
 */
#include "actions/zip_folder_maker.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace cdmenu::zip {
namespace {

// Both overrides count and then pass the call on, so the folders behave as in the plain fake.
// Looking and creating share one counter.
class CountingFiles : public testing::FakeFileSystem {
 public:
  bool FolderExists(const std::string& path) override {
    ++calls;
    return FakeFileSystem::FolderExists(path);
  }
  bool CreateFolder(const std::string& path) override {
    ++calls;
    return FakeFileSystem::CreateFolder(path);
  }
  int calls = 0;
};

TEST(ZipFolderMakerTest, MakesEachMissingFolderBelowTheRoot) {
  CountingFiles files;
  files.AddFolder("C:\\out\\a");
  FolderMaker maker(files);
  // The folder a is there already and b and c are not. The doubled backslash gives an empty part
  // between b and c, which has to be skipped.
  maker.Make("C:\\out", "a\\b\\\\c");
  EXPECT_TRUE(files.FolderExists("C:\\out\\a\\b"));
  EXPECT_TRUE(files.FolderExists("C:\\out\\a\\b\\c"));
  EXPECT_EQ(files.folders().count("C:\\out\\a\\b\\"), 0u);  // empty parts add nothing
}

TEST(ZipFolderMakerTest, RemembersWhatItMadeSureOf) {
  CountingFiles files;
  files.AddFolder("C:\\out");
  FolderMaker maker(files);
  maker.Make("C:\\out", "a\\b");
  int after_first = files.calls;
  EXPECT_GT(after_first, 0);
  maker.Make("C:\\out", "a\\b");
  // The folder a was passed on the way to a\b, so it is known too, and the empty path means the
  // root itself.
  maker.Make("C:\\out", "a");
  maker.Make("C:\\out", "");
  EXPECT_EQ(files.calls, after_first);
  // The text a\bc begins with a\b, so comparing only the start of the paths would wrongly take it
  // for known.
  maker.Make("C:\\out", "a\\bc");  // a sibling, not a parent
  EXPECT_TRUE(files.FolderExists("C:\\out\\a\\bc"));
  EXPECT_GT(files.calls, after_first);
  maker.Forget();
  int before = files.calls;
  maker.Make("C:\\out", "a");
  EXPECT_GT(files.calls, before);
}

TEST(ZipFolderMakerTest, AFileInTheWayIsReportedAndOtherFailuresReachTheCaller) {
  CountingFiles files;
  files.AddFile("C:\\out\\a", "a file");
  FolderMaker maker(files);
  // A file where a folder must go gives false, while the missing root further down throws RunError
  // 75. Callers have to handle both.
  EXPECT_FALSE(maker.Make("C:\\out", "a\\b"));
  EXPECT_FALSE(files.FolderExists("C:\\out\\a\\b"));
  try {
    maker.Make("C:\\missing", "b");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 75);
  }
}

}  // namespace
}  // namespace cdmenu::zip
