# Helpers shared by the folder CMakeLists: one call per deliverable or test program.

# zq_targets_of(<folder> <type regex> <out>): the targets whose TYPE matches, defined in a folder and below it.
function(zq_targets_of dir types out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "${types}")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zq_targets_of(${subdir} "${types}" below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Test sources are compiled in batches (unity builds): a test source is small beside the GoogleTest, standard and
# library headers it parses, so parsing those once for several sources saves most of the test objects' compile
# time. The batches are drawn up at configure time (tests/CMakeLists.txt, scripts/unity-groups.py) so that no two
# sources of a batch define the same file-scope name; a source with its own compile definitions or options, or
# marked SKIP_UNITY_BUILD_INCLUSION, stays on its own. Turn batching off to find which source of a batch a
# diagnostic belongs to; reconfigure after giving a test source a helper whose name another source uses.
option(ZQ_UNITY_TESTS "Compile the test programs' sources in batches" ON)
set(ZQ_UNITY_TEST_BATCH 8 CACHE STRING "Test sources per batch of a unity build")

# zq_add_test_program(<name> LIBS <libs...>): a GoogleTest program run by CTest; folders add their
# sources to it with target_sources(). Every program carries the leak checker's suppressions
# (tests/LeakSuppressions.cpp). The target zq_tests builds every program and what they run.
function(zq_add_test_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/LeakSuppressions.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zq_fixtures GTest::gtest GTest::gtest_main GTest::gmock)
  # No precompiled GoogleTest header: g++ writes one of about 100 MB per program and per build folder (and the
  # compiler cache keeps a copy), which filled a CI machine's disk; the unity batches already save most of the
  # parsing it would.
  if(ZQ_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A batch includes its sources, so g++ takes each for a header and warns of every test fixture in an
    # anonymous namespace, which is right in a source of its own.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZQ_TEST_PROGRAMS ${name})
  # One CTest test per program, not per test case: starting a sanitized program that loads the libraries costs
  # more than a second of processor time, far more than most of its tests, and would dominate a CI run on two
  # cores. A failure names its test cases in the program's output.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
