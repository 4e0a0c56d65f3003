# orb-host.exe under Wine, unpacked into a folder whose name has letters
# outside ASCII (FOLDER) and run in a Windows locale (LOCALE, e.g.
# pl_PL.UTF-8, which sets the ANSI code page): it finds its module and its
# data beside it, and reads a contest (--contest), a country file (--cty),
# a data folder (--data)
# and logs in such folders and writes its outputs there, through
# subprocesses (--jobs) too. Whether the code page holds the folder's letters
# or not (then the module is handed short 8.3 paths), the results are those
# of a plain folder.
# Arguments: HOST, DLL, DATA, RUNNER, WORK, FOLDER, LOCALE, LOG, SECOND_LOG,
# CABRILLO (expected); TEMP_IN_FOLDER and PREFIX (the Wine prefix) below.
execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
string(REGEX REPLACE "\\.UTF-8$" ".utf8" locale_name "${LOCALE}")
if(NOT locales MATCHES "(^|\n)${locale_name}(\n|$)")
  message(FATAL_ERROR "the locale ${LOCALE} is not installed (scripts/install-deps.sh --all makes it)")
endif()
set(ENV{LC_ALL} ${LOCALE})

file(REMOVE_RECURSE ${WORK})
set(home ${WORK}/${FOLDER})
file(MAKE_DIRECTORY ${home}/ORB ${home}/Wettbewerb ${home}/Logs)
get_filename_component(host_name ${HOST} NAME)
get_filename_component(host_dir ${HOST} DIRECTORY)
foreach(file ${HOST} ${DLL} ${host_dir}/ZarvoAdifTags.txt)
  get_filename_component(name ${file} NAME)
  file(CREATE_LINK ${file} ${home}/ORB/${name} COPY_ON_ERROR)
endforeach()
file(COPY ${DATA}/ DESTINATION ${home}/ORB/data)
file(COPY ${DATA}/contests ${DATA}/cty.dat DESTINATION ${home}/Wettbewerb)
file(COPY ${LOG} DESTINATION ${home}/Logs)
file(COPY ${SECOND_LOG} DESTINATION ${home}/Logs)
get_filename_component(log ${LOG} NAME)
get_filename_component(second_log ${SECOND_LOG} NAME)
file(RENAME ${home}/Logs/${log} "${home}/Logs/${FOLDER}.cbr")
string(REPLACE "/" "\\" win_home "Z:${home}")

function(run_host expected_status)
  execute_process(COMMAND ${RUNNER} ${home}/ORB/${host_name} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR err MATCHES "module message")
    message(FATAL_ERROR "${FOLDER} in ${LOCALE}: orb-host ${ARGN}: status ${status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The program's own folder: ORB.dll beside it, data\ beside it, the module's
# tag file beside it (a message would say it is missing).
run_host(0 demo)
if(NOT out MATCHES "Score: +[1-9]")
  message(FATAL_ERROR "${FOLDER} in ${LOCALE}: demo printed no score\n${out}")
endif()

# A definition in such a folder: the module finds cty.dat above it.
run_host(0 check --contest "${win_home}\\Wettbewerb\\contests\\ORB-CW.def")
if(NOT out MATCHES "Opened: yes" OR NOT out MATCHES "Prefix data: 1 file\\(s\\), 346 records")
  message(FATAL_ERROR "${FOLDER} in ${LOCALE}: check --contest loaded no prefixes\n${out}")
endif()

# A country file there in place of the definition's (--cty).
run_host(0 --cty "${win_home}\\Wettbewerb\\cty.dat" check)
if(NOT out MATCHES "Prefix data: 1 file\\(s\\), 346 records")
  message(FATAL_ERROR "${FOLDER} in ${LOCALE}: check --cty loaded no prefixes\n${out}")
endif()

# A log with such letters in its own name, read through --data, a relative
# path, and the Cabrillo written beside it, byte for byte as in a plain folder.
run_host(0 --data "${win_home}\\ORB\\data" cabrillo "${FOLDER}\\Logs\\${FOLDER}.cbr"
  -o "${win_home}\\Logs\\${FOLDER} entry.cbr")
file(READ "${home}/Logs/${FOLDER} entry.cbr" written)
file(READ ${CABRILLO} expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "${FOLDER} in ${LOCALE}: the Cabrillo log differs:\n${written}")
endif()

# With TEMP_IN_FOLDER the user's temporary folder (TMP, which Windows reads
# before TEMP, in the user environment of the Wine prefix PREFIX) lies in the
# folder too, as under a user's own profile: orb-host's scratch files go
# there, the module's ADIF export among them. The prefix's value comes back
# afterwards, failed or not.
set(temp_failure "")
if(TEMP_IN_FOLDER)
  file(STRINGS ${PREFIX}/user.reg earlier_tmp REGEX "^\"TMP\"=\".*\"$")
  string(REGEX REPLACE "^\"TMP\"=\"(.*)\"$" "\\1" earlier_tmp "${earlier_tmp}")
  string(REPLACE "\\\\" "\\" earlier_tmp "${earlier_tmp}")
  if(NOT earlier_tmp MATCHES "^[A-Za-z]:")
    message(FATAL_ERROR "no TMP in ${PREFIX}/user.reg")
  endif()
  file(MAKE_DIRECTORY ${home}/Temp)
  set(ENV{ORB_WINEPREFIX} ${PREFIX})
  execute_process(COMMAND ${RUNNER} reg add "HKCU\\Environment" /v TMP /t REG_SZ
    /d "${win_home}\\Temp" /f OUTPUT_QUIET ERROR_QUIET)
endif()
function(run_in_temp expected_status)
  execute_process(COMMAND ${RUNNER} ${home}/ORB/${host_name} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR err MATCHES "module message")
    set(temp_failure "${temp_failure}orb-host ${ARGN}: status ${status}\n${out}${err}\n" PARENT_SCOPE)
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The ADIF export: the module writes it, orb-host delivers it into the folder.
run_in_temp(0 adif "${win_home}\\Logs\\${FOLDER}.cbr" -o "${win_home}\\Logs\\${FOLDER}.adi")
set(adif "")
if(EXISTS "${home}/Logs/${FOLDER}.adi")
  file(READ "${home}/Logs/${FOLDER}.adi" adif)
endif()
if(NOT adif MATCHES "<eoh>.*<CALL:5>K1QAB.*<eor>")
  set(temp_failure "${temp_failure}no ADIF records written:\n${adif}\n")
endif()

# Two scoring processes of their own, started with these paths.
run_in_temp(0 score --jobs 2 "${win_home}\\Logs\\${FOLDER}.cbr" "${win_home}\\Logs\\${second_log}")
if(NOT out MATCHES "Summary: 2 logs")
  set(temp_failure "${temp_failure}score --jobs 2 gave no summary\n${out}\n")
endif()

if(TEMP_IN_FOLDER)
  execute_process(COMMAND ${RUNNER} reg add "HKCU\\Environment" /v TMP /t REG_SZ
    /d "${earlier_tmp}" /f OUTPUT_QUIET ERROR_QUIET)
  file(GLOB left ${home}/Temp/*)
  if(left)
    set(temp_failure "${temp_failure}scratch files left in the temporary folder: ${left}\n")
  endif()
endif()
if(temp_failure)
  message(FATAL_ERROR "${FOLDER} in ${LOCALE}:\n${temp_failure}")
endif()
