# The probe program's SMBIOS parser, tested natively on hand-made tables.
add_executable(smbios_tests ${CMAKE_CURRENT_LIST_DIR}/smbios.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/smbios_test.cpp)
target_link_libraries(smbios_tests PRIVATE GTest::gtest GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(smbios_tests TEST_PREFIX "smbios." DISCOVERY_TIMEOUT 60)
