#!/usr/bin/env bash
# check-os-floor.sh OBJDUMP FILE...: fails when an i686 program or library we
# ship imports a DLL or a function that Windows 2000, the oldest system they
# start on, does not have. The lists hold what this code, its C and C++ run
# time (mingw-w64, libgcc, libstdc++) and the Windows headers it uses could
# pull in: functions of Windows XP and later, and DLLs Windows 2000 lacks.
set -euo pipefail
objdump=$1; shift

later_dlls='gdiplus uxtheme dwmapi shcore bcrypt api-ms-win-.*
  ucrtbase vcruntime140 winpthread-1 libgcc_s_dw2-1 libstdc\+\+-6'
later_functions='
  SetWindowSubclass RemoveWindowSubclass DefSubclassProc GetWindowSubclass TaskDialog
  TaskDialogIndirect LoadIconMetric LoadIconWithScaleDown
  AddVectoredExceptionHandler RemoveVectoredExceptionHandler EncodePointer DecodePointer
  GetModuleHandleExA GetModuleHandleExW GetNativeSystemInfo IsWow64Process
  Wow64DisableWow64FsRedirection Wow64RevertWow64FsRedirection GetSystemWow64DirectoryA
  GetTickCount64 GetSystemTimes GetSystemFirmwareTable GetLogicalProcessorInformation
  InitializeCriticalSectionEx InitializeSRWLock AcquireSRWLockExclusive
  AcquireSRWLockShared ReleaseSRWLockExclusive ReleaseSRWLockShared TryAcquireSRWLockExclusive
  InitializeConditionVariable SleepConditionVariableCS SleepConditionVariableSRW
  WakeConditionVariable WakeAllConditionVariable InitOnceExecuteOnce InitOnceBeginInitialize
  FlsAlloc FlsFree FlsGetValue FlsSetValue CreateEventExA CreateEventExW CreateMutexExA
  CreateSemaphoreExW GetFinalPathNameByHandleA GetFinalPathNameByHandleW
  GetFileInformationByHandleEx SetFileInformationByHandle CreateFile2 CreateSymbolicLinkA
  CreateSymbolicLinkW GetProcessId GetThreadId AttachConsole QueryFullProcessImageNameA
  GetErrorMode SetDllDirectoryA SetDllDirectoryW SetDefaultDllDirectories AddDllDirectory
  RegGetValueA RegGetValueW RegDeleteKeyExA RegDeleteKeyExW RegDeleteTreeA RegSetKeyValueA
  RegLoadMUIStringA RegOpenKeyTransactedA
  SHGetKnownFolderPath SHGetFolderPathAndSubDirA SHCreateItemFromParsingName
  SHGetStockIconInfo SetCurrentProcessExplicitAppUserModelID
  SetProcessDPIAware IsProcessDPIAware SetProcessDpiAwareness SetProcessDpiAwarenessContext
  SetThreadDpiAwarenessContext GetDpiForWindow GetDpiForSystem GetDpiForMonitor
  EnableNonClientDpiScaling AdjustWindowRectExForDpi GetSystemMetricsForDpi
  SystemParametersInfoForDpi GetWindowDpiAwarenessContext AreDpiAwarenessContextsEqual
  ChangeWindowMessageFilter ChangeWindowMessageFilterEx ShutdownBlockReasonCreate
  GetLayeredWindowAttributes PrintWindow GetRawInputData RegisterRawInputDevices
  FlashWindowEx AllowSetForegroundWindow GetComboBoxInfo GetListBoxInfo
  _wfopen_s fopen_s strcpy_s strcat_s sprintf_s _snprintf_s memcpy_s memmove_s _itoa_s
  _vsnprintf_s _vscprintf _get_errno _set_errno _initterm_e __iob_func _get_output_format
  _set_invalid_parameter_handler _aligned_malloc _aligned_free'

status=0
for file in "$@"; do
  imports=$("$objdump" -p "$file")
  dlls=$(printf '%s\n' "$imports" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$file: no import table found"; status=1; continue; }
  names=$(printf '%s\n' "$imports" | sed -n '/^[[:space:]]*DLL Name: /,/^$/p' |
          awk 'NF >= 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print $3}')
  for dll in $dlls; do
    for later in $later_dlls; do
      if [[ ${dll%.dll} =~ ^($later)$ ]]; then
        echo "$file imports $dll, which Windows 2000 does not have"; status=1
      fi
    done
  done
  for name in $names; do
    for later in $later_functions; do
      if [ "$name" = "$later" ]; then
        echo "$file imports $name, which Windows 2000 does not have"; status=1
      fi
    done
  done
  # The loader refuses a program that asks for a later subsystem version.
  major=$(printf '%s\n' "$imports" | awk '$1 == "MajorSubsystemVersion" {print $2}')
  minor=$(printf '%s\n' "$imports" | awk '$1 == "MinorSubsystemVersion" {print $2}')
  if [ "${major:-99}" -gt 5 ] || { [ "${major:-99}" -eq 5 ] && [ "${minor:-0}" -gt 0 ]; }; then
    echo "$file asks for subsystem version $major.$minor, later than Windows 2000's 5.0"; status=1
  fi
  echo "$file: $(echo $dlls | wc -w) DLLs, $(echo $names | wc -w) functions checked"
done
exit $status
