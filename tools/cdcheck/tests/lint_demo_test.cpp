// The demo CD lints with its real findings only: the server chipset's and
// the server menu's lists naming WIN2K8R2 and WIN2K12 also admit Windows 2000
// and Windows Server 2008 (a substring search cannot be told otherwise), and
// the start-at-logon program is the product's name, which the demo CD does
// not carry (the program's own file test reports it too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "lint.h"

namespace cdcheck {
namespace {

TEST(LintDemoCd, GivesItsRealFindingsOnly) {
  const char* demo = std::getenv("CDCHECK_DEMO_CD");
  ASSERT_NE(demo, nullptr);
  std::vector<LintFinding> findings;
  int status = LintCd(demo, &findings);
  std::ostringstream text;
  PrintFindings(findings, text);
  const char* admits =
      ", which it does not name (OS codes are found as substrings; later sections with the same "
      "list are not reported again)\n";
  EXPECT_EQ(
      text.str(),
      std::string("TR2_64.ini:11: warning: SupportOS of [Dialog_1] also admits WIN2K, WIN2K8") +
          admits + "TR2_64.ini:37: warning: SupportOS of [Button_1] also admits WIN2K" + admits +
          "TR2_64.ini:269: error: missing file Vantrel_64.exe (Run_RegValue in "
          "[Checkbox_1])\n"
          "autorun_64.ini:8: warning: SupportOS of [Chipset_1] also admits WIN2K, WIN2K8" +
          admits +
          "demo_64.ini:406: error: missing file Vantrel_64.exe (Run_RegValue in "
          "[Checkbox_1])\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace cdcheck
