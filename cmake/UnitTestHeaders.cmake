# The precompiled headers of the GoogleTest programs: GoogleTest and the standard headers that the
# tests use most, made once and shared by every test compiled with the same flags.

# demo_share_unit_test_headers(TARGET [CP1251]): TARGET compiles with the shared headers of its
# kind. A precompiled header serves only compilations with the flags it was made with, so the
# tests with CP1251 literals have one of their own.
function(demo_share_unit_test_headers target)
  set(headers demo_unit_test_headers)
  if(ARGN STREQUAL "CP1251")
    set(headers demo_unit_test_headers_cp1251)
  endif()
  if(NOT TARGET ${headers})
    set(source ${CMAKE_BINARY_DIR}/${headers}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled headers are made here.\n")
    add_library(${headers} OBJECT ${source})
    demo_use_test_optimisation(${headers})
    if(ARGN STREQUAL "CP1251")
      demo_use_cp1251(${headers})
    endif()
    target_link_libraries(${headers} PRIVATE GTest::gtest)
    target_precompile_headers(${headers} PRIVATE <gtest/gtest.h> <filesystem> <fstream>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${headers})
  # GCC 12 keeps no "#pragma GCC diagnostic" in a precompiled header, so the warnings that the
  # standard library turns off around its string copies come back in code that inlines them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()
