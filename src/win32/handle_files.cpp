/*
 * Implements the platform's file interfaces over an open Win32 handle, which the two factories at
 * the end move into an object that closes it when destroyed. Calls work at the handle's own
 * position, so Seek decides where the next Read starts. Failures come back as return values, and a
 * failed Write also notes whether a full disk caused it.
 */
#include "win32/handle_files.h"

#include <windows.h>

namespace cdmenu::win32 {
namespace {

constexpr unsigned long long kFileTimeOf1970 = 116444736000000000ULL;
// Sizes are cut to this before the cast to DWORD: a 64-bit size of 0x100000000 would otherwise
// become 0.
constexpr DWORD kLargestCall = 0x40000000;  // bytes handed to one ReadFile or WriteFile

class InputFile : public platform::InputFile {
 public:
  explicit InputFile(UniqueHandle file) : file_(std::move(file)) {}
  // A failed query also gives 0, so it looks like an empty file.
  uint64_t Size() const override {
    LARGE_INTEGER size;
    return GetFileSizeEx(file_.get(), &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
  }
  bool Seek(uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN) != 0;
  }
  // Returns the bytes read, 0 at the end of the file and -1 on failure. It may give fewer than
  // asked, so callers go on reading until 0.
  long long Read(void* buffer, size_t size) override {
    DWORD want = size > kLargestCall ? kLargestCall : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(file_.get(), buffer, want, &got, nullptr)) return -1;
    return got;
  }

 private:
  UniqueHandle file_;
};

class OutputFile : public platform::OutputFile {
 public:
  explicit OutputFile(UniqueHandle file) : file_(std::move(file)) {}
  bool Write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      DWORD chunk = size > kLargestCall ? kLargestCall : static_cast<DWORD>(size);
      DWORD written = 0;
      // A call that succeeds but writes nothing counts as a failure, or the loop would not end.
      if (!WriteFile(file_.get(), bytes, chunk, &written, nullptr) || written == 0) {
        DWORD error = GetLastError();
        disk_full_ = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
        return false;
      }
      bytes += written;
      size -= written;
    }
    return true;
  }
  bool SetModifiedTime(const platform::FileTime& time) override {
    // Ticks are 100 nanoseconds, so one second after 1970 is 116444736010000000. A time before
    // 1601 comes out negative and is refused.
    long long ticks = time.seconds * 10000000LL + static_cast<long long>(kFileTimeOf1970);
    if (ticks < 0) return false;
    FILETIME given;
    given.dwLowDateTime = static_cast<DWORD>(ticks);
    given.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    FILETIME utc = given;
    if (time.local && !LocalFileTimeToFileTime(&given, &utc)) return false;
    // The null pointers leave the creation and access times as they are.
    return SetFileTime(file_.get(), nullptr, nullptr, &utc) != 0;
  }
  bool DiskFull() const override { return disk_full_; }

 private:
  UniqueHandle file_;
  bool disk_full_ = false;
};

}  // namespace

std::unique_ptr<platform::InputFile> HandleInputFile(UniqueHandle file) {
  return std::make_unique<InputFile>(std::move(file));
}

std::unique_ptr<platform::OutputFile> HandleOutputFile(UniqueHandle file) {
  return std::make_unique<OutputFile>(std::move(file));
}

}  // namespace cdmenu::win32
