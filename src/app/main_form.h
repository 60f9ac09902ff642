// The main window fomMain and the run-time state it owns for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/diagnostic_log.h"
#include "common/registry_access.h"
#include "config/chipset_record.h"
#include "config/menu_records.h"
#include "platform/action_platform.h"
#include "platform/platform.h"
#include "platform/window_model.h"

namespace cdmenu {

struct ArchiveExtractor;

inline constexpr char kOem[] = "QUENTARBIX";
inline constexpr char kMakerKey[] = "SOFTWARE\\QUENTARBIX";

// The menu file's records and counters are members too (MenuRecords).
class MainForm : public MenuRecords {
 public:
  MainForm(platform::Platform& platform, double twips_per_pixel);

  platform::Platform& platform;
  RegistryAccess registry;
  DiagnosticLog log;
  platform::Form form;  // fomMain with its design-time controls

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

  // The master configuration file's chipsets, numbered from 1.
  std::vector<ChipsetRecord> g_ChipsetRecords;
  int16_t g_ChipsetIndex = 0;
  int16_t g_ChipsetRegSeq = 0;

  void WriteLog(const std::string& message) { log.WriteLog(message); }

  // The design-time controls.
  platform::Control& cmdButton0() { return *form.Find("cmdButton", 0); }
  platform::Control& lblText0() { return *form.Find("lblText", 0); }
  platform::Control& picLogo0() { return *form.Find("picLogo", 0); }
  platform::Control& chkLabel0() { return *form.Find("chkLabel", 0); }
  platform::Control& lblCheckbox() { return *form.Find("lblCheckbox"); }
  platform::Control& imgBK() { return *form.Find("imgBK"); }
  platform::Control& lblCopy() { return *form.Find("lblCopy"); }
  platform::Control& cmdINICheck() { return *form.Find("cmdINICheck"); }
  platform::Control& timCheckClick() { return *form.Find("timCheckClick"); }
};

// Adds the design-time controls of fomMain and sets its design size and font.
void CreateMainFormDesign(platform::Form& form);

}  // namespace cdmenu
