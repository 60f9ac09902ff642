#include "actions/action_references.h"

#include <gtest/gtest.h>

#include "actions/program_command.h"
#include "fakes/fake_files.h"

namespace cdmenu {
namespace {

constexpr char kHost[] = "ftp.example.com";

struct ReferenceCase {
  const char* action_file;
  bool remote;
  const char* remote_path;
  const char* remote_file;
  bool archive;
  const char* archive_folder;
  const char* archive_name;
  const char* file_a;
  const char* base_b;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const ReferenceCase& c, std::ostream* os) {
  *os << (c.action_file ? c.action_file : "(none)");
}

const ReferenceCase kReferenceCases[] = {
    // The host inside a rooted path: the root does not disturb the search.
    {"D:\\cd\\ftp.example.com/driver/LAN/lan.zip", true, "/driver/LAN/lan.zip", "lan.zip", false,
     "", "", "lan.zip", "lan"},
    // The last occurrence of the host counts; the search minds letter case.
    {"D:\\ftp.example.com\\ftp.example.com/a.zip", true, "/a.zip", "a.zip", false, "", "", "a.zip",
     "a"},
    {"D:\\FTP.EXAMPLE.COM/a.zip", false, "", "", false, "", "", "", ""},
    // {ZIP} with the "/" gives the archive's name; without it the whole reference.
    {"D:\\Drivers\\LAN\\{ZIP}/lan.zip", false, "", "", true, "D:\\Drivers\\LAN\\", "lan.zip",
     "lan.zip", "lan"},
    {"D:\\Drivers\\LAN\\{ZIP}lan.zip", false, "", "", true, "D:\\Drivers\\LAN\\", "{ZIP}lan.zip",
     "{ZIP}lan.zip", "{ZIP}lan"},
    // A name holding "\" keeps what follows its last one; a short name has no base.
    {"D:\\x\\{ZIP}/sub\\pkg.zip", false, "", "", true, "D:\\x\\", "sub\\pkg.zip", "pkg.zip", "pkg"},
    {"D:\\x\\{ZIP}/.zip", false, "", "", true, "D:\\x\\", ".zip", ".zip", ""},
};

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, ReferencesAndNames) {
  const ReferenceCase& c = GetParam();
  ActionReferences refs = ReferencesOf(c.action_file, kHost);
  EXPECT_EQ(refs.remote, c.remote);
  EXPECT_EQ(refs.remote_path, c.remote_path);
  EXPECT_EQ(refs.remote_file_name, c.remote_file);
  EXPECT_EQ(refs.archive, c.archive);
  EXPECT_EQ(refs.archive_folder, c.archive_folder);
  EXPECT_EQ(refs.archive_relative_name, c.archive_name);
  if (c.remote || c.archive) {
    ArchiveNames names =
        ArchiveNamesOf(c.remote ? refs.remote_file_name : refs.archive_relative_name);
    EXPECT_EQ(names.file, c.file_a);
    EXPECT_EQ(names.base, c.base_b);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ReferenceTest, ::testing::ValuesIn(kReferenceCases));

struct CommandCase {
  const char* text;
  const char* line;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const CommandCase& c, std::ostream* os) { *os << (c.text ? c.text : "(none)"); }

// On a machine with "C:\Driver CD\Setup.exe", "C:\Driver.exe" and
// "C:\Temp\lan\Setup.exe".
const CommandCase kCommandCases[] = {
    // The longest existing path wins over C:\Driver(.exe), which exists too.
    {"C:\\Driver CD\\Setup.exe", "\"C:\\Driver CD\\Setup.exe\""},
    {"C:\\Driver CD\\Setup.exe -s /v \"a b\"", "\"C:\\Driver CD\\Setup.exe\" -s /v \"a b\""},
    {"C:\\Driver CD\\Setup", "\"C:\\Driver CD\\Setup\""},
    // No blank in the path: unchanged, arguments and all.
    {"C:\\Temp\\lan\\Setup.exe -y", "C:\\Temp\\lan\\Setup.exe -y"},
    // A missing program: the first part ending in .exe is taken as the path.
    {"C:\\Driver CD\\Missing.EXE -q", "\"C:\\Driver CD\\Missing.EXE\" -q"},
    // Nothing that names a program, already quoted, or no blank: unchanged.
    {"explorer D:\\my cd\\Drivers", "explorer D:\\my cd\\Drivers"},
    {"\"C:\\Driver CD\\Setup.exe\" -s", "\"C:\\Driver CD\\Setup.exe\" -s"},
    {"notepad", "notepad"},
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, QuotesThePathPart) {
  testing::FakeFileSystem files;
  files.AddFolder("C:\\");
  files.AddFolder("C:\\Driver CD");
  files.AddFolder("C:\\Temp");
  files.AddFolder("C:\\Temp\\lan");
  files.AddFile("C:\\Driver CD\\Setup.exe", "MZ");
  files.AddFile("C:\\Driver.exe", "MZ");
  files.AddFile("C:\\Temp\\lan\\Setup.exe", "MZ");
  EXPECT_EQ(ProgramCommandLine(GetParam().text, files), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Texts, CommandLineTest, ::testing::ValuesIn(kCommandCases));

}  // namespace
}  // namespace cdmenu
