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
# wine_session runs a command with one Wine server for all its Windows programs, on a virtual
# display of its own when asked: ./demos runs the Windows programs and their tests in one.
# rerun_wine_failures runs once more the tests that Wine itself failed.
foreach(script virtual_display wine_run_on_display wine_session rerun_wine_failures)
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
# caret does not blink.
set(wine_fonts /usr/share/wine/fonts)
set(wine_step sh -c "log=$0\; \"$@\" </dev/null >\"$log\" 2>&1 || { tail -n 20 \"$log\"\; exit 1\; }"
  ${DEMOS_WINE_PREFIX}.log ${DEMOS_WINE_RUN})
add_custom_command(OUTPUT ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMOS_WINE_LOCALES}
  COMMAND ${DEMOS_LOCALEDEF} -i ru_RU -f UTF-8 ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8
  COMMENT "Making the locale ru_RU.UTF-8 for Wine"
  VERBATIM)
add_custom_command(OUTPUT ${DEMOS_WINE_PREFIX}/system.reg
  DEPENDS ${DEMOS_WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${wine_step} wineboot --init
  COMMAND ${wine_step} reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f
  COMMAND ${wine_step} reg add "HKCU\\Control Panel\\Desktop" /v CursorBlinkRate /t REG_SZ /d -1 /f
  COMMAND sh -c "cp \"$0\"/* \"$1\"/drive_c/windows/Fonts/" ${wine_fonts} ${DEMOS_WINE_PREFIX}
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${DEMOS_WINE_PREFIX} ${DEMOS_WINESERVER} --wait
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
