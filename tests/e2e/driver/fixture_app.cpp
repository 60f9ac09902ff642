// A small window for testing cdtest on its own: a few controls whose effects
// show up in a status label, so that a test can tell what was clicked.
//
//   fixture_app.exe [TITLE]      (default title "Driver Fixture")
//
// Layout (client coordinates of the main window, 420 x 260):
//   101 "&Show Message"  push button (12,12) 140x28: Yes/No message box
//                        "Fixture Question"; the answer goes to the status
//   102 "Enable extras"  auto check box (12,52) 160x20
//   103 "Count"          push button (12,84) 100x26: "Clicks: N"
//   104 "Status: ready"  label (12,124) 300x20, the last event
//   105 "Disabled"       disabled push button (12,156) 100x26
//   106 "Hidden label"   hidden label (12,190) 120x20
//   107 "Mouse: none"    label (12,220) 300x20: "Mouse: X,Y" on mouse moves
//   200 panel            child window (240,12) 160x100 holding
//   201 "Inner"          push button (10,10) 80x24 in the panel: "Inner clicked"
// Closing the window ends the program with exit code 3.
#include <windows.h>

#include <cstdio>

namespace {

const int kClientWidth = 420;
const int kClientHeight = 260;
const int kExitCode = 3;

enum ControlId {
  kShowMessage = 101,
  kExtras = 102,
  kCount = 103,
  kStatus = 104,
  kDisabled = 105,
  kHidden = 106,
  kMouse = 107,
  kPanel = 200,
  kInner = 201,
};

HWND g_main = nullptr;
int g_clicks = 0;

void SetStatus(const char* text) { SetDlgItemTextA(g_main, kStatus, text); }

HWND AddControl(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w,
                int h, int id) {
  HWND control = CreateWindowExA(0, cls, text, WS_CHILD | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  return control;
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == kInner && HIWORD(wparam) == BN_CLICKED) {
    SetStatus("Inner clicked");
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void OnCommand(HWND hwnd, int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case kShowMessage: {
      SetStatus("Asking");
      int answer = MessageBoxA(hwnd, "Continue with the test?\r\nSecond line.", "Fixture Question",
                               MB_YESNO | MB_ICONQUESTION);
      SetStatus(answer == IDYES ? "Answer: Yes" : answer == IDNO ? "Answer: No" : "Answer: other");
      break;
    }
    case kExtras:
      SetStatus(IsDlgButtonChecked(hwnd, kExtras) == BST_CHECKED ? "Extras: on" : "Extras: off");
      break;
    case kCount: {
      char text[32];
      std::snprintf(text, sizeof(text), "Clicks: %d", ++g_clicks);
      SetStatus(text);
      break;
    }
    case kDisabled:
      SetStatus("Disabled clicked");
      break;
    default:
      break;
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      g_main = hwnd;
      AddControl(hwnd, "BUTTON", "&Show Message", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 12, 12,
                 140, 28, kShowMessage);
      AddControl(hwnd, "BUTTON", "Enable extras", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 52,
                 160, 20, kExtras);
      AddControl(hwnd, "BUTTON", "Count", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 12, 84, 100, 26,
                 kCount);
      AddControl(hwnd, "STATIC", "Status: ready", WS_VISIBLE | SS_LEFT, 12, 124, 300, 20, kStatus);
      AddControl(hwnd, "BUTTON", "Disabled", WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON,
                 12, 156, 100, 26, kDisabled);
      AddControl(hwnd, "STATIC", "Hidden label", SS_LEFT, 12, 190, 120, 20, kHidden);
      AddControl(hwnd, "STATIC", "Mouse: none", WS_VISIBLE | SS_LEFT, 12, 220, 300, 20, kMouse);
      HWND panel =
          CreateWindowExA(WS_EX_CONTROLPARENT, "CdTestPanel", "", WS_CHILD | WS_VISIBLE, 240, 12,
                          160, 100, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPanel)),
                          GetModuleHandleA(nullptr), nullptr);
      AddControl(panel, "BUTTON", "Inner", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, 80, 24,
                 kInner);
      return 0;
    }
    case WM_MOUSEMOVE: {
      char text[48];
      std::snprintf(text, sizeof(text), "Mouse: %d,%d", static_cast<short>(LOWORD(lparam)),
                    static_cast<short>(HIWORD(lparam)));
      SetDlgItemTextA(hwnd, kMouse, text);
      return 0;
    }
    case WM_COMMAND:
      OnCommand(hwnd, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kExitCode);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
  const char* title =
      (command_line != nullptr && *command_line != '\0') ? command_line : "Driver Fixture";
  WNDCLASSA panel = {};
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
  panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  panel.lpszClassName = "CdTestPanel";
  RegisterClassA(&panel);

  WNDCLASSA main = {};
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursor(nullptr, IDC_ARROW);
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = "CdTestFixture";
  RegisterClassA(&main);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&outer, style, FALSE);
  HWND hwnd = CreateWindowExA(WS_EX_CONTROLPARENT, "CdTestFixture", title, style, 60, 60,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              instance, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
