/*
 * Serves reads from a string held in memory through one position, which Seek sets and Read
 * advances.
 */
#include "headless/memory_input.h"

#include <algorithm>

namespace cdmenu::headless {

bool MemoryInput::Seek(uint64_t offset) {
  if (offset > bytes_.size()) return false;
  position_ = static_cast<size_t>(offset);
  return true;
}

long long MemoryInput::Read(void* buffer, size_t size) {
  // Zero at the end of the data; Seek keeps position_ within the size, so the subtraction cannot
  // wrap.
  size_t count = std::min(size, bytes_.size() - position_);
  bytes_.copy(static_cast<char*>(buffer), count, position_);
  position_ += count;
  return static_cast<long long>(count);
}

}  // namespace cdmenu::headless
