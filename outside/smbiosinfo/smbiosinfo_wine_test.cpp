// The probe program under wine64, which has no SMBIOS board name to offer,
// and the store it uses, read back the way the menu program reads it.
#include <windows.h>

#include <string>

#include "common/registry_access.h"
#include "firmware_table.h"
#include "model_store.h"
#include "smbios.h"
#include "win32/handles.h"
#include "win32/registry.h"
#include "wintest.h"

namespace {

using cdmenu::win32::UniqueHandle;

constexpr DWORD kNoExitCode = 0xFFFFFFFF;

// Runs a command line from the current folder and waits for its end.
DWORD RunAndWait(const std::string& command_line) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process = {};
  std::string line = command_line;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return kNoExitCode;
  }
  UniqueHandle owned_process(process.hProcess), owned_thread(process.hThread);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, kNoExitCode);
    return kNoExitCode;
  }
  DWORD exit_code = kNoExitCode;
  GetExitCodeProcess(process.hProcess, &exit_code);
  return exit_code;
}

// The maker's key, opened with `access`; invalid when it cannot be opened.
cdmenu::win32::UniqueRegKey OpenMakerKey(REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, smbiosinfo::kMakerKey, 0, access, &key) != ERROR_SUCCESS) {
    return cdmenu::win32::UniqueRegKey();
  }
  return cdmenu::win32::UniqueRegKey(key);
}

// The type of the stored model value; 0 when there is none.
DWORD ModelValueType() {
  cdmenu::win32::UniqueRegKey key = OpenMakerKey(KEY_QUERY_VALUE);
  DWORD type = 0;
  if (!key || RegQueryValueExA(key.get(), smbiosinfo::kModelValue, nullptr, &type, nullptr,
                               nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  return type;
}

void RemoveModelValue() {
  cdmenu::win32::UniqueRegKey key = OpenMakerKey(KEY_SET_VALUE);
  if (key) RegDeleteValueA(key.get(), smbiosinfo::kModelValue);
}

WT_TEST(WineOffersNoBoardName) {
  std::vector<uint8_t> raw = smbiosinfo::ReadSmbiosTable();
  WT_CHECK(!smbiosinfo::BaseboardProductName(raw.data(), raw.size()).has_value());
}

WT_TEST(ProbeWithoutBoardNameExitsWithOneAndStoresNothing) {
  RemoveModelValue();
  WT_CHECK_EQ(RunAndWait("res\\SMBiosInfo.exe"), 1u);
  WT_CHECK_EQ(ModelValueType(), 0u);
}

WT_TEST(StoredModelIsAStringTheMenuProgramReads) {
  RemoveModelValue();
  WT_CHECK(smbiosinfo::StoreBoardModel("K4TR2"));
  cdmenu::win32::Win32Registry registry;
  cdmenu::RegistryAccess access(registry);
  WT_CHECK_EQ(access.GetRegString("SOFTWARE\\QUENTARBIX", "MBModel"), "K4TR2");
  WT_CHECK_EQ(ModelValueType(), static_cast<DWORD>(REG_SZ));
  WT_CHECK(smbiosinfo::StoreBoardModel("S2600WF"));  // a later run replaces it
  WT_CHECK_EQ(access.GetRegString("SOFTWARE\\QUENTARBIX", "MBModel"), "S2600WF");
  RemoveModelValue();
}

}  // namespace
