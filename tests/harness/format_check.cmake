# The format test: every C++ source of the tree ROOT must be as CLANG_FORMAT leaves it.
include(${CMAKE_CURRENT_LIST_DIR}/format_sources.cmake)
demo_format_sources(${ROOT} sources)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "These sources are not as clang-format leaves them. Run ./demos format to format them.")
endif()
