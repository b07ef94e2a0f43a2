# Unzips the folder of PROGRAM from the Windows download ZIP into the empty folder WORK and runs
# the program there, as a student would, with RUNNER (case_runner under Wine): the run must be
# the sample case SAMPLE of the program's sources SOURCE.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${WORK}" PATTERNS "demos-windows/${PROGRAM}")
set(folder "${WORK}/demos-windows/${PROGRAM}")
if(NOT EXISTS "${folder}/README.md")
  message(FATAL_ERROR "The folder ${PROGRAM} of ${ZIP} holds no README.md")
endif()
execute_process(COMMAND "${RUNNER}" test --in "${folder}" "${folder}/${PROGRAM}.exe" "${SAMPLE}" "${SOURCE}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}, run in its folder unzipped in ${WORK}, is not its sample case")
endif()
