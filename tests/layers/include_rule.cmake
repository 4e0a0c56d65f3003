# Reads the #include "..." lines of every .h and .cc file below SOURCE_DIR
# and fails on each one that runs against the layers of the module:
#
#   frame -> windows -> subsystems -> text -> platform interface
#
# The table below is the whole rule: a file of a folder may include files of
# its own folder and of the folders named for it, nothing else. Files
# directly in SOURCE_DIR count as the frame's. The native halves of the
# platform (platform/posix, platform/win32) are named for the frame alone;
# those of the windows (windows/posix, windows/win32) for no one: the frame
# reaches them through windows/current_windows.h. "orb.h" is the public
# header in include/.
#
#   cmake -DSOURCE_DIR=<dir> -P include_rule.cmake
cmake_minimum_required(VERSION 3.25)

set(frame frame windows qso band forms calendar mult platform platform/posix platform/win32 orb.h)
set(windows calendar forms mult platform)
set(windows/posix windows calendar forms mult platform)
set(windows/win32 windows calendar forms mult platform)
# The subsystems, each with the others it uses.
set(qso mult platform)
set(band calendar mult platform)
set(forms calendar mult platform)
set(calendar mult platform)
set(mult platform)
# The platform: its interface, and each native half beside it.
set(platform)
set(platform/posix platform)
set(platform/win32 platform)

set(folders frame windows windows/posix windows/win32 qso band forms calendar mult platform
            platform/posix platform/win32)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "include rule: give the source folder as -DSOURCE_DIR=<dir>")
endif()

# The folder of a path relative to SOURCE_DIR ("" for a file directly in it).
function(folder_of path out)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${folder}/")
      set(found ${folder})  # the longest folder that holds the path wins
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cc)
list(SORT sources)
set(faults 0)
set(edges 0)
foreach(source IN LISTS sources)
  if(source MATCHES "/")
    folder_of(${source} from)
    if(from STREQUAL "")
      message(NOTICE "${source}: its folder has no place in the layers")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
  else()
    set(from frame)
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    math(EXPR edges "${edges} + 1")
    if(included STREQUAL "orb.h")
      set(to orb.h)
    else()
      folder_of(${included} to)
    endif()
    if(to STREQUAL "")
      message(NOTICE "${source} includes ${included}, which lies in no folder of the layers")
      math(EXPR faults "${faults} + 1")
    elseif(NOT to STREQUAL from AND NOT to IN_LIST ${from})
      string(REPLACE ";" " " allowed "${${from}}")
      if(allowed STREQUAL "")
        set(allowed "its own folder only")
      else()
        set(allowed "its own folder and ${allowed}")
      endif()
      message(NOTICE "${source} includes ${included}: ${from} may include ${allowed}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources files)
if(faults GREATER 0)
  message(FATAL_ERROR "include rule: ${faults} include(s) against the layers")
endif()
message(STATUS "include rule: ${edges} includes of ${files} files follow the layers")
