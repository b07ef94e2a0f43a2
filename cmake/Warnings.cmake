# The warnings that every target of the project compiles with, in one place for the main build
# and the native tools of the Windows build. CMake's own CMAKE_COMPILE_WARNING_AS_ERROR makes
# them errors (CI sets it).
add_library(demos_warnings INTERFACE)
target_compile_options(demos_warnings INTERFACE -Wall -Wextra -Wpedantic)
link_libraries(demos_warnings)
