/*
 * Gives the program files under UTF-8 paths on every Windows, and turns ANSI and OEM text into
 * UTF-8. The constructor picks one of two file systems: on Windows NT paths become UTF-16 for the
 * wide-character calls, elsewhere they become ANSI and go to Win32FileSystem. All conversions pass
 * through UTF-16 in ToWide and FromWide. A path that does not convert never reaches the system; it
 * is answered like a missing file or a failed call.
 */
#include "win32/unicode_files.h"

#include <windows.h>

#include <vector>

#include "win32/ansi_paths.h"
#include "win32/file_copy.h"
#include "win32/files.h"
#include "win32/handle_files.h"
#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

// Lets other programs read, write, rename or delete the file while it is open here; CopyFileTo is
// stricter.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The text in `code_page` as UTF-16; false when it does not convert.
bool ToWide(UINT code_page, std::string_view text, WideText* out) {
  // The result always ends in a zero that its size counts, so empty text gives size 1. FromWide
  // relies on this when it takes 1 off.
  out->assign(1, L'\0');
  if (text.empty()) return true;
  // Makes broken UTF-8 fail instead of being converted to something else.
  DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
  // The length is given, so the count leaves out the closing zero. C:\é is 5 bytes in UTF-8 and 4
  // units here; the buffer gets 5, the last one staying zero.
  int size =
      MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return false;
  out->assign(static_cast<size_t>(size) + 1, L'\0');
  return MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()),
                             out->data(), size) == size;
}

// UTF-16 in `code_page`; false when a character has no form there.
bool FromWide(UINT code_page, const WideText& text, std::string* out) {
  out->clear();
  const int length = static_cast<int>(text.size()) - 1;
  if (length <= 0) return true;
  BOOL lost = FALSE;
  // For UTF-8 the system demands a null pointer here and fails otherwise; for other code pages the
  // flag is set when a character had to be replaced by the default one.
  BOOL* lost_flag = code_page == CP_UTF8 ? nullptr : &lost;
  int size = WideCharToMultiByte(code_page, 0, text.data(), length, nullptr, 0, nullptr, lost_flag);
  if (size <= 0) return false;
  out->resize(static_cast<size_t>(size));
  return WideCharToMultiByte(code_page, 0, text.data(), length, out->data(), size, nullptr,
                             lost_flag) == size &&
         !lost;
}

// The text from one code page in another; false, *out unchanged, when it
// does not convert.
bool Recode(UINT from, UINT to, std::string_view text, std::string* out) {
  // Works on local texts and swaps only at the end; FromOem depends on *out surviving a failure.
  WideText wide;
  std::string converted;
  if (!ToWide(from, text, &wide) || !FromWide(to, wide, &converted)) return false;
  out->swap(converted);
  return true;
}

// A file system that tests whether a file opens for reading by opening it.
class ReadTestingFileSystem : public platform::FileSystem {
 public:
  platform::OpenResult TestOpenForRead(const std::string& path) final {
    platform::OpenResult result;
    // The returned file is dropped at once, which closes it; only the result is kept.
    OpenRead(path, &result);
    return result;
  }
};

// UTF-8 paths through the wide-character calls (Windows NT).
class WideFileSystem : public ReadTestingFileSystem {
 public:
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override {
    WideText wide;
    // A path that does not convert is treated like a file that would not open.
    UniqueHandle file(ToWide(CP_UTF8, path, &wide)
                          ? CreateFileW(wide.data(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                          : INVALID_HANDLE_VALUE);
    if (!file) {
      if (result) {
        *result = GetLastError() == ERROR_FILE_NOT_FOUND ? platform::OpenResult::kNotFound
                                                         : platform::OpenResult::kFailed;
      }
      return nullptr;
    }
    if (result) *result = platform::OpenResult::kOk;
    return HandleInputFile(std::move(file));
  }
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override {
    WideText wide;
    if (!ToWide(CP_UTF8, path, &wide)) return nullptr;
    // CREATE_ALWAYS empties an existing file, OPEN_ALWAYS keeps its content; both create a missing
    // one.
    DWORD disposition = mode == platform::WriteMode::kReplace ? CREATE_ALWAYS : OPEN_ALWAYS;
    UniqueHandle file(CreateFileW(wide.data(), GENERIC_WRITE, kShareAll, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    if (mode == platform::WriteMode::kAppend) {
      LARGE_INTEGER zero{};
      // An opened file starts at position 0, so without this step appending to a file of 100 bytes
      // would overwrite its beginning instead of going on at byte 100.
      SetFilePointerEx(file.get(), zero, nullptr, FILE_END);
    }
    return HandleOutputFile(std::move(file));
  }
  bool FileExists(const std::string& path) override { return Exists(path, 0); }
  bool FolderExists(const std::string& path) override {
    return Exists(path, FILE_ATTRIBUTE_DIRECTORY);
  }
  platform::PathKind KindOf(const std::string& path) override {
    WideText wide;
    if (!ToWide(CP_UTF8, path, &wide)) return platform::PathKind::kNothing;
    DWORD attributes = GetFileAttributesW(wide.data());
    if (attributes == INVALID_FILE_ATTRIBUTES) return platform::PathKind::kNothing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? platform::PathKind::kFolder
                                                   : platform::PathKind::kFile;
  }
  bool CreateFolder(const std::string& path) override {
    WideText wide;
    if (!ToWide(CP_UTF8, path, &wide)) return false;
    if (CreateDirectoryW(wide.data(), nullptr)) return true;
    // The same code comes back when a file has that name, so success also needs it to be a folder.
    return GetLastError() == ERROR_ALREADY_EXISTS && FolderExists(path);
  }
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override {
    WideText source_name, target_name;
    if (!ToWide(CP_UTF8, from, &source_name)) return platform::CopyResult::kNotFound;
    if (!ToWide(CP_UTF8, to, &target_name)) return platform::CopyResult::kFailed;
    // The source is opened before the target is created, so a missing source leaves an existing
    // target untouched. Sharing for reading only keeps others from writing to it during the copy.
    UniqueHandle source(CreateFileW(source_name.data(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source) return SourceOpenFailure(GetLastError());
    UniqueHandle target(CreateFileW(target_name.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target) return TargetFailure(GetLastError());
    platform::CopyResult result = CopyContent(source.get(), target.get());
    if (result != platform::CopyResult::kOk) {
      // The target was opened without sharing, so it must be closed before it can be deleted. A
      // half-written copy is not left behind.
      target.reset();
      DeleteFileW(target_name.data());
    }
    return result;
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    WideText source, target;
    // Both names must convert before anything moves. Without replace an existing target makes the
    // move fail, and a file is not moved to another volume.
    return ToWide(CP_UTF8, from, &source) && ToWide(CP_UTF8, to, &target) &&
           MoveFileExW(source.data(), target.data(), replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
  }
  bool RemoveFile(const std::string& path) override {
    WideText wide;
    return ToWide(CP_UTF8, path, &wide) && DeleteFileW(wide.data()) != 0;
  }

 private:
  // Whether the path names something whose folder attribute is `folder`.
  static bool Exists(const std::string& path, DWORD folder) {
    WideText wide;
    if (!ToWide(CP_UTF8, path, &wide)) return false;
    DWORD attributes = GetFileAttributesW(wide.data());
    // The first test is needed because the failure value has all bits set: 0xFFFFFFFF with the
    // folder bit 0x10 gives 0x10, and a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) == folder;
  }
};

// UTF-8 paths turned into the ANSI code page for the ANSI calls (Windows
// 9x); a name with a character the code page lacks cannot be created.
class AnsiFileSystem : public ReadTestingFileSystem {
 public:
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override {
    std::string ansi;
    // On this path files_ sets *result; below it is set here, since no call is made.
    if (Ansi(path, &ansi)) return files_.OpenRead(ansi, result);
    if (result) *result = platform::OpenResult::kFailed;
    return nullptr;
  }
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override {
    std::string ansi;
    return Ansi(path, &ansi) ? files_.OpenWrite(ansi, mode) : nullptr;
  }
  bool FileExists(const std::string& path) override {
    std::string ansi;
    return Ansi(path, &ansi) && files_.FileExists(ansi);
  }
  bool FolderExists(const std::string& path) override {
    std::string ansi;
    return Ansi(path, &ansi) && files_.FolderExists(ansi);
  }
  platform::PathKind KindOf(const std::string& path) override {
    std::string ansi;
    return Ansi(path, &ansi) ? files_.KindOf(ansi) : platform::PathKind::kNothing;
  }
  bool CreateFolder(const std::string& path) override {
    std::string ansi;
    return Ansi(path, &ansi) && files_.CreateFolder(ansi);
  }
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override {
    std::string a, b;
    // The same answers as WideFileSystem gives, so callers need not know which one is in use.
    if (!Ansi(from, &a)) return platform::CopyResult::kNotFound;
    if (!Ansi(to, &b)) return platform::CopyResult::kFailed;
    return files_.CopyFileTo(a, b);
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    std::string a, b;
    return Ansi(from, &a) && Ansi(to, &b) && files_.MoveFileTo(a, b, replace);
  }
  bool RemoveFile(const std::string& path) override {
    std::string ansi;
    return Ansi(path, &ansi) && files_.RemoveFile(ansi);
  }

 private:
  // Each method converts its paths here first and leaves the rest to files_, which takes ANSI
  // paths.
  static bool Ansi(const std::string& path, std::string* out) {
    return Recode(CP_UTF8, CP_ACP, path, out);
  }
  Win32FileSystem files_;
};

// The top bit of the version is clear on Windows NT and its successors and set on Windows 9x.
bool IsWindowsNt() { return (GetVersion() & 0x80000000u) == 0; }

}  // namespace

// The choice is made once and holds for the life of the object.
Win32UnicodeFiles::Win32UnicodeFiles()
    : files_(IsWindowsNt() ? std::unique_ptr<platform::FileSystem>(new WideFileSystem())
                           : std::unique_ptr<platform::FileSystem>(new AnsiFileSystem())) {}

Win32UnicodeFiles::~Win32UnicodeFiles() = default;

bool Win32UnicodeFiles::FromAnsi(const std::string& path, std::string* out) {
  WideText true_name;
  if (!TrueName(path, &true_name)) return Recode(CP_ACP, CP_UTF8, path, out);
  std::string converted;
  if (!FromWide(CP_UTF8, true_name, &converted)) return false;
  out->swap(converted);
  return true;
}

std::string Win32UnicodeFiles::FromOem(std::string_view text) {
  std::string out(text);  // kept when it does not convert
  // The result can be ignored, since a failed Recode leaves the copy of the text as it was.
  Recode(CP_OEMCP, CP_UTF8, text, &out);
  return out;
}

}  // namespace cdmenu::win32
