// Archives that would explode on extraction: entries sharing their data,
// more declared bytes than the drive has free, data that yields more than
// its entry declares, and a drive that fills up in the middle of an entry.
#include <gtest/gtest.h>

#include "common/run_error.h"
#include "zip_test_fixture.h"

namespace cdmenu::testing {
namespace {

using Files = std::map<std::string, std::string>;

constexpr size_t kLocalOffsetField = 42;     // in a directory record
constexpr size_t kCompressedSizeField = 20;  // in a directory record
constexpr uint64_t kGiB = 1024ull * 1024 * 1024;

class ZipBombTest : public ZipExtractionFixture {
 protected:
  // Extracts the archive; the errors it raised.
  std::vector<std::string> ExtractErrors() {
    EXPECT_FALSE(OpenAndExtract(true, true));
    return Lines("error");
  }
};

// --- Entries whose data overlap -------------------------------------------

struct OverlapCase {
  const char* name;
  // Breaks a built archive of the entries a.txt, b.txt and c.txt.
  void (*overlap)(TestArchive& archive, std::string& bytes);
  const char* which;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

const OverlapCase kOverlapCases[] = {
    {"two_entries_at_one_offset",
     [](TestArchive& a, std::string& bytes) {
       TestArchive::Put32(bytes, a.directory_offsets[2] + kLocalOffsetField,
                          static_cast<uint32_t>(a.local_offsets[0]));
     },
     "entry 1 and entry 3 overlap"},
    {"header_inside_the_data_before",
     [](TestArchive& a, std::string& bytes) {
       TestArchive::Put32(bytes, a.directory_offsets[1] + kLocalOffsetField,
                          static_cast<uint32_t>(a.local_offsets[0] + 35));
     },
     "entry 1 and entry 2 overlap"},
    {"data_reaching_into_the_next_entry",
     [](TestArchive& a, std::string& bytes) {
       uint32_t reach = static_cast<uint32_t>(a.local_offsets[2] - a.local_offsets[1]);
       TestArchive::Put32(bytes, a.directory_offsets[1] + kCompressedSizeField, reach);
     },
     "entry 2 and entry 3 overlap"},
    {"data_reaching_into_the_directory",
     [](TestArchive& a, std::string& bytes) {
       uint32_t reach = static_cast<uint32_t>(a.directory_offsets[0] - a.local_offsets[2]);
       TestArchive::Put32(bytes, a.directory_offsets[2] + kCompressedSizeField, reach);
     },
     "entry 3 overlaps the central directory"},
};

class ZipOverlapTest : public ZipBombTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(ZipOverlapTest, RefusesTheArchiveAsDamagedBeforeWritingAnything) {
  TestArchive archive;
  archive.Add("a.txt", Text(300)).Add("b.txt", Text(200)).Add("c.txt", Text(100));
  std::string bytes = archive.Build();
  GetParam().overlap(archive, bytes);
  files_.AddFile(kZip, bytes);
  files_.LimitDrive("C:\\", 1 << 20);  // plenty: the overlap is found first

  EXPECT_EQ(
      ExtractErrors(),
      std::vector<std::string>{std::string("error 14: The archive C:\\Temp\\pkg.zip is damaged: ") +
                               GetParam().which + " (overlapped components, possible zip bomb)"});
  EXPECT_EQ(zip_.refusal().reason, ExtractRefusal::Reason::kOverlapped);
  EXPECT_TRUE(Extracted().empty());
  EXPECT_TRUE(Lines("status: Extracting ...").empty());
}

INSTANTIATE_TEST_SUITE_P(Overlaps, ZipOverlapTest, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Thousands of entries that all point at one small deflated stream which
// yields 1 MB: a few hundred kilobytes that would write gigabytes.
TEST_F(ZipBombTest, ManyEntriesSharingOneStreamWriteNothing) {
  const std::string kernel(1 << 20, '\0');
  TestArchive archive;
  archive.Add("f0.bin", kernel);
  for (int i = 1; i < 2000; ++i) {
    TestEntry e = Entry("f" + std::to_string(i) + ".bin", kernel, 8);
    e.raw = "";  // its header points at the data of f0.bin below
    e.compressed_size = static_cast<uint32_t>(Deflate(kernel).size());
    archive.Add(e);
  }
  std::string bomb = archive.Build();
  for (size_t at : archive.directory_offsets) {
    TestArchive::Put32(bomb, at + kLocalOffsetField,
                       static_cast<uint32_t>(archive.local_offsets[0]));
  }
  ASSERT_LT(bomb.size(), 200u * 1024);
  files_.AddFile(kZip, bomb);

  EXPECT_EQ(ExtractErrors(), std::vector<std::string>{
                                 "error 14: The archive C:\\Temp\\pkg.zip is damaged: entry 1 and "
                                 "entry 2 overlap (overlapped components, possible zip bomb)"});
  EXPECT_TRUE(Extracted().empty());
}

// --- Free space of the target drive ---------------------------------------

struct SpaceCase {
  const char* name;
  uint64_t free;    // on C: once the archive is there
  bool zip64_4gib;  // b.txt declares 4 GiB in its Zip64 field
  bool extracted;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

constexpr uint64_t kDeclared = 3000 + 2000;

const SpaceCase kSpaceCases[] = {
    {"exactly_enough", kDeclared, false, true},
    {"one_byte_short", kDeclared - 1, false, false},
    {"nothing_free", 0, false, false},
    {"four_gib_declared", 1 << 20, true, false},
};

class ZipSpaceTest : public ZipBombTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(ZipSpaceTest, TheDeclaredSizesMustFitTheFreeSpace) {
  const SpaceCase& c = GetParam();
  TestEntry b = Entry("b.txt", Text(2000), 8);
  b.zip64 = c.zip64_4gib;
  if (c.zip64_4gib) b.size64 = 4 * kGiB;
  Put(TestArchive().Add("a.txt", Text(3000)).Add(b));
  files_.LimitDrive("C:\\", c.free);
  ASSERT_TRUE(zip_.OpenZip(kZip));
  log_.clear();

  bool written = zip_.Extract(kOut, true, true);

  if (c.extracted) {
    EXPECT_TRUE(written);
    EXPECT_EQ(Extracted(), (Files{{"a.txt", Text(3000)}, {"b.txt", Text(2000)}}));
    EXPECT_EQ(zip_.refusal().reason, ExtractRefusal::Reason::kNone);
    return;
  }
  const uint64_t needed = c.zip64_4gib ? 3000 + 4 * kGiB : kDeclared;
  EXPECT_FALSE(written);
  EXPECT_EQ(zip_.refusal().reason, ExtractRefusal::Reason::kNoSpace);
  EXPECT_EQ(zip_.refusal().needed, needed);
  EXPECT_EQ(zip_.refusal().free, c.free);
  ASSERT_EQ(Lines("error").size(), 1u);
  EXPECT_EQ(Lines("error")[0].rfind("error 18: The archive C:\\Temp\\pkg.zip needs ", 0), 0u)
      << Lines("error")[0];
  EXPECT_TRUE(Extracted().empty());
  EXPECT_EQ(files_.open_output_files(), 0);
}

INSTANTIATE_TEST_SUITE_P(FreeSpace, ZipSpaceTest, ::testing::ValuesIn(kSpaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZipBombTest, TheRefusalNamesBothAmounts) {
  Put(TestArchive().Add("big.bin", std::string(3 << 20, 'x')));
  files_.LimitDrive("C:\\", (512 << 10));
  EXPECT_EQ(ExtractErrors(), std::vector<std::string>{"error 18: The archive C:\\Temp\\pkg.zip "
                                                      "needs 3.0 MB in C:\\Temp\\pkg, 512 KB is "
                                                      "free"});
}

// A drive whose free space the system cannot tell is written as before.
TEST_F(ZipBombTest, UnknownFreeSpaceIsNoRefusal) {
  Put(TestArchive().Add("a.txt", Text(3000)));
  files_.LimitDrive("E:\\", 0);
  EXPECT_TRUE(OpenAndExtract(true, true));
  EXPECT_EQ(Extracted(), (Files{{"a.txt", Text(3000)}}));
}

// --- Declared sizes that turn out wrong -------------------------------------

// The drive holds the declared bytes and no more, so that a decoder writing
// past an entry's declared size would fill it (Disk full) instead of
// stopping with the entry's checksum error.
TEST_F(ZipBombTest, AStreamLongerThanDeclaredStopsAtTheDeclaredSize) {
  struct Case {
    const char* name;
    uint16_t method;
    uint32_t declared;
  } cases[] = {
      {"deflated_longer", 8, 1000},
      {"deflated_shorter", 8, 90000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZipTestFiles files;
    files.AddFolder("C:\\Temp");
    ZipExtractionClass zip(files);
    Listen(zip);
    TestEntry e = Entry("big.txt", Text(60000), c.method);
    e.uncompressed_size = c.declared;
    files.AddFile(kZip, TestArchive().Add(e).Add("after.txt", "after").Build());
    files.LimitDrive("C:\\", c.declared + 5);
    ASSERT_TRUE(zip.OpenZip(kZip));
    log_.clear();

    EXPECT_FALSE(zip.Extract(kOut, true, true));
    EXPECT_EQ(Lines("error"),
              std::vector<std::string>{"error 5: Data checksum error in C:\\Temp\\pkg\\big.txt"});
    EXPECT_FALSE(files.HasFile("C:\\Temp\\pkg\\big.txt"));
    EXPECT_EQ(files.Content("C:\\Temp\\pkg\\after.txt"), "after");
  }
}

// --- A drive that fills up while an entry is written ----------------------

struct FullCase {
  const char* name;
  uint16_t method;
  bool existing;  // the second entry replaces a file of its name
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

const FullCase kFullCases[] = {
    {"stored_new_file", 0, false},
    {"deflated_new_file", 8, false},
    {"deflated_replacing_a_file", 8, true},
};

class ZipDiskFullTest : public ZipBombTest, public ::testing::WithParamInterface<FullCase> {};

// Another program fills the drive after the first entry: the second one
// stops at once with Disk full, no part of it stays, and a file it was to
// replace is kept as it was.
TEST_P(ZipDiskFullTest, EndsTheWalkWithDiskFullAndNoPartialFile) {
  const FullCase& c = GetParam();
  Put(TestArchive()
          .Add("a.txt", Text(1000), c.method)
          .Add("b.txt", Text(400000), c.method)
          .Add("c.txt", "never reached", c.method));
  if (c.existing) files_.AddFile("C:\\Temp\\pkg\\b.txt", "old b");
  files_.LimitDrive("C:\\", 500000);
  zip_.events.Progress = [this](int32_t, bool&) {
    if (!files_.HasFile("C:\\Temp\\other.dat")) {
      files_.AddFile("C:\\Temp\\other.dat", std::string(400000, 'o'));
    }
  };
  ASSERT_TRUE(zip_.OpenZip(kZip));

  try {
    zip_.Extract(kOut, true, true);
    ADD_FAILURE() << "no Disk full";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrDiskFull);
  }

  Files expected{{"a.txt", Text(1000)}};
  if (c.existing) expected["b.txt"] = "old b";
  EXPECT_EQ(Extracted(), expected);
  EXPECT_EQ(files_.open_output_files(), 0);
}

INSTANTIATE_TEST_SUITE_P(DiskFull, ZipDiskFullTest, ::testing::ValuesIn(kFullCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cdmenu::testing
