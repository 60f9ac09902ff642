// VerBuild.dll: reports the version of the running Windows.
//
// GetVersionEx lies to programs that do not declare themselves compatible with
// the running system (Windows 8.1 and later report 6.2 to them), so on the NT
// family the numbers come from ntdll's RtlGetVersion, which is not subject to
// that compatibility shim. Windows 95/98/ME have no RtlGetVersion; there the
// numbers of GetVersionExA are already the true ones.
#include <windows.h>

namespace {

// The numbers reported by the exports.
struct VersionNumbers {
  LONG platform;
  LONG major;
  LONG minor;
  LONG build;
};

// NTSTATUS WINAPI RtlGetVersion(PRTL_OSVERSIONINFOW)
using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

bool QueryNtVersion(VersionNumbers* out) {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (ntdll == nullptr) return false;
  FARPROC proc = GetProcAddress(ntdll, "RtlGetVersion");
  if (proc == nullptr) return false;
  RtlGetVersionFn rtl_get_version;
  static_assert(sizeof(rtl_get_version) == sizeof(proc), "function pointer size");
  CopyMemory(&rtl_get_version, &proc, sizeof(proc));

  OSVERSIONINFOW info;
  ZeroMemory(&info, sizeof(info));
  info.dwOSVersionInfoSize = sizeof(info);
  if (rtl_get_version(&info) != 0) return false;  // not STATUS_SUCCESS
  out->platform = static_cast<LONG>(info.dwPlatformId);
  out->major = static_cast<LONG>(info.dwMajorVersion);
  out->minor = static_cast<LONG>(info.dwMinorVersion);
  out->build = static_cast<LONG>(info.dwBuildNumber);
  return true;
}

bool QueryLegacyVersion(VersionNumbers* out) {
  OSVERSIONINFOA info;
  ZeroMemory(&info, sizeof(info));
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExA(&info)) return false;
  out->platform = static_cast<LONG>(info.dwPlatformId);
  out->major = static_cast<LONG>(info.dwMajorVersion);
  out->minor = static_cast<LONG>(info.dwMinorVersion);
  if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
    // The 95/98/ME family keeps the version in the high word of the build
    // value: major in the top byte, minor in the next, the build proper in the
    // low word. Compose it from the parts so that it holds in every case.
    DWORD build = ((info.dwMajorVersion & 0xFFu) << 24) | ((info.dwMinorVersion & 0xFFu) << 16) |
                  (info.dwBuildNumber & 0xFFFFu);
    out->build = static_cast<LONG>(build);
  } else {
    out->build = static_cast<LONG>(info.dwBuildNumber);
  }
  return true;
}

VersionNumbers CurrentVersion() {
  VersionNumbers numbers = {0, 0, 0, 0};
  // RtlGetVersion first: on the 95/98/ME family it is absent and on NT it is
  // the one that tells the truth.
  if (QueryNtVersion(&numbers)) return numbers;
  if (QueryLegacyVersion(&numbers)) return numbers;
  VersionNumbers unknown = {0, 0, 0, 0};
  return unknown;
}

}  // namespace

extern "C" {

LONG WINAPI GetPlatformId() { return CurrentVersion().platform; }

LONG WINAPI GetMajorVersion() { return CurrentVersion().major; }

LONG WINAPI GetMinorVersion() { return CurrentVersion().minor; }

LONG WINAPI GetBuildNumber() { return CurrentVersion().build; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}

}  // extern "C"
