# add_native_tools(TARGET...): the test tools that run on the build machine itself, for a cross
# build: the targets named (case_runner and the like), built with the host's compiler from the
# same sources as the Linux build, in native/ (cmake/native_tools). Their programs land in
# DEMOS_NATIVE_BIN.
function(add_native_tools)
  include(ExternalProject)
  set(DEMOS_NATIVE_BIN ${CMAKE_BINARY_DIR}/native/test-bin)
  list(TRANSFORM ARGN PREPEND ${DEMOS_NATIVE_BIN}/ OUTPUT_VARIABLE byproducts)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/native_tools
    BINARY_DIR ${CMAKE_BINARY_DIR}/native
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMOS_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${ARGN}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${byproducts})
  return(PROPAGATE DEMOS_NATIVE_BIN)
endfunction()

# add_case_runner_script(NAME): case_runner as the cases call it, the target case_runner: the
# script NAME in the build folder, made from NAME.in beside this file, which runs the native
# runner with what the platform needs around it; the targets that depend on it build the native
# tools. DEMOS_CASE_RUNNER names the script.
function(add_case_runner_script name)
  set(DEMOS_CASE_RUNNER ${CMAKE_BINARY_DIR}/${name})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.in ${DEMOS_CASE_RUNNER}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)
  add_executable(case_runner IMPORTED GLOBAL)
  set_target_properties(case_runner PROPERTIES IMPORTED_LOCATION ${DEMOS_CASE_RUNNER} CROSSCOMPILING_EMULATOR "")
  add_dependencies(case_runner native_tools)
  return(PROPAGATE DEMOS_CASE_RUNNER)
endfunction()
