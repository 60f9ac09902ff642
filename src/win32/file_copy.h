// Copying the content of one open file into another, and what a failed copy
// was: the file system's copy calls (ANSI and wide-character names) open the
// two ends their own way and share the rest.
#pragma once

#include <windows.h>

#include "platform/files.h"

namespace cdmenu::win32 {

// Why a source file could not be opened, from the system's error code:
// kNotFound for a missing file or folder (or a name no file can have),
// kReadError for anything else.
platform::CopyResult SourceOpenFailure(DWORD error);

// Why a target could not be made or written: kDiskFull when its disk (or
// the user's quota there) has no room, kFailed otherwise.
platform::CopyResult TargetFailure(DWORD error);

// Copies all bytes of `source` (open for reading, at its start) to `target`
// (open for writing, empty). Returns kOk, kReadError when reading the
// source failed, or TargetFailure of a write that failed. Both handles stay
// open; after a failure the target holds part of the source and is the
// caller's to remove.
platform::CopyResult CopyContent(HANDLE source, HANDLE target);

}  // namespace cdmenu::win32
