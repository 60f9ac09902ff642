#include "win32/file_copy.h"

#include <vector>

namespace cdmenu::win32 {
namespace {

constexpr DWORD kCopyBlock = 256 * 1024;  // bytes read and written per call
// ERROR_DISK_QUOTA_EXCEEDED, which the MinGW headers do not name.
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

}  // namespace

platform::CopyResult SourceOpenFailure(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return platform::CopyResult::kNotFound;
    default:
      return platform::CopyResult::kReadError;
  }
}

platform::CopyResult TargetFailure(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
      return platform::CopyResult::kDiskFull;
    default:
      return platform::CopyResult::kFailed;
  }
}

platform::CopyResult CopyContent(HANDLE source, HANDLE target) {
  std::vector<char> block(kCopyBlock);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, block.data(), kCopyBlock, &got, nullptr)) {
      return platform::CopyResult::kReadError;
    }
    if (got == 0) return platform::CopyResult::kOk;
    for (DWORD done = 0; done < got;) {
      DWORD written = 0;
      if (!WriteFile(target, block.data() + done, got - done, &written, nullptr)) {
        return TargetFailure(GetLastError());
      }
      // A write that takes nothing without an error: the disk has no room.
      if (written == 0) return platform::CopyResult::kDiskFull;
      done += written;
    }
  }
}

}  // namespace cdmenu::win32
