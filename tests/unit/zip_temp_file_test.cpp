/*
 * Checks how TempFile brings written data to its target or leaves no trace. The constructor picks
 * the path and opens the output, Commit gives the data the target's name, and the destructor
 * removes what was not committed. The tests put the object in an inner block where its end
 * matters, then compare all files of a fake file system.
 */
#include "actions/zip_temp_file.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace cdmenu::zip {
namespace {

// A new target is written under its own name, an existing one through a
// temporary file; either way the target holds the data once committed.
TEST(ZipTempFileTest, CommitGivesTheTargetsName) {
  for (bool existing : {false, true}) {
    testing::FakeFileSystem files;
    files.AddFolder("C:\\out");
    if (existing) files.AddFile("C:\\out\\a.txt", "old");
    {
      TempFile temp(files, "C:\\out\\a.txt");
      // An existing target stays untouched under its own name until Commit, which is why the data
      // goes to ~cdz0.tmp in the same folder.
      EXPECT_EQ(temp.path(), existing ? "C:\\out\\~cdz0.tmp" : "C:\\out\\a.txt");
      EXPECT_TRUE(temp.output().Write("abc", 3));
      EXPECT_TRUE(temp.Commit(true, std::nullopt));
    }
    // Comparing the whole map shows more than the new content: no temporary file is left beside
    // the target.
    EXPECT_EQ(files.files(), (std::map<std::string, std::string>{{"C:\\out\\a.txt", "abc"}}));
    EXPECT_EQ(files.open_output_files(), 0);
  }
}

TEST(ZipTempFileTest, GoesAwayUnlessCommitted) {
  for (bool existing : {false, true}) {
    testing::FakeFileSystem files;
    files.AddFolder("C:\\out");
    if (existing) files.AddFile("C:\\out\\a.txt", "old");
    {
      // No Commit follows, so the end of this block has to close and delete the output. For a new
      // target that is the target's own path; for an existing one it is the temporary file, and
      // "old" stays.
      TempFile temp(files, "C:\\out\\a.txt");
      temp.output().Write("abc", 3);
    }
    std::map<std::string, std::string> left;
    if (existing) left["C:\\out\\a.txt"] = "old";
    EXPECT_EQ(files.files(), left);
    EXPECT_EQ(files.open_output_files(), 0);
  }
}

TEST(ZipTempFileTest, TakesANameNoFileHasAndNotTheTargets) {
  testing::FakeFileSystem files;
  files.AddFile("C:\\out\\~cdz0.tmp", "keep");
  files.AddFile("C:\\out\\~cdz1.tmp", "keep too");
  // Windows names ignore case, so this target takes up ~cdz2.tmp as well. With 0 and 1 in use, the
  // first free number is 3.
  files.AddFile("C:\\out\\~CDZ2.TMP", "old");
  TempFile temp(files, "C:\\out\\~CDZ2.TMP");
  EXPECT_EQ(temp.path(), "C:\\out\\~cdz3.tmp");
  temp.output().Write("new", 3);
  EXPECT_TRUE(temp.Commit(true, std::nullopt));
  EXPECT_EQ(files.Content("C:\\out\\~cdz0.tmp"), "keep");
  EXPECT_EQ(files.Content("C:\\out\\~cdz1.tmp"), "keep too");
  EXPECT_EQ(files.Content("C:\\out\\~CDZ2.TMP"), "new");
}

TEST(ZipTempFileTest, ReplacesAnExistingTargetOnlyWhenAsked) {
  for (bool replace : {false, true}) {
    testing::FakeFileSystem files;
    files.AddFile("C:\\out\\a.txt", "old");
    {
      TempFile temp(files, "C:\\out\\a.txt");
      temp.output().Write("new", 3);
      // Without leave to replace, Commit returns false and keeps "old", and the destructor then
      // removes the temporary file with "new" in it.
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
  // The folder is missing, so the output can't be opened and the constructor itself throws. No
  // object exists then, and there is nothing to commit.
  EXPECT_THROW(TempFile(files, "C:\\missing\\a.txt"), RunError);
  {
    TempFile temp(files, "C:\\out\\taken");
    // A folder is not replaced even with true as the first argument. Commit reports this by its
    // result and does not throw.
    EXPECT_FALSE(temp.Commit(true, std::nullopt));
  }
  // The map holds files and not folders, so empty means that both failures left no output behind.
  EXPECT_TRUE(files.files().empty());
}

}  // namespace
}  // namespace cdmenu::zip
