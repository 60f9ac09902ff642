/*
 * Lets code written against MenuElement read and change the controls of a window model form. A
 * MenuControl value is first turned into a control name, a kind and an array flag; Element then
 * finds the control and returns an adapter that forwards to it, while AddElement makes a further
 * array element from the one at index 0. The window owns the adapters, so callers must not delete
 * the pointers they get, and an adapter is usable only while its control exists.
 */
#include "app/form_menu_window.h"

namespace cdmenu {
namespace {

struct ControlName {
  const char* name;
  forms::ControlKind kind;
  bool array;
};

ControlName NameOf(MenuControl control) {
  using forms::ControlKind;
  switch (control) {
    case MenuControl::kButton:
      return {"cmdButton", ControlKind::kCommandButton, true};
    case MenuControl::kLabel:
      return {"lblText", ControlKind::kLabel, true};
    case MenuControl::kPicture:
      return {"picLogo", ControlKind::kPictureBox, true};
    case MenuControl::kCheckbox:
      return {"chkLabel", ControlKind::kCheckBox, true};
    case MenuControl::kCheckboxLabel:
      return {"lblCheckbox", ControlKind::kLabel, false};
    case MenuControl::kBackground:
      break;
  }
  // Reached by kBackground through its break, and by a value that matches no case.
  return {"imgBK", ControlKind::kImage, false};
}

// A model control behind the readers' element interface.
class ControlElement : public MenuElement {
 public:
  explicit ControlElement(forms::Control& control) : c_(control) {}
  std::string caption() const override { return c_.caption(); }
  bool enabled() const override { return c_.enabled(); }
  bool visible() const override { return c_.visible(); }
  bool font_bold() const override { return c_.font().bold; }
  void SetCaption(const std::string& caption) override { c_.SetCaption(caption); }
  void SetEnabled(bool enabled) override { c_.SetEnabled(enabled); }
  void SetVisible(bool visible) override { c_.SetVisible(visible); }
  void SetTag(const std::string& tag) override { c_.SetTag(tag); }
  void SetToolTip(const std::string& text) override { c_.SetToolTip(text); }
  void SetLeft(double value) override { c_.SetLeft(value); }
  void SetTop(double value) override { c_.SetTop(value); }
  void SetWidth(double value) override { c_.SetWidth(value); }
  void SetHeight(double value) override { c_.SetHeight(value); }
  void SetAppearance(int appearance) override { c_.SetAppearance(appearance); }
  void SetBorderStyle(int style) override { c_.SetBorderStyle(style); }
  void SetAutoSize(bool auto_size) override { c_.SetAutoSize(auto_size); }
  void SetWordWrap(bool word_wrap) override { c_.SetWordWrap(word_wrap); }
  // The font is set as a whole, so the current one is copied first; otherwise changing the weight
  // would lose the size.
  void SetFontBold(bool bold) override {
    forms::Font font = c_.font();
    font.bold = bold;
    c_.SetFont(font);
  }
  void SetFontSize(double points) override {
    forms::Font font = c_.font();
    font.size = points;
    c_.SetFont(font);
  }
  void SetPicture(std::shared_ptr<platform::Picture> picture) override {
    c_.SetPicture(std::move(picture));
  }

 private:
  forms::Control& c_;
};

}  // namespace

MenuElement* FormMenuWindow::Element(MenuControl control, int index) {
  ControlName name = NameOf(control);
  // A single control is looked up with -1, so the caller's index has no effect on it:
  // kCheckboxLabel with index 3 still finds lblCheckbox.
  forms::Control* found = form_.Find(name.name, name.array ? index : -1);
  if (!found) return nullptr;
  // The first request for a control inserts an empty slot that the next line fills; later requests
  // return the same adapter.
  std::unique_ptr<MenuElement>& element = elements_[found];
  if (!element) element = std::make_unique<ControlElement>(*found);
  return element.get();
}

void FormMenuWindow::AddElement(MenuControl control, int index) {
  ControlName name = NameOf(control);
  // Looked up before the add, so that a new element with index 0 cannot be taken for its own
  // template.
  forms::Control* model = form_.Find(name.name, 0);
  forms::Control& element = form_.AddControl(name.kind, name.name, index);
  if (model) element.CopyLookFrom(*model);
  // Done last, so the element ends up hidden whatever the copied look brought along.
  element.SetVisible(false);
}

}  // namespace cdmenu
