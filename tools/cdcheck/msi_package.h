// A Windows Installer package on this machine, read with libmsi (msitools):
// its ProductCode and ProductVersion from the Property table. cdcheck built
// without libmsi (for Windows) reads no package.
#pragma once

#include <optional>
#include <string>

#include "platform/installed_software.h"

namespace cdcheck {

// The ProductCode and ProductVersion of the package file `host_path`
// (ProductVersion may be empty). nullopt when the file is no package libmsi
// opens, or has no ProductCode; *problem (when given) then says which, and
// is left unchanged otherwise. Reads only.
std::optional<cdmenu::platform::MsiPackageFacts> ReadMsiPackage(const std::string& host_path,
                                                                std::string* problem = nullptr);

// False when cdcheck was built without a package reader.
bool CanReadMsiPackages();

}  // namespace cdcheck
