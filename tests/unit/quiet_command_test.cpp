// The unattended command line of an item, from what its click starts.
#include "actions/quiet_command.h"

#include <gtest/gtest.h>

#include <ostream>

#include "fakes/fake_files.h"

namespace cdmenu {
namespace {

struct QuietCase {
  const char* kind;
  const char* click_line;
  const char* quiet_args;
  const char* expected;  // "" : no quiet form
};

void PrintTo(const QuietCase& c, std::ostream* os) {
  *os << c.kind << " [" << c.click_line << "] [" << c.quiet_args << "]";
}

const QuietCase kQuietCases[] = {
    // EXE: the program stays as the click names it, the arguments are replaced.
    {"EXE", "D:\\drivers\\setup.exe", "/s", "D:\\drivers\\setup.exe /s"},
    {"EXE", "D:\\drivers\\setup.exe -x -y", "/s /v\"/qn\"", "D:\\drivers\\setup.exe /s /v\"/qn\""},
    {"EXE", "\"D:\\Driver CD\\lan\\setup.exe\" -s", "/quiet",
     "\"D:\\Driver CD\\lan\\setup.exe\" /quiet"},
    {"EXE", "\"C:\\Temp\\lan\\bin\\install.exe\"", "/S", "\"C:\\Temp\\lan\\bin\\install.exe\" /S"},
    // A line the click leaves unquoted (a picture's) gets the program quoted.
    {"EXE", "D:\\tools\\My Tool\\tool.exe /gui", "/S", "\"D:\\tools\\My Tool\\tool.exe\" /S"},
    {"EXE", "D:\\Driver CD\\Setup.exe", "/s", "\"D:\\Driver CD\\Setup.exe\" /s"},
    {"EXE", "D:\\Other CD\\Missing.exe -a", "/s", "\"D:\\Other CD\\Missing.exe\" /s"},
    {"EXE", "\"D:\\odd name", "/s", "\"D:\\odd name /s"},
    {"EXE", "D:\\setup.exe /a", "  /s  ", "D:\\setup.exe /s"},
    // EXE without QuietArgs, or a click that starts nothing: no quiet form.
    {"EXE", "D:\\drivers\\setup.exe /a", "", ""},
    {"EXE", "D:\\drivers\\setup.exe /a", "   ", ""},
    {"EXE", "", "/s", ""},
    // MSI: Windows Installer's own quiet switches, whatever QuietArgs says.
    {"MSI", "msiexec.exe /i  \"D:\\tools\\agent.msi\"", "",
     "msiexec.exe /i \"D:\\tools\\agent.msi\" /qn /norestart"},
    {"MSI", "msiexec.exe /i  \"C:\\Temp\\My Agent\\agent.msi\"", "/s",
     "msiexec.exe /i \"C:\\Temp\\My Agent\\agent.msi\" /qn /norestart"},
    {"MSI", "", "", ""},
    {"MSI", "msiexec.exe /i  \"", "", ""},
    // Pages and documents are never installed.
    {"HTM", "D:\\docs\\index.htm", "/s", ""},
    {"DOC", "D:\\docs\\manual.pdf", "/s", ""},
    {"exe", "D:\\setup.exe", "/s", ""},
};

class QuietCommandTest : public ::testing::TestWithParam<QuietCase> {};

// The CD holds D:\Driver CD\Setup.exe and D:\tools\My Tool\tool.exe.
TEST_P(QuietCommandTest, ReplacesTheClicksArguments) {
  const QuietCase& c = GetParam();
  testing::FakeFileSystem files;
  for (const char* folder : {"D:\\", "D:\\Driver CD", "D:\\tools", "D:\\tools\\My Tool"}) {
    files.AddFolder(folder);
  }
  files.AddFile("D:\\Driver CD\\Setup.exe", "MZ");
  files.AddFile("D:\\tools\\My Tool\\tool.exe", "MZ");
  EXPECT_EQ(QuietCommandLine(c.kind, c.click_line, c.quiet_args, files), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, QuietCommandTest, ::testing::ValuesIn(kQuietCases));

}  // namespace
}  // namespace cdmenu
