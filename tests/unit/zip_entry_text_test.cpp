// Entry names as the peers read them: UTF-8 when flagged or given in a
// Unicode path field, otherwise the OEM code page, with folders split in the
// decoded text.
#include "actions/zip_entry_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using zip::DecodeEntryName;

// A Unicode path field for `stored` naming `utf8`, with a CRC-32 that fits
// the stored name or not.
std::string UnicodePathField(const std::string& stored, const std::string& utf8, bool fits = true) {
  std::string field("\x75\x70", 2);
  TestArchive::U16(field, static_cast<uint32_t>(5 + utf8.size()));
  field += '\x01';
  TestArchive::U32(field, Crc(stored) ^ (fits ? 0 : 1));
  return field + utf8;
}

// Shift-JIS for the two characters the tests use; 0x95 0x5C is U+8868,
// whose trail byte is a backslash.
std::string FakeCp932(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\x95\x5C") {
      out += "\xE8\xA1\xA8";
      ++i;
    } else if (text.substr(i, 2) == "\x83\x5C") {
      out += "\xE3\x82\xBD";  // U+30BD
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(ZipEntryTextTest, NamesDecodeAsThePeersReadThem) {
  const std::string cp437 = "ibm437-\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A.txt";
  const std::string utf8 =
      "ibm437-\xC3\xBC\xC3\xA9\xC3\xA2\xC3\xA4\xC3\xA0\xC3\xA5\xC3\xA7\xC3\xAA"
      "\xC3\xAB\xC3\xA8.txt";  // ibm437-üéâäàåçêëè.txt
  struct Case {
    const char* what;
    std::string stored;
    uint16_t flags;
    std::string extra;
    std::string name;
    uint8_t host = 0;  // MS-DOS
  } cases[] = {
      {"no flag: code page 437", cp437, 0, "", utf8},
      {"UTF-8 flag", utf8, 0x800, "", utf8},
      {"UTF-8 flag on bytes that are not UTF-8", cp437, 0x800, "", utf8},
      {"no flag, made on Unix, valid UTF-8", utf8, 0, "", utf8, 3},
      {"no flag, made on Unix, not UTF-8", cp437, 0, "", utf8, 3},
      {"no flag, made on Windows, valid UTF-8", "\xC3\xBC", 0, "", "\xE2\x94\x9C\xE2\x95\x9D", 11},
      {"Unicode path field", "a/x.txt", 0, UnicodePathField("a/x.txt", "a/\xC3\xBC.txt"),
       "a\\\xC3\xBC.txt"},
      {"Unicode path field for another name", "a/x.txt", 0,
       UnicodePathField("a/x.txt", "a/\xC3\xBC.txt", false), "a\\x.txt"},
      {"box drawing and Greek", "\xC9\xCD\xBB\xE0", 0, "",
       "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xCE\xB1"},
      {"both separators", "a\\b/c", 0, "", "a\\b\\c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeEntryName(c.stored, c.flags, c.host, c.extra, nullptr), c.name) << c.what;
  }
}

TEST(ZipEntryTextTest, ATrailByteOfTheOemCodePageIsNoSeparator) {
  // "表\ソ.txt" in Shift-JIS: both characters end in the byte 0x5C.
  std::string stored = "\x95\x5C/\x83\x5C.txt";
  EXPECT_EQ(DecodeEntryName(stored, 0, 11, "", FakeCp932), "\xE8\xA1\xA8\\\xE3\x82\xBD.txt");
}

TEST(ZipEntryTextTest, Utf8IsCheckedStrictly) {
  EXPECT_TRUE(zip::IsUtf8("plain \xC3\xBC \xE8\xA1\xA8 \xF0\x9F\x92\xA9"));
  for (std::string bad :
       {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE8\xA1"}) {
    EXPECT_FALSE(zip::IsUtf8(bad)) << bad;
  }
}

// Files whose paths are UTF-8 behind an ANSI file system, with the OEM code
// page of a Japanese system.
class FakeUnicodeFiles : public platform::UnicodeFiles {
 public:
  platform::FileSystem& Files() override { return files; }
  bool FromAnsi(const std::string& path, std::string* out) override {
    *out = "U:" + path;
    return true;
  }
  std::string FromOem(std::string_view text) override { return FakeCp932(text); }
  ZipTestFiles files;
};

TEST_F(ZipExtractionFixture, EntriesGoThroughTheUnicodeFilesWhenGiven) {
  FakeUnicodeFiles unicode;
  unicode.files.AddFolder("U:C:\\Temp\\pkg");
  ZipExtractionClass zip(files_, &ZipExtractionClass::LinkedZlibVersion, &unicode);
  Listen(zip);
  TestEntry flagged = Entry("\xC3\xBC.txt", "utf", 0);
  flagged.flags = 0x800;
  Put(TestArchive().Add(Entry("\x95\x5C/\x83\x5C.txt", "sjis", 0)).Add(flagged));
  ASSERT_TRUE(zip.OpenZip(kZip));
  EXPECT_TRUE(zip.Extract(kOut, true, true));
  EXPECT_EQ(unicode.files.files(), (std::map<std::string, std::string>{
                                       {"U:C:\\Temp\\pkg\\\xE8\xA1\xA8\\\xE3\x82\xBD.txt", "sjis"},
                                       {"U:C:\\Temp\\pkg\\\xC3\xBC.txt", "utf"}}));
  EXPECT_TRUE(Extracted().empty());
}

}  // namespace
}  // namespace cdmenu::testing
