# The distribution folder: kestrove.exe, ffmpeg.exe and THIRD-PARTY-NOTICES.txt side by side.
set(KESTROVE_DIST ${CMAKE_BINARY_DIR}/dist)
set(KESTROVE_FFMPEG "" CACHE PATH "ffmpeg.exe build made by scripts/ffmpeg.sh")
if(NOT EXISTS ${KESTROVE_FFMPEG}/ffmpeg.exe)
  message(FATAL_ERROR "Set KESTROVE_FFMPEG to the folder printed by scripts/ffmpeg.sh")
endif()

if(NOT EXISTS ${KESTROVE_FFMPEG}/source.txt)
  message(FATAL_ERROR "${KESTROVE_FFMPEG} has no source.txt: run scripts/ffmpeg.sh for the current recipe")
endif()
file(GLOB_RECURSE KESTROVE_LICENCE_FILES CONFIGURE_DEPENDS ${KESTROVE_DEPS}/licenses/* ${KESTROVE_FFMPEG}/licenses/*)
add_custom_command(
  OUTPUT ${KESTROVE_DIST}/THIRD-PARTY-NOTICES.txt
  COMMAND ${CMAKE_COMMAND} -DLICENCES=${KESTROVE_DEPS}/licenses
          -DEXTRA_LICENCES=${KESTROVE_FFMPEG}/licenses
          -DSOURCE_OFFER=${KESTROVE_FFMPEG}/source.txt
          -DOUTPUT=${KESTROVE_DIST}/THIRD-PARTY-NOTICES.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/notices.cmake
  DEPENDS ${KESTROVE_LICENCE_FILES} ${KESTROVE_FFMPEG}/source.txt ${CMAKE_SOURCE_DIR}/cmake/notices.cmake
  COMMENT "Assembling THIRD-PARTY-NOTICES.txt")
add_custom_command(
  OUTPUT ${KESTROVE_DIST}/ffmpeg.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTROVE_FFMPEG}/ffmpeg.exe ${KESTROVE_DIST}/ffmpeg.exe
  DEPENDS ${KESTROVE_FFMPEG}/ffmpeg.exe
  COMMENT "Copying ffmpeg.exe")
add_custom_target(notices ALL DEPENDS ${KESTROVE_DIST}/THIRD-PARTY-NOTICES.txt ${KESTROVE_DIST}/ffmpeg.exe)

# What scripts/run.sh builds before it starts the program: the program and what lies beside
# it, none of the tests or tools.
add_custom_target(program)
add_dependencies(program kestrove notices)
