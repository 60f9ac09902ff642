// Decoding deflate: a fast loop for the bulk of a block (a word-sized bit
// buffer refilled by one unaligned load, one table look-up per code, matches
// copied by words) and a careful one symbol at a time path near the ends of
// the input span and of the output buffer.
#include "common/deflate_decoder.h"

#include <algorithm>
#include <cstring>

// The fast loop's steps stay inline even where the build favours size.
#define CDMENU_INLINE __attribute__((always_inline))

namespace cdmenu {
namespace {

// A deflate match reaches back at most 32 KiB, so that much decoded output must stay in the buffer
// behind the write position.
constexpr size_t kHistory = 32 * 1024;
// The buffer starts small, so a short stream never pays for the full size; MakeRoom enlarges it.
constexpr size_t kFirstCapacity = 16 * 1024;

// A table entry: value << 16 | extra bits << 8 | kind << 4 | code length.
// A pointer to a subtable holds its offset, its index bits and the main
// table's bits; a subtable's entries hold the whole code's length.
enum Kind : uint32_t { kLiteral = 0, kLength = 1, kEnd = 2, kSub = 3, kInvalid = 4 };
// A length symbol with base 11, one extra bit and a 7-bit code becomes 11 << 16 | 1 << 8 | 1 << 4
// | 7, or 0x000B0117.
constexpr uint32_t MakeEntry(uint32_t value, uint32_t extra, uint32_t kind, uint32_t length) {
  return value << 16 | extra << 8 | kind << 4 | length;
}
// Four bits are enough for each small field: code lengths end at 15, extra bits at 13 and a
// subtable's index bits at 7.
constexpr unsigned LengthOf(uint32_t e) { return e & 0xF; }
constexpr uint32_t KindOf(uint32_t e) { return (e >> 4) & 0xF; }
constexpr unsigned ExtraOf(uint32_t e) { return (e >> 8) & 0xF; }
constexpr unsigned ValueOf(uint32_t e) { return e >> 16; }

// Index widths of the main tables. Longer codes continue in a subtable; precode lengths are 3-bit
// numbers, at most 7, so that table needs none.
constexpr unsigned kLitlenBits = 11;
constexpr unsigned kDistBits = 8;
constexpr unsigned kPrecodeBits = 7;
// The part beyond the main table is room for subtables; BuildTable refuses a code that would need
// more.
constexpr size_t kLitlenSize = (1u << kLitlenBits) + 1024;
constexpr size_t kDistSize = (1u << kDistBits) + 512;
constexpr size_t kPrecodeSize = 1u << kPrecodeBits;
constexpr unsigned kMaxCodeLength = 15;

// Indexed by symbol - 257: symbol 266 has base 13 and one extra bit, so it stands for 13 or 14.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbol 10 has base 33 and four extra bits, which covers 33 to 48.
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block stores its precode lengths. The list may stop early, and the lengths
// it leaves out are zero.
constexpr uint8_t kPrecodeOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

enum class Code { kPrecode, kLitlen, kDist };

// Valid distances carry kLiteral too, so the decoding loops test for that kind. Symbols 286, 287,
// 30 and 31 have codes in the fixed tables but no meaning, and become invalid entries.
uint32_t SymbolEntry(Code code, unsigned symbol, unsigned length) {
  switch (code) {
    case Code::kPrecode:
      return MakeEntry(symbol, 0, kLiteral, length);
    case Code::kLitlen:
      if (symbol < 256) return MakeEntry(symbol, 0, kLiteral, length);
      if (symbol == 256) return MakeEntry(0, 0, kEnd, length);
      if (symbol < 286) {
        return MakeEntry(kLengthBase[symbol - 257], kLengthExtra[symbol - 257], kLength, length);
      }
      return MakeEntry(0, 0, kInvalid, length);
    case Code::kDist:
      if (symbol < 30) return MakeEntry(kDistBase[symbol], kDistExtra[symbol], kLiteral, length);
      return MakeEntry(0, 0, kInvalid, length);
  }
  return MakeEntry(0, 0, kInvalid, length);
}

// Builds the look-up table of the canonical code of `lengths[0, count)`.
// A code must be complete, except that a code of a single 1-bit symbol is
// allowed for literals/lengths and distances, and a distance code with no
// symbols at all (its look-ups then find invalid entries). False for any
// other set of lengths.
bool BuildTable(const uint8_t* lengths, unsigned count, unsigned root, Code code, uint32_t* table,
                size_t capacity) {
  unsigned counts[kMaxCodeLength + 1] = {};
  for (unsigned s = 0; s < count; ++s) counts[lengths[s]]++;
  // Symbols of length 0 are unused and must not take up code space in the sums below.
  counts[0] = 0;
  unsigned max = kMaxCodeLength;
  while (max > 0 && counts[max] == 0) --max;
  if (max == 0) {
    if (code != Code::kDist) return false;
    // Length 1 lets a look-up finish as soon as one bit is there; the invalid kind then reports
    // damage.
    std::fill(table, table + (size_t{1} << root), MakeEntry(0, 0, kInvalid, 1));
    return true;
  }
  // Counts the codes still free at each length. Lengths 1, 2, 2 give 2 - 1 = 1, then 2 - 2 = 0:
  // complete. Three codes of length 1 give 2 - 3 = -1.
  int left = 1;
  for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
    left = left * 2 - static_cast<int>(counts[len]);
    if (left < 0) return false;  // over-subscribed
  }
  if (left > 0) {
    if (code == Code::kPrecode || max != 1) return false;  // incomplete
    // The one 1-bit code leaves the other bit value unused.
    std::fill(table, table + (size_t{1} << root), MakeEntry(0, 0, kInvalid, 1));
  }

  // Symbols in canonical order: by length, then by value.
  unsigned offsets[kMaxCodeLength + 2] = {};
  // The last offset becomes the number of used symbols. The sorting below moves only offsets 1 to
  // 15, so it is still right when `placed` reads it.
  for (unsigned len = 1; len <= kMaxCodeLength; ++len)
    offsets[len + 1] = offsets[len] + counts[len];
  uint16_t sorted[288];
  for (unsigned s = 0; s < count; ++s) {
    if (lengths[s] != 0) sorted[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
  }
  unsigned next_code[kMaxCodeLength + 1] = {};
  // The first code of each length: for lengths 1, 2, 2 that is 0 and binary 10, so the codes are
  // 0, 10 and 11.
  for (unsigned len = 1, c = 0; len <= kMaxCodeLength; ++len) {
    c = (c + counts[len - 1]) << 1;
    next_code[len] = c;
  }
  // Codes of each length not yet placed, from which a new subtable's depth is worked out.
  unsigned remaining[kMaxCodeLength + 1];
  std::copy(counts, counts + kMaxCodeLength + 1, remaining);

  const size_t main_size = size_t{1} << root;
  size_t used = main_size;
  unsigned prefix = ~0u;  // of the current subtable
  uint32_t* sub = nullptr;
  unsigned sub_bits = 0;
  unsigned placed = offsets[kMaxCodeLength + 1];
  for (unsigned i = 0; i < placed; ++i) {
    unsigned symbol = sorted[i];
    unsigned len = lengths[symbol];
    unsigned c = next_code[len]++;
    unsigned reversed = 0;
    // Deflate sends a code's highest bit first, while the bit buffer is read from its low end.
    // Code 110 therefore becomes index 011.
    for (unsigned b = 0; b < len; ++b) reversed |= ((c >> b) & 1u) << (len - 1 - b);
    uint32_t entry = SymbolEntry(code, symbol, len);
    if (len <= root) {
      // The bits above a short code belong to whatever follows it, so each index with the same low
      // bits gets the entry. A 2-bit code fills 512 of 2048 places.
      for (size_t at = reversed; at < main_size; at += size_t{1} << len) table[at] = entry;
    } else {
      unsigned low = reversed & static_cast<unsigned>(main_size - 1);
      if (low != prefix) {
        // A new subtable, just deep enough for the codes under this prefix:
        // they follow in canonical order and fill it.
        prefix = low;
        sub_bits = len - root;
        int slots = 1 << sub_bits;
        while (sub_bits + root < max) {
          // With one 12-bit code left and a longest code of 13, an 11-bit root starts with 2
          // slots; one is used, the other doubles to 2, and the depth becomes 2 bits.
          slots -= static_cast<int>(remaining[sub_bits + root]);
          if (slots <= 0) break;
          ++sub_bits;
          slots <<= 1;
        }
        if (used + (size_t{1} << sub_bits) > capacity) return false;
        sub = table + used;
        // The pointer's length is the root width: that many bits must be present before it may be
        // followed.
        table[low] = MakeEntry(static_cast<uint32_t>(used), sub_bits, kSub, root);
        used += size_t{1} << sub_bits;
      }
      // The subtable is indexed by the bits above the root, and a code shorter than its depth is
      // repeated just as in the main table.
      for (size_t at = reversed >> root; at < (size_t{1} << sub_bits);
           at += size_t{1} << (len - root)) {
        sub[at] = entry;
      }
    }
    remaining[len]--;
  }
  return true;
}

}  // namespace

// All tables of one decoder. The fixed ones are built once; the others are overwritten by each
// block that brings its own codes.
struct DeflateDecoder::Tables {
  uint32_t litlen[kLitlenSize];
  uint32_t dist[kDistSize];
  uint32_t precode[kPrecodeSize];
  uint32_t fixed_litlen[kLitlenSize];
  uint32_t fixed_dist[kDistSize];
  Tables() {
    uint8_t lengths[288];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    BuildTable(lengths, 288, kLitlenBits, Code::kLitlen, fixed_litlen, kLitlenSize);
    // All 32 distance codes are given a length, the two meaningless ones included, because the
    // code must be complete.
    std::fill(lengths, lengths + 32, 5);
    BuildTable(lengths, 32, kDistBits, Code::kDist, fixed_dist, kDistSize);
  }
};

// At least one byte beyond the history, so that MakeRoom always frees space once the buffer has
// its full size.
DeflateDecoder::DeflateDecoder(size_t chunk_size, BitBuffer bit_buffer)
    : max_capacity_(kHistory + std::max<size_t>(chunk_size, 1)),
      narrow_(bit_buffer == BitBuffer::k32Bits) {}

DeflateDecoder::~DeflateDecoder() = default;

DeflateDecoder::Outcome DeflateDecoder::Decode(CompressedBytes& in, uint64_t max_output,
                                               DecodedBytes& sink) {
  // Tables and buffer are made on first use and kept for later streams; the stream's own state is
  // reset below.
  if (!tables_) tables_ = std::make_unique<Tables>();
  if (!buffer_) {
    capacity_ = std::min(kFirstCapacity, max_capacity_);
    buffer_.reset(new uint8_t[capacity_]);
  }
  in_ = &in;
  pulled_ = 0;
  next_ = end_ = nullptr;
  bits_ = 0;
  bit_count_ = 0;
  out_ = handed_ = 0;
  total_ = 0;
  max_output_ = max_output;
  sink_ = &sink;
  // The result of a failed run; Fail is given a more exact one where there is one.
  failure_ = Result::kDamaged;

  Outcome outcome{Result::kEnd, 0, 0};
  if (Run()) {
    // Spans are counted whole when fetched, so the unread bytes and the whole bytes still in the
    // bit buffer are taken off: 1000 pulled, 20 unread and 19 bits held give 1000 - 20 - 2 = 978.
    // A partly used last byte counts as consumed.
    outcome.consumed = pulled_ - static_cast<uint64_t>(end_ - next_) - bit_count_ / 8;
  } else {
    outcome.result = failure_;
  }
  // Counts what the sink received, also after a failure.
  outcome.produced = total_;
  in_ = nullptr;
  sink_ = nullptr;
  return outcome;
}

bool DeflateDecoder::Run() {
  bool final_block = false;
  while (!final_block) {
    if (!Need(3)) return false;
    final_block = Bits(1) != 0;
    // Bits only looks and Drop consumes, so the type lies above the final flag: low bits 101 mean
    // the final block, of type 2.
    unsigned type = Bits(3) >> 1;
    Drop(3);
    bool ok = false;
    switch (type) {
      case 0:
        ok = StoredBlock();
        break;
      case 1:
        ok = CodesBlock(tables_->fixed_litlen, tables_->fixed_dist);
        break;
      case 2:
        ok = ReadCodes() && CodesBlock(tables_->litlen, tables_->dist);
        break;
      default:
        return Fail(Result::kDamaged);
    }
    if (!ok) return false;
  }
  // The last bytes go out here, so a stream can still prove too long after its final block.
  return Hand();
}

bool DeflateDecoder::NextSpan() {
  CompressedBytes::Span span = in_->Next();
  next_ = end_ = span.data;
  // An empty span marks the end of the input; both pointers are then equal, which leaves no unread
  // bytes to take off.
  if (span.size == 0) return false;
  pulled_ += span.size;
  end_ = span.data + span.size;
  return true;
}

bool DeflateDecoder::Pull() {
  if (next_ == end_ && !NextSpan()) return Fail(Result::kCutShort);
  // The new byte goes above the bits already held, since deflate fills its bytes from the low end.
  bits_ |= Word(*next_++) << bit_count_;
  bit_count_ += 8;
  return true;
}

bool DeflateDecoder::Need(unsigned count) {
  while (bit_count_ < count) {
    if (!Pull()) return false;
  }
  return true;
}

// Finds the next code's entry without consuming it. The look-up may run with too few bits, but an
// entry counts only when its code length fits the bits held; otherwise one more byte is pulled and
// the look-up repeated. Asking for the longest code at once could fail at the end of a stream
// whose last code is short.
bool DeflateDecoder::DecodeEntry(const uint32_t* table, unsigned root, uint32_t* entry) {
  for (;;) {
    uint32_t e = table[Bits(root)];
    if (KindOf(e) == kSub && LengthOf(e) <= bit_count_) {
      e = table[ValueOf(e) + ((bits_ >> root) & ((Word(1) << ExtraOf(e)) - 1))];
    }
    if (KindOf(e) != kSub && LengthOf(e) <= bit_count_) {
      *entry = e;
      return true;
    }
    if (!Pull()) return false;
  }
}

bool DeflateDecoder::StoredBlock() {
  // A stored block's length starts on a byte boundary. Bytes are loaded whole, so the remainder by
  // 8 is what is left of the current one.
  Drop(bit_count_ % 8);
  if (!Need(16)) return false;
  unsigned length = Bits(16);
  Drop(16);
  if (!Need(16)) return false;
  unsigned check = Bits(16);
  Drop(16);
  // The length is followed by its complement: 0x0005 goes with 0xFFFA.
  if ((length ^ 0xFFFFu) != check) return Fail(Result::kDamaged);
  // Whole bytes already in the bit buffer come before those in the span.
  while (length > 0 && bit_count_ >= 8) {
    if (!Put(static_cast<uint8_t>(Bits(8)))) return false;
    Drop(8);
    --length;
  }
  // The fast loop can leave read-ahead bits above the count. They match the next input bytes only
  // until the copy below moves past those bytes, and would then spoil the next Pull.
  if (bit_count_ == 0) bits_ = 0;  // the rest is copied from the span itself
  while (length > 0) {
    if (next_ == end_ && !NextSpan()) return Fail(Result::kCutShort);
    // Handing on comes before making room, because MakeRoom keeps nothing but the history.
    if (out_ == capacity_ && !Hand()) return false;
    if (out_ == capacity_) MakeRoom();
    size_t n = std::min<size_t>({length, static_cast<size_t>(end_ - next_), capacity_ - out_});
    std::memcpy(buffer_.get() + out_, next_, n);
    out_ += n;
    next_ += n;
    length -= static_cast<unsigned>(n);
  }
  return true;
}

bool DeflateDecoder::ReadCodes() {
  if (!Need(14)) return false;
  unsigned litlen_count = Bits(5) + 257;
  unsigned dist_count = (Bits(10) >> 5) + 1;
  unsigned precode_count = (Bits(14) >> 10) + 4;
  Drop(14);
  // The 5-bit fields can say up to 288 and 32, more than the symbols that have a meaning and more
  // than `lengths` can hold.
  if (litlen_count > 286 || dist_count > 30) return Fail(Result::kDamaged);
  uint8_t lengths[286 + 30] = {};
  for (unsigned i = 0; i < precode_count; ++i) {
    if (!Need(3)) return false;
    // The front of `lengths` serves for the precode first. The loop below overwrites it, as at
    // least 258 lengths follow.
    lengths[kPrecodeOrder[i]] = static_cast<uint8_t>(Bits(3));
    Drop(3);
  }
  if (!BuildTable(lengths, 19, kPrecodeBits, Code::kPrecode, tables_->precode, kPrecodeSize)) {
    return Fail(Result::kDamaged);
  }
  // Both sets of lengths form one sequence, so a repeat may run from the literal lengths into the
  // distance lengths.
  const unsigned total = litlen_count + dist_count;
  unsigned n = 0;
  while (n < total) {
    uint32_t e;
    if (!DecodeEntry(tables_->precode, kPrecodeBits, &e)) return false;
    Drop(LengthOf(e));
    unsigned symbol = ValueOf(e);
    if (symbol < 16) {
      lengths[n++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t value = 0;
    unsigned repeat = 0;
    if (symbol == 16) {
      // Symbol 16 repeats the length before it, and at the start there is none.
      if (n == 0) return Fail(Result::kDamaged);
      value = lengths[n - 1];
      if (!Need(2)) return false;
      repeat = 3 + Bits(2);
      Drop(2);
    } else if (symbol == 17) {
      if (!Need(3)) return false;
      repeat = 3 + Bits(3);
      Drop(3);
    } else {
      if (!Need(7)) return false;
      // Symbol 18 stands for 11 to 138 zero lengths, symbol 17 for 3 to 10.
      repeat = 11 + Bits(7);
      Drop(7);
    }
    if (n + repeat > total) return Fail(Result::kDamaged);
    std::fill(lengths + n, lengths + n + repeat, value);
    n += repeat;
  }
  if (lengths[256] == 0) return Fail(Result::kDamaged);  // no end-of-block code
  if (!BuildTable(lengths, litlen_count, kLitlenBits, Code::kLitlen, tables_->litlen,
                  kLitlenSize) ||
      !BuildTable(lengths + litlen_count, dist_count, kDistBits, Code::kDist, tables_->dist,
                  kDistSize)) {
    return Fail(Result::kDamaged);
  }
  return true;
}

// Alternates between the two paths. Where the margins are too small the fast loop returns at once,
// and one careful symbol follows, which may fetch a new span or make room; then the fast loop gets
// another try.
bool DeflateDecoder::CodesBlock(const uint32_t* litlen, const uint32_t* dist) {
  for (;;) {
    bool block_end = false;
    bool ok = narrow_ ? FastLoop<uint32_t>(litlen, dist, &block_end)
                      : FastLoop<Word>(litlen, dist, &block_end);
    if (!ok) return false;
    if (block_end) return true;
    // One symbol at a time.
    uint32_t e;
    if (!DecodeEntry(litlen, kLitlenBits, &e)) return false;
    Drop(LengthOf(e));
    switch (KindOf(e)) {
      case kLiteral:
        if (!Put(static_cast<uint8_t>(ValueOf(e)))) return false;
        break;
      case kEnd:
        return true;
      case kLength: {
        if (!Need(ExtraOf(e))) return false;
        unsigned length = ValueOf(e) + Bits(ExtraOf(e));
        Drop(ExtraOf(e));
        uint32_t d;
        if (!DecodeEntry(dist, kDistBits, &d)) return false;
        if (KindOf(d) != kLiteral) return Fail(Result::kDamaged);
        Drop(LengthOf(d));
        if (!Need(ExtraOf(d))) return false;
        unsigned distance = ValueOf(d) + Bits(ExtraOf(d));
        Drop(ExtraOf(d));
        if (!Copy(length, distance)) return false;
        break;
      }
      default:
        return Fail(Result::kDamaged);
    }
  }
}

// Decodes while the span holds kInputMargin bytes more and the buffer has
// room for the longest match and a few bytes more. Returns false on damaged
// data; sets *block_end at the end-of-block code.
template <typename W>
bool DeflateDecoder::FastLoop(const uint32_t* litlen, const uint32_t* dist, bool* block_end) {
  constexpr unsigned kBits = sizeof(W) * 8;
  // One round refills at most twice with 64 bits, reading up to 7 + 8 = 15 bytes ahead, or three
  // times with 32 bits, reading up to 3 + 3 + 4 = 10.
  constexpr ptrdiff_t kInputMargin = 16;
  // The longest match is 258 bytes; the rest covers a literal before it and the overrun of the
  // word copy.
  constexpr ptrdiff_t kOutputMargin = 258 + 2 + 16;
  constexpr W kLitlenMask = (W(1) << kLitlenBits) - 1;
  constexpr W kDistMask = (W(1) << kDistBits) - 1;
  W bits = static_cast<W>(bits_);
  unsigned count = bit_count_;
  const uint8_t* in = next_;
  const uint8_t* const in_end = end_;
  uint8_t* const begin = buffer_.get();
  uint8_t* out = begin + out_;
  uint8_t* const out_end = begin + capacity_;
  bool ok = true;
  // Tops the bit buffer up to at least kBits - 7 bits; the bits loaded
  // beyond that are the stream's next and are loaded again later.
  auto refill = [&]() CDMENU_INLINE {
    W word;
    std::memcpy(&word, in, sizeof word);
    // Read-ahead bits above the count equal the ones loaded again, so OR-ing them in twice changes
    // nothing. The load must put the first byte lowest, as a little-endian machine does.
    bits |= word << count;
    // With 20 of 64 bits held this takes 43 / 8 = 5 bytes and leaves 60.
    unsigned bytes = (kBits - 1 - count) / 8;
    in += bytes;
    count += bytes * 8;
  };
  auto drop = [&](unsigned n) CDMENU_INLINE {
    bits >>= n;
    count -= n;
  };
  auto lookup = [&](const uint32_t* table, unsigned root, W mask) CDMENU_INLINE {
    uint32_t e = table[bits & mask];
    if (KindOf(e) == kSub) e = table[ValueOf(e) + ((bits >> root) & ((W(1) << ExtraOf(e)) - 1))];
    return e;
  };
  while (in_end - in >= kInputMargin && out_end - out >= kOutputMargin) {
    refill();
    uint32_t e = lookup(litlen, kLitlenBits, kLitlenMask);
    if (KindOf(e) == kLiteral) {
      drop(LengthOf(e));
      *out++ = static_cast<uint8_t>(ValueOf(e));
      // A 32-bit buffer may hold only 25 - 15 = 10 bits now, too few for another code. A 64-bit
      // one still holds at least 42.
      if (kBits < 64) continue;
      e = lookup(litlen, kLitlenBits, kLitlenMask);
      if (KindOf(e) == kLiteral) {
        drop(LengthOf(e));
        *out++ = static_cast<uint8_t>(ValueOf(e));
        continue;
      }
      // Adds bits only above those held, so the entry already looked up stays right.
      refill();
    }
    if (KindOf(e) != kLength) {
      if (KindOf(e) == kEnd) {
        drop(LengthOf(e));
        *block_end = true;
      } else {
        ok = Fail(Result::kDamaged);
      }
      break;
    }
    drop(LengthOf(e));
    size_t length = ValueOf(e) + static_cast<size_t>(bits & ((W(1) << ExtraOf(e)) - 1));
    drop(ExtraOf(e));
    // A length and a distance with their extra bits take up to 15 + 5 + 15 + 13 = 48 bits. A full
    // 64-bit buffer has at least 57, a 32-bit one must be topped up in between.
    if (kBits < 64) refill();
    uint32_t d = lookup(dist, kDistBits, kDistMask);
    if (KindOf(d) != kLiteral) {
      ok = Fail(Result::kDamaged);
      break;
    }
    drop(LengthOf(d));
    if (kBits < 64) refill();
    size_t distance = ValueOf(d) + static_cast<size_t>(bits & ((W(1) << ExtraOf(d)) - 1));
    drop(ExtraOf(d));
    if (distance > static_cast<size_t>(out - begin)) {
      ok = Fail(Result::kDamaged);  // reaches before the start of the output
      break;
    }
    const uint8_t* from = out - distance;
    uint8_t* const stop = out + length;
    // From 8 bytes back, each word read has already been written in full; at a shorter distance it
    // would include bytes still to come.
    if (distance >= 8) {
      // Whole words, up to 7 bytes past the match: the margin holds them.
      do {
        uint64_t word;
        std::memcpy(&word, from, 8);
        std::memcpy(out, &word, 8);
        from += 8;
        out += 8;
      } while (out < stop);
    } else if (distance == 1) {
      std::memset(out, *from, length);
    } else {
      // The source may run into bytes this match has just written, which repeats the pattern: "ab"
      // with distance 2 and length 5 gives "ababa".
      do {
        *out++ = *from++;
      } while (out < stop);
    }
    // Takes back what the word copy wrote beyond the match.
    out = stop;
  }
  // The loop works on local copies, and each way out of it passes here, so the careful path
  // resumes at the same position.
  bits_ = bits;
  bit_count_ = count;
  next_ = in;
  out_ = static_cast<size_t>(out - begin);
  return ok;
}

bool DeflateDecoder::Put(uint8_t byte) {
  if (out_ == capacity_) {
    if (!Hand()) return false;
    MakeRoom();
  }
  buffer_[out_++] = byte;
  return true;
}

bool DeflateDecoder::Copy(unsigned length, unsigned distance) {
  // After MakeRoom `out_` still counts the kept history, so a match may reach back into bytes
  // handed on earlier.
  if (distance > out_) return Fail(Result::kDamaged);  // before the start of the output
  while (length > 0) {
    if (out_ == capacity_) {
      if (!Hand()) return false;
      MakeRoom();
    }
    size_t n = std::min<size_t>(length, capacity_ - out_);
    // Worked out anew in each round, since MakeRoom moves the history and may replace the buffer.
    uint8_t* out = buffer_.get() + out_;
    const uint8_t* from = out - distance;
    // Byte by byte from the front, because source and target may overlap and later bytes can
    // depend on earlier ones.
    for (size_t i = 0; i < n; ++i) out[i] = from[i];
    out_ += n;
    length -= static_cast<unsigned>(n);
  }
  return true;
}

// Hands the decoded bytes not yet handed on to the sink, unless they make
// the stream longer than allowed.
bool DeflateDecoder::Hand() {
  size_t size = out_ - handed_;
  // The total never exceeds the limit, so this subtraction cannot wrap, whereas adding the size to
  // the total could.
  if (size > max_output_ - total_) return Fail(Result::kTooLong);
  if (size > 0) sink_->Take(buffer_.get() + handed_, size);
  handed_ = out_;
  total_ += size;
  return true;
}

// Keeps the last 32 KiB at the front of the buffer, growing it while it is
// below its full size.
void DeflateDecoder::MakeRoom() {
  size_t keep = std::min(kHistory, out_);
  if (capacity_ < max_capacity_) {
    // With a full size of 288 KiB the steps are 16, 64, 256 and 288.
    size_t capacity = std::min(capacity_ * 4, max_capacity_);
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
    std::memcpy(grown.get(), buffer_.get() + out_ - keep, keep);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  } else {
    // The two ranges can overlap when the chunk is smaller than the history, hence memmove.
    std::memmove(buffer_.get(), buffer_.get() + out_ - keep, keep);
  }
  // The kept bytes count as handed on, so the sink does not get them twice. Callers must therefore
  // call Hand first.
  out_ = handed_ = keep;
}

}  // namespace cdmenu
