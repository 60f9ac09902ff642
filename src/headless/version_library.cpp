/*
 * Counts each call before answering or throwing, so failed calls count too.
 */
#include "headless/version_library.h"

#include "common/run_error.h"

namespace cdmenu::headless {

int32_t VersionLibrary::Answer(int32_t value) {
  ++calls;
  if (missing) throw RunError(kErrFileNotFound, "File not found: VerBuild.dll");
  return value;
}

}  // namespace cdmenu::headless
