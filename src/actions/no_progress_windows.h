// Progress windows for a run that shows no window of its own (/quiet): none
// is made, so a download or an unpacking goes on without one and cannot be
// cancelled.
#pragma once

#include <memory>
#include <string>

#include "platform/download_window.h"

namespace cdmenu {

class NoProgressWindows : public platform::ProgressWindows {
 public:
  std::unique_ptr<platform::ProgressWindow> Create(platform::WindowHandle, const std::string&, int,
                                                   int) override {
    return nullptr;
  }
  void EnableInput(platform::WindowHandle, bool) override {}
  void DoEvents() override {}
};

}  // namespace cdmenu
