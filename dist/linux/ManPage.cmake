# Writes the manual page from the game's own --help text, so the two always agree.
#   cmake -DEXE=<hillhavoc> -DTEMPLATE=<hillhavoc.6.in> -DOUT=<hillhavoc.6> -DVERSION=<v> -DDATE=<yyyy-mm-dd>
#         -P ManPage.cmake
execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "'${EXE} --help' failed with ${rc}")
endif()

# troff treats a leading dot or quote as a request and a backslash as an escape.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^Usage:")
    continue()
  elseif(line MATCHES "^  (-[^ ]+)( [^ ]+)?  +(.*)$")
    # "  --option ARG    what it does"
    string(REPLACE "-" "\\-" name "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" arg)
    roff_escape("${CMAKE_MATCH_3}" what)
    if(arg STREQUAL "")
      string(APPEND options ".TP\n.B ${name}\n${what}\n")
    else()
      string(APPEND options ".TP\n.BI ${name} \" ${arg}\"\n${what}\n")
    endif()
  elseif(line MATCHES "^   +(.*)$")
    # a description that goes on under the one before
    roff_escape("${CMAKE_MATCH_1}" more)
    string(APPEND options "${more}\n")
  else()
    roff_escape("${line}" heading)
    string(APPEND options ".SS ${heading}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" options "${options}")

set(HILLHAVOC_OPTIONS "${options}")
set(HILLHAVOC_VERSION "${VERSION}")
set(HILLHAVOC_RELEASE_DATE "${DATE}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
