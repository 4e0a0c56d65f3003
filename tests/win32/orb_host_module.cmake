# orb-host.exe in a folder of its own: without ORB.dll beside it every
# command fails with one line naming the file; with the DLL the demo runs.
# Arguments: HOST (orb-host.exe), DLL (ORB.dll), DATA, RUNNER (wine-run.sh), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${HOST} DESTINATION ${WORK})

execute_process(COMMAND ${RUNNER} ${WORK}/orb-host.exe --data ${DATA} demo
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "without ORB.dll: exit status ${status}, expected 1\n${out}${err}")
endif()
if(NOT err MATCHES "^orb-host: error: cannot find the module ORB.dll beside [A-Z]:[^\n]*\\\\orb-host.exe; give its path with --module PATH\r?\n$")
  message(FATAL_ERROR "without ORB.dll: unexpected error output:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "without ORB.dll: unexpected output:\n${out}")
endif()

file(COPY ${DLL} DESTINATION ${WORK})
execute_process(COMMAND ${RUNNER} ${WORK}/orb-host.exe --data ${DATA} demo
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Score: +[1-9][0-9]*")
  message(FATAL_ERROR "with ORB.dll: exit status ${status}\n${out}${err}")
endif()
