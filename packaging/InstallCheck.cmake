# Installs the build into a fresh DESTDIR and runs what was installed there:
#   cmake -DBUILD_DIR=<build> -DDEST=<empty folder to use> -DGUI=<0|1> -DGUIDE=<0|1>
#         -P InstallCheck.cmake
# ovtool reads the installed template scenario, and the installed editor starts with no
# game folder named in its environment and must find the installed game data by itself.

function(fail what)
  message(FATAL_ERROR "${what}\n(the installed tree is left in ${DEST})")
endfunction()

function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    fail("${shown}: exit ${rc}\n${text}${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${DEST})
run(ignored ${CMAKE_COMMAND} -E env DESTDIR=${DEST} ${CMAKE_COMMAND} --install ${BUILD_DIR}
    --prefix /usr)
set(usr ${DEST}/usr)
set(data ${usr}/share/ostrovan)

set(expected bin/ovtool share/ostrovan/TemplateScenario.zqm share/man/man1/ovtool.1
    share/doc/ostrovan/changelog share/doc/ostrovan/copyright)
foreach(sheet ZQMTerrain ZQMUnits ZQMWeapons ZQMUnitPortraits)
  list(APPEND expected share/ostrovan/OriginalFiles/${sheet}.bmp)
endforeach()
if(GUI)
  list(APPEND expected bin/ostrovan lib/ostrovan/ovtool-render share/applications/ostrovan.desktop
       share/mime/packages/ostrovan.xml share/man/man1/ostrovan.1)
endif()
if(GUIDE)
  list(APPEND expected share/doc/ostrovan/guide/index.html share/doc/ostrovan/guide/guide.css
       share/doc/ostrovan/guide/pictures/main.png)
endif()
# ovtool's drawing helper is no command of its own: it stays out of the PATH.
if(EXISTS ${usr}/bin/ovtool-render)
  fail("installed in the PATH: /usr/bin/ovtool-render")
endif()
foreach(f ${expected})
  if(NOT EXISTS ${usr}/${f} AND NOT EXISTS ${usr}/${f}.gz)
    fail("not installed: /usr/${f}")
  endif()
endforeach()

# The icons: a PNG of each theme size, as large as its folder says.
if(GUI)
  foreach(size 16 32 48 64 128 256)
    set(icon ${usr}/share/icons/hicolor/${size}x${size}/apps/ostrovan.png)
    if(NOT EXISTS ${icon})
      fail("not installed: ${icon}")
    endif()
    file(READ ${icon} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 32 8 w)
    string(SUBSTRING "${head}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT head MATCHES "^89504e47" OR NOT w EQUAL size OR NOT h EQUAL size)
      fail("${icon} is not a ${size} x ${size} PNG (${w} x ${h})")
    endif()
  endforeach()
endif()

# The installed ovtool on the installed template scenario.
run(ignored ${usr}/bin/ovtool check ${data}/TemplateScenario.zqm)
run(dump ${usr}/bin/ovtool dump ${data}/TemplateScenario.zqm)
string(JSON weapon0 GET "${dump}" weapons 0 name)
string(JSON width GET "${dump}" fieldWidth)
string(JSON height GET "${dump}" fieldHeight)
if(NOT GUI)
  file(REMOVE_RECURSE ${DEST})
  return()
endif()

# The installed "ovtool render" draws the installed template scenario from the installed
# sheets: a PNG of the used field at the default zoom, 25 pixels a square.
set(picture ${DEST}/template.png)
run(ignored ${CMAKE_COMMAND} -E env --unset=OV_GAME_FOLDER ${usr}/bin/ovtool render
    ${data}/TemplateScenario.zqm ${picture})
file(READ ${picture} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 32 8 pw)
string(SUBSTRING "${head}" 40 8 ph)
math(EXPR pw "0x${pw}")
math(EXPR ph "0x${ph}")
math(EXPR want_w "${width} * 25")
math(EXPR want_h "${height} * 25")
if(NOT head MATCHES "^89504e47" OR NOT pw EQUAL want_w OR NOT ph EQUAL want_h)
  fail("the installed ovtool render wrote a ${pw} x ${ph} picture, not ${want_w} x ${want_h}")
endif()

# The installed terrain sheet is swapped for a sheet of another size, so the editor's terrain
# sheet shows whether it was this one (rather than one from the build folder) that it read.
file(READ ${data}/OriginalFiles/ZQMWeapons.bmp head LIMIT 26 HEX)
string(SUBSTRING "${head}" 36 8 w)
string(SUBSTRING "${head}" 44 8 h)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" w "${w}")
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" h "${h}")
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
file(COPY_FILE ${data}/OriginalFiles/ZQMWeapons.bmp ${data}/OriginalFiles/ZQMTerrain.bmp)

# No OV_GAME_FOLDER; a settings folder of its own, so the user's recent files stay as they are.
run(report ${CMAKE_COMMAND} -E env --unset=OV_GAME_FOLDER QT_QPA_PLATFORM=offscreen
    XDG_CONFIG_HOME=${DEST}/config ${usr}/bin/ostrovan --startup-report)
file(REAL_PATH ${data} real_data)
foreach(want
    "game folder: ${real_data}"
    "opened scenario: "  # a template is not an opened scenario
    "field: ${width} x ${height}"
    "weapon 0: ${weapon0}"
    "ZQMTerrain.bmp: ${w} x ${h}")
  string(FIND "${report}" "${want}\n" at)
  if(at EQUAL -1)
    fail("the installed editor did not report \"${want}\"; it said:\n${report}")
  endif()
endforeach()
# The installed editor finds the installed user guide.
if(GUIDE)
  file(REAL_PATH ${usr}/share/doc/ostrovan/guide real_guide)
  string(FIND "${report}" "user guide: ${real_guide}\n" at)
  if(at EQUAL -1)
    fail("the installed editor did not find the installed guide; it said:\n${report}")
  endif()
endif()
if(weapon0 MATCHES "^EmptyWeaponSlot")
  fail("the installed template scenario has no weapons of its own")
endif()
file(REMOVE_RECURSE ${DEST})
