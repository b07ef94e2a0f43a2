# Helpers that every family folder uses to declare its programs and their golden cases.

# Console sources are UTF-8; their narrow literals become the CP1251 bytes that the course prints.
# (MSVC's /utf-8 would make them UTF-8 too, so its two options are given one by one.)
function(demo_use_cp1251 target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /source-charset:utf-8 /execution-charset:windows-1251)
  else()
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP1251)
  endif()
endfunction()

# add_console_demo(NAME SOURCES file... [LIBS lib...] [CXX_STANDARD n])
#
# Declares the console program NAME, built from the given sources in the folder NAME/ beside
# the calling CMakeLists.txt. Besides bin/NAME it builds test-bin/NAME.failing_new, the same
# objects linked with a nothrow operator new that a test can tell to fail (not under the
# sanitizers, which replace operator new themselves). Every folder in NAME/cases/ becomes one
# CTest test, NAME/CASE; every folder in tests/io_failures/NAME/ one test io_failures/NAME/CASE;
# and the failing_new build gets the allocation sweep sweep/NAME over its sample case.
function(add_console_demo name)
  cmake_parse_arguments(ARG "" "CXX_STANDARD" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  demo_use_cp1251(${name}_objects)
  target_include_directories(${name}_objects PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_objects PUBLIC ${ARG_LIBS})
  if(ARG_CXX_STANDARD)
    set_target_properties(${name}_objects PROPERTIES CXX_STANDARD ${ARG_CXX_STANDARD})
  endif()

  add_executable(${name} $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})

  if(NOT DEMOS_SANITIZE)
    add_executable(${name}.failing_new $<TARGET_OBJECTS:${name}_objects>)
    target_link_libraries(${name}.failing_new PRIVATE ${ARG_LIBS} failing_new)
    set_target_properties(${name}.failing_new PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-bin)
  endif()

  add_demo_cases(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  add_demo_cases(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}
    CASES ${CMAKE_SOURCE_DIR}/tests/io_failures/${name} PREFIX io_failures/)
  add_allocation_sweep(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
endfunction()

# add_demo_cases(NAME PROGRAM_DIR [CASES dir] [PREFIX text]): one test PREFIXNAME/CASE per folder
# in the cases directory (default PROGRAM_DIR/cases). A case without before/ is seeded from
# PROGRAM_DIR/data. A case with a file fail_new runs the failing_new build and is left out under
# the sanitizers.
function(add_demo_cases name program_dir)
  cmake_parse_arguments(ARG "" "CASES;PREFIX" "" ${ARGN})
  if(NOT ARG_CASES)
    set(ARG_CASES ${program_dir}/cases)
  endif()
  file(GLOB case_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ARG_CASES}/*)
  foreach(case_dir IN LISTS case_dirs)
    if(NOT IS_DIRECTORY ${case_dir})
      continue()
    endif()
    get_filename_component(case_name ${case_dir} NAME)
    set(program $<TARGET_FILE:${name}>)
    if(EXISTS ${case_dir}/fail_new)
      if(DEMOS_SANITIZE)
        continue()
      endif()
      set(program $<TARGET_FILE:${name}.failing_new>)
    endif()
    set(test_name ${ARG_PREFIX}${name}/${case_name})
    if(WIN32 AND EXISTS ${case_dir}/windows_skip)
      add_skipped_case(${test_name} ${case_dir}/windows_skip "golden;${name}")
      continue()
    endif()
    add_test(NAME ${test_name}
      COMMAND case_runner test ${program} ${case_dir} ${program_dir})
    set_tests_properties(${test_name} PROPERTIES LABELS "golden;${name}")
  endforeach()
endfunction()

# add_skipped_case(TEST_NAME REASON_FILE LABELS): the test TEST_NAME is shown as skipped, with the
# reason that the first line of REASON_FILE gives (a case that cannot be made on this platform).
function(add_skipped_case test_name reason_file labels)
  file(STRINGS ${reason_file} reason LIMIT_COUNT 1)
  add_test(NAME ${test_name} COMMAND case_runner skip "${reason}")
  set_tests_properties(${test_name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
endfunction()

# add_allocation_sweep(NAME PROGRAM_DIR): the test sweep/NAME fails each nothrow allocation of
# the sample run in turn; tests/sweeps/allocation/NAME.outcomes lists the failures it may end with.
function(add_allocation_sweep name program_dir)
  if(DEMOS_SANITIZE OR NOT IS_DIRECTORY ${program_dir}/cases/sample)
    return()
  endif()
  if(WIN32 AND EXISTS ${program_dir}/cases/sample/windows_skip)
    add_skipped_case(sweep/${name} ${program_dir}/cases/sample/windows_skip "sweep;${name}")
    return()
  endif()
  add_test(NAME sweep/${name}
    COMMAND case_runner sweep $<TARGET_FILE:${name}.failing_new> ${program_dir}/cases/sample ${program_dir}
      ${CMAKE_SOURCE_DIR}/tests/sweeps/allocation/${name}.outcomes)
  set_tests_properties(sweep/${name} PROPERTIES LABELS "sweep;${name}")
endfunction()

# add_demo_unit_test(NAME SOURCES file... [LIBS lib...]): a GoogleTest program whose tests
# CTest lists one by one. Unit tests of console classes see the same CP1251 literals.
function(add_demo_unit_test name)
  cmake_parse_arguments(ARG "NO_CP1251" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ARG_NO_CP1251)
    demo_use_cp1251(${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/harness)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-bin)
  # A fault that makes a test loop ends it after two minutes, not after CTest's default 25.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit TIMEOUT 120)
endfunction()
