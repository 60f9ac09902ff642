/*
 * Compares FindEndSignature with a plain backward scan over the same bytes, for block sizes from 1
 * byte to more than the whole file's 300. Further cases fix the results for very short files by
 * hand, and an input whose reads fail checks that the error is thrown, not reported as a missing
 * signature.
 */
#include "actions/zip_end_signature.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace cdmenu::zip {
namespace {

const std::string kSignature("PK\x05\x06", 4);

// The whole file scanned backwards one byte at a time from its fourth-last.
bool NaiveFind(const std::string& data, uint64_t* offset) {
  // With 2 bytes the unsigned start below would wrap to a huge index and compare would throw.
  if (data.size() < 4) return false;
  // The decrement happens before the body, so 300 bytes start at i = 296 and the last round has i
  // = 0.
  for (size_t i = data.size() - 4 + 1; i-- > 0;) {
    if (data.compare(i, 4, kSignature) == 0) {
      *offset = i;
      return true;
    }
  }
  return false;
}

std::unique_ptr<platform::InputFile> FileWith(testing::FakeFileSystem& files,
                                              const std::string& data) {
  files.AddFile("C:\\a.zip", data);
  return files.OpenRead("C:\\a.zip", nullptr);
}

TEST(ZipEndSignatureTest, FindsTheHitNearestTheEndForAnyBlockSize) {
  std::mt19937 random(7);
  std::string noise(300, '\0');
  // About one byte in four is a 'P', which gives the search many false starts.
  for (char& c : noise) c = static_cast<char>(random() % 4 == 0 ? 'P' : random() & 0xFF);
  // Signatures planted at places that cross block boundaries of the sizes
  // below, at both ends of the file, and none at all.
  std::vector<std::vector<size_t>> plantings = {{},       {0},           {296},    {295},
                                                {1, 150}, {63, 64, 130}, {5, 297}, {127, 128, 129}};
  for (const auto& planting : plantings) {
    std::string data = noise;
    for (size_t at : planting) {
      // Later plantings overwrite earlier ones: of 127, 128 and 129 only the one at 129 stays
      // whole, behind two stray 'P' bytes. 297 does not fit into 300 bytes and is skipped here.
      if (at + 4 <= data.size()) data.replace(at, 4, kSignature);
    }
    if (!planting.empty() && planting.back() == 297) data.replace(297, 3, "PK\x05");  // cut off
    uint64_t expected = 999999;
    bool expected_found = NaiveFind(data, &expected);
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}, size_t{64},
                         size_t{299}, size_t{300}, kEndScanBlockSize}) {
      testing::FakeFileSystem files;
      auto file = FileWith(files, data);
      uint64_t offset = 123456;
      bool found = FindEndSignature(*file, &offset, block);
      EXPECT_EQ(found, expected_found) << "block " << block;
      // On a miss the offset must keep the value it had before the call.
      EXPECT_EQ(offset, found ? expected : 123456u) << "block " << block;
    }
  }
}

TEST(ZipEndSignatureTest, ShortFilesAndExactFit) {
  struct Case {
    std::string data;
    bool found;
    uint64_t offset;
  } cases[] = {
      {"", false, 0},
      {"PK\x05", false, 0},
      {kSignature, true, 0},
      {"x" + kSignature, true, 1},
      {kSignature + "PK\x05", true, 0},
      {kSignature + "x" + kSignature, true, 5},
  };
  for (const Case& c : cases) {
    testing::FakeFileSystem files;
    auto file = FileWith(files, c.data);
    uint64_t offset = 77;
    // A block of 2 is shorter than the signature, so each hit has to be pieced together from
    // several blocks.
    EXPECT_EQ(FindEndSignature(*file, &offset, 2), c.found) << c.data.size();
    EXPECT_EQ(offset, c.found ? c.offset : 77u);
  }
}

class FailingInput : public platform::InputFile {
 public:
  uint64_t Size() const override { return 100; }
  bool Seek(uint64_t) override { return true; }
  long long Read(void*, size_t) override { return -1; }
};

TEST(ZipEndSignatureTest, AReadErrorReachesTheCaller) {
  FailingInput file;
  uint64_t offset = 0;
  try {
    FindEndSignature(file, &offset);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 57);
  }
}

}  // namespace
}  // namespace cdmenu::zip
