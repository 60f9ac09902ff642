/*
 * Converts a wide text in two calls, one to measure and one to fill; both count the ending 0,
 * which is cut off at the end.
 */
#include "win32/ansi_text.h"

#include <windows.h>

namespace cdmenu::win32 {

std::string AnsiText(const wchar_t* text) {
  if (!text) return "";
  int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

}  // namespace cdmenu::win32
