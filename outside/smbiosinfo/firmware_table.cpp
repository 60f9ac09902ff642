/*
 * Asks for the firmware table twice, first without a buffer to learn its size and then to fill a
 * heap block of that size; failure at either call, the lookup or the allocation gives an empty
 * buffer.
 */
#include "firmware_table.h"

#include <windows.h>

namespace smbiosinfo {
namespace {

constexpr DWORD kRawSmbiosProvider = 0x52534D42;  // 'RSMB'

using GetSystemFirmwareTableFn = UINT(WINAPI*)(DWORD provider, DWORD table_id, PVOID buffer,
                                               DWORD buffer_size);

GetSystemFirmwareTableFn FindGetSystemFirmwareTable() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) return nullptr;
  FARPROC proc = GetProcAddress(kernel, "GetSystemFirmwareTable");
  return reinterpret_cast<GetSystemFirmwareTableFn>(reinterpret_cast<void*>(proc));
}

}  // namespace

HeapBuffer ReadSmbiosTable() {
  GetSystemFirmwareTableFn get_table = FindGetSystemFirmwareTable();
  if (get_table == nullptr) return {};
  UINT needed = get_table(kRawSmbiosProvider, 0, nullptr, 0);
  if (needed == 0) return {};
  HeapBuffer table(needed);
  if (table.size() != needed) return {};
  UINT got = get_table(kRawSmbiosProvider, 0, table.data(), needed);
  // A result above the buffer size means the table did not fit, leaving the block without valid
  // data; a smaller one is cut to the bytes written.
  if (got == 0 || got > needed) return {};
  table.Shrink(got);
  return table;
}

}  // namespace smbiosinfo
