#include "win32/system_library.h"

#include <string>

namespace cdmenu::win32 {

FARPROC SystemLibraryFunction(const char* library, const char* name) {
  char folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::string path = std::string(folder, length) + "\\" + library;
  // Loading an already loaded library only counts a reference.
  HMODULE module = LoadLibraryA(path.c_str());
  return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace cdmenu::win32
