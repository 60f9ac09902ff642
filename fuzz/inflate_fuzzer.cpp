// libFuzzer target: any bytes as a raw deflate stream (after one byte that
// picks the size of the pieces it comes in, the buffer size and the bit
// buffer), decoded by our deflate decoder and by zlib's inflate. They must agree: both accept the
// stream, with the same bytes and the same number of compressed bytes, or
// both refuse it, ours having handed on no more than a leading part of what
// zlib decoded. Output past 256 KiB counts as refused for both.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/deflate_decoder.h"
#include "compressed_pieces.h"

namespace {

constexpr size_t kLimit = 256 * 1024;

class Collect : public cdmenu::DecodedBytes {
 public:
  void Take(const uint8_t* data, size_t size) override {
    text.append(reinterpret_cast<const char*>(data), size);
  }
  std::string text;
};

[[noreturn]] void Disagree(const char* what) {
  std::fprintf(stderr, "decoders disagree: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t windows[4] = {1, 7, 4096, 65536};
  const size_t chunks[3] = {509, 4096, cdmenu::kDeflateChunkSize};
  const size_t window = windows[data[0] % 4];
  const size_t chunk = chunks[(data[0] >> 2) % 3];
  const std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);

  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) std::abort();
  std::string by_zlib(kLimit + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(by_zlib.data());
  z.avail_out = static_cast<uInt>(by_zlib.size());
  int rc;
  do {
    rc = inflate(&z, Z_NO_FLUSH);
  } while (rc == Z_OK && z.avail_out > 0);
  by_zlib.resize(z.total_out);
  const bool zlib_accepts = rc == Z_STREAM_END && by_zlib.size() <= kLimit;
  const uint64_t zlib_consumed = z.total_in;
  inflateEnd(&z);

  cdmenu::CompressedPieces pieces(stream, window);
  cdmenu::DeflateDecoder decoder(chunk, data[0] & 0x80
                                            ? cdmenu::DeflateDecoder::BitBuffer::k32Bits
                                            : cdmenu::DeflateDecoder::BitBuffer::kMachineWord);
  Collect ours;
  auto outcome = decoder.Decode(pieces, kLimit, ours);
  const bool we_accept = outcome.result == cdmenu::DeflateDecoder::Result::kEnd;

  if (outcome.produced != ours.text.size()) Disagree("count of bytes handed on");
  if (ours.text.size() > kLimit) Disagree("more than the limit handed on");
  if (we_accept != zlib_accepts)
    Disagree(we_accept ? "zlib refuses, we accept" : "zlib accepts, we refuse");
  if (we_accept) {
    if (ours.text != by_zlib) Disagree("decoded bytes");
    if (outcome.consumed != zlib_consumed) Disagree("length of the stream");
  } else if (by_zlib.compare(0, ours.text.size(), ours.text) != 0) {
    Disagree("bytes handed on before refusing");
  }
  return 0;
}
