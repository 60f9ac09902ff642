/*
 * Writes the model into the registry through a key handle opened with the right to set values
 * only.
 */
#include "model_store.h"

#include <windows.h>

#include "win32/handles.h"

namespace smbiosinfo {

bool StoreBoardModel(const std::string& model) {
  HKEY created = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMakerKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  cdmenu::win32::UniqueRegKey key(created);
  // REG_SZ data includes its terminating zero, so a model of 5 characters is stored as 6 bytes.
  return RegSetValueExA(key.get(), kModelValue, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(model.c_str()),
                        static_cast<DWORD>(model.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace smbiosinfo
