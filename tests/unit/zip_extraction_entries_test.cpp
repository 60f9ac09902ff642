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

std::string Random(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

TestEntry WithDescriptor(TestEntry e) {
  e.descriptor = true;
  return e;
}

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
  EXPECT_EQ(preserved.size(), 6u);
  EXPECT_TRUE(preserved["setup.exe"] == big_random);
  EXPECT_TRUE(preserved["drivers\\net.inf"] == big_text);
  EXPECT_TRUE(preserved["drivers\\x64\\net.sys"] == big_random);
  EXPECT_EQ(preserved["drivers\\x64\\readme.txt"], "stored, sized later");
  EXPECT_EQ(preserved.count("drivers\\marker.flg"), 1u);
  EXPECT_EQ(preserved["drivers\\marker.flg"], "");
  EXPECT_EQ(preserved.count("drivers\\empty.log"), 1u);
  EXPECT_TRUE(files_.FolderExists("C:\\Temp\\pkg\\tools\\empty"));
  EXPECT_EQ(files_.open_output_files(), 0);

  files_ = ZipTestFiles();
  files_.AddFolder("C:\\Temp");
  Put(archive);
  EXPECT_TRUE(OpenAndExtract(false, true));
  Files flat = Extracted();
  EXPECT_EQ(flat.size(), 6u);
  EXPECT_TRUE(flat["net.sys"] == big_random);
  EXPECT_EQ(flat["readme.txt"], "stored, sized later");
  EXPECT_EQ(flat.count("marker.flg"), 1u);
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
  } cases[] = {
      {true, false, "new", {}},
      {false, false, "old", {"error 11: The file C:\\Temp\\pkg\\a.txt already exists"}},
      {true, true, "old", {"error 12: Can't remove the file C:\\Temp\\pkg\\a.txt"}},
  };
  for (const Case& c : cases) {
    files_.AddFile(target, "old");
    files_.undeletable.clear();
    if (c.undeletable) files_.undeletable.insert(target);
    EXPECT_TRUE(OpenAndExtract(true, c.overwrite));
    EXPECT_EQ(files_.Content(target), c.content);
    EXPECT_EQ(Lines("error"), c.errors);
    EXPECT_EQ(Extracted().size(), 1u);
  }
}

TEST_F(ZipEntriesTest, WithoutPreservePathTheExistingCheckUsesTheShortName) {
  files_.AddFile("C:\\Temp\\pkg\\a.txt", "old");
  Put(TestArchive().Add("deep/down/a.txt", "new"));
  EXPECT_TRUE(OpenAndExtract(false, false));
  EXPECT_EQ(log_[1], "status: Extracting ...\\a.txt");
  EXPECT_EQ(Lines("error"), (Log{"error 11: The file C:\\Temp\\pkg\\a.txt already exists"}));
}

TEST_F(ZipEntriesTest, NamesThatLeaveTheFolderAreSkippedWithNothingCreated) {
  for (std::string name :
       {"../evil.txt", "a/../../evil.txt", "/abs.txt", "\\abs.txt", "C:/evil.txt", "c:evil.txt",
        "ok.txt:stream", "..", "a/..", "a/.", "../up/"}) {
    for (bool preserve : {true, false}) {
      files_ = ZipTestFiles();
      files_.AddFolder("C:\\Temp");
      Put(TestArchive().Add(name, "payload").Add("ok.txt", "fine"));
      EXPECT_TRUE(OpenAndExtract(preserve, true)) << name;
      EXPECT_EQ(log_, (Log{"status: Extracting Files", "events", "progress: 50",
                           "status: Extracting ...\\ok.txt", "events", "progress: 100",
                           "status: Extraction Complete"}))
          << name;
      Files expected{{kZip, files_.Content(kZip)}, {"C:\\Temp\\pkg\\ok.txt", "fine"}};
      EXPECT_EQ(files_.files(), expected) << name;
      EXPECT_EQ(files_.folders(), (std::set<std::string>{"C:", "C:\\Temp", "C:\\Temp\\pkg"}))
          << name;
    }
  }
}

TEST_F(ZipEntriesTest, DamagedEntriesRaiseError5AndLeaveNoFileBehind) {
  const std::string data = Text(3000);
  const std::string deflated = Deflate(data);
  auto broken = [&](uint16_t method) {
    TestEntry e = Entry("drv/bad.sys", data, method);
    return e;
  };
  std::vector<std::pair<const char*, TestEntry>> cases;
  cases.push_back({"wrong CRC, deflated", broken(8)});
  cases.back().second.crc = Crc(data) ^ 0x80;
  cases.push_back({"wrong CRC, stored", broken(0)});
  cases.back().second.crc = Crc(data) + 1;
  cases.push_back({"wrong CRC in a descriptor", WithDescriptor(broken(8))});
  cases.back().second.crc = Crc(data) ^ 1;
  cases.push_back({"corrupt deflate stream", broken(8)});
  cases.back().second.raw = std::string(200, '\xFF');
  cases.push_back({"deflate stream cut short", broken(8)});
  cases.back().second.raw = deflated.substr(0, deflated.size() - 10);
  cases.push_back({"stream longer than its size", broken(8)});
  cases.back().second.uncompressed_size = 2999;
  cases.push_back({"stream shorter than its size", broken(8)});
  cases.back().second.uncompressed_size = 3001;
  cases.push_back({"sizes beyond the archive", WithDescriptor(broken(8))});
  cases.back().second.compressed_size = 0xFFFFFFF0u;
  for (const auto& [what, entry] : cases) {
    files_ = ZipTestFiles();
    files_.AddFolder("C:\\Temp");
    Put(TestArchive().Add(entry).Add("drv/good.inf", "fine"));
    EXPECT_TRUE(OpenAndExtract(true, true)) << what;
    EXPECT_EQ(Lines("error"), (Log{"error 5: Data checksum error in C:\\Temp\\pkg\\drv\\bad.sys"}))
        << what;
    EXPECT_EQ(Extracted(), (Files{{"drv\\good.inf", "fine"}})) << what;
    EXPECT_EQ(files_.open_output_files(), 0) << what;
  }
}

TEST_F(ZipEntriesTest, AnUnsupportedMethodIsError4WithTheStoredName) {
  TestEntry e = Entry("tools/x.bz2", "BZh91AY&SY", 12);
  e.raw = e.data;
  Put(TestArchive().Add(e).Add("ok.txt", "fine"));
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(Lines("error"),
            (Log{"error 4: The compression Method for tools/x.bz2 is unsupported"}));
  EXPECT_EQ(Extracted(), (Files{{"ok.txt", "fine"}}));
  EXPECT_TRUE(files_.FolderExists("C:\\Temp\\pkg\\tools"));
}

TEST_F(ZipEntriesTest, AnEntryWithoutItsLocalHeaderWritesNothingSilently) {
  TestArchive archive;
  archive.Add("a.txt", "one").Add("b.txt", "two");
  std::string bytes = archive.Build();
  TestArchive::Put32(bytes, archive.local_offsets[0], 0);
  files_.AddFile(kZip, bytes);
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_TRUE(Lines("error").empty());
  EXPECT_EQ(Lines("status: Extracting ..."),
            (Log{"status: Extracting ...\\a.txt", "status: Extracting ...\\b.txt"}));
  EXPECT_EQ(Extracted(), (Files{{"b.txt", "two"}}));
}

TEST_F(ZipEntriesTest, AnEntryNamedLikeTheTemporaryFileIsKept) {
  Put(TestArchive().Add("~cdz0.tmp", "mine").Add("x.txt", "other"));
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(Extracted(), (Files{{"~cdz0.tmp", "mine"}, {"x.txt", "other"}}));
}

TEST_F(ZipEntriesTest, FileSystemFailuresReachTheCallerWithoutPartialFiles) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
  } cases[] = {
      {"a file where a folder must go", "a", "a/b.txt"},
      {"a folder where a file must go", "d/", "d"},
  };
  for (const Case& c : cases) {
    files_ = ZipTestFiles();
    files_.AddFolder("C:\\Temp");
    Put(TestArchive().Add(c.first, "").Add(c.second, "data"));
    EXPECT_TRUE(zip_.OpenZip(kZip));
    try {
      zip_.Extract(kOut, true, true);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), 75) << c.what;
    }
    for (const auto& [path, content] : Extracted()) {
      EXPECT_EQ(path.find("~cdz"), std::string::npos) << c.what;
    }
    EXPECT_EQ(files_.open_output_files(), 0) << c.what;
  }
}

}  // namespace
}  // namespace cdmenu::testing
