/*
 * Serves archive bytes out of one window that is refilled only when a read falls outside it. Seek
 * and Skip merely change position_, so a jump costs a file read only if the next Peek misses the
 * window. Read, ReadRecord and ReadText all take their bytes through Peek.
 */
#include "actions/zip_block_reader.h"

#include <algorithm>
#include <cstring>

#include "actions/zip_failures.h"

namespace cdmenu::zip {

BlockReader::BlockReader(platform::InputFile& file, size_t window_size)
    : file_(file),
      window_size_(
          static_cast<size_t>(std::max<uint64_t>(std::min<uint64_t>(window_size, file.Size()), 1))),
      window_(new uint8_t[window_size_]) {}

bool BlockReader::Fill() {
  // The window is emptied before the file is touched, so after a failed read the next Peek tries
  // again instead of serving old bytes as if they lay at the new position.
  window_start_ = position_;
  window_length_ = 0;
  if (position_ >= file_.Size()) return false;
  if (!file_.Seek(position_)) ThrowReadFailure();
  long long count = file_.Read(window_.get(), window_size_);
  if (count < 0) ThrowReadFailure();
  window_length_ = static_cast<size_t>(count);
  return window_length_ > 0;
}

BlockReader::Span BlockReader::Peek(uint64_t limit) {
  // The first test keeps the unsigned subtraction from wrapping after a seek backwards.
  bool inside = position_ >= window_start_ && position_ - window_start_ < window_length_;
  if (!inside && !Fill()) return {nullptr, 0};
  size_t offset = static_cast<size_t>(position_ - window_start_);
  size_t size = static_cast<size_t>(std::min<uint64_t>(window_length_ - offset, limit));
  return {window_.get() + offset, size};
}

size_t BlockReader::Read(void* out, size_t size) {
  auto* target = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < size) {
    Span span = Peek(size - done);
    if (span.size == 0) break;
    std::memcpy(target + done, span.data, span.size);
    done += span.size;
    position_ += span.size;
  }
  return done;
}

void BlockReader::ReadRecord(uint8_t* out, size_t size) {
  size_t done = Read(out, size);
  std::memset(out + done, 0, size - done);
}

std::string BlockReader::ReadText(size_t size) {
  std::string text(size, '\0');
  text.resize(Read(text.data(), size));
  return text;
}

}  // namespace cdmenu::zip
