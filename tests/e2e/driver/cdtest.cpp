// cdtest: looks at and drives the windows of other programs for the
// end-to-end tests. It runs in the same Wine prefix as the program under test
// and prints one JSON object per line on standard output.
//
//   cdtest COMMAND [options]
//
// Exit codes: 0 done, 1 not found / timed out / refused, 2 usage error.
// Errors are also printed as {"error":"..."} so that callers see why.
//
// The usage text below (kUsage) lists the commands and options.
// clang-format off
#include <windows.h>
// clang-format on
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Printed on stdout for help and on stderr for a usage error. Nothing ties this text to
// ParseOptions, the dispatch in main or the defaults in the commands, so a change there has to be
// made here too.
const char kUsage[] =
    "usage: cdtest COMMAND [options]\n"
    "\n"
    "Top-level window selection (every command that works on a window):\n"
    "  --hwnd H              the window handle (decimal or 0x hex)\n"
    "  --title T             exact caption\n"
    "  --title-contains T    caption contains T\n"
    "  --class C             exact window class\n"
    "  --pid N               Windows process id of the owner\n"
    "  --exe NAME            owner's executable file name, e.g. autorun.exe\n"
    "  --visible             visible windows only\n"
    "  --timeout SEC         wait up to SEC seconds for the window (default 5;\n"
    "                        wait: 30; list: 0)\n"
    "\n"
    "Control selection (click, move):\n"
    "  --text T              window text, exact; '&' mnemonic markers ignored\n"
    "  --text-contains T     window text contains T\n"
    "  --id N                control id\n"
    "  --control-class C     control window class\n"
    "  --control-hwnd H      the control's handle (no top-level selection needed)\n"
    "  --index N             the N-th (from 0) of several matching controls\n"
    "\n"
    "Commands:\n"
    "  list                  top-level windows, one line each\n"
    "  ps [--exe NAME] [--pid N] [--env NAME=VALUE]   processes, one line each;\n"
    "                        --env: only those whose environment holds that entry\n"
    "  wait                  wait for a top-level window; prints it\n"
    "  dump                  the window, then every descendant control\n"
    "  click                 click a control: --mode auto|bm|post|mouse (auto: BM_CLICK\n"
    "                        for buttons, posted mouse messages otherwise);\n"
    "                        --x/--y client point for post/mouse (default centre);\n"
    "                        --settle MS wait for the click to be handled (1000);\n"
    "                        --force clicks disabled or hidden controls too\n"
    "  move                  move the mouse pointer to --x/--y in the client area of\n"
    "                        the window or of the selected control (default centre)\n"
    "  keys KEY...           bring the window to the front and type keys: tab,\n"
    "                        shift+tab, enter, space, escape, up, down, left, right,\n"
    "                        home, end, f1..f12, a letter or digit, with shift+,\n"
    "                        ctrl+, alt+ prefixes; --mode input (default, SendInput)\n"
    "                        or post (posted to the focused control; no modifiers)\n"
    "  focus                 bring the window to the front\n"
    "  msgbox                read a message box (class #32770): title, text, buttons\n"
    "  answer --button CAPTION   press a message box button by caption\n"
    "  close [--wait SEC] [--process]   send WM_CLOSE; wait up to SEC until the window\n"
    "                        is destroyed (and with --process until its program has\n"
    "                        ended: exit code)\n"
    "  wait-exit [--pid N]   wait until the process (or the window's owner) ends\n"
    "  answers SELECTION [--timeout S]   whether the window's thread handles a sent\n"
    "            message within S seconds (default 2): answers, ms\n"
    "  drives                drive letters with their type and volume label\n"
    "  text-extent --text T --font NAME --size PT [--bold] --dpi N [--width W]\n"
    "                        the pixels (w, h) that T takes in that font at N DPI\n"
    "                        (a font made as the program makes its own), wrapped at\n"
    "                        words within W pixels when W is given\n";

// ---------------------------------------------------------------- text helpers

std::string Utf8(const std::wstring& text) {
  // WideCharToMultiByte fails on a source length of 0, so empty text is answered first. After that
  // the first call measures and the second writes; as the length is passed explicitly, no
  // terminator is counted.
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size,
                      nullptr, nullptr);
  return out;
}

// Folds case for comparisons. Callers fold both sides, or compare with --exe and --mode values
// that ParseOptions has folded already.
std::wstring Lower(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// "&Open" -> "Open", "A && B" -> "A & B": the text as the user reads it.
std::wstring WithoutMnemonics(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      // A doubled marker is consumed as a pair and leaves one ampersand. A single one is dropped,
      // also at the very end: "Run&" gives "Run".
      if (i + 1 < text.size() && text[i + 1] == L'&') {
        out += L'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// An empty needle is found in every text, so --title-contains "" filters nothing out.
bool Contains(const std::wstring& haystack, const std::wstring& needle) {
  return haystack.find(needle) != std::wstring::npos;
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof(buf), "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Builds one JSON object, member by member.
class JsonObject {
 public:
  JsonObject& Str(const char* key, const std::wstring& value) {
    return Raw(key, JsonString(Utf8(value)));
  }
  JsonObject& Str(const char* key, const std::string& value) { return Raw(key, JsonString(value)); }
  JsonObject& Num(const char* key, long long value) { return Raw(key, std::to_string(value)); }
  JsonObject& Bool(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
  JsonObject& Null(const char* key) { return Raw(key, "null"); }
  // Each member ends up here. The value must already be JSON, since only the key is quoted and
  // escaped. A comma goes in front of every member but the first: Num("x", 1).Bool("b", true)
  // gives {"x":1,"b":true}. Keys are not checked for duplicates.
  JsonObject& Raw(const char* key, const std::string& json) {
    if (!body_.empty()) body_ += ',';
    body_ += JsonString(key);
    body_ += ':';
    body_ += json;
    return *this;
  }
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

std::string JsonArray(const std::vector<std::wstring>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(Utf8(items[i]));
  }
  return out + "]";
}

std::string JsonRect(int x, int y, int w, int h) {
  return JsonObject().Num("x", x).Num("y", y).Num("w", w).Num("h", h).Text();
}

std::string JsonPoint(int x, int y) { return JsonObject().Num("x", x).Num("y", y).Text(); }

// Writes the whole line in one call and flushes it, so that a caller reading through a pipe gets
// each record as soon as it is made.
void Emit(const JsonObject& object) {
  std::string line = object.Text() + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// Hands the exit code back so that a command can end with "return Fail(...)". The error is a
// record on standard output like any other.
int Fail(int code, const std::string& message) {
  Emit(JsonObject().Str("error", message));
  return code;
}

// Goes through the unsigned uintptr_t so that a 32-bit handle with its top bit set does not come
// out negative; ParseOptions refuses handles of 0 or less, and the printed number is meant to be
// usable with --hwnd.
long long HandleValue(HWND hwnd) {
  return static_cast<long long>(reinterpret_cast<uintptr_t>(hwnd));
}

std::string Hex(unsigned long value) {
  char buf[16];
  std::snprintf(buf, sizeof(buf), "0x%08lx", value);
  return buf;
}

// ------------------------------------------------------------- window helpers

const UINT kMessageTimeoutMs = 2000;

// A class name has at most 256 characters; the buffer starts zeroed, so a window that is gone
// gives an empty name.
std::wstring ClassOf(HWND hwnd) {
  wchar_t buf[256] = {0};
  GetClassNameW(hwnd, buf, 256);
  return buf;
}

// The window text. WM_GETTEXT is marshalled across processes, so it also
// works for controls whose text lives in the control itself.
std::wstring TextOf(HWND hwnd) {
  // Sent with a timeout because a plain SendMessage would block for as long as the other program
  // hangs. The length leaves out the terminator, hence the spare room in the buffer, and wcsnlen
  // cuts the text at its real end. Length and text are two messages with 2 seconds each, so one
  // slow window can cost about 4 seconds.
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                          &length)) {
    std::vector<wchar_t> buf(length + 2, L'\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                            SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied)) {
      return std::wstring(buf.data(), wcsnlen(buf.data(), buf.size()));
    }
  }
  // Fallback when the window did not answer: this reads the caption the system itself keeps,
  // without sending a message, cut to 1023 characters.
  wchar_t buf[1024] = {0};
  InternalGetWindowText(hwnd, buf, 1024);
  return buf;
}

DWORD PidOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

// Accepts both separators: "C:\a\b.exe" gives "b.exe", and a path without a separator comes back
// unchanged.
std::wstring BaseName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ExeOf(DWORD pid) {
  // The limited access right is enough for the image name and is granted for more processes than
  // the full query right. A process that cannot be opened has an empty name, so a non-empty --exe
  // does not match it.
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return std::wstring();
  wchar_t buf[MAX_PATH * 2] = {0};
  DWORD size = MAX_PATH * 2;
  std::wstring name;
  if (QueryFullProcessImageNameW(process, 0, buf, &size)) name = BaseName(buf);
  CloseHandle(process);
  return name;
}

// The window that has the keyboard focus in the thread that owns hwnd.
HWND FocusOf(HWND hwnd) {
  // GetFocus would report only this thread's own focus, so the other thread's state is asked for.
  // cbSize must be filled in before the call. hwnd has to exist still: a thread id of 0 would mean
  // the foreground thread.
  GUITHREADINFO info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The 64-bit tick count does not wrap after 49 days as the 32-bit one does, so deadlines can be
// plain sums.
ULONGLONG Now() { return GetTickCount64(); }

// Pumps our own messages (for SendMessageCallback) while waiting.
void Pause(DWORD ms) {
  // SendMessageCallback delivers its callback only while the sending thread looks for messages, so
  // this must not be a plain Sleep. The queue is emptied before the time is checked, which means
  // that even Pause(0) pumps once. The wait ends early on new input; the loop then dispatches it
  // and waits for the remainder, which is above 0 here.
  ULONGLONG until = Now() + ms;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ULONGLONG now = Now();
    if (now >= until) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
  }
}

// ------------------------------------------------------------------- options

struct Options {
  std::wstring command;
  // The words that do not begin with "--". Only the keys command reads them; the other commands
  // ignore them.
  std::vector<std::wstring> positional;
  // Top-level window.
  HWND hwnd = nullptr;
  std::wstring title, title_contains, window_class, exe;
  // These flags tell an option given as an empty string from one not given: --title "" selects
  // windows without a caption.
  bool has_title = false, has_title_contains = false, has_class = false, has_exe = false;
  DWORD pid = 0;
  bool has_pid = false;
  bool visible_only = false;
  double timeout = -1;  // seconds; negative: the command's default
  // Control.
  std::wstring text, text_contains, control_class;
  bool has_text = false, has_text_contains = false, has_control_class = false;
  int id = 0;
  // Needed because 0 is a possible control id and so cannot mean "not given".
  bool has_id = false;
  HWND control_hwnd = nullptr;
  int index = 0;
  // Actions.
  std::wstring mode;
  bool force = false;
  bool process = false;
  int x = 0, y = 0;
  bool has_x = false, has_y = false;
  int settle_ms = 1000;
  std::wstring button;
  bool has_button = false;
  std::wstring env;
  bool has_env = false;
  // In seconds, for close. With the default 0 it posts the message and reports at once.
  double wait = 0;
  // Text measuring.
  std::wstring font;
  double size = 0;
  bool bold = false;
  int dpi = 0;
  int width = 0;
};

// Base 0 accepts decimal and 0x hex, and reads a leading 0 as octal: "0x1F" is 31, "010" is 8. The
// whole text must be a number, so "12px" fails. On failure *out is left as it was.
bool ParseNumber(const std::wstring& text, long long* out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  long long value = std::wcstoll(text.c_str(), &end, 0);
  if (end == nullptr || *end != L'\0') return false;
  *out = value;
  return true;
}

// Negative values are refused, which keeps -1 free to mean "no --timeout given". Fractions are
// accepted, and for that reason --size uses this function too.
bool ParseSeconds(const std::wstring& text, double* out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  double value = std::wcstod(text.c_str(), &end);
  if (end == nullptr || *end != L'\0' || value < 0) return false;
  *out = value;
  return true;
}

// Returns an empty string on success, else the usage error.
std::string ParseOptions(const std::vector<std::wstring>& args, Options* o) {
  // The first word is the command whatever it looks like, so that "--help" in first place reaches
  // main as a command.
  if (args.empty()) return "no command given";
  o->command = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::wstring& a = args[i];
    // A single dash does not make an option. A value is never tested here, because its option
    // consumes it below: "--title --x" looks for the caption "--x".
    if (a.size() < 2 || a[0] != L'-' || a[1] != L'-') {
      o->positional.push_back(a);
      continue;
    }
    // Flags without a value.
    if (a == L"--visible") {
      o->visible_only = true;
      continue;
    }
    if (a == L"--force") {
      o->force = true;
      continue;
    }
    if (a == L"--process") {
      o->process = true;
      continue;
    }
    if (a == L"--bold") {
      o->bold = true;
      continue;
    }
    // From here on every option consumes the next argument. A new flag without a value has to be
    // handled above this line, or it would swallow the argument after it.
    if (i + 1 >= args.size()) return "option " + Utf8(a) + " needs a value";
    const std::wstring& v = args[++i];
    long long n = 0;
    auto number = [&](long long* dest) {
      if (!ParseNumber(v, &n)) return false;
      *dest = n;
      return true;
    };
    long long value = 0;
    if (a == L"--hwnd" || a == L"--control-hwnd") {
      // 0 is refused because a null handle in Options stands for "not given".
      if (!number(&value) || value <= 0) return "bad handle " + Utf8(v);
      HWND h = reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
      (a == L"--hwnd" ? o->hwnd : o->control_hwnd) = h;
    } else if (a == L"--title") {
      o->title = v;
      o->has_title = true;
    } else if (a == L"--title-contains") {
      o->title_contains = v;
      o->has_title_contains = true;
    } else if (a == L"--class") {
      o->window_class = v;
      o->has_class = true;
    } else if (a == L"--exe") {
      // Folded once here; MatchesTopLevel and CmdPs fold only the name they compare it with.
      o->exe = Lower(v);
      o->has_exe = true;
    } else if (a == L"--pid") {
      if (!number(&value) || value < 0) return "bad pid " + Utf8(v);
      o->pid = static_cast<DWORD>(value);
      o->has_pid = true;
    } else if (a == L"--timeout") {
      if (!ParseSeconds(v, &o->timeout)) return "bad timeout " + Utf8(v);
    } else if (a == L"--wait") {
      if (!ParseSeconds(v, &o->wait)) return "bad wait " + Utf8(v);
    } else if (a == L"--text") {
      o->text = v;
      o->has_text = true;
    } else if (a == L"--text-contains") {
      o->text_contains = v;
      o->has_text_contains = true;
    } else if (a == L"--control-class") {
      o->control_class = v;
      o->has_control_class = true;
    } else if (a == L"--id") {
      if (!number(&value)) return "bad id " + Utf8(v);
      o->id = static_cast<int>(value);
      o->has_id = true;
    } else if (a == L"--index") {
      if (!number(&value) || value < 0) return "bad index " + Utf8(v);
      o->index = static_cast<int>(value);
    } else if (a == L"--mode") {
      o->mode = Lower(v);
    } else if (a == L"--x") {
      if (!number(&value)) return "bad x " + Utf8(v);
      o->x = static_cast<int>(value);
      o->has_x = true;
    } else if (a == L"--y") {
      if (!number(&value)) return "bad y " + Utf8(v);
      o->y = static_cast<int>(value);
      o->has_y = true;
    } else if (a == L"--settle") {
      if (!number(&value) || value < 0) return "bad settle time " + Utf8(v);
      o->settle_ms = static_cast<int>(value);
    } else if (a == L"--env") {
      // Only the presence of "=" is checked. The text is kept whole and later compared with
      // complete environment entries.
      if (v.find(L'=') == std::wstring::npos) return "--env needs NAME=VALUE";
      o->env = v;
      o->has_env = true;
    } else if (a == L"--button") {
      o->button = v;
      o->has_button = true;
    } else if (a == L"--font") {
      o->font = v;
    } else if (a == L"--size") {
      // ParseSeconds lets 0 through, which is no usable font size, hence the second test.
      if (!ParseSeconds(v, &o->size) || o->size <= 0) return "bad size " + Utf8(v);
    } else if (a == L"--dpi") {
      if (!number(&value) || value <= 0) return "bad dpi " + Utf8(v);
      o->dpi = static_cast<int>(value);
    } else if (a == L"--width") {
      if (!number(&value) || value <= 0) return "bad width " + Utf8(v);
      o->width = static_cast<int>(value);
    } else {
      return "unknown option " + Utf8(a);
    }
  }
  return std::string();
}

// ------------------------------------------------------------ window finding

bool MatchesTopLevel(HWND hwnd, const Options& o) {
  // All given conditions must hold. Those the system answers itself come before the caption, as
  // reading that sends messages to the other program and may wait for it. The class is compared
  // with its case here, while MatchesControl ignores case.
  if (o.hwnd != nullptr && hwnd != o.hwnd) return false;
  if (o.visible_only && !IsWindowVisible(hwnd)) return false;
  if (o.has_pid && PidOf(hwnd) != o.pid) return false;
  if (o.has_class && ClassOf(hwnd) != o.window_class) return false;
  if (o.has_title || o.has_title_contains) {
    std::wstring title = TextOf(hwnd);
    if (o.has_title && title != o.title) return false;
    if (o.has_title_contains && !Contains(title, o.title_contains)) return false;
  }
  if (o.has_exe && Lower(ExeOf(PidOf(hwnd))) != o.exe) return false;
  return true;
}

struct EnumState {
  const Options* options;
  std::vector<HWND> found;
};

// Returns TRUE whether or not the window matched, since FALSE would end the enumeration. The state
// travels through the LPARAM.
BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  if (MatchesTopLevel(hwnd, *state->options)) state->found.push_back(hwnd);
  return TRUE;
}

std::vector<HWND> FindTopLevel(const Options& o) {
  EnumState state{&o, {}};
  // A given handle is not searched for but tested directly, so it may also be that of a child
  // window, which EnumWindows would not list. The other conditions still apply: a handle whose
  // caption differs from --title yields nothing.
  if (o.hwnd != nullptr) {
    if (IsWindow(o.hwnd) && MatchesTopLevel(o.hwnd, o)) state.found.push_back(o.hwnd);
    return state.found;
  }
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

double TimeoutOr(const Options& o, double fallback) { return o.timeout < 0 ? fallback : o.timeout; }

// Waits for the first matching top-level window; visible ones come first.
HWND WaitTopLevel(const Options& o, double timeout) {
  // The search comes before the deadline test, so a timeout of 0 still makes one pass;
  // ResolveTarget and CmdWaitExit rely on this. A visible match wins within a pass, but a hidden
  // one is returned at once rather than waited on. To wait until a window is shown, the caller
  // must give --visible.
  ULONGLONG deadline = Now() + static_cast<ULONGLONG>(timeout * 1000.0);
  for (;;) {
    std::vector<HWND> found = FindTopLevel(o);
    for (HWND h : found) {
      if (IsWindowVisible(h)) return h;
    }
    if (!found.empty()) return found.front();
    if (Now() >= deadline) return nullptr;
    Pause(100);
  }
}

// Each part starts with a space so that the result can follow "matches" directly, as in "
// title='Setup' visible". Without any condition it reads " (any)".
std::string DescribeSelection(const Options& o) {
  std::string d;
  if (o.hwnd != nullptr) d += " hwnd=" + std::to_string(HandleValue(o.hwnd));
  if (o.has_title) d += " title='" + Utf8(o.title) + "'";
  if (o.has_title_contains) d += " title-contains='" + Utf8(o.title_contains) + "'";
  if (o.has_class) d += " class='" + Utf8(o.window_class) + "'";
  if (o.has_pid) d += " pid=" + std::to_string(o.pid);
  if (o.has_exe) d += " exe='" + Utf8(o.exe) + "'";
  if (o.visible_only) d += " visible";
  return d.empty() ? " (any)" : d;
}

int NotFound(const Options& o, double timeout) {
  // The time is cut to whole seconds: a timeout of 0.5 is reported as 0 s.
  return Fail(1, "no top-level window matches" + DescribeSelection(o) + " after " +
                     std::to_string(static_cast<int>(timeout)) + " s");
}

JsonObject TopLevelRecord(HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  // Screen coordinates, printed as a corner and a size: left 100 and right 740 give x 100 and w
  // 640.
  GetWindowRect(hwnd, &r);
  DWORD pid = PidOf(hwnd);
  JsonObject json;
  json.Num("hwnd", HandleValue(hwnd))
      .Num("pid", pid)
      .Str("exe", ExeOf(pid))
      .Str("class", ClassOf(hwnd))
      .Str("title", TextOf(hwnd))
      .Bool("visible", IsWindowVisible(hwnd) != FALSE)
      .Bool("enabled", IsWindowEnabled(hwnd) != FALSE)
      .Bool("minimized", IsIconic(hwnd) != FALSE)
      .Bool("foreground", GetForegroundWindow() == hwnd)
      .Raw("rect", JsonRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  return json;
}

// Descendants of root in pre-order (z-order within each parent), with depth.
struct Control {
  HWND hwnd;
  HWND parent;
  int depth;
};

// Callers pass depth 1 for the window's direct children; the root itself is not listed. Recursing
// straight after the push is what keeps a control's descendants right behind it.
void CollectControls(HWND parent, int depth, std::vector<Control>* out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    out->push_back(Control{child, parent, depth});
    CollectControls(child, depth + 1, out);
  }
}

// Window class names do not depend on case in Windows, so "BUTTON" and "Button" are the same
// class. The full name must match.
bool IsClass(HWND hwnd, const wchar_t* name) { return Lower(ClassOf(hwnd)) == Lower(name); }

const char* ButtonKind(LONG style) {
  // The kind is a number in the low four bits, not a set of flags, so it is masked out and
  // compared as a whole: style 0x50010003 gives 3, BS_AUTOCHECKBOX, and so "checkbox". The
  // automatic and manual variants share a name.
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
      return "push";
    case BS_DEFPUSHBUTTON:
      return "defpush";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return "checkbox";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return "radio";
    case BS_3STATE:
    case BS_AUTO3STATE:
      return "3state";
    case BS_GROUPBOX:
      return "groupbox";
    case BS_OWNERDRAW:
      return "ownerdraw";
    default:
      return "other";
  }
}

// A list box's items ("items") and the indexes of its selected ones
// ("selected"). LB_GETTEXT is marshalled across processes like WM_GETTEXT.
void AddListItems(HWND hwnd, JsonObject* json) {
  // The result arrives unsigned, so it is cast back before the comparison with LB_ERR, which is
  // -1. If the list does not answer, neither member is added; a caller can thus tell that from an
  // empty list, which gives "items":[].
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(hwnd, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &count) ||
      static_cast<LRESULT>(count) == LB_ERR) {
    return;
  }
  std::vector<std::wstring> items;
  std::string selected = "[";
  for (DWORD_PTR i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so the buffer has to be made from the item's length
    // beforehand, with room for the terminator that LB_GETTEXTLEN does not count.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length);
    std::vector<wchar_t> buf(static_cast<size_t>(length) + 2, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG,
                        kMessageTimeoutMs, &copied);
    items.push_back(std::wstring(buf.data(), wcsnlen(buf.data(), buf.size())));
    DWORD_PTR state = 0;
    SendMessageTimeoutW(hwnd, LB_GETSEL, i, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &state);
    // LB_GETSEL gives a positive number for a selected item, 0 for others and -1 on error; the
    // signed comparison keeps an error from counting as selected.
    if (static_cast<LRESULT>(state) > 0) {
      // A size above 1 means that an index already follows the opening bracket.
      if (selected.size() > 1) selected += ',';
      selected += std::to_string(i);
    }
  }
  json->Raw("items", JsonArray(items)).Raw("selected", selected + "]");
}

JsonObject ControlRecord(const Control& c, HWND focus) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(c.hwnd, &r);
  // Turns the rectangle, taken as two points, from screen coordinates into the parent's client
  // area. A control at 130,250 on the screen, in a parent whose client area starts at 100,200, is
  // printed as x 30, y 50.
  MapWindowPoints(HWND_DESKTOP, c.parent, reinterpret_cast<POINT*>(&r), 2);
  // The members "visible" and "enabled" come from the control's own style bits, while "shown" asks
  // IsWindowVisible, which also needs every parent to be visible. A control on a hidden page
  // therefore has visible true and shown false.
  LONG style = GetWindowLongW(c.hwnd, GWL_STYLE);
  LONG exstyle = GetWindowLongW(c.hwnd, GWL_EXSTYLE);
  JsonObject json;
  json.Str("kind", std::string("control"))
      .Num("hwnd", HandleValue(c.hwnd))
      .Num("parent", HandleValue(c.parent))
      .Num("depth", c.depth)
      .Str("class", ClassOf(c.hwnd))
      .Num("id", static_cast<int>(GetDlgCtrlID(c.hwnd)))
      .Str("text", TextOf(c.hwnd))
      .Raw("rect", JsonRect(r.left, r.top, r.right - r.left, r.bottom - r.top))
      .Bool("visible", (style & WS_VISIBLE) != 0)
      .Bool("shown", IsWindowVisible(c.hwnd) != FALSE)
      .Bool("enabled", (style & WS_DISABLED) == 0)
      .Bool("focused", c.hwnd == focus)
      .Str("style", Hex(static_cast<unsigned long>(style)))
      .Str("exstyle", Hex(static_cast<unsigned long>(exstyle)));
  if (IsClass(c.hwnd, L"Button")) {
    const char* kind = ButtonKind(style);
    json.Str("button", std::string(kind));
    std::string k = kind;
    // Only these kinds have a check state. The number is printed as it comes: 0 unchecked, 1
    // checked, 2 the third state.
    if (k == "checkbox" || k == "radio" || k == "3state") {
      DWORD_PTR state = 0;
      SendMessageTimeoutW(c.hwnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &state);
      json.Num("checked", static_cast<long long>(state));
    }
  }
  if (IsClass(c.hwnd, L"ListBox")) AddListItems(c.hwnd, &json);
  return json;
}

bool TextMatches(const std::wstring& actual, const std::wstring& wanted) {
  // "&Open" is matched by "&Open", by "Open" and, through the last test, by "O&pen". The middle
  // test is needed for captions with a real ampersand: "A && B" reads "A & B", but stripping a
  // wanted "A & B" as well would lose its ampersand and fail.
  return actual == wanted || WithoutMnemonics(actual) == wanted ||
         WithoutMnemonics(actual) == WithoutMnemonics(wanted);
}

bool MatchesControl(HWND hwnd, const Options& o) {
  // All given conditions must hold, and the text, which takes messages to the other program, is
  // read last. --text-contains is tried on the text as read and on the raw one, so both "Next" and
  // "&Next" are found in "&Next >".
  if (o.has_id && GetDlgCtrlID(hwnd) != o.id) return false;
  if (o.has_control_class && Lower(ClassOf(hwnd)) != Lower(o.control_class)) return false;
  if (o.has_text || o.has_text_contains) {
    std::wstring text = TextOf(hwnd);
    if (o.has_text && !TextMatches(text, o.text)) return false;
    if (o.has_text_contains && !Contains(WithoutMnemonics(text), o.text_contains) &&
        !Contains(text, o.text_contains)) {
      return false;
    }
  }
  return true;
}

bool HasControlSelection(const Options& o) {
  // --index is left out on purpose of the test's result: it only picks among matches and selects
  // nothing by itself.
  return o.control_hwnd != nullptr || o.has_id || o.has_text || o.has_text_contains ||
         o.has_control_class;
}

// Finds the control; visible matches come before hidden ones.
HWND FindControl(HWND top, const Options& o) {
  // A given handle is taken as it is; neither top nor the other conditions are checked against it.
  if (o.control_hwnd != nullptr) return IsWindow(o.control_hwnd) ? o.control_hwnd : nullptr;
  std::vector<Control> all;
  CollectControls(top, 1, &all);
  std::vector<HWND> visible, hidden;
  for (const Control& c : all) {
    if (!MatchesControl(c.hwnd, o)) continue;
    (IsWindowVisible(c.hwnd) ? visible : hidden).push_back(c.hwnd);
  }
  // --index counts through the joined list: with two visible matches and a hidden one, index 2 is
  // the hidden one. An index past the end gives nullptr, which ResolveTarget treats as "not there
  // yet" and tries again.
  visible.insert(visible.end(), hidden.begin(), hidden.end());
  if (o.index < static_cast<int>(visible.size())) return visible[static_cast<size_t>(o.index)];
  return nullptr;
}

// The window to act on: the selected control, or else the top-level window.
// Prints the error and returns the exit code in *code when there is none.
HWND ResolveTarget(const Options& o, double default_timeout, bool want_control, int* code) {
  *code = 0;
  double timeout = TimeoutOr(o, default_timeout);
  // A control handle needs no top-level window and is not waited for: either it exists now or the
  // command fails.
  if (o.control_hwnd != nullptr) {
    if (IsWindow(o.control_hwnd)) return o.control_hwnd;
    *code = Fail(1, "no window " + std::to_string(HandleValue(o.control_hwnd)));
    return nullptr;
  }
  ULONGLONG deadline = Now() + static_cast<ULONGLONG>(timeout * 1000.0);
  HWND top = nullptr;
  for (;;) {
    // Called with timeout 0 so that this loop alone keeps the deadline. The window is looked up
    // anew in every pass, so a control created late, or a window replaced by another, is still
    // found. Only the first matching window is searched for the control.
    top = WaitTopLevel(o, 0);
    if (top != nullptr) {
      if (!want_control) return top;
      HWND control = FindControl(top, o);
      if (control != nullptr) return control;
    }
    if (Now() >= deadline) break;
    Pause(100);
  }
  // top holds the result of the last pass, which tells a missing window from a window that lacks
  // the control; the two get different messages.
  if (top == nullptr) {
    *code = NotFound(o, timeout);
  } else {
    std::string what;
    if (o.has_text) what += " text='" + Utf8(o.text) + "'";
    if (o.has_text_contains) what += " text-contains='" + Utf8(o.text_contains) + "'";
    if (o.has_id) what += " id=" + std::to_string(o.id);
    if (o.has_control_class) what += " class='" + Utf8(o.control_class) + "'";
    if (o.index > 0) what += " index=" + std::to_string(o.index);
    *code = Fail(1, "window " + std::to_string(HandleValue(top)) + " has no control" + what);
  }
  return nullptr;
}

// ----------------------------------------------------------------- commands

int CmdList(const Options& o) {
  // Searches once without waiting, whatever --timeout says. No match is not an error: nothing is
  // printed and the exit code is 0.
  for (HWND h : FindTopLevel(o)) Emit(TopLevelRecord(h));
  return 0;
}

using NtQueryInformationProcessFn = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Whether the environment block of process pid holds the entry NAME=VALUE,
// read out of the process's parameters block.
bool ProcessHasEnvironmentEntry(DWORD pid, const std::wstring& wanted) {
  // Looked up once, on the first call. GetModuleHandle is enough as ntdll is loaded in every
  // Windows process. The pointer is copied bytewise instead of cast between unlike function types,
  // and the assertion guards that copy.
  static NtQueryInformationProcessFn query = [] {
    NtQueryInformationProcessFn fn = nullptr;
    FARPROC proc = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess");
    static_assert(sizeof(fn) == sizeof(proc), "function pointer size");
    CopyMemory(&fn, &proc, sizeof(proc));
    return fn;
  }();
  if (query == nullptr) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) return false;
  bool found = false;
  PROCESS_BASIC_INFORMATION basic;
  ZeroMemory(&basic, sizeof(basic));
  PEB peb;
  ZeroMemory(&peb, sizeof(peb));
  // The environment pointer follows the command line in the parameters block.
  const size_t environment_at =
      offsetof(RTL_USER_PROCESS_PARAMETERS, CommandLine) + sizeof(UNICODE_STRING);
  // Each read below supplies the address for the next: the query gives the address of the PEB, the
  // PEB that of the parameters block, and that block the address of the environment. The && chain
  // stops at the first failure, which leaves found false. The offset comes from this program's own
  // structure layout.
  PVOID environment = nullptr;
  if (query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) == 0 &&
      ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), nullptr) &&
      ReadProcessMemory(process, reinterpret_cast<BYTE*>(peb.ProcessParameters) + environment_at,
                        &environment, sizeof(environment), nullptr) &&
      environment != nullptr) {
    // Read page by page up to the empty entry that ends the block.
    std::wstring block;
    auto* at = static_cast<BYTE*>(environment);
    const size_t kPage = 4096;
    // Two zeros in a row are the end of the last entry and the empty entry after it. The bound of
    // 1,048,576 characters ends the loop when they do not turn up.
    while (block.size() < (1u << 20) && block.find(std::wstring(2, L'\0')) == std::wstring::npos) {
      // The block's length is not known, and a read that runs into an unreadable page fails as a
      // whole, so each read stops at a page boundary. An address ending in 0xF10 is 3856 bytes
      // into its page: the first read takes 240 bytes, the next ones 4096 each.
      size_t chunk = kPage - (reinterpret_cast<uintptr_t>(at) % kPage);
      std::vector<wchar_t> buf(chunk / sizeof(wchar_t) + 1, L'\0');
      SIZE_T got = 0;
      if (!ReadProcessMemory(process, at, buf.data(), chunk, &got) || got == 0) break;
      block.append(buf.data(), got / sizeof(wchar_t));
      at += got;
    }
    // Entries lie one behind the other, each ended by a zero. In "A=1\0B=2\0\0" start goes from 0
    // to 4 to 8, where an empty entry ends the walk. A last entry without its zero was cut off in
    // reading and is not compared.
    for (size_t start = 0; start < block.size();) {
      size_t end = block.find(L'\0', start);
      if (end == std::wstring::npos || end == start) break;
      // The whole entry must be equal, including case, so the beginning of a longer value does not
      // match.
      if (block.compare(start, end - start, wanted) == 0) {
        found = true;
        break;
      }
      start = end + 1;
    }
  }
  CloseHandle(process);
  return found;
}

int CmdPs(const Options& o) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return Fail(1, "cannot list processes");
  PROCESSENTRY32W entry;
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    std::wstring exe = BaseName(entry.szExeFile);
    if (o.has_exe && Lower(exe) != o.exe) continue;
    if (o.has_pid && entry.th32ProcessID != o.pid) continue;
    // Tested last because it opens the process and reads its memory. A process that cannot be
    // opened counts as not having the entry and is left out.
    if (o.has_env && !ProcessHasEnvironmentEntry(entry.th32ProcessID, o.env)) continue;
    Emit(JsonObject()
             .Num("pid", entry.th32ProcessID)
             .Num("ppid", entry.th32ParentProcessID)
             .Str("exe", exe)
             .Num("threads", entry.cntThreads));
  }
  CloseHandle(snapshot);
  return 0;
}

int CmdWait(const Options& o) {
  double timeout = TimeoutOr(o, 30);
  HWND h = WaitTopLevel(o, timeout);
  if (h == nullptr) return NotFound(o, timeout);
  Emit(TopLevelRecord(h));
  return 0;
}

int CmdAnswers(const Options& o) {
  // Finding the window has its own fixed 5 seconds, because --timeout here is the time allowed for
  // the answer.
  HWND h = WaitTopLevel(o, 5);
  if (h == nullptr) return NotFound(o, 5);
  const double timeout = TimeoutOr(o, 2);
  const ULONGLONG start = Now();
  DWORD_PTR ignored = 0;
  // WM_NULL does nothing, but the thread has to get round to its messages to handle it, so an
  // answer shows that it is not stuck. SMTO_ABORTIFHUNG may give up early on a thread the system
  // already regards as hung; "ms" can then be less than the timeout. Without an answer the record
  // is still printed, and the exit code is 1.
  const bool answered = SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                            static_cast<UINT>(timeout * 1000), &ignored) != 0;
  Emit(JsonObject()
           .Num("hwnd", HandleValue(h))
           .Bool("answers", answered)
           .Num("ms", static_cast<long long>(Now() - start)));
  return answered ? 0 : 1;
}

int CmdDump(const Options& o) {
  int code = 0;
  HWND top = ResolveTarget(o, 5, false, &code);
  if (top == nullptr) return code;
  RECT client = {0, 0, 0, 0};
  GetClientRect(top, &client);
  // GetClientRect always starts at 0,0, so the client area's place on the screen is found by
  // mapping that corner.
  POINT origin = {0, 0};
  ClientToScreen(top, &origin);
  // Read once and used for all records, so that at most one control of the dump is marked as
  // focused even if the focus moves meanwhile.
  HWND focus = FocusOf(top);
  JsonObject window = TopLevelRecord(top);
  window.Str("kind", std::string("window"))
      .Raw("client", JsonRect(origin.x, origin.y, client.right, client.bottom))
      .Str("style", Hex(static_cast<unsigned long>(GetWindowLongW(top, GWL_STYLE))))
      .Str("exstyle", Hex(static_cast<unsigned long>(GetWindowLongW(top, GWL_EXSTYLE))))
      .Num("focus", HandleValue(focus));
  Emit(window);
  std::vector<Control> controls;
  CollectControls(top, 1, &controls);
  for (const Control& c : controls) Emit(ControlRecord(c, focus));
  return 0;
}

// Set by ClickDone and polled by SendAndSettle. A plain bool is enough, since the callback runs on
// this same thread, inside Pause.
bool g_callback_done = false;

void CALLBACK ClickDone(HWND, UINT, ULONG_PTR, LRESULT) { g_callback_done = true; }

// Sends a message without blocking on what the receiver does with it (a click
// that opens a modal message box does not return until the box is closed);
// waits up to settle_ms for it to be handled. Returns whether it was.
bool SendAndSettle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, int settle_ms) {
  // Cleared before the send because it still holds the previous call's result. A return of false
  // covers both a message that could not be sent and one not handled in time.
  g_callback_done = false;
  if (!SendMessageCallbackW(hwnd, message, wparam, lparam, ClickDone, 0)) return false;
  ULONGLONG deadline = Now() + static_cast<ULONGLONG>(settle_ms);
  while (!g_callback_done && Now() < deadline) Pause(20);
  return g_callback_done;
}

// Lets the receiver's thread run through what is queued for it: a sent
// message is handled only once the thread has gone back to its message loop.
void Sync(HWND hwnd, int settle_ms) {
  // Unlike SendAndSettle, this blocks without pumping messages and reports nothing: when the time
  // runs out, the caller simply goes on.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(settle_ms),
                      &ignored);
}

bool BringToFront(HWND top) {
  // A minimized window is restored first, as bringing it to the front would not open it.
  if (IsIconic(top)) ShowWindow(top, SW_RESTORE);
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Tested before anything is done, so a window already in front is left alone. Twenty rounds of
    // 50 ms give up after about a second; the test behind the loop covers the last round.
    if (GetForegroundWindow() == top) return true;
    DWORD target_thread = GetWindowThreadProcessId(top, nullptr);
    DWORD own_thread = GetCurrentThreadId();
    // Windows limits which thread may change the foreground window, and SetActiveWindow works only
    // on windows of the caller's own input queue. Joining the two threads' input makes these calls
    // apply to the other program.
    AttachThreadInput(own_thread, target_thread, TRUE);
    SetForegroundWindow(top);
    BringWindowToTop(top);
    SetActiveWindow(top);
    // Detached before the pause, so that the two threads share their input state only during the
    // calls above.
    AttachThreadInput(own_thread, target_thread, FALSE);
    Pause(50);
  }
  return GetForegroundWindow() == top;
}

POINT ClientPoint(HWND hwnd, const Options& o) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  // Each axis falls back to the centre by itself: in a client area of 200 by 40, --x 10 alone
  // gives the point 10,20.
  POINT p = {o.has_x ? o.x : client.right / 2, o.has_y ? o.y : client.bottom / 2};
  return p;
}

void MoveMouseTo(POINT screen) {
  // The pointer is first set to the exact pixel; the SendInput below then reports the same place
  // as a mouse input event.
  SetCursorPos(screen.x, screen.y);
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input;
  ZeroMemory(&input, sizeof(input));
  input.type = INPUT_MOUSE;
  // Absolute mouse input counts from 0 to 65535 across the primary screen, whatever its size. On a
  // screen 1024 wide, x 512 becomes 512 * 65535 / 1023, rounded to 32800, and the last pixel,
  // 1023, becomes 65535. The test for a width above 1 avoids a division by zero.
  input.mi.dx = width > 1 ? MulDiv(screen.x, 65535, width - 1) : 0;
  input.mi.dy = height > 1 ? MulDiv(screen.y, 65535, height - 1) : 0;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(INPUT));
}

int CmdClick(const Options& o) {
  if (!HasControlSelection(o)) {
    return Fail(2, "click needs --text, --text-contains, --id, --control-class or --control-hwnd");
  }
  int code = 0;
  HWND control = ResolveTarget(o, 5, true, &code);
  if (control == nullptr) return code;
  // Checked once, when the control has been found: the command waits for a control to appear, but
  // not for it to become enabled or visible.
  if (!o.force && !IsWindowEnabled(control)) {
    return Fail(1, "control " + std::to_string(HandleValue(control)) + " is disabled");
  }
  if (!o.force && !IsWindowVisible(control)) {
    return Fail(1, "control " + std::to_string(HandleValue(control)) + " is not visible");
  }
  std::wstring mode = o.mode.empty() ? L"auto" : o.mode;
  // BM_CLICK makes a button go through its own press and release, so it needs no coordinates and
  // no foreground window. Other classes do not know that message and get posted mouse messages
  // instead.
  if (mode == L"auto") mode = IsClass(control, L"Button") ? L"bm" : L"post";
  POINT point = ClientPoint(control, o);
  bool done = false;
  if (mode == L"bm") {
    // When the click opens a modal box, the message is not finished until the box closes. "done"
    // is then false although the click worked, and for that reason it does not affect the exit
    // code.
    done = SendAndSettle(control, BM_CLICK, 0, 0, o.settle_ms);
  } else if (mode == L"post") {
    // The x goes into the low word and y into the high word: the point 10,20 is packed as
    // 0x0014000A.
    LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(control, WM_MOUSEMOVE, 0, at);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
    // A sent message is handled only after the posted ones ahead of it.
    done = SendAndSettle(control, WM_NULL, 0, 0, o.settle_ms);
  } else if (mode == L"mouse") {
    HWND top = GetAncestor(control, GA_ROOT);
    // Real mouse input goes to whatever window lies under the pointer, so the control's window has
    // to be in front before the pointer moves.
    BringToFront(top);
    POINT screen = point;
    ClientToScreen(control, &screen);
    MoveMouseTo(screen);
    INPUT inputs[2];
    ZeroMemory(inputs, sizeof(inputs));
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Press and release go in one call, so that no other input can come between them.
    SendInput(2, inputs, sizeof(INPUT));
    // Gives the system time to put the input into the target's queue before the message below
    // checks that the thread has got through it.
    Pause(100);
    done = SendAndSettle(control, WM_NULL, 0, 0, o.settle_ms);
  } else {
    return Fail(2, "unknown click mode " + Utf8(mode));
  }
  Emit(JsonObject()
           .Num("clicked", HandleValue(control))
           .Str("text", TextOf(control))
           .Str("mode", mode)
           .Raw("client", JsonPoint(point.x, point.y))
           .Bool("done", done));
  return 0;
}

int CmdMove(const Options& o) {
  int code = 0;
  // Without a control option the top-level window itself is the target; with one, the command
  // waits for the control as click does.
  HWND target = ResolveTarget(o, 5, HasControlSelection(o), &code);
  if (target == nullptr) return code;
  POINT point = ClientPoint(target, o);
  POINT screen = point;
  ClientToScreen(target, &screen);
  MoveMouseTo(screen);
  Pause(100);
  Sync(target, o.settle_ms);
  // The position is read back because the system keeps the pointer on the screen: for a point
  // outside it, "cursor" differs from "screen" in the record.
  POINT now = {0, 0};
  GetCursorPos(&now);
  Emit(JsonObject()
           .Num("hwnd", HandleValue(target))
           .Raw("client", JsonPoint(point.x, point.y))
           .Raw("screen", JsonPoint(screen.x, screen.y))
           .Raw("cursor", JsonPoint(now.x, now.y)));
  return 0;
}

struct Key {
  WORD vk = 0;
  bool shift = false, ctrl = false, alt = false;
};

bool ParseKey(std::wstring name, Key* key) {
  name = Lower(name);
  // Strips prefixes one by one, in whatever order they come: "ctrl+shift+tab" sets ctrl, then
  // shift, and leaves "tab". On failure some flags may already be set, so the caller must not use
  // the key.
  for (;;) {
    if (name.rfind(L"shift+", 0) == 0) {
      key->shift = true;
      name = name.substr(6);
    } else if (name.rfind(L"ctrl+", 0) == 0) {
      key->ctrl = true;
      name = name.substr(5);
    } else if (name.rfind(L"alt+", 0) == 0) {
      key->alt = true;
      name = name.substr(4);
    } else {
      break;
    }
  }
  struct Named {
    const wchar_t* name;
    WORD vk;
  };
  static const Named kNamed[] = {
      {L"tab", VK_TAB},        {L"enter", VK_RETURN},  {L"return", VK_RETURN}, {L"space", VK_SPACE},
      {L"escape", VK_ESCAPE},  {L"esc", VK_ESCAPE},    {L"up", VK_UP},         {L"down", VK_DOWN},
      {L"left", VK_LEFT},      {L"right", VK_RIGHT},   {L"home", VK_HOME},     {L"end", VK_END},
      {L"backspace", VK_BACK}, {L"delete", VK_DELETE},
  };
  for (const Named& n : kNamed) {
    if (name == n.name) {
      key->vk = n.vk;
      return true;
    }
  }
  // The length test leaves a lone "f" to the letters below. "f5" becomes VK_F1 + 4; "f13" is
  // refused here and, being longer than one character, below as well.
  if (name.size() >= 2 && name[0] == L'f') {
    long long number = 0;
    if (ParseNumber(name.substr(1), &number) && number >= 1 && number <= 12) {
      key->vk = static_cast<WORD>(VK_F1 + number - 1);
      return true;
    }
  }
  if (name.size() == 1 &&
      ((name[0] >= L'a' && name[0] <= L'z') || (name[0] >= L'0' && name[0] <= L'9'))) {
    // The virtual key codes of letters and digits equal their uppercase ASCII codes, so "a"
    // becomes 0x41 and "7" stays 0x37.
    key->vk = static_cast<WORD>(std::towupper(name[0]));
    return true;
  }
  return false;
}

void AddKey(std::vector<INPUT>* inputs, WORD vk, bool up) {
  INPUT input;
  ZeroMemory(&input, sizeof(input));
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  if (up) input.ki.dwFlags = KEYEVENTF_KEYUP;
  // These keys share their scan codes with the numeric keypad, and the extended flag marks them as
  // the separate keys. It is added with |= so that the key-up flag set above survives.
  if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME ||
      vk == VK_END || vk == VK_DELETE) {
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  inputs->push_back(input);
}

int CmdKeys(const Options& o) {
  if (o.positional.empty()) return Fail(2, "keys needs at least one key");
  std::vector<Key> keys;
  // All names are parsed before a window is looked for, so a misspelt last key means that nothing
  // is typed at all.
  for (const std::wstring& name : o.positional) {
    Key key;
    if (!ParseKey(name, &key)) return Fail(2, "unknown key " + Utf8(name));
    keys.push_back(key);
  }
  std::wstring mode = o.mode.empty() ? L"input" : o.mode;
  if (mode != L"input" && mode != L"post") return Fail(2, "unknown keys mode " + Utf8(mode));
  int code = 0;
  HWND top = ResolveTarget(o, 5, false, &code);
  if (top == nullptr) return code;
  bool foreground = false;
  if (mode == L"input") {
    foreground = BringToFront(top);
    // SendInput types into whichever window is in front. Going on here would send the keys to
    // another program.
    if (!foreground) return Fail(1, "cannot bring the window to the front");
    for (const Key& key : keys) {
      std::vector<INPUT> inputs;
      // Modifiers go down before the key and come up after it in reverse order: shift+tab is shift
      // down, tab down, tab up, shift up. Each key carries its own modifiers, so none stays
      // pressed for the next one.
      if (key.ctrl) AddKey(&inputs, VK_CONTROL, false);
      if (key.alt) AddKey(&inputs, VK_MENU, false);
      if (key.shift) AddKey(&inputs, VK_SHIFT, false);
      AddKey(&inputs, key.vk, false);
      AddKey(&inputs, key.vk, true);
      if (key.shift) AddKey(&inputs, VK_SHIFT, true);
      if (key.alt) AddKey(&inputs, VK_MENU, true);
      if (key.ctrl) AddKey(&inputs, VK_CONTROL, true);
      SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
      Pause(50);
      // The next key waits until the window has had its chance to handle this one, as a tab, for
      // instance, changes which control the next key goes to.
      Sync(top, o.settle_ms);
    }
  } else {
    for (const Key& key : keys) {
      // Posted messages do not change the keyboard state that a program asks for when it looks at
      // shift, ctrl or alt. The test is made key by key, so keys before this one have been posted
      // already.
      if (key.shift || key.ctrl || key.alt) return Fail(2, "post mode cannot send modifiers");
      // Asked again for every key because the previous one may have moved the focus. Without a
      // focused control the window itself gets the key.
      HWND focus = FocusOf(top);
      HWND receiver = focus != nullptr ? focus : top;
      UINT scan = MapVirtualKeyW(key.vk, MAPVK_VK_TO_VSC);
      // The low word is the repeat count, 1, and the scan code starts at bit 16: tab, scan code
      // 0x0F, gives 0x000F0001. The key-up message below also sets bits 30 and 31, "was down" and
      // "is being released", which makes 0xC00F0001.
      PostMessageW(receiver, WM_KEYDOWN, key.vk, static_cast<LPARAM>(1 | (scan << 16)));
      // Among the codes ParseKey can produce, the range from 0 to Z holds just the digits and
      // letters. Their characters are posted in lower case, as no shift can be involved here.
      if (key.vk == VK_SPACE || (key.vk >= L'0' && key.vk <= L'Z')) {
        PostMessageW(receiver, WM_CHAR, std::towlower(key.vk),
                     static_cast<LPARAM>(1 | (scan << 16)));
      }
      PostMessageW(receiver, WM_KEYUP, key.vk,
                   static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
      SendAndSettle(receiver, WM_NULL, 0, 0, o.settle_ms);
    }
  }
  HWND focus = FocusOf(top);
  Emit(JsonObject()
           .Num("hwnd", HandleValue(top))
           .Num("keys", static_cast<long long>(keys.size()))
           .Str("mode", mode)
           .Bool("foreground", GetForegroundWindow() == top)
           .Num("focus", HandleValue(focus)));
  return 0;
}

int CmdFocus(const Options& o) {
  int code = 0;
  HWND top = ResolveTarget(o, 5, false, &code);
  if (top == nullptr) return code;
  bool front = BringToFront(top);
  Emit(JsonObject().Num("hwnd", HandleValue(top)).Bool("foreground", front));
  return front ? 0 : 1;
}

// A message box: the dialog class, visible. Title and owner filters apply.
Options MessageBoxSelection(const Options& o) {
  Options box = o;
  // The system's class for dialogs, which message boxes share with other dialogs; a title or owner
  // option narrows the choice. It replaces any --class the caller gave.
  box.window_class = L"#32770";
  box.has_class = true;
  box.visible_only = true;
  return box;
}

struct MessageBoxInfo {
  std::wstring text;
  std::vector<std::wstring> statics;
  // Runs parallel to buttons: captions[i] is the text of buttons[i], which CmdAnswer relies on, so
  // the two must be filled together. The mnemonic markers are still in it.
  std::vector<std::wstring> captions;
  std::vector<HWND> buttons;
};

MessageBoxInfo ReadMessageBox(HWND box) {
  // The message text is the static control with id 0xFFFF; an icon is a
  // static without text.
  MessageBoxInfo info;
  std::vector<Control> controls;
  CollectControls(box, 1, &controls);
  bool have_text = false;
  for (const Control& c : controls) {
    if (!IsWindowVisible(c.hwnd)) continue;
    if (IsClass(c.hwnd, L"Static")) {
      std::wstring text = TextOf(c.hwnd);
      if (text.empty()) continue;
      info.statics.push_back(text);
      // The mask makes an id of -1 and one of 0xFFFF compare alike. The first such control wins.
      if ((GetDlgCtrlID(c.hwnd) & 0xFFFF) == 0xFFFF && !have_text) {
        info.text = text;
        have_text = true;
      }
    } else if (IsClass(c.hwnd, L"Button")) {
      info.captions.push_back(TextOf(c.hwnd));
      info.buttons.push_back(c.hwnd);
    }
  }
  // A dialog without a control of that id gets all its visible static texts, joined with line
  // breaks: "Disk" and "full" become two lines.
  if (!have_text) {
    for (size_t i = 0; i < info.statics.size(); ++i) {
      if (i > 0) info.text += L"\n";
      info.text += info.statics[i];
    }
  }
  return info;
}

int CmdMsgBox(const Options& o) {
  Options box_selection = MessageBoxSelection(o);
  double timeout = TimeoutOr(o, 5);
  HWND box = WaitTopLevel(box_selection, timeout);
  if (box == nullptr) return NotFound(box_selection, timeout);
  MessageBoxInfo info = ReadMessageBox(box);
  std::vector<std::wstring> plain;
  // "buttons" and "captions" in the record are the same list in the same order, first as the user
  // reads it, then as the program set it.
  for (const auto& caption : info.captions) plain.push_back(WithoutMnemonics(caption));
  DWORD pid = PidOf(box);
  Emit(JsonObject()
           .Num("hwnd", HandleValue(box))
           .Num("pid", pid)
           .Str("exe", ExeOf(pid))
           .Str("title", TextOf(box))
           .Str("text", info.text)
           .Raw("statics", JsonArray(info.statics))
           .Raw("buttons", JsonArray(plain))
           .Raw("captions", JsonArray(info.captions)));
  return 0;
}

int CmdAnswer(const Options& o) {
  if (!o.has_button) return Fail(2, "answer needs --button CAPTION");
  Options box_selection = MessageBoxSelection(o);
  double timeout = TimeoutOr(o, 5);
  HWND box = WaitTopLevel(box_selection, timeout);
  if (box == nullptr) return NotFound(box_selection, timeout);
  MessageBoxInfo info = ReadMessageBox(box);
  // Read before the click, since the box may be gone afterwards.
  std::wstring title = TextOf(box);
  // Case and markers are ignored on both sides, so --button ok finds "&OK". With equal captions
  // the first button is pressed.
  std::wstring wanted = Lower(WithoutMnemonics(o.button));
  HWND button = nullptr;
  std::wstring caption;
  for (size_t i = 0; i < info.buttons.size(); ++i) {
    if (Lower(WithoutMnemonics(info.captions[i])) == wanted) {
      button = info.buttons[i];
      caption = info.captions[i];
      break;
    }
  }
  if (button == nullptr) {
    return Fail(1, "message box '" + Utf8(title) + "' has no button '" + Utf8(o.button) +
                       "'; it has " + JsonArray(info.captions));
  }
  // The result is not used: a click that leads straight to another box may not return in time even
  // though this box has closed. The loop below looks at the box itself.
  SendAndSettle(button, BM_CLICK, 0, 0, o.settle_ms);
  // A fresh deadline, so with the default of 1000 ms the command can take about two seconds. A box
  // that was only hidden counts as closed, and the exit code is 0 in either case; callers must
  // read "closed".
  ULONGLONG deadline = Now() + static_cast<ULONGLONG>(o.settle_ms);
  while (IsWindow(box) && IsWindowVisible(box) && Now() < deadline) Pause(20);
  Emit(JsonObject()
           .Num("hwnd", HandleValue(box))
           .Str("title", title)
           .Str("answered", WithoutMnemonics(caption))
           .Bool("closed", !IsWindow(box) || !IsWindowVisible(box)));
  return 0;
}

int CmdClose(const Options& o) {
  int code = 0;
  HWND top = ResolveTarget(o, 5, false, &code);
  if (top == nullptr) return code;
  // Read while the window exists, as its owner can no longer be asked for once it is destroyed.
  DWORD pid = PidOf(top);
  // Opened before the window is closed, so that the exit code can still be
  // read however fast the process ends.
  HANDLE process = o.process
                       ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)
                       : nullptr;
  // Posted rather than sent: a program that answers WM_CLOSE with a "save changes?" box would
  // otherwise hold this command until the box is closed.
  PostMessageW(top, WM_CLOSE, 0, 0);
  ULONGLONG deadline = Now() + static_cast<ULONGLONG>(o.wait * 1000.0);
  while (IsWindow(top) && Now() < deadline) Pause(50);
  bool destroyed = !IsWindow(top);
  JsonObject json;
  json.Num("hwnd", HandleValue(top)).Num("pid", pid).Bool("destroyed", destroyed);
  bool exited = false;
  if (process != nullptr) {
    ULONGLONG now = Now();
    // Window and process share one deadline: with --wait 10 and a window gone after 3 seconds, 7
    // remain for the process. Once it has passed, 0 turns the wait into a mere check; the
    // comparison also keeps the unsigned subtraction from wrapping.
    DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    exited = WaitForSingleObject(process, left) == WAIT_OBJECT_0;
    DWORD exit_code = 0;
    json.Bool("exited", exited);
    // Reported only for a process that has ended, since a running one would give the STILL_ACTIVE
    // value instead of an exit code.
    if (exited && GetExitCodeProcess(process, &exit_code)) json.Num("exit_code", exit_code);
    CloseHandle(process);
  }
  Emit(json);
  // A surviving window is a failure only if the caller asked to wait for it. With --process the
  // program must have ended as well; a process that could not be opened leaves exited false and so
  // also gives 1.
  if (o.wait > 0 && !destroyed) return 1;
  return o.process && !exited ? 1 : 0;
}

int CmdWaitExit(const Options& o) {
  double timeout = TimeoutOr(o, 30);
  DWORD pid = o.pid;
  // --pid alone names the process directly, even one without windows. As soon as a window option
  // is given the window is searched for, and --pid is just one more condition on it.
  if (!o.has_pid || o.hwnd != nullptr || o.has_title || o.has_title_contains || o.has_class ||
      o.has_exe) {
    Options window = o;
    // One pass only: the window must exist already, and --timeout counts for the end of the
    // process alone.
    HWND top = WaitTopLevel(window, 0);
    if (top == nullptr) return NotFound(o, 0);
    pid = PidOf(top);
  }
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) {
    // Already gone (or never there): nothing to wait for, and the exit code
    // is no longer to be had.
    Emit(JsonObject().Num("pid", pid).Bool("exited", true).Null("exit_code"));
    return 0;
  }
  DWORD wait = WaitForSingleObject(process, static_cast<DWORD>(timeout * 1000.0));
  DWORD exit_code = 0;
  bool exited = wait == WAIT_OBJECT_0;
  // The open handle keeps the exit code available after the process has ended, so it must be read
  // before the handle is closed.
  if (exited) GetExitCodeProcess(process, &exit_code);
  CloseHandle(process);
  if (!exited) {
    return Fail(1, "process " + std::to_string(pid) + " still running after " +
                       std::to_string(static_cast<int>(timeout)) + " s");
  }
  Emit(JsonObject().Num("pid", pid).Bool("exited", true).Num("exit_code", exit_code));
  return 0;
}

const char* DriveType(UINT type) {
  switch (type) {
    case DRIVE_REMOVABLE:
      return "removable";
    case DRIVE_FIXED:
      return "fixed";
    case DRIVE_REMOTE:
      return "remote";
    case DRIVE_CDROM:
      return "cdrom";
    case DRIVE_RAMDISK:
      return "ramdisk";
    case DRIVE_NO_ROOT_DIR:
      return "none";
    default:
      return "unknown";
  }
}

int CmdDrives() {
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 stands for A, bit 1 for B and so on: a mask of 0x0C lists C and D.
    if ((mask & (1u << i)) == 0) continue;
    wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
    wchar_t label[MAX_PATH + 1] = {0};
    // The root needs its trailing backslash. The result is not checked: label starts out empty,
    // and a drive without a disc is still listed.
    GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
    Emit(JsonObject()
             .Str("drive", std::wstring(root))
             .Str("type", std::string(DriveType(GetDriveTypeW(root))))
             .Str("label", std::wstring(label)));
  }
  return 0;
}

// The size of a text in a font of the given face, points and weight at a
// DPI, measured in a memory context, which maps nothing.
int CmdTextExtent(const Options& o) {
  if (!o.has_text || o.font.empty() || o.size <= 0 || o.dpi <= 0) {
    return Fail(2, "text-extent needs --text, --font, --size and --dpi");
  }
  // A negative height asks for the size of the characters without the internal leading, which is
  // what a point size means. There are 72 points to the inch: 8.25 points at 96 DPI are 11 pixels,
  // and at 120 DPI 13.75 is rounded to 14.
  int height = -static_cast<int>(o.size * o.dpi / 72.0 + 0.5);
  HFONT font = CreateFontW(height, 0, 0, 0, o.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, o.font.c_str());
  HDC dc = CreateCompatibleDC(nullptr);
  if (font == nullptr || dc == nullptr) return Fail(1, "no font or device context");
  HGDIOBJ old = SelectObject(dc, font);
  // DT_CALCRECT draws nothing and adjusts this rectangle. With word wrapping its width is the
  // limit for the lines; without it the rectangle is widened to the longest line, so the starting
  // width of 1 does not matter.
  RECT area = {0, 0, o.width > 0 ? o.width : 1, 0};
  // DT_NOPREFIX is not set, so a single "&" is taken as a mnemonic marker and adds no width.
  UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS | DT_CALCRECT | (o.width > 0 ? DT_WORDBREAK : 0);
  DrawTextW(dc, o.text.c_str(), static_cast<int>(o.text.size()), &area, format);
  // The font has to be out of the context before it is deleted, as a selected object must not be.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  Emit(JsonObject().Num("w", area.right - area.left).Num("h", area.bottom - area.top));
  return 0;
}

}  // namespace

int main() {
  // In text mode the runtime would write each line break as a carriage return and a line feed.
  _setmode(_fileno(stdout), _O_BINARY);
  int argc = 0;
  // The arguments of a plain main are in the ANSI code page and could lose characters of captions;
  // the wide command line keeps them. They are copied into args, after which the array is freed
  // with LocalFree, as CommandLineToArgvW requires.
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> args;
  for (int i = 1; argv != nullptr && i < argc; ++i) args.push_back(argv[i]);
  if (argv != nullptr) LocalFree(argv);

  Options o;
  std::string error = ParseOptions(args, &o);
  // Help is given only when the rest of the line parses, and exits with 0; an empty line is an
  // error and exits with 2.
  if (error.empty() && (o.command == L"help" || o.command == L"--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!error.empty()) {
    // The usage goes to standard error, so that a caller parsing standard output finds only the
    // JSON error record there.
    std::fputs(kUsage, stderr);
    return Fail(2, error);
  }
  const std::wstring& c = o.command;
  if (c == L"list") return CmdList(o);
  if (c == L"ps") return CmdPs(o);
  if (c == L"wait") return CmdWait(o);
  if (c == L"dump") return CmdDump(o);
  if (c == L"answers") return CmdAnswers(o);
  if (c == L"click") return CmdClick(o);
  if (c == L"move") return CmdMove(o);
  if (c == L"keys") return CmdKeys(o);
  if (c == L"focus") return CmdFocus(o);
  if (c == L"msgbox") return CmdMsgBox(o);
  if (c == L"answer") return CmdAnswer(o);
  if (c == L"close") return CmdClose(o);
  if (c == L"wait-exit") return CmdWaitExit(o);
  // The one command that gets no options: any that were given are parsed and then ignored.
  if (c == L"drives") return CmdDrives();
  if (c == L"text-extent") return CmdTextExtent(o);
  std::fputs(kUsage, stderr);
  return Fail(2, "unknown command " + Utf8(c));
}
