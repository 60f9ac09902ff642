/*
 * Compares the digest class with known results and with the sha256sum tool. Data is fed through
 * Update in pieces of any size, and HexDigest is asked for once the last piece is in; the result
 * must not depend on where the pieces were cut. Reset makes an object ready for another message.
 * The comparison with the tool needs a folder of archives and is skipped where that folder does
 * not exist.
 */
#include "common/sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace cdmenu {
namespace {

struct Vector {
  const char* name;
  std::string message;
  const char* digest;
};

// The FIPS 180-4 examples and the lengths around the padding's edge (55,
// 56 and 64 bytes need one or two final blocks).
TEST(Sha256Test, StandardVectors) {
  // The padding adds at least one marker byte and eight length bytes: 55 + 9 = 64 just fills a
  // block, while 56 + 9 = 65 spills into a second.
  const Vector vectors[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"four hundred forty-eight bits",
       "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {"55 bytes", std::string(55, 'a'),
       "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {"56 bytes", std::string(56, 'a'),
       "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {"64 bytes", std::string(64, 'a'),
       "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {"a million a", std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Sha256Hex(v.message), v.digest);
    // Fed in pieces that straddle the 64-byte blocks, byte by byte at first.
    Sha256 pieces;
    size_t at = 0;
    // The pieces measure 1, 4, 13, 40, 121 and so on, so the cuts fall at 1, 5, 18, 58 and 179,
    // off the block borders. For the empty message nothing is fed at all.
    for (size_t piece = 1; at < v.message.size(); piece = piece * 3 + 1) {
      size_t take = std::min(piece, v.message.size() - at);
      pieces.Update(v.message.data() + at, take);
      at += take;
    }
    EXPECT_EQ(pieces.HexDigest(), v.digest);
  }
}

TEST(Sha256Test, ResetStartsAnew) {
  Sha256 digest;
  digest.Update("xyz", 3);
  // Without this the three bytes already taken in would count, and the digest would be that of
  // xyzabc.
  digest.Reset();
  digest.Update("abc", 3);
  EXPECT_EQ(digest.HexDigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

std::string SystemSha256(const std::filesystem::path& file) {
  std::string command = "sha256sum '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  char line[128] = {};
  // The tool prints the 64 hex digits first and the file name after them. If nothing can be read
  // the result is empty, which the caller's length check catches.
  std::string digest = fgets(line, sizeof line, pipe) ? std::string(line, 64) : std::string();
  pclose(pipe);
  return digest;
}

// Every archive of the real-world collection, read in uneven pieces as a
// download arrives, gives sha256sum's digest.
TEST(Sha256Test, AgreesWithSha256sumOnTheRealArchives) {
  const char* env = std::getenv("CDMENU_REAL_ZIPS");
  const std::filesystem::path folder = env ? env : "/work/shared/zip/real";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << folder << " is not there";
  // A fixed seed, so that the sequence of random piece sizes repeats from run to run.
  std::mt19937 random(2026);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sha256 digest;
    for (size_t at = 0; at < data.size();) {
      // Pieces of 1 to 70000 bytes; the + 1 rules out an empty piece, and the minimum stops at the
      // end of the data.
      size_t take = std::min<size_t>(random() % 70000 + 1, data.size() - at);
      digest.Update(data.data() + at, take);
      at += take;
    }
    const std::string expected = SystemSha256(entry.path());
    // Ends the test if the tool gave no digest, instead of reporting a mismatch that says nothing
    // about the class.
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(digest.HexDigest(), expected);
    ++compared;
  }
  // A folder that exists but holds few files must not pass as a real comparison.
  EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace cdmenu
