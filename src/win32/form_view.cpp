#include "win32/form_view.h"

#include <algorithm>
#include <vector>

#include "win32/control_view.h"
#include "win32/picture_drawing.h"
#include "win32/units.h"
#include "win32/window_barrier.h"
#include "win32/window_class.h"
#include "win32/window_dpi.h"

namespace cdmenu::win32 {
namespace {

using forms::ControlKind;
using forms::Property;

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

}  // namespace

Win32FormView::Win32FormView(forms::Form& form, HINSTANCE instance, HWND owner)
    : form_(form), instance_(instance), owner_(owner), background_(form) {
  // No class brush: the background is painted on WM_ERASEBKGND.
  RegisterProgramWindowClass(instance, kFormWindowClass, &Win32FormView::WindowProc, nullptr);
  window_.reset(CreateWindowExA(kFormExStyle, kFormWindowClass, form.caption().c_str(), kFormStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, instance,
                                this));
  tool_tips_ = std::make_unique<ToolTips>(window_.get());
  dpi_ = WindowDpi(window_.get());
  background_.SetDpi(dpi_);
  tool_tips_->SetDpi(dpi_);
  MeasureFrame();
}

void Win32FormView::Realize() {
  if (realized_) return;
  realized_ = true;
  for (Property p : {Property::kCaption, Property::kGeometry, Property::kPicture}) Apply(p);
  // A new child window goes to the bottom of its siblings: made front
  // first, they stand in the model's order without restacking.
  for (Win32ControlView* view : StackingOrder(false)) view->MakeWindow();
  restack_pending_ = false;
}

// The border and caption, so that the model knows the inner size.
void Win32FormView::MeasureFrame() {
  RECT frame =
      WindowFrameAt(static_cast<DWORD>(GetWindowLongPtrA(window_.get(), GWL_STYLE)),
                    static_cast<DWORD>(GetWindowLongPtrA(window_.get(), GWL_EXSTYLE)), dpi_);
  form_.SetFrameTwips(DeviceToTwips(frame.right - frame.left, dpi_),
                      DeviceToTwips(frame.bottom - frame.top, dpi_));
}

void Win32FormView::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  background_.SetDpi(dpi);
  tool_tips_->SetDpi(dpi);
  MeasureFrame();
  for (const auto& entry : by_id_) entry.second->Rescale();
  BackgroundChanged();
}

Win32FormView::~Win32FormView() {
  // Messages of the closing window must not reach a half-destroyed view.
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  tool_tips_.reset();
  window_.reset();
}

void Win32FormView::Update(Property what) {
  if (realized_) Apply(what);  // otherwise Realize applies it
}

void Win32FormView::Apply(Property what) {
  HWND window = window_.get();
  switch (what) {
    case Property::kCaption:
      SetWindowTextA(window, form_.caption().c_str());
      break;
    case Property::kGeometry:
      SetWindowPos(window, nullptr, TwipsToDevice(form_.left(), dpi_),
                   TwipsToDevice(form_.top(), dpi_), TwipsToDevice(form_.width(), dpi_),
                   TwipsToDevice(form_.height(), dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case Property::kPicture:
      ApplyIcon();
      break;
    default:
      break;
  }
}

void Win32FormView::ApplyIcon() {
  // No picture: the class's icon again (nothing to do while it has it).
  if (!form_.icon() && !icon_) return;
  HICON icon = form_.icon() ? CreatePictureIcon(*form_.icon()) : nullptr;
  if (form_.icon() && !icon) return;  // a picture that makes no icon leaves the old one
  SendMessageA(window_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(window_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  icon_.reset(icon);
}

std::unique_ptr<forms::ControlView> Win32FormView::CreateControlView(forms::Control& control) {
  int id = next_id_++;
  auto view = std::make_unique<Win32ControlView>(*this, control, id);
  by_id_[id] = view.get();
  return view;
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
  form_.SetPosition(DeviceToTwips((area.left + area.right) / 2.0, dpi_) - form_.width() / 2,
                    DeviceToTwips((area.top + area.bottom) / 2.0, dpi_) - form_.height() / 2);
  Realize();
  bool owner_was_enabled = owner_ && IsWindowEnabled(owner_);
  if (owner_was_enabled) EnableWindow(owner_, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  modal_ = true;
  MSG message;
  BOOL got = 1;
  while (modal_ && (got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (owner_was_enabled) EnableWindow(owner_, TRUE);
  // The program is asked to end while the window is up: the quit belongs to
  // the main message loop, which would otherwise never see it.
  if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
}

void Win32FormView::Close() {
  modal_ = false;
  ShowWindow(window_.get(), SW_HIDE);
  // A close from a sent message (another program's click) runs inside
  // GetMessage, which only returns for a posted one: wake the modal loop.
  PostMessageA(window_.get(), WM_NULL, 0, 0);
}

void Win32FormView::BackgroundChanged() {
  background_.Invalidate();
  if (window_ && Shown()) {
    RedrawWindow(window_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void Win32FormView::Restack() {
  if (!Shown()) {
    restack_pending_ = true;
    return;
  }
  restack_pending_ = false;
  RestackNow();
}

std::vector<Win32ControlView*> Win32FormView::StackingOrder(bool with_windows_only) const {
  // Labels are drawn on the form itself in the toolkit this mirrors: they lie
  // behind every control that has a window of its own.
  std::vector<Win32ControlView*> windowed;
  std::vector<Win32ControlView*> labels;
  for (const auto& entry : by_id_) {
    Win32ControlView* view = entry.second;
    if (with_windows_only && !view->window()) continue;
    (view->control().kind() == ControlKind::kLabel ? labels : windowed).push_back(view);
  }
  auto front_first = [](const Win32ControlView* a, const Win32ControlView* b) {
    if (a->control().z_order() != b->control().z_order()) {
      return a->control().z_order() > b->control().z_order();
    }
    return a->id() > b->id();
  };
  std::sort(windowed.begin(), windowed.end(), front_first);
  std::sort(labels.begin(), labels.end(), front_first);
  windowed.insert(windowed.end(), labels.begin(), labels.end());
  return windowed;
}

void Win32FormView::RestackNow() {
  HWND after = HWND_TOP;
  for (Win32ControlView* view : StackingOrder(true)) {
    SetWindowPos(view->window(), after, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    after = view->window();
  }
}

void Win32FormView::PaintBackgroundUnder(HWND child, HDC dc, const RECT& area) {
  background_.Fill(window_.get(), dc, area, ClientOriginInParent(child));
}

void Win32FormView::PointerOver(forms::Control* control) {
  if (form_.on_mouse_move) form_.on_mouse_move(control);
}

void Win32FormView::MoveFocus(const Win32ControlView* from, bool backwards) {
  int from_id = from ? from->id() : tab_anchor_;
  Win32ControlView* target = nullptr;
  if (backwards) {
    for (auto it = by_id_.rbegin(); it != by_id_.rend() && !target; ++it) {
      if (it->first < from_id && it->second->TakesFocus()) target = it->second;
    }
    for (auto it = by_id_.rbegin(); it != by_id_.rend() && !target; ++it) {
      if (it->second->TakesFocus()) target = it->second;
    }
  } else {
    for (auto it = by_id_.begin(); it != by_id_.end() && !target; ++it) {
      if (it->first > from_id && it->second->TakesFocus()) target = it->second;
    }
    for (auto it = by_id_.begin(); it != by_id_.end() && !target; ++it) {
      if (it->second->TakesFocus()) target = it->second;
    }
  }
  if (!target) return;
  tab_anchor_ = target->id();
  SetFocus(target->window());
  if (target->control().kind() == ControlKind::kTextBox) {
    SendMessageA(target->window(), EM_SETSEL, 0, -1);
  }
  // Keyboard users see where the focus is.
  SendMessageA(window_.get(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void Win32FormView::FocusLeaving(const Win32ControlView& view) {
  tab_anchor_ = view.id();
  SetFocus(window_.get());
}

Win32ControlView* Win32FormView::ViewOf(HWND child) const {
  if (!child || GetParent(child) != window_.get()) return nullptr;
  auto it = by_id_.find(GetDlgCtrlID(child));
  return it != by_id_.end() && it->second->window() == child ? it->second : nullptr;
}

LRESULT CALLBACK Win32FormView::WindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<Win32FormView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  auto unhandled = [&] { return DefWindowProcA(window, message, wparam, lparam); };
  if (!view || view->window_.get() != window) return unhandled();
  return WindowBarrier(
      "the window procedure", [&] { return view->Handle(message, wparam, lparam); }, unhandled);
}

LRESULT Win32FormView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND window = window_.get();
  switch (message) {
    case WM_COMMAND: {
      auto it = by_id_.find(LOWORD(wparam));
      if (it != by_id_.end() && lparam != 0) {
        it->second->OnCommand(HIWORD(wparam));
        return 0;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (Win32ControlView* view = ViewOf(item->hwndItem)) {
        view->Draw(*item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      Win32ControlView* view = ViewOf(reinterpret_cast<HWND>(lparam));
      if (!view) break;
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (!view->Transparent()) {
        // A read-only text box stays white.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      SetBkMode(dc, TRANSPARENT);
      AlignBrush(dc, ClientOriginInParent(view->window()));
      return reinterpret_cast<LRESULT>(background_.Brush(window));
    }
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(window, &client);
      background_.Fill(window, reinterpret_cast<HDC>(wparam), client, {0, 0});
      return 1;
    }
    case WM_SHOWWINDOW:
      // Sent before the window appears: the controls get their windows, in
      // the right order for the first paint.
      if (wparam) Realize();
      if (wparam && restack_pending_) {
        restack_pending_ = false;
        RestackNow();
      }
      break;
    case WM_SIZE:
      // The first showing of a window also reports its size, unchanged:
      // the background drawn for that size stays.
      if (!background_.BuiltFor({LOWORD(lparam), HIWORD(lparam)})) BackgroundChanged();
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: everything is drawn at the new
      // one, and the window takes the place and size the system suggests.
      SetDpi(LOWORD(wparam));
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      if (suggested) {
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      PointerOver(nullptr);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTTAB;
    case WM_KEYDOWN:
      if (wparam == VK_TAB) {
        MoveFocus(nullptr, GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      break;
    case DM_GETDEFID: {
      // Enter clicks the focused button or checkbox.
      HWND focus = GetFocus();
      Win32ControlView* view = ViewOf(focus);
      if (view && view->ClickedByEnter() && IsWindowEnabled(focus)) {
        return MAKELRESULT(view->id(), DC_HASDEFID);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        Win32ControlView* focused = ViewOf(focus);
        saved_focus_ = focused ? focus : nullptr;
        if (focused) tab_anchor_ = focused->id();
      } else if (Win32ControlView* view = ViewOf(saved_focus_)) {
        if (view->TakesFocus()) {
          SetFocus(saved_focus_);
          return 0;
        }
      }
      break;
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
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace cdmenu::win32
