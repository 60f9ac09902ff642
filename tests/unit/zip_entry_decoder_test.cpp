/*
 * Runs EntryDecoder over stored and deflated entries and checks the bytes written, the result and
 * the reader's final position. Entry describes the data as an archive would, Decode places the
 * packed bytes inside a fake file and decodes them into a StringOutput, and the tests compare its
 * text with the original. Damaged entries must give false, while an output that refuses to write
 * must raise a RunError.
 */
#include "actions/zip_entry_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "actions/zip_records.h"
#include "common/run_error.h"
#include "fakes/fake_files.h"
#include "zip_test_archive.h"

namespace cdmenu::zip {
namespace {

using testing::Crc;
using testing::Deflate;

class StringOutput : public platform::OutputFile {
 public:
  bool Write(const void* data, size_t size) override {
    if (refuse) return false;
    text.append(static_cast<const char*>(data), size);
    return true;
  }
  std::string text;
  bool refuse = false;
};

// The readable lines compress well and the random bytes hardly at all, so a deflated stream
// carries both kinds. The fixed seed gives the same text for the same size on every call.
std::string Mixed(size_t size) {
  std::mt19937 random(11);
  std::string text;
  while (text.size() < size) {
    text +=
        "[Strings]\r\nDeviceDesc = \"Network adapter " + std::to_string(random() % 50) + "\"\r\n";
    for (int i = 0; i < 20; ++i) text += static_cast<char>(random() & 0xFF);
  }
  text.resize(size);
  return text;
}

class ZipEntryDecoderTest : public ::testing::Test {
 protected:
  // Decodes `packed`, placed after 3 bytes of something else and followed by
  // 5 more, through the given window and output buffer sizes.
  bool Decode(const std::string& packed, EntryData entry, size_t window, size_t buffer,
              StringOutput* out) {
    files_.AddFile("C:\\a.zip", "xyz" + packed + "after");
    auto file = files_.OpenRead("C:\\a.zip", nullptr);
    BlockReader reader(*file, window);
    reader.Seek(3);
    EntryDecoder decoder(buffer);
    bool ok = decoder.Decode(reader, entry, *out);
    // After success the reader must stand right behind the packed bytes, so 5 of them end at
    // position 8. After a failure the position is left unchecked.
    if (ok) {
      EXPECT_EQ(reader.Position(), 3 + entry.compressed_size);
    }
    return ok;
  }
  static EntryData Entry(uint16_t method, const std::string& packed, const std::string& data) {
    EntryData e;
    e.method = method;
    e.compressed_size = packed.size();
    e.uncompressed_size = static_cast<uint32_t>(data.size());
    e.crc = Crc(data);
    return e;
  }
  testing::FakeFileSystem files_;
};

TEST_F(ZipEntryDecoderTest, WholeEntriesComeOutExactlyThroughAnyBufferSizes) {
  std::string data = Mixed(200 * 1024);
  for (uint16_t method : {kMethodStored, kMethodDeflated}) {
    std::string packed = method == kMethodDeflated ? Deflate(data) : data;
    // The pairs run from one byte at a time to a window and buffer of 256 KB, which each hold the
    // 200 KB of data at once.
    for (auto [window, buffer] :
         {std::pair<size_t, size_t>{1, 1}, {7, 3}, {4096, 100}, {256 * 1024, 256 * 1024}}) {
      StringOutput out;
      EXPECT_TRUE(Decode(packed, Entry(method, packed, data), window, buffer, &out))
          << method << " " << window << " " << buffer;
      // Comparing inside EXPECT_TRUE keeps a failure from printing both 200 KB strings.
      EXPECT_TRUE(out.text == data) << method << " " << window << " " << buffer;
    }
  }
}

TEST_F(ZipEntryDecoderTest, EmptyEntriesOfBothMethods) {
  for (uint16_t method : {kMethodStored, kMethodDeflated}) {
    // A stored empty entry has no packed bytes, but a deflated one still needs a stream that marks
    // its end.
    std::string packed = method == kMethodDeflated ? Deflate("") : "";
    StringOutput out;
    EXPECT_TRUE(Decode(packed, Entry(method, packed, ""), 16, 16, &out)) << method;
    EXPECT_EQ(out.text, "");
  }
}

TEST_F(ZipEntryDecoderTest, DamagedEntriesAreRefused) {
  const std::string data = Mixed(5000);
  const std::string deflated = Deflate(data);
  struct Case {
    const char* what;
    uint16_t method;
    std::string packed;
    int64_t size_change;  // of the declared uncompressed size
    uint32_t crc_change;
    int64_t compressed_change;
  } cases[] = {
      {"stored, wrong CRC", kMethodStored, data, 0, 1, 0},
      {"deflated, wrong CRC", kMethodDeflated, deflated, 0, 1, 0},
      {"not a deflate stream", kMethodDeflated, std::string(40, '\xFF'), 0, 0, 0},
      {"stream cut short", kMethodDeflated, deflated.substr(0, deflated.size() / 2), 0, 0, 0},
      {"declared size too small", kMethodDeflated, deflated, -1, 0, 0},
      {"declared size too large", kMethodDeflated, deflated, +1, 0, 0},
      {"stored bytes past the end", kMethodStored, data, 0, 0, +6},
  };
  for (const Case& c : cases) {
    EntryData entry = Entry(c.method, c.packed, data);
    // The changes are signed: -1 declares 4999 bytes for a stream that yields 5000, and +1
    // declares 5001.
    entry.uncompressed_size = static_cast<uint32_t>(entry.uncompressed_size + c.size_change);
    // XOR with 1 flips the lowest bit, so the CRC is sure to differ; 0 leaves it alone.
    entry.crc ^= c.crc_change;
    // The file holds 3 + 5000 + 5 bytes in the stored case. Adding 5 would still be covered by the
    // trailing "after", so 6 is the least that reaches past the end.
    entry.compressed_size += c.compressed_change;
    StringOutput out;
    EXPECT_FALSE(Decode(c.packed, entry, 64, 256, &out)) << c.what;
    if (c.method == kMethodDeflated) {
      EXPECT_LE(out.text.size(), entry.uncompressed_size) << c.what;
    }
  }
}

TEST_F(ZipEntryDecoderTest, NeverWritesMoreThanTheDeclaredSize) {
  std::string bomb(4 * 1024 * 1024, '\0');
  std::string packed = Deflate(bomb);
  EntryData entry = Entry(kMethodDeflated, packed, bomb);
  // The buffer of 4096 is larger than the declared 1000, so writing out one full buffer before
  // checking the size would already break the limit.
  entry.uncompressed_size = 1000;
  StringOutput out;
  EXPECT_FALSE(Decode(packed, entry, 1024, 4096, &out));
  EXPECT_LE(out.text.size(), 1000u);
}

TEST_F(ZipEntryDecoderTest, ARefusedWriteReachesTheCaller) {
  std::string data = "hello";
  StringOutput out;
  out.refuse = true;
  try {
    Decode(data, Entry(kMethodStored, data, data), 16, 16, &out);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 75);
  }
}

}  // namespace
}  // namespace cdmenu::zip
