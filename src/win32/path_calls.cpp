#include "win32/path_calls.h"

#include "win32/ansi_paths.h"

namespace cdmenu::win32 {
namespace {

// Both paths in UTF-16 when either holds a stand-in; false otherwise.
bool TrueNames(const std::string& from, const std::string& to, WideText* wide_from,
               WideText* wide_to) {
  WideText probe;
  if (!TrueName(from, &probe) && !TrueName(to, &probe)) return false;
  *wide_from = WideTextOf(from);
  *wide_to = WideTextOf(to);
  return true;
}

}  // namespace

HANDLE CreateFileAt(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                    DWORD flags) {
  WideText wide;
  if (TrueName(path, &wide)) {
    return CreateFileW(wide.data(), access, share, nullptr, disposition, flags, nullptr);
  }
  return CreateFileA(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
}

// Failure is INVALID_FILE_ATTRIBUTES, which has every bit set, so compare with it before testing
// single attributes.
DWORD FileAttributesAt(const std::string& path) {
  WideText wide;
  return TrueName(path, &wide) ? GetFileAttributesW(wide.data()) : GetFileAttributesA(path.c_str());
}

BOOL SetFileAttributesAt(const std::string& path, DWORD attributes) {
  WideText wide;
  return TrueName(path, &wide) ? SetFileAttributesW(wide.data(), attributes)
                               : SetFileAttributesA(path.c_str(), attributes);
}

// Creates only the last folder of the path; its parents must exist.
BOOL CreateFolderAt(const std::string& path) {
  WideText wide;
  return TrueName(path, &wide) ? CreateDirectoryW(wide.data(), nullptr)
                               : CreateDirectoryA(path.c_str(), nullptr);
}

// The system removes only an empty folder.
BOOL RemoveFolderAt(const std::string& path) {
  WideText wide;
  return TrueName(path, &wide) ? RemoveDirectoryW(wide.data()) : RemoveDirectoryA(path.c_str());
}

BOOL DeleteFileAt(const std::string& path) {
  WideText wide;
  return TrueName(path, &wide) ? DeleteFileW(wide.data()) : DeleteFileA(path.c_str());
}

BOOL CopyFileAt(const std::string& from, const std::string& to, BOOL fail_if_exists) {
  WideText source, target;
  return TrueNames(from, to, &source, &target)
             ? CopyFileW(source.data(), target.data(), fail_if_exists)
             : CopyFileA(from.c_str(), to.c_str(), fail_if_exists);
}

// A file moves to another volume only if `flags` holds MOVEFILE_COPY_ALLOWED.
BOOL MoveFileAt(const std::string& from, const std::string& to, DWORD flags) {
  WideText source, target;
  return TrueNames(from, to, &source, &target) ? MoveFileExW(source.data(), target.data(), flags)
                                               : MoveFileExA(from.c_str(), to.c_str(), flags);
}

// The zero sizes keep the image's own size unless `flags` holds LR_DEFAULTSIZE.
HANDLE LoadImageFileAt(const std::string& path, UINT type, UINT flags) {
  WideText wide;
  return TrueName(path, &wide)
             ? LoadImageW(nullptr, wide.data(), type, 0, 0, flags | LR_LOADFROMFILE)
             : LoadImageA(nullptr, path.c_str(), type, 0, 0, flags | LR_LOADFROMFILE);
}

}  // namespace cdmenu::win32
