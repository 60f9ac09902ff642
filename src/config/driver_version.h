// Versions and dates of drivers and packages, compared as Windows ranks
// them: four numbers, then the date.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cdmenu {

using VersionNumbers = std::array<uint32_t, 4>;

// "12.19.1.37" as four numbers; missing parts are 0 ("1.2" is 1.2.0.0).
// False (and *out unchanged) for an empty text, more than four parts, or a
// part that is not a number below 2^32.
bool ParseVersion(std::string_view text, VersionNumbers* out);

// A driver date, "mm/dd/yyyy" (an INF's DriverVer) or "m-d-yyyy" (the
// driver key's DriverDate), as yyyymmdd; 0 when it is no such date.
uint32_t DateNumber(std::string_view text);

// -1, 0 or 1 as `installed` is lower than, the same as or higher than
// `offered`, comparing the versions and, when they are equal, the dates (a
// date that cannot be read does not break the tie).
int CompareDrivers(const VersionNumbers& installed, uint32_t installed_date,
                   const VersionNumbers& offered, uint32_t offered_date);

}  // namespace cdmenu
