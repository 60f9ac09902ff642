/*
 * Keeps one system window, or one timer, in step with one control of the window model. Changes of
 * the model come in through Update, which brings the window up to date and skips some calls when
 * the applied_ fields show nothing new. Input goes the other way, through the replaced window
 * procedure and OnCommand, to the form view and the form's click handler. The window is made late,
 * once the form is realized and the control is visible, so Update has a separate path for a null
 * window_. An image has no window: its changes are passed on as changes of the form's background.
 */
#include "win32/control_view.h"

#include <commctrl.h>

#include <string>

#include "forms/control_kinds.h"
#include "win32/control_font.h"
#include "win32/form_view.h"
#include "win32/label_painter.h"
#include "win32/memory_canvas.h"
#include "win32/picture_box_painter.h"
#include "win32/picture_button.h"
#include "win32/units.h"
#include "win32/window_barrier.h"

namespace cdmenu::win32 {
namespace {

using forms::ControlKind;
using forms::Property;

struct WindowKind {
  const char* window_class;  // nullptr: no window
  DWORD style;
};

// Gives only what differs between the kinds; Styles adds the bits that all child windows share. A
// null class is how the constructor, MakeWindow and Rescale recognize a control without a window.
WindowKind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCommandButton:
      return {"BUTTON", BS_OWNERDRAW | WS_TABSTOP};
    case ControlKind::kCheckBox:
      // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not change its own mark on a click. OnCommand
      // changes the model's value, and the mark is set by BM_SETCHECK in Update.
      return {"BUTTON", BS_CHECKBOX | WS_TABSTOP};
    case ControlKind::kLabel:
    case ControlKind::kPictureBox:
      // Without SS_NOTIFY a static window reports no clicks, and OnCommand would get no
      // STN_CLICKED for labels and picture boxes.
      return {"STATIC", SS_OWNERDRAW | SS_NOTIFY};
    case ControlKind::kTextBox:
      return {"EDIT", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP};
    case ControlKind::kImage:
    case ControlKind::kTimer:
      break;
  }
  return {nullptr, 0};
}

}  // namespace

Win32ControlView::Win32ControlView(Win32FormView& form_view, forms::Control& control, int id)
    : form_view_(form_view), control_(control), id_(id) {
  if (control.kind() == ControlKind::kImage) form_view_.BackgroundChanged();
  if (!KindOf(control.kind()).window_class) return;
  // The font comes first because FitLabel measures with it, and fitting comes before MakeWindow so
  // that a label's window is created at its final size.
  PrepareFont(nullptr);
  FitLabel();
  if (form_view_.Realized()) MakeWindow();
}

// Does nothing when the window already exists or the control is hidden, so it can be called again
// at any later point.
void Win32ControlView::MakeWindow() {
  WindowKind kind = KindOf(control_.kind());
  // A hidden control gets its window when it is first shown.
  if (!kind.window_class || window_ || !control_.visible()) return;
  // The window is made with the control's text, place, border and state at
  // once: each property set one by one costs the system a round of
  // messages.
  LONG_PTR style = 0, ex_style = 0;
  Styles(&style, &ex_style);
  if (control_.visible()) style |= WS_VISIBLE;
  if (!control_.enabled()) style |= WS_DISABLED;
  const RECT place = PlaceOnForm();
  const std::string text = WindowText();
  // For a child window the menu argument is its id, the number that comes back in the form's
  // WM_COMMAND and WM_DRAWITEM messages.
  window_.reset(CreateWindowExA(
      static_cast<DWORD>(ex_style), kind.window_class, text.c_str(), static_cast<DWORD>(style),
      place.left, place.top, place.right - place.left, place.bottom - place.top,
      form_view_.window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
      form_view_.instance(), nullptr));
  if (!window_) return;
  HWND window = window_.get();
  // Creation has already applied these two; noting them lets ApplyText and ApplyGeometry skip a
  // call that would change nothing.
  applied_text_ = text;
  applied_place_ = place;
  // The pointer has to be stored before the procedure is replaced: ControlProc finds its object
  // through it, and a message without it would go to DefWindowProcA instead of the class's own
  // procedure.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32ControlView::ControlProc)));
  if (font_) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  if (!control_.tool_tip().empty()) {
    form_view_.tool_tips().Set(window, control_.tool_tip());
    applied_tip_ = control_.tool_tip();
  }
  // A new check box is unmarked and a new edit window is writable, so a message is needed only
  // when the model says otherwise.
  if (forms::HasProperty(control_.kind(), Property::kValue) && control_.value() != 0) {
    SendMessageA(window, BM_SETCHECK, static_cast<WPARAM>(control_.value()), 0);
  }
  if (forms::HasProperty(control_.kind(), Property::kLocked) && control_.locked()) {
    SendMessageA(window, EM_SETREADONLY, TRUE, 0);
  }
}

Win32ControlView::~Win32ControlView() {
  if (timer_running_) KillTimer(form_view_.window(), id_);
  // When the form has already taken the window down, ControlProc has cleared this pointer at
  // WM_NCDESTROY and the handle no longer names our window. The comparison then fails and nothing
  // is undone twice.
  if (window_ &&
      GetWindowLongPtrA(window_.get(), GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    if (!applied_tip_.empty()) form_view_.tool_tips().Remove(window_.get());
    // From here on messages go straight to the class's own procedure; ControlProc must not be
    // entered with an object that is being destroyed.
    SetWindowLongPtrA(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_proc_));
    SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  }
  form_view_.Forget(id_);
}

void Win32ControlView::Update(Property what) {
  switch (control_.kind()) {
    case ControlKind::kTimer:
      if (what == Property::kEnabled || what == Property::kInterval) ApplyTimer();
      return;
    case ControlKind::kImage:
      // The tag and the tooltip do not show in the painted form; a change of anything else has it
      // painted anew.
      if (what != Property::kTag && what != Property::kToolTip) form_view_.BackgroundChanged();
      return;
    default:
      break;
  }
  HWND window = window_.get();
  if (!window) {
    // Until the window is made, only what the model reads back is kept up:
    // the size of a label that sizes itself.
    switch (what) {
      // Properties not listed here need no step: MakeWindow reads text, place, border and state
      // from the control when it runs. The font is listed because FitLabel measures with font_,
      // window or not.
      case Property::kVisible:
        if (form_view_.Realized() && control_.visible()) {
          MakeWindow();
          form_view_.Restack();  // a new window starts at the back
        }
        break;
      case Property::kFont:
        PrepareFont(nullptr);
        [[fallthrough]];
      case Property::kCaption:
      case Property::kGeometry:
      case Property::kAppearance:
      case Property::kBorderStyle:
      case Property::kAutoSize:
      case Property::kWordWrap:
        FitLabel();
        break;
      default:
        break;
    }
    return;
  }
  switch (what) {
    case Property::kCaption:
      ApplyText();
      FitLabel();
      Redraw();
      break;
    case Property::kToolTip:
      if (control_.tool_tip() != applied_tip_) {
        form_view_.tool_tips().Set(window, control_.tool_tip());
        applied_tip_ = control_.tool_tip();
      }
      // A button or picture box without a caption takes its window text from the tooltip, so that
      // text may have changed too.
      ApplyText();
      break;
    case Property::kEnabled:
      ApplyEnabled();
      break;
    case Property::kVisible:
      ApplyVisible();
      break;
    case Property::kGeometry:
      // The window takes the requested place first; a label that sizes itself then goes back to
      // the size of its caption.
      ApplyGeometry();
      FitLabel();
      break;
    case Property::kFont:
      ApplyFont();
      FitLabel();
      Redraw();
      break;
    case Property::kZOrder:
      form_view_.Restack();
      break;
    case Property::kLocked:
      if (forms::HasProperty(control_.kind(), Property::kLocked)) {
        SendMessageA(window, EM_SETREADONLY, control_.locked(), 0);
      }
      break;
    case Property::kValue:
      if (forms::HasProperty(control_.kind(), Property::kValue)) {
        SendMessageA(window, BM_SETCHECK, static_cast<WPARAM>(control_.value()), 0);
      }
      break;
    case Property::kAppearance:
    case Property::kBorderStyle:
      ApplyBorder();
      FitLabel();
      break;
    case Property::kAutoSize:
    case Property::kWordWrap:
      FitLabel();
      Redraw();
      break;
    case Property::kPicture:
    case Property::kBackStyle:
      Redraw();
      break;
    default:
      break;
  }
}

std::string Win32ControlView::WindowText() const {
  std::string text = control_.caption();
  // A picture without words is known by its tooltip (screen readers read the
  // window text): its first line, the name the menu file gives it; a second
  // line (the installed state) comes and goes.
  bool pictorial =
      control_.kind() == ControlKind::kCommandButton || control_.kind() == ControlKind::kPictureBox;
  // A tooltip "Editor\r\nInstalled" gives "Editor". Without a line break find returns npos, and
  // substr then returns the whole tooltip.
  if (text.empty() && pictorial)
    text = control_.tool_tip().substr(0, control_.tool_tip().find("\r\n"));
  return text;
}

void Win32ControlView::ApplyText() {
  std::string text = WindowText();
  // This is the case when only the second line of a tooltip changed: the window keeps its text and
  // gets no message.
  if (text == applied_text_) return;
  SetWindowTextA(window_.get(), text.c_str());
  applied_text_ = std::move(text);
}

// Width and height are converted by themselves, not as the difference of converted edges, so a
// control has the same size in pixels wherever it stands. FitLabel converts them the same way and
// can compare with its measured size. At 96 dpi a pixel is 15 twips, so a width of 1500 becomes
// 100.
RECT Win32ControlView::PlaceOnForm() const {
  int dpi = form_view_.dpi();
  const forms::Geometry& g = control_.geometry_twips();
  int left = TwipsToDevice(g.left, dpi);
  int top = TwipsToDevice(g.top, dpi);
  return {left, top, left + TwipsToDevice(g.width, dpi), top + TwipsToDevice(g.height, dpi)};
}

void Win32ControlView::ApplyGeometry() {
  RECT place = PlaceOnForm();
  // Compared in pixels: a move of a few twips that rounds to the same place costs no call.
  if (EqualRect(&place, &applied_place_)) return;
  MoveWindow(window_.get(), place.left, place.top, place.right - place.left,
             place.bottom - place.top, form_view_.Shown());
  applied_place_ = place;
}

// Returns true only when font_ was replaced. If the font cannot be created, the old one and the
// applied_ fields stay, so the next call tries again. The replaced font goes to `old`, which lets
// the caller keep it alive while a window still uses it; null is passed only where there is no
// window yet.
bool Win32ControlView::PrepareFont(UniqueFont* old) {
  int dpi = form_view_.dpi();
  if (font_applied_ && control_.font() == applied_font_ && dpi == applied_font_dpi_) return false;
  UniqueFont font(CreateControlFont(control_.font(), dpi));
  if (!font) return false;
  if (old) *old = std::move(font_);
  font_ = std::move(font);
  applied_font_ = control_.font();
  applied_font_dpi_ = dpi;
  font_applied_ = true;
  return true;
}

void Win32ControlView::ApplyFont() {
  UniqueFont old;  // the window's font until it has the new one
  if (!PrepareFont(&old) || !window_) return;
  SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// Writes both values outright, where WithBorder changes only the border's bits. MakeWindow and
// FitLabel share it, so a label is measured with the same frame its window is created with.
void Win32ControlView::Styles(LONG_PTR* style, LONG_PTR* ex_style) const {
  *style = WS_CHILD | WS_CLIPSIBLINGS | KindOf(control_.kind()).style;
  *ex_style = 0;
  WithBorder(style, ex_style);
}

// Sets or clears the border's bits and leaves all others, so ApplyBorder can use it on the styles
// of a live window without losing its visible or disabled state. A fixed single border becomes a
// sunken edge in 3D and a thin line when flat, never both; a check box turns BS_FLAT on or off
// instead. Returns false for a kind that has neither.
bool Win32ControlView::WithBorder(LONG_PTR* style, LONG_PTR* ex_style) const {
  bool three_d = control_.appearance() == forms::kAppearance3D;
  if (forms::HasProperty(control_.kind(), Property::kBorderStyle)) {
    bool border = control_.border_style() == forms::kBorderFixedSingle;
    *style = (border && !three_d) ? *style | WS_BORDER : *style & ~static_cast<LONG_PTR>(WS_BORDER);
    *ex_style = (border && three_d) ? *ex_style | WS_EX_CLIENTEDGE
                                    : *ex_style & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE);
    return true;
  }
  if (control_.kind() == ControlKind::kCheckBox) {
    *style = three_d ? *style & ~static_cast<LONG_PTR>(BS_FLAT) : *style | BS_FLAT;
    return true;
  }
  return false;
}

void Win32ControlView::ApplyBorder() {
  HWND window = window_.get();
  const LONG_PTR old_style = GetWindowLongPtrA(window, GWL_STYLE);
  const LONG_PTR old_ex_style = GetWindowLongPtrA(window, GWL_EXSTYLE);
  LONG_PTR style = old_style;
  LONG_PTR ex_style = old_ex_style;
  if (!WithBorder(&style, &ex_style)) return;
  if (style == old_style && ex_style == old_ex_style) return;
  SetWindowLongPtrA(window, GWL_STYLE, style);
  SetWindowLongPtrA(window, GWL_EXSTYLE, ex_style);
  // The system keeps the frame it worked out earlier; SWP_FRAMECHANGED makes it apply the new
  // styles, and the other flags leave place, size, order and activation alone.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Redraw();
}

void Win32ControlView::ApplyEnabled() {
  HWND window = window_.get();
  // Asked before EnableWindow, as disabling a window can take the focus from it and the answer
  // would be lost.
  bool had_focus = form_view_.Shown() && GetFocus() == window;
  EnableWindow(window, control_.enabled());
  if (had_focus && !control_.enabled()) form_view_.FocusLeaving(*this);
  Redraw();
}

void Win32ControlView::ApplyVisible() {
  HWND window = window_.get();
  bool had_focus = form_view_.Shown() && GetFocus() == window;
  // SW_SHOWNA shows the window without activating it. As in ApplyEnabled, the focus was looked up
  // before the call that may move it.
  ShowWindow(window, control_.visible() ? SW_SHOWNA : SW_HIDE);
  if (had_focus && !control_.visible()) form_view_.FocusLeaving(*this);
}

void Win32ControlView::ApplyTimer() {
  bool run = control_.enabled() && control_.interval() > 0;
  if (run) {
    // SetTimer with an id already in use on this window replaces that timer, so a new interval
    // starts the wait afresh and no second timer appears.
    SetTimer(form_view_.window(), id_, static_cast<UINT>(control_.interval()), nullptr);
  } else if (timer_running_) {
    KillTimer(form_view_.window(), id_);
  }
  timer_running_ = run;
}

// A label that sizes itself takes the size of its caption, and the model
// learns the new size.
void Win32ControlView::FitLabel() {
  if (control_.kind() != ControlKind::kLabel || !control_.auto_size() || fitting_) return;
  LONG_PTR style = 0, ex_style = 0;
  Styles(&style, &ex_style);
  RECT frame = {0, 0, 0, 0};
  // Growing an empty rectangle leaves just the frame: a one-pixel border gives -1, -1, 1, 1, so
  // frame_width and frame_height are both 2.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(ex_style));
  int frame_width = frame.right - frame.left;
  int frame_height = frame.bottom - frame.top;
  int dpi = form_view_.dpi();
  forms::Geometry g = control_.geometry_twips();
  int width = TwipsToDevice(g.width, dpi);
  int height = TwipsToDevice(g.height, dpi);
  // The label is measured within the width left inside the frame, and the frame is added back to
  // the result below.
  SIZE text = MeasureLabel(control_, static_cast<HFONT>(font_.get()), width - frame_width);
  int new_width = text.cx + frame_width;
  int new_height = text.cy + frame_height;
  // The comparison is in pixels, so a label that already fits does not have its twips rewritten by
  // a rounding difference.
  if (new_width == width && new_height == height) return;
  g.width = DeviceToTwips(new_width, dpi);
  g.height = DeviceToTwips(new_height, dpi);
  // Setting the geometry may come back through Update to this method. The flag ends that inner
  // call at once, while ApplyGeometry can still move the window to the new size.
  fitting_ = true;
  control_.SetGeometryTwips(g);
  fitting_ = false;
}

// A form that is not on screen yet is painted whole when it is shown.
void Win32ControlView::Redraw() {
  if (window_ && form_view_.Shown()) InvalidateRect(window_.get(), nullptr, TRUE);
}

// PrepareFont takes a changed dpi as a reason for a new font, and the place is converted from
// twips again. The font has to come before FitLabel, which measures with it; without a window
// ApplyFont still renews font_, so a hidden label is fitted too.
void Win32ControlView::Rescale() {
  if (!KindOf(control_.kind()).window_class) return;
  ApplyFont();
  if (window_) ApplyGeometry();
  FitLabel();
  Redraw();
}

void Win32ControlView::OnCommand(WORD code) {
  switch (control_.kind()) {
    case ControlKind::kCheckBox:
      if (code != BN_CLICKED) return;
      // 0 becomes 1 and 1 becomes 0; any other value, such as 2, becomes 1.
      control_.SetValue(control_.value() == 1 ? 0 : 1);  // raises the click itself
      return;
    case ControlKind::kCommandButton:
      // The second press of a quick double click comes as BN_DOUBLECLICKED
      // from an owner-drawn button; it is a click all the same.
      if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return;
      break;
    case ControlKind::kLabel:
    case ControlKind::kPictureBox:
      if (code != STN_CLICKED) return;
      break;
    default:
      return;
  }
  forms::Form& form = control_.form();
  if (form.on_click) form.on_click(control_);
}

void Win32ControlView::Draw(const DRAWITEMSTRUCT& item) {
  HFONT font = static_cast<HFONT>(font_.get());
  SIZE size = {item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top};
  switch (control_.kind()) {
    case ControlKind::kCommandButton:
      PaintPictureButton(item, control_, font, form_view_.dpi());
      break;
    case ControlKind::kLabel: {
      MemoryCanvas canvas(item.hDC, size);
      // The label's painter is handed a callback that paints the part of the form's background
      // lying under this window, so that the form can show through the label.
      PaintLabel(canvas.dc(), size, control_, font, [this](HDC dc, const RECT& area) {
        form_view_.PaintBackgroundUnder(window_.get(), dc, area);
      });
      break;
    }
    case ControlKind::kPictureBox: {
      MemoryCanvas canvas(item.hDC, size);
      PaintPictureBox(canvas.dc(), size, control_, form_view_.dpi());
      break;
    }
    default:
      break;
  }
}

bool Win32ControlView::TakesFocus() const {
  ControlKind kind = control_.kind();
  if (kind != ControlKind::kCommandButton && kind != ControlKind::kCheckBox &&
      kind != ControlKind::kTextBox) {
    return false;
  }
  HWND window = window_.get();
  // Reads the window's own WS_VISIBLE bit. IsWindowVisible would also look at the parents and
  // refuse every control while the form itself is still hidden.
  return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(window);
}

bool Win32ControlView::ClickedByEnter() const {
  return control_.kind() == ControlKind::kCommandButton ||
         control_.kind() == ControlKind::kCheckBox;
}

bool Win32ControlView::Transparent() const { return control_.kind() != ControlKind::kTextBox; }

LRESULT CALLBACK Win32ControlView::ControlProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  // The system calls a plain function without an object; the pointer MakeWindow stored in the
  // window leads back to it.
  auto* view = reinterpret_cast<Win32ControlView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!view) return DefWindowProcA(window, message, wparam, lparam);  // not reached
  if (message == WM_NCDESTROY) {
    // Destroyed with its form: the window class's procedure ends it.
    WNDPROC original = view->original_proc_;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    // The cleared pointer also tells the destructor that the window is gone.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return CallWindowProcA(original, window, message, wparam, lparam);
  }
  return WindowBarrier(
      "a control's window procedure", [&] { return view->OnMessage(message, wparam, lparam); },
      [&] { return view->Original(message, wparam, lparam); });
}

LRESULT Win32ControlView::Original(UINT message, WPARAM wparam, LPARAM lparam) const {
  // The saved value has to go through CallWindowProcA: it may be a handle to a procedure and not
  // an address that can be called directly.
  return CallWindowProcA(original_proc_, window_.get(), message, wparam, lparam);
}

LRESULT Win32ControlView::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND window = window_.get();
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && !applied_tip_.empty()) {
    form_view_.tool_tips().Relay(window, message, wparam, lparam);
  }
  switch (message) {
    case WM_MOUSEMOVE:
      form_view_.PointerOver(&control_);
      break;
    case WM_ERASEBKGND:
      // Owner-drawn buttons paint all of themselves.
      if (control_.kind() == ControlKind::kCommandButton) return 1;
      break;
    // The flags of the class's own procedure are kept, so an edit window still receives its arrows
    // and characters.
    case WM_GETDLGCODE:
      // Tab is ours: it follows the order the controls were made in.
      return Original(message, wparam, lparam) | DLGC_WANTTAB;
    case WM_KEYDOWN:
      if (wparam == VK_TAB) {
        // GetKeyState is negative while the key is down, so the second argument is true for
        // Shift+Tab.
        form_view_.MoveFocus(this, GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      break;
    case WM_CHAR:
      // The same press of Tab also arrives as a character, which a multiline edit window would
      // insert into its text.
      if (wparam == '\t') return 0;
      break;
    default:
      break;
  }
  return Original(message, wparam, lparam);
}

}  // namespace cdmenu::win32
