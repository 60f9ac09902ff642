// Packages read with libmsi: a wixl-built package gives its ProductCode and
// ProductVersion; files that are no package say why.
#include "msi_package.h"

#include <gtest/gtest.h>

#include "msi_fixture.h"
#include "test_cd.h"

namespace cdcheck {
namespace {

using testing::TestCd;

TEST(MsiPackage, GivesTheProductCodeAndVersionOfAWixlPackage) {
  TestCd cd;
  if (!fixture::BuildAgentMsi(cd.folder(), "pkgs/agent.msi", "2.1.0")) GTEST_SKIP() << "no wixl";
  std::string problem;
  std::optional<cdmenu::platform::MsiPackageFacts> facts =
      ReadMsiPackage(cd.folder() + "/pkgs/agent.msi", &problem);
  ASSERT_TRUE(facts.has_value()) << problem;
  EXPECT_EQ(facts->product_code, fixture::kAgentProductCode);
  EXPECT_EQ(facts->product_version, "2.1.0");
  EXPECT_EQ(problem, "");
}

TEST(MsiPackage, APackageWithoutProductCodeSaysSo) {
  TestCd cd;
  if (!fixture::BuildAgentMsi(cd.folder(), "agent.msi", "2.1.0")) GTEST_SKIP() << "no wixl";
  ASSERT_TRUE(fixture::RemoveProperty(cd.folder() + "/agent.msi", "ProductCode"));
  std::string problem;
  EXPECT_FALSE(ReadMsiPackage(cd.folder() + "/agent.msi", &problem).has_value());
  EXPECT_EQ(problem, "it has no ProductCode in its Property table");
}

TEST(MsiPackage, FilesThatAreNoPackageSayWhy) {
  struct Case {
    const char* name;
    std::string bytes;  // nullptr-like: no file at all when empty name below
  };
  // A compound file header cut short, and plain text.
  const Case cases[] = {
      {"text.msi", "this is no package\r\n"},
      {"cut.msi", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(40, '\0')},
  };
  TestCd cd;
  for (const Case& c : cases) {
    cd.AddBytes(c.name, c.bytes);
    std::string problem;
    EXPECT_FALSE(ReadMsiPackage(cd.folder() + "/" + c.name, &problem).has_value()) << c.name;
    EXPECT_NE(problem.find("no Windows Installer package"), std::string::npos)
        << c.name << ": " << problem;
  }
  std::string problem;
  EXPECT_FALSE(ReadMsiPackage(cd.folder() + "/missing.msi", &problem).has_value());
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace cdcheck
