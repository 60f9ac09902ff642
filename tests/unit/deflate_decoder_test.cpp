/*
 * Checks DeflateDecoder against hand-built and zlib-made raw deflate streams, with zlib's inflate
 * as the second opinion. BitWriter, Huffman and the block helpers build streams bit by bit, which
 * allows damage that a real compressor would not write. Cases() gathers good and damaged streams
 * with their expected bytes, and the fixture's Decode() feeds a stream in pieces to a decoder and
 * collects the output in a Collect sink. Later tests vary piece size, chunk size, cut point and
 * output limit, and reuse one decoder for two streams.
 */
#include "common/deflate_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "compressed_pieces.h"

namespace cdmenu {
namespace {

// Writes a deflate stream bit by bit: fields from their low bit on, Huffman
// codes from their high bit on.
class BitWriter {
 public:
  // Returns the writer so that fields chain. Put(1, 1).Put(1, 2) writes the bits 1, 1, 0, which
  // fill a byte from its low end and give 0x03, the start of a final block with fixed codes.
  BitWriter& Put(uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) Bit((value >> i) & 1);
    return *this;
  }
  // Sends only the low `length` bits of the code, so a symbol of length 0 writes nothing at all.
  BitWriter& Code(uint32_t code, unsigned length) {
    for (unsigned i = length; i-- > 0;) Bit((code >> i) & 1);
    return *this;
  }
  // Moves to the next byte boundary before appending. After 3 header bits bytes_ holds one byte,
  // so count_ jumps from 3 to 8 and the 5 skipped bits stay 0. When count_ is already a multiple
  // of 8, nothing is skipped.
  BitWriter& Bytes(const std::string& bytes) {
    count_ = bytes_.size() * 8;  // aligned: the rest of the last byte stays 0
    bytes_ += bytes;
    count_ += bytes.size() * 8;
    return *this;
  }
  std::string Done() const { return bytes_; }

 private:
  void Bit(unsigned bit) {
    // A new byte is added only when its first bit arrives, so bytes_ has no spare byte at the end
    // and its last byte is the one being filled.
    if (count_ % 8 == 0) bytes_ += '\0';
    if (bit) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (count_ % 8)));
    ++count_;
  }
  std::string bytes_;
  size_t count_ = 0;
};

// A canonical Huffman code made from its lengths.
struct Huffman {
  // Gives out codes in order of length, then of symbol, as deflate requires. Lengths {2, 1, 3, 3}
  // give symbol 1 the code 0, symbol 0 the code 10, and symbols 2 and 3 the codes 110 and 111.
  // Nothing checks that the lengths form a complete code, because the damaged cases need ones that
  // don't. The parameter hides the member and has been moved from, hence `this->lengths` in the
  // body.
  explicit Huffman(std::vector<uint8_t> lengths) : lengths(std::move(lengths)) {
    codes.resize(this->lengths.size());
    unsigned code = 0;
    for (unsigned len = 1; len <= 15; ++len) {
      for (size_t s = 0; s < this->lengths.size(); ++s) {
        if (this->lengths[s] == len) codes[s] = code++;
      }
      // Going one bit longer doubles the next free code: after code 0 of length 1 the next is 1,
      // which becomes 10 at length 2.
      code <<= 1;
    }
  }
  void Write(BitWriter& w, unsigned symbol) const { w.Code(codes[symbol], lengths[symbol]); }
  std::vector<uint8_t> lengths;
  std::vector<uint32_t> codes;
};

// The literal/length code of fixed blocks: 8 bits for 0 to 143 and 280 to 287, 9 bits for 144 to
// 255, 7 bits for 256 to 279. Symbols 286 and 287 get codes, which the numbering needs, though no
// valid stream uses them.
Huffman FixedLitlen() {
  std::vector<uint8_t> lengths(288, 8);
  std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
  std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
  return Huffman(lengths);
}
// All 32 distance symbols have 5-bit codes, yet only 0 to 29 stand for distances; the damaged
// cases write 30 and 31 through this table.
Huffman FixedDist() { return Huffman(std::vector<uint8_t>(32, 5)); }

// The smallest length for each of the symbols 257 to 285; kLengthExtra holds how many extra bits
// are added to it. 258 has its own last symbol without extra bits.
const unsigned kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// The smallest distance for each distance symbol, paired with kDistExtra. The last one reaches
// 24577 + 8191 = 32768, the farthest deflate allows.
const unsigned kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const unsigned kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Writes a length and distance pair by searching down from the largest base that fits. Length 20
// stops at base 19, index 12, so symbol 269 goes out with the value 1 in 2 extra bits. Length must
// be 3 to 258 and distance 1 to 32768, as the searches have no stop below the first base. Whether
// the distance reaches back before the start is not checked, which the damaged cases rely on.
void Match(BitWriter& w, const Huffman& litlen, const Huffman& dist, unsigned length,
           unsigned distance) {
  unsigned i = 28;
  while (kLengthBase[i] > length) --i;
  litlen.Write(w, 257 + i);
  w.Put(length - kLengthBase[i], kLengthExtra[i]);
  unsigned d = 29;
  while (kDistBase[d] > distance) --d;
  dist.Write(w, d);
  w.Put(distance - kDistBase[d], kDistExtra[d]);
}

void Literals(BitWriter& w, const Huffman& litlen, const std::string& text) {
  for (unsigned char c : text) litlen.Write(w, c);
}

// The code-length code used for dynamic headers: all 19 symbols.
const std::vector<uint8_t> kPrecodeLengths = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                              4, 4, 4, 5, 5, 5, 5, 5, 5};
// The order in which a dynamic header stores the lengths of the code-length code, fixed by the
// deflate format. Writing them in symbol order would give the decoder a different code.
const unsigned kPrecodeOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

// One entry of the length sequence in a dynamic header: symbols 0 to 15 are a length themselves,
// 16 to 18 are repeats.
struct LengthSymbol {
  unsigned symbol;
  unsigned extra = 0;  // the repeat count's extra bits for 16, 17 and 18
};

// A dynamic block header with the given counts' fields, precode and
// sequence of code-length symbols.
void RawHeader(BitWriter& w, bool final, unsigned hlit, unsigned hdist,
               const std::vector<uint8_t>& precode, const std::vector<LengthSymbol>& symbols) {
  // The count fields hold the count less its minimum: hlit + 257 literal/length codes, hdist + 1
  // distance codes, and 15 + 4 = 19 code-length codes, so the whole precode is sent.
  w.Put(final, 1).Put(2, 2).Put(hlit, 5).Put(hdist, 5).Put(15, 4);
  for (unsigned s : kPrecodeOrder) w.Put(precode[s], 3);
  Huffman code(precode);
  for (const LengthSymbol& l : symbols) {
    code.Write(w, l.symbol);
    if (l.symbol == 16) w.Put(l.extra, 2);
    if (l.symbol == 17) w.Put(l.extra, 3);
    if (l.symbol == 18) w.Put(l.extra, 7);
  }
}

// The lengths as code-length symbols, runs folded with 16, 17 and 18.
std::vector<LengthSymbol> Folded(const std::vector<uint8_t>& lengths) {
  std::vector<LengthSymbol> out;
  for (size_t i = 0; i < lengths.size();) {
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
    // 18 covers 11 to 138 zeros, and longer runs go round the loop again: 288 zeros become 138,
    // 138 and 12.
    if (lengths[i] == 0 && run >= 11) {
      run = std::min<size_t>(run, 138);
      out.push_back({18, static_cast<unsigned>(run - 11)});
    } else if (lengths[i] == 0 && run >= 3) {
      run = std::min<size_t>(run, 10);
      out.push_back({17, static_cast<unsigned>(run - 3)});
    } else if (i > 0 && lengths[i - 1] == lengths[i] && run >= 3) {
      run = std::min<size_t>(run, 6);
      out.push_back({16, static_cast<unsigned>(run - 3)});
    } else {
      run = 1;
      out.push_back({lengths[i]});
    }
    i += run;
  }
  return out;
}

// Joins both length lists before folding, since deflate treats them as one sequence and a repeat
// may run from the literal/length codes into the distance codes. `litlen` needs at least 257
// lengths and `dist` at least one, or the subtractions below wrap round.
void DynamicHeader(BitWriter& w, bool final, const Huffman& litlen, const Huffman& dist) {
  std::vector<uint8_t> all = litlen.lengths;
  all.insert(all.end(), dist.lengths.begin(), dist.lengths.end());
  RawHeader(w, final, static_cast<unsigned>(litlen.lengths.size() - 257),
            static_cast<unsigned>(dist.lengths.size() - 1), kPrecodeLengths, Folded(all));
}

// Lengths for the given symbols, the rest 0.
std::vector<uint8_t> Lengths(size_t size, std::vector<std::pair<unsigned, uint8_t>> set) {
  std::vector<uint8_t> lengths(size, 0);
  for (auto [symbol, length] : set) lengths[symbol] = length;
  return lengths;
}

// Writes the 3 header bits, pads to a byte, then the size and its complement, low byte first. A
// final block with "hello" is 01 05 00 FA FF and the five letters. The size field has 16 bits, so
// `data` may hold at most 65535 bytes.
void Stored(BitWriter& w, bool final, const std::string& data) {
  w.Put(final, 1).Put(0, 2);
  unsigned size = static_cast<unsigned>(data.size());
  w.Bytes(std::string{static_cast<char>(size & 0xFF), static_cast<char>(size >> 8),
                      static_cast<char>(~size & 0xFF), static_cast<char>((~size >> 8) & 0xFF)})
      .Bytes(data);
}

// A stored block by itself ends on a byte boundary, so the result can be joined to another block's
// bytes as a plain string. That does not hold for a non-final Huffman-coded block, which may end
// in the middle of a byte.
std::string Stored(bool final, const std::string& data) {
  BitWriter w;
  Stored(w, final, data);
  return w.Done();
}

// The same size and seed give the same bytes each time, so a test can call this once for the input
// and again for the expected output.
std::string Random(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random() & 0xFF);
  return text;
}

// Text that mixes repeated phrases, short noise and runs of 'x', so that matches as well as
// literals occur. The seed is fixed, and a shorter result is the start of a longer one.
std::string Mixed(size_t size) {
  std::mt19937 random(5);
  std::string text;
  while (text.size() < size) {
    text += "[Strings]\r\nDeviceDesc = \"Adapter " + std::to_string(random() % 50) + "\"\r\n";
    for (unsigned i = random() % 40; i > 0; --i) text += static_cast<char>(random() & 0x3F);
    text.append(random() % 30, 'x');
  }
  text.resize(size);
  return text;
}

// zlib's deflate, raw, with a level and strategy; with `parts`, the input is
// fed in that many pieces, switching between stored, fixed and dynamic
// blocks.
std::string ZlibDeflate(const std::string& data, int level, int strategy, int parts = 1) {
  z_stream s{};
  // Negative window bits ask zlib for raw deflate without header and checksum, with the full 32
  // KiB window.
  deflateInit2(&s, level, Z_DEFLATED, -15, 8, strategy);
  // The bound is for one plain run; the added 1024 bytes per part leave room for the blocks that
  // each change of parameters closes.
  std::string out(deflateBound(&s, data.size()) + 1024 * parts, '\0');
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  for (int i = 0; i < parts; ++i) {
    // Boundaries computed from the whole size leave no gap even when it does not divide evenly:
    // 300000 bytes in 7 parts split at 42857, 85714 and so on up to 300000.
    size_t from = data.size() * i / parts, to = data.size() * (i + 1) / parts;
    if (parts > 1) {
      const int levels[3] = {0, 9, 1};
      const int strategies[3] = {Z_DEFAULT_STRATEGY, Z_DEFAULT_STRATEGY, Z_FIXED};
      // Ends the current block before the new settings apply. Part 0 is stored, part 1 compressed
      // at level 9, part 2 uses fixed codes, then the cycle restarts. With several parts these
      // settings replace the caller's level and strategy.
      deflateParams(&s, levels[i % 3], strategies[i % 3]);
    }
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + from));
    s.avail_in = static_cast<uInt>(to - from);
    // Only the last part finishes the stream, so the final-block bit is set once.
    deflate(&s, i + 1 == parts ? Z_FINISH : Z_NO_FLUSH);
  }
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// zlib's raw inflate of the whole stream: true when it ends, with its bytes.
bool ZlibInflate(const std::string& packed, std::string* out) {
  z_stream s{};
  inflateInit2(&s, -15);
  std::string buffer(1 << 20, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  s.avail_in = static_cast<uInt>(packed.size());
  int rc;
  out->clear();
  // Each round empties the buffer into `out`, so long output needs no size in advance. With cut
  // input zlib soon can't progress and returns an error instead of Z_OK, which ends the loop.
  // Bytes decoded before an error stay in `out` for comparing with the decoder's partial output.
  do {
    s.next_out = reinterpret_cast<Bytef*>(buffer.data());
    s.avail_out = static_cast<uInt>(buffer.size());
    rc = inflate(&s, Z_NO_FLUSH);
    out->append(buffer.data(), buffer.size() - s.avail_out);
  } while (rc == Z_OK);
  inflateEnd(&s);
  return rc == Z_STREAM_END;
}

// Gathers the decoder's output and checks on each call that no more than one chunk plus the
// history is handed on.
class Collect : public DecodedBytes {
 public:
  // The decoder hands on at most `chunk` bytes at a time beside 32 KiB of
  // history.
  explicit Collect(size_t chunk) : most_at_once_(32 * 1024 + chunk) {}
  void Take(const uint8_t* data, size_t size) override {
    EXPECT_LE(size, most_at_once_);
    text.append(reinterpret_cast<const char*>(data), size);
  }
  std::string text;

 private:
  size_t most_at_once_;
};

class DeflateDecoderTest : public ::testing::TestWithParam<DeflateDecoder::BitBuffer> {
 protected:
  // Decodes `packed` handed out `piece` bytes at a time, with the bit buffer
  // of the parameter.
  DeflateDecoder::Outcome Decode(const std::string& packed, std::string* out, size_t piece = 4096,
                                 size_t chunk = kDeflateChunkSize,
                                 uint64_t max_output = UINT64_MAX) {
    CompressedPieces in(packed, piece);
    DeflateDecoder decoder(chunk, GetParam());
    Collect sink(chunk);
    DeflateDecoder::Outcome outcome = decoder.Decode(in, max_output, sink);
    // Holds for failed streams too: the count reported must match what the sink was really given.
    EXPECT_EQ(outcome.produced, sink.text.size());
    *out = sink.text;
    return outcome;
  }
};

struct Case {
  const char* what;
  std::string packed;
  bool valid;
  std::string expected;  // when valid
};

// Builds the table of streams. The tests also run the valid ones through zlib, so an error in the
// builders here would not pass as a decoder error.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  const Huffman fixed = FixedLitlen(), fixed_dist = FixedDist();
  // Wraps what `body` writes in a fixed-code block: type 1, the body, then the end symbol 256. The
  // end is written after damaged bodies too, so those streams don't fail merely for lack of an
  // end.
  auto fixed_block = [&](bool final, auto&& body) {
    BitWriter w;
    w.Put(final, 1).Put(1, 2);
    body(w);
    fixed.Write(w, 256);
    return w.Done();
  };
  cases.push_back({"stored", Stored(true, "hello"), true, "hello"});
  cases.push_back(
      {"empty stored, then fixed",
       Stored(false, "") + fixed_block(true, [&](BitWriter& w) { Literals(w, fixed, "abc"); }),
       true, "abc"});
  cases.push_back({"distance 1, length 258",
                   fixed_block(true,
                               [&](BitWriter& w) {
                                 Literals(w, fixed, "a");
                                 Match(w, fixed, fixed_dist, 258, 1);
                               }),
                   true, std::string(259, 'a')});
  {
    std::string expected = "abcdefg";
    // The block is written before `expected` grows, because the lambda reads it by reference and
    // must see only the seven letters.
    std::string packed = fixed_block(true, [&](BitWriter& w) {
      Literals(w, fixed, expected);
      // Each copy is 20 bytes long and thus longer than its distance, so it reads bytes that the
      // same copy has just written.
      for (unsigned distance = 2; distance <= 9; ++distance) {
        Match(w, fixed, fixed_dist, 20, distance);
      }
    });
    for (unsigned distance = 2; distance <= 9; ++distance) {
      // Copies byte by byte, the plain meaning of an overlapping match: after "abcdefg", distance
      // 2 continues with "fgfgfg".
      for (int i = 0; i < 20; ++i) expected += expected[expected.size() - distance];
    }
    cases.push_back({"overlapping copies, distances 2 to 9", packed, true, expected});
  }
  {
    std::string history = Random(32768, 1);
    std::string packed = Stored(false, history) + fixed_block(true, [&](BitWriter& w) {
                           // The first match starts at the oldest byte of the history, and the
                           // second, 258 bytes further on, again reaches back the full 32768.
                           Match(w, fixed, fixed_dist, 258, 32768);
                           Match(w, fixed, fixed_dist, 3, 32768);
                         });
    std::string expected = history;
    for (int i = 0; i < 261; ++i) expected += expected[expected.size() - 32768];
    cases.push_back({"distance 32768", packed, true, expected});
  }
  {
    // 'a', 'b', end and length 258 with 2-bit codes; one 1-bit distance code.
    Huffman litlen(Lengths(286, {{'a', 2}, {'b', 2}, {256, 2}, {285, 2}}));
    // Deflate allows a distance code with a single 1-bit code, although half of the code space
    // stays unused.
    Huffman dist(Lengths(1, {{0, 1}}));
    BitWriter w;
    DynamicHeader(w, true, litlen, dist);
    Literals(w, litlen, "ab");
    Match(w, litlen, dist, 258, 1);
    litlen.Write(w, 256);
    cases.push_back(
        {"dynamic, a single distance code", w.Done(), true, "ab" + std::string(258, 'b')});
  }
  {
    // 5 codes of 4 bits and 22 of 5: 10/32 + 22/32, a complete code whose
    // lengths fold into runs of zeros and repeats.
    std::vector<uint8_t> lengths(257, 0);
    for (unsigned c = 'a'; c <= 'z'; ++c) lengths[c] = c < 'f' ? 4 : 5;
    lengths[256] = 5;
    Huffman litlen(lengths);
    BitWriter w;
    // The header can't state zero distance codes, so a single length of 0 says that there are
    // none.
    DynamicHeader(w, true, litlen, Huffman({0}));
    const std::string text = "the quick brown fox jumps over the lazy dog";
    std::string used;
    // The space has no code in `litlen`, so it is dropped from the text and from the expected
    // bytes alike.
    for (char c : text) {
      if (c != ' ') used += c;
    }
    Literals(w, litlen, used);
    litlen.Write(w, 256);
    cases.push_back({"dynamic, repeats in the lengths, no distance codes", w.Done(), true, used});
  }
  {
    Huffman end_only(Lengths(257, {{256, 1}}));
    BitWriter w;
    // A block that outputs nothing, not final, so the stored block after it must be found in the
    // bits that directly follow the end code.
    DynamicHeader(w, false, end_only, Huffman({0}));
    end_only.Write(w, 256);
    Stored(w, true, "x");
    cases.push_back({"dynamic, only an end code", w.Done(), true, "x"});
    BitWriter bad;
    DynamicHeader(bad, true, end_only, Huffman({0}));
    // The end code is the single bit 0; a 1 stands for no symbol and has to be refused.
    bad.Code(1, 1);
    cases.push_back({"dynamic, the unused code of a single code", bad.Done(), false, ""});
  }
  const std::string small = Mixed(20000);
  cases.push_back({"zlib, small", ZlibDeflate(small, 9, Z_DEFAULT_STRATEGY, 4), true, small});
  const std::string mixed = Mixed(300000);
  cases.push_back({"zlib, level 9", ZlibDeflate(mixed, 9, Z_DEFAULT_STRATEGY), true, mixed});
  cases.push_back({"zlib, level 1", ZlibDeflate(mixed, 1, Z_DEFAULT_STRATEGY), true, mixed});
  cases.push_back({"zlib, Huffman only", ZlibDeflate(mixed, 6, Z_HUFFMAN_ONLY), true, mixed});
  cases.push_back({"zlib, runs", ZlibDeflate(mixed, 6, Z_RLE), true, mixed});
  cases.push_back({"zlib, fixed codes", ZlibDeflate(mixed, 6, Z_FIXED), true, mixed});
  cases.push_back({"zlib, stored, fixed and dynamic blocks",
                   ZlibDeflate(mixed, 6, Z_DEFAULT_STRATEGY, 7), true, mixed});
  cases.push_back({"zlib, random bytes", ZlibDeflate(Random(70000, 3), 9, Z_DEFAULT_STRATEGY), true,
                   Random(70000, 3)});

  // Damaged streams.
  cases.push_back({"block type 3", BitWriter().Put(1, 1).Put(3, 2).Put(0, 13).Done(), false, ""});
  {
    std::string packed = Stored(true, "hello");
    // Byte 3 is the low byte of the complement, after the header byte and two size bytes; FA
    // becomes FB.
    packed[3] ^= 1;
    cases.push_back({"stored length and its complement differ", packed, false, ""});
  }
  // Adds a dynamic block whose header alone makes it invalid. The 32 zero bits after it give the
  // decoder more to read, so it can't fail just because the input ends.
  auto dynamic = [&](const char* what, unsigned hlit, unsigned hdist,
                     const std::vector<uint8_t>& precode,
                     const std::vector<LengthSymbol>& symbols) {
    BitWriter w;
    RawHeader(w, true, hlit, hdist, precode, symbols);
    w.Put(0, 32);
    cases.push_back({what, w.Done(), false, ""});
  };
  std::vector<uint8_t> end_and_a = Lengths(258, {{'a', 1}, {256, 1}});
  end_and_a.push_back(1);  // one distance code
  // 287 + 1 lengths here and 257 + 31 in the next case both total 288, so the sequence fits the
  // counts and only a count above 286 or 30 is wrong.
  dynamic("287 literal/length codes", 30, 0, kPrecodeLengths, Folded(std::vector<uint8_t>(288, 0)));
  dynamic("31 distance codes", 0, 30, kPrecodeLengths, Folded(std::vector<uint8_t>(288, 0)));
  dynamic("code-length code over-subscribed", 1, 0, std::vector<uint8_t>(19, 1), Folded(end_and_a));
  // One code of 1 bit and one of 2 bits fill 1/2 + 1/4 of the code space. Unlike a distance code,
  // a code-length code may not be left incomplete.
  dynamic("code-length code incomplete", 1, 0, Lengths(19, {{1, 1}, {0, 2}}), {{1}, {0}, {1}});
  dynamic("code-length code empty", 1, 0, std::vector<uint8_t>(19, 0), {});
  // 16 comes first, with no earlier length to repeat.
  dynamic("repeat of nothing", 1, 0, kPrecodeLengths, {{16, 0}, {18, 127}, {18, 106}});
  // The header announces 258 + 1 = 259 lengths, but two repeats of 138 make 276.
  dynamic("repeat past the end", 1, 0, kPrecodeLengths, {{18, 127}, {18, 127}, {18, 0}});
  {
    std::vector<uint8_t> lengths = Lengths(258, {{'a', 1}, {'b', 1}, {'c', 1}, {256, 1}});
    lengths.push_back(1);
    dynamic("literal/length code over-subscribed", 1, 0, kPrecodeLengths, Folded(lengths));
    // 1/2 + 1/4 leaves a quarter of the code space unused.
    lengths = Lengths(258, {{'a', 1}, {256, 2}});
    lengths.push_back(1);
    dynamic("literal/length code incomplete", 1, 0, kPrecodeLengths, Folded(lengths));
    // A complete code in which symbol 256 has length 0, so the block could not end.
    lengths = Lengths(258, {{'a', 1}, {'b', 1}});
    lengths.push_back(1);
    dynamic("no end-of-block code", 1, 0, kPrecodeLengths, Folded(lengths));
    lengths = Lengths(258, {{'a', 1}, {256, 1}});
    // Two 2-bit distance codes fill only half of the space; the exception for an incomplete code
    // is a single 1-bit one.
    lengths.push_back(2);
    lengths.push_back(2);
    dynamic("distance code incomplete", 1, 1, kPrecodeLengths, Folded(lengths));
    // Distance lengths are now 2, 1 and, with the next line, 1: 1/4 + 1/2 + 1/2 is more than the
    // code space holds.
    lengths.back() = 1;
    lengths.push_back(1);
    dynamic("distance code over-subscribed", 1, 2, kPrecodeLengths, Folded(lengths));
  }
  {
    Huffman litlen(Lengths(258, {{'a', 1}, {256, 2}, {257, 2}}));
    BitWriter w;
    DynamicHeader(w, true, litlen, Huffman({0}));
    Literals(w, litlen, "aaa");
    // Symbol 257 is a match of length 3, so a distance must follow, and there is no code to read
    // it with.
    litlen.Write(w, 257);
    w.Code(0, 1);  // a distance from an empty code
    litlen.Write(w, 256);
    cases.push_back({"a match with no distance codes", w.Done(), false, ""});
  }
  for (unsigned symbol : {286u, 287u}) {
    cases.push_back({"fixed literal/length symbol 286 or 287",
                     fixed_block(true,
                                 [&](BitWriter& w) {
                                   Literals(w, fixed, "ab");
                                   fixed.Write(w, symbol);
                                 }),
                     false, ""});
  }
  for (unsigned symbol : {30u, 31u}) {
    cases.push_back({"fixed distance symbol 30 or 31",
                     fixed_block(true,
                                 [&](BitWriter& w) {
                                   Literals(w, fixed, "ab");
                                   fixed.Write(w, 257);
                                   fixed_dist.Write(w, symbol);
                                 }),
                     false, ""});
  }
  cases.push_back({"distance before the start",
                   fixed_block(true,
                               [&](BitWriter& w) {
                                 // One byte of output exists and the match reaches back two.
                                 Literals(w, fixed, "a");
                                 Match(w, fixed, fixed_dist, 3, 2);
                               }),
                   false, ""});
  {
    // The same fault by a single byte at a long distance: 30000 bytes of output, distance 30001.
    std::string history = Random(40000, 2);
    cases.push_back(
        {"distance before the start, far",
         Stored(false, history.substr(0, 30000)) +
             fixed_block(true, [&](BitWriter& w) { Match(w, fixed, fixed_dist, 3, 30001); }),
         false, ""});
  }
  cases.push_back({"no final block", Stored(false, "hello"), false, ""});
  // The block has 3 header bits and a 7-bit end code, 10 bits in two bytes. The first byte keeps
  // just 5 bits of the code.
  cases.push_back({"cut inside the end-of-block code",
                   fixed_block(true, [&](BitWriter&) {}).substr(0, 1), false, ""});
  return cases;
}

TEST_P(DeflateDecoderTest, StreamsDecodeAsZlibDecodesThem) {
  for (const Case& c : Cases()) {
    std::string by_zlib;
    // Checks the case itself first: zlib must accept or refuse the stream as the table says before
    // the decoder is judged by it.
    ASSERT_EQ(ZlibInflate(c.packed, &by_zlib), c.valid) << c.what;
    if (c.valid) {
      ASSERT_TRUE(by_zlib == c.expected) << c.what;
    }
    std::string out;
    DeflateDecoder::Outcome outcome = Decode(c.packed, &out);
    EXPECT_EQ(outcome.result == DeflateDecoder::Result::kEnd, c.valid) << c.what;
    if (c.valid) {
      EXPECT_TRUE(out == c.expected) << c.what;
      // `consumed` counts whole bytes up to the end of the final block, so input read ahead must
      // not be included.
      EXPECT_EQ(outcome.consumed, c.packed.size()) << c.what;
      // Bytes after the stream are not part of it.
      outcome = Decode(c.packed + std::string("\x03\x00 after", 8), &out);
      EXPECT_EQ(outcome.result, DeflateDecoder::Result::kEnd) << c.what;
      EXPECT_TRUE(out == c.expected) << c.what;
      EXPECT_EQ(outcome.consumed, c.packed.size()) << c.what;
    } else {
      // A damaged stream may yield fewer bytes than zlib gave, but not different ones and not
      // more: a longer `out` makes the comparison fail.
      EXPECT_TRUE(by_zlib.compare(0, out.size(), out) == 0) << c.what;
    }
  }
}

// Pieces of 1, 5 and 9 bytes split headers, codes and extra bits between reads, and chunks down to
// 1 byte split matches between outputs.
TEST_P(DeflateDecoderTest, TinyWindowsAndChunksGiveTheSameBytes) {
  for (const Case& c : Cases()) {
    if (c.packed.size() > 20000) continue;  // one byte at a time stays quick
    for (auto [window, chunk] :
         {std::pair<size_t, size_t>{1, 1}, {1, 300}, {5, 7}, {9, 64 * 1024}}) {
      std::string out;
      DeflateDecoder::Outcome outcome = Decode(c.packed, &out, window, chunk);
      EXPECT_EQ(outcome.result == DeflateDecoder::Result::kEnd, c.valid)
          << c.what << " " << window << " " << chunk;
      if (c.valid) {
        EXPECT_TRUE(out == c.expected) << c.what << " " << window << " " << chunk;
      }
    }
  }
}

// About 3 MiB, far beyond the 32 KiB history, so the output buffer must be reused many times. The
// four parts bring stored, dynamic and fixed blocks.
TEST_P(DeflateDecoderTest, LongStreamsAcrossWindowAndBufferEdges) {
  const std::string data = Mixed(3 * 1024 * 1024 + 17);
  const std::string packed = ZlibDeflate(data, 6, Z_DEFAULT_STRATEGY, 4);
  for (auto [window, chunk] :
       {std::pair<size_t, size_t>{4096, 1000}, {65537, kDeflateChunkSize}, {100000, 5000}}) {
    std::string out;
    EXPECT_EQ(Decode(packed, &out, window, chunk).result, DeflateDecoder::Result::kEnd)
        << window << " " << chunk;
    EXPECT_TRUE(out == data) << window << " " << chunk;
  }
}

// Each shorter prefix must be reported as kCutShort and not as damage, wherever the cut falls: in
// a header, a code, extra bits or stored data.
TEST_P(DeflateDecoderTest, AStreamCutAnywhereIsCutShort) {
  const Huffman fixed = FixedLitlen(), fixed_dist = FixedDist();
  Huffman litlen(Lengths(286, {{'a', 2}, {'b', 2}, {256, 2}, {285, 2}}));
  BitWriter w;
  w.Put(0, 1).Put(1, 2);
  Literals(w, fixed, "xyz");
  Match(w, fixed, fixed_dist, 100, 3);
  fixed.Write(w, 256);
  DynamicHeader(w, false, litlen, Huffman({1}));
  Literals(w, litlen, "ab");
  Match(w, litlen, Huffman({1}), 258, 1);
  litlen.Write(w, 256);
  Stored(w, false, "stored");
  // The stored block leaves the writer on a byte boundary, so zlib's stream can follow directly.
  // It brings the only final block, so no shorter prefix is a whole stream.
  const std::string packed = w.Done() + ZlibDeflate(Mixed(3000), 9, Z_DEFAULT_STRATEGY);
  std::string out;
  ASSERT_EQ(Decode(packed, &out).result, DeflateDecoder::Result::kEnd);
  for (size_t size = 0; size < packed.size(); ++size) {
    for (size_t window : {size_t{1}, size_t{4096}}) {
      EXPECT_EQ(Decode(packed.substr(0, size), &out, window).result,
                DeflateDecoder::Result::kCutShort)
          << size << " " << window;
    }
  }
}

// The data has 100000 bytes, so each limit is too small, 99999 by a single byte. The output must
// stay within the limit and be a true start of the data.
TEST_P(DeflateDecoderTest, NeverHandsOnMoreThanAllowed) {
  const std::string data = Mixed(100000);
  const std::string packed = ZlibDeflate(data, 9, Z_DEFAULT_STRATEGY);
  for (uint64_t allowed : {uint64_t{0}, uint64_t{1}, uint64_t{99999}}) {
    for (size_t chunk : {size_t{10}, kDeflateChunkSize}) {
      std::string out;
      DeflateDecoder::Outcome outcome = Decode(packed, &out, 4096, chunk, allowed);
      EXPECT_EQ(outcome.result, DeflateDecoder::Result::kTooLong) << allowed << " " << chunk;
      EXPECT_LE(out.size(), allowed);
      EXPECT_TRUE(data.compare(0, out.size(), out) == 0);
    }
  }
  std::string out;
  // The limit is inclusive: output of exactly the allowed size ends normally.
  EXPECT_EQ(Decode(packed, &out, 4096, 10, data.size()).result, DeflateDecoder::Result::kEnd);
}

// The first stream leaves history and code tables behind; the second must decode as if the decoder
// were new, with its own output only.
TEST_P(DeflateDecoderTest, OneDecoderServesManyStreams) {
  const std::string first = ZlibDeflate(Mixed(50000), 9, Z_DEFAULT_STRATEGY);
  const std::string second = Stored(true, "second");
  DeflateDecoder decoder(kDeflateChunkSize, GetParam());
  Collect first_out(kDeflateChunkSize), second_out(kDeflateChunkSize);
  CompressedPieces first_in(first, 1000), second_in(second, 1000);
  EXPECT_EQ(decoder.Decode(first_in, UINT64_MAX, first_out).result, DeflateDecoder::Result::kEnd);
  EXPECT_TRUE(first_out.text == Mixed(50000));
  EXPECT_EQ(decoder.Decode(second_in, UINT64_MAX, second_out).result, DeflateDecoder::Result::kEnd);
  EXPECT_EQ(second_out.text, "second");
}

// Each test above runs once with each bit buffer, whatever the machine the tests are built for.
INSTANTIATE_TEST_SUITE_P(BitBuffers, DeflateDecoderTest,
                         ::testing::Values(DeflateDecoder::BitBuffer::kMachineWord,
                                           DeflateDecoder::BitBuffer::k32Bits));

}  // namespace
}  // namespace cdmenu
