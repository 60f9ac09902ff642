/*
 * Gives forms a view without a window, whose ShowModal notes the form's name, runs on_modal and
 * returns when that script does. The script can press a control through ClickByCaption, which
 * calls the form's on_click directly.
 */
#include "headless/window_system.h"

#include <memory>

namespace cdmenu::headless {
namespace {

class FormView : public forms::FormView {
 public:
  FormView(WindowSystem& system, forms::Form& form) : system_(system), form_(form) {}
  void Update(forms::Property) override {}
  std::unique_ptr<forms::ControlView> CreateControlView(forms::Control&) override {
    return nullptr;
  }
  void ShowModal() override {
    system_.modal_forms.push_back(form_.name());
    if (system_.on_modal) system_.on_modal(form_);
  }
  void Close() override {}

 private:
  WindowSystem& system_;
  forms::Form& form_;
};

}  // namespace

void WindowSystem::Attach(forms::Form& form, forms::Form*) {
  // One nonzero measure is enough for both to be applied.
  if (frame_width != 0 || frame_height != 0) form.SetFrameTwips(frame_width, frame_height);
  form.AttachView(std::make_unique<FormView>(*this, form));
}

bool ClickByCaption(forms::Form& form, const std::string& caption) {
  for (const auto& control : form.controls()) {
    if (control->caption() == caption) {
      // The first match counts as clicked even without a handler.
      if (form.on_click) form.on_click(*control);
      return true;
    }
  }
  return false;
}

}  // namespace cdmenu::headless
