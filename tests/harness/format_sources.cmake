# demo_format_sources(ROOT OUT): every C++ source of the project below ROOT, which clang-format
# keeps formatted. The list is made when it is wanted, so that a new source counts without the
# build looking for one each time it runs. Run on its own it writes the list to LIST, a line each:
#
#   cmake -DROOT=TREE -DLIST=FILE -P tests/harness/format_sources.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Catalog.cmake)

function(demo_format_sources root out)
  demo_read_catalog()
  set(patterns ${root}/fuzz/*.cpp)
  foreach(folder common platform ${DEMOS_FAMILIES} bench tests)
    list(APPEND patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE sources ${patterns})
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  demo_format_sources(${ROOT} sources)
  list(JOIN sources "\n" lines)
  file(WRITE ${LIST} "${lines}\n")
endif()
