// The main window fomMain and the run-time state it owns for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form_menu_window.h"
#include "common/diagnostic_log.h"
#include "common/maker.h"
#include "common/registry_access.h"
#include "config/chipset_record.h"
#include "config/menu_records.h"
#include "forms/platform.h"
#include "forms/window_model.h"
#include "platform/action_platform.h"

namespace cdmenu {

struct ArchiveExtractor;

// The master file's and the menu file's records and counters are members too.
class MainForm : public ChipsetRecords, public MenuRecords {
 public:
  MainForm(forms::Platform& platform, double twips_per_pixel);

  forms::Platform& platform;
  RegistryAccess registry;
  DiagnosticLog log;
  forms::Form form;                  // fomMain with its design-time controls
  FormMenuWindow menu_window{form};  // the form as the menu file's readers fill it

  std::string g_strOEM;
  std::string g_strSetupCDUtilityTitle;
  std::string g_GlobalEventString;
  platform::KernelHandle g_GlobalEventHandle = 0;
  std::string g_strAppRoot;
  std::string g_strOS;
  std::string g_strModel;
  bool g_bModelKnown = false;
  std::string g_strFinalINI;
  bool licenceAgree = false;
  int16_t g_LastFocusButton = 0;  // the button showing its hover picture; 0 none
  bool shown = false;             // the window is on screen (after the start-up)

  // Button actions: downloads and progress windows (null: no downloads),
  // the result of the last fetch, and the archive extractor of the last
  // unpacking (kept until the next one replaces it).
  platform::ActionPlatform* action_platform = nullptr;
  bool ftpStatus = true;
  std::shared_ptr<ArchiveExtractor> archive_extractor;

  void WriteLog(const std::string& message) { log.WriteLog(message); }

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
};

// Adds the design-time controls of fomMain and sets its design size and font.
void CreateMainFormDesign(forms::Form& form);

}  // namespace cdmenu
