/*
 * Wraps one zlib stream so that it can be reused for many entries: Reset, then SetInput and
 * Inflate in turn until kEnd. The stream keeps only a pointer to the input, which must stay valid
 * until it is used up.
 */
#include "actions/zip_inflater.h"

#include <new>

namespace cdmenu::zip {
namespace {
// The negative value tells zlib to expect bare deflate data, without a zlib header or checksum.
constexpr int kRawDeflateWindowBits = -15;
}  // namespace

RawInflater::RawInflater() {
  if (inflateInit2(&stream_, kRawDeflateWindowBits) != Z_OK) throw std::bad_alloc();
}

RawInflater::~RawInflater() { inflateEnd(&stream_); }

void RawInflater::Reset() {
  inflateReset(&stream_);
  // inflateReset leaves the input pointers alone, so bytes left from the previous entry are
  // dropped here.
  stream_.next_in = nullptr;
  stream_.avail_in = 0;
}

void RawInflater::SetInput(const uint8_t* data, size_t size) {
  stream_.next_in = const_cast<Bytef*>(data);
  stream_.avail_in = static_cast<uInt>(size);
}

RawInflater::Step RawInflater::Inflate(uint8_t* out, size_t capacity, size_t* produced) {
  stream_.next_out = out;
  stream_.avail_out = static_cast<uInt>(capacity);
  int rc = inflate(&stream_, Z_NO_FLUSH);
  *produced = capacity - stream_.avail_out;
  switch (rc) {
    case Z_OK:
      return Step::kMore;
    case Z_STREAM_END:
      return Step::kEnd;
    // Not a data error: zlib could make no progress with the input and output space it had.
    case Z_BUF_ERROR:
      return Step::kStalled;
    case Z_MEM_ERROR:
      throw std::bad_alloc();
    default:
      return Step::kDamaged;
  }
}

}  // namespace cdmenu::zip
