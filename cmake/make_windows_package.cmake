# Stages the Windows download in STAGE and zips it into ZIP: README.txt on top, and a folder per
# program of CONTENTS (which sets programs, and NAME_source and NAME_exe for each) holding its
# exe, stripped by STRIP, its sample data and its README.md.
include("${CONTENTS}")
# The zip is written beside its name and takes the name only when whole, so that a failed attempt
# (a full disk) leaves no zip, which the next build would take for made.
set(part "${ZIP}.part")
file(REMOVE "${ZIP}" "${part}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
file(COPY "${README}" DESTINATION "${STAGE}")
foreach(name IN LISTS programs)
  set(folder "${STAGE}/${name}")
  file(GLOB data LIST_DIRECTORIES false "${${name}_source}/data/*")
  file(COPY "${${name}_source}/README.md" ${data} DESTINATION "${folder}")
  # Debugging information is of no use to a student and more than half of each exe.
  execute_process(COMMAND "${STRIP}" -o "${folder}/${name}.exe" "${${name}_exe}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Named one by one, in order, so that the zip lists them in order.
get_filename_component(parent "${STAGE}" DIRECTORY)
file(GLOB_RECURSE files RELATIVE "${parent}" "${STAGE}/*")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${part}" --format=zip ${files}
  WORKING_DIRECTORY "${parent}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${part}")
  message(FATAL_ERROR "${ZIP} could not be written (${result})")
endif()
file(RENAME "${part}" "${ZIP}")
