/*
 * Reads a file of 100 known bytes through BlockReader and compares the results with substrings of
 * the same data. The fixture opens the file once, and its tests put readers with different window
 * sizes over it, up to and past the end of the file. A separate input whose reads fail shows that
 * the error arrives as an exception.
 */
#include "actions/zip_block_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace cdmenu::zip {
namespace {

class ZipBlockReaderTest : public ::testing::Test {
 protected:
  ZipBlockReaderTest() {
    for (int i = 0; i < 100; ++i) data_ += static_cast<char>('A' + i % 26);
    files_.AddFile("C:\\a.bin", data_);
    file_ = files_.OpenRead("C:\\a.bin", nullptr);
  }
  std::string data_;
  testing::FakeFileSystem files_;
  std::unique_ptr<platform::InputFile> file_;
};

TEST_F(ZipBlockReaderTest, ReadsAcrossWindowsOfAnySize) {
  for (size_t window : {1, 3, 7, 64, 1000}) {
    BlockReader reader(*file_, window);
    reader.Seek(10);
    EXPECT_EQ(reader.ReadText(20), data_.substr(10, 20)) << window;
    EXPECT_EQ(reader.Position(), 30u);
    reader.Skip(5);
    EXPECT_EQ(reader.ReadText(3), data_.substr(35, 3)) << window;
    reader.Seek(2);  // back into or before the window
    EXPECT_EQ(reader.ReadText(4), data_.substr(2, 4)) << window;
    // Only 5 bytes remain from 95, so a request for 20 returns 5 and the position stops at 100,
    // not 115.
    reader.Seek(95);
    EXPECT_EQ(reader.ReadText(20), data_.substr(95)) << window;  // short at the end
    EXPECT_EQ(reader.Position(), 100u);
  }
}

TEST_F(ZipBlockReaderTest, RecordsPastTheEndReadAsZeros) {
  BlockReader reader(*file_, 8);
  uint8_t bytes[6];
  reader.Seek(97);
  reader.ReadRecord(bytes, sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6),
            data_.substr(97) + std::string(3, '\0'));
  reader.Seek(5000);
  // A nonzero byte shows that a record wholly past the end still overwrites the buffer.
  bytes[0] = 1;
  reader.ReadRecord(bytes, sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), std::string(6, '\0'));
}

TEST_F(ZipBlockReaderTest, PeekShowsTheWindowWithoutMoving) {
  BlockReader reader(*file_, 16);
  reader.Seek(40);
  BlockReader::Span span = reader.Peek(1000);
  ASSERT_EQ(span.size, 16u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(span.data), span.size), data_.substr(40, 16));
  EXPECT_EQ(reader.Position(), 40u);
  reader.Skip(10);
  // Skip used 10 of the 16 bytes, so 6 remain and the limit of 4 decides.
  span = reader.Peek(4);  // the rest of the same window, limited
  ASSERT_EQ(span.size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(span.data), span.size), data_.substr(50, 4));
  reader.Seek(100);
  EXPECT_EQ(reader.Peek(10).size, 0u);
}

TEST_F(ZipBlockReaderTest, ReadersSharingAFileKeepTheirOwnPlace) {
  BlockReader first(*file_, 4);
  BlockReader second(*file_, 4);
  first.Seek(0);
  second.Seek(50);
  std::string a, b;
  // With windows of 4 and reads of 3, the two readers refill in turn from one file, so neither can
  // rely on the file position the other left.
  for (int i = 0; i < 5; ++i) {
    a += first.ReadText(3);
    b += second.ReadText(3);
  }
  EXPECT_EQ(a, data_.substr(0, 15));
  EXPECT_EQ(b, data_.substr(50, 15));
}

// Size and Seek succeed, so the failure can only come from Read.
class FailingInput : public platform::InputFile {
 public:
  uint64_t Size() const override { return 100; }
  bool Seek(uint64_t) override { return true; }
  long long Read(void*, size_t) override { return -1; }
};

TEST(ZipBlockReaderFailureTest, AReadErrorReachesTheCaller) {
  FailingInput file;
  BlockReader reader(file, 8);
  try {
    reader.ReadText(4);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 57);
  }
}

}  // namespace
}  // namespace cdmenu::zip
