# orb-host.exe under Wine writes the same report, byte for byte, as the Linux
# orb-host of the same source for the same generated logs: a chart's
# coordinates are computed alike on both systems. Each report is written
# from the logs' own folder, so that the file names in it read alike.
# Arguments: HOST (orb-host.exe), LINUX_HOST (the Linux build's orb-host),
# DATA, RUNNER (wine-run.sh), WORK, PYTHON, GENERATOR (make-contest-log.py).
if(NOT EXISTS "${LINUX_HOST}")
  message("no Linux orb-host at ${LINUX_HOST}: build the linux preset first")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(generate name)
  execute_process(COMMAND ${PYTHON} ${GENERATOR} ${ARGN} OUTPUT_FILE ${WORK}/${name}
    RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "generating ${name}: status ${status}\n${err}")
  endif()
endfunction()
# Logs whose charts differed in the last digit of a few bars while the
# Windows build computed in the x87 unit.
generate(dl11.cbr --call DL1X --qsos 3000 --seed 11)
generate(dl12.cbr --call DL2X --qsos 3000 --seed 12)
generate(dl13.cbr --call DL3X --qsos 3000 --seed 13)
generate(f5ab.cbr --mode ssb --call F5AB --qsos 1777 --seed 99)
generate(k1orb.cbr --call K1ORB --qsos 800 --seed 1)

set(reports "dl11.cbr dl12.cbr dl13.cbr" "f5ab.cbr k1orb.cbr")
set(n 0)
foreach(logs IN LISTS reports)
  math(EXPR n "${n} + 1")
  separate_arguments(log_list UNIX_COMMAND "${logs}")
  execute_process(COMMAND ${LINUX_HOST} --data ${DATA} report ${log_list} -o linux-${n}.html
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Linux report of ${logs}: status ${status}\n${out}${err}")
  endif()
  execute_process(COMMAND ${RUNNER} ${HOST} --data ${DATA} report ${log_list} -o windows-${n}.html
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Windows report of ${logs}: status ${status}\n${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files linux-${n}.html windows-${n}.html
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    execute_process(COMMAND diff linux-${n}.html windows-${n}.html WORKING_DIRECTORY ${WORK}
      OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 2000 difference)
    message(FATAL_ERROR "the reports of ${logs} differ (< Linux, > Windows):\n${difference}")
  endif()
  file(SIZE ${WORK}/linux-${n}.html size)
  message("report of ${logs}: ${size} bytes, the same on both systems")
endforeach()
