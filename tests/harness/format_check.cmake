# The format test: every source in the list SOURCES must be as CLANG_FORMAT leaves it.
file(STRINGS ${SOURCES} sources ENCODING UTF-8) # the paths may hold any letters
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "These sources are not as clang-format leaves them. Run ./demos format to format them.")
endif()
