// The checking window's real controls under Wine: the system's folder and
// file listings, the places of the controls, and the report box.
#include "win32/ini_check_dialog.h"

#include <windows.h>

#include <string>

#include "win32/units.h"
#include "win32/window_views.h"
#include "wintest.h"

namespace {

using cdmenu::win32::Win32IniCheckView;
using wintest::Spit;

// Control ids of the window, in the order the design lists the controls.
constexpr int kDir1 = 102;
// GetDlgItem finds the controls by these numbers, so they must change together with the ids the
// window gives its controls.
constexpr int kLstIni = 107;
constexpr int kTxtCheckingStatus = 112;

// Joins the entries with "|", which no Windows file name can contain, so the entries stay
// distinct. LB_GETTEXT is not told the buffer's size; the buffer has to be large enough for the
// longest entry.
std::string ItemsOf(HWND list) {
  std::string items;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = {0};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items += std::string(i ? "|" : "") + text;
  }
  return items;
}

// The same joined form, read through the view's list interface instead of window messages.
std::string ItemsOf(cdmenu::IniCheckList& list) {
  std::string items;
  for (int i = 0; i < list.Count(); ++i) items += std::string(i ? "|" : "") + list.Item(i);
  return items;
}

WT_TEST(IniCheckListsShowTheFolderFilesOfThePatternAndItsSubfolders) {
  wintest::ScratchFolder dir;
  // Written out of order, and with a file of another kind, so that the expected list shows both
  // the sorting and the pattern at work.
  Spit(dir.path() + "\\b.ini", "");
  Spit(dir.path() + "\\A.ini", "");
  Spit(dir.path() + "\\c.txt", "");
  CreateDirectoryA((dir.path() + "\\sub").c_str(), nullptr);
  std::string read_only = dir.path() + "\\r.ini";  // as every file on a CD
  Spit(read_only, "");
  SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_READONLY);

  Win32IniCheckView view(GetModuleHandleA(nullptr));
  view.ShowFiles(dir.path() + "\\", "*.ini");
  // The folder was given with a closing backslash and comes back without it.
  WT_CHECK_EQ(view.FileFolder(), dir.path());
  WT_CHECK_EQ(ItemsOf(view.File1()), "A.ini|b.ini|r.ini");
  // This folder was never created; the list must become empty and not keep the three files from
  // before.
  view.ShowFiles(dir.path() + "\\makedisk\\", "*.ini");
  WT_CHECK_EQ(view.File1().Count(), 0);

  view.SetDirFolder(dir.path() + "\\");
  std::string folders = ItemsOf(GetDlgItem(view.window(), kDir1));
  WT_CHECK_EQ(folders.substr(0, dir.path().size()), dir.path());  // the open folder first
  // The list box marks folders with square brackets. Searching with the "|" in front makes sure
  // that the name begins an entry of its own.
  WT_CHECK(folders.find("|[sub]") != std::string::npos);
  WT_CHECK(folders.find("|[..]") != std::string::npos);
  WT_CHECK(folders.find("A.ini") == std::string::npos);

  view.lstINI().Add("b.ini");
  view.lstINI().Add("a.ini");  // kept in the order added
  WT_CHECK_EQ(ItemsOf(view.lstINI()), "b.ini|a.ini");
  // Indexes count from 0, so this takes out "b.ini", the first one added.
  view.lstINI().Remove(0);
  WT_CHECK_EQ(ItemsOf(view.lstINI()), "a.ini");
  // Windows refuses to delete a read-only file, so the attribute is taken off before the scratch
  // folder is done with.
  SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
}

WT_TEST(IniCheckWindowHasItsCaptionBorderAndPlacesInTwips) {
  Win32IniCheckView view(GetModuleHandleA(nullptr));
  view.SetSize(4845, 3570);
  double tpp = cdmenu::win32::ScreenTwipsPerPixel();
  HWND window = view.window();
  char caption[64] = {0};
  GetWindowTextA(window, caption, sizeof caption);
  WT_CHECK_EQ(std::string(caption), "INI file Check");
  LONG style = GetWindowLongA(window, GWL_STYLE);
  WT_CHECK((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);
  WT_CHECK((style & WS_SYSMENU) != 0);
  RECT outer;
  GetWindowRect(window, &outer);
  // The expected pixels are worked out from the screen's own ratio; at 15 twips to the pixel, 4845
  // gives 323.
  WT_CHECK_EQ(outer.right - outer.left, cdmenu::win32::TwipsToPixels(4845, tpp));
  WT_CHECK_EQ(outer.bottom - outer.top, cdmenu::win32::TwipsToPixels(3570, tpp));
  RECT list;
  HWND lst = GetDlgItem(window, kLstIni);
  GetWindowRect(lst, &list);
  // GetWindowRect answers in screen coordinates. The rectangle is passed as two points, its
  // corners, to be turned into the window's client coordinates, in which the design places are
  // given.
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&list), 2);
  WT_CHECK_EQ(list.left, cdmenu::win32::TwipsToPixels(2760, tpp));
  WT_CHECK_EQ(list.top, cdmenu::win32::TwipsToPixels(240, tpp));
  WT_CHECK_EQ(list.right - list.left, cdmenu::win32::TwipsToPixels(1935, tpp));
  WT_CHECK_EQ(list.bottom - list.top, cdmenu::win32::TwipsToPixels(2400, tpp));
  WT_CHECK((GetWindowLongA(lst, GWL_STYLE) & LBS_EXTENDEDSEL) != 0);
}

WT_TEST(IniCheckReportFollowsItsEndAndCopiesWithCtrlAAndCtrlC) {
  Win32IniCheckView view(GetModuleHandleA(nullptr));
  view.SetSize(4845, 6735);
  view.Show();
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    std::string line = "File checking OK->Pic=res\\" + std::to_string(i) + ".bmp";
    view.AppendReport(line);
    expected += line + "\r\n";
  }
  HWND box = GetDlgItem(view.window(), kTxtCheckingStatus);
  int length = GetWindowTextLengthA(box);
  // One character more than the text, for the closing null that GetWindowTextA writes; the resize
  // below drops it again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(box, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  WT_CHECK_EQ(text, expected);
  // Of the 200 lines, the first one in sight is beyond number 150, so the box has scrolled along
  // with the appended lines.
  WT_CHECK(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0) > 150);

  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit means that the key is down. This changes the key state the current thread sees,
  // so the box's handler finds Ctrl held although no key is pressed.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(box, WM_KEYDOWN, 'A', 0);
  // Starting values that differ from the expected selection, so a message left unanswered cannot
  // pass the checks.
  DWORD start = 1, end = 0;
  SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  WT_CHECK_EQ(start, 0u);
  WT_CHECK_EQ(end, static_cast<DWORD>(length));
  // Messages sent directly do not go through TranslateMessage, so no character follows a key by
  // itself and the control character 3 is sent as its own message.
  SendMessageA(box, WM_CHAR, 3, 0);  // Ctrl+C
  // Ctrl is released again, or later input on this thread would still see it held.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);

  std::string copied;
  if (OpenClipboard(nullptr)) {
    // The handle belongs to the clipboard, so it is unlocked after copying but never freed. If any
    // step fails, the string stays empty and the comparison below fails.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
        copied = chars;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
  }
  WT_CHECK_EQ(copied, expected);

  view.ClearReport();
  WT_CHECK_EQ(GetWindowTextLengthA(box), 0);
}

}  // namespace
