# The catalog of the programs, programs.list, read once: the configure includes this file, and
# the scripts run it on its own to get their copy of the catalog,
#
#   cmake -DCATALOG_SHELL=FILE -P cmake/Catalog.cmake
#
# which writes FILE, a bash file that ./demos and fuzz/fuzz source.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

get_filename_component(DEMOS_CATALOG_FILE ${CMAKE_CURRENT_LIST_DIR}/../programs.list ABSOLUTE)

# demo_catalog_fields(LINE OUT): the fields of a catalog line, split at "|", blanks trimmed.
function(demo_catalog_fields line out)
  string(REPLACE "|" ";" raw "${line}")
  set(fields "")
  foreach(field IN LISTS raw)
    string(STRIP "${field}" field)
    list(APPEND fields "${field}")
  endforeach()
  set(${out} "${fields}" PARENT_SCOPE)
endfunction()

# demo_catalog_error(LINE TEXT): stops the configure (or the script) on a line of the catalog.
function(demo_catalog_error line text)
  message(FATAL_ERROR "programs.list: ${text}:\n  ${line}")
endfunction()

# demo_read_catalog(): reads programs.list into these variables of the caller:
#   DEMOS_FAMILIES            the family folders, in the catalog's order
#   DEMOS_FAMILY_KIND_F       console or windowed; DEMOS_FAMILY_TITLE_F, the title of family F
#   DEMOS_PROGRAMS            the program names, in the catalog's order
#   DEMOS_FOLDER_P, DEMOS_READS_P, DEMOS_SUMMARY_P, DEMOS_TRAITS_P   of the program P
#   DEMOS_FUZZ_FUNCTIONS      the function targets; DEMOS_FUZZ_DICT_T, the dictionary of target T
#   DEMOS_BENCHMARKS          the benchmarks, in the catalog's order
#   DEMOS_PARTS               the optional parts; DEMOS_PART_TITLE_P and DEMOS_PART_PACKAGES_P,
#                             the title and the Debian packages (a list) of the part P
# and stops at a line it cannot take.
function(demo_read_catalog)
  file(STRINGS ${DEMOS_CATALOG_FILE} lines REGEX "^[^#]")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DEMOS_CATALOG_FILE})
  endif()
  set(names DEMOS_FAMILIES DEMOS_PROGRAMS DEMOS_FUZZ_FUNCTIONS DEMOS_BENCHMARKS DEMOS_PARTS)
  foreach(name IN LISTS names)
    set(${name} "")
  endforeach()
  foreach(line IN LISTS lines)
    demo_catalog_fields("${line}" fields)
    list(LENGTH fields count)
    list(GET fields 0 head)
    if(head MATCHES "^family ([a-z]+)$" AND count EQUAL 3)
      set(family ${CMAKE_MATCH_1})
      list(GET fields 1 DEMOS_FAMILY_KIND_${family})
      list(GET fields 2 DEMOS_FAMILY_TITLE_${family})
      if(NOT DEMOS_FAMILY_KIND_${family} MATCHES "^(console|windowed)$")
        demo_catalog_error("${line}" "a family is console or windowed")
      endif()
      list(APPEND DEMOS_FAMILIES ${family})
      list(APPEND names DEMOS_FAMILY_KIND_${family} DEMOS_FAMILY_TITLE_${family})
    elseif(head MATCHES "^fuzz ([a-z0-9_]+)$" AND count EQUAL 2)
      list(APPEND DEMOS_FUZZ_FUNCTIONS ${CMAKE_MATCH_1})
      list(GET fields 1 DEMOS_FUZZ_DICT_${CMAKE_MATCH_1})
      list(APPEND names DEMOS_FUZZ_DICT_${CMAKE_MATCH_1})
    elseif(head MATCHES "^bench ([a-z0-9_]+)$" AND count EQUAL 1)
      list(APPEND DEMOS_BENCHMARKS ${CMAKE_MATCH_1})
    elseif(head MATCHES "^part ([A-Z]+)$" AND count EQUAL 3)
      set(part ${CMAKE_MATCH_1})
      list(APPEND DEMOS_PARTS ${part})
      list(GET fields 1 DEMOS_PART_TITLE_${part})
      list(GET fields 2 packages)
      separate_arguments(DEMOS_PART_PACKAGES_${part} UNIX_COMMAND "${packages}")
      list(APPEND names DEMOS_PART_TITLE_${part} DEMOS_PART_PACKAGES_${part})
    elseif(head MATCHES "^([a-z]+)/([a-z0-9_]+)$" AND count GREATER_EQUAL 3 AND count LESS_EQUAL 4)
      set(family ${CMAKE_MATCH_1})
      set(program ${CMAKE_MATCH_2})
      if(NOT family IN_LIST DEMOS_FAMILIES)
        demo_catalog_error("${line}" "the family ${family} has no line 'family ${family} | KIND | TITLE' above")
      endif()
      if(program IN_LIST DEMOS_PROGRAMS)
        demo_catalog_error("${line}" "a second program named ${program}")
      endif()
      list(APPEND DEMOS_PROGRAMS ${program})
      set(DEMOS_FOLDER_${program} ${head})
      list(GET fields 1 DEMOS_READS_${program})
      list(GET fields 2 DEMOS_SUMMARY_${program})
      set(DEMOS_TRAITS_${program} "")
      if(count EQUAL 4)
        list(GET fields 3 traits)
        separate_arguments(DEMOS_TRAITS_${program} UNIX_COMMAND "${traits}")
      endif()
      foreach(trait IN LISTS DEMOS_TRAITS_${program})
        if(NOT trait MATCHES "^(fuzz=[a-z0-9_]+[.]dict|converts_own_text)$")
          demo_catalog_error("${line}" "'${trait}' is no trait: fuzz=DICT or converts_own_text")
        endif()
      endforeach()
      list(APPEND names DEMOS_FOLDER_${program} DEMOS_READS_${program} DEMOS_SUMMARY_${program}
        DEMOS_TRAITS_${program})
    else()
      demo_catalog_error("${line}" "this is neither a family, a program, a fuzz target, a benchmark nor a part")
    endif()
  endforeach()
  return(PROPAGATE ${names})
endfunction()

# demo_input_file(PROGRAM OUT): the name of the one file PROGRAM reads, or "" when what it reads
# is not a file name (nothing, the keyboard, a file the user names).
function(demo_input_file program out)
  set(file "")
  if(DEMOS_READS_${program} MATCHES "^[A-Za-z0-9_]+[.][A-Za-z0-9]+$")
    set(file ${DEMOS_READS_${program}})
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# demo_fuzz_input(PROGRAM OUT): how a fuzzed program takes its input: the file it reads, or
# stdin for the keyboard; stops when the program reads neither.
function(demo_fuzz_input program out)
  demo_input_file(${program} file)
  if(DEMOS_READS_${program} MATCHES "^keyboard")
    set(file stdin)
  elseif(NOT file)
    message(FATAL_ERROR "programs.list: ${program} is fuzzed, but reads neither a file nor the keyboard")
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# demo_shell_word(TEXT OUT): TEXT quoted for bash.
function(demo_shell_word text out)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# demo_shell_array(NAME ITEMS OUT): appends the bash line "NAME=(ITEMS...)" to OUT.
function(demo_shell_array name items out)
  list(JOIN items " " words)
  set(${out} "${${out}}${name}=(${words})\n" PARENT_SCOPE)
endfunction()

# demo_shell_map(NAME KEYS VALUE_PREFIX OUT): appends a bash associative array NAME, each key K
# of KEYS mapped to the variable VALUE_PREFIX K, leaving out the empty ones.
function(demo_shell_map name keys prefix out)
  set(map_line "declare -gA ${name}=(")
  foreach(key IN LISTS keys)
    if(NOT "${${prefix}${key}}" STREQUAL "")
      demo_shell_word("${${prefix}${key}}" word)
      string(APPEND map_line "[${key}]=${word} ")
    endif()
  endforeach()
  string(REGEX REPLACE " $" "" map_line "${map_line}")
  set(${out} "${${out}}${map_line})\n" PARENT_SCOPE)
endfunction()

# demo_program_listing(PROGRAM): a macro, so that it sets in the caller's scope what ./demos list
# and the site show of PROGRAM: list_heading_PROGRAM, its family's title when it is the family's
# first program (listed_family keeps the family listed last), list_entry_PROGRAM, its line, and
# windowed_PROGRAM, own_text_PROGRAM and keyboard_PROGRAM, yes or empty.
macro(demo_program_listing program)
  string(REGEX REPLACE "/.*" "" family ${DEMOS_FOLDER_${program}})
  set(list_heading_${program} "")
  if(NOT family STREQUAL listed_family)
    set(list_heading_${program} "${DEMOS_FAMILY_TITLE_${family}}")
    set(listed_family ${family})
  endif()
  set(list_entry_${program} "${DEMOS_SUMMARY_${program}}; reads ${DEMOS_READS_${program}}")
  set(windowed_${program} "")
  if(DEMOS_FAMILY_KIND_${family} STREQUAL "windowed")
    set(windowed_${program} yes)
  endif()
  set(own_text_${program} "")
  if(converts_own_text IN_LIST DEMOS_TRAITS_${program})
    set(own_text_${program} yes)
  endif()
  set(keyboard_${program} "")
  if(DEMOS_READS_${program} MATCHES "^keyboard")
    set(keyboard_${program} yes)
  endif()
endmacro()

# demo_write_site_catalog(FILE): the catalog for the site (site/make_site.js), a line per
# program: its name, folder, family title, list entry and traits, separated by tabs.
function(demo_write_site_catalog file)
  set(text "")
  foreach(program IN LISTS DEMOS_PROGRAMS)
    demo_program_listing(${program})
    set(traits "")
    foreach(trait windowed keyboard)
      if(${trait}_${program})
        string(APPEND traits "${trait} ")
      endif()
    endforeach()
    if(own_text_${program})
      string(APPEND traits "converts_own_text")
    endif()
    string(APPEND text "${program}\t${DEMOS_FOLDER_${program}}\t${list_heading_${program}}\t"
      "${list_entry_${program}}\t${traits}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# demo_write_shell_catalog(FILE): the catalog as bash arrays, for ./demos and fuzz/fuzz.
function(demo_write_shell_catalog file)
  set(fuzz_targets "")
  foreach(program IN LISTS DEMOS_PROGRAMS)
    demo_input_file(${program} input_file_${program})
    string(REGEX MATCH "[A-Za-z0-9_]+[.]dict" fuzz_dict_${program} "${DEMOS_TRAITS_${program}}")
    demo_program_listing(${program})
    if(fuzz_dict_${program})
      list(APPEND fuzz_targets ${program})
      demo_fuzz_input(${program} fuzz_input_${program})
      set(fuzz_seeds_${program} ${DEMOS_FOLDER_${program}})
    endif()
  endforeach()
  foreach(target IN LISTS DEMOS_FUZZ_FUNCTIONS)
    list(APPEND fuzz_targets ${target})
    set(fuzz_input_${target} function)
    set(fuzz_seeds_${target} fuzz/seeds/${target})
    set(fuzz_dict_${target} ${DEMOS_FUZZ_DICT_${target}})
  endforeach()

  set(text "# The catalog of the programs, written by cmake/Catalog.cmake from programs.list.\n")
  demo_shell_array(catalog_programs "${DEMOS_PROGRAMS}" text)
  demo_shell_map(program_folder "${DEMOS_PROGRAMS}" DEMOS_FOLDER_ text)
  demo_shell_map(list_heading "${DEMOS_PROGRAMS}" list_heading_ text)
  demo_shell_map(list_entry "${DEMOS_PROGRAMS}" list_entry_ text)
  demo_shell_map(program_input_file "${DEMOS_PROGRAMS}" input_file_ text)
  demo_shell_map(program_reads_keyboard "${DEMOS_PROGRAMS}" keyboard_ text)
  demo_shell_map(program_windowed "${DEMOS_PROGRAMS}" windowed_ text)
  demo_shell_map(program_converts_own_text "${DEMOS_PROGRAMS}" own_text_ text)
  demo_shell_array(fuzz_targets "${fuzz_targets}" text)
  demo_shell_map(fuzz_input "${fuzz_targets}" fuzz_input_ text)
  demo_shell_map(fuzz_seeds "${fuzz_targets}" fuzz_seeds_ text)
  demo_shell_map(fuzz_dict "${fuzz_targets}" fuzz_dict_ text)
  demo_shell_array(benchmarks "${DEMOS_BENCHMARKS}" text)
  demo_shell_array(catalog_parts "${DEMOS_PARTS}" text)
  foreach(part IN LISTS DEMOS_PARTS)
    list(JOIN DEMOS_PART_PACKAGES_${part} " " part_packages_${part})
  endforeach()
  demo_shell_map(part_packages "${DEMOS_PARTS}" part_packages_ text)
  file(WRITE ${file} "${text}")
endfunction()

# demo_write_catalog_header(FILE): the programs as a C++ table, for the tests that go over them.
function(demo_write_catalog_header file)
  set(rows "")
  foreach(program IN LISTS DEMOS_PROGRAMS)
    string(REGEX REPLACE "/.*" "" family ${DEMOS_FOLDER_${program}})
    set(is_windowed false)
    if(DEMOS_FAMILY_KIND_${family} STREQUAL "windowed")
      set(is_windowed true)
    endif()
    string(APPEND rows "    {\"${program}\", \"${DEMOS_FOLDER_${program}}\", ${is_windowed}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} @ONLY CONTENT
"// The catalog of the programs, written by cmake/Catalog.cmake from programs.list.
#pragma once

namespace demos_catalog {

struct Program {
    const char* name;
    const char* folder; // below the top folder of the tree
    bool windowed;
};

inline constexpr Program programs[] = {
@rows@};

} // namespace demos_catalog
")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  demo_read_catalog()
  # Written beside it, then renamed: a script that reads it at the same time reads it whole.
  string(RANDOM LENGTH 8 suffix)
  demo_write_shell_catalog(${CATALOG_SHELL}.${suffix})
  file(RENAME ${CATALOG_SHELL}.${suffix} ${CATALOG_SHELL})
endif()
