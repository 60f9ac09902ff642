// Buffered reading of an archive through a window of fixed size. Several
// readers may share one file: each keeps its own position and window and
// moves the file to where it needs before every read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"

namespace cdmenu::zip {

class BlockReader {
 public:
  // Holds `window_size` bytes of the file at a time, or the whole file when
  // it is smaller (at least 1 byte).
  BlockReader(platform::InputFile& file, size_t window_size);

  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  uint64_t Position() const { return position_; }
  void Seek(uint64_t offset) { position_ = offset; }
  void Skip(uint64_t count) { position_ += count; }

  // Copies up to `size` bytes from the position on and moves past them;
  // returns the count, fewer than `size` only at the end of the file.
  // Throws RunError when the file cannot be read.
  size_t Read(void* out, size_t size);

  // Reads a whole record: the bytes past the end of the file read as zeros.
  void ReadRecord(uint8_t* out, size_t size);

  // Reads `size` bytes as text; shorter at the end of the file.
  std::string ReadText(size_t size);

  // Bytes of the file from the position on, at most `limit`, without moving:
  // the ones the window holds, or a fresh window's when it holds none. An
  // empty span at the end of the file. The bytes stay valid until the next
  // call of Peek, Read, ReadRecord or ReadText. Throws RunError as Read.
  struct Span {
    const uint8_t* data;
    size_t size;
  };
  Span Peek(uint64_t limit);

 private:
  // Reads the window at the position; false at the end of the file.
  bool Fill();

  platform::InputFile& file_;
  size_t window_size_;
  std::unique_ptr<uint8_t[]> window_;  // not cleared: only read bytes are used
  uint64_t window_start_ = 0;
  size_t window_length_ = 0;
  uint64_t position_ = 0;
};

}  // namespace cdmenu::zip
