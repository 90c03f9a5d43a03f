# Helpers shared by the folder CMakeLists: one call per deliverable or test program.

# zq_add_test_program(<name> LIBS <libs...>): a GoogleTest program run by CTest; folders add their
# sources to it with target_sources(). Every program carries the leak checker's suppressions
# (tests/LeakSuppressions.cpp).
function(zq_add_test_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/LeakSuppressions.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zq_fixtures GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest's header (with the standard headers it pulls in) is parsed once per program, not once per source.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  # One CTest test per program, not per test case: starting a sanitized program that loads the libraries costs
  # more than a second of processor time, far more than most of its tests, and would dominate a CI run on two
  # cores. A failure names its test cases in the program's output.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
