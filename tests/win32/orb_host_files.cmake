# orb-host.exe under Wine refuses an output that is the log under the
# spellings Windows accepts (letter case, ".\", "/" for "\", a folder and
# ".."), leaving the log byte for byte; a new output and an earlier one are
# written whole; the lines it prints end in CR LF.
# Arguments: HOST, DATA, RUNNER, WORK, LOG (fixture), CABRILLO (expected).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sub)
file(COPY ${LOG} DESTINATION ${WORK})
get_filename_component(log_name ${LOG} NAME)
file(SHA256 ${WORK}/${log_name} log_sum)
string(REPLACE "/" "\\" win_work "Z:${WORK}")
string(TOUPPER "${log_name}" upper_name)

function(run_host out_var err_var status_var)
  execute_process(COMMAND ${RUNNER} ${HOST} --data ${DATA} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

set(spellings
  "${win_work}\\${upper_name}"
  ".\\${log_name}"
  "Z:${WORK}/${log_name}"
  "${win_work}\\sub\\..\\${log_name}")
foreach(command cabrillo adif)
  foreach(spelling IN LISTS spellings)
    run_host(out err status ${command} ${log_name} -o "${spelling}")
    if(NOT status EQUAL 1 OR NOT err MATCHES "orb-host: error: the output .* is the input ")
      message(FATAL_ERROR "${command} -o ${spelling}: status ${status}\n${out}${err}")
    endif()
    file(SHA256 ${WORK}/${log_name} now_sum)
    if(NOT now_sum STREQUAL log_sum)
      message(FATAL_ERROR "${command} -o ${spelling} changed the log")
    endif()
  endforeach()
endforeach()

file(READ ${CABRILLO} expected)
foreach(round new earlier)
  run_host(out err status cabrillo ${log_name} -o "${win_work}\\out.cbr")
  file(READ ${WORK}/out.cbr written)
  if(NOT status EQUAL 0 OR NOT written STREQUAL expected)
    message(FATAL_ERROR "cabrillo to the ${round} out.cbr: status ${status}\n${err}\n${written}")
  endif()
endforeach()
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(SORT left)
if(NOT left STREQUAL "out.cbr;${log_name};sub")
  message(FATAL_ERROR "files left in the folder: ${left}")
endif()

# The lines orb-host.exe prints end in CR LF, as Windows programs' do, on
# standard output and standard error alike (the file it writes holds the
# Linux bytes, above). Read as bytes: execute_process takes CR LF for LF.
execute_process(COMMAND ${RUNNER} ${HOST} --data ${DATA} score ${log_name} missing.cbr
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
  OUTPUT_FILE ${WORK}.stdout ERROR_FILE ${WORK}.stderr)
foreach(stream stdout stderr)
  file(READ ${WORK}.${stream} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" bare "${bytes}")
  if(NOT status EQUAL 1 OR NOT bytes MATCHES "0d 0a $" OR bare MATCHES "(^| )0a ")
    file(READ ${WORK}.${stream} text)
    message(FATAL_ERROR "score: status ${status}, ${stream} is not in CR LF lines:\n${text}")
  endif()
endforeach()
