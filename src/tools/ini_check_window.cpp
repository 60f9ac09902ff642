/*
 * Drives the checking window through its view, which holds the lists and the report; the loaded
 * flag is the only state that changes here. The first opening fills lstINI from two folders, the
 * buttons then add or remove entries, and both check commands hand root plus entry to
 * checkINIFile, whose lines come back as the report.
 */
#include "tools/ini_check_window.h"

#include <vector>

#include "tools/ini_check_list.h"
#include "tools/ini_file_check.h"

namespace cdmenu {
namespace {

constexpr char kPattern[] = "*.ini";
constexpr char kMakeDisk[] = "makedisk\\";

std::vector<std::string> SelectedItems(IniCheckList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Selected(i)) items.push_back(list.Item(i));
  }
  return items;
}

std::vector<std::string> AllItems(IniCheckList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
  return items;
}

}  // namespace

void IniCheckWindow::Open() {
  if (!loaded_) Load();
  view_.Show();
}

void IniCheckWindow::Load() {
  // Keeps Open from loading again, which would append the found files to lstINI a second time.
  loaded_ = true;
  view_.SetSize(kIniCheckWidth, kIniCheckCollapsedHeight);
  view_.SetRootPath(app_root_);
  view_.SetDirFolder(app_root_);
  view_.ShowFiles(app_root_, kPattern);
  // Copies what File1 shows at this moment, so it must run before the next ShowFiles replaces
  // those names.
  AddListedFiles("");
  // A root without "makedisk" lists nothing here.
  view_.ShowFiles(app_root_ + kMakeDisk, kPattern);
  AddListedFiles(kMakeDisk);
}

void IniCheckWindow::AddListedFiles(const std::string& prefix) {
  for (const std::string& name : AllItems(view_.File1())) view_.lstINI().Add(prefix + name);
}

void IniCheckWindow::Dir1_Change(const std::string& folder) { view_.ShowFiles(folder, kPattern); }

void IniCheckWindow::cmdAdd_Click() {
  IniCheckList& list = view_.lstINI();
  for (const std::string& entry : NewListEntries(AllItems(list), view_.FileFolder(),
                                                 SelectedItems(view_.File1()), app_root_)) {
    list.Add(entry);
  }
}

void IniCheckWindow::cmdRemove_Click() {
  IniCheckList& list = view_.lstINI();
  // Runs backwards because a removal moves the later items down by one. With items 1 and 2
  // selected, a forward walk would remove 1, find the other now at 1, and step past it to 2.
  for (int i = list.Count() - 1; i >= 0; --i) {
    if (list.Selected(i)) list.Remove(i);
  }
}

void IniCheckWindow::cmdCheck_Click() {
  view_.ClearReport();
  std::vector<std::string> entries = SelectedItems(view_.lstINI());
  if (entries.empty()) {
    view_.message_boxes().Show("Please select .ini file(s) to check....", platform::kMbOkOnly,
                               kIniCheckTitle);
    return;
  }
  CheckEntries(entries);
}

void IniCheckWindow::cmdCheckAll_Click() {
  view_.ClearReport();
  std::vector<std::string> entries = AllItems(view_.lstINI());
  if (entries.empty()) {
    view_.message_boxes().Show(
        "There are no .ini files in the list to check. Please add some .ini file(s) to check....",
        platform::kMbOkOnly, kIniCheckTitle);
    return;
  }
  CheckEntries(entries);
}

void IniCheckWindow::CheckEntries(const std::vector<std::string>& entries) {
  // Uncovers the report; the window stays this tall afterwards, since only Load sets the collapsed
  // height.
  view_.SetSize(kIniCheckWidth, kIniCheckExpandedHeight);
  // Lives just for this loop: it refers to the file system and message boxes, and its callback
  // uses this window.
  IniCheckContext context{files_, view_.message_boxes(), app_root_,
                          [this](const std::string& line) { view_.AppendReport(line); }};
  for (const std::string& entry : entries) checkINIFile(app_root_ + entry, context);
}

void IniCheckWindow::cmdExit_Click() { view_.Hide(); }

}  // namespace cdmenu
