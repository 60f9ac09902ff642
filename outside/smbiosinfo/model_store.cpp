#include "model_store.h"

#include <windows.h>

#include <cstring>

#include "heap_buffer.h"
#include "win32/handles.h"

namespace smbiosinfo {

bool StoreBoardModel(std::string_view model) {
  HeapBuffer text(model.size() + 1);  // with its terminating zero
  if (text.size() != model.size() + 1) return false;
  std::memcpy(text.data(), model.data(), model.size());
  text.data()[model.size()] = 0;
  HKEY created = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMakerKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  cdmenu::win32::UniqueRegKey key(created);
  return RegSetValueExA(key.get(), kModelValue, 0, REG_SZ, text.data(),
                        static_cast<DWORD>(text.size())) == ERROR_SUCCESS;
}

}  // namespace smbiosinfo
