# Included by the root CMakeLists.txt before any library is added when ZQ_FUZZ is on: every library of the
# build is instrumented for libFuzzer's coverage and for AddressSanitizer and UndefinedBehaviorSanitizer, so a
# harness sees into the code it drives. Only the harnesses themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZQ_FUZZ needs clang (libFuzzer); configure with CXX=clang++")
endif()
# Optimised a little, with line tables only: fast to build, fast to run, stack traces with lines.
add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
                    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
# The warnings g++ gives with -Wall -Wextra, no more: clang's -Wall adds hidden overloads, which the system's
# classes have by design (a log's Write beside its file's).
add_compile_options(-Wno-overloaded-virtual)
