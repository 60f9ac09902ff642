// The zip reader against Wine's real files: an archive in the Windows
// temporary folder unpacked through the Win32 file implementation.
#include <windows.h>

#include <string>
#include <vector>

#include "../unit/zip_test_archive.h"
#include "actions/zip_extraction.h"
#include "win32/files.h"
#include "win32/unicode_files.h"
#include "wintest.h"

namespace {

using wintest::Slurp;
using wintest::Spit;

using cdmenu::testing::Entry;
using cdmenu::testing::TestArchive;
using cdmenu::testing::TestEntry;
using cdmenu::testing::Text;

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so without the first
  // comparison a missing path would count as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int CountTempFiles(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\~cdz*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// Turns each reported error into "number text" so that tests can compare whole lines. The callback
// holds this object's address, so the recorder must stay in place while the archive is being
// unpacked.
struct Recorder {
  explicit Recorder(cdmenu::ZipExtractionClass& zip) {
    zip.events.ZipError = [this](int32_t number, const std::string& text) {
      errors.push_back(std::to_string(number) + " " + text);
    };
  }
  std::vector<std::string> errors;
};

WT_TEST(ZipExtractsAnArchiveIntoTheTemporaryFolder) {
  wintest::ScratchFolder dir;
  const std::string inf = Text(600 * 1024);  // more than one block
  std::string binary;
  // 131 is odd, so any 256 consecutive steps produce each byte value once, among them zero, CR and
  // LF. Text-mode handling or stopping at a null would show up in the comparison.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 131 % 256);
  // No entry names Drivers/x64/ or Drivers/x86/, so those folders have to be created for their
  // files. Logs/ has no files and shows that a folder entry alone is enough. Method 0 is stored
  // data, 8 is deflated.
  TestArchive archive;
  archive.Add(Entry("Setup.exe", binary, 0))
      .Add(Entry("Drivers/", "", 0))
      .Add(Entry("Drivers/x64/net.inf", inf, 8))
      .Add(Entry("Drivers/x64/empty.flg", "", 0))
      .Add(Entry("Logs/", "", 0));
  TestEntry streamed = Entry("Drivers/x86/net.sys", binary, 8);
  // In this zip form the checksum and sizes follow the data in a descriptor.
  streamed.descriptor = true;
  archive.Add(streamed);
  Spit(dir.path() + "\\pkg.zip", archive.Build());

  cdmenu::win32::Win32FileSystem files;
  cdmenu::ZipExtractionClass zip(files);
  Recorder recorder(zip);
  const std::string out = dir.path() + "\\pkg";
  WT_CHECK(zip.OpenZip(dir.path() + "\\pkg.zip"));
  WT_CHECK(zip.Extract(out, true, true));
  zip.CloseZip();
  WT_CHECK_EQ(recorder.errors.size(), 0u);
  WT_CHECK(Slurp(out + "\\Setup.exe") == binary);
  WT_CHECK(Slurp(out + "\\Drivers\\x64\\net.inf") == inf);
  WT_CHECK(Slurp(out + "\\Drivers\\x86\\net.sys") == binary);
  // Slurp returns "" for a missing file as well, so existence needs its own check.
  WT_CHECK(GetFileAttributesA((out + "\\Drivers\\x64\\empty.flg").c_str()) !=
           INVALID_FILE_ATTRIBUTES);
  WT_CHECK_EQ(Slurp(out + "\\Drivers\\x64\\empty.flg"), "");
  WT_CHECK(IsFolder(out + "\\Logs"));
  WT_CHECK_EQ(CountTempFiles(out + "\\Drivers\\x64"), 0);
}

WT_TEST(ZipReplacesFilesAndLeavesNothingOfADamagedEntry) {
  wintest::ScratchFolder dir;
  const std::string out = dir.path() + "\\pkg";
  CreateDirectoryA(out.c_str(), nullptr);
  Spit(out + "\\readme.txt", "old text");
  TestEntry damaged = Entry("bad.sys", Text(5000), 8);
  // The data still inflates, but its checksum no longer matches, so the fault shows only once the
  // data has been unpacked.
  damaged.crc = 0x12345678;
  TestArchive archive;
  archive.Add(Entry("readme.txt", "new text", 8)).Add(damaged);
  Spit(dir.path() + "\\pkg.zip", archive.Build());

  cdmenu::win32::Win32FileSystem files;
  cdmenu::ZipExtractionClass zip(files);
  Recorder recorder(zip);
  WT_CHECK(zip.OpenZip(dir.path() + "\\pkg.zip"));
  WT_CHECK(!zip.Extract(out, true, false));  // bad.sys failed
  // With the last argument false an existing file is kept and reported, and extraction goes on to
  // the next entry.
  WT_CHECK_EQ(Slurp(out + "\\readme.txt"), "old text");
  WT_CHECK(!zip.Extract(out, true, true));
  WT_CHECK_EQ(Slurp(out + "\\readme.txt"), "new text");
  WT_CHECK(GetFileAttributesA((out + "\\bad.sys").c_str()) == INVALID_FILE_ATTRIBUTES);
  WT_CHECK_EQ(CountTempFiles(out), 0);
  // The first pass reports the existing readme.txt and then the bad checksum; the second replaces
  // readme.txt and reports only the checksum, which makes three.
  WT_CHECK_EQ(recorder.errors.size(), 3u);
  if (recorder.errors.size() == 3) {
    WT_CHECK_EQ(recorder.errors[0], "11 The file " + out + "\\readme.txt already exists");
    WT_CHECK_EQ(recorder.errors[1], "5 Data checksum error in " + out + "\\bad.sys");
    WT_CHECK_EQ(recorder.errors[2], "5 Data checksum error in " + out + "\\bad.sys");
  }
}

WT_TEST(ZipWritesAnyNameThroughTheWideCallsWithItsTime) {
  wintest::ScratchFolder dir;
  // "表ソ/ü.txt" in UTF-8 with the UTF-8 flag, and an extended timestamp.
  TestEntry named = Entry("\xE8\xA1\xA8\xE3\x82\xBD/\xC3\xBC.txt", "data", 8);
  named.flags = 0x800;
  // The explicit length is needed because the fourth byte is zero, where a plain literal would
  // end. The last four bytes are the time, low byte first: 0x499602D2 is 1234567890.
  named.extra = std::string("\x55\x54\x05\x00\x01\xD2\x02\x96\x49", 9);  // 1234567890
  TestArchive archive;
  archive.Add(named);
  Spit(dir.path() + "\\pkg.zip", archive.Build());

  cdmenu::win32::Win32FileSystem files;
  cdmenu::win32::Win32UnicodeFiles unicode;
  cdmenu::ZipExtractionClass zip(files, &cdmenu::ZipExtractionClass::LinkedZlibVersion, &unicode);
  Recorder recorder(zip);
  const std::string out = dir.path() + "\\pkg";
  WT_CHECK(zip.OpenZip(dir.path() + "\\pkg.zip"));
  WT_CHECK(zip.Extract(out, true, true));
  zip.CloseZip();
  WT_CHECK_EQ(recorder.errors.size(), 0u);
  std::wstring wide_out(out.begin(), out.end());
  std::wstring path = wide_out + L"\\\u8868\u30BD\\\u00FC.txt";
  // Opened by its wide name, since the ANSI call works only if the code page has all these
  // characters.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  WT_CHECK(file != INVALID_HANDLE_VALUE);
  if (file != INVALID_HANDLE_VALUE) {
    char buffer[16] = {};
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    WT_CHECK_EQ(std::string(buffer, got), "data");
    FILETIME written;
    GetFileTime(file, nullptr, nullptr, &written);
    unsigned long long ticks =
        (static_cast<unsigned long long>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    // File times count 100-nanosecond steps from 1601. The first number is the distance to 1970,
    // and each Unix second adds 10,000,000, giving 128790414900000000.
    WT_CHECK_EQ(ticks, 116444736000000000ULL + 1234567890ULL * 10000000ULL);
    CloseHandle(file);
  }
}

}  // namespace
