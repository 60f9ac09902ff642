#include "win32/command_line_run.h"

#include <string>

#include "app/exit_codes.h"
#include "app/listing_run.h"
#include "app/usage_text.h"
#include "common/maker.h"
#include "win32/console_output.h"
#include "win32/files.h"
#include "win32/message_boxes.h"
#include "win32/pictures.h"
#include "win32/registry.h"
#include "win32/shell.h"
#include "win32/system.h"
#include "win32/version_library.h"
#include "win32/window_views.h"

namespace cdmenu::win32 {
namespace {

const std::string kTitle = std::string(kOem) + " Setup CD";

// Writes `text` to the console, or shows it in a box when there is none.
void Tell(ConsoleOutput& output, const std::string& text, UINT icon) {
  if (output.Write(text)) return;
  MessageBoxA(nullptr, text.c_str(), kTitle.c_str(), MB_OK | icon);
}

int List(const CommandSwitches& switches, HINSTANCE instance, ConsoleOutput& output) {
  Win32Registry registry;
  Win32FileSystem files;
  Win32System system;
  Win32MessageBoxes message_boxes;
  Win32VersionLibrary version_library;
  Win32Shell shell;
  Win32WindowSystem windows(instance);  // forms are never attached to it
  Win32PictureLoader pictures;
  forms::Platform platform{registry,        files, system,  message_boxes,
                           version_library, shell, windows, pictures};
  std::string text;
  const int code = RunListing(switches, platform, AnsiToUtf8, &text);
  output.Write(text);
  return code;
}

}  // namespace

int RunCommandLine(const CommandSwitches& switches, HINSTANCE instance) {
  ConsoleOutput output;
  if (!switches.error.empty()) {
    Tell(output, "autorun.exe: " + switches.error + " (autorun.exe /? tells the switches)\r\n",
         MB_ICONERROR);
    return kExitBadSwitches;
  }
  switch (switches.mode) {
    case SwitchMode::kUsage:
      Tell(output, UsageText(), MB_ICONINFORMATION);
      return kExitSuccess;
    case SwitchMode::kList:
      return List(switches, instance, output);
    case SwitchMode::kInstall:
      Tell(output, "autorun.exe: /install is not available in this version\r\n", MB_ICONERROR);
      return kExitBadSwitches;
    case SwitchMode::kMenu:
      break;
  }
  return kExitSuccess;
}

}  // namespace cdmenu::win32
