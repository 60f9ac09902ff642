// The raw SMBIOS data the system hands out (Windows only).
#pragma once

#include "heap_buffer.h"

namespace smbiosinfo {

// The bytes of GetSystemFirmwareTable('RSMB', 0): the 8-byte header and the
// structure table. Empty when the system has no such call (it is looked up
// at run time, so the program also starts where it is missing) or no table.
HeapBuffer ReadSmbiosTable();

}  // namespace smbiosinfo
