/*
 * Registers a window class on first request and reports success at once when the name is already
 * taken for that instance.
 */
#include "win32/window_class.h"

namespace cdmenu::win32 {

bool RegisterProgramWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                HBRUSH background) {
  WNDCLASSEXA window_class = {};
  window_class.cbSize = sizeof window_class;
  // An existing class keeps its procedure and background, even when the caller passes different
  // ones.
  if (GetClassInfoExA(instance, name, &window_class)) return true;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hIcon = LoadIcon(instance, MAKEINTRESOURCE(1));
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  return RegisterClassExA(&window_class) != 0;
}

}  // namespace cdmenu::win32
