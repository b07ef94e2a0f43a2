# Building for the web with Debian's Emscripten (emscripten), whose em++ is Clang: the programs
# run under Node, CMake's cross-compiling emulator, and in a browser's page.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's linker runs JavaScript helpers (acorn) that Debian keeps with its Node modules;
# a Node that is not Debian's own finds them only when told where they are. The build's links
# are told the same (cmake/Web.cmake).
set(ENV{NODE_PATH} /usr/share/nodejs)
