// Finding the end-of-central-directory record of an archive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

namespace cdmenu::zip {

constexpr size_t kEndScanBlockSize = 64 * 1024;

// Looks for the bytes 50 4B 05 06 from the fourth-last byte of the file back
// to its first, reading blocks of `block_size` bytes (at least 1) from the end
// towards the start; the hit nearest the end wins. Returns true and sets
// *offset to the hit's offset; returns false, *offset unchanged, when the file
// holds none (a file shorter than 4 bytes holds none). Throws RunError when
// the file cannot be read. The file's position is left anywhere.
bool FindEndSignature(platform::InputFile& file, uint64_t* offset,
                      size_t block_size = kEndScanBlockSize);

}  // namespace cdmenu::zip
