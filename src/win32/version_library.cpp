/*
 * Forwards each version query to the VerBuild.dll export it names; the first call loads the
 * library, later calls reuse the handle, and failures are thrown as RunError.
 */
#include "win32/version_library.h"

#include <string>

#include "common/run_error.h"

namespace cdmenu::win32 {

int32_t Win32VersionLibrary::Call(const char* function) {
  if (!library_) {
    library_.reset(LoadLibraryA("VerBuild.dll"));
    if (!library_) {
      DWORD error = GetLastError();
      // Windows also gives ERROR_MOD_NOT_FOUND when a DLL that VerBuild.dll itself depends on is
      // missing.
      if (error == ERROR_MOD_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
        throw RunError(kErrFileNotFound, "File not found: VerBuild.dll");
      }
      throw RunError(
          kErrLoadingDll, "Error in loading DLL VerBuild.dll (system error " + std::to_string(error) + ")");
    }
  }
  using Entry = LONG(WINAPI*)();
  auto entry =
      reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library_.get(), function)));
  if (!entry) {
    throw RunError(kErrEntryPointMissing,
                   std::string("Can't find DLL entry point ") + function + " in VerBuild.dll");
  }
  return entry();
}

}  // namespace cdmenu::win32
