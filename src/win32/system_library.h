// Functions of system libraries that only some clicks need (the shell, the
// Internet download), found when first called instead of at start-up, so
// that the menu does not wait for libraries it may never use.
#pragma once

#include <windows.h>

namespace cdmenu::win32 {

// The function `name` of the library `library` in the system folder, which
// is loaded for it and stays for the life of the process; nullptr when the
// library or the function is missing. Only the system folder is searched: a
// CD's own folder never supplies a system library. Callers keep the result
// (a function-local static) so the search is made once.
FARPROC SystemLibraryFunction(const char* library, const char* name);

// SystemLibraryFunction cast to the function's type.
template <typename Function>
Function SystemFunction(const char* library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

}  // namespace cdmenu::win32
