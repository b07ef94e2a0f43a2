# Stages the Windows download in STAGE and zips it into ZIP: README.txt on top, and a folder per
# program of CONTENTS (which sets programs, and NAME_source and NAME_exe for each) holding its
# exe, stripped by STRIP, its sample data, what its sample run prints and writes
# (cases/sample/, as the README points to it) and its README.md, with the pictures it shows.
include("${CONTENTS}")
# The zip is written beside its name and takes the name only when whole, so that a failed attempt
# (a full disk) leaves no zip, which the next build would take for made.
set(part "${ZIP}.part")
file(REMOVE "${ZIP}" "${part}")

# copy_readme(SOURCE FOLDER): SOURCE/README.md into FOLDER, each picture that it links outside
# SOURCE put beside it and linked there, as Windows draws it where there is such a picture.
function(copy_readme source folder)
  file(READ "${source}/README.md" text)
  # Each a link's target in its parentheses: the bracket before them would keep a list whole.
  string(REGEX MATCHALL "\\(\\.\\./[^)]*\\.png\\)" links "${text}")
  list(REMOVE_DUPLICATES links)
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\((.*)\\)$" "\\1" path "${link}")
    get_filename_component(picture "${source}/${path}" ABSOLUTE)
    string(REGEX REPLACE "\\.png$" "_windows.png" windows_picture "${picture}")
    if(EXISTS "${windows_picture}")
      set(picture "${windows_picture}")
    endif()
    get_filename_component(picture_name "${picture}" NAME)
    file(COPY "${picture}" DESTINATION "${folder}")
    string(REPLACE "${link}" "(${picture_name})" text "${text}")
  endforeach()
  file(WRITE "${folder}/README.md" "${text}")
endfunction()

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
file(COPY "${README}" DESTINATION "${STAGE}")
foreach(name IN LISTS programs)
  set(folder "${STAGE}/${name}")
  file(GLOB data LIST_DIRECTORIES false "${${name}_source}/data/*")
  file(COPY ${data} DESTINATION "${folder}")
  copy_readme("${${name}_source}" "${folder}")
  set(sample "${${name}_source}/cases/sample")
  foreach(piece stdout stdout.raw exit_code after windows)
    if(EXISTS "${sample}/${piece}")
      file(COPY "${sample}/${piece}" DESTINATION "${folder}/cases/sample")
    endif()
  endforeach()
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
