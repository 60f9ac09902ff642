// The window a menu file's section readers set up, as they see it: its
// elements by control array and number, and a new element per section head.
// The application hands in its real window; a reader needs no screen, and a
// checking tool may hand in a window that is never shown.
#pragma once

#include <memory>
#include <string>

#include "platform/pictures.h"

namespace cdmenu {

// The controls of the menu window that section readers reach. The arrays
// are numbered from 1 (element 0 is the template); the checkbox label and
// the background image are single controls.
enum class MenuControl { kButton, kLabel, kPicture, kCheckbox, kCheckboxLabel, kBackground };

// One window element. A setter raises RunError (380, invalid property value;
// 438, not a property of this kind of control) when the element refuses the
// value, and then leaves the property as it was.
class MenuElement {
 public:
  virtual ~MenuElement() = default;
  virtual std::string caption() const = 0;
  virtual bool enabled() const = 0;
  virtual bool visible() const = 0;
  virtual bool font_bold() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetTag(const std::string& tag) = 0;
  virtual void SetToolTip(const std::string& text) = 0;
  // Position and size in the window's current scale unit.
  virtual void SetLeft(double value) = 0;
  virtual void SetTop(double value) = 0;
  virtual void SetWidth(double value) = 0;
  virtual void SetHeight(double value) = 0;
  virtual void SetAppearance(int appearance) = 0;
  virtual void SetBorderStyle(int style) = 0;
  virtual void SetAutoSize(bool auto_size) = 0;
  virtual void SetWordWrap(bool word_wrap) = 0;
  // The element's font with only its weight, or only its size, changed.
  virtual void SetFontBold(bool bold) = 0;
  virtual void SetFontSize(double points) = 0;
  virtual void SetPicture(std::shared_ptr<platform::Picture> picture) = 0;
};

class MenuWindow {
 public:
  virtual ~MenuWindow() = default;
  // Element `index` of an array, or the single control (any index); null
  // when there is none. The element stays valid as long as the window.
  virtual MenuElement* Element(MenuControl control, int index) = 0;
  // Adds element `index` of an array as a hidden copy of its template.
  // Raises RunError (380) when the element exists already.
  virtual void AddElement(MenuControl control, int index) = 0;
};

}  // namespace cdmenu
