# The two ways Orvane is handed out, both built with the program:
#   orvane-setup-VERSION.exe  the installer (NSIS's makensis, Debian "nsis")
#   orvane-VERSION.zip        the portable zip
# each holding orvane.exe (without its debug sections), its licence
# LICENSE.txt, the notices of the libraries linked into it
# THIRD-PARTY-NOTICES.txt and, once it is built, its help OrvaneBg.chm.
# Included from the Windows part of CMakeLists.txt, after the program's and
# the help's targets.

set(orvane_help_target orvane-help)
set(orvane_help_file ${CMAKE_CURRENT_BINARY_DIR}/OrvaneBg.chm)

# The program handed out carries no debug sections: release/orvane.exe,
# stripped, names its debug information kept beside it in
# release/orvane.exe.debug (GNU debug link), where gdb finds it for a crash
# analysis. The zip is packed from that folder, without the debug file.
find_program(ORVANE_OBJCOPY NAMES x86_64-w64-mingw32-objcopy REQUIRED)
set(orvane_release_dir ${CMAKE_CURRENT_BINARY_DIR}/release)
set(orvane_release_program ${orvane_release_dir}/orvane.exe)
set(orvane_release_debug ${orvane_release_dir}/orvane.exe.debug)
# Signed after stripping, when a certificate is given: see signing.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/signing.cmake)
add_custom_command(
  OUTPUT ${orvane_release_program} ${orvane_release_debug}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_release_dir}
  COMMAND ${ORVANE_OBJCOPY} --only-keep-debug $<TARGET_FILE:orvane> ${orvane_release_debug}
  COMMAND ${ORVANE_OBJCOPY} --strip-all --add-gnu-debuglink=${orvane_release_debug} $<TARGET_FILE:orvane>
          ${orvane_release_program}
  ${orvane_sign_release_program}
  DEPENDS orvane ${orvane_sign_depends}
  COMMENT "Stripping orvane.exe, its debug information kept in orvane.exe.debug" VERBATIM)
# One target makes it, before the zip and the installer take it: two makes
# of it at once would strip and sign the same file together.
add_custom_target(orvane-release-program DEPENDS ${orvane_release_program} ${orvane_release_debug})

# The licence, named .txt for Windows to open it, and the notices, written
# from what the cross-build scripts kept of the libraries' own sources.
set(orvane_release_license ${orvane_release_dir}/LICENSE.txt)
set(orvane_release_notices ${orvane_release_dir}/THIRD-PARTY-NOTICES.txt)
add_custom_command(
  OUTPUT ${orvane_release_license}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_release_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${orvane_release_license}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE VERBATIM)
set(orvane_notices_script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/third-party-notices.sh)
# -static puts the mingw-w64 runtime and winpthreads into orvane.exe too.
set(ORVANE_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright
    CACHE FILEPATH "Debian's copyright file of the mingw-w64 runtime orvane.exe is linked with")
file(GLOB orvane_kept_notices ${ORVANE_JPEG_PREFIX}/share/notices/* ${ORVANE_THIRD_PARTY_DIR}/*-mingw/share/notices/*)
add_custom_command(
  OUTPUT ${orvane_release_notices}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_release_dir}
  COMMAND bash ${orvane_notices_script} ${orvane_release_notices} ${ORVANE_JPEG_PREFIX} ${ORVANE_THIRD_PARTY_DIR}
          ${ORVANE_MINGW_COPYRIGHT}
  DEPENDS ${orvane_notices_script} ${orvane_kept_notices} ${ORVANE_MINGW_COPYRIGHT} $<TARGET_FILE:orvane>
  COMMENT "Writing THIRD-PARTY-NOTICES.txt from the libraries linked into orvane.exe" VERBATIM)
# Made by one target, as the program is: the zip and the installer would
# write them together.
add_custom_target(orvane-release-notices DEPENDS ${orvane_release_license} ${orvane_release_notices})

# Names in the zip are those beside each other in the release folder.
set(orvane_package_files orvane.exe LICENSE.txt THIRD-PARTY-NOTICES.txt)
set(orvane_package_depends ${orvane_release_program} ${orvane_release_license} ${orvane_release_notices})
set(orvane_installer_help_option)
if(TARGET ${orvane_help_target} OR EXISTS ${orvane_help_file})
  set(orvane_release_help ${orvane_release_dir}/OrvaneBg.chm)
  set(orvane_help_depends ${orvane_help_file})
  if(TARGET ${orvane_help_target})
    list(APPEND orvane_help_depends ${orvane_help_target})
  endif()
  add_custom_command(
    OUTPUT ${orvane_release_help}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_release_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${orvane_help_file} ${orvane_release_help}
    DEPENDS ${orvane_help_depends} VERBATIM)
  list(APPEND orvane_package_files OrvaneBg.chm)
  list(APPEND orvane_package_depends ${orvane_release_help})
  set(orvane_installer_help_option -DHELP=${orvane_release_help})
else()
  message(STATUS "Packaging Orvane without its help: ${orvane_help_file} is not built here")
endif()

set(orvane_zip ${CMAKE_CURRENT_BINARY_DIR}/orvane-${PROJECT_VERSION}.zip)
add_custom_command(
  OUTPUT ${orvane_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${orvane_zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${orvane_zip} --format=zip ${orvane_package_files}
  WORKING_DIRECTORY ${orvane_release_dir}
  DEPENDS ${orvane_package_depends}
  COMMENT "Packing orvane-${PROJECT_VERSION}.zip" VERBATIM)
add_custom_target(orvane-zip ALL DEPENDS ${orvane_zip})
add_dependencies(orvane-zip orvane-release-program orvane-release-notices)

find_program(ORVANE_MAKENSIS makensis)
if(NOT ORVANE_MAKENSIS)
  message(WARNING "makensis not found (Debian package nsis, see scripts/setup.sh): no installer")
  return()
endif()
set(orvane_installer ${CMAKE_CURRENT_BINARY_DIR}/orvane-setup-${PROJECT_VERSION}.exe)
set(orvane_installer_script ${CMAKE_CURRENT_SOURCE_DIR}/installer/orvane.nsi)
# -WX: a warning, such as a text missing in one of the languages, fails the build.
add_custom_command(
  OUTPUT ${orvane_installer}
  COMMAND ${orvane_sign_environment} ${ORVANE_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
          ${orvane_installer_sign_option}
          -DVERSION=${PROJECT_VERSION}
          -DPROGRAM=${orvane_release_program}
          -DLICENSE=${orvane_release_license}
          -DNOTICES=${orvane_release_notices}
          ${orvane_installer_help_option}
          -DICON=${orvane_resource_dir}/orvane.ico
          -DOUTFILE=${orvane_installer}
          ${orvane_installer_script}
  DEPENDS ${orvane_package_depends} ${orvane_installer_script} ${CMAKE_CURRENT_SOURCE_DIR}/installer/strings.nsh
          ${CMAKE_CURRENT_SOURCE_DIR}/installer/shell_start.nsh
          ${orvane_sign_depends}
  COMMENT "Building the installer orvane-setup-${PROJECT_VERSION}.exe" VERBATIM)
add_custom_target(orvane-installer ALL DEPENDS ${orvane_installer})
add_dependencies(orvane-installer orvane-release-program orvane-release-notices)
