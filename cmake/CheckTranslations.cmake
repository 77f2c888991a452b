# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLRELEASE=... -DTS_FILES="a.ts;b.ts" -DOUT=dir -P CheckTranslations.cmake
# Fails unless lrelease reports every entry of every .ts file finished: no
# unfinished entry and no source text left untranslated.
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME_WE)
  execute_process(COMMAND ${LRELEASE} ${ts} -qm ${OUT}/${name}.qm
    OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "lrelease failed on ${ts}: ${errors}")
  endif()
  if(NOT report MATCHES "\\(([0-9]+) finished and 0 unfinished\\)" OR report MATCHES "untranslated")
    message(FATAL_ERROR "${ts} is not finished:\n${report}${errors}")
  endif()
  message(STATUS "${name}: ${CMAKE_MATCH_1} finished")
endforeach()
