#include "actions/zip_entry_decoder.h"

#include <algorithm>

#include "actions/zip_crc32.h"
#include "actions/zip_failures.h"
#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

void WriteAll(platform::OutputFile& out, const uint8_t* data, size_t size) {
  if (size > 0 && !out.Write(data, size)) ThrowAccessFailure();
}

constexpr size_t kFirstOutputSize = 16 * 1024;

}  // namespace

EntryDecoder::EntryDecoder(size_t output_buffer_size)
    : output_limit_(std::max<size_t>(output_buffer_size, 1)) {}

bool EntryDecoder::Decode(BlockReader& in, const EntryData& entry, platform::OutputFile& out) {
  uint32_t crc = 0;
  bool whole = entry.method == kMethodDeflated ? Inflate(in, entry, out, &crc)
                                               : CopyStored(in, entry, out, &crc);
  return whole && crc == entry.crc;
}

bool EntryDecoder::CopyStored(BlockReader& in, const EntryData& entry, platform::OutputFile& out,
                              uint32_t* crc) {
  uint64_t left = entry.compressed_size;
  while (left > 0) {
    BlockReader::Span span = in.Peek(left);
    if (span.size == 0) return false;  // the archive ends inside the entry
    *crc = UpdateCrc32(*crc, span.data, span.size);
    WriteAll(out, span.data, span.size);
    in.Skip(span.size);
    left -= span.size;
  }
  return true;
}

bool EntryDecoder::Inflate(BlockReader& in, const EntryData& entry, platform::OutputFile& out,
                           uint32_t* crc) {
  if (!inflater_) inflater_ = std::make_unique<RawInflater>();
  RawInflater& inflater = *inflater_;
  inflater.Reset();
  // One byte more than the entry's size lets a stream that yields too much
  // show it in its first block. The buffer starts small and grows while
  // the stream fills it, so that small or damaged entries stay cheap.
  const size_t wanted =
      static_cast<size_t>(std::min<uint64_t>(entry.uncompressed_size, output_limit_ - 1) + 1);
  auto grow = [&](size_t size) {
    size = std::min(size, wanted);
    if (output_size_ >= size) return;
    output_.reset(new uint8_t[size]);
    output_size_ = size;
  };
  grow(kFirstOutputSize);
  uint64_t input_left = entry.compressed_size;
  uint64_t room = entry.uncompressed_size;
  for (;;) {
    if (inflater.PendingInput() == 0 && input_left > 0) {
      BlockReader::Span span = in.Peek(input_left);
      if (span.size == 0) return false;  // the archive ends inside the entry
      inflater.SetInput(span.data, span.size);
      in.Skip(span.size);
      input_left -= span.size;
    }
    size_t produced = 0;
    RawInflater::Step step = inflater.Inflate(output_.get(), output_size_, &produced);
    if (produced > room) return false;  // yields more than its size
    *crc = UpdateCrc32(*crc, output_.get(), produced);
    WriteAll(out, output_.get(), produced);
    room -= produced;
    if (produced == output_size_) grow(output_size_ * 4);
    switch (step) {
      case RawInflater::Step::kEnd:
        return room == 0;
      case RawInflater::Step::kMore:
        break;
      case RawInflater::Step::kStalled:
        if (input_left == 0 && inflater.PendingInput() == 0) return false;  // cut short
        break;
      case RawInflater::Step::kDamaged:
        return false;
    }
  }
}

}  // namespace cdmenu::zip
