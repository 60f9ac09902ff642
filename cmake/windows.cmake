# win32 / win64 presets: autorun.exe, the CD's outside components, the Win32
# test binary and the e2e driver.
# Built for size: the deflate decoder forces its fast loop inline (measured
# as fast at -Os as at -O3) and the CRC folds with PCLMUL where the processor
# has it; the rest is start-up and window code.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

find_library(CDMENU_STATIC_ZLIB NAMES libz.a REQUIRED)
target_link_libraries(cdmenu_common PUBLIC ${CDMENU_STATIC_ZLIB})

set(CDMENU_STATIC_LINK -static -static-libgcc -static-libstdc++)
# What we put on a CD is stripped and keeps only the code it reaches.
# Linked into each shipped program (see the file).
set(CDMENU_TERMINATE_HANDLER ${CMAKE_SOURCE_DIR}/src/win32/terminate_handler.cpp)
set(CDMENU_SHIPPED_LINK ${CDMENU_STATIC_LINK} -s -Wl,--gc-sections)
# gdiplus.dll is loaded at run time (win32/gdiplus_runtime.cpp): only the
# tests, which draw their samples with more of GDI+, import it.
set(CDMENU_WIN_LIBS user32 gdi32 comctl32 comdlg32 shell32 shlwapi advapi32 ole32 oleaut32
    uuid urlmon wininet)

# The top layer: the Win32 implementations, over every portable layer.
cdmenu_layer(win32 BELOW app tools EXCLUDE "/(winmain|terminate_handler)\\.cpp$")
target_link_libraries(cdmenu_win32 PUBLIC ${CDMENU_WIN_LIBS})
target_compile_definitions(cdmenu_win32 PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_executable(autorun WIN32 src/win32/winmain.cpp ${CDMENU_TERMINATE_HANDLER} src/win32/autorun.rc)
# The resource compiler does not report the files a script includes.
set_source_files_properties(src/win32/autorun.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/win32/autorun.manifest;${CMAKE_SOURCE_DIR}/src/win32/autorun.ico")
target_link_libraries(autorun PRIVATE cdmenu_win32)
target_link_options(autorun PRIVATE ${CDMENU_SHIPPED_LINK})

foreach(dir outside/verbuild outside/smbiosinfo tests/win tests/e2e/driver tests/e2e/recorder
    bench/startup bench/click_parts tests/e2e/setup_recorder tests/e2e/device_maker
    tools/cdcheck)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()

# The release exe and everything we put on a CD import system DLLs only.
add_test(NAME imports_system_dlls_only
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-imports.sh ${CDMENU_OBJDUMP} $<TARGET_FILE:autorun>)
# The menu starts with the libraries every window needs; the shell, COM and
# the Internet libraries are loaded by the clicks that use them.
add_test(NAME starts_with_window_libraries_only
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-imports.sh ${CDMENU_OBJDUMP}
          --only kernel32,user32,gdi32,advapi32,comctl32,msvcrt $<TARGET_FILE:autorun>)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  include(${CMAKE_SOURCE_DIR}/cmake/wine-tests.cmake OPTIONAL)
endif()

# What a CD carries stays small: autorun.exe at most 704 KiB (it was kept
# within 512 KiB until the checks of hostile input came: picture headers,
# archive surveys, downloads on their own thread, folders outside the code
# page; then within 576 KiB until installs from the command line, detection
# from Windows and pinned downloads came; then within 640 KiB until the
# window's own detection, the checkbox's log records and the check of the
# program inside an unpacked archive came), the version library and the
# board probe at most 64 KiB each.
add_test(NAME shipped_file_sizes
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-sizes.sh
    720896 $<TARGET_FILE:autorun> 65536 $<TARGET_FILE:verbuild> 65536 $<TARGET_FILE:smbiosinfo>)

# Each of them tells Explorer who made it and which version it is.
add_test(NAME shipped_version_info
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-version-info.sh ${PROJECT_VERSION}
    $<TARGET_FILE:autorun> $<TARGET_FILE:verbuild> $<TARGET_FILE:smbiosinfo>)

# The 32-bit release starts on Windows 2000 and later: nothing it imports is
# newer.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_test(NAME shipped_imports_windows_2000
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-os-floor.sh ${CDMENU_OBJDUMP}
      $<TARGET_FILE:autorun> $<TARGET_FILE:verbuild> $<TARGET_FILE:smbiosinfo>)
endif()
