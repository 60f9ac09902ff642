// A raw deflate decoder (no zlib header) owned for its lifetime; one decoder
// serves any number of entries, reset before each.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

namespace cdmenu::zip {

class RawInflater {
 public:
  // Throws std::bad_alloc when zlib cannot set up its state.
  RawInflater();
  ~RawInflater();

  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  // Starts a new stream; input and output not yet consumed are dropped.
  void Reset();

  void SetInput(const uint8_t* data, size_t size);
  size_t PendingInput() const { return stream_.avail_in; }

  enum class Step {
    kMore,     // output was produced or input consumed; call again
    kEnd,      // the stream's last block was decoded
    kStalled,  // no progress without more input
    kDamaged,  // the data is not a valid deflate stream
  };
  // Decodes into out[0, capacity) and sets *produced to the bytes written.
  Step Inflate(uint8_t* out, size_t capacity, size_t* produced);

 private:
  z_stream stream_{};
};

}  // namespace cdmenu::zip
