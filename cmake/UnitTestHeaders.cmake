# The precompiled headers of the GoogleTest programs: each header is made once and shared by
# all the tests compiled with the same flags.

# demo_unit_test_headers(TARGET [CP1251] [LIBS lib...] [HEADERS header...]): precompiles
# GoogleTest, the standard headers that the unit tests use most and HEADERS, once for all the
# tests that name TARGET. A precompiled header serves only compilations with the flags it was
# made with: those of CP1251 and of the LIBS, which its tests must share.
function(demo_unit_test_headers target)
  if(TARGET ${target})
    return()
  endif()
  cmake_parse_arguments(ARG "CP1251" "" "LIBS;HEADERS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled headers are made here.\n")
  add_library(${target} OBJECT ${source})
  if(ARG_CP1251)
    demo_use_cp1251(${target})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <filesystem> <fstream> ${ARG_HEADERS})
endfunction()

# demo_reuse_unit_test_headers(TARGET HEADERS_TARGET): TARGET compiles with the headers that
# HEADERS_TARGET precompiled. GCC 12 keeps no "#pragma GCC diagnostic" in a precompiled header,
# so the warnings that the standard library turns off around its string copies come back in
# code that inlines them: they are off here too.
function(demo_reuse_unit_test_headers target headers)
  target_precompile_headers(${target} REUSE_FROM ${headers})
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endfunction()
