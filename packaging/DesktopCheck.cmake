# desktop-file-validate on the desktop entry: cmake -DENTRY=<file> -DSKIP=<status> -P ...
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message("desktop-file-validate is not installed (package desktop-file-utils): check skipped")
  cmake_language(EXIT ${SKIP})
endif()
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
# It reports hints and warnings on a valid entry; any output at all is a fault here.
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY}: exit ${rc}\n${out}")
endif()
