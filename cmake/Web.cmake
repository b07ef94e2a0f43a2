# The web build (the web preset, cmake/emscripten.cmake): what differs from the Linux one.
#
# - em++ is Clang, which writes the characters of a narrow literal in UTF-8 and knows no other
#   execution character set. So the targets whose literals are CP1251 (demo_use_cp1251) read
#   every source of the tree, headers too, through a copy in cp1251/ in which each non-ASCII
#   character of a narrow literal is the octal escape of its CP1251 byte (tools/cp1251_literals):
#   Clang's overlay of the file system (-ivfsoverlay) puts each copy in its source's place.
# - Every program is linked for Node, CMake's cross-compiling emulator, as one file bin/NAME.js:
#   the files it opens are the real ones, its standard streams are Node's, byte for byte, it
#   sees Node's environment, and it ends with its exit code. So add_test and
#   gtest_discover_tests run the unit tests through Node unchanged; those keep their files in
#   memory.
# - Each console program is linked a second time, as a module for a page: page/NAME.js. The
#   windowed programs are linked only so, as they need a page for their forms.
# - GoogleTest is built from Debian's source package with em++.
# - The golden cases are run by case_runner built natively, in native/; it runs each program
#   under Node.
# - What cannot be made on the web is declared skipped: a case with a web_skip, and the tests
#   that start programs of their own or kill them (there are no processes in WebAssembly).

include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestSource.cmake)
set(DEMOS_BENCH OFF CACHE INTERNAL "Whether the benchmarks are built")
# The windowed programs are built as modules for a page, on the form library's page back end
# (platform/forms).
set(DEMOS_SKIP_FILE web_skip)

# Exceptions are off in Emscripten unless asked for; the programs throw and catch.
add_compile_options(-fexceptions)
# Every program: its main's end ends the run (the exit handlers, then the exit code), it keeps a
# file system even when it opens no file (else its output would be decoded as UTF-8 on the
# way), its memory grows as it needs, and the WebAssembly is inside the JavaScript file (but for a
# module for a page: add_page_module).
add_link_options(-fexceptions -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
# Under Node: the real files and streams, and Node's environment. A module for a page (the
# target property DEMOS_PAGE_MODULE) is linked otherwise (add_page_module), and so is a
# GoogleTest program (DEMOS_MEMORY_FILES): its files are in memory, where it can send standard
# output to a file of its own to read what it printed, which Node's real descriptors do not let it.
set(for_node "$<NOT:$<BOOL:$<TARGET_PROPERTY:DEMOS_PAGE_MODULE>>>")
set(real_files "$<AND:${for_node},$<NOT:$<BOOL:$<TARGET_PROPERTY:DEMOS_MEMORY_FILES>>>>")
add_link_options("$<${for_node}:-sENVIRONMENT=node>"
  "$<${real_files}:-sNODERAWFS=1;--pre-js=${CMAKE_SOURCE_DIR}/platform/console/environment_node.js>")
# The link runs Emscripten's JavaScript helpers (cmake/emscripten.cmake).
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

find_program(DEMOS_NODE NAMES node nodejs REQUIRED)

# The native tools: case_runner, and the tool that writes the literals' CP1251 bytes.
include(${CMAKE_CURRENT_LIST_DIR}/NativeTools.cmake)
add_native_tools(case_runner cp1251_literals)

# The CP1251 copies of the tree's sources and the overlay that puts them in their places.
set(DEMOS_CP1251_OVERLAY ${CMAKE_BINARY_DIR}/cp1251/overlay.yaml)
set(patterns "")
foreach(folder common platform ${DEMOS_FAMILIES} tests tools)
  list(APPEND patterns ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
set(copies "")
set(overlay_entries "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  set(copy ${CMAKE_BINARY_DIR}/cp1251/${relative})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${DEMOS_NATIVE_BIN}/cp1251_literals ${source} ${copy}
    DEPENDS ${source} ${DEMOS_NATIVE_BIN}/cp1251_literals
    VERBATIM)
  list(APPEND copies ${copy})
  string(APPEND overlay_entries "    { 'type': 'file', 'name': '${source}', 'external-contents': '${copy}' },\n")
endforeach()
add_custom_target(cp1251_copies DEPENDS ${copies})
add_dependencies(cp1251_copies native_tools)
file(CONFIGURE OUTPUT ${DEMOS_CP1251_OVERLAY} @ONLY CONTENT
"# Clang's overlay of the file system: each source of the tree is read as its CP1251 copy.
{ 'version': 0, 'roots': [
@overlay_entries@] }
")

# demo_use_cp1251_copies(TARGET): TARGET is compiled from the CP1251 copies.
function(demo_use_cp1251_copies target)
  target_compile_options(${target} PRIVATE -ivfsoverlay${DEMOS_CP1251_OVERLAY})
  add_dependencies(${target} cp1251_copies)
endfunction()

# add_page_module(NAME LIBS...): the console program NAME as a module for a page, page/NAME.js
# and page/NAME.wasm, from the objects of its Node build. The page calls createProgram() for an
# instance, gives its file system byte-wise standard streams (FS.init) and files, and runs it
# with callMain.
function(add_page_module name)
  add_executable(${name}.page $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name}.page PRIVATE ${ARGN})
  set_target_properties(${name}.page PROPERTIES OUTPUT_NAME ${name} DEMOS_PAGE_MODULE ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  # A page downloads the module whole, so it carries no debug information (-g0). Its WebAssembly
  # is a file of its own, page/NAME.wasm, which the site writes into the page's program script
  # apart from the JavaScript: the page compiles it at once and hands it to the module
  # (instantiateWasm), with no fetch of a data URL.
  target_link_options(${name}.page PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createProgram
    -sENVIRONMENT=web,worker -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=FS,callMain -sSINGLE_FILE=0 -g0)
endfunction()

# case_runner, as the cases call it: the native runner, told to run each program under Node.
add_case_runner_script(case_runner_under_node)
