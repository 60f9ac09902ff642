/*
 * Runs the registered tests one after another, prints a result for each and turns the totals into
 * the exit code. Registrars fill one shared list before main starts, and failed checks report back
 * through a counter that main resets for each test. A failed check does not leave the test body,
 * so one test can report several failures.
 */
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "wintest.h"

namespace wintest {
namespace {
int failures_in_case = 0;

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Following these two entries would make the recursion endless.
      if (!strcmp(found.cFileName, ".") || !strcmp(found.cFileName, "..")) continue;
      std::string path = folder + "\\" + found.cFileName;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}
}  // namespace

std::vector<Case>& Cases() {
  // Built on first use, so registrars in other source files can add to it whatever the order of
  // static initialisation.
  static std::vector<Case> cases;
  return cases;
}

void Fail(const std::string& what, const char* file, int line) {
  ++failures_in_case;
  std::printf("    %s:%d: %s\n", file, line, what.c_str());
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

void Spit(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

ScratchFolder::ScratchFolder() {
  static int serial = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "cdmenu-wintest-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(++serial);
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

}  // namespace wintest

int main(int argc, char** argv) {
  const char* only = argc > 1 ? argv[1] : nullptr;
  int passed = 0, failed = 0;
  for (const wintest::Case& c : wintest::Cases()) {
    if (only && !std::strstr(c.name, only)) continue;
    wintest::failures_in_case = 0;
    try {
      c.body();
    } catch (const std::exception& error) {
      // The test name stands in for the file, as the place of the throw is unknown.
      wintest::Fail(std::string("exception: ") + error.what(), c.name, 0);
    }
    bool ok = wintest::failures_in_case == 0;
    std::printf("%s %s\n", ok ? "[  OK  ]" : "[FAILED]", c.name);
    std::fflush(stdout);
    (ok ? passed : failed)++;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // A filter that matches no test also ends with 1.
  return failed == 0 && passed > 0 ? 0 : 1;
}
