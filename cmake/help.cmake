# The program's help, OrvaneBg.chm beside orvane.exe, compiled by chmcmd
# (Debian package fp-utils) from the pages of docs/help. Included from the
# Windows part of CMakeLists.txt once the program's target exists, before
# the packages that carry the help.
#
# chmcmd reads the table of contents from its working directory and writes
# the .chm there: it runs in a copy of docs/help.

find_program(ORVANE_CHMCMD chmcmd REQUIRED)
file(GLOB orvane_help_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/help/*)
set(orvane_help_staging ${CMAKE_CURRENT_BINARY_DIR}/help)
set(orvane_help_file ${CMAKE_CURRENT_BINARY_DIR}/OrvaneBg.chm)
add_custom_command(
  OUTPUT ${orvane_help_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${orvane_help_staging}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/help ${orvane_help_staging}
  COMMAND ${CMAKE_COMMAND} -E chdir ${orvane_help_staging} ${ORVANE_CHMCMD} --no-html-scan OrvaneBg.hhp
  COMMAND ${CMAKE_COMMAND} -E copy ${orvane_help_staging}/OrvaneBg.chm ${orvane_help_file}
  DEPENDS ${orvane_help_sources}
  COMMENT "Compiling the help, OrvaneBg.chm"
  VERBATIM)
add_custom_target(orvane-help DEPENDS ${orvane_help_file})
add_dependencies(orvane orvane-help)
