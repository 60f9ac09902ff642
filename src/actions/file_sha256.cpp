/*
 * Reads a file in fixed pieces and feeds each to a running SHA-256, so memory use does not grow
 * with the file. In both functions a negative count from Read is an error and zero is the end of
 * the file; the digest is finished only after that end is reached.
 */
#include "actions/file_sha256.h"

#include <vector>

#include "common/sha256.h"

namespace cdmenu {
namespace {

constexpr size_t kPieceBytes = 256 * 1024;

}  // namespace

FileDigest FileSha256(platform::FileSystem& files, const std::string& path) {
  FileDigest result;
  std::unique_ptr<platform::InputFile> in = files.OpenRead(path, &result.opened);
  if (!in) return result;
  // From here on `opened` stays kOk even when a later read fails, so a caller recognises a read
  // error by the empty sha256.
  result.opened = platform::OpenResult::kOk;
  std::vector<char> piece(kPieceBytes);
  Sha256 digest;
  for (;;) {
    long long got = in->Read(piece.data(), piece.size());
    if (got < 0) return result;
    if (got == 0) break;
    digest.Update(piece.data(), static_cast<size_t>(got));
  }
  result.sha256 = digest.HexDigest();
  return result;
}

platform::CopyResult CopyWithSha256(platform::FileSystem& files, const std::string& from,
                                    const std::string& to, std::string* sha256) {
  platform::OpenResult opened = platform::OpenResult::kFailed;
  std::unique_ptr<platform::InputFile> in = files.OpenRead(from, &opened);
  if (!in) {
    // An open that fails for another reason still counts as not found when the file does not
    // exist.
    return opened == platform::OpenResult::kNotFound || !files.FileExists(from)
               ? platform::CopyResult::kNotFound
               : platform::CopyResult::kReadError;
  }
  platform::CopyResult result = platform::CopyResult::kOk;
  {
    // The output object lives only in this block, so it is gone before RemoveFile(to) runs below;
    // Windows generally refuses to delete a file that is still open.
    std::unique_ptr<platform::OutputFile> out = files.OpenWrite(to, platform::WriteMode::kReplace);
    if (!out) return platform::CopyResult::kFailed;
    std::vector<char> piece(kPieceBytes);
    Sha256 digest;
    for (;;) {
      long long got = in->Read(piece.data(), piece.size());
      if (got < 0) {
        result = platform::CopyResult::kReadError;
        break;
      }
      if (got == 0) break;
      digest.Update(piece.data(), static_cast<size_t>(got));
      if (!out->Write(piece.data(), static_cast<size_t>(got))) {
        result = out->DiskFull() ? platform::CopyResult::kDiskFull : platform::CopyResult::kFailed;
        break;
      }
    }
    if (result == platform::CopyResult::kOk) *sha256 = digest.HexDigest();
  }
  if (result != platform::CopyResult::kOk) files.RemoveFile(to);
  return result;
}

}  // namespace cdmenu
