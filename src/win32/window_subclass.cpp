/*
 * Reaches three comctl32 functions through pointers looked up by ordinal. Each wrapper resolves
 * its pointer on its first call and keeps it in a static. When the library or the export is absent
 * the pointer stays null, and the wrapper returns false, does nothing, or passes the message to
 * DefWindowProcA.
 */
#include "win32/window_subclass.h"

namespace cdmenu::win32 {
namespace {

using SetFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using RemoveFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
using DefFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// The exports' ordinals, the same in comctl32 5.8 and 6.
constexpr WORD kSetWindowSubclass = 410;
constexpr WORD kRemoveWindowSubclass = 412;
constexpr WORD kDefSubclassProc = 413;

template <typename Fn>
Fn Find(WORD ordinal) {
  // Each Fn type has its own copy of this static; the handle is not freed, so the pointers stay
  // valid.
  static const HMODULE module = LoadLibraryA("comctl32.dll");
  if (!module) return nullptr;
  FARPROC proc = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace

bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  static const SetFn set = Find<SetFn>(kSetWindowSubclass);
  return set && set(window, procedure, id, data);
}

void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  static const RemoveFn remove = Find<RemoveFn>(kRemoveWindowSubclass);
  if (remove) remove(window, procedure, id);
}

LRESULT DefSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  static const DefFn def = Find<DefFn>(kDefSubclassProc);
  return def ? def(window, message, wparam, lparam)
             : DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace cdmenu::win32
