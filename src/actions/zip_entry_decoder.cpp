#include "actions/zip_entry_decoder.h"

#include <zlib.h>

#include <algorithm>

#include "actions/zip_failures.h"
#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

void WriteAll(platform::OutputFile& out, const uint8_t* data, size_t size) {
  if (size > 0 && !out.Write(data, size)) ThrowAccessFailure();
}

uint32_t UpdateCrc(uint32_t crc, const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

}  // namespace

EntryDecoder::EntryDecoder(size_t output_buffer_size)
    : output_(std::max<size_t>(output_buffer_size, 1)) {}

bool EntryDecoder::Decode(BlockReader& in, const EntryData& entry, platform::OutputFile& out) {
  uint32_t crc = UpdateCrc(0, nullptr, 0);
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
    *crc = UpdateCrc(*crc, span.data, span.size);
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
    RawInflater::Step step = inflater.Inflate(output_.data(), output_.size(), &produced);
    if (produced > room) return false;  // yields more than its size
    *crc = UpdateCrc(*crc, output_.data(), produced);
    WriteAll(out, output_.data(), produced);
    room -= produced;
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
