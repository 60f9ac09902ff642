// The extra fields of zip records that the reader understands: Zip64 sizes
// and offsets, the Info-ZIP Unicode path, and modification times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "actions/zip_records.h"

namespace cdmenu::zip {

constexpr uint16_t kExtraZip64 = 0x0001;
constexpr uint16_t kExtraNtfs = 0x000A;
constexpr uint16_t kExtraTimestamp = 0x5455;
constexpr uint16_t kExtraOldUnix = 0x5855;
constexpr uint16_t kExtraUnicodePath = 0x7075;

// The data of the first field with `id` in an extra block; nullopt when
// there is none or the block's field headers run past its end before it.
std::optional<std::string_view> FindExtraField(std::string_view extra, uint16_t id);

// Replaces the directory entry's saturated sizes, offset and disk with the
// values of its Zip64 field, which holds those (and only those) in that
// order. False, the entry partly widened, when a saturated value is missing.
bool ApplyZip64(std::string_view extra, DirectoryEntry* entry);

// The UTF-8 name of a valid Unicode path field (version 1, holding the CRC-32
// of `stored_name`); nullopt when there is none or it does not fit.
std::optional<std::string> UnicodePath(std::string_view extra, std::string_view stored_name);

// The modification time of an NTFS field, else of an extended timestamp
// field, else of an old Info-ZIP Unix field, in seconds since 1970-01-01
// 00:00 UTC; nullopt when none holds one.
std::optional<int64_t> ExtraModifiedTime(std::string_view extra);

}  // namespace cdmenu::zip
