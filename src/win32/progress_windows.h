// The download window's strip as a plain Win32 window: a progress bar, a
// text and a Cancel button; and the switch of the main window's input.
#pragma once

#include <windows.h>

#include "platform/download_window.h"

namespace cdmenu::win32 {

class Win32ProgressWindows : public platform::ProgressWindows {
 public:
  explicit Win32ProgressWindows(HINSTANCE instance) : instance_(instance) {}
  std::unique_ptr<platform::ProgressWindow> Create(platform::WindowHandle owner,
                                                   const std::string& caption, int width_twips,
                                                   int height_twips) override;
  void EnableInput(platform::WindowHandle window, bool enable) override;
  // Runs the message loop at most every few milliseconds: work calls it
  // between small steps.
  void DoEvents() override;

 private:
  HINSTANCE instance_;
  DWORD last_events_ = 0;
};

// Dispatches the thread's pending messages (dialog keys of `dialog` first);
// a quit message is put back for the main loop.
void PumpMessages(HWND dialog);

}  // namespace cdmenu::win32
