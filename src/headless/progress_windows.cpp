/*
 * Creates windows that write what they are told into the ProgressWindows that made them, so the
 * record outlasts each window.
 */
#include "headless/progress_windows.h"

namespace cdmenu::headless {
namespace {

class ProgressWindow : public platform::ProgressWindow {
 public:
  // The owner must outlive the window, whose destructor still counts `open` down.
  explicit ProgressWindow(ProgressWindows& owner) : owner_(owner) { ++owner_.open; }
  ~ProgressWindow() override { --owner_.open; }
  platform::WindowHandle Handle() override { return 0x777; }
  void SetProgress(int permille, const std::string& text) override {
    owner_.shown.push_back({permille, text});
  }
  bool CancelRequested() override {
    // Create does not clear `shown`, so the count runs across windows: with cancel_after 3 and two
    // calls in the first window, the second is cancelled after its first call. A negative number
    // never cancels.
    return owner_.cancel_after >= 0 && static_cast<int>(owner_.shown.size()) >= owner_.cancel_after;
  }
  void HideCancel() override { owner_.cancel_hidden = true; }

 private:
  ProgressWindows& owner_;
};

}  // namespace

std::unique_ptr<platform::ProgressWindow> ProgressWindows::Create(
    platform::WindowHandle owner_window, const std::string& title, int width_twips,
    int height_twips) {
  ++created;
  owner = owner_window;
  caption = title;
  width = width_twips;
  height = height_twips;
  cancel_hidden = false;
  return std::make_unique<ProgressWindow>(*this);
}

void ProgressWindows::EnableInput(platform::WindowHandle window, bool enable) {
  input[window] = enable;
  input_changes.push_back(enable);
}

void ProgressWindows::DoEvents() {
  ++do_events;
  if (during_events) during_events();
}

}  // namespace cdmenu::headless
