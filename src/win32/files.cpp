#include "win32/files.h"

#include <windows.h>

#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Win32InputFile : public platform::InputFile {
 public:
  explicit Win32InputFile(UniqueHandle file) : file_(std::move(file)) {}
  uint64_t Size() const override {
    LARGE_INTEGER size;
    return GetFileSizeEx(file_.get(), &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
  }
  bool Seek(uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN) != 0;
  }
  long long Read(void* buffer, size_t size) override {
    DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(file_.get(), buffer, want, &got, nullptr)) return -1;
    return got;
  }

 private:
  UniqueHandle file_;
};

// Opened for appending only: every write lands at the current end of the
// file, also when another process writes to it or empties it meanwhile.
class Win32OutputFile : public platform::OutputFile {
 public:
  explicit Win32OutputFile(UniqueHandle file) : file_(std::move(file)) {}
  bool Write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(file_.get(), bytes, chunk, &written, nullptr) || written == 0) return false;
      bytes += written;
      size -= written;
    }
    return true;
  }
  bool SetModifiedTime(const platform::FileTime& time) override {
    long long ticks = time.seconds * 10000000LL + 116444736000000000LL;
    if (ticks < 0) return false;
    FILETIME given;
    given.dwLowDateTime = static_cast<DWORD>(ticks);
    given.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    FILETIME utc = given;
    if (time.local && !LocalFileTimeToFileTime(&given, &utc)) return false;
    return SetFileTime(file_.get(), nullptr, nullptr, &utc) != 0;
  }

 private:
  UniqueHandle file_;
};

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
  UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) {
    if (result) *result = ResultOf(GetLastError());
    return nullptr;
  }
  if (result) *result = platform::OpenResult::kOk;
  return std::make_unique<Win32InputFile>(std::move(file));
}

std::unique_ptr<platform::OutputFile> Win32FileSystem::OpenWrite(const std::string& path,
                                                                 platform::WriteMode mode) {
  if (mode == platform::WriteMode::kReplace) {
    UniqueHandle emptied(CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!emptied) return nullptr;
  }
  UniqueHandle file(CreateFileA(path.c_str(),
                                FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE, kShareAll,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  return std::make_unique<Win32OutputFile>(std::move(file));
}

bool Win32FileSystem::FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FolderExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  return GetLastError() == ERROR_ALREADY_EXISTS && FolderExists(path);
}

bool Win32FileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

bool Win32FileSystem::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  return MoveFileExA(from.c_str(), to.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
}

bool Win32FileSystem::RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

}  // namespace cdmenu::win32
