// What the menu's decisions and actions reach the machine through: the
// platform's interfaces, the registry access over them and the diagnostic
// log. One bundle per run, shared by every front end (the window, cdcheck,
// the unit tests).
#pragma once

#include <memory>
#include <string>

#include "actions/archive_unpacker.h"
#include "common/diagnostic_log.h"
#include "common/registry_access.h"
#include "forms/platform.h"
#include "platform/action_platform.h"
#include "platform/installed_software.h"

namespace cdmenu {

struct MenuServices {
  explicit MenuServices(forms::Platform& p, platform::ActionPlatform* a = nullptr)
      : platform(p), actions(a), registry(p.registry), log(p.files, p.system) {}
  MenuServices(const MenuServices&) = delete;
  MenuServices& operator=(const MenuServices&) = delete;

  forms::Platform& platform;
  // Downloads and progress windows; null where the front end has none.
  platform::ActionPlatform* actions;
  RegistryAccess registry;
  DiagnosticLog log;

  // What Windows itself says is installed; null where the front end has no
  // such view (the menu's own mark is used then).
  platform::InstalledSoftware* installed = nullptr;

  // The named event that marks the running copy (g_GlobalEventString,
  // g_GlobalEventHandle); 0 until the start-up creates it.
  std::string instance_event_name;
  platform::KernelHandle instance_event = 0;

  // /quiet: the run opens no window of its own or of another program
  // (no readme, no Explorer); the log records stay as they are.
  bool quiet = false;

  void WriteLog(const std::string& message) { log.WriteLog(message); }

  // What unpacks the clicks' archives: the zip reader (writing through the
  // unicode files when there are any), unless a front end set its own.
  ArchiveUnpacker& Unpacker();
  void SetUnpacker(std::unique_ptr<ArchiveUnpacker> unpacker);
  ~MenuServices();

 private:
  std::unique_ptr<ArchiveUnpacker> unpacker_;
};

}  // namespace cdmenu
