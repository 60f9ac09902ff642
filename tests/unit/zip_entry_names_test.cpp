/*
 * Checks the helpers that turn an entry name into a path below the target folder. WithBackslashes
 * unifies the separators, and the other tests give names already in that form to the functions
 * that judge and split them.
 */
#include "actions/zip_entry_names.h"

#include <gtest/gtest.h>

namespace cdmenu::zip {
namespace {

TEST(ZipEntryNamesTest, SlashesBecomeBackslashes) {
  EXPECT_EQ(WithBackslashes("a/b/c.txt"), "a\\b\\c.txt");
  EXPECT_EQ(WithBackslashes("dir/"), "dir\\");
  EXPECT_EQ(WithBackslashes("plain"), "plain");
}

// What counts is the depth after each part: "a\..\b.txt" goes 1, 0, 1 and stays, while
// "a\..\..\evil.txt" drops to -1 and is refused. A leading backslash or a colon anywhere is
// refused too, but "..." is an ordinary name.
TEST(ZipEntryNamesTest, StaysInsideOnlyWhenNoPartLeavesTheFolder) {
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {
      {"a.txt", true},
      {"a\\b\\c.txt", true},
      {"a\\..\\b.txt", true},
      {".\\a.txt", true},
      {"a\\.\\..\\b", true},
      {"a..b\\c", true},
      {"...", true},
      {"dir\\", true},
      {"\\abs.txt", false},
      {"\\\\server\\share\\x", false},
      {"C:\\x.txt", false},
      {"c:x.txt", false},
      {"file.txt:stream", false},
      {"..", false},
      {"..\\evil.txt", false},
      {"a\\..\\..\\evil.txt", false},
      {".\\..\\evil.txt", false},
      {"a\\b\\..\\..\\..\\evil", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StaysInside(c.name), c.inside) << c.name;
}

TEST(ZipEntryNamesTest, SplitsAtTheLastBackslash) {
  struct Case {
    const char* name;
    const char* folder;
    const char* last;
    bool names_file;
    bool is_folder;
  } cases[] = {
      {"a\\b\\c.txt", "a\\b", "c.txt", true, false},
      {"c.txt", "", "c.txt", true, false},
      {"a\\b\\", "a\\b", "", false, true},
      {"a\\..", "a", "..", false, false},
      {"a\\.", "a", ".", false, false},
      {"", "", "", false, false},
  };
  // A last part that is empty, "." or ".." names no file. Only a trailing backslash makes a folder
  // name, so the empty name is neither.
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.name), c.folder) << c.name;
    EXPECT_EQ(LastPart(c.name), c.last) << c.name;
    EXPECT_EQ(NamesFile(c.name), c.names_file) << c.name;
    EXPECT_EQ(IsFolderName(c.name), c.is_folder) << c.name;
  }
}

}  // namespace
}  // namespace cdmenu::zip
