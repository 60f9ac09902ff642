// Reading the board's product name from the SMBIOS structure table, as the
// system hands it out through GetSystemFirmwareTable('RSMB', 0). Portable:
// it works on the bytes only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace smbiosinfo {

// Size of the header in front of the structure table: Used20CallingMethod,
// major and minor version, DMI revision (one byte each), then the table's
// length (4 bytes, little-endian).
inline constexpr size_t kRawHeaderSize = 8;

// Structure types this program looks at.
inline constexpr uint8_t kTypeBaseboard = 2;
inline constexpr uint8_t kTypeEndOfTable = 127;

// The product name of the first baseboard structure (type 2; its string
// number is at offset 5 of the formatted area), with blanks trimmed from both
// ends. `raw` holds `size` bytes: the 8-byte header, then the table, whose
// length is the header's or, when the buffer is shorter, what the buffer
// holds.
// Returns nothing when there is no table, no baseboard structure before the
// end-of-table structure (type 127), a string number of 0 or beyond the
// structure's strings, an empty name, or when a structure before the answer
// is garbled (length below 4, formatted area or string set running past the
// table, string set without its double zero). Never reads outside
// [raw, raw + size).
// The name is a view into `raw`: it lives as long as that buffer.
std::optional<std::string_view> BaseboardProductName(const uint8_t* raw, size_t size);

}  // namespace smbiosinfo
