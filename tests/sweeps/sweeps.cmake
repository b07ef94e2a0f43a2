# How the programs meet failing files: the register's record file removed, read-only, a folder,
# an empty name, and a writer killed at random. (The allocation sweeps and the I/O failure cases
# of the console programs are CTest tests of case_runner, declared with each program.)
if(TARGET press_register_units)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_demo_unit_test(register_failures_test NO_CP1251
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/register_failures_test.cpp
    LIBS press_register_units Qt6::Widgets Qt6::Test)
  demo_gui_test_environment(register_failures_test)
endif()
