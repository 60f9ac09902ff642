// An owned registry key, closed when it goes out of scope (Windows only).
#pragma once

#include <windows.h>

#include "win32/handles.h"

namespace smbiosinfo {

struct RegKeyTraits {
  static HKEY Invalid() { return nullptr; }
  static bool Valid(HKEY key) { return key != nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
using UniqueRegKey = cdmenu::win32::UniqueResource<HKEY, RegKeyTraits>;

}  // namespace smbiosinfo
