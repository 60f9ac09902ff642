// What each kind of entry leaves in the target folder: files of both methods,
// data descriptors, empty files and folders, existing targets, unsafe names,
// and damaged entries, which leave nothing behind.
#include <gtest/gtest.h>

#include <random>

#include "common/run_error.h"
#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using ZipEntriesTest = ZipExtractionFixture;
using Files = std::map<std::string, std::string>;
using Log = std::vector<std::string>;

// The generator is seeded, so the same seed gives the same bytes in each run. Random bytes hardly
// shrink under deflate, which keeps the 600 KiB entries large in the archive with method 8 too.
std::string Random(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

// The entry is taken by value, so the caller's own copy keeps its setting and the call can be
// nested inside Add.
TestEntry WithDescriptor(TestEntry e) {
  e.descriptor = true;
  return e;
}

// One archive is extracted twice, first with its folders and then flat. The large entries are
// several hundred KiB, so their data has to come through whole over a long run of bytes.
TEST_F(ZipEntriesTest, EveryKindOfEntryWithAndWithoutPreservePath) {
  const std::string big_text = Text(700 * 1024);
  const std::string big_random = Random(600 * 1024, 3);
  TestArchive archive;
  archive.Add(Entry("setup.exe", big_random, 0))
      .Add(Entry("drivers/", "", 0))
      .Add(Entry("drivers/net.inf", big_text, 8))
      .Add(WithDescriptor(Entry("drivers/x64/net.sys", big_random, 8)))
      .Add(WithDescriptor(Entry("drivers/x64/readme.txt", "stored, sized later", 0)))
      .Add(Entry("drivers/marker.flg", "", 0))
      .Add(Entry("drivers/empty.log", "", 8))
      .Add(Entry("tools/empty/", "", 0));
  Put(archive);

  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_TRUE(Lines("error").empty());
  Files preserved = Extracted();
  // Eight entries less the two folder names that end in a slash, drivers/ and tools/empty/, leave
  // six files.
  EXPECT_EQ(preserved.size(), 6u);
  EXPECT_TRUE(preserved["setup.exe"] == big_random);
  EXPECT_TRUE(preserved["drivers\\net.inf"] == big_text);
  EXPECT_TRUE(preserved["drivers\\x64\\net.sys"] == big_random);
  EXPECT_EQ(preserved["drivers\\x64\\readme.txt"], "stored, sized later");
  // The count has to be asked before the [] below, because [] on a map adds a missing key with an
  // empty string and would make an absent file look like an empty one.
  EXPECT_EQ(preserved.count("drivers\\marker.flg"), 1u);
  EXPECT_EQ(preserved["drivers\\marker.flg"], "");
  EXPECT_EQ(preserved.count("drivers\\empty.log"), 1u);
  EXPECT_TRUE(files_.FolderExists("C:\\Temp\\pkg\\tools\\empty"));
  EXPECT_EQ(files_.open_output_files(), 0);

  // Without a fresh file system the files of the first pass would still be counted in the second.
  // C:\Temp has to be there again because the target folder is made below it.
  files_ = ZipTestFiles();
  files_.AddFolder("C:\\Temp");
  Put(archive);
  EXPECT_TRUE(OpenAndExtract(false, true));
  Files flat = Extracted();
  EXPECT_EQ(flat.size(), 6u);
  EXPECT_TRUE(flat["net.sys"] == big_random);
  EXPECT_EQ(flat["readme.txt"], "stored, sized later");
  EXPECT_EQ(flat.count("marker.flg"), 1u);
  // A flat extraction makes the target folder and nothing below it, so drivers/ and tools/empty/
  // leave no trace here.
  EXPECT_EQ(files_.folders(), (std::set<std::string>{"C:", "C:\\Temp", "C:\\Temp\\pkg"}));
}

TEST_F(ZipEntriesTest, AnExistingFileIsReplacedOnlyWithOverwrite) {
  Put(TestArchive().Add("a.txt", "new"));
  const std::string target = "C:\\Temp\\pkg\\a.txt";
  struct Case {
    bool overwrite;
    bool undeletable;
    std::string content;
    Log errors;
    // An existing file that is kept because Overwrite is off raises error 11 but still counts as
    // success. One that should be replaced and can't be removed raises error 12 and makes the
    // result false.
    bool result;
  } cases[] = {
      {true, false, "new", {}, true},
      {false, false, "old", {"error 11: The file C:\\Temp\\pkg\\a.txt already exists"}, true},
      {true, true, "old", {"error 12: Can't remove the file C:\\Temp\\pkg\\a.txt"}, false},
  };
  for (const Case& c : cases) {
    // Both settings are renewed in each round: the first case leaves "new" in the target, and an
    // undeletable mark would otherwise carry over to later cases.
    files_.AddFile(target, "old");
    files_.undeletable.clear();
    if (c.undeletable) files_.undeletable.insert(target);
    EXPECT_EQ(OpenAndExtract(true, c.overwrite), c.result);
    EXPECT_EQ(files_.Content(target), c.content);
    EXPECT_EQ(Lines("error"), c.errors);
    // One file means that no temporary file is left beside the target, also when the old one could
    // not be removed.
    EXPECT_EQ(Extracted().size(), 1u);
  }
}

// Stripped of its folders, deep/down/a.txt becomes a.txt directly in the target folder and so
// meets the file that is already there. Checking the full path would miss it.
TEST_F(ZipEntriesTest, WithoutPreservePathTheExistingCheckUsesTheShortName) {
  files_.AddFile("C:\\Temp\\pkg\\a.txt", "old");
  Put(TestArchive().Add("deep/down/a.txt", "new"));
  EXPECT_TRUE(OpenAndExtract(false, false));
  // Index 0 holds "status: Extracting Files", so the first entry's own text is at index 1.
  EXPECT_EQ(log_[1], "status: Extracting ...\\a.txt");
  EXPECT_EQ(Lines("error"), (Log{"error 11: The file C:\\Temp\\pkg\\a.txt already exists"}));
}

// Both settings of preserve must agree. Flat, ../evil.txt would shrink to a harmless evil.txt, yet
// it is refused all the same, so the check has to see the whole stored name and not the shortened
// one.
TEST_F(ZipEntriesTest, NamesThatLeaveTheFolderAreRefusedWithNothingCreated) {
  struct Case {
    std::string name;
    bool refused;  // else the name names no file and is passed over
  } cases[] = {{"../evil.txt", true},   {"a/../../evil.txt", true},
               {"/abs.txt", true},      {"\\abs.txt", true},
               {"C:/evil.txt", true},   {"c:evil.txt", true},
               {"ok.txt:stream", true}, {"..", true},
               {"../up/", true},        {"a/..", false},
               {"a/.", false}};
  for (const Case& c : cases) {
    for (bool preserve : {true, false}) {
      files_ = ZipTestFiles();
      files_.AddFolder("C:\\Temp");
      Put(TestArchive().Add(c.name, "payload").Add("ok.txt", "fine"));
      // A refused name makes the result false, while a name that is passed over, such as a/..,
      // leaves it true and raises no error.
      EXPECT_EQ(OpenAndExtract(preserve, true), !c.refused) << c.name;
      Log errors = Lines("error");
      if (c.refused) {
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with these words.
        EXPECT_EQ(errors[0].rfind("error 17: The name ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(" leads outside the folder C:\\Temp\\pkg"), std::string::npos);
      } else {
        EXPECT_TRUE(errors.empty()) << c.name;
      }
      // The archive lies in the same fake file system, so it is part of the expected files. Beside
      // it there may be ok.txt alone, which also shows that the walk goes on after a refused name.
      Files expected{{kZip, files_.Content(kZip)}, {"C:\\Temp\\pkg\\ok.txt", "fine"}};
      EXPECT_EQ(files_.files(), expected) << c.name;
      std::set<std::string> folders{"C:", "C:\\Temp", "C:\\Temp\\pkg"};
      // No folder "a" may appear, although a/../../evil.txt and a/.. begin with one: the name is
      // judged before its folders are made.
      EXPECT_EQ(files_.folders(), folders) << c.name;
    }
  }
}

// Each case starts from a sound entry and spoils one thing in it through cases.back(), so the
// expected error can come from that change alone. A new case should follow the same pattern.
TEST_F(ZipEntriesTest, DamagedEntriesRaiseTheirErrorAndLeaveNoFileBehind) {
  const std::string data = Text(3000);
  const std::string deflated = Deflate(data);
  // A wrong CRC, a broken stream and a wrong length of the unpacked data share this one message.
  const std::string checksum = "error 5: Data checksum error in C:\\Temp\\pkg\\drv\\bad.sys";
  auto broken = [&](uint16_t method) { return Entry("drv/bad.sys", data, method); };
  struct Case {
    const char* what;
    TestEntry entry;
    std::string error;
  };
  std::vector<Case> cases;
  cases.push_back({"wrong CRC, deflated", broken(8), checksum});
  // Flipping a single bit is enough to make the stored CRC differ from the one of the data.
  cases.back().entry.crc = Crc(data) ^ 0x80;
  cases.push_back({"wrong CRC, stored", broken(0), checksum});
  cases.back().entry.crc = Crc(data) + 1;
  cases.push_back({"wrong CRC in a descriptor", WithDescriptor(broken(8)), checksum});
  cases.back().entry.crc = Crc(data) ^ 1;
  cases.push_back({"corrupt deflate stream", broken(8), checksum});
  // The low three bits of 0xFF set the final-block flag and block type 3, which deflate reserves,
  // so the stream is invalid from its first block.
  cases.back().entry.raw = std::string(200, '\xFF');
  cases.push_back({"deflate stream cut short", broken(8), checksum});
  // The last 10 bytes are missing, so the stream runs out of input before it reaches its end.
  cases.back().entry.raw = deflated.substr(0, deflated.size() - 10);
  cases.push_back({"stream longer than its size", broken(8), checksum});
  // The data unpacks to 3,000 bytes. One byte less here and one byte more in the next case test
  // both sides of the exact length.
  cases.back().entry.uncompressed_size = 2999;
  cases.push_back({"stream shorter than its size", broken(8), checksum});
  cases.back().entry.uncompressed_size = 3001;
  cases.push_back({"sizes beyond the archive", WithDescriptor(broken(8)),
                   "error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 1 (drv\\bad.sys) "
                   "has data that runs past the end of the file"});
  // This is just below 0xFFFFFFFF, the value that sends a reader to the Zip64 field, so it is
  // taken as a real size of nearly 4 GiB and runs past the end of the small archive.
  cases.back().entry.compressed_size = 0xFFFFFFF0u;
  cases.push_back({"stored with two sizes", broken(0),
                   "error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 1 (drv\\bad.sys) "
                   "is stored with two different sizes"});
  // Stored data is not compressed, so its two sizes have to be equal. Here they are 3,000 and 10.
  cases.back().entry.uncompressed_size = 10;
  cases.push_back({"encrypted", broken(8),
                   "error 15: The file C:\\Temp\\pkg\\drv\\bad.sys is encrypted and cannot be "
                   "extracted"});
  // Bit 0 of the flags marks an encrypted entry in the Zip format.
  cases.back().entry.flags = 1;
  for (const Case& c : cases) {
    files_ = ZipTestFiles();
    // The target exists beforehand, so a failed entry must neither write into it nor remove it,
    // although Overwrite is on.
    files_.AddFile("C:\\Temp\\pkg\\drv\\bad.sys", "the user's copy");
    // The sound entry comes second, so finding it later proves that a damaged entry makes the
    // result false without ending the walk.
    Put(TestArchive().Add(c.entry).Add("drv/good.inf", "fine"));
    EXPECT_FALSE(OpenAndExtract(true, true)) << c.what;
    EXPECT_EQ(Lines("error"), (Log{c.error})) << c.what;
    EXPECT_EQ(Extracted(), (Files{{"drv\\bad.sys", "the user's copy"}, {"drv\\good.inf", "fine"}}))
        << c.what;
    EXPECT_EQ(files_.open_output_files(), 0) << c.what;
  }
}

// Method 12 is neither stored (0) nor deflated (8). The message gives the name with its forward
// slash as stored, unlike the errors that show a Windows path. The entry's folder is made even so,
// and the next entry is written.
TEST_F(ZipEntriesTest, AnUnsupportedMethodIsError4WithTheStoredName) {
  TestEntry e = Entry("tools/x.bz2", "BZh91AY&SY", 12);
  e.raw = e.data;
  Put(TestArchive().Add(e).Add("ok.txt", "fine"));
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"),
            (Log{"error 4: The compression Method for tools/x.bz2 is unsupported"}));
  EXPECT_EQ(Extracted(), (Files{{"ok.txt", "fine"}}));
  EXPECT_TRUE(files_.FolderExists("C:\\Temp\\pkg\\tools"));
}

TEST_F(ZipEntriesTest, AnEntryWithoutItsLocalHeaderIsDamagedAndTheOthersAreWritten) {
  TestArchive archive;
  archive.Add("a.txt", "one").Add("b.txt", "two");
  std::string bytes = archive.Build();
  // A local header begins with 0x04034B50, so this value spoils the signature alone and leaves the
  // directory intact. The offset is read after Build(), when the records have their places.
  TestArchive::Put32(bytes, archive.local_offsets[0], 0x03034B50);
  files_.AddFile(kZip, bytes);
  files_.AddFile(std::string(kOut) + "\\a.txt", "old");
  EXPECT_FALSE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"), (Log{"error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 1 "
                                 "(a.txt) has no local header at its offset"}));
  EXPECT_EQ(Extracted(), (Files{{"a.txt", "old"}, {"b.txt", "two"}}));
}

// The first entry bears the name that a temporary file would take first. It has to stay a normal
// file while x.txt is written after it.
TEST_F(ZipEntriesTest, AnEntryNamedLikeTheTemporaryFileIsKept) {
  Put(TestArchive().Add("~cdz0.tmp", "mine").Add("x.txt", "other"));
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(Extracted(), (Files{{"~cdz0.tmp", "mine"}, {"x.txt", "other"}}));
}

// In the first two cases the file "a" is there before a folder of that name is needed; in the
// third the folder "d" is there before the file. The order of the two Add calls therefore decides
// which side of the clash is tested.
TEST_F(ZipEntriesTest, AFileAndAFolderOfTheSameNameClashAndTheWalkGoesOn) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    const char* clash;
  } cases[] = {
      {"a file where a folder must go", "a", "a/b.txt", "C:\\Temp\\pkg\\a\\b.txt"},
      {"a file where a folder entry goes", "a", "a/", "C:\\Temp\\pkg\\a"},
      {"a folder where a file must go", "d/", "d", "C:\\Temp\\pkg\\d"},
  };
  for (const Case& c : cases) {
    files_ = ZipTestFiles();
    files_.AddFolder("C:\\Temp");
    Put(TestArchive().Add(c.first, "").Add(c.second, "data").Add("last.txt", "end"));
    EXPECT_FALSE(OpenAndExtract(true, true)) << c.what;
    EXPECT_EQ(Lines("error"), (Log{std::string("error 16: Can't create ") + c.clash +
                                   ": a file and a folder have the same name"}))
        << c.what;
    EXPECT_EQ(Extracted().count("last.txt"), 1u) << c.what;
    // The search is for the common start of the temporary names, so a leftover with any number is
    // found.
    for (const auto& [path, content] : Extracted()) {
      EXPECT_EQ(path.find("~cdz"), std::string::npos) << c.what;
    }
    EXPECT_EQ(files_.open_output_files(), 0) << c.what;
  }
}

// The name has no slash at its end, so the attribute bit 0x10 is all that marks a folder. Taken as
// an empty file, "drivers" would block drivers/net.inf and raise error 16.
TEST_F(ZipEntriesTest, TheDosFolderAttributeMakesAFolder) {
  TestEntry folder = Entry("drivers", "", 0);
  folder.attributes = 0x10;
  Put(TestArchive().Add(folder).Add("drivers/net.inf", "data"));
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_TRUE(Lines("error").empty());
  EXPECT_EQ(Extracted(), (Files{{"drivers\\net.inf", "data"}}));
}

TEST_F(ZipEntriesTest, ModificationTimesComeFromTheLocalHeader) {
  auto timed = [](const std::string& name, const std::string& extra) {
    TestEntry e = Entry(name, "x", 0);
    // The year counts from 1980, so 45 stands for 2025. The month starts at bit 5 and the day at
    // bit 0.
    e.date = (45 << 9) | (3 << 5) | 14;   // 2025-03-14
    // Seconds are kept in steps of two, so 27 stands for 54.
    e.time = (9 << 11) | (26 << 5) | 27;  // 09:26:54
    e.extra = extra;
    return e;
  };
  // The ID 0x5455 is followed by the length 5, a flag byte of 1 for a modification time, and four
  // bytes, low byte first. The length 9 must be given because the text contains zero bytes.
  std::string stamp("\x55\x54\x05\x00\x01\x00\x00\x00\x40", 9);  // 0x40000000 UTC
  // The ID 0x000A has 32 bytes of data: 4 reserved, then tag 1 with its length of 24, then three
  // times of 8 bytes each.
  std::string ntfs("\x0a\x00\x20\x00\0\0\0\0\x01\x00\x18\x00", 12);
  std::string ticks;
  // NTFS counts steps of 100 nanoseconds from 1601. The first number is the distance to 1970 and
  // the second turns 1234567890 seconds into such steps.
  TestArchive::U64(ticks, 116444736000000000ULL + 1234567890ULL * 10000000ULL);
  ntfs += ticks + std::string(16, '\0');
  // The last entry carries both extra fields, and the expected 1234567890 shows that the NTFS time
  // wins over the other stamp.
  Put(TestArchive()
          .Add(timed("dos.txt", ""))
          .Add(timed("stamp.txt", stamp))
          .Add(timed("ntfs.txt", ntfs + stamp)));
  EXPECT_TRUE(OpenAndExtract(true, true));
  std::string dos = "L" + std::to_string(1741944414);  // 2025-03-14 09:26:54 on the local clock
  EXPECT_EQ(files_.times["C:\\Temp\\pkg\\dos.txt"], dos);
  EXPECT_EQ(files_.times["C:\\Temp\\pkg\\stamp.txt"], "1073741824");
  EXPECT_EQ(files_.times["C:\\Temp\\pkg\\ntfs.txt"], "1234567890");
}

}  // namespace
}  // namespace cdmenu::testing
