/*
 * Carries out the runs that need no menu and turns each into the process's exit code. A refused
 * line of switches is answered first, whatever its mode; after that the mode picks the usage text,
 * a listing or an install. A listing and an install each build their own set of system services on
 * the stack, pass it to the run and drop it on return. The text goes through one ConsoleOutput,
 * and just the usage and the refusal fall back to a message box.
 */
#include "win32/command_line_run.h"

#include <string>

#include "actions/no_progress_windows.h"
#include "app/exit_codes.h"
#include "app/install_run.h"
#include "app/listing_run.h"
#include "app/usage_text.h"
#include "common/maker.h"
#include "win32/console_output.h"
#include "win32/files.h"
#include "win32/folder_tree.h"
#include "win32/installed_software.h"
#include "win32/message_boxes.h"
#include "win32/pictures.h"
#include "win32/progress_windows.h"
#include "win32/registry.h"
#include "win32/shell.h"
#include "win32/signatures.h"
#include "win32/system.h"
#include "win32/system_menu.h"
#include "win32/unicode_files.h"
#include "win32/url_download.h"
#include "win32/version_library.h"
#include "win32/window_views.h"

namespace cdmenu::win32 {
namespace {

const std::string kTitle = std::string(kOem) + " Setup CD";

// Writes `text` to the console, or shows it in a box when there is none.
void Tell(ConsoleOutput& output, const std::string& text, UINT icon) {
  // Write also returns false when it fails partway; the box then shows the whole text again.
  if (output.Write(text)) return;
  MessageBoxA(nullptr, text.c_str(), kTitle.c_str(), MB_OK | icon);
}

// The machine as the command line's runs see it.
struct Win32Machine {
  explicit Win32Machine(HINSTANCE instance) : windows(instance) {}
  Win32Registry registry;
  Win32FileSystem files;
  Win32System system;
  Win32MessageBoxes message_boxes;
  Win32VersionLibrary version_library;
  Win32Shell shell;
  Win32WindowSystem windows;  // only the agreement's window is ever attached to it
  Win32PictureLoader pictures;
  Win32InstalledSoftware installed;
  // Built from the members above, so it has to stay below them: members are constructed in the
  // order they are declared.
  forms::Platform platform{registry,        files, system,  message_boxes,
                           version_library, shell, windows, pictures};
};

int List(const CommandSwitches& switches, HINSTANCE instance, ConsoleOutput& output) {
  Win32Machine machine(instance);
  std::string text;
  // The code is returned as it is, whether or not the text could be written.
  const int code = RunListing(switches, machine.platform, AnsiToUtf8, &text, &machine.installed);
  output.Write(text);
  return code;
}

// /install: the downloads and folders of the clicks; with /quiet no
// progress window either.
int Install(const CommandSwitches& switches, HINSTANCE instance, ConsoleOutput& output) {
  Win32Machine machine(instance);
  Win32UrlDownloader downloads;
  Win32FolderTree folders;
  Win32ProgressWindows shown_progress(instance);
  NoProgressWindows no_progress;
  // Both objects exist in either case and the switch only picks one. The cast is needed because
  // the two classes are siblings: a conditional needs one type for both of its arms.
  platform::ProgressWindows& progress =
      switches.quiet ? static_cast<platform::ProgressWindows&>(no_progress) : shown_progress;
  Win32SystemMenu system_menu;
  Win32UnicodeFiles unicode_files;
  Win32Signatures signatures;
  platform::ActionPlatform actions{downloads,   folders,        progress,
                                   system_menu, &unicode_files, &signatures};
  // The callback writes each text as it is handed over, where List collects one text and writes it
  // at the end.
  return RunInstall(
      switches, machine.platform, actions, AnsiToUtf8,
      [&](const std::string& text) { output.Write(text); }, &machine.installed);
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
      return Install(switches, instance, output);
    // The caller keeps this mode to itself; should it come here, nothing runs and the code is
    // success.
    case SwitchMode::kMenu:
      break;
  }
  return kExitSuccess;
}

}  // namespace cdmenu::win32
