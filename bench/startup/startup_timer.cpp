// startup_timer RUNS PROGRAM [FOLDER [ARGUMENT]]: starts PROGRAM (in FOLDER,
// with ARGUMENT on its command line) RUNS times
// and prints, for each run and as the median, the milliseconds from process
// creation to the first visible top-level window of that process; the
// program is then ended. Exit code 1 when a run shows no window in 30 s.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    char command[2 * MAX_PATH];
    std::snprintf(command, sizeof command, "\"%s\" %s", argv[2], argc > 4 ? argv[4] : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, shown;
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
  }
  std::sort(times.begin(), times.end());
  std::printf("median: %.1f ms\n", times[times.size() / 2]);
  return 0;
}
