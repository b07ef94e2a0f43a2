# The Windows build (the windows preset, cmake/mingw-w64.cmake): what differs from the Linux one.
#
# - GoogleTest is built from Debian's googletest source package with the cross compiler.
# - Every Windows program runs under Wine through wine_run, a script made here: the build's own
#   Wine prefix, no debugging noise, and a Russian system (ANSI code page 1251, OEM code page 866).
#   It is CMake's cross-compiling emulator, so add_test and gtest_discover_tests run the unit
#   tests through it unchanged.
# - The golden cases are run by case_runner built natively, for Linux, in native/; it runs each
#   program under wine_run and expects every text with CR LF line ends, as Windows writes them.
# - The windowed programs use the form library's Windows back end; their widget tests run under
#   Wine on a virtual X display (Xvfb) that the test run starts and ends itself.

# The parts: the unit tests, on GoogleTest built here; not the timings (Google Benchmark is a
# Linux package only). The windowed programs need only the Windows API (platform/forms).
# Line tables are all the debug information a Windows program gets: a backtrace under Wine still
# names each function and line, while full debug information costs a third of every compile and
# half of every static link, for the package that strips it anyway.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestSource.cmake)
set(DEMOS_BENCH OFF CACHE INTERNAL "Whether the benchmarks are built")
set(DEMOS_SKIP_FILE windows_skip)

# wine_run PROGRAM ARGS...: one Windows program under Wine, as the cases run it. wine_test_run:
# the same for a test program, which says so when the program fails without a word; it is the
# build's cross-compiling emulator (the widget tests' own is wine_run_on_display, on it).
find_program(DEMOS_WINE wine REQUIRED)
find_program(DEMOS_WINESERVER wineserver REQUIRED)
set(DEMOS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(DEMOS_WINE_RUN ${CMAKE_BINARY_DIR}/wine_run)
# Wine takes its code pages from the locale's name, and reads the Linux paths in the locale's
# character set: ru_RU.UTF-8 gives both, 1251 and 866 and paths in any letters. It is made here,
# from the sources of Debian's locales package, as a system may not have it generated.
set(DEMOS_WINE_LOCALES ${CMAKE_BINARY_DIR}/locales)
find_program(DEMOS_LOCALEDEF localedef REQUIRED)
set(DEMOS_WINE_TEST_RUN ${CMAKE_BINARY_DIR}/wine_test_run)
foreach(script wine_run wine_test_run)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CMAKE_BINARY_DIR}/${script}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${DEMOS_WINE_TEST_RUN})

# The virtual display of the widget tests (the fixture virtual_display in platform/forms): its
# first test starts Xvfb and notes the display here, its last one ends it. wine_run_on_display
# runs a program on that display.
set(DEMOS_DISPLAY_FILE ${CMAKE_BINARY_DIR}/xvfb/display)
set(DEMOS_VIRTUAL_DISPLAY ${CMAKE_BINARY_DIR}/virtual_display)
set(DEMOS_WINE_RUN_ON_DISPLAY ${CMAKE_BINARY_DIR}/wine_run_on_display)
# The tests that take a display run side by side in display slots (display_slots): slot 0 is that
# display in the build's prefix; each further slot N has an X server of its own and the prefix
# wineprefix-display-N, a copy of the build's, so a Wine server of its own. One server's windows
# take the focus from each other, whatever their display; two servers' windows cannot.
set(DEMOS_DISPLAY_SLOTS 3)
set(DEMOS_DISPLAY_SLOTS_SCRIPT ${CMAKE_BINARY_DIR}/display_slots)
set(slot_prefixes "")
math(EXPR last_slot "${DEMOS_DISPLAY_SLOTS} - 1")
foreach(slot RANGE 1 ${last_slot})
  list(APPEND slot_prefixes ${DEMOS_WINE_PREFIX}-display-${slot})
endforeach()
# wine_session runs a command with one Wine server for all its Windows programs, on a virtual
# display of its own when asked: ./demos runs the Windows programs and their tests in one.
# rerun_wine_failures runs once more the tests that Wine itself failed.
foreach(script virtual_display display_slots wine_run_on_display wine_session rerun_wine_failures)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CMAKE_BINARY_DIR}/${script}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)
endforeach()

# The prefix is made once, by the build, so that no test waits for it. Its first start leaves
# Wine's background services holding the caller's output streams, so each step's output goes to
# wineprefix.log, whose last lines are shown when the step fails.
# wineboot returns before the prefix is complete; the server ends when it is.
# For windows that behave alike from run to run: Wine draws the frames and gives the focus
# itself (no window manager), Wine's own fonts (Tahoma among them) are in the prefix, and the
# caret does not blink. The prefixes of the further display slots are its copies, linked file by
# file but for the registry, which each server writes.
set(wine_fonts /usr/share/wine/fonts)
set(wine_step sh -c "log=$0\; \"$@\" </dev/null >\"$log\" 2>&1 || { tail -n 20 \"$log\"\; exit 1\; }"
  ${DEMOS_WINE_PREFIX}.log ${DEMOS_WINE_RUN})
add_custom_command(OUTPUT ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMOS_WINE_LOCALES}
  COMMAND ${DEMOS_LOCALEDEF} -i ru_RU -f UTF-8 ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8
  COMMENT "Making the locale ru_RU.UTF-8 for Wine"
  VERBATIM)
list(TRANSFORM slot_prefixes APPEND /system.reg OUTPUT_VARIABLE slot_registries)
add_custom_command(OUTPUT ${DEMOS_WINE_PREFIX}/system.reg ${slot_registries}
  DEPENDS ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${wine_step} wineboot --init
  COMMAND ${wine_step} reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f
  COMMAND ${wine_step} reg add "HKCU\\Control Panel\\Desktop" /v CursorBlinkRate /t REG_SZ /d -1 /f
  COMMAND sh -c "cp \"$0\"/* \"$1\"/drive_c/windows/Fonts/" ${wine_fonts} ${DEMOS_WINE_PREFIX}
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${DEMOS_WINE_PREFIX} ${DEMOS_WINESERVER} --wait
  COMMAND sh -c "for copy; do rm -rf \"$copy\" && cp -al \"$0\" \"$copy\" && cp --remove-destination \"$0\"/*.reg \"$copy\"/ || exit 1; done"
    ${DEMOS_WINE_PREFIX} ${slot_prefixes}
  COMMENT "Making the Wine prefix of the tests"
  VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${DEMOS_WINE_PREFIX}/system.reg)
# Every test runs its programs in it.
demo_tests_need("${DEMOS_PROGRAMS}" wine_prefix)

# The native tools, built with the host's compiler from the same sources as the Linux build:
# case_runner, and the record file's test beside Windows programs (platform/rtl).
include(${CMAKE_CURRENT_LIST_DIR}/NativeTools.cmake)
add_native_tools(case_runner rtl_beside_wine_test)
set(native_bin ${DEMOS_NATIVE_BIN})

# case_runner, as the cases call it: the native runner, told to run the program under Wine and
# to expect CR LF line ends.
add_case_runner_script(case_runner_under_wine)

# The download for Windows users, demos-windows.zip; the top CMakeLists.txt makes it once every
# program is declared.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)

# demo_next_display_slot(VAR): the display slot of the next test that takes a display, in turn.
function(demo_next_display_slot var)
  get_property(slot GLOBAL PROPERTY DEMOS_NEXT_DISPLAY_SLOT)
  if(NOT slot)
    set(slot 0)
  endif()
  math(EXPR next "(${slot} + 1) % ${DEMOS_DISPLAY_SLOTS}")
  set_property(GLOBAL PROPERTY DEMOS_NEXT_DISPLAY_SLOT ${next})
  set(${var} ${slot} PARENT_SCOPE)
endfunction()

# demo_take_display(TEST...): each TEST runs on the next display slot, alone there; its programs
# run through wine_run_on_display.
function(demo_take_display)
  foreach(test IN LISTS ARGN)
    demo_next_display_slot(slot)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED virtual_display RESOURCE_LOCK display-${slot})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT DEMOS_DISPLAY_SLOT=${slot})
  endforeach()
endfunction()

# demo_listed_tests_take_displays(TARGET): demo_take_display for every test of the GoogleTest
# program TARGET, once CTest has listed them, the display slots in turn from the next one.
function(demo_listed_tests_take_displays name)
  demo_next_display_slot(first)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_displays.cmake)
  file(WRITE ${script}
    "set(slot ${first})\n"
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\${test} PROPERTIES FIXTURES_REQUIRED virtual_display RESOURCE_LOCK display-\${slot}\n"
    "    ENVIRONMENT DEMOS_DISPLAY_SLOT=\${slot})\n"
    "  math(EXPR slot \"(\${slot} + 1) % ${DEMOS_DISPLAY_SLOTS}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
