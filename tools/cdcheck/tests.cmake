# The engine's own tests (native only): registry exports, runs of small CDs
# and the matrix.
find_package(GTest REQUIRED)
add_executable(cdcheck_tests
  tests/reg_file_test.cpp tests/cd_run_test.cpp tests/matrix_test.cpp)
target_link_libraries(cdcheck_tests PRIVATE cdcheck_engine GTest::gtest GTest::gtest_main)
target_compile_definitions(cdcheck_tests PRIVATE CDCHECK_DEMO_CD="${CMAKE_SOURCE_DIR}/demo/cd")
include(GoogleTest)
gtest_discover_tests(cdcheck_tests TEST_PREFIX cdcheck. DISCOVERY_TIMEOUT 60)
