# The engine's own tests (native only): registry exports, runs of small CDs
# and the matrix.
find_package(GTest REQUIRED)
add_executable(cdcheck_tests
  tests/reg_file_test.cpp tests/cd_run_test.cpp tests/cd_run_counts_test.cpp tests/matrix_test.cpp
  tests/msi_package_test.cpp tests/tick_run_test.cpp)
target_link_libraries(cdcheck_tests PRIVATE cdcheck_engine PkgConfig::LIBMSI GTest::gtest
  GTest::gtest_main)
target_compile_definitions(cdcheck_tests PRIVATE CDCHECK_DEMO_CD="${CMAKE_SOURCE_DIR}/demo/cd")
include(GoogleTest)
gtest_discover_tests(cdcheck_tests TEST_PREFIX cdcheck. DISCOVERY_TIMEOUT 60)

# A menu file of 200,000 dialogs (10 MB) within 512 MB of address space: the
# run ends with the program's own decision (the count's overflow).
find_package(Python3 3.8 COMPONENTS Interpreter REQUIRED)
add_test(NAME cdcheck.show_large_menu_in_bounded_memory
  COMMAND sh -c "rm -rf large && '${Python3_EXECUTABLE}' '${CMAKE_SOURCE_DIR}/bench/cdcheck/make_large.py' large dialogs && ulimit -v 524288 && '$<TARGET_FILE:cdcheck>' show large/dialogs --os WIN10 --model B001"
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(cdcheck.show_large_menu_in_bounded_memory PROPERTIES
  PASS_REGULAR_EXPRESSION "ending: error: .*Overflow: more than 32767 Dialog sections" TIMEOUT 300)
