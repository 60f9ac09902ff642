// Where the probe leaves the board model for the menu program (Windows only).
#pragma once

#include <string>

#include "common/maker.h"

namespace smbiosinfo {

using cdmenu::kMakerKey;
inline constexpr char kModelValue[] = "MBModel";

// Stores `model` as the string value "MBModel" under HKEY_LOCAL_MACHINE
// "SOFTWARE\QUENTARBIX", creating the key when missing. No registry-view
// flag: the value lands in the view of this program's bitness, the one the
// menu program of the same bitness reads. Returns false (nothing changed)
// when the key cannot be opened for writing or the value cannot be set.
bool StoreBoardModel(const std::string& model);

}  // namespace smbiosinfo
