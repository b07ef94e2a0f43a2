# The download for Windows users: demos-windows.zip in the build folder (the target
# windows_package, built with the rest). It holds one folder demos-windows/ with a README.txt
# that says how to run the programs, and a folder per program with its exe (without debugging
# information), its sample data, what its sample run prints and writes, and its README.md with
# its pictures, so that a student unzips it and runs a program in its folder. Each console program's test package/NAME unzips that program's folder
# into an empty one and runs it there under Wine, comparing the run with its sample case.

set(DEMOS_PACKAGE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# The lines of README.txt's listing for one program, from its entry in the catalog: its name and
# what it reads, then what it shows. Their line ends are CR LF, as in the rest of the file.
function(demo_package_listing_entry name kind reads summary out_var)
  string(LENGTH ${name} length)
  math(EXPR padding "24 - ${length}")
  if(padding LESS 1)
    set(padding 1)
  endif()
  string(REPEAT " " ${padding} blanks)
  string(REGEX REPLACE "^keyboard:" "the keyboard:" reads "${reads}")
  set(what "reads ${reads}")
  if(kind STREQUAL windowed)
    set(what "a window, started by a double click; it ${what}")
  endif()
  set(${out_var} "  ${name}${blanks}${what}\r\n      ${summary}\r\n" PARENT_SCOPE)
endfunction()

# add_windows_package(): call it once every program is declared. It packs each program of the
# catalog (demo_read_catalog) that this build makes.
function(add_windows_package)
  set(package_dir ${CMAKE_BINARY_DIR}/package)
  set(zip ${CMAKE_BINARY_DIR}/demos-windows.zip)
  set(names "")
  set(contents "")
  set(listing "")
  set(inputs "")
  foreach(name IN LISTS DEMOS_PROGRAMS)
    set(folder ${DEMOS_FOLDER_${name}})
    set(reads "${DEMOS_READS_${name}}")
    set(summary "${DEMOS_SUMMARY_${name}}")
    string(REGEX REPLACE "/.*" "" family ${folder})
    set(kind ${DEMOS_FAMILY_KIND_${family}})
    if(NOT TARGET ${name})
      continue()
    endif()
    set(source ${CMAKE_SOURCE_DIR}/${folder})
    file(GLOB data LIST_DIRECTORIES false ${source}/data/*)
    file(GLOB_RECURSE sample ${source}/cases/sample/*)
    file(GLOB_RECURSE sample_folders LIST_DIRECTORIES true ${source}/cases/sample/*)
    demo_watch_folders(${source}/data ${source}/cases/sample ${sample_folders})
    list(APPEND names ${name})
    list(APPEND inputs ${name} ${source}/README.md ${data} ${sample})
    string(APPEND contents "set(${name}_source \"${source}\")\nset(${name}_exe \"$<TARGET_FILE:${name}>\")\n")
    demo_package_listing_entry(${name} ${kind} "${reads}" "${summary}" entry)
    string(APPEND listing "${entry}")
    if(kind STREQUAL console)
      add_package_test(${name} ${source} ${zip})
    endif()
  endforeach()
  string(APPEND contents "set(programs ${names})\n")
  file(GLOB pictures ${CMAKE_SOURCE_DIR}/docs/*.png) # those the READMEs show
  demo_watch_folders(${CMAKE_SOURCE_DIR}/docs)
  file(GENERATE OUTPUT ${package_dir}/contents.cmake CONTENT "${contents}")

  # configure_file gives the template's own lines CR LF line ends, and the listing brings its own.
  string(REGEX REPLACE "\r\n$" "" DEMOS_PACKAGE_LISTING "${listing}")
  configure_file(${DEMOS_PACKAGE_SCRIPTS}/windows_package_README.txt.in ${package_dir}/README.txt
    @ONLY NEWLINE_STYLE CRLF)

  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -DCONTENTS=${package_dir}/contents.cmake -DREADME=${package_dir}/README.txt
      -DSTAGE=${package_dir}/demos-windows -DSTRIP=${CMAKE_STRIP} -DZIP=${zip}
      -P ${DEMOS_PACKAGE_SCRIPTS}/make_windows_package.cmake
    DEPENDS ${inputs} ${pictures} ${package_dir}/contents.cmake ${package_dir}/README.txt
      ${DEMOS_PACKAGE_SCRIPTS}/make_windows_package.cmake
    COMMENT "Packing the programs for Windows into demos-windows.zip"
    VERBATIM)
  add_custom_target(windows_package ALL DEPENDS ${zip})
endfunction()

# add_package_test(NAME SOURCE ZIP): the test package/NAME runs NAME from its folder of the zip
# on its sample case; a sample that Windows cannot make is skipped, with its reason.
function(add_package_test name source zip)
  set(sample ${source}/cases/sample)
  if(NOT IS_DIRECTORY ${sample})
    return()
  endif()
  if(EXISTS ${sample}/windows_skip)
    add_skipped_case(package/${name} ${sample}/windows_skip "package;${name}")
    return()
  endif()
  add_test(NAME package/${name}
    COMMAND ${CMAKE_COMMAND} -DZIP=${zip} -DPROGRAM=${name} -DWORK=${CMAKE_BINARY_DIR}/package/tests/${name}
      -DSAMPLE=${sample} -DSOURCE=${source} -DRUNNER=${DEMOS_CASE_RUNNER}
      -P ${DEMOS_PACKAGE_SCRIPTS}/run_packaged_program.cmake)
  set_tests_properties(package/${name} PROPERTIES LABELS "package;${name}")
  demo_tests_need(${name} windows_package)
endfunction()
