# End-to-end tests: the real autorun.exe (x86_64) under wine64 + Xvfb, each
# module in fresh Wine prefixes of its own, driven by the test driver.
find_package(Python3 3.8 COMPONENTS Interpreter REQUIRED)
file(GLOB CDMENU_E2E_MODULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(module_path ${CDMENU_E2E_MODULES})
  get_filename_component(module ${module_path} NAME_WE)
  if(module STREQUAL "test_driver")
    continue()  # registered with the driver
  endif()
  string(REPLACE "test_" "e2e_" name ${module})
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/e2e)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "CDMENU_BUILD_DIR=${CMAKE_BINARY_DIR}"
    RUN_SERIAL TRUE
    TIMEOUT 900)
endforeach()
