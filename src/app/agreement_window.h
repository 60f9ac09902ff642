// frmLicence: the end-user agreement, shown modally with "Accept" and
// "Decline" before the menu is built.
#pragma once

#include <memory>
#include <string>

#include "forms/platform.h"
#include "forms/window_model.h"

namespace cdmenu {

class AgreementWindow {
 public:
  // `owner` is the window the agreement is shown over (may be null).
  AgreementWindow(forms::Platform& platform, forms::Form* owner)
      : platform_(platform), owner_(owner) {}

  std::string sFile;   // full path of the agreement file
  bool Agree = false;  // the user's answer

  // Shows the text of sFile in a read-only box and waits until the window is
  // closed. "Accept" sets *licenceAgree and Agree to true, "Decline" both to
  // false; the close button changes neither. A missing file shows "Failed to
  // open file: " + sFile and returns without the window. A file that cannot
  // be read shows "Can not read " + sFile + " from the CD." and raises
  // RunError (75) with *licenceAgree unchanged.
  void Get_Agreement(bool* licenceAgree);

 private:
  std::unique_ptr<forms::Form> CreateForm(const std::string& text);

  forms::Platform& platform_;
  forms::Form* owner_;
};

}  // namespace cdmenu
