# Takes the pictures of the editor's windows the guide shows, offscreen:
#   cmake -DPROGRAM=<ov_screenshots> -DGAME=<game folder> -DOUT=<folder> -P TakePictures.cmake
# The offscreen platform's chatter is kept back unless the program fails.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(
  # In a sanitizer build a leak at exit would fail the build; the pictures do not mind it.
  COMMAND ${CMAKE_COMMAND} -E env OV_GAME_FOLDER=${GAME} QT_QPA_PLATFORM=offscreen
          ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ov_screenshots failed (${rc}):\n${out}${err}")
endif()
file(TOUCH ${OUT}/taken)
