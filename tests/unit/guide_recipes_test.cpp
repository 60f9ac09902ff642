// The recipes of the authors' guide, run as the guide writes them: each
// block of its "Recipes" section that begins with "; <file name>" is put on
// a CD (blocks of one name joined), and the menu the program makes of it on
// the systems each recipe speaks of is held to what the recipe promises.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app_fixture.h"
#include "headless/os_versions.h"

namespace cdmenu {
namespace {

using Blocks = std::map<std::string, std::string>;  // file name -> lines (CR LF)

std::string GuideText() {
  std::ifstream in(CDMENU_GUIDE_PATH, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The blocks of the recipe under the heading `title` ("### " + title) in the
// "## Recipes" section.
Blocks RecipeBlocks(const std::string& title) {
  const std::string guide = GuideText();
  const size_t section = guide.find("\n## Recipes\n");
  if (section == std::string::npos) return {};
  const size_t start = guide.find("\n### " + title + "\n", section);
  if (start == std::string::npos) return {};
  size_t end = guide.find("\n### ", start + 1);
  const size_t next_section = guide.find("\n## ", start + 1);
  if (end == std::string::npos || (next_section != std::string::npos && next_section < end)) {
    end = next_section;
  }
  const std::string recipe = guide.substr(start, end - start);
  Blocks blocks;
  for (size_t at = recipe.find("\n```\n"); at != std::string::npos;
       at = recipe.find("\n```\n", at + 1)) {
    const size_t body = at + 5;
    const size_t close = recipe.find("\n```", body);
    if (close == std::string::npos) break;
    std::istringstream lines(recipe.substr(body, close - body + 1));
    std::string line;
    std::getline(lines, line);
    if (line.rfind("; ", 0) != 0) {
      at = close + 1;
      continue;
    }
    std::string& file = blocks[line.substr(2)];
    file += line + "\r\n";
    while (std::getline(lines, line)) file += line + "\r\n";
    at = close + 1;
  }
  return blocks;
}

// A copy of the program on `os` with the board K4TM6 and the log on.
struct Machine : testing::AppCopy {
  explicit Machine(const std::string& os) {
    headless::OsVersionLibrary library(os);
    fake.version_library = library;
    library.WriteSystemValues(&fake.registry);
    SetModel("K4TM6");
    SetFlags("3");
    fake.files.AddFile("D:\\licence.txt", "Terms\r\n");
    AnswerAgreement("Accept");
  }
  void Put(const Blocks& blocks, const std::string& menu_head = "") {
    for (const auto& [name, lines] : blocks) {
      const std::string file = name == "menu file" ? "autorun.ini" : name;
      fake.files.AddFile("D:\\" + file, (name == "menu file" ? menu_head : "") + lines);
    }
  }
  forms::Control* Element(const std::string& kind, int index) {
    return main.form.Find(kind, index);
  }
};

// A dialog for every system the recipes speak of.
constexpr char kDialog[] =
    "[Dialog_1]\r\nCaption=Drivers\r\nSupportOS=WIN2K,WIN7,WIN10,WIN2K8\r\n"
    "SupportMBModel=K4TM6\r\nWidth=8520\r\nHeight=6135\r\n";

TEST(GuideRecipes, ACaptionPerSystemBesideAPictureButton) {
  const Blocks blocks = RecipeBlocks("A caption per system beside a picture button");
  ASSERT_EQ(blocks.count("menu file"), 1u) << "the recipe is gone from the guide";
  for (const auto& [os, caption] : {std::pair<std::string, std::string>{"WIN7", "for Windows 7"},
                                    {"WIN10", "for Windows 10"}}) {
    SCOPED_TRACE(os);
    Machine machine(os);
    machine.Put(blocks, kDialog);
    ASSERT_TRUE(machine.Load()) << machine.Log();
    const forms::Control* label = machine.Element("lblText", 1);
    const forms::Control* button = machine.Element("cmdButton", 1);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(label->visible());
    EXPECT_NE(label->caption().find(caption), std::string::npos) << label->caption();
    EXPECT_TRUE(button->visible());
    EXPECT_TRUE(button->enabled());
    // Beside the button: on its row, right of it.
    EXPECT_GE(label->left(), button->left() + button->width());
    EXPECT_LT(label->top(), button->top() + button->height());
  }
}

TEST(GuideRecipes, AnItemOnlyWhereARegistryKeyIs) {
  const Blocks blocks = RecipeBlocks("An item only where a registry key is");
  ASSERT_EQ(blocks.count("menu file"), 1u) << "the recipe is gone from the guide";
  // The same condition on a button keeps the button on the window, greyed:
  // the reason the recipe takes a picture.
  std::string as_button = blocks.at("menu file");
  as_button.replace(as_button.find("[Picture_1]"), 11, "[Button_1]\r\nEnabled=1");
  for (bool key : {true, false}) {
    SCOPED_TRACE(key ? "key there" : "no key");
    Machine machine("WIN10");
    if (key) {
      machine.fake.registry.SetString(platform::kHkeyLocalMachine,
                                      "SOFTWARE\\Quentarbix\\Agent\\Settings", "Level", "1");
    }
    machine.Put(blocks, kDialog);
    ASSERT_TRUE(machine.Load()) << machine.Log();
    const forms::Control* picture = machine.Element("picLogo", 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->visible(), key);

    Machine greyed("WIN10");
    if (key) {
      greyed.fake.registry.SetString(platform::kHkeyLocalMachine,
                                     "SOFTWARE\\Quentarbix\\Agent\\Settings", "Level", "1");
    }
    greyed.fake.files.AddFile("D:\\autorun.ini", kDialog + as_button);
    ASSERT_TRUE(greyed.Load()) << greyed.Log();
    const forms::Control* button = greyed.Element("cmdButton", 1);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(button->enabled(), key);
  }
}

TEST(GuideRecipes, KeepingWindows2000OutOfAServerMenu) {
  const Blocks blocks = RecipeBlocks("Keeping Windows 2000 out of a WIN2K8 menu");
  ASSERT_EQ(blocks.count("autorun_64.ini"), 1u) << "the recipe is gone from the guide";
  ASSERT_EQ(blocks.count("win2k_64.ini"), 1u);
  const std::string server_menu =
      "[Dialog_1]\r\nCaption=Server drivers\r\nSupportOS=WIN2K8,WIN2K8R2\r\n"
      "SupportMBModel=K4TM6\r\nWidth=8520\r\nHeight=6135\r\n"
      "[Button_1]\r\nSupportOS=WIN2K8,WIN2K8R2\r\nEnabled=1\r\nVisible=1\r\nActionType=EXE\r\n"
      "ActionFile=drivers\\setup.exe\r\nLeft=2880\r\nTop=780\r\nWidth=615\r\nHeight=615\r\n";
  const struct {
    const char* os;
    bool recipe;  // the master file of the recipe, else its second chipset alone
    const char* caption;
    bool server_button;
  } cases[] = {
      // Without the recipe, Windows 2000 gets the server menu: WIN2K is in "WIN2K8".
      {"WIN2K", false, "QUENTARBIX   Server drivers", true},
      {"WIN2K", true, "QUENTARBIX   Not for Windows 2000", false},
      {"WIN2K8", true, "QUENTARBIX   Server drivers", true},
      {"WIN2K8R2", true, "QUENTARBIX   Server drivers", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.os) + (c.recipe ? " with the recipe" : " without"));
    Machine machine(c.os);
    machine.Put(blocks);
    machine.fake.files.AddFile("D:\\menu_64.ini", server_menu);
    if (!c.recipe) {
      std::string master = blocks.at("autorun_64.ini");
      const size_t first = master.find("[Chipset_1]");
      const size_t second = master.find("[Chipset_2]");
      ASSERT_NE(second, std::string::npos);
      master.erase(first, second - first);
      machine.fake.files.AddFile("D:\\autorun_64.ini", master);
    }
    ASSERT_TRUE(machine.Load()) << StartupEndingName(machine.ending) << machine.Log();
    EXPECT_EQ(machine.facts().os, c.os);
    EXPECT_EQ(machine.main.form.caption(), c.caption);
    const forms::Control* button = machine.Element("cmdButton", 1);
    EXPECT_EQ(button != nullptr && button->visible() && button->enabled(), c.server_button);
    const forms::Control* label = machine.Element("lblText", 1);
    EXPECT_EQ(label != nullptr && label->visible(), !c.server_button);
  }
}

}  // namespace
}  // namespace cdmenu
