/*
 * Gives forms a view without a window, so that tests can run modal forms unattended. ShowModal
 * calls the test's on_modal hook in place of a user, and the hook can press buttons with
 * ClickByCaption, which calls the form's click handler directly.
 */
#include "fakes/fake_windows.h"

#include <stdexcept>

namespace cdmenu::testing {
namespace {

class FakeFormView : public forms::FormView {
 public:
  FakeFormView(FakeWindowSystem& system, forms::Form& form) : system_(system), form_(form) {}
  void Update(forms::Property) override {}
  std::unique_ptr<forms::ControlView> CreateControlView(forms::Control&) override {
    return nullptr;
  }
  void ShowModal() override {
    // Recorded before the hook runs, so a form opened from the hook is listed after this one.
    system_.modal_forms.push_back(form_.name());
    showing_ = true;
    // The form ends when the hook returns, closed or not; without a hook it ends at once.
    if (system_.on_modal) system_.on_modal(form_);
    showing_ = false;
  }
  void Close() override { showing_ = false; }

 private:
  FakeWindowSystem& system_;
  forms::Form& form_;
  bool showing_ = false;
};

}  // namespace

void FakeWindowSystem::Attach(forms::Form& form, forms::Form*) {
  // Two zeros leave the form's own frame size alone.
  if (frame_width != 0 || frame_height != 0) form.SetFrameTwips(frame_width, frame_height);
  form.AttachView(std::make_unique<FakeFormView>(*this, form));
}

void ClickByCaption(forms::Form& form, const std::string& caption) {
  for (const auto& control : form.controls()) {
    if (control->caption() == caption) {
      if (form.on_click) form.on_click(*control);
      // Only the first control with the caption is clicked, even when it has no handler to call.
      return;
    }
  }
  throw std::logic_error("no control with the caption " + caption);
}

}  // namespace cdmenu::testing
