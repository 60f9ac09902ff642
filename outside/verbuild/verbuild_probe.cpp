// Loads VerBuild.dll the way the menu program does (by name, through the
// search path, which starts with this program's folder) and prints the four
// numbers as one JSON line: {"platform":2,"major":10,"minor":0,"build":19045,...}.
// Exit code 0 when all four functions were found, 1 otherwise.
#include <windows.h>

#include <cstdio>

namespace {

using VersionFn = LONG(WINAPI*)();

bool Lookup(HMODULE module, const char* name, VersionFn* out) {
  FARPROC proc = GetProcAddress(module, name);
  if (proc == nullptr) {
    std::printf("{\"error\":\"VerBuild.dll does not export %s\"}\n", name);
    return false;
  }
  static_assert(sizeof(*out) == sizeof(proc), "function pointer size");
  CopyMemory(out, &proc, sizeof(proc));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* library = argc > 1 ? argv[1] : "VerBuild.dll";
  HMODULE module = LoadLibraryA(library);
  if (module == nullptr) {
    std::printf("{\"error\":\"cannot load %s\",\"code\":%lu}\n", library, GetLastError());
    return 1;
  }
  VersionFn platform, major, minor, build;
  if (!Lookup(module, "GetPlatformId", &platform) || !Lookup(module, "GetMajorVersion", &major) ||
      !Lookup(module, "GetMinorVersion", &minor) || !Lookup(module, "GetBuildNumber", &build)) {
    return 1;
  }
  // What GetVersionExA tells this program (which declares no compatibility
  // with any Windows version), for comparison.
  OSVERSIONINFOA shown;
  ZeroMemory(&shown, sizeof(shown));
  shown.dwOSVersionInfoSize = sizeof(shown);
  GetVersionExA(&shown);
  std::printf(
      "{\"platform\":%ld,\"major\":%ld,\"minor\":%ld,\"build\":%ld,"
      "\"versionex\":{\"platform\":%lu,\"major\":%lu,\"minor\":%lu,\"build\":%lu}}\n",
      platform(), major(), minor(), build(), shown.dwPlatformId, shown.dwMajorVersion,
      shown.dwMinorVersion, shown.dwBuildNumber);
  std::fflush(stdout);
  FreeLibrary(module);
  return 0;
}
