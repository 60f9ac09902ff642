/*
 * Checks the text functions that turn the content of an ini file into keys and values, each with
 * its own table or test. Content is split by ReadRawLine, cleaned by UsableLine, recognised as a
 * section head or split at the equals sign, and a value may then be kept or dropped by its system
 * tag. The functions with an output share one rule: on false the output keeps its old content, so
 * the tests preset it with a marker.
 */
#include "config/config_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace cdmenu {
namespace {

// Collects lines until ReadRawLine returns false; the string is reused, so each line must replace
// the one before it.
std::vector<std::string> AllLines(const std::string& content) {
  TextLines in(content);
  std::vector<std::string> lines;
  std::string line;
  while (ReadRawLine(in, &line)) lines.push_back(line);
  return lines;
}

struct RawCase {
  const char* content;
  std::vector<std::string> lines;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const RawCase& c, std::ostream* os) { *os << (c.content ? c.content : "(none)"); }

class ReadRawLineTest : public ::testing::TestWithParam<RawCase> {};

TEST_P(ReadRawLineTest, SplitsAtCrAndCrLfOnly) {
  EXPECT_EQ(AllLines(GetParam().content), GetParam().lines);
}

// In "a\r\r\nb" the first CR ends "a", the CR LF after it ends an empty line, and "b" is left. An
// LF without a CR before it is ordinary text, so "a\n\r\nb" gives "a\n" and "b". A line end at the
// very end of the content adds no empty line after it.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReadRawLineTest,
    ::testing::Values(RawCase{"", {}}, RawCase{"a", {"a"}}, RawCase{"a\r", {"a"}},
                      RawCase{"a\r\nb\r\n", {"a", "b"}}, RawCase{"a\rb", {"a", "b"}},
                      RawCase{"[Dialog_1]\nCaption=A\nWidth=5\n",
                              {"[Dialog_1]\nCaption=A\nWidth=5\n"}},
                      RawCase{"\r\n\r\n", {"", ""}}, RawCase{"a\r\r\nb", {"a", "", "b"}},
                      RawCase{"a\n\r\nb", {"a\n", "b"}}, RawCase{"\n", {"\n"}}));

// The loop in a caller may therefore still use the last line after the end is reported.
TEST(ReadRawLine, EndLeavesTheLineUnchanged) {
  TextLines in("x\r\n");
  std::string line;
  ASSERT_TRUE(ReadRawLine(in, &line));
  EXPECT_FALSE(ReadRawLine(in, &line));
  EXPECT_EQ(line, "x");
}

struct UsableCase {
  const char* raw;
  const char* usable;  // nullptr: ignorable
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const UsableCase& c, std::ostream* os) { *os << (c.raw ? c.raw : "(none)"); }

class UsableLineTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableLineTest, TrimsSkipsAndCutsComments) {
  const UsableCase& c = GetParam();
  // A marker that no row expects as a result, so a write to the output of an ignored line is
  // noticed.
  std::string usable = "untouched";
  bool kept = UsableLine(c.raw, &usable);
  EXPECT_EQ(kept, c.usable != nullptr);
  EXPECT_EQ(usable, c.usable ? c.usable : "untouched");
}

// The rows fix the order of the steps. Blanks at the ends go first, then lines that are empty,
// start with ";" or end in "=" are ignored, and only then is a comment cut and the rest trimmed.
// So "README=" is ignored but "Caption=;note" gives "Caption=". Tabs are not trimmed, and a ";"
// inside a value always starts a comment, as in "Caption=A;B".
INSTANTIATE_TEST_SUITE_P(
    Lines, UsableLineTest,
    ::testing::Values(
        UsableCase{"", nullptr}, UsableCase{"    ", nullptr}, UsableCase{"; a comment", nullptr},
        UsableCase{"   ;RUN=a.ini", nullptr}, UsableCase{"README=", nullptr},
        UsableCase{" README=  ", nullptr}, UsableCase{"RUN=a.ini ; the menu", "RUN=a.ini"},
        UsableCase{"  RUN = a.ini  ", "RUN = a.ini"}, UsableCase{"Caption=A;B", "Caption=A"},
        UsableCase{"Caption=;note", "Caption="}, UsableCase{"x=1;", "x=1"},
        UsableCase{"\tKey=v\t", "\tKey=v\t"}, UsableCase{"[Dialog_1] ; first", "[Dialog_1]"},
        UsableCase{"NoEquals", "NoEquals"}));

// The closing bracket is not required, but the opening one must be the very first character. A
// leading tab, which UsableLine leaves in place, is enough to make the line no head.
TEST(IsSectionHead, OnlyAFirstBracketMakesAHead) {
  EXPECT_TRUE(IsSectionHead("[Dialog_1]"));
  EXPECT_TRUE(IsSectionHead("[Menu"));
  EXPECT_FALSE(IsSectionHead("Caption=[WIN7]x"));
  EXPECT_FALSE(IsSectionHead("\t[Dialog_1]"));
  EXPECT_FALSE(IsSectionHead(""));
}

struct SplitCase {
  const char* line;
  const char* key;  // nullptr: no "="
  const char* value;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const SplitCase& c, std::ostream* os) { *os << (c.line ? c.line : "(none)"); }

class SplitKeyValueTest : public ::testing::TestWithParam<SplitCase> {};

// Blanks around the equals sign stay in the key and the value, so "Caption = Drivers" gives the
// key "Caption " with a blank at its end; a caller that compares keys must allow for it. Later
// equals signs belong to the value.
TEST_P(SplitKeyValueTest, SplitsAtTheFirstEqualsWithoutTrimming) {
  const SplitCase& c = GetParam();
  std::string key = "k", value = "v";
  EXPECT_EQ(SplitKeyValue(c.line, &key, &value), c.key != nullptr);
  EXPECT_EQ(key, c.key ? c.key : "k");
  // The key decides for both outputs, since rows without an equals sign have no expected value at
  // all.
  EXPECT_EQ(value, c.key ? c.value : "v");
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitKeyValueTest,
                         ::testing::Values(SplitCase{"Caption=Drivers", "Caption", "Drivers"},
                                           SplitCase{"Caption = Drivers", "Caption ", " Drivers"},
                                           SplitCase{"a=b=c", "a", "b=c"},
                                           SplitCase{"=value", "", "value"},
                                           SplitCase{"Caption=", "Caption", ""},
                                           SplitCase{"NoEquals", nullptr, nullptr}));

struct TagCase {
  const char* os;
  const char* value;
  OsTagTest test;
  const char* used;  // nullptr: dropped
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const TagCase& c, std::ostream* os) {
  *os << c.os << " " << c.value << " -> " << (c.used ? c.used : "(dropped)");
}

class ApplyOsTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(ApplyOsTagTest, KeepsUntaggedAndMatchingValues) {
  const TagCase& c = GetParam();
  // Stands for a value set by an earlier line: a dropped value must not erase it.
  std::string used = "previous";
  EXPECT_EQ(ApplyOsTag(c.value, c.os, c.test, &used), c.used != nullptr);
  EXPECT_EQ(used, c.used ? c.used : "previous");
}

// kFirstChar treats a value as tagged only if it starts with a bracket, so "x[WIN7]y" is kept
// whole.
constexpr OsTagTest kA = OsTagTest::kFirstChar;
// kAnywhere reacts to a bracket at any place, so "x[WIN7]y" gives "y", and "PCI[1]" is dropped
// although its bracket is no system tag.
constexpr OsTagTest kB = OsTagTest::kAnywhere;

// A tagged value fits if the system's own tag stands anywhere in it, and the text up to the first
// "]" is then removed. On WIN7 "[WINXP][WIN7]Text" therefore becomes "[WIN7]Text", with the second
// tag left in. The name must match as a whole, so WIN2K does not fit "[WIN2K8]", but upper and
// lower case are the same.
INSTANTIATE_TEST_SUITE_P(
    Values, ApplyOsTagTest,
    ::testing::Values(TagCase{"WIN7", "[WIN7]r7.txt", kA, "r7.txt"},
                      TagCase{"WIN7", "[WINXP]rxp.txt", kA, nullptr},
                      TagCase{"WIN7", "[WIN7][WIN10]r.txt", kA, "[WIN10]r.txt"},
                      TagCase{"WIN7", "[WINXP][WIN7]Text", kA, "[WIN7]Text"},
                      TagCase{"WIN7", "[win7]New", kA, "New"}, TagCase{"WIN7", "[WIN7]", kA, ""},
                      TagCase{"WIN7", "x[WIN7]y", kA, "x[WIN7]y"},
                      TagCase{"WIN7", "x[WIN7]y", kB, "y"}, TagCase{"WIN7", "PCI[1]", kB, nullptr},
                      TagCase{"WIN7", "PCI[1]", kA, "PCI[1]"},
                      TagCase{"WIN7", "[WINXP]OR", kB, nullptr},
                      TagCase{"WIN7", "[WINXP]a", OsTagTest::kNone, "[WINXP]a"},
                      TagCase{"WIN7", "plain", kB, "plain"},
                      TagCase{"WIN2K", "[WIN2K8]a", kA, nullptr},
                      TagCase{"WIN8.1", "[WIN8.1]a", kA, "a"}));

}  // namespace
}  // namespace cdmenu
