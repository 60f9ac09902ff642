/*
 * Shows the progress of long work in a small window while that work runs on the same thread. The
 * work itself keeps the window alive: its progress reports and its questions about Cancel run the
 * message loop, which brings clicks to the window procedure, which sets the flag the next question
 * returns. Repainting and message handling are each limited by a time stamp, so frequent reports
 * stay cheap. Between reports nothing is handled, so work that stays silent freezes the window.
 */
#include "win32/progress_windows.h"

#include <commctrl.h>

#include "win32/window_dpi.h"
#include "win32/window_views.h"

namespace cdmenu::win32 {
namespace {

constexpr char kClassName[] = "cdmenuProgress";
constexpr int kBarId = 101;
constexpr int kTextId = 102;
constexpr int kCancelId = IDCANCEL;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// Milliseconds between two updates of the strip, and between two runs of
// the message loop while work reports its progress (asking for Cancel
// always runs it).
constexpr DWORD kShowInterval = 100;
constexpr DWORD kPumpInterval = 20;

// True when `interval` ms have passed since `last` (GetTickCount wraps).
bool Due(DWORD last, DWORD interval) { return GetTickCount() - last >= interval; }

// The window keeps a pointer to this object in its user data, so the object must stay at one
// address while the window lives; copying is therefore deleted.
class Win32ProgressWindow : public platform::ProgressWindow {
 public:
  Win32ProgressWindow(HINSTANCE instance, HWND owner, const std::string& caption, int width,
                      int height);
  ~Win32ProgressWindow() override {
    // Destroying the window takes its child controls with it. The handle is null when creation
    // failed.
    if (window_) DestroyWindow(window_);
  }
  Win32ProgressWindow(const Win32ProgressWindow&) = delete;
  Win32ProgressWindow& operator=(const Win32ProgressWindow&) = delete;

  bool valid() const { return window_ != nullptr; }
  platform::WindowHandle Handle() override {
    return reinterpret_cast<platform::WindowHandle>(window_);
  }
  // Work that reports thousands of times a second would spend its time
  // repainting: the strip shows the latest figures a few times a second,
  // and at once when the bar moves to its end.
  void SetProgress(int permille, const std::string& text) override {
    // A report that comes too early is dropped, not queued: 40 ms after the last update only the
    // message loop may run, and the next report after 100 ms brings newer figures.
    if (!shown_once_ || permille >= 1000 || Due(last_shown_, kShowInterval)) {
      shown_once_ = true;
      last_shown_ = GetTickCount();
      // Unchanged values are not sent again, which spares a repaint. The field starts at -1, so a
      // first report of 0 is still sent.
      if (permille != permille_) {
        permille_ = permille;
        SendDlgItemMessageA(window_, kBarId, PBM_SETPOS, static_cast<WPARAM>(permille), 0);
      }
      if (text != text_) {
        text_ = text;
        SetDlgItemTextA(window_, kTextId, text.c_str());
      }
    }
    Pump();
  }
  bool CancelRequested() override {
    // Runs without the interval test, so a click already waiting in the queue counts in this very
    // answer. Once set, the flag is never cleared.
    PumpMessages(window_);
    last_pumped_ = GetTickCount();
    return cancelled_;
  }
  void HideCancel() override { ShowWindow(GetDlgItem(window_, kCancelId), SW_HIDE); }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // Null for messages that arrive while the window is still being created, before the
    // constructor stores the pointer.
    auto* self = reinterpret_cast<Win32ProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
      case WM_COMMAND:
        // The Esc key reaches this point as the same command through IsDialogMessage, even with
        // the button hidden; the visibility test makes it count only while Cancel is offered.
        if (self && LOWORD(w) == kCancelId && IsWindowVisible(GetDlgItem(window, kCancelId))) {
          self->cancelled_ = true;
          EnableWindow(GetDlgItem(window, kCancelId), FALSE);
        }
        return 0;
      case WM_CLOSE:
        // The default handling would destroy the window and leave window_ holding a dead handle.
        return 0;  // closed by its owner only
      default:
        return DefWindowProcA(window, message, w, l);
    }
  }

 private:
  void Pump() {
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF6 to 0x0000000A is 20 ms, so the loop
    // is due.
    if (!Due(last_pumped_, kPumpInterval)) return;
    PumpMessages(window_);
    // Stamped after the loop, so time spent in handlers does not count towards the interval.
    last_pumped_ = GetTickCount();
  }

  HWND window_ = nullptr;
  std::string text_;
  int permille_ = -1;
  bool shown_once_ = false;
  DWORD last_shown_ = 0;
  DWORD last_pumped_ = 0;
  bool cancelled_ = false;
};

void RegisterClassOnce(HINSTANCE instance) {
  WNDCLASSA found;
  // A class can be registered only once per module, so later windows reuse the first registration.
  if (GetClassInfoA(instance, kClassName, &found)) return;
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = &Win32ProgressWindow::Procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour plus one in place of a brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  RegisterClassA(&window_class);
}

Win32ProgressWindow::Win32ProgressWindow(HINSTANCE instance, HWND owner, const std::string& caption,
                                         int width, int height) {
  SystemDpiScope system_dpi;  // laid out once, in the screen's pixels
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  RegisterClassOnce(instance);
  // The given size is that of the client area; the caption and border are added around it.
  RECT frame = {0, 0, width, height};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int outer_width = frame.right - frame.left, outer_height = frame.bottom - frame.top;
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Centred in the work area, which leaves out the taskbar: 1280 pixels from 0 and a window 406
  // wide give a left edge of 437.
  const int left = (work.left + work.right - outer_width) / 2;
  const int top = (work.top + work.bottom - outer_height) / 2;
  window_ = CreateWindowExA(kExStyle, kClassName, caption.c_str(), kStyle, left, top, outer_width,
                            outer_height, owner, nullptr, instance, nullptr);
  // valid() then returns false, and Create hands out nullptr.
  if (!window_) return;
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // With a width of 400 the bar covers 3 to 183, the text 186 to 337 and the button 340 to 397,
  // leaving gaps of 3.
  const int margin = 3, button_width = width / 7, bar_width = width * 9 / 20;
  const int child_height = height - 2 * margin;
  HWND bar =
      CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, margin, margin, bar_width,
                      child_height, window_, reinterpret_cast<HMENU>(kBarId), instance, nullptr);
  // The range matches the permille values that SetProgress sends unchanged.
  SendMessageA(bar, PBM_SETRANGE32, 0, 1000);
  const int text_left = 2 * margin + bar_width;
  HWND text =
      CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, text_left,
                      margin, width - text_left - button_width - 2 * margin, child_height, window_,
                      reinterpret_cast<HMENU>(kTextId), instance, nullptr);
  HWND cancel =
      CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                      width - button_width - margin, margin, button_width, child_height, window_,
                      reinterpret_cast<HMENU>(kCancelId), instance, nullptr);
  for (HWND child : {text, cancel})
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ShowWindow(window_, SW_SHOWNORMAL);
  // Paints now, as the work may not run the message loop for a while.
  UpdateWindow(window_);
}

}  // namespace

void PumpMessages(HWND dialog) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Leaves at once after putting the message back; another turn of this loop would only take
      // it out again.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // A message handled as a dialog key is finished and must not be dispatched a second time.
    if (dialog && IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::unique_ptr<platform::ProgressWindow> Win32ProgressWindows::Create(platform::WindowHandle owner,
                                                                       const std::string& caption,
                                                                       int width_twips,
                                                                       int height_twips) {
  // Twips become pixels, rounded to the nearest: at 15 twips per pixel, 6000 gives 400 and 6010
  // gives 401.
  const double tpp = ScreenTwipsPerPixel();
  auto window = std::make_unique<Win32ProgressWindow>(
      instance_, reinterpret_cast<HWND>(owner), caption, static_cast<int>(width_twips / tpp + 0.5),
      static_cast<int>(height_twips / tpp + 0.5));
  if (!window->valid()) return nullptr;
  return window;
}

void Win32ProgressWindows::EnableInput(platform::WindowHandle window, bool enable) {
  EnableWindow(reinterpret_cast<HWND>(window), enable ? TRUE : FALSE);
}

void Win32ProgressWindows::DoEvents() {
  if (!Due(last_events_, kPumpInterval)) return;
  // No dialog is named here, so Tab and Esc get no special handling.
  PumpMessages(nullptr);
  last_events_ = GetTickCount();
}

}  // namespace cdmenu::win32
