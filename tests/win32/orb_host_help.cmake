# orb-host.exe gives every command's help as the Linux build does, held by
# tests/host/expected/help (only the default module differs), and an
# option's fault as one line.
# Arguments: HOST (orb-host.exe), DATA, RUNNER (wine-run.sh), WORK, EXPECTED.

# Runs orb-host.exe with ARGN; its standard output, lines ending in LF, in
# `out`, its status in `status`.
function(run_host)
  execute_process(COMMAND ${RUNNER} ${HOST} ${ARGN}
    RESULT_VARIABLE run_status OUTPUT_VARIABLE run_out ERROR_VARIABLE run_err)
  string(REPLACE "\r\n" "\n" run_out "${run_out}")
  string(REPLACE "\r\n" "\n" run_err "${run_err}")
  set(status ${run_status} PARENT_SCOPE)
  set(out "${run_out}" PARENT_SCOPE)
  set(err "${run_err}" PARENT_SCOPE)
endfunction()

run_host(--help)
file(READ ${EXPECTED}/orb-host.txt expected)
string(REPLACE "libORB.so beside the\n                 program, else in ../@LIBDIR@ beside it"
               "ORB.dll beside orb-host.exe" expected "${expected}")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "orb-host.exe --help: status ${status}, expected 0 and\n${expected}\ngot\n${out}${err}")
endif()

# The commands are the indented lines after "Commands:".
string(REGEX MATCH "\nCommands:\n(  [^\n]+\n)+" listing "${out}")
string(REGEX MATCHALL "\n  [a-z]+" names "${listing}")
list(LENGTH names count)
if(count LESS 10)
  message(FATAL_ERROR "orb-host.exe --help lists ${count} commands:\n${out}")
endif()
# Every command's help in one start of Wine: a batch file writes each to
# a file of WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "/" "\\" host_path "Z:${HOST}")
set(batch "@echo off\r\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  list(APPEND commands ${name})
  string(APPEND batch "\"${host_path}\" ${name} --help > ${name}.txt 2> ${name}.err\r\n")
endforeach()
file(WRITE ${WORK}/helps.bat "${batch}")
execute_process(COMMAND ${RUNNER} ${WORK}/helps.bat WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(name IN LISTS commands)
  file(READ ${EXPECTED}/${name}.txt expected)
  set(got "")
  if(EXISTS ${WORK}/${name}.txt)
    file(READ ${WORK}/${name}.txt got)
    file(READ ${WORK}/${name}.err got_err)
    string(REPLACE "\r\n" "\n" got "${got}")
  endif()
  if(NOT got STREQUAL expected OR NOT got_err STREQUAL "")
    message(FATAL_ERROR "orb-host.exe ${name} --help: expected\n${expected}\ngot\n${got}${got_err}\n(${status} ${out}${err})")
  endif()
endforeach()

# A path beginning with "/" is an argument, not an option.
run_host(--data ${DATA} score --jobs x /no/such.cbr)
if(NOT status EQUAL 1 OR NOT err STREQUAL "orb-host: error: option --jobs needs a whole number, not \"x\"\n")
  message(FATAL_ERROR "orb-host.exe score --jobs x: status ${status}\n${err}")
endif()
run_host(--data ${DATA} score /no/such.cbr --frobnicate)
if(NOT status EQUAL 1 OR NOT err STREQUAL "orb-host: error: unknown option --frobnicate\n")
  message(FATAL_ERROR "orb-host.exe score --frobnicate: status ${status}\n${err}")
endif()
