# cdcheck lint: the rules on a CD's configuration files, as a library the
# cdcheck tool links, with its unit tests.
add_library(cdcheck_lint STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_cd_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_config_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_finding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_key_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_logon_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_package_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_picture_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_reach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_text_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_text_width.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_unreached.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lint_value_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caption_wrap.cpp)
target_include_directories(cdcheck_lint PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(cdcheck_lint PUBLIC cdcheck_engine cdmenu_core)
# Captions are measured through FreeType in the Linux build; the Windows
# build of cdcheck says that it does not measure them.
if(WIN32)
  target_sources(cdcheck_lint PRIVATE ${CMAKE_CURRENT_LIST_DIR}/caption_font_none.cpp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  target_sources(cdcheck_lint PRIVATE ${CMAKE_CURRENT_LIST_DIR}/caption_font.cpp)
  target_link_libraries(cdcheck_lint PRIVATE PkgConfig::FREETYPE)
endif()

if(NOT WIN32)
  file(GLOB CDCHECK_LINT_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/lint_*_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lint_test_cd.cpp)
  add_executable(cdcheck_lint_tests ${CDCHECK_LINT_TESTS})
  target_include_directories(cdcheck_lint_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
  target_link_libraries(cdcheck_lint_tests PRIVATE cdcheck_lint PkgConfig::LIBMSI ZLIB::ZLIB
    GTest::gtest
    GTest::gtest_main)
  gtest_discover_tests(cdcheck_lint_tests TEST_PREFIX cdcheck.lint. DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT CDCHECK_DEMO_CD=${CMAKE_SOURCE_DIR}/demo/cd)
endif()

if(NOT WIN32)
  # The command line: findings on stdout in the editors' form, status 1 on an
  # error, 2 on a usage error.
  add_test(NAME cdcheck.lint_prints_findings COMMAND cdcheck lint ${CMAKE_SOURCE_DIR}/demo/cd)
  set_tests_properties(cdcheck.lint_prints_findings PROPERTIES
    PASS_REGULAR_EXPRESSION "demo_64.ini:406: error: missing file Vantrel_64.exe")
  add_test(NAME cdcheck.lint_status_on_error COMMAND cdcheck lint ${CMAKE_SOURCE_DIR}/demo/cd)
  set_tests_properties(cdcheck.lint_status_on_error PROPERTIES WILL_FAIL TRUE)
  add_test(NAME cdcheck.lint_takes_no_options
    COMMAND cdcheck lint ${CMAKE_SOURCE_DIR}/demo/cd --os WIN7)
  set_tests_properties(cdcheck.lint_takes_no_options PROPERTIES
    PASS_REGULAR_EXPRESSION "lint takes the CD folder only")
endif()
