# Writes the user guide's HTML pages:
#   cmake -DCMARK=<cmark-gfm> -DSOURCE=<docs/guide> -DPAGES=<a,b,...> -DPICTURES=<screenshots>
#         -DOUT=<folder> -DVERSION=<x.y> -P BuildGuide.cmake
# Each page's Markdown goes through cmark-gfm with tables; links to another page's .md become
# links to its .html, and the pictures a page shows (pictures/NAME.png) are copied from the
# screenshots ov_screenshots took. A page that shows a picture the program does not take is
# an error.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" PAGES "${PAGES}")

function(html_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The title of every page: its first line, a level-one heading.
foreach(page ${PAGES})
  file(STRINGS ${SOURCE}/${page}.md first LIMIT_COUNT 1)
  if(NOT first MATCHES "^# (.+)$")
    message(FATAL_ERROR "${page}.md does not begin with a title line (# Title)")
  endif()
  html_escape(title_${page} "${CMAKE_MATCH_1}")
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/pictures)
file(READ ${SOURCE}/template.html template)
set(shown)
foreach(page ${PAGES})
  execute_process(COMMAND ${CMARK} --to html --extension table ${SOURCE}/${page}.md
                  RESULT_VARIABLE rc OUTPUT_VARIABLE body ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmark failed on ${page}.md: ${err}")
  endif()
  string(REGEX REPLACE "href=\"([a-z0-9-]+)\\.md\"" "href=\"\\1.html\"" body "${body}")
  string(REGEX REPLACE "href=\"([a-z0-9-]+)\\.md#" "href=\"\\1.html#" body "${body}")

  string(REGEX MATCHALL "src=\"pictures/[^\"]+\"" pictures "${body}")
  foreach(p ${pictures})
    string(REGEX REPLACE "^src=\"pictures/(.*)\"$" "\\1" name "${p}")
    if(NOT EXISTS ${PICTURES}/${name})
      message(FATAL_ERROR
              "${page}.md shows pictures/${name}, which scripts/ov screenshots does not take")
    endif()
    list(APPEND shown ${name})
  endforeach()

  set(nav "")
  foreach(other ${PAGES})
    if(other STREQUAL page)
      string(APPEND nav "<li class=\"here\"><a href=\"${other}.html\">${title_${other}}</a></li>\n")
    else()
      string(APPEND nav "<li><a href=\"${other}.html\">${title_${other}}</a></li>\n")
    endif()
  endforeach()

  set(html "${template}")
  string(REPLACE "@TITLE@" "${title_${page}}" html "${html}")
  string(REPLACE "@VERSION@" "${VERSION}" html "${html}")
  string(REPLACE "@NAV@" "${nav}" html "${html}")
  # The body last, so nothing in it is taken for a placeholder.
  string(REPLACE "@BODY@" "${body}" html "${html}")
  file(WRITE ${OUT}/${page}.html "${html}")
endforeach()

list(REMOVE_DUPLICATES shown)
foreach(name ${shown})
  file(COPY_FILE ${PICTURES}/${name} ${OUT}/pictures/${name})
endforeach()
file(COPY_FILE ${SOURCE}/guide.css ${OUT}/guide.css)
