// Folders whose names the ANSI code page cannot hold.
//
// The program keeps its paths as ANSI texts. The temporary folder or the
// program's folder may hold characters the ANSI code page lacks (a user named
// "ユーザー", or "Łukasz" on a Western system). Their ANSI text then has a '?'
// for each such character: a stand-in for the folder. No file name holds a
// '?', so a text with a stand-in names that folder and nothing else; at the
// system's calls the stand-in is replaced by the folder's true name and the
// wide-character call is made. Every other path keeps its ANSI call, as on
// Windows 9x, whose ANSI names are the file system's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cdmenu::win32 {

// A UTF-16 text ended by a 0, for the wide-character calls: a vector, since
// std::wstring's library code would add some 40 KB to the program.
using WideText = std::vector<wchar_t>;

// A folder whose name loses characters in the ANSI code page: its ANSI text
// with '?' for them, and its true name (both without a trailing backslash).
struct StandIn {
  std::string ansi;
  WideText name;  // without the ending 0
};

// The ANSI text of a UTF-16 path of `length` characters: each character the
// code page lacks becomes '?', never a look-alike ("Łukasz" is "?ukasz", not
// the other folder "Lukasz"). *lost (when given) tells whether one did.
std::string AnsiPathOf(const wchar_t* path, size_t length, bool* lost = nullptr);

// `text` (a path or a command line) in UTF-16 and ended by a 0: the ANSI text
// of each stand-in in it replaced by its folder's true name, the rest taken
// through the ANSI code page. A stand-in counts where it ends the text or is
// followed by a backslash, a quote or a blank.
WideText WithTrueNames(std::string_view text, const std::vector<StandIn>& stand_ins);

// The temporary folder (ending in a backslash) and the program file as the
// system reports them in UTF-16, without the ending 0; empty when the
// wide-character calls fail (Windows 9x).
WideText SystemTempFolder();
WideText ProgramFile();

// The stand-ins of this process: the temporary folder and the program's
// folder when their names lose characters in the ANSI code page (none on
// Windows 9x).
std::vector<StandIn> ProcessStandIns();

// Whether `text` holds a stand-in of this process: then *wide is its UTF-16
// form for the wide-character call. False, *wide unchanged, when the ANSI
// call reaches what the text names.
bool TrueName(std::string_view text, WideText* wide);

// The UTF-16 form of `text` with the true names of its stand-ins, for the
// calls that take UTF-16 only.
WideText WideTextOf(std::string_view text);

}  // namespace cdmenu::win32
