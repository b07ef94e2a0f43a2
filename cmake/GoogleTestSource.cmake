# GoogleTest built from Debian's googletest source package with the build's own compiler, for
# the builds whose programs Debian's libgtest-dev cannot serve (Windows, the web). It names its
# libraries GTest::gtest and GTest::gtest_main, as the Linux package does.
set(DEMOS_TESTS ON CACHE INTERNAL "Whether the unit tests are built")
set(DEMOS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the build's compiler")
if(NOT EXISTS ${DEMOS_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${DEMOS_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${DEMOS_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest is test code, and compiles as the tests do (-Og), in a fraction of the time.
demo_use_test_optimisation(gtest)
demo_use_test_optimisation(gtest_main)
