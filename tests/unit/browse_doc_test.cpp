/*
 * Follows BrowseDoc on its way from an extension to a running program: it writes a small probe
 * file with that extension into the temporary folder, asks the shell which program opens it, and
 * starts that program with the document as parameter. It returns 0 when the program started, -1
 * when no program is associated and -2 when the shell refuses the start; trouble with the probe
 * file is raised as an error instead. The probe is gone once the call returns, so ProbingShell
 * reads it at the moment of the question and the fixture keeps what it saw in probe_seen.
 */
#include "actions/browse_doc.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/run_error.h"
#include "fakes/fake_platform.h"

namespace cdmenu {
namespace {

constexpr char kProbeLine[] = "\"<HTML> <\\HTML>\"\r\n";
constexpr platform::WindowHandle kOwner = 0x5150;

// Sees the probe as the shell sees it when asked for a program.
class ProbingShell : public testing::FakeShell {
 public:
  // Runs before the lookup, while the probe still exists. A test that sets its own hook replaces
  // the fixture's, and probe_seen then stays empty.
  std::function<void(const std::string&)> on_ask;
  std::intptr_t FindProgramFor(const std::string& file, std::string* program) override {
    if (on_ask) on_ask(file);
    return testing::FakeShell::FindProgramFor(file, program);
  }
};

class BrowseDocTest : public ::testing::Test {
 protected:
  BrowseDocTest() {
    fake.files.AddFolder("C:\\TEMP");
    shell.on_ask = [this](const std::string& file) {
      probe_seen.push_back(fake.files.Content(file));
    };
  }
  int16_t Browse(const std::string& extension, const std::string& document) {
    return BrowseDoc(kOwner, extension, document, shell, fake.files, fake.system);
  }
  // Gives 0 when nothing was raised, so a call that wrongly succeeds fails the comparison with an
  // error number. Exceptions other than RunError pass through.
  int ErrorNumberOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const RunError& error) {
      return error.number();
    }
    return 0;
  }

  testing::FakePlatform fake;
  ProbingShell shell;
  std::vector<std::string> probe_seen;
};

TEST_F(BrowseDocTest, StartsTheAssociatedProgramWithTheDocument) {
  // The blanks around the path have to be gone when the program is started, while the one inside
  // "Program Files" stays and brings no quotes with it.
  shell.associations["HTM"] = "  C:\\Program Files\\Browser\\browser.exe ";
  EXPECT_EQ(Browse("HTM", "docs\\readme.htm"), 0);
  ASSERT_EQ(shell.asked, (std::vector<std::string>{"C:\\TEMP\\temphtm.HTM"}));
  EXPECT_EQ(probe_seen, (std::vector<std::string>{kProbeLine}));
  ASSERT_EQ(shell.started.size(), 1u);
  const testing::ShellStart& start = shell.started[0];
  EXPECT_EQ(start.owner, kOwner);
  EXPECT_EQ(start.verb, "open");
  EXPECT_EQ(start.file, "C:\\Program Files\\Browser\\browser.exe");
  EXPECT_EQ(start.parameters, "docs\\readme.htm");
  EXPECT_EQ(start.show, 1);
  EXPECT_FALSE(fake.files.HasFile("C:\\TEMP\\temphtm.HTM"));
}

TEST_F(BrowseDocTest, NoAssociationStartsNothing) {
  // Another extension does have a program, so -1 comes from the lookup of "zzq" and not from a
  // shell without associations.
  shell.associations["PDF"] = "C:\\Reader\\reader.exe";
  EXPECT_EQ(Browse("zzq", "C:\\TEMP\\notes.zzq"), -1);
  EXPECT_EQ(shell.asked, (std::vector<std::string>{"C:\\TEMP\\temphtm.zzq"}));
  EXPECT_TRUE(shell.started.empty());
  EXPECT_FALSE(fake.files.HasFile("C:\\TEMP\\temphtm.zzq"));
}

struct StartCase {
  std::intptr_t execute_result;
  int16_t expected;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << "shell result " << c.execute_result; }

class BrowseDocStartTest : public BrowseDocTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BrowseDocStartTest, ShellResultsAbove32MeanStarted) {
  shell.associations["PDF"] = "C:\\Reader\\reader.exe";
  shell.execute_result = GetParam().execute_result;
  EXPECT_EQ(Browse("PDF", "D:\\docs\\manual.pdf"), GetParam().expected);
  // Holds for the refused starts as well: a failed start is not tried again, and the probe is
  // removed all the same.
  EXPECT_EQ(shell.started.size(), 1u);
  EXPECT_FALSE(fake.files.HasFile("C:\\TEMP\\temphtm.PDF"));
}

// 33 and 32 are the two sides of the limit: the lowest result that counts as started and the
// highest that counts as refused.
INSTANTIATE_TEST_SUITE_P(Results, BrowseDocStartTest,
                         ::testing::Values(StartCase{33, 0}, StartCase{42, 0}, StartCase{32, -2},
                                           StartCase{2, -2}, StartCase{0, -2}));

TEST_F(BrowseDocTest, AnOldProbeIsReplacedAndTheSamePathServesTwoCalls) {
  // Longer than the probe line on purpose: appending to it, or writing over its beginning only,
  // would leave old text that probe_seen would show.
  fake.files.AddFile("C:\\TEMP\\temphtm.HTM", "left over from an earlier run, much longer");
  shell.associations["HTM"] = "C:\\Browser\\browser.exe";
  EXPECT_EQ(Browse("HTM", "a.htm"), 0);
  EXPECT_EQ(Browse("HTM", "b.htm"), 0);
  EXPECT_EQ(shell.asked,
            (std::vector<std::string>{"C:\\TEMP\\temphtm.HTM", "C:\\TEMP\\temphtm.HTM"}));
  EXPECT_EQ(probe_seen, (std::vector<std::string>{kProbeLine, kProbeLine}));
  EXPECT_FALSE(fake.files.HasFile("C:\\TEMP\\temphtm.HTM"));
}

// Without the quotes the program would get "D:\Server", "Docs\Board" and "Manual.pdf" as separate
// arguments.
TEST_F(BrowseDocTest, DocumentWithBlanksReachesTheProgramQuoted) {
  shell.associations["PDF"] = "C:\\Reader\\reader.exe";
  EXPECT_EQ(Browse("PDF", "D:\\Server Docs\\Board Manual.pdf"), 0);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].parameters, "\"D:\\Server Docs\\Board Manual.pdf\"");
}

struct QuoteCase {
  const char* document;
  const char* argument;
};

void PrintTo(const QuoteCase& c, std::ostream* out) { *out << "[" << c.document << "]"; }

class QuotedDocumentTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedDocumentTest, OneArgument) {
  EXPECT_EQ(QuotedDocument(GetParam().document), GetParam().argument);
}

// A blank or a tab anywhere, even at the end, brings quotes, unless the text already has them at
// both ends. With an opening quote only, the whole text is enclosed and begins with two. A lone
// quote and the empty text hold no blank and stay as they are, so an empty document does not
// become a pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Documents, QuotedDocumentTest,
    ::testing::Values(QuoteCase{"D:\\docs\\manual.pdf", "D:\\docs\\manual.pdf"},
                      QuoteCase{"D:\\my docs\\manual.pdf", "\"D:\\my docs\\manual.pdf\""},
                      QuoteCase{"\"D:\\my docs\\manual.pdf\"", "\"D:\\my docs\\manual.pdf\""},
                      QuoteCase{"\"D:\\my docs\\manual.pdf", "\"\"D:\\my docs\\manual.pdf\""},
                      QuoteCase{"D:\\tab\there.pdf", "\"D:\\tab\there.pdf\""},
                      QuoteCase{"readme.htm ", "\"readme.htm \""}, QuoteCase{"\"", "\""},
                      QuoteCase{"", ""}));

TEST_F(BrowseDocTest, NoTemporaryFolderRaisesPathNotFound) {
  fake.system.temp_path = "";
  shell.associations["HTM"] = "C:\\Browser\\browser.exe";
  EXPECT_EQ(ErrorNumberOf([&] { Browse("HTM", "a.htm"); }), kErrPathNotFound);
  // The error comes before the shell is asked: without a place for the probe there is nothing to
  // ask about.
  EXPECT_TRUE(shell.asked.empty());
  EXPECT_TRUE(shell.started.empty());
}

TEST_F(BrowseDocTest, UnwritableProbeRaisesPathFileAccess) {
  fake.system.temp_path = "C:\\GONE\\";  // a folder that does not exist
  shell.associations["HTM"] = "C:\\Browser\\browser.exe";
  EXPECT_EQ(ErrorNumberOf([&] { Browse("HTM", "a.htm"); }), 75);
  EXPECT_TRUE(shell.asked.empty());
  EXPECT_TRUE(shell.started.empty());
  // The failed write leaves no file behind, neither in the missing folder nor elsewhere.
  EXPECT_TRUE(fake.files.files().empty());
}

TEST_F(BrowseDocTest, ProbeThatCannotBeRemovedRaisesPathFileAccess) {
  shell.associations["HTM"] = "C:\\Browser\\browser.exe";
  // Deletes the probe during the question, so that BrowseDoc's own removal afterwards finds no
  // file and has to raise the error.
  shell.on_ask = [this](const std::string& file) { fake.files.RemoveFile(file); };
  EXPECT_EQ(ErrorNumberOf([&] { Browse("HTM", "a.htm"); }), 75);
}

}  // namespace
}  // namespace cdmenu
