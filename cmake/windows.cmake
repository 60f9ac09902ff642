# win32 / win64 presets: autorun.exe, the CD's outside components, the Win32
# test binary and the e2e driver.
find_library(CDMENU_STATIC_ZLIB NAMES libz.a REQUIRED)
target_link_libraries(cdmenu_actions PUBLIC ${CDMENU_STATIC_ZLIB})

set(CDMENU_STATIC_LINK -static -static-libgcc -static-libstdc++)
set(CDMENU_WIN_LIBS user32 gdi32 comctl32 comdlg32 shell32 shlwapi advapi32 ole32 oleaut32
    uuid gdiplus urlmon wininet)

# The top layer: the Win32 implementations, over every portable layer.
cdmenu_layer(win32 BELOW app tools EXCLUDE "/winmain\\.cpp$")
target_link_libraries(cdmenu_win32 PUBLIC ${CDMENU_WIN_LIBS})
target_compile_definitions(cdmenu_win32 PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_executable(autorun WIN32 src/win32/winmain.cpp src/win32/autorun.rc)
target_link_libraries(autorun PRIVATE cdmenu_win32)
target_link_options(autorun PRIVATE ${CDMENU_STATIC_LINK})

foreach(dir outside/verbuild outside/smbiosinfo tests/win tests/e2e/driver tests/e2e/recorder
    tests/e2e/setup_recorder)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()

# The release exe and everything we put on a CD import system DLLs only.
add_test(NAME imports_system_dlls_only
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-imports.sh ${CDMENU_OBJDUMP} $<TARGET_FILE:autorun>)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  include(${CMAKE_SOURCE_DIR}/cmake/wine-tests.cmake OPTIONAL)
endif()
