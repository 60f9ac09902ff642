/*
 * Recovers the true wide names of folders whose names do not survive conversion to the ANSI code
 * page. AnsiPathOf writes "?" for a lost character, and ProcessStandIns pairs such a damaged text
 * with the real name, for the temporary folder and the program's folder. WithTrueNames then
 * converts ANSI text to wide, putting the real name wherever the damaged one appears. WideTextOf
 * is the way in that also handles text needing no such repair.
 */
#include "win32/ansi_paths.h"

#include <windows.h>

#include <algorithm>

namespace cdmenu::win32 {
namespace {

// The text of a call that fills a buffer and returns the length it wrote;
// when the text does not fit, the size it needs or the buffer's size. Empty
// when it fails.
template <typename Call>
WideText Filled(Call call) {
  WideText buffer(MAX_PATH + 1);
  for (;;) {
    DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // Success is a length below the buffer's size, as it leaves out the terminating zero; a length
    // equal to the size means the text was cut off.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    // Doubling guarantees progress when the call reports only the buffer's size: 261 characters
    // grow to 522, not 262.
    buffer.resize(std::max<size_t>(length + 1, buffer.size() * 2));
  }
}

// The stand-in of a folder (given without its trailing backslash); false
// when its name keeps every character in the ANSI code page.
bool AddStandIn(WideText folder, std::vector<StandIn>* out) {
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  bool lost = false;
  std::string ansi = AnsiPathOf(folder.data(), folder.size(), &lost);
  if (!lost) return false;
  out->push_back(StandIn{std::move(ansi), std::move(folder)});
  return true;
}

bool EndsName(std::string_view text, size_t at) {
  return at == text.size() || text[at] == '\\' || text[at] == '"' || text[at] == ' ';
}

void AppendAnsi(std::string_view text, WideText* out) {
  if (text.empty()) return;
  // The first call measures, the second writes. With an explicit length no terminating zero is
  // added, so pieces can be joined.
  int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return;
  size_t at = out->size();
  out->resize(at + static_cast<size_t>(size));
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out->data() + at,
                      size);
}

}  // namespace

std::string AnsiPathOf(const wchar_t* path, size_t length, bool* lost) {
  BOOL used_default = FALSE;
  std::string out;
  if (length > 0) {
    const int count = static_cast<int>(length);
    // Without WC_NO_BEST_FIT_CHARS the system could put a similar letter for a missing one and not
    // report it, and the loss would go unnoticed.
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, count, nullptr, 0, "?",
                                   &used_default);
    if (size > 0) {
      out.resize(static_cast<size_t>(size));
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, count, out.data(), size, "?",
                          &used_default);
    }
  }
  if (lost) *lost = used_default != FALSE;
  return out;
}

// The result ends in a zero that counts in its size, ready for calls that take a C string.
WideText WithTrueNames(std::string_view text, const std::vector<StandIn>& stand_ins) {
  WideText out;
  size_t plain = 0;  // where the text not yet converted begins
  size_t at = 0;
  while (at < text.size()) {
    const StandIn* found = nullptr;
    for (const StandIn& stand_in : stand_ins) {
      const std::string& ansi = stand_in.ansi;
      // The longest match wins: where both "C:\T?" and "C:\T?\App?" fit, taking the shorter would
      // leave the second "?" unrepaired.
      if (!ansi.empty() && text.compare(at, ansi.size(), ansi) == 0 &&
          EndsName(text, at + ansi.size()) && (!found || ansi.size() > found->ansi.size())) {
        found = &stand_in;
      }
    }
    if (found) {
      // Converts the text waiting before the match first, to keep the order; gathering it in runs
      // also keeps two-byte characters whole.
      AppendAnsi(text.substr(plain, at - plain), &out);
      out.insert(out.end(), found->name.begin(), found->name.end());
      at += found->ansi.size();
      plain = at;
    } else {
      // A lead byte and its trail byte make one character, which no stand-in
      // begins inside.
      at += IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
    }
  }
  AppendAnsi(text.substr(plain), &out);
  out.push_back(L'\0');
  return out;
}

WideText SystemTempFolder() {
  return Filled([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
}

WideText ProgramFile() {
  return Filled(
      [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

std::vector<StandIn> ProcessStandIns() {
  std::vector<StandIn> stand_ins;
  AddStandIn(SystemTempFolder(), &stand_ins);
  WideText program = ProgramFile();
  auto slash = std::find(program.rbegin(), program.rend(), L'\\');
  if (slash != program.rend()) {
    // base() points just past the backslash, so one step back erases it too: "D:\MENU\a.exe"
    // becomes "D:\MENU".
    program.erase(slash.base() - 1, program.end());
    AddStandIn(std::move(program), &stand_ins);
  }
  return stand_ins;
}

bool TrueName(std::string_view text, WideText* wide) {
  if (text.find('?') == std::string_view::npos) return false;
  std::vector<StandIn> stand_ins = ProcessStandIns();
  // A coarse test that ignores where names end; WithTrueNames still decides, so a true result does
  // not prove that a name was replaced.
  bool holds = std::any_of(stand_ins.begin(), stand_ins.end(), [&](const StandIn& stand_in) {
    return text.find(stand_in.ansi) != std::string_view::npos;
  });
  if (!holds) return false;
  *wide = WithTrueNames(text, stand_ins);
  return true;
}

WideText WideTextOf(std::string_view text) {
  WideText wide;
  if (!TrueName(text, &wide)) wide = WithTrueNames(text, {});
  return wide;
}

}  // namespace cdmenu::win32
