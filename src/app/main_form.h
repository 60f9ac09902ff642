// The main window fomMain: the view of the menu. It is built from the
// menu's decisions, routes its events to the handlers and holds only what
// the window itself needs (the hovered button, whether it is on screen).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/form_menu_window.h"
#include "app/menu.h"
#include "app/menu_services.h"
#include "app/startup_view.h"
#include "forms/window_model.h"

namespace cdmenu {

class MenuDetection;

class MainForm : public StartupView {
 public:
  MainForm(Menu& menu, MenuServices& services, double twips_per_pixel);

  Menu& menu;
  MenuServices& services;
  forms::Form form;                  // fomMain with its design-time controls
  FormMenuWindow menu_window{form};  // the form as the menu file's readers fill it

  int16_t g_LastFocusButton = 0;  // the button showing its hover picture; 0 none
  bool shown = false;             // the window is on screen (after the start-up)

  // Detects the items with a Detect key once the window is shown; null where
  // the front end cannot tell what is installed.
  MenuDetection* detection = nullptr;

  // The "INI Checking" button's click: opens the configuration checking
  // window without making it modal. Set by the platform that can make that
  // window; unset, the click does nothing.
  std::function<void()> cmdINICheck_Click;

  // The design-time controls.
  forms::Control& cmdButton0() { return *form.Find("cmdButton", 0); }
  forms::Control& lblText0() { return *form.Find("lblText", 0); }
  forms::Control& picLogo0() { return *form.Find("picLogo", 0); }
  forms::Control& chkLabel0() { return *form.Find("chkLabel", 0); }
  forms::Control& lblCheckbox() { return *form.Find("lblCheckbox"); }
  forms::Control& imgBK() { return *form.Find("imgBK"); }
  forms::Control& lblCopy() { return *form.Find("lblCopy"); }
  forms::Control& cmdINICheck() { return *form.Find("cmdINICheck"); }
  forms::Control& timCheckClick() { return *form.Find("timCheckClick"); }

  // What the start-up and the clicks need of the window.
  platform::WindowHandle Owner() override;
  std::string Caption() override { return form.caption(); }
  void SetCaption(const std::string& caption) override { form.SetCaption(caption); }
  void ShowIniChecking(bool shown) override;
  bool AskAgreement(const std::string& path) override;
  void HideTemplates() override;
  MenuWindow& Elements() override { return menu_window; }
  void ApplyDialog(const DialogRecord& dialog) override;
  void BuildMenu(MenuRecords& records, const MenuRunContext& facts) override;
  void PlaceCompanyLine() override;
};

// Adds the design-time controls of fomMain and sets its design size and font.
void CreateMainFormDesign(forms::Form& form);

}  // namespace cdmenu
