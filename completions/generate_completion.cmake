# Fills a completion template with the region codes that the built program lists, so
# that the completions offer exactly the codes the program takes.
#   cmake -DPROGRAM=<vorandexis> -DTEMPLATE=<in> -DOUTPUT=<out> -P generate_completion.cmake
execute_process(COMMAND "${PROGRAM}" --list OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --list failed: ${status}")
endif()

set(VORANDEXIS_REGION_CODES "")
set(VORANDEXIS_REGION_DESCRIPTIONS "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Z]+) +(.+)$")
    message(FATAL_ERROR "not a line of --list: '${line}'")
  endif()
  set(code "${CMAKE_MATCH_1}")
  # zsh: 'CODE:Name' in single quotes; a quote inside as '\''.
  string(REPLACE "'" "'\\''" name "${CMAKE_MATCH_2}")
  string(APPEND VORANDEXIS_REGION_CODES " ${code}")
  string(APPEND VORANDEXIS_REGION_DESCRIPTIONS "  '${code}:${name}'\n")
endforeach()
string(STRIP "${VORANDEXIS_REGION_CODES}" VORANDEXIS_REGION_CODES)
string(REGEX REPLACE "\n$" "" VORANDEXIS_REGION_DESCRIPTIONS "${VORANDEXIS_REGION_DESCRIPTIONS}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
