// Files, the log and the process services against Wine's real system.
#include "win32/files.h"

#include <windows.h>

#include "common/diagnostic_log.h"
#include "common/run_error.h"
#include "win32/system.h"
#include "win32/unicode_files.h"
#include "win32/version_library.h"
#include "wintest.h"

namespace {

using wintest::Slurp;
using wintest::Spit;

using cdmenu::platform::CopyResult;
using cdmenu::platform::OpenResult;
using cdmenu::platform::WriteMode;

// Only a missing file in an existing folder is kNotFound. A missing folder on the way, or a path
// that is itself a folder, is kFailed.
WT_TEST(OpenForReadTellsMissingFilesFromOtherFailures) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  Spit(dir.path() + "\\present.ini", "x");
  WT_CHECK(files.TestOpenForRead(dir.path() + "\\present.ini") == OpenResult::kOk);
  WT_CHECK(files.TestOpenForRead(dir.path() + "\\absent.ini") == OpenResult::kNotFound);
  WT_CHECK(files.TestOpenForRead(dir.path() + "\\no-folder\\a.ini") == OpenResult::kFailed);
  WT_CHECK(files.TestOpenForRead(dir.path()) == OpenResult::kFailed);
}

// Each write must land at the current end of the file, even through a writer opened with kReplace.
// If the first writer kept its own position, "three" would start at byte 5 and overwrite "two".
WT_TEST(WritesReachTheFileAtOnceAndTwoWritersAppend) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  std::string path = dir.path() + "\\shared.log";
  auto first = files.OpenWrite(path, WriteMode::kReplace);
  WT_CHECK(first != nullptr);
  WT_CHECK(first->Write("one\r\n", 5));
  WT_CHECK_EQ(Slurp(path), "one\r\n");  // readable by others while open
  auto second = files.OpenWrite(path, WriteMode::kAppend);
  WT_CHECK(second != nullptr);
  WT_CHECK(second->Write("two\r\n", 5));
  WT_CHECK(first->Write("three\r\n", 7));
  WT_CHECK_EQ(Slurp(path), "one\r\ntwo\r\nthree\r\n");
  first.reset();
  second.reset();
  auto again = files.OpenWrite(path, WriteMode::kAppend);
  again->Write("four", 4);
  WT_CHECK_EQ(Slurp(path), "one\r\ntwo\r\nthree\r\nfour");
  again.reset();
  // The returned file is a temporary that closes at the end of this statement; opening with
  // kReplace is enough to empty the file, without a write.
  WT_CHECK(files.OpenWrite(path, WriteMode::kReplace) != nullptr);
  WT_CHECK_EQ(Slurp(path), "");
  WT_CHECK(files.OpenWrite(dir.path() + "\\no-folder\\x.log", WriteMode::kAppend) == nullptr);
}

// After the seek to 7 only 3 of the 10 bytes are left, so a request for 8 returns 3, and the next
// one returns 0 for the end of the file.
WT_TEST(ReadSeekAndSize) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  Spit(dir.path() + "\\data.bin", "0123456789");
  OpenResult result;
  auto in = files.OpenRead(dir.path() + "\\data.bin", &result);
  WT_CHECK(result == OpenResult::kOk);
  WT_CHECK_EQ(in->Size(), 10u);
  WT_CHECK(in->Seek(7));
  char buffer[8] = {};
  WT_CHECK_EQ(in->Read(buffer, 8), 3);
  WT_CHECK_EQ(std::string(buffer, 3), "789");
  WT_CHECK_EQ(in->Read(buffer, 8), 0);
}

// CreateFolder succeeds for a folder that exists but does not create missing parents. RemoveFile,
// by contrast, reports false for a file that is already gone.
WT_TEST(FoldersCopyMoveAndRemove) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  std::string sub = dir.path() + "\\sub";
  WT_CHECK(files.CreateFolder(sub));
  WT_CHECK(files.CreateFolder(sub));  // exists already
  WT_CHECK(files.FolderExists(sub));
  WT_CHECK(!files.FileExists(sub));
  WT_CHECK(!files.CreateFolder(dir.path() + "\\x\\y"));
  Spit(sub + "\\a.txt", "A");
  Spit(sub + "\\b.txt", "B");
  WT_CHECK(files.CopyFileTo(sub + "\\a.txt", sub + "\\c.txt") == CopyResult::kOk);
  WT_CHECK_EQ(Slurp(sub + "\\c.txt"), "A");
  // The refused move must leave b.txt in place, as the next line moves the same file again.
  WT_CHECK(!files.MoveFileTo(sub + "\\b.txt", sub + "\\c.txt", false));
  WT_CHECK(files.MoveFileTo(sub + "\\b.txt", sub + "\\c.txt", true));
  WT_CHECK_EQ(Slurp(sub + "\\c.txt"), "B");
  WT_CHECK(!files.FileExists(sub + "\\b.txt"));
  WT_CHECK(files.RemoveFile(sub + "\\c.txt"));
  WT_CHECK(!files.RemoveFile(sub + "\\c.txt"));
}

// The one-look answer agrees with FileExists and FolderExists, through the
// ANSI calls and through the wide ones.
WT_TEST(WhatAPathNamesIsAFileAFolderOrNothing) {
  using cdmenu::platform::PathKind;
  wintest::ScratchFolder dir;
  Spit(dir.path() + "\\file.txt", "x");
  cdmenu::win32::Win32FileSystem ansi;
  WT_CHECK(ansi.CreateFolder(dir.path() + "\\folder"));
  cdmenu::win32::Win32UnicodeFiles unicode;
  // The cast gives both list elements one pointer type, so the same checks run on each
  // implementation. One takes ANSI paths and the other UTF-8, and the same string serves both as
  // long as it is ASCII.
  for (cdmenu::platform::FileSystem* files :
       {static_cast<cdmenu::platform::FileSystem*>(&ansi), &unicode.Files()}) {
    WT_CHECK(files->KindOf(dir.path() + "\\file.txt") == PathKind::kFile);
    WT_CHECK(files->KindOf(dir.path() + "\\folder") == PathKind::kFolder);
    WT_CHECK(files->KindOf(dir.path() + "\\missing.txt") == PathKind::kNothing);
    WT_CHECK(files->KindOf(dir.path() + "\\missing\\file.txt") == PathKind::kNothing);
  }
}

// Reads the file before Close, so each record must have reached it by then. Every record stands in
// quotes on a line of its own, and the three opening records come before "a".
WT_TEST(LogRecordsSurviveWhileTheFileIsOpen) {
  cdmenu::win32::Win32FileSystem files;
  cdmenu::win32::Win32System system;
  cdmenu::DiagnosticLog log(files, system);
  std::string path = log.GetTempFolder() + "SETUP.LOG";
  log.g_bLog = true;
  log.Open(true);
  log.WriteLog("a");
  WT_CHECK_EQ(Slurp(path), std::string("\"") + cdmenu::kLogFirstRecord + "\"\r\n\"" +
                               cdmenu::kLogVersionRecord +
                               "\"\r\n\"g_nLogFileNumber= 1\"\r\n\"a\"\r\n");
  log.Close();
  // The log lies in the real temporary folder and not in a scratch folder, so the test deletes it
  // itself.
  DeleteFileA(path.c_str());
}

WT_TEST(TemporaryFolderAndProgramNames) {
  cdmenu::win32::Win32System system;
  std::string temp = system.TempPath(128);
  WT_CHECK(!temp.empty());
  WT_CHECK_EQ(temp.back(), '\\');
  // Four characters hold at most a drive root such as "C:\" with its terminator.
  WT_CHECK_EQ(system.TempPath(4), "");  // does not fit
  // Tied to the test program's file name without its extension; renaming the binary breaks this
  // check and the one on the full path below.
  WT_CHECK_EQ(system.ProgramBaseName(), "win_tests");
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  // ProgramFolder carries no trailing backslash here, unlike TempPath, so the test adds one.
  WT_CHECK_EQ(system.ProgramFolder() + "\\win_tests.exe", std::string(module));
}

// A quoted program name ends at its closing quote, so the space in "my cd" does not split it; an
// unquoted one ends at the first space. Spaces before the arguments are dropped, while those
// inside and after them are kept.
WT_TEST(CommandLineArgumentText) {
  using cdmenu::win32::ArgumentsOf;
  WT_CHECK_EQ(ArgumentsOf("autorun.exe K4TR2"), "K4TR2");
  WT_CHECK_EQ(ArgumentsOf("\"D:\\my cd\\autorun.exe\"  K4 TR2 "), "K4 TR2 ");
  WT_CHECK_EQ(ArgumentsOf("\"D:\\autorun.exe\""), "");
  WT_CHECK_EQ(ArgumentsOf("autorun.exe"), "");
}

WT_TEST(StartingProgramsAndMissingOnes) {
  cdmenu::win32::Win32System system;
  uint32_t pid = system.StartProgram("cmd.exe /c exit 0", cdmenu::platform::WindowMode::kHide);
  WT_CHECK(pid != 0);
  // Starts at 0 so that the final check also fails when StartProgram throws nothing.
  int error = 0;
  try {
    system.StartProgram("res\\NoSuchProbe.exe", cdmenu::platform::WindowMode::kMinimizedFocus);
  } catch (const cdmenu::RunError& e) {
    error = e.number();
  }
  WT_CHECK_EQ(error, 53);
}

// Windows keeps a named event for as long as a handle to it is open, so the name is gone only
// after both the created and the opened handle are closed.
WT_TEST(NamedEventMarksARunningCopy) {
  cdmenu::win32::Win32System system;
  // The process id keeps test runs that overlap from seeing each other's event.
  std::string name = "cdmenu-wintest event " + std::to_string(GetCurrentProcessId());
  WT_CHECK_EQ(system.OpenNamedEvent(name), 0u);
  auto created = system.CreateNamedEvent(name);
  WT_CHECK(created != 0);
  auto opened = system.OpenNamedEvent(name);
  WT_CHECK(opened != 0);
  WT_CHECK(system.CloseHandle(opened));
  WT_CHECK(system.CloseHandle(created));
  WT_CHECK_EQ(system.OpenNamedEvent(name), 0u);
  WT_CHECK(!system.CloseHandle(0));
}

WT_TEST(VersionLibraryMissingIsFileNotFound) {
  // Neither the test binary's folder nor the system folders hold VerBuild.dll.
  cdmenu::win32::Win32VersionLibrary library;
  for (int call = 0; call < 2; ++call) {  // every call reports it, not only the first
    // Declared inside the loop, so the second call cannot pass on the number left by the first.
    int error = 0;
    try {
      library.GetPlatformId();
    } catch (const cdmenu::RunError& e) {
      error = e.number();
    }
    WT_CHECK_EQ(error, 53);
  }
}

// Full disks and unreadable CD files are tried by the e2e tests (tests/e2e/
// test_disk_errors.py); here: the reasons the system gives on any disk.
WT_TEST(CopyTellsWhyItFailedAndReplacesItsTarget) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  const std::string source = dir.path() + "\\big.bin";
  std::string content(700 * 1024, '\0');  // more than one block
  // The first term repeats every 256 bytes and the second adds 1 per 4096-byte block, so byte 0 is
  // 0 and byte 4096 is 1. The content has 175 such blocks, fewer than the 256 at which the pattern
  // would repeat, so a lost, doubled or swapped block shows up.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 4096);
  Spit(source, content);
  Spit(dir.path() + "\\old.bin", "an older and longer copy of something else");
  WT_CHECK(files.CopyFileTo(source, dir.path() + "\\old.bin") == CopyResult::kOk);
  WT_CHECK(Slurp(dir.path() + "\\old.bin") == content);

  // A missing source is kNotFound whether the file or its folder is absent, whereas a missing
  // target folder is kFailed. TestOpenForRead draws that line differently and reports a missing
  // folder as kFailed.
  WT_CHECK(files.CopyFileTo(dir.path() + "\\absent.bin", dir.path() + "\\a.bin") ==
           CopyResult::kNotFound);
  WT_CHECK(files.CopyFileTo(dir.path() + "\\no-folder\\x.bin", dir.path() + "\\a.bin") ==
           CopyResult::kNotFound);
  WT_CHECK(files.CopyFileTo(source, dir.path() + "\\no-folder\\x.bin") == CopyResult::kFailed);
  WT_CHECK(!files.FileExists(dir.path() + "\\a.bin"));

  // A source another program holds without sharing cannot be read; a target
  // it holds so cannot be replaced and stays as it was.
  const std::string locked = dir.path() + "\\locked.bin";
  Spit(locked, "kept");
  // A share mode of 0 makes any other open fail until the handle is closed.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  WT_CHECK(holder != INVALID_HANDLE_VALUE);
  // The same lock gives a different result on each side: kReadError when it is on the source,
  // kFailed when it is on the target.
  WT_CHECK(files.CopyFileTo(locked, dir.path() + "\\b.bin") == CopyResult::kReadError);
  WT_CHECK(files.CopyFileTo(source, locked) == CopyResult::kFailed);
  // Must come before the content is read back, which the lock would prevent.
  CloseHandle(holder);
  WT_CHECK_EQ(Slurp(locked), "kept");
  WT_CHECK(!files.FileExists(dir.path() + "\\b.bin"));
}

// The free space of a folder's drive is the system's figure, the same for
// any folder of the drive; a folder that is not there has none.
WT_TEST(FreeSpaceIsTheDrivesAndUnknownForAMissingFolder) {
  wintest::ScratchFolder dir;
  cdmenu::win32::Win32FileSystem files;
  std::optional<uint64_t> free = files.FreeSpace(dir.path());
  WT_CHECK(free.has_value());
  ULARGE_INTEGER available;
  // The first three characters are the drive root, for example "C:\".
  std::string root = dir.path().substr(0, 3);
  WT_CHECK(GetDiskFreeSpaceExA(root.c_str(), &available, nullptr, nullptr) != 0);
  // Other programs may write meanwhile: within 64 MB of the root's figure.
  uint64_t expected = available.QuadPart;
  // Subtracts the smaller figure from the larger because the values are unsigned and a negative
  // difference would wrap to a huge number. The test of free comes first so that an empty result
  // is not dereferenced.
  WT_CHECK(free && (*free > expected ? *free - expected : expected - *free) < (64u << 20));
  WT_CHECK(files.FreeSpace(dir.path() + "\\").has_value());
  WT_CHECK(!files.FreeSpace(dir.path() + "\\missing").has_value());
}

}  // namespace
