// A file opened for reading whose bytes are held in memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace cdmenu::headless {

class MemoryInput : public platform::InputFile {
 public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Seek(uint64_t offset) override;
  long long Read(void* buffer, size_t size) override;

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace cdmenu::headless
