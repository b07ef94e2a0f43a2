# The warnings that every target of the project compiles with, in one place for the main build
# and the native tools of the Windows build. CMake's own CMAKE_COMPILE_WARNING_AS_ERROR makes
# them errors (CI sets it).
add_library(demos_warnings INTERFACE)
target_compile_options(demos_warnings INTERFACE -Wall -Wextra -Wpedantic)
link_libraries(demos_warnings)
# The course's classes keep members that only show what access allows, read by no one: Clang
# (the web build's compiler) would call each of them unused.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(demos_warnings INTERFACE -Wno-unused-private-field)
endif()
