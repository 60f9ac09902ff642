// Progress windows of a headless machine: they record what they showed, and
// Cancel is clicked after a given number of progress calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/download_window.h"

namespace cdmenu::headless {

struct ProgressShown {
  int permille;
  std::string text;
};

class ProgressWindows : public platform::ProgressWindows {
 public:
  int created = 0;
  int open = 0;  // windows that exist now
  std::string caption;
  int width = 0, height = 0;
  platform::WindowHandle owner = 0;
  std::vector<ProgressShown> shown;
  bool cancel_hidden = false;
  // Cancel is clicked once this many progress calls were shown.
  int cancel_after = -1;
  std::map<platform::WindowHandle, bool> input;  // last EnableInput per window
  std::vector<bool> input_changes;
  int do_events = 0;
  // Runs within every DoEvents: what other programs do meanwhile.
  std::function<void()> during_events;

  // Every window has the handle 0x777.
  std::unique_ptr<platform::ProgressWindow> Create(platform::WindowHandle owner_window,
                                                   const std::string& title, int width_twips,
                                                   int height_twips) override;
  void EnableInput(platform::WindowHandle window, bool enable) override;
  void DoEvents() override;
};

}  // namespace cdmenu::headless
