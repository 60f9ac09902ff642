// fomINICheck: the configuration checking window. The author picks
// configuration files of the application root (and of its "makedisk" folder)
// and the window reports, line by line, the files they name that are missing.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/ini_check_view.h"

namespace cdmenu {

inline constexpr char kIniCheckCaption[] = "INI file Check";
inline constexpr double kIniCheckWidth = 4845;            // twips
inline constexpr double kIniCheckCollapsedHeight = 3570;  // the report below the line is hidden
inline constexpr double kIniCheckExpandedHeight = 6735;

class IniCheckWindow {
 public:
  // `app_root` is read at the first opening; it must outlive the window.
  IniCheckWindow(IniCheckView& view, platform::FileSystem& files, const std::string& app_root)
      : view_(view), files_(files), app_root_(app_root) {}

  // cmdINICheck_Click: the first call loads the window (lists the files of
  // the root, then those of "makedisk"); every call shows it without making
  // it modal and brings it to the front, with its list and report as they were.
  void Open();

  // Folder change in Dir1: File1 lists the new folder.
  void Dir1_Change(const std::string& folder);
  // ">>": the selected files of File1 not yet listed are added to lstINI.
  void cmdAdd_Click();
  // "<<": the selected entries leave lstINI.
  void cmdRemove_Click();
  // "Check": the report of every selected entry, in list order.
  void cmdCheck_Click();
  // "Check All": the report of every entry, in list order.
  void cmdCheckAll_Click();
  // "Exit" (and the close button): hides the window; nothing is forgotten.
  void cmdExit_Click();

  bool loaded() const { return loaded_; }

 private:
  void Load();
  void AddListedFiles(const std::string& prefix);
  void CheckEntries(const std::vector<std::string>& entries);

  IniCheckView& view_;
  platform::FileSystem& files_;
  const std::string& app_root_;
  bool loaded_ = false;
};

}  // namespace cdmenu
