#include "win32/files.h"

#include <windows.h>

#include "win32/file_copy.h"
#include "win32/handle_files.h"
#include "win32/handles.h"
#include "win32/path_calls.h"

namespace cdmenu::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

platform::OpenResult ResultOf(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND ? platform::OpenResult::kNotFound
                                       : platform::OpenResult::kFailed;
}

}  // namespace

platform::OpenResult Win32FileSystem::TestOpenForRead(const std::string& path) {
  platform::OpenResult result;
  OpenRead(path, &result);
  return result;
}

std::unique_ptr<platform::InputFile> Win32FileSystem::OpenRead(const std::string& path,
                                                               platform::OpenResult* result) {
  UniqueHandle file(CreateFileAt(path, GENERIC_READ, kShareAll, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN));
  if (!file) {
    if (result) *result = ResultOf(GetLastError());
    return nullptr;
  }
  if (result) *result = platform::OpenResult::kOk;
  return HandleInputFile(std::move(file));
}

std::unique_ptr<platform::OutputFile> Win32FileSystem::OpenWrite(const std::string& path,
                                                                 platform::WriteMode mode) {
  // Opened for appending only: every write lands at the current end of the
  // file, also when another process writes to it or empties it meanwhile.
  constexpr DWORD kAppendAccess = FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
  if (mode == platform::WriteMode::kReplace) {
    // A new file is empty as made: one open instead of two (each costs a
    // round trip to the system, which counts when thousands of files are
    // unpacked).
    UniqueHandle made(
        CreateFileAt(path, kAppendAccess, kShareAll, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    if (made) return HandleOutputFile(std::move(made));
    if (GetLastError() != ERROR_FILE_EXISTS) return nullptr;
    UniqueHandle emptied(
        CreateFileAt(path, GENERIC_WRITE, kShareAll, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    if (!emptied) return nullptr;
  }
  UniqueHandle file(
      CreateFileAt(path, kAppendAccess, kShareAll, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL));
  if (!file) return nullptr;
  return HandleOutputFile(std::move(file));
}

bool Win32FileSystem::FileExists(const std::string& path) {
  DWORD attributes = FileAttributesAt(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FolderExists(const std::string& path) {
  DWORD attributes = FileAttributesAt(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

platform::PathKind Win32FileSystem::KindOf(const std::string& path) {
  DWORD attributes = FileAttributesAt(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return platform::PathKind::kNothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? platform::PathKind::kFolder
                                                 : platform::PathKind::kFile;
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
  if (CreateFolderAt(path)) return true;
  return GetLastError() == ERROR_ALREADY_EXISTS && FolderExists(path);
}

platform::CopyResult Win32FileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  // Copied here rather than by CopyFileA, whose last error does not tell a
  // bad read of the source (a scratched disc) from a failed write.
  UniqueHandle source(
      CreateFileAt(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN));
  if (!source) return SourceOpenFailure(GetLastError());
  UniqueHandle target(CreateFileAt(to, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
  if (!target) return TargetFailure(GetLastError());
  platform::CopyResult result = CopyContent(source.get(), target.get());
  if (result != platform::CopyResult::kOk) {
    target.reset();
    DeleteFileAt(to);
  }
  return result;
}

bool Win32FileSystem::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  return MoveFileAt(from, to, replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
}

bool Win32FileSystem::RemoveFile(const std::string& path) { return DeleteFileAt(path) != 0; }

std::optional<uint64_t> Win32FileSystem::FreeSpace(const std::string& folder) {
  // A share's name must end in a backslash; any other folder may.
  std::string named = folder;
  if (named.empty() || named.back() != '\\') named += '\\';
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA(named.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

}  // namespace cdmenu::win32
