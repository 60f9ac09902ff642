// The small window that shows a download or an unpacking in progress, and
// the main window's switch that keeps clicks out while it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/shell.h"

namespace cdmenu::platform {

class ProgressWindow {
 public:
  // Destroying the object destroys the window.
  virtual ~ProgressWindow() = default;
  virtual WindowHandle Handle() = 0;
  // Moves the bar to `permille` (0..1000) and shows `text` beside it; then
  // lets pending window messages run, so the window repaints. Calls that
  // come many times a second may show only the latest figures.
  virtual void SetProgress(int permille, const std::string& text) = 0;
  // Lets pending window messages run; true once the user clicked Cancel.
  virtual bool CancelRequested() = 0;
  // Hides the Cancel button (for work that cannot be stopped).
  virtual void HideCancel() = 0;
};

class ProgressWindows {
 public:
  virtual ~ProgressWindows() = default;
  // Creates and shows a fixed-size, non-resizable window without a maximize
  // button, owned by `owner` (0: none), whose client area is `width` x
  // `height` twips, centred on the screen, with a progress bar, a text and a
  // Cancel button in it. nullptr when the window cannot be made.
  virtual std::unique_ptr<ProgressWindow> Create(WindowHandle owner, const std::string& caption,
                                                 int width_twips, int height_twips) = 0;
  // Switches a top-level window's input on or off (as a modal box does to
  // its owner).
  virtual void EnableInput(WindowHandle window, bool enable) = 0;
  // Lets pending window messages run.
  virtual void DoEvents() = 0;
};

}  // namespace cdmenu::platform
