# The export table is driven by one list of names per family
# (src/frame/exports/*.txt). The parameter count of each name, and so its
# __stdcall decoration, is read from its declaration in include/orb.h.

set(ORB_HEADER ${CMAKE_CURRENT_LIST_DIR}/../include/orb.h)
file(GLOB ORB_EXPORT_LISTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/frame/exports/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORB_HEADER} ${ORB_EXPORT_LISTS})

set(ORB_EXPORT_NAMES "")
foreach(list_file IN LISTS ORB_EXPORT_LISTS)
  file(STRINGS ${list_file} names REGEX "^[@A-Z$_]+$")
  list(APPEND ORB_EXPORT_NAMES ${names})
endforeach()
list(SORT ORB_EXPORT_NAMES)

# Parameter counts from the header.
file(READ ${ORB_HEADER} orb_header_text)
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" orb_header_text "${orb_header_text}")
string(REGEX REPLACE "[\r\n]+" " " orb_header_text "${orb_header_text}")
string(REGEX MATCHALL "ORB_CALL [A-Z_]+\\([^)]*\\)" orb_decls "${orb_header_text}")
foreach(decl IN LISTS orb_decls)
  string(REGEX MATCH "ORB_CALL ([A-Z_]+)\\(([^)]*)\\)" _ "${decl}")
  set(fn ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" params)
  if(params STREQUAL "void")
    set(count 0)
  else()
    string(REGEX MATCHALL "," commas "${params}")
    list(LENGTH commas count)
    math(EXPR count "${count} + 1")
  endif()
  set(ORB_PARAMS_${fn} ${count})
endforeach()

# Rewrites a generated file only when its content changes, so that an
# unchanged export table does not relink everything.
function(orb_write_if_changed out_file text)
  file(WRITE ${out_file}.tmp "${text}")
  configure_file(${out_file}.tmp ${out_file} COPYONLY)
  file(REMOVE ${out_file}.tmp)
endfunction()

function(orb_write_def_file out_file)
  set(text "LIBRARY ORB.dll\nEXPORTS\n")
  foreach(name IN LISTS ORB_EXPORT_NAMES)
    if(name STREQUAL "@ISFIRSTCOUNTYCHANGE$QPCPO")
      set(fn ORB_ISFIRSTCOUNTYCHANGE)
    else()
      set(fn ${name})
    endif()
    if(NOT DEFINED ORB_PARAMS_${fn})
      message(FATAL_ERROR "export ${name} is not declared in include/orb.h")
    endif()
    math(EXPR bytes "${ORB_PARAMS_${fn}} * 4")
    string(APPEND text "  \"${name}\"=${fn}@${bytes}\n")
  endforeach()
  orb_write_if_changed(${out_file} "${text}")
endfunction()

# Plain list of the names built, for the tests that resolve every export.
function(orb_write_export_list out_file)
  list(JOIN ORB_EXPORT_NAMES "\n" text)
  orb_write_if_changed(${out_file} "${text}\n")
endfunction()

# Linker version script of libORB.so: the export names are its only global
# symbols (the standard library's inline templates would otherwise be
# exported too). ELF names cannot begin with "@".
function(orb_write_version_script out_file)
  set(text "{\n  global:\n")
  foreach(name IN LISTS ORB_EXPORT_NAMES)
    string(REGEX REPLACE "^@" "" symbol "${name}")
    string(APPEND text "    \"${symbol}\";\n")
  endforeach()
  string(APPEND text "  local: *;\n};\n")
  orb_write_if_changed(${out_file} "${text}")
endfunction()
