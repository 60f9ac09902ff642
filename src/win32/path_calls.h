// The system's file calls for ANSI paths, also where a path holds the
// stand-in of a folder whose name the ANSI code page cannot hold (see
// ansi_paths.h): such a path goes to the wide-character call with the
// folder's true name, every other one to the ANSI call as it stands. Each
// returns what the system call returns and sets the last error as it does.
#pragma once

#include <windows.h>

#include <string>

namespace cdmenu::win32 {

HANDLE CreateFileAt(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                    DWORD flags);
DWORD FileAttributesAt(const std::string& path);
BOOL SetFileAttributesAt(const std::string& path, DWORD attributes);
BOOL CreateFolderAt(const std::string& path);
BOOL RemoveFolderAt(const std::string& path);
BOOL DeleteFileAt(const std::string& path);
BOOL CopyFileAt(const std::string& from, const std::string& to, BOOL fail_if_exists);
BOOL MoveFileAt(const std::string& from, const std::string& to, DWORD flags);
// LoadImage of a file (LR_LOADFROMFILE is added to `flags`).
HANDLE LoadImageFileAt(const std::string& path, UINT type, UINT flags);

}  // namespace cdmenu::win32
