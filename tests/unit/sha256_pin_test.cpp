/*
 * Checks how an expected digest is judged against a computed one, and how digests are computed
 * while a file is read or copied. The two halves meet in the empty digest: the file functions give
 * it when reading fails, and the check must then report an unreadable file and not a mismatch.
 */
#include "actions/sha256_pin.h"

#include <gtest/gtest.h>

#include "actions/file_sha256.h"
#include "common/sha256.h"
#include "fakes/fake_files.h"

namespace cdmenu {
namespace {

const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Sha256Pin, Rules) {
  // Blanks around the pin and the case of its digits do not matter; a wrong length, a non-hex
  // character or a blank inside makes it malformed. Malformed differs from mismatch, where the pin
  // is well formed but belongs to other content.
  const struct {
    const char* name;
    std::string value;
    PinVerdict verdict;
  } cases[] = {
      {"empty: no pin", "", PinVerdict::kNoPin},
      {"blanks only: no pin", "   ", PinVerdict::kNoPin},
      {"lower case", kAbc, PinVerdict::kMatch},
      {"upper case", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
       PinVerdict::kMatch},
      {"blanks around", "  " + kAbc + " ", PinVerdict::kMatch},
      {"another digest", std::string(64, '0'), PinVerdict::kMismatch},
      {"63 digits", kAbc.substr(1), PinVerdict::kMalformed},
      {"65 digits", kAbc + "0", PinVerdict::kMalformed},
      {"not hex", kAbc.substr(1) + "g", PinVerdict::kMalformed},
      {"blank inside", kAbc.substr(0, 32) + " " + kAbc.substr(33), PinVerdict::kMalformed},
      {"a SHA-1 thumbprint", "a9993e364706816aba3e25717850c26c9cd0d89d", PinVerdict::kMalformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckSha256Pin(c.value, kAbc), c.verdict);
  }
  // With no digest to compare, a well-formed pin gives unreadable. A malformed one is still
  // reported as malformed, so the pin's form is judged first.
  EXPECT_EQ(CheckSha256Pin(kAbc, ""), PinVerdict::kUnreadable);
  EXPECT_EQ(CheckSha256Pin("xyz", ""), PinVerdict::kMalformed);
}

// The digest comes from the one pass that reads or copies the file.
TEST(FileSha256, ReadOrCopied) {
  testing::FakeFileSystem files;
  // 716813 bytes: the odd 13 leave a short last piece.
  const std::string content(700 * 1024 + 13, 'q');  // more than one piece
  files.AddFile("D:\\a.zip", content);
  files.AddFile("D:\\abc.txt", "abc");
  files.AddFile("C:\\TEMP\\earlier.txt", "");  // the target folder
  EXPECT_EQ(FileSha256(files, "D:\\abc.txt").sha256, kAbc);
  EXPECT_EQ(FileSha256(files, "D:\\a.zip").sha256, Sha256Hex(content));
  EXPECT_EQ(FileSha256(files, "D:\\gone.zip").opened, platform::OpenResult::kNotFound);
  files.AddFileWithReadError("D:\\bad.zip", content);
  EXPECT_EQ(FileSha256(files, "D:\\bad.zip").sha256, "");

  std::string digest;
  EXPECT_EQ(CopyWithSha256(files, "D:\\a.zip", "C:\\TEMP\\a.zip", &digest),
            platform::CopyResult::kOk);
  EXPECT_EQ(digest, Sha256Hex(content));
  EXPECT_TRUE(files.Content("C:\\TEMP\\a.zip") == content);

  // A marker, to show that a failed copy does not touch the caller's digest.
  digest = "unchanged";
  EXPECT_EQ(CopyWithSha256(files, "D:\\bad.zip", "C:\\TEMP\\b.zip", &digest),
            platform::CopyResult::kReadError);
  EXPECT_EQ(CopyWithSha256(files, "D:\\gone.zip", "C:\\TEMP\\b.zip", &digest),
            platform::CopyResult::kNotFound);
  EXPECT_EQ(digest, "unchanged");
  // Neither failure may leave a partial target file behind.
  EXPECT_FALSE(files.HasFile("C:\\TEMP\\b.zip"));
}

}  // namespace
}  // namespace cdmenu
