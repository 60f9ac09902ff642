// Decoding the stored names of archive entries into UTF-8, as the peers
// (Info-ZIP, 7-Zip, Windows) read them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cdmenu::zip {

// Decodes a text of the system's OEM code page into UTF-8.
using OemDecoder = std::function<std::string(std::string_view)>;

// Code page 437 (the OEM code page of the original PC) as UTF-8; every byte
// decodes to one character.
std::string Cp437ToUtf8(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

// The entry's name in UTF-8: the Unicode path field's when valid, else the
// stored name itself when flag bit 11 marks it UTF-8, or when an archive
// made on Unix or macOS (`host`, the high byte of "version made by") holds
// a valid UTF-8 name as those systems write them, else the stored name
// decoded by `oem` (code page 437 when empty). Folder separators ("/" or
// "\\") found in the decoded text become "\\", so a double-byte
// character's trail byte is never taken for one.
std::string DecodeEntryName(std::string_view stored, uint16_t flags, uint8_t host,
                            std::string_view extra, const OemDecoder& oem);

}  // namespace cdmenu::zip
