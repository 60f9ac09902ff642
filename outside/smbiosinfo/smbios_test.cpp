#include "smbios.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace smbiosinfo {
namespace {

using Bytes = std::vector<uint8_t>;

// One structure: header (type, length, handle), the rest of the formatted
// area, then the string set with its double zero.
Bytes Structure(uint8_t type, const Bytes& formatted, const std::vector<std::string>& strings) {
  static uint16_t handle = 0;
  ++handle;
  Bytes out = {type, static_cast<uint8_t>(4 + formatted.size()), static_cast<uint8_t>(handle),
               static_cast<uint8_t>(handle >> 8)};
  out.insert(out.end(), formatted.begin(), formatted.end());
  for (const std::string& s : strings) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  if (strings.empty()) out.push_back(0);
  out.push_back(0);
  return out;
}

Bytes Bios() { return Structure(0, {1, 2, 0, 0xE0}, {"Quentarbix BIOS", "R01.02"}); }
Bytes System() { return Structure(1, {1, 2, 3, 0}, {"Quentarbix", "QS-2000", "1.0"}); }
// Manufacturer, product, version and serial numbers, then the strings.
Bytes Baseboard(uint8_t product, const std::vector<std::string>& strings) {
  return Structure(2, {1, product, 0, 0}, strings);
}
Bytes EndOfTable() { return Structure(127, {}, {}); }

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The system's buffer: header (2.0 calling method unused, version 3.4), the
// table's length as given, then the table.
Bytes Raw(const Bytes& table, size_t declared_length) {
  Bytes out = {0, 3, 4, 0};
  for (int shift = 0; shift < 32; shift += 8) out.push_back(declared_length >> shift & 0xFF);
  out.insert(out.end(), table.begin(), table.end());
  return out;
}
Bytes Raw(const Bytes& table) { return Raw(table, table.size()); }

std::optional<std::string> Parse(const Bytes& raw) {
  // A buffer of exactly the size, so a sanitizer sees any read beyond it.
  auto copy = std::make_unique<uint8_t[]>(raw.size());
  std::copy(raw.begin(), raw.end(), copy.get());
  std::optional<std::string_view> name = BaseboardProductName(copy.get(), raw.size());
  if (!name) return std::nullopt;
  return std::string(*name);
}

const Bytes kGoodBoard = Baseboard(2, {"Quentarbix", "K4TR2", "1.01"});

struct Case {
  const char* name;
  Bytes raw;
  std::optional<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BaseboardProductNameTest : public ::testing::TestWithParam<Case> {};

TEST_P(BaseboardProductNameTest, Table) { EXPECT_EQ(Parse(GetParam().raw), GetParam().expected); }

Bytes Patched(Bytes bytes, size_t at, uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BaseboardProductNameTest,
    ::testing::Values(
        Case{"bios system board", Raw(Join({Bios(), System(), kGoodBoard, EndOfTable()})), "K4TR2"},
        Case{"board first, no end marker", Raw(kGoodBoard), "K4TR2"},
        Case{"product is the first string", Raw(Baseboard(1, {"S2600WF", "Quentarbix"})),
             "S2600WF"},
        Case{"blanks trimmed", Raw(Baseboard(2, {"Quentarbix", "  K4TR2   "})), "K4TR2"},
        Case{"only blanks", Raw(Baseboard(2, {"Quentarbix", "   "})), std::nullopt},
        Case{"product number 0", Raw(Join({Bios(), Baseboard(0, {"Quentarbix"})})), std::nullopt},
        Case{"product number beyond the strings", Raw(Baseboard(3, {"Quentarbix", "K4TR2"})),
             std::nullopt},
        Case{"board without strings", Raw(Baseboard(1, {})), std::nullopt},
        Case{"no board", Raw(Join({Bios(), System(), EndOfTable()})), std::nullopt},
        Case{"end of table before the board", Raw(Join({Bios(), EndOfTable(), kGoodBoard})),
             std::nullopt},
        Case{"first board decides", Raw(Join({Baseboard(1, {"MAIN"}), Baseboard(1, {"RISER"})})),
             "MAIN"},
        // The byte after the short area (the first string's) is not a string number.
        Case{"formatted area ends before the product field",
             Raw(Structure(2, {1}, {"\x02X", "K4TR2"})), std::nullopt},
        Case{"structure length below the header", Raw(Patched(Join({Bios(), kGoodBoard}), 1, 3)),
             std::nullopt},
        Case{"structure length past the table",
             Raw(Patched(Join({Bios(), kGoodBoard}), Bios().size() + 1, 0xF0)), std::nullopt},
        Case{"board's double zero missing",
             Raw(Join({Bios(), Bytes(kGoodBoard.begin(), kGoodBoard.end() - 1)})), std::nullopt},
        Case{"declared length stops before the board",
             Raw(Join({Bios(), kGoodBoard}), Bios().size()), std::nullopt},
        Case{"declared length beyond the buffer", Raw(Join({Bios(), kGoodBoard}), 4096), "K4TR2"},
        Case{"header only", Raw({}), std::nullopt},
        Case{"shorter than the header", Bytes{0, 3, 4, 0, 0}, std::nullopt},
        Case{"nothing", Bytes{}, std::nullopt}));

TEST(BaseboardProductName, NoBuffer) { EXPECT_EQ(BaseboardProductName(nullptr, 0), std::nullopt); }

// Every cut of a good buffer gives the name once the whole board structure is
// inside, and nothing before; none of them reads beyond its end.
TEST(BaseboardProductName, EveryTruncation) {
  Bytes whole = Raw(Join({Bios(), System(), kGoodBoard, EndOfTable()}));
  size_t board_end = kRawHeaderSize + Bios().size() + System().size() + kGoodBoard.size();
  for (size_t size = 0; size <= whole.size(); ++size) {
    Bytes cut(whole.begin(), whole.begin() + size);
    std::optional<std::string> expected;
    if (size >= board_end) expected = "K4TR2";
    EXPECT_EQ(Parse(cut), expected) << size << " bytes";
  }
}

}  // namespace
}  // namespace smbiosinfo
