# Helpers that every family folder uses to declare its programs and their golden cases.

include(${CMAKE_CURRENT_LIST_DIR}/UnitTestHeaders.cmake)

# The one include root of our platform layer: its headers are named by their folder,
# "rtl/record_file.h", "codepage/cp1251_codec.h".
get_filename_component(DEMOS_PLATFORM_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform ABSOLUTE)

# Exit codes that every console program shares: the README documents them once, so a program's
# own failure table need not list the cases that end with them.
set(DEMOS_SHARED_FAILURE_CODES 254)

# demo_declare_program(NAME): notes that the folder NAME beside the calling CMakeLists.txt holds a
# program, for check_program_catalog. add_console_demo calls it, and so does the windowed one.
function(demo_declare_program name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  set_property(GLOBAL APPEND PROPERTY DEMOS_DECLARED_PROGRAMS ${folder})
endfunction()

# check_program_catalog(): stops the configuration when programs.list, read by demo_read_catalog,
# lists a program that no CMakeLists.txt declares (the windowed ones only when they are built),
# when a program is declared that it does not list, or when a folder FAMILY/NAME of a family it
# lists holds a NAME.cpp that it does not list.
function(check_program_catalog)
  set(listed "")
  foreach(program IN LISTS DEMOS_PROGRAMS)
    list(APPEND listed ${DEMOS_FOLDER_${program}})
  endforeach()
  get_property(declared GLOBAL PROPERTY DEMOS_DECLARED_PROGRAMS)
  file(GLOB sources RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*/*/*.cpp)
  set(problems "")
  foreach(folder IN LISTS listed)
    get_filename_component(name ${folder} NAME)
    string(REGEX REPLACE "/.*" "" family "${folder}")
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      string(APPEND problems "\n  programs.list names ${folder}, but there is no such folder")
    elseif(NOT folder IN_LIST declared AND (DEMOS_GUI OR DEMOS_FAMILY_KIND_${family} STREQUAL "console"))
      string(APPEND problems "\n  programs.list names ${folder}, but no CMakeLists.txt declares it: "
        "its family's CMakeLists.txt calls add_catalog_console_demos() after its named programs")
    endif()
  endforeach()
  foreach(folder IN LISTS declared)
    if(NOT folder IN_LIST listed)
      string(APPEND problems "\n  ${folder} is declared as a program, but programs.list does not list it")
    endif()
  endforeach()
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(name ${folder} NAME)
    string(REGEX REPLACE "/.*" "" family "${folder}")
    if(family IN_LIST DEMOS_FAMILIES AND stem STREQUAL name AND NOT folder IN_LIST listed AND NOT folder IN_LIST declared)
      string(APPEND problems "\n  ${source} looks like a program, but programs.list does not list ${folder}")
    endif()
  endforeach()
  if(problems)
    message(FATAL_ERROR "The catalog of programs, programs.list, does not match the tree:${problems}\n"
      "tests/README.md tells how to add a program.")
  endif()
endfunction()

# Console sources are UTF-8; their narrow literals become the CP1251 bytes that the course prints.
# The web build's Clang reads copies whose literals hold those bytes already (cmake/Web.cmake).
function(demo_use_cp1251 target)
  if(EMSCRIPTEN)
    demo_use_cp1251_copies(${target})
    return()
  endif()
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP1251)
endfunction()

# demo_add_program_test_targets(): for each program P of the catalog the target P_tests, which
# ./demos test P builds: what the tests labelled P run, as demo_tests_need adds it, so that a
# program that does not build stops only its own tests.
function(demo_add_program_test_targets)
  foreach(program IN LISTS DEMOS_PROGRAMS)
    add_custom_target(${program}_tests)
  endforeach()
endfunction()

# demo_tests_need(LABELS TARGET...): the tests labelled LABELS run the TARGETs: P_tests depends
# on them for each program P among the LABELS.
function(demo_tests_need labels)
  foreach(label IN LISTS labels)
    if(label IN_LIST DEMOS_PROGRAMS)
      add_dependencies(${label}_tests ${ARGN})
    endif()
  endforeach()
endfunction()

# add_console_demo(NAME SOURCES file... [LIBS lib...] [CXX_STANDARD n])
#
# Declares the console program NAME, built from the given sources in the folder NAME/ beside
# the calling CMakeLists.txt. Besides bin/NAME it builds test-bin/NAME.failing_new, the same
# objects linked with a nothrow operator new that a test can tell to fail (not under the
# sanitizers, which replace operator new themselves). Every folder in NAME/cases/ becomes one
# CTest test, NAME/CASE, and the failing_new build gets the allocation sweep sweep/NAME over its
# sample case. The test NAME/readme_lists_its_failures checks that NAME/README.md's failure table
# names every case that ends with a failure. The web build also links page/NAME.js, the program
# as a module for a page.
function(add_console_demo name)
  cmake_parse_arguments(ARG "" "CXX_STANDARD" "SOURCES;LIBS" ${ARGN})
  # Output that cannot reach the console is reported (platform/console/console_output_check.h).
  list(APPEND ARG_LIBS console_output_check)
  demo_declare_program(${name})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  demo_use_cp1251(${name}_objects)
  target_include_directories(${name}_objects PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_objects PUBLIC ${ARG_LIBS})
  if(ARG_CXX_STANDARD)
    set_target_properties(${name}_objects PROPERTIES CXX_STANDARD ${ARG_CXX_STANDARD})
  endif()

  add_executable(${name} $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  demo_tests_need(${name} ${name} case_runner)

  if(NOT DEMOS_SANITIZE)
    add_executable(${name}.failing_new $<TARGET_OBJECTS:${name}_objects>)
    target_link_libraries(${name}.failing_new PRIVATE ${ARG_LIBS} failing_new)
    set_target_properties(${name}.failing_new PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-bin)
    demo_tests_need(${name} ${name}.failing_new)
  endif()
  if(EMSCRIPTEN)
    add_page_module(${name} ${ARG_LIBS})
  endif()

  add_demo_cases(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  add_allocation_sweep(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  add_test(NAME ${name}/readme_lists_its_failures
    COMMAND case_runner failures ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${DEMOS_SHARED_FAILURE_CODES})
  set_tests_properties(${name}/readme_lists_its_failures PROPERTIES LABELS "golden;${name}")
endfunction()

# demo_watch_folders(FOLDER...): the next build configures again when an entry is added to or
# taken from one of the folders that exist, as a new case or a fail_new put in a case. A folder's
# time is one look for the build, where a glob checked at each build would run CMake.
function(demo_watch_folders)
  foreach(folder IN LISTS ARGN)
    if(IS_DIRECTORY ${folder})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder})
    endif()
  endforeach()
endfunction()

# add_demo_cases(NAME PROGRAM_DIR): one test NAME/CASE per folder in PROGRAM_DIR/cases. A case
# without before/ is seeded from PROGRAM_DIR/data. A case with a file fail_new runs the
# failing_new build and is left out under the sanitizers. A case with a file preload runs with
# the shared library that the file's first line names (a CMake target) preloaded.
function(add_demo_cases name program_dir)
  file(GLOB case_dirs LIST_DIRECTORIES true ${program_dir}/cases/*)
  demo_watch_folders(${program_dir} ${program_dir}/cases)
  foreach(case_dir IN LISTS case_dirs)
    if(NOT IS_DIRECTORY ${case_dir})
      continue()
    endif()
    demo_watch_folders(${case_dir})
    get_filename_component(case_name ${case_dir} NAME)
    set(program $<TARGET_FILE:${name}>)
    if(EXISTS ${case_dir}/fail_new)
      if(DEMOS_SANITIZE)
        continue()
      endif()
      set(program $<TARGET_FILE:${name}.failing_new>)
    endif()
    set(test_name ${name}/${case_name})
    if(DEMOS_SKIP_FILE AND EXISTS ${case_dir}/${DEMOS_SKIP_FILE})
      add_skipped_case(${test_name} ${case_dir}/${DEMOS_SKIP_FILE} "golden;${name}")
      continue()
    endif()
    add_test(NAME ${test_name}
      COMMAND case_runner test ${program} ${case_dir} ${program_dir})
    set_tests_properties(${test_name} PROPERTIES LABELS "golden;${name}")
    if(EXISTS ${case_dir}/preload)
      file(STRINGS ${case_dir}/preload library LIMIT_COUNT 1)
      # The sanitizers' run-time wants to be loaded first; the preloaded library comes before it.
      # LD_PRELOAD splits its list at blanks, so the library goes by its name, found in its folder.
      set_tests_properties(${test_name} PROPERTIES ENVIRONMENT
        "LD_PRELOAD=$<TARGET_FILE_NAME:${library}>;LD_LIBRARY_PATH=$<TARGET_FILE_DIR:${library}>;ASAN_OPTIONS=verify_asan_link_order=0")
    endif()
  endforeach()
endfunction()

# add_skipped_case(TEST_NAME REASON_FILE LABELS): the test TEST_NAME is shown as skipped, with the
# reason that the first line of REASON_FILE gives (a case that cannot be made on this platform).
function(add_skipped_case test_name reason_file labels)
  file(STRINGS ${reason_file} reason LIMIT_COUNT 1)
  add_test(NAME ${test_name} COMMAND case_runner skip ${reason})
  set_tests_properties(${test_name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
endfunction()

# add_allocation_sweep(NAME PROGRAM_DIR): the test sweep/NAME fails each nothrow allocation of
# the sample run in turn; PROGRAM_DIR/cases/allocation.outcomes lists the failures it may end with.
function(add_allocation_sweep name program_dir)
  if(DEMOS_SANITIZE OR NOT IS_DIRECTORY ${program_dir}/cases/sample)
    return()
  endif()
  if(DEMOS_SKIP_FILE AND EXISTS ${program_dir}/cases/sample/${DEMOS_SKIP_FILE})
    add_skipped_case(sweep/${name} ${program_dir}/cases/sample/${DEMOS_SKIP_FILE} "sweep;${name}")
    return()
  endif()
  add_test(NAME sweep/${name}
    COMMAND case_runner sweep $<TARGET_FILE:${name}.failing_new> ${program_dir}/cases/sample ${program_dir}
      ${program_dir}/cases/allocation.outcomes)
  set_tests_properties(sweep/${name} PROPERTIES LABELS "sweep;${name}")
endfunction()

# add_catalog_console_demos(): declares, as add_console_demo does, every program that the catalog
# lists in the family of the calling CMakeLists.txt and that is not declared yet: each is built
# from its one source NAME/NAME.cpp and needs nothing special. A family declares first, by name,
# its programs that link a library or need another standard, then calls this.
function(add_catalog_console_demos)
  file(RELATIVE_PATH family ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(declared GLOBAL PROPERTY DEMOS_DECLARED_PROGRAMS)
  foreach(program IN LISTS DEMOS_PROGRAMS)
    if(DEMOS_FOLDER_${program} STREQUAL "${family}/${program}" AND NOT DEMOS_FOLDER_${program} IN_LIST declared)
      add_console_demo(${program} SOURCES ${program}/${program}.cpp)
    endif()
  endforeach()
endfunction()

# demo_use_test_optimisation(TARGET): the test code itself is compiled with -Og, which builds
# about twice as fast as -O2 and debugs well; the code under test keeps the build's optimisation,
# since it comes from the libraries that the test links. A Debug build stays unoptimised.
# Emscripten knows no -Og; Clang's -Og is its -O1.
function(demo_use_test_optimisation target)
  set(level -Og)
  if(EMSCRIPTEN)
    set(level -O1)
  endif()
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${level}>)
endfunction()

# add_demo_unit_test(NAME SOURCES file... [LIBS lib...] [PROGRAMS name...] [NEEDS target...]
# [NO_CP1251] [WHOLE [SHARDS n]]): a GoogleTest program whose tests CTest lists one by one,
# labelled unit and with the programs they test (PROGRAM for PROGRAM_test), so that ./demos test
# PROGRAM builds and runs them, with the NEEDS targets that their run needs besides; WHOLE: one
# CTest test NAME runs them all in one process, or with SHARDS n the tests NAME/shard_1 to
# NAME/shard_n a part each (GoogleTest's sharding); DEMOS_UNIT_TESTS then names the CTest tests.
# Unit tests of console classes see the same CP1251
# literals. The tests share precompiled headers. Without GoogleTest there are none. On the web
# their files are in memory (cmake/Web.cmake).
function(add_demo_unit_test name)
  if(NOT DEMOS_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_CP1251;WHOLE" "SHARDS" "SOURCES;LIBS;PROGRAMS;NEEDS" ${ARGN})
  string(REGEX REPLACE "_test$" "" subject ${name})
  add_executable(${name} ${ARG_SOURCES})
  set(charset "")
  if(NOT ARG_NO_CP1251)
    demo_use_cp1251(${name})
    set(charset CP1251)
  endif()
  demo_use_test_optimisation(${name})
  demo_share_unit_test_headers(${name} ${charset})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/harness)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-bin
    DEMOS_MEMORY_FILES ON)
  # A fault that makes a test loop ends it after two minutes, not after CTest's default 25.
  # Readable names for parameterised tests come from their name generators, not from the bytes
  # of the parameters. Labels, being lists, are set by a script of our own once CTest has listed
  # the tests.
  set(labels unit ${subject} ${ARG_PROGRAMS})
  demo_tests_need("${labels}" ${name} ${ARG_NEEDS})
  if(ARG_WHOLE)
    set(DEMOS_UNIT_TESTS ${name})
    if(ARG_SHARDS GREATER 1)
      set(DEMOS_UNIT_TESTS "")
      foreach(shard RANGE 1 ${ARG_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}/shard_${shard} COMMAND ${name})
        set_tests_properties(${name}/shard_${shard} PROPERTIES
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        list(APPEND DEMOS_UNIT_TESTS ${name}/shard_${shard})
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${DEMOS_UNIT_TESTS} PROPERTIES TIMEOUT 120 LABELS "${labels}")
    return(PROPAGATE DEMOS_UNIT_TESTS)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
  demo_set_listed_test_property(${name} LABELS "${labels}")
endfunction()

# demo_set_listed_test_property(TARGET PROPERTY VALUE): sets PROPERTY of every test of the
# GoogleTest program TARGET, once CTest has listed them (they are not known before), by a script
# that CTest reads then. VALUE may be a list.
function(demo_set_listed_test_property name property value)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_${property}.cmake)
  file(WRITE ${script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ${property} \"${value}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# demo_optional_part(PART FOUND...): DEMOS_PART is ON when every FOUND variable is true.
# Otherwise the part is skipped and said so, or, under DEMOS_REQUIRE_ALL_PARTS, the configure
# stops and names the Debian packages that the part needs. Its title and packages are the
# catalog's (part lines of programs.list).
function(demo_optional_part part)
  set(var DEMOS_${part})
  set(description ${DEMOS_PART_TITLE_${part}})
  list(JOIN DEMOS_PART_PACKAGES_${part} " " packages)
  set(found ON)
  foreach(condition IN LISTS ARGN)
    if(NOT ${condition})
      set(found OFF)
    endif()
  endforeach()
  set(${var} ${found} CACHE INTERNAL "Whether ${description} are built")
  if(found)
    return()
  endif()
  if(DEMOS_REQUIRE_ALL_PARTS)
    message(SEND_ERROR "Cannot build ${description}: install the Debian packages ${packages}")
    return()
  endif()
  message(STATUS "Skipped: ${description}, for want of the Debian packages ${packages}")
  set_property(GLOBAL APPEND PROPERTY DEMOS_SKIPPED_PARTS "${description}")
endfunction()

# A test run over a tree with a part left out must not pass: the test skipped_parts fails then.
function(demo_fail_on_skipped_parts)
  get_property(skipped GLOBAL PROPERTY DEMOS_SKIPPED_PARTS)
  if(NOT skipped)
    return()
  endif()
  list(JOIN skipped ", " skipped)
  add_test(NAME skipped_parts
    COMMAND sh -c "echo \"$0 were not built, so their tests did not run\"; exit 1" "${skipped}")
endfunction()
