/*
 * Decodes one entry in a single pass over the archive's window. Decode picks plain copying or
 * inflating, and both paths take spans from BlockReader::Peek, extend the CRC and write each piece
 * before asking for the next. The CRC can be compared only after the last piece, so a mismatch
 * shows up when the output is already written.
 */
#include "actions/zip_entry_decoder.h"

#include <algorithm>

#include "actions/zip_crc32.h"
#include "actions/zip_failures.h"
#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

void WriteAll(platform::OutputFile& out, const uint8_t* data, size_t size) {
  if (size > 0 && !out.Write(data, size)) ThrowWriteFailure(out);
}

}  // namespace

EntryDecoder::EntryDecoder(size_t output_buffer_size)
    : output_limit_(std::max<size_t>(output_buffer_size, 1)) {}

bool EntryDecoder::Decode(BlockReader& in, const EntryData& entry, platform::OutputFile& out) {
  uint32_t crc = 0;
  // Every method other than deflated is copied as stored, so the caller must turn away unsupported
  // methods first.
  bool whole = entry.method == kMethodDeflated ? Inflate(in, entry, out, &crc)
                                               : CopyStored(in, entry, out, &crc);
  return whole && crc == entry.crc;
}

bool EntryDecoder::CopyStored(BlockReader& in, const EntryData& entry, platform::OutputFile& out,
                              uint32_t* crc) {
  // Only the compressed size is used here; the caller has to make sure that the uncompressed size
  // equals it. An empty entry skips the loop and passes with a CRC of 0.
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
  // The decoder is kept for later entries, and an archive of stored entries never makes one.
  if (!inflater_) inflater_ = std::make_unique<DeflateDecoder>(output_limit_);
  // The entry's compressed bytes as the archive's window holds them.
  class Reader : public CompressedBytes {
   public:
    Reader(BlockReader& in, uint64_t size) : in_(in), left_(size) {}
    Span Next() override {
      // The piece handed out last is skipped only now, so the reader's position stays at its start
      // while the decoder works on it.
      in_.Skip(last_);
      last_ = 0;
      if (left_ == 0) return {nullptr, 0};
      BlockReader::Span span = in_.Peek(left_);  // empty at the end of the archive
      left_ -= span.size;
      last_ = span.size;
      return {span.data, span.size};
    }

   private:
    BlockReader& in_;
    uint64_t left_;
    size_t last_ = 0;
  } reader(in, entry.compressed_size);
  // Each piece is checked and written as it comes; the decoder never hands
  // on more than the entry's size.
  class Writer : public DecodedBytes {
   public:
    Writer(platform::OutputFile& out, uint32_t* crc) : out_(out), crc_(crc) {}
    void Take(const uint8_t* data, size_t size) override {
      *crc_ = UpdateCrc32(*crc_, data, size);
      WriteAll(out_, data, size);
    }

   private:
    platform::OutputFile& out_;
    uint32_t* crc_;
  } writer(out, crc);
  // The end is worked out beforehand because the decoder may stop early, with its last piece not
  // yet skipped. An entry of 300 bytes at 1000 leaves the reader at 1300 even when its stream was
  // broken.
  const uint64_t end = in.Position() + entry.compressed_size;
  DeflateDecoder::Outcome outcome = inflater_->Decode(reader, entry.uncompressed_size, writer);
  in.Seek(end);
  // A stream that ends properly but yields too few bytes fails as well.
  return outcome.result == DeflateDecoder::Result::kEnd &&
         outcome.produced == entry.uncompressed_size;
}

}  // namespace cdmenu::zip
