# The source folders are layers, each its own library that links only the
# layers below it. A layer's files see only their own folder and the folders
# of the layers below: each layer compiles against a view of src/ (symbolic
# links in the build tree) that holds just those folders, so an include that
# runs upward or sideways does not find its header and the build fails.
#
#   win32                       (Windows presets only)
#   app       tools   headless  (never include each other)
#   forms
#   config    actions           (never include each other)
#   common
#   platform                    (interfaces only: no sources)
#
# headless is the in-memory machine that cdcheck and the unit tests run the
# program on; nothing of the program itself links it.

set(CDMENU_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# cdmenu_layer(<name> [BELOW <layers>...]): the library cdmenu_<name> from
# src/<name>/*.cpp, linking the given layers, with the view of <name> and
# everything below it.
function(cdmenu_layer name)
  cmake_parse_arguments(LAYER "" "" "BELOW;EXCLUDE" ${ARGN})
  set(visible ${name})
  foreach(below ${LAYER_BELOW})
    list(APPEND visible ${CDMENU_LAYER_${below}_VISIBLE})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(CDMENU_LAYER_${name}_VISIBLE ${visible} PARENT_SCOPE)

  set(view ${CDMENU_LAYER_VIEWS}/${name})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${visible})
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  foreach(pattern ${LAYER_EXCLUDE} ${CDMENU_SOURCE_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(target cdmenu_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${view})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${view})
    set(scope INTERFACE)
  endif()
  foreach(below ${LAYER_BELOW})
    target_link_libraries(${target} ${scope} cdmenu_${below})
  endforeach()
endfunction()

file(GLOB CDMENU_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
if(CDMENU_PLATFORM_SOURCES)
  message(FATAL_ERROR "src/platform holds interfaces only: ${CDMENU_PLATFORM_SOURCES}")
endif()

cdmenu_layer(platform)
cdmenu_layer(common BELOW platform)
cdmenu_layer(config BELOW common)
cdmenu_layer(actions BELOW common)
cdmenu_layer(forms BELOW config actions)
cdmenu_layer(app BELOW forms)
cdmenu_layer(tools BELOW forms)
cdmenu_layer(headless BELOW forms)

# All portable layers, for tests and tools built on the logic.
add_library(cdmenu_core INTERFACE)
target_link_libraries(cdmenu_core INTERFACE cdmenu_app cdmenu_tools)

# An include that runs upward or sideways does not compile.
add_test(NAME layers_refuse_upward_includes
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_CXX_COMPILER} ${CMAKE_SOURCE_DIR}
          ${CDMENU_LAYER_VIEWS})
