# The file types parse and map each extension to its type: update-mime-database builds a
# database from the package alone in a folder of its own.
#   cmake -DXML=<package.xml> -DDEST=<folder to use> -DSKIP=<status> -P MimeCheck.cmake
find_program(UPDATE update-mime-database)
if(NOT UPDATE)
  message("update-mime-database is not installed (package shared-mime-info): check skipped")
  cmake_language(EXIT ${SKIP})
endif()
file(REMOVE_RECURSE ${DEST})
set(db ${DEST}/mime)
file(MAKE_DIRECTORY ${db}/packages)
file(COPY_FILE ${XML} ${db}/packages/ostrovan.xml)
# Named as a data folder, so the tool does not remark that no program would look there.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${DEST} ${UPDATE} ${db}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "update-mime-database: exit ${rc}\n${out}")
endif()
file(READ ${db}/globs2 globs)
file(READ ${db}/types types)
foreach(pair scenario:zqm weapons:wpn terrain:trr forces:frc battlefield:btt army:arm
             placement-a:pla placement-b:plb rules:rlz)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 kind)
  list(GET pair 1 ext)
  set(type application/x-kestrava-${kind})
  if(NOT globs MATCHES ":${type}:\\*\\.${ext}\n")
    message(FATAL_ERROR "*.${ext} is not ${type}:\n${globs}")
  endif()
  if(NOT types MATCHES "(^|\n)${type}\n")
    message(FATAL_ERROR "${type} is not among the types:\n${types}")
  endif()
  # Every type is named for the file manager.
  file(STRINGS ${db}/application/x-kestrava-${kind}.xml comment REGEX "<comment>Kestrava ")
  if(NOT comment)
    message(FATAL_ERROR "${type} has no name")
  endif()
endforeach()
file(REMOVE_RECURSE ${DEST})
