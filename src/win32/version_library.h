// VerBuild.dll, loaded from the program's search path on first use.
#pragma once

#include "platform/version_library.h"
#include "win32/handles.h"

namespace cdmenu::win32 {

class Win32VersionLibrary : public platform::VersionLibrary {
 public:
  int32_t GetPlatformId() override { return Call("GetPlatformId"); }
  int32_t GetMajorVersion() override { return Call("GetMajorVersion"); }
  int32_t GetMinorVersion() override { return Call("GetMinorVersion"); }
  int32_t GetBuildNumber() override { return Call("GetBuildNumber"); }

 private:
  int32_t Call(const char* function);
  UniqueModule library_;
};

}  // namespace cdmenu::win32
