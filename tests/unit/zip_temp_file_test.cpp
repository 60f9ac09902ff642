#include "actions/zip_temp_file.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace cdmenu::zip {
namespace {

TEST(ZipTempFileTest, CommitGivesTheTargetsName) {
  testing::FakeFileSystem files;
  files.AddFolder("C:\\out");
  {
    TempFile temp(files, "C:\\out\\a.txt");
    EXPECT_EQ(temp.path(), "C:\\out\\~cdz0.tmp");
    EXPECT_TRUE(temp.output().Write("abc", 3));
    EXPECT_TRUE(temp.Commit(false, std::nullopt));
  }
  EXPECT_EQ(files.files(), (std::map<std::string, std::string>{{"C:\\out\\a.txt", "abc"}}));
  EXPECT_EQ(files.open_output_files(), 0);
}

TEST(ZipTempFileTest, GoesAwayUnlessCommitted) {
  testing::FakeFileSystem files;
  files.AddFolder("C:\\out");
  {
    TempFile temp(files, "C:\\out\\a.txt");
    temp.output().Write("abc", 3);
  }
  EXPECT_TRUE(files.files().empty());
  EXPECT_EQ(files.open_output_files(), 0);
}

TEST(ZipTempFileTest, TakesANameNoFileHasAndNotTheTargets) {
  testing::FakeFileSystem files;
  files.AddFile("C:\\out\\~cdz0.tmp", "keep");
  files.AddFile("C:\\out\\~cdz1.tmp", "keep too");
  TempFile temp(files, "C:\\out\\~CDZ2.TMP");
  EXPECT_EQ(temp.path(), "C:\\out\\~cdz3.tmp");
  EXPECT_TRUE(temp.Commit(false, std::nullopt));
  EXPECT_EQ(files.Content("C:\\out\\~cdz0.tmp"), "keep");
  EXPECT_EQ(files.Content("C:\\out\\~cdz1.tmp"), "keep too");
  EXPECT_TRUE(files.HasFile("C:\\out\\~CDZ2.TMP"));
}

TEST(ZipTempFileTest, ReplacesAnExistingTargetOnlyWhenAsked) {
  for (bool replace : {false, true}) {
    testing::FakeFileSystem files;
    files.AddFile("C:\\out\\a.txt", "old");
    {
      TempFile temp(files, "C:\\out\\a.txt");
      temp.output().Write("new", 3);
      EXPECT_EQ(temp.Commit(replace, std::nullopt), replace);
    }
    EXPECT_EQ(files.files(),
              (std::map<std::string, std::string>{{"C:\\out\\a.txt", replace ? "new" : "old"}}));
  }
}

TEST(ZipTempFileTest, FailuresLeaveNothingBehind) {
  testing::FakeFileSystem files;
  files.AddFolder("C:\\out");
  files.AddFolder("C:\\out\\taken");  // a folder where the target should go
  EXPECT_THROW(TempFile(files, "C:\\missing\\a.txt"), RunError);
  {
    TempFile temp(files, "C:\\out\\taken");
    EXPECT_FALSE(temp.Commit(true, std::nullopt));
  }
  EXPECT_TRUE(files.files().empty());
}

}  // namespace
}  // namespace cdmenu::zip
