// Open files behind a Win32 file handle, whatever call opened them (ANSI or
// wide-character names): reading with its size and seeking, and writing at
// the handle's position (at the end for a handle opened to append).
#pragma once

#include <memory>

#include "platform/files.h"
#include "win32/handles.h"

namespace cdmenu::win32 {

// Takes ownership of `file`, an open handle with read access.
std::unique_ptr<platform::InputFile> HandleInputFile(UniqueHandle file);

// Takes ownership of `file`, an open handle with write (or append) access;
// SetModifiedTime needs FILE_WRITE_ATTRIBUTES.
std::unique_ptr<platform::OutputFile> HandleOutputFile(UniqueHandle file);

}  // namespace cdmenu::win32
