# Native preset: the portable logic with GoogleTest, tools and fuzzers.
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
target_link_libraries(cdmenu_common PUBLIC ZLIB::ZLIB)

file(GLOB CDMENU_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/unit/fakes/*.cpp)
if(CDMENU_SOURCE_EXCLUDE)
  list(FILTER CDMENU_UNIT_SOURCES EXCLUDE REGEX "${CDMENU_SOURCE_EXCLUDE}")
endif()
# Only the unit tests whose file names match, with the fakes
# (-DCDMENU_UNIT_ONLY=regex): the sanitizer build of the hostile cases.
if(CDMENU_UNIT_ONLY)
  list(FILTER CDMENU_UNIT_SOURCES INCLUDE REGEX "/fakes/|${CDMENU_UNIT_ONLY}")
endif()
add_executable(unit_tests ${CDMENU_UNIT_SOURCES})
target_include_directories(unit_tests PRIVATE tests/unit)
# The guide's recipes are run as it writes them.
target_compile_definitions(unit_tests PRIVATE
  CDMENU_GUIDE_PATH="${CMAKE_SOURCE_DIR}/docs/cd-authoring.md")
target_link_libraries(unit_tests PRIVATE cdmenu_core cdmenu_headless GTest::gtest GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

include(${CMAKE_SOURCE_DIR}/outside/smbiosinfo/native.cmake OPTIONAL)

foreach(dir tools/cdunzip tools/keydoc tools/cdcheck fuzz bench)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()
