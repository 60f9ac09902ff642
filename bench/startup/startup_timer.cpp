// startup_timer RUNS PROGRAM [FOLDER [ARGUMENT [LOG TEXT]]]: starts PROGRAM
// (in FOLDER, with ARGUMENT on its command line) RUNS times and prints, for
// each run and as the median, the milliseconds from process creation to the
// first visible top-level window of that process; the program is then ended.
// With LOG and TEXT it also waits (up to 30 s) until the file LOG holds TEXT
// and prints the milliseconds from the window to then ("after the window");
// LOG is deleted before each run.
// Exit code 1 when a run shows no window, or the text, in 30 s.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD pid;
  bool found;
};

BOOL CALLBACK Visit(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<Search*>(lparam);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

// Whether the file holds the text (read as it is now, shared with its writer).
bool FileHolds(const char* path, const char* text) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string content;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  CloseHandle(file);
  return content.find(text) != std::string::npos;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM [FOLDER [ARGUMENT]]\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  const char* folder = argc > 3 ? argv[3] : nullptr;
  const char* log = argc > 6 ? argv[5] : nullptr;
  const char* text = argc > 6 ? argv[6] : nullptr;
  std::vector<double> times, after;
  for (int run = 0; run < runs; ++run) {
    char command[2 * MAX_PATH];
    std::snprintf(command, sizeof command, "\"%s\" %s", argv[2], argc > 4 ? argv[4] : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, shown;
    if (log) DeleteFileA(log);  // the text of an earlier run does not count
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process)) {
      std::fprintf(stderr, "cannot start %s (%lu)\n", argv[2], GetLastError());
      return 1;
    }
    Search search{process.dwProcessId, false};
    for (int tries = 0; !search.found && tries < 30000; ++tries) {
      EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
      if (!search.found) Sleep(1);
    }
    QueryPerformanceCounter(&shown);
    bool logged = !log;
    LARGE_INTEGER written = shown;
    if (log && search.found) {
      for (int tries = 0; !logged && tries < 30000; ++tries) {
        logged = FileHolds(log, text);
        if (!logged) Sleep(1);
      }
      QueryPerformanceCounter(&written);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!search.found) {
      std::fprintf(stderr, "%s showed no window\n", argv[2]);
      return 1;
    }
    times.push_back(Milliseconds(start, shown));
    std::printf("run %d: %.1f ms\n", run + 1, times.back());
    if (log) {
      if (!logged) {
        std::fprintf(stderr, "%s never wrote \"%s\" to %s\n", argv[2], text, log);
        return 1;
      }
      after.push_back(Milliseconds(shown, written));
      std::printf("run %d: \"%s\" %.1f ms after the window\n", run + 1, text, after.back());
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("median: %.1f ms\n", times[times.size() / 2]);
  if (!after.empty()) {
    std::sort(after.begin(), after.end());
    std::printf("after the window: median %.1f ms, slowest %.1f ms\n", after[after.size() / 2],
                after.back());
  }
  return 0;
}
