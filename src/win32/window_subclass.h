// Window subclassing through the common controls, found at run time by
// ordinal: comctl32.dll exports these functions by name only from version 6
// (Windows XP) on, but by ordinal from version 5.8 (Windows 2000) on.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

namespace cdmenu::win32 {

// As SetWindowSubclass; false (nothing changed) when the system lacks it.
bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
// As RemoveWindowSubclass; does nothing when the system lacks it.
void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
// As DefSubclassProc; the window's default processing when the system lacks
// it (a subclass is then never installed, so this is not reached).
LRESULT DefSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace cdmenu::win32
