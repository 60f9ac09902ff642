/*
 * Joins the form model to the menu's records and services. Construction adds the design-time
 * controls and connects the events; the start-up then drives the window through the StartupView
 * methods, which mostly pass the form and the picture loader on to the construction functions.
 */
#include "app/main_form.h"

#include "app/agreement_window.h"
#include "app/menu_events.h"
#include "app/window_construction.h"

namespace cdmenu {
namespace {

void HideTemplate(forms::Control& control) {
  control.SetEnabled(false);
  control.SetVisible(false);
}

}  // namespace

MainForm::MainForm(Menu& m, MenuServices& s, double twips_per_pixel)
    : menu(m), services(s), form("fomMain", twips_per_pixel) {
  // Accessors such as cmdButton0() dereference what Find returns, so these controls must exist
  // before one is used.
  CreateMainFormDesign(form);
  ConnectMenuEvents(*this);
}

platform::WindowHandle MainForm::Owner() { return services.platform.windows.Handle(form); }

void MainForm::ShowIniChecking(bool shown_) {
  cmdINICheck().SetEnabled(shown_);
  cmdINICheck().SetVisible(shown_);
}

bool MainForm::AskAgreement(const std::string& path) {
  AgreementWindow agreement(services.platform, &form);
  agreement.sFile = path;
  // Stays false unless Get_Agreement sets it.
  bool agreed = false;
  agreement.Get_Agreement(&agreed);
  return agreed;
}

void MainForm::HideTemplates() {
  HideTemplate(cmdButton0());
  HideTemplate(lblText0());
  HideTemplate(picLogo0());
  HideTemplate(chkLabel0());
}

void MainForm::ApplyDialog(const DialogRecord& dialog) {
  ApplyDialogSettings(form, services.platform.pictures, dialog);
}

void MainForm::BuildMenu(MenuRecords& records, const MenuRunContext& facts) {
  BuildMenuWindow(form, records, facts, services.registry, services.platform.pictures);
}

// Unqualified, the name would find this member, which takes no arguments.
void MainForm::PlaceCompanyLine() { cdmenu::PlaceCompanyLine(form, menu); }

}  // namespace cdmenu
