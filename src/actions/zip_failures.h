// File-system failures that zip extraction does not report through its
// events: they reach the caller as run-time errors, numbered as the run time
// numbers them.
#pragma once

#include "common/run_error.h"
#include "platform/files.h"

namespace cdmenu::zip {

// The archive could not be read.
[[noreturn]] inline void ThrowReadFailure() { throw RunError(kErrDeviceIo, "Device I/O error"); }

// A file or folder could not be created, written or renamed.
[[noreturn]] inline void ThrowAccessFailure() {
  throw RunError(kErrPathFileAccess, "Path/File access error");
}

// A write to `out` failed: Disk full when the drive is full, else as
// ThrowAccessFailure.
[[noreturn]] inline void ThrowWriteFailure(const platform::OutputFile& out) {
  if (out.DiskFull()) throw RunError(kErrDiskFull, "Disk full");
  ThrowAccessFailure();
}

}  // namespace cdmenu::zip
