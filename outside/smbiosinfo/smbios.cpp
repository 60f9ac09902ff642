#include "smbios.h"

namespace smbiosinfo {
namespace {

constexpr size_t kStructureHeaderSize = 4;  // type, length, handle (2 bytes)
constexpr size_t kBaseboardProductOffset = 0x05;

uint32_t LittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t first = 0, end = text.size();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return std::string_view(text.data() + first, end - first);
}

// One structure of the table: its formatted area [start, start + length)
// and its string set [strings, strings_end), strings_end being the first zero
// of the closing double zero.
struct Structure {
  size_t start, length, strings, strings_end;
};

// Reads the structure at `start` of `table` (`size` bytes). False when it is
// garbled or does not fit.
bool ReadStructure(const uint8_t* table, size_t size, size_t start, Structure* out) {
  if (size - start < kStructureHeaderSize) return false;
  size_t length = table[start + 1];
  if (length < kStructureHeaderSize || size - start < length) return false;
  size_t end = start + length;
  // A set without strings is the double zero alone.
  while (end + 1 < size && !(table[end] == 0 && table[end + 1] == 0)) ++end;
  if (end + 1 >= size) return false;
  *out = Structure{start, length, start + length, end};
  return true;
}

// String number `number` (from 1) of the structure; nothing when it has fewer.
std::optional<std::string_view> StringOf(const uint8_t* table, const Structure& s, size_t number) {
  size_t at = s.strings;
  for (size_t n = 1; at < s.strings_end; ++n) {
    size_t end = at;
    while (table[end] != 0) ++end;  // the set ends in a zero, so this stays inside
    if (n == number) return std::string_view(reinterpret_cast<const char*>(table + at), end - at);
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string_view> ProductName(const uint8_t* table, const Structure& s) {
  if (s.length <= kBaseboardProductOffset) return std::nullopt;
  size_t number = table[s.start + kBaseboardProductOffset];
  if (number == 0) return std::nullopt;
  std::optional<std::string_view> name = StringOf(table, s, number);
  if (!name) return std::nullopt;
  std::string_view trimmed = TrimBlanks(*name);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace

std::optional<std::string_view> BaseboardProductName(const uint8_t* raw, size_t size) {
  if (raw == nullptr || size < kRawHeaderSize) return std::nullopt;
  const uint8_t* table = raw + kRawHeaderSize;
  size_t table_size = size - kRawHeaderSize;
  uint32_t declared = LittleEndian32(raw + 4);
  if (declared < table_size) table_size = declared;
  Structure s;
  for (size_t at = 0; at < table_size; at = s.strings_end + 2) {
    if (!ReadStructure(table, table_size, at, &s)) return std::nullopt;
    uint8_t type = table[at];
    if (type == kTypeEndOfTable) return std::nullopt;
    if (type == kTypeBaseboard) return ProductName(table, s);
  }
  return std::nullopt;
}

}  // namespace smbiosinfo
