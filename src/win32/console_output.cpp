/*
 * Finds a place for the text output of a program without a console of its own, and converts such
 * text to UTF-8. The constructor settles the target once, and Write sends bytes there unchanged,
 * so a caller that wants UTF-8 converts with AnsiToUtf8 first.
 */
#include "win32/console_output.h"

#include <algorithm>
#include <vector>

#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

constexpr DWORD kAttachParentProcess = static_cast<DWORD>(-1);  // ATTACH_PARENT_PROCESS

bool AttachToParentConsole() {
  using AttachConsoleCall = BOOL(WINAPI*)(DWORD);
  // Looked up on the first call and kept; a null result counts as having no console.
  static const auto attach = SystemFunction<AttachConsoleCall>("kernel32.dll", "AttachConsole");
  return attach && attach(kAttachParentProcess);
}

}  // namespace

ConsoleOutput::ConsoleOutput() {
  HANDLE standard = GetStdHandle(STD_OUTPUT_HANDLE);
  if (standard && standard != INVALID_HANDLE_VALUE && GetFileType(standard) != FILE_TYPE_UNKNOWN) {
    target_ = standard;
    return;
  }
  if (!AttachToParentConsole()) return;
  console_.reset(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr));
  if (console_) target_ = console_.get();
}

bool ConsoleOutput::Write(const std::string& text) {
  if (!target_) return false;
  size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    // WriteFile may take less than it is given, so the loop goes on from the bytes written: 70,000
    // bytes go as 65,536 and 4,464. A write of 0 bytes has to end the loop, or it would never
    // finish.
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 16));
    if (!WriteFile(target_, text.data() + done, piece, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

std::string AnsiToUtf8(const std::string& text) {
  if (text.empty()) return text;
  // With the length given instead of -1, no ending 0 is counted or has to be cut off.
  const int size = static_cast<int>(text.size());
  int wide_chars = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (wide_chars <= 0) return text;
  std::vector<wchar_t> wide(static_cast<size_t>(wide_chars));
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wide_chars);
  int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_chars, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return text;
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_chars, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace cdmenu::win32
