/*
 * Deletes a folder with everything below it, depth first, and reports whether the path is gone
 * afterwards. The walk is written once, as templates over a struct of static calls, and RemoveTree
 * picks the UTF-16 set when TrueName supplies a wide path, the ANSI set otherwise. Single removals
 * that fail are not reported where they happen: whatever stays keeps its parent folders from being
 * removed, and the last attribute query in RemoveTreeAt sees the result.
 */
#include "win32/folder_tree.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32/ansi_paths.h"

namespace cdmenu::win32 {
namespace {

// The calls of a walk through the folders with ANSI names, and with UTF-16
// names (a tree in a folder whose name the ANSI code page cannot hold, whose
// entries may lack in it as well).
struct AnsiCalls {
  using Char = char;
  using FindData = WIN32_FIND_DATAA;
  static HANDLE FindFirst(const char* pattern, FindData* found) {
    return FindFirstFileA(pattern, found);
  }
  static BOOL FindNext(HANDLE find, FindData* found) { return FindNextFileA(find, found); }
  static BOOL SetAttributes(const char* path, DWORD attributes) {
    return SetFileAttributesA(path, attributes);
  }
  static DWORD Attributes(const char* path) { return GetFileAttributesA(path); }
  static BOOL RemoveFolder(const char* path) { return RemoveDirectoryA(path); }
  static BOOL RemoveFile(const char* path) { return DeleteFileA(path); }
};

struct WideCalls {
  using Char = wchar_t;
  using FindData = WIN32_FIND_DATAW;
  static HANDLE FindFirst(const wchar_t* pattern, FindData* found) {
    return FindFirstFileW(pattern, found);
  }
  static BOOL FindNext(HANDLE find, FindData* found) { return FindNextFileW(find, found); }
  static BOOL SetAttributes(const wchar_t* path, DWORD attributes) {
    return SetFileAttributesW(path, attributes);
  }
  static DWORD Attributes(const wchar_t* path) { return GetFileAttributesW(path); }
  static BOOL RemoveFolder(const wchar_t* path) { return RemoveDirectoryW(path); }
  static BOOL RemoveFile(const wchar_t* path) { return DeleteFileW(path); }
};

// A 0-ended path (a vector: std::wstring's library code would add some
// 40 KB to the program).
template <typename Calls>
using PathText = std::vector<typename Calls::Char>;

// The folder's path, a backslash and the 0-ended name.
template <typename Calls>
PathText<Calls> Joined(const PathText<Calls>& folder, const typename Calls::Char* name) {
  // Drops the folder's own ending 0, so the vector must hold at least that one. "C:\t" and "*"
  // become "C:\t\*" with a single 0 at the end.
  PathText<Calls> path(folder.begin(), folder.end() - 1);
  path.push_back('\\');
  for (; *name; ++name) path.push_back(*name);
  path.push_back(0);
  return path;
}

// Matches "." and "..", which a search lists too: following them would walk the same folder again
// or climb out of the tree. A name such as "..a" does not match, as its third character is not 0.
template <typename Calls>
bool IsDots(const typename Calls::Char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

template <typename Calls>
void RemoveBelow(const PathText<Calls>& folder) {
  typename Calls::FindData found;
  const typename Calls::Char all[] = {'*', 0};
  HANDLE find = Calls::FindFirst(Joined<Calls>(folder, all).data(), &found);
  // A folder that cannot be listed is left as it is; the caller still tries to remove it.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (IsDots<Calls>(found.cFileName)) continue;
    PathText<Calls> path = Joined<Calls>(folder, found.cFileName);
    DWORD attributes = found.dwFileAttributes;
    // Windows refuses to delete read-only entries. Only that bit is cleared: 0x21 becomes 0x20.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      Calls::SetAttributes(path.data(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Entering a link would delete the content of the folder it points to.
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveBelow<Calls>(path);
      Calls::RemoveFolder(path.data());
    } else {
      Calls::RemoveFile(path.data());
    }
  } while (Calls::FindNext(find, &found));
  // An open search holds the folder, so it ends before the caller removes that folder.
  FindClose(find);
}

template <typename Calls>
bool RemoveTreeAt(const PathText<Calls>& path) {
  DWORD attributes = Calls::Attributes(path.data());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  // A file is refused and stays untouched.
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveBelow<Calls>(path);
  Calls::RemoveFolder(path.data());
  return Calls::Attributes(path.data()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool Win32FolderTree::RemoveTree(const std::string& path) {
  WideText wide;
  if (TrueName(path, &wide)) return RemoveTreeAt<WideCalls>(wide);
  // The extra 1 takes in the string's ending 0, which Joined and the system calls rely on.
  return RemoveTreeAt<AnsiCalls>(PathText<AnsiCalls>(path.c_str(), path.c_str() + path.size() + 1));
}

}  // namespace cdmenu::win32
