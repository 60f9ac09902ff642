// The download window's parts against Wine's real windows: the close
// command switch on a real system menu, the progress strip and its Cancel
// button, and the removal of an unpack folder.
#include <windows.h>

#include "actions/close_command.h"
#include "win32/folder_tree.h"
#include "win32/progress_windows.h"
#include "win32/system_menu.h"
#include "wintest.h"

namespace {

using cdmenu::SetCloseCommandState;

UINT CloseState(HWND window, UINT id) {
  return GetMenuState(GetSystemMenu(window, FALSE), id, MF_BYCOMMAND);
}

WT_TEST(CloseCommandOffAndOnOnARealWindow) {
  cdmenu::win32::Win32ProgressWindows windows(GetModuleHandleA(nullptr));
  auto strip = windows.Create(0, "File Download Progress", 7605, 405);
  WT_CHECK(strip != nullptr);
  HWND window = reinterpret_cast<HWND>(strip->Handle());
  cdmenu::win32::Win32SystemMenu menu;

  WT_CHECK_EQ(SetCloseCommandState(menu, strip->Handle(), false), 0);
  WT_CHECK_EQ(CloseState(window, SC_CLOSE), static_cast<UINT>(-1));  // no close command
  WT_CHECK((CloseState(window, cdmenu::kCloseCommandOffId) & MF_GRAYED) != 0);
  WT_CHECK_EQ(SetCloseCommandState(menu, strip->Handle(), false), 0);  // nothing to change

  WT_CHECK_EQ(SetCloseCommandState(menu, strip->Handle(), true), 0);
  WT_CHECK_EQ(CloseState(window, SC_CLOSE) & (MF_GRAYED | MF_DISABLED), 0u);
  WT_CHECK_EQ(SetCloseCommandState(menu, 0, true), -1);

  // The strip's client area is the design's 7605 x 405 twips.
  RECT client;
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 507);
  WT_CHECK_EQ(client.bottom, 27);
}

WT_TEST(CancelButtonIsSeenByTheWork) {
  cdmenu::win32::Win32ProgressWindows windows(GetModuleHandleA(nullptr));
  auto strip = windows.Create(0, "File Download Progress", 7605, 405);
  HWND window = reinterpret_cast<HWND>(strip->Handle());
  strip->SetProgress(500, "1.0 MB of 2.0 MB");
  char text[64] = {};
  GetDlgItemTextA(window, 102, text, sizeof text);
  WT_CHECK_EQ(std::string(text), "1.0 MB of 2.0 MB");
  WT_CHECK(!strip->CancelRequested());
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
  WT_CHECK(strip->CancelRequested());
}

WT_TEST(FolderTreeRemovesEverythingBelow) {
  wintest::ScratchFolder dir;
  const std::string top = dir.path() + "\\lan";
  CreateDirectoryA(top.c_str(), nullptr);
  CreateDirectoryA((top + "\\sub").c_str(), nullptr);
  wintest::Spit(top + "\\Setup.exe", "MZ");
  wintest::Spit(top + "\\sub\\drv.inf", "inf");
  SetFileAttributesA((top + "\\sub\\drv.inf").c_str(), FILE_ATTRIBUTE_READONLY);
  cdmenu::win32::Win32FolderTree folders;
  WT_CHECK(folders.RemoveTree(top));
  WT_CHECK_EQ(GetFileAttributesA(top.c_str()), INVALID_FILE_ATTRIBUTES);
  WT_CHECK(folders.RemoveTree(top));  // missing: nothing to do
}

}  // namespace
