#include "fakes/fake_windows.h"

#include <stdexcept>

namespace cdmenu::testing {
namespace {

class FakeFormView : public platform::FormView {
 public:
  FakeFormView(FakeWindowSystem& system, platform::Form& form) : system_(system), form_(form) {}
  void Update(platform::Property) override {}
  std::unique_ptr<platform::ControlView> CreateControlView(platform::Control&) override {
    return nullptr;
  }
  void ShowModal() override {
    system_.modal_forms.push_back(form_.name());
    showing_ = true;
    if (system_.on_modal) system_.on_modal(form_);
    showing_ = false;
  }
  void Close() override { showing_ = false; }

 private:
  FakeWindowSystem& system_;
  platform::Form& form_;
  bool showing_ = false;
};

}  // namespace

void FakeWindowSystem::Attach(platform::Form& form, platform::Form*) {
  if (frame_width != 0 || frame_height != 0) form.SetFrameTwips(frame_width, frame_height);
  form.AttachView(std::make_unique<FakeFormView>(*this, form));
}

void ClickByCaption(platform::Form& form, const std::string& caption) {
  for (const auto& control : form.controls()) {
    if (control->caption() == caption) {
      if (form.on_click) form.on_click(*control);
      return;
    }
  }
  throw std::logic_error("no control with the caption " + caption);
}

}  // namespace cdmenu::testing
