# orb-host.exe score over two logs: two scoring processes (--jobs 2) give
# the output of one (--jobs 1), ending with the summary of both logs.
# Arguments: HOST (orb-host.exe), DATA, RUNNER (wine-run.sh), LOGS (a list).
set(outputs)
foreach(jobs 1 2)
  execute_process(COMMAND ${RUNNER} ${HOST} --data ${DATA} score --jobs ${jobs} ${LOGS}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "--jobs ${jobs}: exit status ${status}\n${out}${err}")
  endif()
  list(APPEND outputs "${out}")
endforeach()
list(GET outputs 0 one)
list(GET outputs 1 two)
if(NOT one STREQUAL two)
  message(FATAL_ERROR "--jobs 2 differs from --jobs 1:\n${one}\n---\n${two}")
endif()
if(NOT two MATCHES "\nSummary: 2 logs\r?\n.*K1ORB +6 ")
  message(FATAL_ERROR "no summary of the two logs:\n${two}")
endif()
