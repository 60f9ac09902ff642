/*
 * Keeps the tip texts of a form's controls and shows them through one tooltip window made on
 * demand. The map tips_ is the record: Set and Remove always change it, and pass the change on
 * only if the window exists. Relay makes the window on the first message from a control with a
 * tip, and Make then adds a tool for each text stored so far.
 */
#include "win32/tool_tips.h"

#include <commctrl.h>

#include <vector>

#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

TTTOOLINFOA ToolFor(HWND form_window, HWND control) {
  TTTOOLINFOA tool = {};
  // The size every common controls version since 4.7 knows.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tool is known by the form and the control's handle together, so adding, updating and
  // removing must all name it through this function.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = form_window;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

bool ToolTips::Make() {
  if (window_) return true;
  // One failure is remembered, so that later mouse messages do not try again each time.
  if (make_failed_) return false;
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  window_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_window_, nullptr,
                                nullptr, nullptr));
  if (!window_) {
    make_failed_ = true;
    return false;
  }
  // SetDpi may have run before the window existed and only stored its value; 0 means that it has
  // not run.
  SetDpi(dpi_ > 0 ? dpi_ : kDesignDpi);
  for (const auto& tip : tips_) SendTool(TTM_ADDTOOLA, tip.first, tip.second);
  return true;
}

void ToolTips::SendTool(UINT message, HWND control, const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  TTTOOLINFOA tool = ToolFor(form_window_, control);
  // The field wants writable text, hence the copy; SendMessageA returns only when the message is
  // handled, so the copy lives long enough.
  tool.lpszText = buffer.data();
  SendMessageA(window_.get(), message, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::SetDpi(int dpi) {
  dpi_ = dpi;
  // Long tips wrap instead of running off the screen.
  if (window_) SendMessageA(window_.get(), TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(400, dpi));
}

void ToolTips::Set(HWND control, const std::string& text) {
  if (!control) return;
  if (text.empty()) {
    Remove(control);
    return;
  }
  // Must be read before the next line stores the text, or a new tool would be updated instead of
  // added.
  const bool had_tip = tips_.count(control) != 0;
  tips_[control] = text;
  if (window_) SendTool(had_tip ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA, control, text);
}

void ToolTips::Remove(HWND control) {
  if (!tips_.erase(control) || !window_) return;
  TTTOOLINFOA tool = ToolFor(form_window_, control);
  SendMessageA(window_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::Relay(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!tips_.count(control) || !Make()) return;
  MSG relayed = {};
  relayed.hwnd = control;
  relayed.message = message;
  relayed.wParam = wparam;
  relayed.lParam = lparam;
  relayed.time = static_cast<DWORD>(GetMessageTime());
  DWORD position = GetMessagePos();
  // The halves are signed, since a screen left of the main one has negative positions: 0xFFF6 is
  // -10.
  relayed.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  SendMessageA(window_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace cdmenu::win32
