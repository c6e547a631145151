# libFuzzer targets, built only with -DVORANDEXIS_FUZZ=ON and clang. The libraries are
# compiled with the fuzzer's coverage hooks, and every target links the fuzzer's own
# main; without a sanitizer named, the address and undefined-behaviour sanitizers are
# on, so a fault stops the run with the input that caused it. `fuzz/run` builds and
# runs them all.
option(VORANDEXIS_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VORANDEXIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORANDEXIS_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  if(NOT VORANDEXIS_SANITIZE)
    set(VORANDEXIS_SANITIZE address,undefined)
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(fuzzers)
endif()

# vorandexis_fuzzer(<name> <source> LINK <libraries>...)
# One fuzz target in <build>/fuzz/<name>. Those that check against the tests' support
# code (the test terminal, the scripted terminal, the fake clock) link
# vorandexis_test_support.
function(vorandexis_fuzzer name source)
  if(NOT VORANDEXIS_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()
