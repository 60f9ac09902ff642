# End-to-end tests: the real autorun.exe (x86_64) under wine64 + Xvfb, each
# module in fresh Wine prefixes of its own, driven by the test driver.
#
# Every session has its own prefix, wineserver, Xvfb (-displayfd), temporary
# folder and server ports, so modules run side by side under ctest -j. What
# two modules do share is taken as a lock:
#   run-cd-copy   run-cd.sh copies a CD folder to build/win64/run-cd/NAME
#                 (run_cd and worked_example both run docs/example-cd)
#   demo-cd-copy  run_demo.py assembles its CD in build/win64/demo-cd
#                 (demo_fingerprint and run_demo)
# A module that reports how long the program takes (large_files) runs alone,
# so that the figure is the program's and not the load's.
set(CDMENU_E2E_LOCK_test_run_cd run-cd-copy)
set(CDMENU_E2E_LOCK_test_worked_example run-cd-copy)
set(CDMENU_E2E_LOCK_test_demo_fingerprint demo-cd-copy)
set(CDMENU_E2E_LOCK_test_run_demo demo-cd-copy)
set(CDMENU_E2E_ALONE_test_large_files TRUE)
# The longest module runs as shards of its tests (tests/e2e/shard.py): every
# test runs once, in one of them.
set(CDMENU_E2E_SHARDS_test_button_actions 4)
# The longest modules start first, so that ctest -j does not wait for one of
# them at the end (ctest runs the tests of higher COST first; the figures are
# about the seconds a module or shard takes).
set(CDMENU_E2E_COST_test_button_actions 90)
set(CDMENU_E2E_COST_test_demo_fingerprint 70)
set(CDMENU_E2E_COST_test_menu_window 60)
set(CDMENU_E2E_COST_test_run_cd 55)
set(CDMENU_E2E_COST_test_disk_errors 50)

find_package(Python3 3.8 COMPONENTS Interpreter REQUIRED)
file(GLOB CDMENU_E2E_MODULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(module_path ${CDMENU_E2E_MODULES})
  get_filename_component(module ${module_path} NAME_WE)
  if(module STREQUAL "test_driver")
    continue()  # registered with the driver
  endif()
  string(REPLACE "test_" "e2e_" name ${module})
  set(names)
  if(DEFINED CDMENU_E2E_SHARDS_${module})
    set(count ${CDMENU_E2E_SHARDS_${module}})
    foreach(index RANGE 1 ${count})
      add_test(NAME ${name}.${index}
        COMMAND ${Python3_EXECUTABLE} shard.py ${module} ${index} ${count}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/e2e)
      list(APPEND names ${name}.${index})
    endforeach()
  else()
    add_test(NAME ${name}
      COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/e2e)
    set(names ${name})
  endif()
  set_tests_properties(${names} PROPERTIES
    ENVIRONMENT "CDMENU_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 900)
  if(DEFINED CDMENU_E2E_LOCK_${module})
    set_tests_properties(${names} PROPERTIES RESOURCE_LOCK ${CDMENU_E2E_LOCK_${module}})
  endif()
  if(CDMENU_E2E_ALONE_${module})
    set_tests_properties(${names} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(DEFINED CDMENU_E2E_COST_${module})
    set_tests_properties(${names} PROPERTIES COST ${CDMENU_E2E_COST_${module}})
  endif()
endforeach()
