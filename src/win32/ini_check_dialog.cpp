/*
 * Builds the window where files are picked from a folder, gathered in a list and checked, with a
 * report below. Notifications from the controls travel from WindowProc through Handle and
 * OnCommand to the logic object, while the view's other methods fill the lists, the path box and
 * the report. dir_folder_ holds the folder the left list shows, and a double click there is
 * resolved against it. Clicks have no effect until set_logic has been called; ConnectIniChecking
 * does that when it makes the window on first use.
 */
#include "win32/ini_check_dialog.h"

#include <commctrl.h>

#include <vector>

#include "tools/ini_check_list.h"
#include "win32/ansi_paths.h"
#include "win32/control_font.h"
#include "win32/units.h"
#include "win32/window_barrier.h"
#include "win32/window_class.h"
#include "win32/window_dpi.h"
#include "win32/window_subclass.h"
#include "win32/window_views.h"

namespace cdmenu::win32 {
namespace {

// kDesign gives these ids to the child windows; WM_COMMAND brings them back in its low word, and
// OnCommand chooses by them.
enum ControlId : int {
  kLabel2 = 100,
  kTxtRootPath,
  kDir1,
  kFile1,
  kCmdAdd,
  kCmdRemove,
  kLabel1,
  kLstIni,
  kCmdExit,
  kCmdCheck,
  kCmdCheckAll,
  kLine1,
  kTxtCheckingStatus,
};

// There is no sizing border, which suits a layout made once. WS_CLIPCHILDREN keeps the window's
// background from being painted over the controls.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// LBS_NOTIFY makes a list box report double clicks, which Dir1 depends on. LBS_NOINTEGRALHEIGHT
// keeps the designed height instead of trimming it to whole lines.
constexpr DWORD kListStyle =
    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
constexpr UINT_PTR kSubclassId = 1;
// What the folder list lists: subfolders, the parent ("[..]") and drives.
constexpr UINT kFolderListing = DDL_DIRECTORY | DDL_EXCLUSIVE | DDL_DRIVES;
// What the file list lists: plain, archived and read-only files (a CD's are).
constexpr UINT kFileListing = DDL_READWRITE | DDL_ARCHIVE | DDL_READONLY;

// One child window. Twips are 1440 to the inch, so at 96 DPI (15 twips per pixel) a width of 2655
// becomes 177 pixels.
struct ControlDesign {
  int id;
  const char* window_class;
  const char* text;
  DWORD style;
  DWORD ex_style;
  double left, top, width, height;  // twips
};

// The folder and file lists are sorted; kLstIni has no LBS_SORT and so keeps the order in which
// files were added. It alone allows several items to be selected.
const ControlDesign kDesign[] = {
    {kLabel2, "STATIC", "Root path:", 0, 0, 0, 0, 2655, 255},
    {kTxtRootPath, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY | WS_HSCROLL,
     WS_EX_CLIENTEDGE, 0, 240, 2655, 285},
    {kDir1, "LISTBOX", "", kListStyle | LBS_SORT, WS_EX_CLIENTEDGE, 0, 600, 2415, 990},
    {kFile1, "LISTBOX", "", kListStyle | LBS_SORT, WS_EX_CLIENTEDGE, 0, 1680, 2415, 1455},
    {kCmdAdd, "BUTTON", ">>", WS_TABSTOP | BS_PUSHBUTTON, 0, 2400, 840, 375, 735},
    {kCmdRemove, "BUTTON", "<<", WS_TABSTOP | BS_PUSHBUTTON, 0, 2400, 1680, 375, 735},
    {kLabel1, "STATIC", "File(s) to be checked:", 0, 0, 2760, 0, 1935, 255},
    {kLstIni, "LISTBOX", "", kListStyle | LBS_EXTENDEDSEL, WS_EX_CLIENTEDGE, 2760, 240, 1935, 2400},
    {kCmdExit, "BUTTON", "Exit", WS_TABSTOP | BS_PUSHBUTTON, 0, 2520, 2760, 495, 375},
    {kCmdCheck, "BUTTON", "Check", WS_TABSTOP | BS_PUSHBUTTON, 0, 3120, 2760, 615, 375},
    {kCmdCheckAll, "BUTTON", "Check All", WS_TABSTOP | BS_PUSHBUTTON, 0, 3840, 2760, 855, 375},
    {kLine1, "STATIC", "", SS_ETCHEDHORZ, 0, 0, 3240, 4680, 30},
    {kTxtCheckingStatus, "EDIT", "",
     WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
         WS_HSCROLL,
     WS_EX_CLIENTEDGE, 0, 3360, 4695, 2895},
};

// A folder as the lists keep it: without a trailing backslash, except a
// drive root's.
std::string FolderForm(std::string folder) {
  // "C:\Menu\" becomes "C:\Menu", while "C:\" is stopped by the three-character test and stays. A
  // lone backslash is kept too.
  while (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':')) {
    folder.pop_back();
  }
  // A bare "C:" would mean the drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

// The parent of a folder; a drive root is its own parent.
std::string ParentFolder(const std::string& folder) {
  size_t slash = folder.find_last_of('\\');
  // "C:\Menu\Sub" is cut to "C:\Menu\", which FolderForm turns into "C:\Menu"; from "C:\Menu" the
  // result is "C:\". A name without a backslash comes back unchanged.
  if (slash == std::string::npos || folder.size() <= 3) return folder;
  return FolderForm(folder.substr(0, slash + 1));
}

// Ctrl+A selects the whole text of a text box (Ctrl+C copies it natively).
LRESULT CALLBACK TextBoxProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR) {
  switch (message) {
    case WM_KEYDOWN:
      // A negative key state means that the key is down.
      if (wparam == 'A' && GetKeyState(VK_CONTROL) < 0) {
        SendMessageA(window, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == 1) return 0;  // Ctrl+A's character: no beep
      break;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window gets, so the subclass comes off here. The
      // message still goes on to the box's own procedure below.
      RemoveSubclass(window, &TextBoxProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclass(window, message, wparam, lparam);
}

// Adds the entries of a wildcard path (LB_DIR) to a list box; a folder the
// ANSI code page cannot name is listed through the wide-character message.
void ListDirectory(HWND list, UINT kinds, const std::string& wildcard_path) {
  // LB_DIR adds to what the list already holds, so callers empty the list first.
  WideText wide;
  if (TrueName(wildcard_path, &wide)) {
    SendMessageW(list, LB_DIR, kinds, reinterpret_cast<LPARAM>(wide.data()));
  } else {
    SendMessageA(list, LB_DIR, kinds, reinterpret_cast<LPARAM>(wildcard_path.c_str()));
  }
}

}  // namespace

int Win32ListBox::Count() const {
  // An error counts as an empty list, so that a loop up to the count does nothing.
  LRESULT count = SendMessageA(window_, LB_GETCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::string Win32ListBox::Item(int index) const {
  // The reported length leaves out the closing null, hence the extra byte in the buffer. It may
  // also exceed the real length, so the string is built from what LB_GETTEXT says it copied. A bad
  // index gives an empty string.
  LRESULT length = SendMessageA(window_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return "";
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendMessageA(window_, LB_GETTEXT, static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(text.data()));
  if (copied == LB_ERR) return "";
  return std::string(text.data(), static_cast<size_t>(copied));
}

bool Win32ListBox::Selected(int index) const {
  // LB_GETSEL gives a negative value for a bad index, so comparing with 0 makes that "not
  // selected".
  return SendMessageA(window_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void Win32ListBox::Add(const std::string& item) {
  SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void Win32ListBox::Remove(int index) {
  // Later items move up by one, so a caller removing several must go from the highest index down.
  SendMessageA(window_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

Win32IniCheckView::Win32IniCheckView(HINSTANCE instance)
    : instance_(instance), twips_per_pixel_(ScreenTwipsPerPixel()) {
  SystemDpiScope system_dpi;  // laid out once, in the screen's pixels
  // The class must exist before the window is created. A system colour's index plus one may stand
  // in for a background brush.
  RegisterProgramWindowClass(instance, kIniCheckWindowClass, &Win32IniCheckView::WindowProc,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  // The last argument, this, reaches WindowProc with WM_NCCREATE. Messages already arrive during
  // this call, while window_ is still empty and no control exists. The window starts hidden and
  // without a size; SetSize and Show supply both.
  window_.reset(CreateWindowExA(0, kIniCheckWindowClass, kIniCheckCaption, kWindowStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance,
                                this));
  forms::Font font;  // the toolkit's default: MS Sans Serif 8.25
  // Must come before CreateControls, which hands this font to every control. The controls do not
  // own it, so it has to live as long as they do.
  font_.reset(CreateControlFont(font, ScreenDpi()));
  CreateControls();
  boxes_.set_owner(window_.get());
}

Win32IniCheckView::~Win32IniCheckView() {
  // Messages of the closing window must not reach a half-destroyed view.
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  // Destroyed here rather than with the members, so that the font the controls use still exists
  // while they close.
  window_.reset();
}

void Win32IniCheckView::CreateControls() {
  for (const ControlDesign& design : kDesign) {
    // The etched line is always 2 pixels high, whatever its 30 twips would come to. For a child
    // window the menu argument carries the control's id.
    HWND child = CreateWindowExA(
        design.ex_style, design.window_class, design.text, WS_CHILD | WS_VISIBLE | design.style,
        TwipsToPixels(design.left, twips_per_pixel_), TwipsToPixels(design.top, twips_per_pixel_),
        TwipsToPixels(design.width, twips_per_pixel_),
        design.id == kLine1 ? 2 : TwipsToPixels(design.height, twips_per_pixel_), window_.get(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance_, nullptr);
    if (!child) continue;
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // Comparing with a std::string compares the characters; two plain literals would be compared
    // by address.
    if (design.window_class == std::string("EDIT")) {
      SetSubclass(child, &TextBoxProc, kSubclassId, 0);
    }
  }
  // The report may grow well beyond an edit box's usual limit.
  SendMessageA(Child(kTxtCheckingStatus), EM_SETLIMITTEXT, 0, 0);
  // Has to follow the loop, since the list wrappers need windows that exist.
  file1_.set_window(Child(kFile1));
  lst_ini_.set_window(Child(kLstIni));
}

void Win32IniCheckView::SetSize(double width, double height) {
  // This sets the outer size, with caption and borders, not that of the client area.
  SetWindowPos(window_.get(), nullptr, 0, 0, TwipsToPixels(width, twips_per_pixel_),
               TwipsToPixels(height, twips_per_pixel_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32IniCheckView::SetRootPath(const std::string& text) {
  SetWindowTextA(Child(kTxtRootPath), text.c_str());
}

void Win32IniCheckView::SetDirFolder(const std::string& folder) {
  HWND list = Child(kDir1);
  std::string shown = FolderForm(folder);
  std::string wildcard_path = PathInFolder(shown, "*.*");
  // Drawing is off while the list is emptied and refilled, so the steps do not flicker. Turning it
  // on again does not repaint what changed, hence the InvalidateRect below.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  ListDirectory(list, kFolderListing, wildcard_path);
  // The open folder heads the list, chosen, as the toolkit's folder list shows it.
  SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  // LB_INSERTSTRING ignores the list's sorting, so the open folder is sure to be at index 0.
  // EnterDir1Item relies on that.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  dir_folder_ = shown;
}

void Win32IniCheckView::ShowFiles(const std::string& folder, const std::string& pattern) {
  HWND list = Child(kFile1);
  // Kept in the same form as dir_folder_, without a trailing backslash except for a drive root.
  file_folder_ = FolderForm(folder);
  std::string wildcard_path = PathInFolder(file_folder_, pattern);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // A folder that does not exist lists nothing (LB_ERR).
  ListDirectory(list, kFileListing, wildcard_path);
}

void Win32IniCheckView::ClearReport() { SetWindowTextA(Child(kTxtCheckingStatus), ""); }

void Win32IniCheckView::AppendReport(const std::string& line) {
  HWND box = Child(kTxtCheckingStatus);
  std::string text = line + "\r\n";
  // An empty selection at the end of the text turns EM_REPLACESEL into an append. Its FALSE leaves
  // the change out of the box's undo.
  LRESULT length = SendMessageA(box, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(length), length);
  SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  // The newest line stays in sight.
  SendMessageA(box, EM_SCROLLCARET, 0, 0);
  // Paints now, so that lines show up one by one even when the caller adds many without returning
  // to the message loop.
  UpdateWindow(box);
}

void Win32IniCheckView::Show() {
  HWND window = window_.get();
  // Shows a hidden window and restores a minimized one; the next two calls bring forward a window
  // that is already open behind others.
  ShowWindow(window, SW_SHOWNORMAL);
  BringWindowToTop(window);
  SetForegroundWindow(window);
}

void Win32IniCheckView::Hide() { ShowWindow(window_.get(), SW_HIDE); }

// A double click on an entry of Dir1 opens that folder: "[..]" the parent,
// "[-d-]" a drive, "[name]" a subfolder.
void Win32IniCheckView::EnterDir1Item() {
  HWND list = Child(kDir1);
  LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // Index 0 is the folder already open, so there is nowhere to go.
  if (index == LB_ERR || index == 0) return;
  Win32ListBox folders;
  folders.set_window(list);
  std::string item = folders.Item(static_cast<int>(index));
  // Folders and drives are listed in brackets; three characters are the least that leave a name
  // between them.
  if (item.size() < 3 || item.front() != '[' || item.back() != ']') return;
  std::string name = item.substr(1, item.size() - 2);
  std::string target;
  if (name == "..") {
    target = ParentFolder(dir_folder_);
  } else if (name.size() == 3 && name.front() == '-' && name.back() == '-') {
    // "[-c-]" has become "-c-" here, whose middle character gives "c:\" as the target.
    target = std::string(1, name[1]) + ":\\";
  } else {
    target = PathInFolder(dir_folder_, name);
  }
  SetDirFolder(target);
  // The logic hears of the change after the list shows it, and gets the folder in its final form.
  // SetDirFolder does not report by itself, so a call to it from elsewhere raises no change event.
  if (logic_) logic_->Dir1_Change(dir_folder_);
}

void Win32IniCheckView::OnCommand(int id, WORD code) {
  if (!logic_) return;
  switch (id) {
    case kCmdAdd:
      if (code == BN_CLICKED) logic_->cmdAdd_Click();
      break;
    case kCmdRemove:
      if (code == BN_CLICKED) logic_->cmdRemove_Click();
      break;
    case kCmdCheck:
      if (code == BN_CLICKED) logic_->cmdCheck_Click();
      break;
    case kCmdCheckAll:
      if (code == BN_CLICKED) logic_->cmdCheckAll_Click();
      break;
    case kCmdExit:
      if (code == BN_CLICKED) logic_->cmdExit_Click();
      break;
    case kDir1:
      // A single click just moves the selection.
      if (code == LBN_DBLCLK) EnterDir1Item();
      break;
    default:
      break;
  }
}

LRESULT CALLBACK Win32IniCheckView::WindowProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  // The pointer given to CreateWindowExA is stored here, so later messages find their view.
  // Messages that come before this one, or after the destructor has cleared the pointer, get the
  // default handling.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<Win32IniCheckView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  auto unhandled = [&] { return DefWindowProcA(window, message, wparam, lparam); };
  if (!view) return unhandled();
  return WindowBarrier(
      "the checking window's procedure",
      [&] { return view->Handle(window, message, wparam, lparam); }, unhandled);
}

LRESULT Win32IniCheckView::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // A control's notification carries its window in lparam; menu and accelerator commands have
      // 0 there and go to the default handling.
      if (lparam != 0) {
        OnCommand(LOWORD(wparam), HIWORD(wparam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // The read-only text boxes stay white; labels keep the window's colour.
      HWND child = reinterpret_cast<HWND>(lparam);
      // Read-only edit boxes ask for their colours with the same message as labels, so the id has
      // to tell them apart.
      int id = GetDlgCtrlID(child);
      if (id == kTxtRootPath || id == kTxtCheckingStatus) {
        // The background colour fills behind the letters and the returned brush fills the rest of
        // the box; both must match. The brush belongs to the system and is not deleted.
        SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    }
    case WM_CLOSE:
      // The close button hides the window as "Exit" does.
      if (logic_) {
        logic_->cmdExit_Click();
      } else {
        Hide();
      }
      // Returning without DefWindowProcA keeps the window from being destroyed, so it can be shown
      // again with its contents.
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void ConnectIniChecking(MainForm& main, HINSTANCE instance) {
  struct Checking {
    Checking(HINSTANCE instance, platform::FileSystem& files, const std::string& app_root)
        : view(instance), window(view, files, app_root) {
      view.set_logic(&window);
    }
    // Must stay declared before window, whose constructor receives it: members are made in this
    // order and destroyed in reverse.
    Win32IniCheckView view;
    IniCheckWindow window;
  };
  // The outer shared pointer lets the handler be copied, with all copies using the same window.
  auto checking = std::make_shared<std::unique_ptr<Checking>>();
  // The first click makes the window and later clicks open the same one again. The main form is
  // held by reference and must outlive this handler.
  main.cmdINICheck_Click = [checking, &main, instance] {
    if (!*checking) {
      *checking = std::make_unique<Checking>(instance, main.services.platform.files, main.menu.facts().app_root);
    }
    (*checking)->window.Open();
  };
}

}  // namespace cdmenu::win32
