// autorun.exe: builds the menu and its window, runs the start-up, then
// either ends the program as the start-up's ending says or shows the window
// and dispatches window events until the user closes it. A line of switches
// that asks for no menu (/?, /list, bad switches) runs without the window.
#include <windows.h>

#include "app/command_switches.h"
#include "app/main_form.h"
#include "app/menu_detection.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "win32/command_line_run.h"
#include "win32/files.h"
#include "win32/folder_tree.h"
#include "win32/ini_check_dialog.h"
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
#include "win32/window_barrier.h"
#include "win32/window_views.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  cdmenu::win32::Win32System system;
  const cdmenu::CommandSwitches switches = cdmenu::ReadCommandSwitches(system.CommandLine());
  if (switches.switches &&
      (!switches.error.empty() || switches.mode != cdmenu::SwitchMode::kMenu)) {
    ExitProcess(static_cast<UINT>(cdmenu::win32::RunCommandLine(switches, instance)));
  }
  // The menu; a line of switches gives its board model and log.
  cdmenu::StartupInputs inputs;
  inputs.switches = switches.switches;
  inputs.model = switches.model;
  inputs.log_file = switches.log_file;

  cdmenu::win32::Win32Registry registry;
  cdmenu::win32::Win32FileSystem files;
  cdmenu::win32::Win32MessageBoxes message_boxes;
  cdmenu::win32::Win32VersionLibrary version_library;
  cdmenu::win32::Win32Shell shell;
  cdmenu::win32::Win32WindowSystem windows(instance);
  cdmenu::win32::Win32PictureLoader pictures;
  cdmenu::forms::Platform platform{registry,        files, system,  message_boxes,
                                   version_library, shell, windows, pictures};

  cdmenu::win32::Win32UrlDownloader downloads;
  cdmenu::win32::Win32FolderTree folders;
  cdmenu::win32::Win32ProgressWindows progress_windows(instance);
  cdmenu::win32::Win32SystemMenu system_menu;
  cdmenu::win32::Win32UnicodeFiles unicode_files;
  cdmenu::win32::Win32Signatures signatures;
  cdmenu::platform::ActionPlatform actions{downloads,   folders,        progress_windows,
                                           system_menu, &unicode_files, &signatures};

  cdmenu::Menu menu;
  cdmenu::MenuServices services(platform, &actions);
  cdmenu::MainForm main(menu, services, windows.TwipsPerPixel());
  // Closing the main window ends the program at once, without EndProgram:
  // the system releases the event and the log file.
  main.form.on_close = [] { ExitProcess(0); };
  cdmenu::win32::SetBarrierLog(&services.log);
  pictures.set_log([&services](const std::string& text) { services.WriteLog(text); });
  windows.Attach(main.form, nullptr);
  HWND window = cdmenu::win32::FormWindow(main.form);
  message_boxes.set_owner(window);
  cdmenu::win32::ConnectIniChecking(main, instance);

  const cdmenu::StartupEnding ending = cdmenu::FormLoad(menu, services, main, inputs);
  if (ending != cdmenu::StartupEnding::kMenu) {
    cdmenu::EndAfterStartup(ending, services);
    ExitProcess(0);
  }
  // What Windows says is installed comes after the window is on screen; the
  // devices are listed on a thread of their own while the window is made.
  cdmenu::win32::Win32InstalledSoftware installed;
  services.installed = &installed;
  cdmenu::MenuDetection detection(main, installed);
  main.detection = &detection;
  detection.ListDevicesAhead();
  cdmenu::win32::ShowCentred(main.form);
  main.shown = true;
  detection.Start();

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Tab, Enter and the arrow keys work in every window of the program:
    // the menu, the checking window, the download window.
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (top && IsDialogMessageA(top, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  cdmenu::win32::SetBarrierLog(nullptr);
  return 0;
}
