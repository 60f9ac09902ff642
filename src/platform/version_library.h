// The CD's version library VerBuild.dll, loaded from the search path.
#pragma once

#include <cstdint>

namespace cdmenu::platform {

class VersionLibrary {
 public:
  virtual ~VersionLibrary() = default;
  // Each call loads the library when needed. Raises file-not-found (53) when
  // the library cannot be found and entry-point-missing (453) when it lacks
  // the function.
  virtual int32_t GetPlatformId() = 0;
  virtual int32_t GetMajorVersion() = 0;
  virtual int32_t GetMinorVersion() = 0;
  virtual int32_t GetBuildNumber() = 0;
};

}  // namespace cdmenu::platform
