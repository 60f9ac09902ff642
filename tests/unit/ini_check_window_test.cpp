/*
 * Runs the window that gathers .ini files and checks them, with a fake view and a fake file system
 * in place of screen and disk. The window has the view list a folder, moves names from File1 to
 * lstINI as paths relative to the root, and writes results to the report; the tests then read the
 * view's fields. Open comes before the button handlers, because it fills the list they work on. A
 * table of cases at the end covers NewListEntries, which picks the names that are new to a list.
 */
#include "tools/ini_check_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "common/text.h"
#include "fakes/fake_files.h"
#include "fakes/fake_message_boxes.h"
#include "tools/ini_check_list.h"

namespace cdmenu {
namespace {

constexpr char kRoot[] = "D:\\CD\\";

// A list box held in memory. The selection is a set of indexes, not of names, so it is right only
// while it is kept in step with items.
class FakeList : public IniCheckList {
 public:
  std::vector<std::string> items;
  std::set<int> selected;

  int Count() const override { return static_cast<int>(items.size()); }
  std::string Item(int index) const override {
    return index >= 0 && index < Count() ? items[index] : "";
  }
  bool Selected(int index) const override { return selected.count(index) > 0; }
  void Add(const std::string& item) override { items.push_back(item); }
  // Items after the erased one move up by one, so their selected indexes must drop by one:
  // removing 1 with {1, 3} selected leaves {2}. Otherwise a caller that removes several selected
  // entries would hit the wrong ones. An index out of range changes nothing.
  void Remove(int index) override {
    if (index < 0 || index >= Count()) return;
    items.erase(items.begin() + index);
    std::set<int> moved;
    for (int s : selected) {
      if (s != index) moved.insert(s > index ? s - 1 : s);
    }
    selected = moved;
  }
  void Select(const std::string& item) {
    auto it = std::find(items.begin(), items.end(), item);
    // On failure this returns from Select alone, so no index past the end is stored, but the
    // calling test runs on.
    ASSERT_NE(it, items.end()) << item;
    selected.insert(static_cast<int>(it - items.begin()));
  }
};

// File1 lists the ".ini" files of the fake file system's folder, sorted.
class FakeView : public IniCheckView {
 public:
  // Holds a reference, so the file system must outlive the view; files added later show up at the
  // next ShowFiles.
  explicit FakeView(testing::FakeFileSystem& files) : files_(files) {}

  double width = 0, height = 0;
  std::string root_path, dir_folder, file_folder, report;
  bool visible = false;
  int shows = 0;
  FakeList files, entries;
  testing::FakeMessageBoxes boxes;

  void SetSize(double w, double h) override {
    width = w;
    height = h;
  }
  void SetRootPath(const std::string& text) override { root_path = text; }
  void SetDirFolder(const std::string& folder) override { dir_folder = folder; }
  void ShowFiles(const std::string& folder, const std::string& pattern) override {
    EXPECT_EQ(pattern, "*.ini");
    file_folder = folder;
    while (file_folder.size() > 3 && file_folder.back() == '\\') file_folder.pop_back();
    // A fresh list drops the selection along with the old names.
    files = FakeList();
    for (const auto& [path, content] : files_.files()) {
      std::string name = path.substr(path.find_last_of('\\') + 1);
      // Files in deeper folders are left out. The length is tested first because size() - 4 would
      // wrap around on a shorter name and substr would throw; a file named just ".ini" is left out
      // too.
      if (testing::ParentOf(path) == file_folder && ToLower(name).size() > 4 &&
          ToLower(name).substr(name.size() - 4) == ".ini") {
        files.items.push_back(name);
      }
    }
  }
  std::string FileFolder() const override { return file_folder; }
  IniCheckList& File1() override { return files; }
  IniCheckList& lstINI() override { return entries; }
  void ClearReport() override { report.clear(); }
  void AppendReport(const std::string& line) override { report += line + "\r\n"; }
  platform::MessageBoxes& message_boxes() override { return boxes; }
  void Show() override {
    visible = true;
    ++shows;
  }
  void Hide() override { visible = false; }

 private:
  testing::FakeFileSystem& files_;
};

class IniCheckWindowTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so fs must stay ahead of view, and root,
  // fs and view ahead of window. The files are added after the window exists, so it can find them
  // only by listing at Open.
  IniCheckWindowTest() : view(fs), window(view, fs, root) {
    fs.AddFile("D:\\CD\\autorun_64.ini", "RUN=TR2_64.ini\r\n");
    fs.AddFile("D:\\CD\\TR2_64.ini", "Pic=res\\a.bmp\r\n");
    fs.AddFile("D:\\CD\\readme.txt", "");
    fs.AddFile("D:\\CD\\res\\a.bmp", "BM");
  }

  std::string root = kRoot;
  testing::FakeFileSystem fs;
  FakeView view;
  IniCheckWindow window;
};

TEST_F(IniCheckWindowTest, LoadListsTheRootsFilesThenThoseOfMakedisk) {
  fs.AddFile("D:\\CD\\makedisk\\disk1.ini", "");
  fs.AddFile("D:\\CD\\makedisk\\notes.txt", "");
  window.Open();
  // Capital T sorts before small a, so TR2_64.ini leads. The makedisk file follows with its folder
  // in front, and the .txt files are left out.
  EXPECT_EQ(view.entries.items,
            (std::vector<std::string>{"TR2_64.ini", "autorun_64.ini", "makedisk\\disk1.ini"}));
  EXPECT_EQ(view.root_path, kRoot);
  EXPECT_EQ(view.dir_folder, kRoot);
  EXPECT_EQ(view.width, 4845);
  // This is the height before a check; running one raises it to 6735.
  EXPECT_EQ(view.height, 3570);
  EXPECT_TRUE(view.visible);
}

TEST_F(IniCheckWindowTest, ARootWithoutMakediskListsItsOwnFilesWithoutAMessage) {
  window.Open();
  EXPECT_EQ(view.entries.items, (std::vector<std::string>{"TR2_64.ini", "autorun_64.ini"}));
  EXPECT_TRUE(view.boxes.shown.empty());
}

TEST_F(IniCheckWindowTest, ExitHidesAndTheNextOpeningShowsTheSameListAndReport) {
  window.Open();
  window.cmdCheckAll_Click();
  const std::string report = view.report;
  // The extra entry shows whether the list survives: two files from the root plus this one make 3,
  // while a list filled again would have another size.
  view.entries.Add("extra.ini");
  window.cmdExit_Click();
  EXPECT_FALSE(view.visible);
  window.Open();
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.shows, 2);
  EXPECT_EQ(view.entries.items.size(), 3u);  // not listed again
  EXPECT_EQ(view.report, report);
  EXPECT_EQ(view.height, 6735);
}

TEST_F(IniCheckWindowTest, AddTakesTheSelectedFilesOfAnotherFolderOnce) {
  fs.AddFile("D:\\CD\\sub\\b.ini", "");
  fs.AddFile("D:\\CD\\sub\\c.ini", "");
  window.Open();
  window.Dir1_Change("D:\\CD\\sub");
  EXPECT_EQ(view.files.items, (std::vector<std::string>{"b.ini", "c.ini"}));
  view.files.Select("c.ini");
  window.cmdAdd_Click();
  // The second click must leave the list as the first made it. b.ini stays out because it was not
  // selected.
  window.cmdAdd_Click();
  EXPECT_EQ(view.entries.items,
            (std::vector<std::string>{"TR2_64.ini", "autorun_64.ini", "sub\\c.ini"}));
}

TEST_F(IniCheckWindowTest, RemoveDropsEverySelectedEntry) {
  fs.AddFile("D:\\CD\\makedisk\\disk1.ini", "");
  window.Open();
  // The selected indexes are 0 and 2. Removing 0 first turns 2 into 1, so the window has to cope
  // with indexes that shift as it removes.
  view.entries.Select("TR2_64.ini");
  view.entries.Select("makedisk\\disk1.ini");
  window.cmdRemove_Click();
  EXPECT_EQ(view.entries.items, (std::vector<std::string>{"autorun_64.ini"}));
}

TEST_F(IniCheckWindowTest, CheckClearsTheReportAndChecksTheSelectedEntriesInListOrder) {
  fs.AddFile("D:\\CD\\a.ini", "");
  fs.AddFile("D:\\CD\\b.ini", "");
  window.Open();
  view.report = "old report\r\n";
  // The list reads TR2_64, a, autorun_64, b, so these calls select 3, 0 and 1; the report must
  // still follow the list.
  view.entries.Select("b.ini");
  view.entries.Select("TR2_64.ini");
  view.entries.Select("a.ini");
  window.cmdCheck_Click();
  EXPECT_EQ(view.report.find("old report"), std::string::npos);
  std::vector<std::string> checked;
  // The marker is 10 characters long, and the name runs from there to the carriage return. The
  // search respects letter case, so the "End of checking->" lines do not match.
  for (size_t at = view.report.find("Checking->"); at != std::string::npos;
       at = view.report.find("Checking->", at + 1)) {
    checked.push_back(view.report.substr(at + 10, view.report.find('\r', at) - at - 10));
  }
  EXPECT_EQ(checked, (std::vector<std::string>{"TR2_64.ini", "a.ini", "b.ini"}));
  EXPECT_NE(view.report.find("File checking OK->Pic=res\\a.bmp\r\n"), std::string::npos);
  EXPECT_EQ(view.height, 6735);
}

TEST_F(IniCheckWindowTest, ChecksOnAnEmptySelectionOrListOnlySayWhatIsMissing) {
  window.Open();
  view.report = "old report\r\n";
  window.cmdCheck_Click();
  // An empty list, unlike an empty selection, gets its own message from the check of all entries.
  view.entries.items.clear();
  window.cmdCheckAll_Click();
  ASSERT_EQ(view.boxes.shown.size(), 2u);
  EXPECT_EQ(view.boxes.shown[0].text, "Please select .ini file(s) to check....");
  EXPECT_EQ(view.boxes.shown[1].text,
            "There are no .ini files in the list to check. Please add some .ini file(s) to "
            "check....");
  for (const auto& box : view.boxes.shown) {
    EXPECT_EQ(box.title, "Checking INI file....");
    EXPECT_EQ(box.style, static_cast<uint32_t>(platform::kMbOkOnly));
  }
  // The old report is cleared although nothing was checked, and the window keeps its lower height.
  EXPECT_EQ(view.report, "");
  EXPECT_EQ(view.height, 3570);
}

// One call of NewListEntries: listed is what the list already holds, names are files found in
// folder, and added is the expected result relative to root.
struct AddCase {
  const char* what;
  std::vector<std::string> listed;
  const char* root;
  const char* folder;
  std::vector<std::string> names;
  std::vector<std::string> added;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const AddCase& c, std::ostream* os) { *os << (c.what ? c.what : "(none)"); }

class NewListEntriesTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(NewListEntriesTest, Entries) {
  const AddCase& c = GetParam();
  // The call takes root last, unlike the order of the fields. Root and folder are both strings, so
  // a swap would still compile.
  EXPECT_EQ(NewListEntries(c.listed, c.folder, c.names, c.root), c.added) << c.what;
}

// D:\CD2 starts with the letters of D:\CD, so the comparison with the root must include the
// backslash. Folders outside the root add nothing, and a name repeated within one call is added
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewListEntriesTest,
    ::testing::Values(
        AddCase{"listed already", {"a.ini"}, "D:\\CD\\", "D:\\CD", {"a.ini"}, {}},
        AddCase{
            "subfolder", {"a.ini"}, "D:\\CD\\", "D:\\CD\\makedisk", {"a.ini"}, {"makedisk\\a.ini"}},
        AddCase{"twice in one go", {}, "D:\\CD\\", "D:\\CD", {"a.ini", "a.ini"}, {"a.ini"}},
        AddCase{"order kept", {}, "D:\\CD\\", "D:\\CD", {"b.ini", "a.ini"}, {"b.ini", "a.ini"}},
        AddCase{"drive root", {"a.ini"}, "D:\\", "D:\\", {"a.ini", "b.ini"}, {"b.ini"}},
        AddCase{"outside the root", {}, "D:\\CD\\", "C:\\Other", {"a.ini"}, {}},
        AddCase{"root's sibling", {}, "D:\\CD\\", "D:\\CD2", {"a.ini"}, {}},
        AddCase{"root in other case", {}, "D:\\CD\\", "d:\\cd\\sub", {"a.ini"}, {"sub\\a.ini"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs each to
      // be unique: "root's sibling" becomes root_s_sibling.
      std::string name = info.param.what;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace cdmenu
