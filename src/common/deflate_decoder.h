// Our own decoder of raw deflate streams (no zlib header), as zip entries
// and PNG files hold them. It pulls the compressed bytes from a source as it
// needs them and hands the decoded bytes on to a sink in pieces, keeping the
// last 32 KiB it decoded for the matches that reach back. It accepts exactly
// the streams zlib's inflate accepts and decodes them to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace cdmenu {

// Hands out the compressed bytes a piece at a time. It may throw; the
// decoding stops there.
class CompressedBytes {
 public:
  struct Span {
    const uint8_t* data;
    size_t size;
  };
  // The bytes after those handed out before, valid until the next call; an
  // empty span when there are no more.
  virtual Span Next() = 0;

 protected:
  ~CompressedBytes() = default;
};

// Takes the decoded bytes in order. It may throw; the decoding stops there.
class DecodedBytes {
 public:
  virtual void Take(const uint8_t* data, size_t size) = 0;

 protected:
  ~DecodedBytes() = default;
};

constexpr size_t kDeflateChunkSize = 256 * 1024;

class DeflateDecoder {
 public:
  // The buffer holds 32 KiB of history and `chunk_size` bytes (at least 1)
  // more; it starts small and grows while streams fill it. The bytes are
  // handed on when it is full, so at most 32 KiB + `chunk_size` at a time.
  // The bit buffer is the machine's word; a 32-bit one can be asked for on
  // any machine, for the tests to run what a 32-bit machine runs.
  enum class BitBuffer { kMachineWord, k32Bits };
  explicit DeflateDecoder(size_t chunk_size = kDeflateChunkSize,
                          BitBuffer bit_buffer = BitBuffer::kMachineWord);
  ~DeflateDecoder();

  DeflateDecoder(const DeflateDecoder&) = delete;
  DeflateDecoder& operator=(const DeflateDecoder&) = delete;

  enum class Result {
    kEnd,       // the final block ended
    kDamaged,   // not a valid deflate stream
    kCutShort,  // the compressed bytes (or the archive) end inside the stream
    kTooLong,   // the stream yields more than `max_output` bytes
  };
  struct Outcome {
    Result result;
    uint64_t produced;  // bytes handed to the sink
    uint64_t consumed;  // compressed bytes holding the stream (kEnd only)
  };

  // Decodes the stream at the start of what `in` hands out, handing at most
  // `max_output` bytes to `sink`: all of them when the result is kEnd, a
  // leading part of them otherwise. Throws what `sink` or `in` throw.
  Outcome Decode(CompressedBytes& in, uint64_t max_output, DecodedBytes& sink);

 private:
  using Word = uintptr_t;  // the bit buffer: the machine's word

  struct Tables;

  bool Run();
  bool StoredBlock();
  bool ReadCodes();
  bool CodesBlock(const uint32_t* litlen, const uint32_t* dist);
  template <typename W>
  bool FastLoop(const uint32_t* litlen, const uint32_t* dist, bool* block_end);

  bool NextSpan();
  bool Pull();
  bool Need(unsigned count);
  unsigned Bits(unsigned count) const {
    return static_cast<unsigned>(bits_ & ((Word(1) << count) - 1));
  }
  void Drop(unsigned count) {
    bits_ >>= count;
    bit_count_ -= count;
  }
  bool DecodeEntry(const uint32_t* table, unsigned root, uint32_t* entry);
  bool Put(uint8_t byte);
  bool Copy(unsigned length, unsigned distance);
  bool Hand();
  void MakeRoom();
  bool Fail(Result why) {
    failure_ = why;
    return false;
  }

  size_t max_capacity_;
  bool narrow_;  // a 32-bit bit buffer; bits_ then never holds more
  size_t capacity_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  std::unique_ptr<Tables> tables_;

  // The stream being decoded.
  CompressedBytes* in_ = nullptr;
  uint64_t pulled_ = 0;  // bytes of the spans handed out so far
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
  // Bits not yet used; the bits above bit_count_ are 0 or the stream's next.
  Word bits_ = 0;
  unsigned bit_count_ = 0;
  size_t out_ = 0;      // decoded bytes in the buffer
  size_t handed_ = 0;   // of which handed to the sink
  uint64_t total_ = 0;  // handed to the sink in all
  uint64_t max_output_ = 0;
  DecodedBytes* sink_ = nullptr;
  Result failure_ = Result::kDamaged;
};

}  // namespace cdmenu
