# orb-host.exe crosscheck of three logs in a folder whose name holds a
# blank: two processes (--jobs 2) find what one finds, the serial DL1AAA
# miscopied among them, and each log gets its report.
# Arguments: HOST (orb-host.exe), DATA, RUNNER (wine-run.sh), WORK.
file(REMOVE_RECURSE ${WORK})
set(logs "${WORK}/logs of a weekend")
file(MAKE_DIRECTORY "${logs}")
file(WRITE "${logs}/DL1AAA.cbr" "START-OF-LOG: 3.0\nCALLSIGN: DL1AAA\n"
  "QSO: 14010 CW 2025-05-24 1000 DL1AAA 599 1 F5BBB 599 8\n"
  "QSO: 7010 CW 2025-05-24 1100 DL1AAA 599 2 G4CCC 599 1\nEND-OF-LOG:\n")
file(WRITE "${logs}/F5BBB.cbr" "START-OF-LOG: 3.0\nCALLSIGN: F5BBB\n"
  "QSO: 14010 CW 2025-05-24 1000 F5BBB 599 7 DL1AAA 599 1\nEND-OF-LOG:\n")
file(WRITE "${logs}/G4CCC.cbr" "START-OF-LOG: 3.0\nCALLSIGN: G4CCC\n"
  "QSO: 7010 CW 2025-05-24 1101 G4CCC 599 1 DL1AAA 599 2\nEND-OF-LOG:\n")
set(tables)
foreach(jobs 1 2)
  execute_process(COMMAND ${RUNNER} ${HOST} --data ${DATA} crosscheck "${logs}"
                          -o "${WORK}/checked ${jobs}" --jobs ${jobs}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "--jobs ${jobs}: exit status ${status}\n${out}${err}")
  endif()
  file(READ "${WORK}/checked ${jobs}/qsos.csv" table)
  list(APPEND tables "${table}")
  foreach(call DL1AAA F5BBB G4CCC)
    if(NOT EXISTS "${WORK}/checked ${jobs}/${call}.lcr.txt")
      message(FATAL_ERROR "--jobs ${jobs}: no report for ${call}")
    endif()
  endforeach()
endforeach()
list(GET tables 0 one)
list(GET tables 1 two)
if(NOT one STREQUAL two)
  message(FATAL_ERROR "--jobs 2 differs from --jobs 1:\n${one}\n---\n${two}")
endif()
if(NOT two MATCHES "\nDL1AAA,3,busted-exchange,F5BBB,20,CW,2025-05-24 1000,F5BBB,3,"
   OR NOT two MATCHES "\nDL1AAA,4,ok,G4CCC," OR NOT two MATCHES "\nF5BBB,3,ok,DL1AAA,")
  message(FATAL_ERROR "not the QSOs' statuses:\n${two}")
endif()
