/*
 * Feeds registry exports, written out as string literals, to ApplyRegFile and checks what then
 * stands in the Registry it fills. Two tables drive most of the work: one pairs an export with the
 * exact bytes a value must hold, the other pairs a faulty export with the line and message it must
 * report. The remaining tests apply one file with several sections and check removal, listing
 * order and the independence of a copied Registry. Every test builds its own Registry, so no state
 * passes between them.
 */
#include "reg_file.h"

#include <gtest/gtest.h>

namespace cdcheck {
namespace {

namespace platform = cdmenu::platform;
constexpr uint32_t kHklm = platform::kHkeyLocalMachine;

// Puts the little-endian byte order mark first and then widens each byte to a code unit with a
// zero high byte. The input therefore counts as Latin-1: "\xe9" becomes E9 00, and a character
// above U+00FF cannot be made this way.
std::string Utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// One export and the single value it must leave behind.
struct ValueCase {
  const char* name;
  std::string file;
  uint32_t hive;
  // Key and value names may differ in letter case from those in the export ("path" for "Path",
  // "a\b" for "A\B"), which makes the lookup prove that it ignores case.
  const char* key;
  const char* value;
  uint32_t type;
  // The stored bytes, one per character for text and with the closing zero included. Rows with a
  // zero byte pass an explicit length, as std::string("K4TR2\0", 6) does, because a string built
  // from the bare literal would stop at the first zero.
  std::string data;
};

class RegValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegValues, AreStoredAsTheSystemReturnsThem) {
  const ValueCase& c = GetParam();
  Registry image;
  RegFileError error;
  ASSERT_TRUE(ApplyRegFile(c.file, &image, &error)) << error.line << ": " << error.message;
  const RegistryValue* value = image.Value(c.hive, c.key, c.value);
  // Ends the test here when the value is missing, since the next lines dereference the pointer.
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->type, c.type);
  EXPECT_EQ(value->data, c.data);
}

const std::string kV5 = "Windows Registry Editor Version 5.00\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RegValues,
    ::testing::Values(
        ValueCase{"regedit4_string",
                  "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENTARBIX]\r\n\"MBModel\"="
                  "\"K4TR2\"\r\n",
                  kHklm, "SOFTWARE\\QUENTARBIX", "MBModel", platform::kRegSz,
                  std::string("K4TR2\0", 6)},
        ValueCase{"escaped_quote_and_backslash",
                  kV5 + "[HKEY_CURRENT_USER\\A]\r\n\"Path\"=\"C:\\\\x \\\"y\\\"\"\r\n",
                  platform::kHkeyCurrentUser, "A", "path", platform::kRegSz,
                  std::string("C:\\x \"y\"\0", 9)},
        ValueCase{"default_value", kV5 + "[HKEY_LOCAL_MACHINE\\A\\B]\r\n@=\"first\"\r\n", kHklm,
                  "a\\b", "", platform::kRegSz, std::string("first\0", 6)},
        ValueCase{"dword_little_endian",
                  kV5 + "[HKEY_LOCAL_MACHINE\\A]\r\n\"N\"=dword:0000012c\r\n", kHklm, "A", "N",
                  platform::kRegDword, std::string("\x2c\x01\0\0", 4)},
        ValueCase{"hex_over_lines",
                  kV5 + "[HKEY_LOCAL_MACHINE\\A]\r\n\"B\"=hex:01,02,\\\r\n  03,ff\r\n", kHklm, "A",
                  "B", platform::kRegBinary, std::string("\x01\x02\x03\xff", 4)},
        ValueCase{"expand_string_of_version5_is_ansi",
                  kV5 + "[HKEY_LOCAL_MACHINE\\A]\r\n\"E\"=hex(2):25,00,54,00,00,00\r\n", kHklm, "A",
                  "E", 2, std::string("%T\0", 3)},
        ValueCase{"expand_string_of_regedit4_is_ansi",
                  "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"E\"=hex(2):25,54,00\r\n", kHklm, "A",
                  "E", 2, std::string("%T\0", 3)},
        ValueCase{"utf16_file_with_latin1_and_wider_text",
                  Utf16(kV5 + "[HKEY_LOCAL_MACHINE\\A]\r\n\"T\"=\"caf\xe9\"\r\n"), kHklm, "A", "T",
                  platform::kRegSz, std::string("caf\xe9\0", 5)},
        ValueCase{"utf8_bom_text",
                  "\xEF\xBB\xBF" + kV5 +
                      "[HKEY_LOCAL_MACHINE\\A]\r\n\"T\"=\"caf\xc3\xa9 \xe2\x82\xac\"\r\n",
                  kHklm, "A", "T", platform::kRegSz, std::string("caf\xe9 ?\0", 7)},
        ValueCase{"lone_lf_lines_and_comments",
                  "REGEDIT4\n; a comment\n[HKEY_LOCAL_MACHINE\\A]\n\"X\"=\"1\"\n", kHklm, "A", "X",
                  platform::kRegSz, std::string("1\0", 2)}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Covers the code units that Utf16() cannot produce, by patching one into a finished file.
TEST(RegFile, UtfSixteenCharactersOutsideLatin1BecomeQuestionMarks) {
  std::string file = Utf16(kV5 + "[HKEY_LOCAL_MACHINE\\A]\r\n\"T\"=\"x\"\r\n");
  // Replace the "x" (its code unit) by U+20AC.
  size_t at = file.rfind(std::string("x\0", 2));
  // Low byte first, as the byte order mark announces. Both bytes of the old unit are overwritten,
  // so the file keeps its length and the units after it stay aligned.
  file[at] = '\xAC';
  file[at + 1] = '\x20';
  Registry image;
  RegFileError error;
  ASSERT_TRUE(ApplyRegFile(file, &image, &error));
  EXPECT_EQ(image.Value(kHklm, "A", "T")->data, std::string("?\0", 2));
}

// All four sections stand in one file because they must take effect from top to bottom: the
// removals find keys that earlier sections made. Naming A\D a second time must not clear it, which
// is why W is checked as well as V.
TEST(RegFile, RemovesKeysWithTheirSubkeysAndSingleValues) {
  Registry image;
  RegFileError error;
  ASSERT_TRUE(ApplyRegFile(kV5 + "[HKEY_LOCAL_MACHINE\\A\\B\\C]\r\n\"V\"=\"1\"\r\n"
                                 "[HKEY_LOCAL_MACHINE\\A\\D]\r\n\"V\"=\"1\"\r\n\"W\"=\"2\"\r\n"
                                 "[-HKEY_LOCAL_MACHINE\\A\\B]\r\n"
                                 "[HKEY_LOCAL_MACHINE\\A\\D]\r\n\"V\"=-\r\n",
                           &image, &error))
      << error.message;
  EXPECT_FALSE(image.HasKey(kHklm, "A\\B"));
  EXPECT_FALSE(image.HasKey(kHklm, "A\\B\\C"));
  EXPECT_EQ(image.Value(kHklm, "A\\D", "V"), nullptr);
  EXPECT_NE(image.Value(kHklm, "A\\D", "W"), nullptr);
  // Only direct children are listed. A itself outlives the removal of A\B and keeps D.
  EXPECT_EQ(image.Subkeys(kHklm, "A"), std::vector<std::string>{"D"});
}

// Sorting by bytes would put "ven_0000" last, as lower-case letters follow upper-case ones in
// ASCII; the expected order ignores case but returns each name as it was spelled. The "pci"
// section joins the existing PCI key, and the first section shows that a deeper path creates the
// keys above it, while "3&1" stays out of the list.
TEST(RegFile, ListsSubkeysInAlphabeticalOrderWithTheirOwnLetterCase) {
  Registry image;
  RegFileError error;
  ASSERT_TRUE(ApplyRegFile(kV5 + "[HKEY_LOCAL_MACHINE\\PCI\\VEN_8086&DEV_29C0\\3&1]\r\n"
                                 "[HKEY_LOCAL_MACHINE\\PCI\\ven_0000]\r\n"
                                 "[HKEY_LOCAL_MACHINE\\pci\\VEN_102B]\r\n",
                           &image, &error));
  EXPECT_EQ(image.Subkeys(kHklm, "PCI"),
            (std::vector<std::string>{"ven_0000", "VEN_102B", "VEN_8086&DEV_29C0"}));
}

struct ErrorCase {
  const char* name;
  std::string file;
  // Counted from 1; 0 stands for the file as a whole, as with an empty one.
  int line;
  // Only a part of the message, so its other wording can change without breaking the row.
  const char* message_part;
};

class RegErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RegErrors, NameTheLine) {
  const ErrorCase& c = GetParam();
  Registry image;
  RegFileError error;
  EXPECT_FALSE(ApplyRegFile(c.file, &image, &error));
  EXPECT_EQ(error.line, c.line);
  EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegErrors,
    ::testing::Values(
        ErrorCase{"empty", "", 0, "empty"},
        ErrorCase{"no_header", "[HKEY_LOCAL_MACHINE\\A]\r\n", 1, "not a registry export"},
        ErrorCase{"value_before_key", "REGEDIT4\r\n\"A\"=\"1\"\r\n", 2, "outside a key"},
        ErrorCase{"unknown_hive", "REGEDIT4\r\n[HKEY_NOWHERE\\A]\r\n", 2, "unknown hive"},
        ErrorCase{"bad_dword", "REGEDIT4\r\n[HKLM\\A]\r\n\"N\"=dword:12345678x\r\n", 3, "dword"},
        ErrorCase{"odd_hex", "REGEDIT4\r\n[HKLM\\A]\r\n\"N\"=hex:0,12\r\n", 3, "hex"},
        ErrorCase{"unclosed_string", "REGEDIT4\r\n[HKLM\\A]\r\n\"N\"=\"abc\r\n", 3,
                  "closing quote"},
        ErrorCase{"unknown_kind", "REGEDIT4\r\n[HKLM\\A]\r\n\"N\"=qword:1\r\n", 3,
                  "no known kind"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The copy is taken after the parent key is set, so both objects start out equal and a difference
// can only come from the writes below.
TEST(ImageRegistry, WritesOfARunChangeOnlyItsOwnCopy) {
  Registry image;
  image.SetString(kHklm, "SOFTWARE\\QUENTARBIX", "MBModel", "K4TR2");
  Registry registry(image);
  platform::RegKeyHandle key = 0;
  uint32_t disposition = 0;
  ASSERT_EQ(registry.CreateKey(kHklm, "SOFTWARE\\QUENTARBIX\\Installed", platform::kKeyWrite, &key,
                               &disposition),
            platform::kErrorSuccess);
  // Reported as new although the parent key was there already: the answer concerns the last key of
  // the path.
  EXPECT_EQ(disposition, platform::kRegCreatedNewKey);
  EXPECT_EQ(registry.SetValue(key, "Chipset", platform::kRegSz, std::string("1\0", 2)), 0);
  // Written under other letter case above; the lookup must find it all the same.
  EXPECT_NE(registry.Value(kHklm, "software\\quentarbix\\installed", "CHIPSET"), nullptr);
  EXPECT_FALSE(image.HasKey(kHklm, "SOFTWARE\\QUENTARBIX\\Installed"));
  EXPECT_EQ(registry.CloseKey(key), platform::kErrorSuccess);
  // Closing ends the handle, so a second close is refused and does not succeed silently.
  EXPECT_EQ(registry.CloseKey(key), platform::kErrorInvalidHandle);
}

}  // namespace
}  // namespace cdcheck
