#include "win32/window_views.h"

#include <cmath>
#include <map>

#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::Form;
using platform::Property;

constexpr char kFormClass[] = "cdmenuForm";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_CLIPCHILDREN;

int Pixels(double twips, double twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(const platform::Font& font) {
  int height = -static_cast<int>(std::lround(font.size * ScreenDpi() / 72.0));
  return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                     FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
}

class Win32FormView;

class Win32ControlView : public platform::ControlView {
 public:
  Win32ControlView(Win32FormView& form_view, Control& control, int id);
  ~Win32ControlView() override;
  void Update(Property what) override;
  Control& control() { return control_; }
  void OnCommand();

 private:
  void ApplyTimer();

  Win32FormView& form_view_;
  Control& control_;
  int id_;
  UniqueWindow window_;
  UniqueGdiObject font_;
  bool timer_running_ = false;
};

class Win32FormView : public platform::FormView {
 public:
  Win32FormView(Form& form, HINSTANCE instance, HWND owner);
  void Update(Property what) override;
  std::unique_ptr<platform::ControlView> CreateControlView(Control& control) override;
  void ShowModal() override;
  void Close() override;

  HWND window() const { return window_.get(); }
  HINSTANCE instance() const { return instance_; }
  Form& form() { return form_; }
  void Forget(int id) { by_id_.erase(id); }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  Form& form_;
  HINSTANCE instance_;
  UniqueWindow window_;
  HWND owner_;
  std::map<int, Win32ControlView*> by_id_;
  int next_id_ = 1000;
  bool modal_ = false;
};

Win32ControlView::Win32ControlView(Win32FormView& form_view, Control& control, int id)
    : form_view_(form_view), control_(control), id_(id) {
  const char* window_class = "STATIC";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  switch (control.kind()) {
    case ControlKind::kCommandButton:
      window_class = "BUTTON";
      style |= BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;
      break;
    case ControlKind::kCheckBox:
      window_class = "BUTTON";
      style |= BS_CHECKBOX | BS_MULTILINE | WS_TABSTOP;
      break;
    case ControlKind::kLabel:
      style |= SS_LEFT | SS_NOTIFY;
      break;
    case ControlKind::kPictureBox:
    case ControlKind::kImage:
      style |= SS_NOTIFY;
      break;
    case ControlKind::kTextBox:
      window_class = "EDIT";
      style |= WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
      break;
    case ControlKind::kTimer:
      return;  // a timer has no window
  }
  window_.reset(CreateWindowExA(0, window_class, "", style, 0, 0, 0, 0, form_view.window(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                form_view.instance(), nullptr));
  for (Property p : {Property::kCaption, Property::kFont, Property::kGeometry, Property::kEnabled,
                     Property::kValue, Property::kLocked, Property::kVisible}) {
    Update(p);
  }
}

Win32ControlView::~Win32ControlView() {
  if (timer_running_) KillTimer(form_view_.window(), id_);
  form_view_.Forget(id_);
}

void Win32ControlView::ApplyTimer() {
  bool run = control_.enabled() && control_.interval() > 0;
  if (run) {
    SetTimer(form_view_.window(), id_, static_cast<UINT>(control_.interval()), nullptr);
  } else if (timer_running_) {
    KillTimer(form_view_.window(), id_);
  }
  timer_running_ = run;
}

void Win32ControlView::Update(Property what) {
  if (control_.kind() == ControlKind::kTimer) {
    if (what == Property::kEnabled || what == Property::kInterval) ApplyTimer();
    return;
  }
  HWND window = window_.get();
  if (!window) return;
  double tpp = control_.form().twips_per_pixel();
  switch (what) {
    case Property::kCaption:
      SetWindowTextA(window, control_.caption().c_str());
      break;
    case Property::kEnabled:
      EnableWindow(window, control_.enabled());
      break;
    case Property::kVisible:
      ShowWindow(window, control_.visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Property::kGeometry: {
      const platform::Geometry& g = control_.geometry_twips();
      MoveWindow(window, Pixels(g.left, tpp), Pixels(g.top, tpp), Pixels(g.width, tpp),
                 Pixels(g.height, tpp), TRUE);
      break;
    }
    case Property::kFont:
      font_.reset(MakeFont(control_.font()));
      SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
      break;
    case Property::kZOrder:
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case Property::kLocked:
      if (control_.kind() == ControlKind::kTextBox) {
        SendMessageA(window, EM_SETREADONLY, control_.locked(), 0);
      }
      break;
    case Property::kValue:
      if (control_.kind() == ControlKind::kCheckBox) {
        SendMessageA(window, BM_SETCHECK, static_cast<WPARAM>(control_.value()), 0);
      }
      break;
    default:
      break;
  }
}

void Win32ControlView::OnCommand() {
  if (control_.kind() == ControlKind::kCheckBox) {
    control_.SetValue(control_.value() == 1 ? 0 : 1);  // raises the click itself
    return;
  }
  Form& form = control_.form();
  if (form.on_click) form.on_click(control_);
}

Win32FormView::Win32FormView(Form& form, HINSTANCE instance, HWND owner)
    : form_(form), instance_(instance), owner_(owner) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA window_class = {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &Win32FormView::WindowProc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIcon(instance, MAKEINTRESOURCE(1));
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kFormClass;
    registered = RegisterClassExA(&window_class) != 0;
  }
  window_.reset(CreateWindowExA(WS_EX_CONTROLPARENT, kFormClass, form.caption().c_str(), kFormStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, instance,
                                this));
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, WS_EX_CONTROLPARENT);
  double tpp = form.twips_per_pixel();
  form.SetFrameTwips((frame.right - frame.left) * tpp, (frame.bottom - frame.top) * tpp);
}

void Win32FormView::Update(Property what) {
  HWND window = window_.get();
  double tpp = form_.twips_per_pixel();
  switch (what) {
    case Property::kCaption:
      SetWindowTextA(window, form_.caption().c_str());
      break;
    case Property::kGeometry:
      SetWindowPos(window, nullptr, Pixels(form_.left(), tpp), Pixels(form_.top(), tpp),
                   Pixels(form_.width(), tpp), Pixels(form_.height(), tpp),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default:
      break;
  }
}

void Win32FormView::ShowModal() {
  HWND window = window_.get();
  // Centred on the owner when it is on screen, otherwise on the screen.
  RECT area;
  if (owner_ && IsWindowVisible(owner_)) {
    GetWindowRect(owner_, &area);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  double tpp = form_.twips_per_pixel();
  form_.SetPosition(((area.left + area.right) / 2.0) * tpp - form_.width() / 2,
                    ((area.top + area.bottom) / 2.0) * tpp - form_.height() / 2);
  bool owner_was_enabled = owner_ && IsWindowEnabled(owner_);
  if (owner_was_enabled) EnableWindow(owner_, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  modal_ = true;
  MSG message;
  while (modal_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (owner_was_enabled) EnableWindow(owner_, TRUE);
}

void Win32FormView::Close() {
  modal_ = false;
  ShowWindow(window_.get(), SW_HIDE);
  // A close from a sent message (another program's click) runs inside
  // GetMessage, which only returns for a posted one: wake the modal loop.
  PostMessageA(window_.get(), WM_NULL, 0, 0);
}

std::unique_ptr<platform::ControlView> Win32FormView::CreateControlView(Control& control) {
  int id = next_id_++;
  auto view = std::make_unique<Win32ControlView>(*this, control, id);
  by_id_[id] = view.get();
  return view;
}

LRESULT CALLBACK Win32FormView::WindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<Win32FormView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (view && view->window_.get() == window) return view->Handle(message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT Win32FormView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      WORD code = HIWORD(wparam);
      auto it = by_id_.find(LOWORD(wparam));
      if (it != by_id_.end() && (code == BN_CLICKED || code == STN_CLICKED)) {
        it->second->OnCommand();
        return 0;
      }
      break;
    }
    case WM_TIMER: {
      auto it = by_id_.find(static_cast<int>(wparam));
      if (it != by_id_.end() && form_.on_timer) form_.on_timer(it->second->control());
      return 0;
    }
    case WM_CLOSE:
      if (form_.on_close) {
        form_.on_close();
      } else {
        Close();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_.get(), message, wparam, lparam);
}

Win32FormView* ViewOf(const Form& form) { return dynamic_cast<Win32FormView*>(form.view()); }

}  // namespace

void AttachWin32Views(Form& form, HINSTANCE instance, HWND owner) {
  form.AttachView(std::make_unique<Win32FormView>(form, instance, owner));
  form.view()->Update(Property::kGeometry);
  form.view()->Update(Property::kCaption);
}

HWND FormWindow(const Form& form) {
  Win32FormView* view = ViewOf(form);
  return view ? view->window() : nullptr;
}

void ShowCentred(Form& form) {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  double tpp = form.twips_per_pixel();
  double left = ((work.left + work.right) / 2.0) * tpp - form.width() / 2;
  double top = ((work.top + work.bottom) / 2.0) * tpp - form.height() / 2;
  form.SetPosition(left > 0 ? left : 0, top > 0 ? top : 0);
  HWND window = FormWindow(form);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
}

double ScreenTwipsPerPixel() { return 1440.0 / ScreenDpi(); }

double Win32WindowSystem::TwipsPerPixel() { return ScreenTwipsPerPixel(); }

platform::WindowHandle Win32WindowSystem::Handle(const Form& form) {
  return reinterpret_cast<platform::WindowHandle>(FormWindow(form));
}

void Win32WindowSystem::Attach(Form& form, Form* owner) {
  AttachWin32Views(form, instance_, owner ? FormWindow(*owner) : nullptr);
}

}  // namespace cdmenu::win32
