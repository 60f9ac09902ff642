// Compressed bytes handed to the deflate decoder in pieces of a given size,
// so that tests and the fuzzer reach every refill of its input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/deflate_decoder.h"

namespace cdmenu {

class CompressedPieces : public CompressedBytes {
 public:
  // `bytes` must outlive the object.
  CompressedPieces(const std::string& bytes, size_t piece) : bytes_(bytes), piece_(piece) {}
  Span Next() override {
    size_t size = std::min(piece_, bytes_.size() - at_);
    Span span{reinterpret_cast<const uint8_t*>(bytes_.data()) + at_, size};
    at_ += size;
    return span;
  }

 private:
  const std::string& bytes_;
  size_t piece_;
  size_t at_ = 0;
};

}  // namespace cdmenu
