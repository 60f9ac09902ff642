# Native preset: the portable logic with GoogleTest, tools and fuzzers.
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
target_link_libraries(cdmenu_core PUBLIC ZLIB::ZLIB)

file(GLOB CDMENU_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/unit/fakes/*.cpp)
add_executable(unit_tests ${CDMENU_UNIT_SOURCES})
target_include_directories(unit_tests PRIVATE tests/unit)
target_link_libraries(unit_tests PRIVATE cdmenu_core GTest::gtest GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

foreach(dir tools/cdunzip fuzz bench)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()
