# Writes the manual page of kestrum-cli, gzip-compressed, from the tool's own help texts so that
# the two never differ:
#   cmake -DCLI=path/to/kestrum-cli -DVERSION=1.0 -DOUTPUT=kestrum-cli.1.gz -P cli_man_page.cmake
# The page holds the overview ("kestrum-cli --help") and then, as a section each, the help of
# every command the overview lists, as preformatted text.
cmake_minimum_required(VERSION 3.22)

function(help_text out)
  execute_process(COMMAND ${CLI} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} --help failed: ${status}")
  endif()
  # roff: a backslash is written \e, a minus \-, and a line may not start with a control character.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help_text(overview)
# The overview lists a command as two blanks, its name, two blanks and its summary.
string(REGEX MATCHALL "\n  [a-z]+  " commands "${overview}")
if(NOT commands)
  message(FATAL_ERROR "${CLI} --help lists no commands")
endif()

set(page [[.TH KESTRUM\-CLI 1 "" "Kestrum @VERSION@" "User Commands"
.SH NAME
kestrum\-cli \- Kestrum's arithmetic workbench and expression compiler without a window
.SH DESCRIPTION
.B kestrum\-cli
generates, solves and saves arithmetic exercises as the Kestrum window does, and shows each
stage of Kestrum's expression compiler.
.PP
.nf
@overview@.fi
.SH COMMANDS
]])
string(CONFIGURE "${page}" page @ONLY)
foreach(match IN LISTS commands)
  string(STRIP "${match}" command)
  help_text(help ${command})
  string(APPEND page ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND page [[.SH FILES
.TP
.I /usr/share/kestrum/使用说明.txt
the user guide of the Kestrum window, in Chinese (GBK text)
]])

set(roff "${OUTPUT}.roff")
file(WRITE "${roff}" "${page}")
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${roff}" FORMAT raw COMPRESSION GZip)
file(REMOVE "${roff}")
