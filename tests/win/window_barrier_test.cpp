// The window procedures' barrier and the modal loop: a handler's unexpected
// exception is logged and the program goes on, and a quit that arrives while
// a form is shown modally still reaches the main loop.
#include "win32/window_barrier.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/diagnostic_log.h"
#include "form_test_support.h"
#include "win32/files.h"
#include "win32/system.h"
#include "wintest.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using formtest::ShownForm;

WT_TEST(AnExceptionLeavingAClickHandlerIsLoggedAndTheWindowLivesOn) {
  cdmenu::win32::Win32FileSystem files;
  cdmenu::win32::Win32System system;
  cdmenu::DiagnosticLog log(files, system);
  const std::string path = log.GetTempFolder() + "SETUP.LOG";
  log.g_bLog = true;
  log.Open(true);
  cdmenu::win32::SetBarrierLog(&log);

  ShownForm shown;
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {600, 600, 1200, 400}, 1);
  button.SetCaption("Fails");
  int clicks = 0;
  shown.form().on_click = [&](Control&) {
    ++clicks;
    throw std::runtime_error("handler failed");
  };
  shown.Show();
  HWND child = formtest::ChildWithText(shown.window(), "Fails");
  WT_CHECK(child != nullptr);
  SendMessageA(child, BM_CLICK, 0, 0);
  SendMessageA(child, BM_CLICK, 0, 0);

  WT_CHECK_EQ(clicks, 2);  // the second click still reached the handler
  WT_CHECK(IsWindow(shown.window()));
  const std::string logged = wintest::Slurp(path);
  WT_CHECK(logged.find("\"Unexpected error in the window procedure: handler failed\"\r\n") !=
           std::string::npos);
  cdmenu::win32::SetBarrierLog(nullptr);
  log.Close();
  DeleteFileA(path.c_str());
}

WT_TEST(AQuitDuringAModalShowingEndsItAndStaysForTheMainLoop) {
  ShownForm shown;
  PostQuitMessage(7);
  shown.form().ShowModal();  // returns at the quit

  MSG message;
  WT_CHECK(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  WT_CHECK_EQ(static_cast<int>(message.wParam), 7);
}

}  // namespace
