// The CD's version library on a headless machine: fixed answers, or missing
// (every call raises file-not-found as the real loader does).
#pragma once

#include <cstdint>

#include "platform/version_library.h"

namespace cdmenu::headless {

class VersionLibrary : public platform::VersionLibrary {
 public:
  bool missing = false;
  int32_t platform_id = 2, major = 6, minor = 1, build = 7601;
  int calls = 0;

  int32_t GetPlatformId() override { return Answer(platform_id); }
  int32_t GetMajorVersion() override { return Answer(major); }
  int32_t GetMinorVersion() override { return Answer(minor); }
  int32_t GetBuildNumber() override { return Answer(build); }

 private:
  int32_t Answer(int32_t value);
};

}  // namespace cdmenu::headless
