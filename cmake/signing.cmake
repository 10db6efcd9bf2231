# Authenticode signatures on the files handed out, when a certificate is
# given: release/orvane.exe (after stripping, so that the signature covers
# its final bytes), a signed copy of orvane-compose.exe in release/, and the
# installer and the uninstaller it writes (makensis signs both through
# !finalize and !uninstfinalize). Without a certificate nothing is signed.
#
# Each setting is a cache variable, or else the environment variable of the
# same name when CMake configures:
#   ORVANE_SIGN_PFX            the PKCS#12 file of the certificate and its key
#   ORVANE_SIGN_PASSWORD_FILE  a file holding its password; only its name is
#                              kept here, and osslsigncode reads the file
#   ORVANE_SIGN_TIMESTAMP_URL  optional time-stamping server (RFC 3161)
#   ORVANE_SIGN_URL            optional web site the signature names
# scripts/sign-release.sh signs; included from packaging.cmake.

set(ORVANE_SIGN_PFX "" CACHE FILEPATH "PKCS#12 certificate that signs the released programs (empty: unsigned)")
set(ORVANE_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the password of ORVANE_SIGN_PFX")
set(ORVANE_SIGN_TIMESTAMP_URL "" CACHE STRING "Time-stamping server for the signatures (empty: none)")
set(ORVANE_SIGN_URL "" CACHE STRING "Web site the signatures name (empty: none)")

set(orvane_sign_settings PFX PASSWORD_FILE TIMESTAMP_URL URL)
foreach(setting IN LISTS orvane_sign_settings)
  set(orvane_sign_${setting} "${ORVANE_SIGN_${setting}}")
  if(orvane_sign_${setting} STREQUAL "" AND DEFINED ENV{ORVANE_SIGN_${setting}})
    set(orvane_sign_${setting} "$ENV{ORVANE_SIGN_${setting}}")
  endif()
endforeach()

# A change of these settings changes the commands below, whose outputs the
# build then makes again. A signed copy left by an earlier signed build goes.
set(orvane_sign_environment)
set(orvane_sign_release_program)
set(orvane_sign_depends)
set(orvane_installer_sign_option)
set(orvane_release_compose ${orvane_release_dir}/orvane-compose.exe)
if(orvane_sign_PFX STREQUAL "")
  file(REMOVE ${orvane_release_compose})
  return()
endif()

if(NOT EXISTS "${orvane_sign_PFX}" OR IS_DIRECTORY "${orvane_sign_PFX}")
  message(FATAL_ERROR "ORVANE_SIGN_PFX: no certificate file ${orvane_sign_PFX}")
endif()
if(orvane_sign_PASSWORD_FILE STREQUAL "")
  message(FATAL_ERROR "ORVANE_SIGN_PFX is given without ORVANE_SIGN_PASSWORD_FILE, the file holding its password")
endif()
if(NOT EXISTS "${orvane_sign_PASSWORD_FILE}" OR IS_DIRECTORY "${orvane_sign_PASSWORD_FILE}")
  message(FATAL_ERROR "ORVANE_SIGN_PASSWORD_FILE: no password file ${orvane_sign_PASSWORD_FILE}")
endif()
find_program(ORVANE_OSSLSIGNCODE osslsigncode)
if(NOT ORVANE_OSSLSIGNCODE)
  message(FATAL_ERROR "ORVANE_SIGN_PFX is given but osslsigncode is missing (Debian package osslsigncode, see scripts/setup.sh)")
endif()
message(STATUS "Signing the released programs with ${orvane_sign_PFX}")

set(orvane_sign_script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/sign-release.sh)
set(orvane_sign_environment ${CMAKE_COMMAND} -E env
    ORVANE_SIGN_PFX=${orvane_sign_PFX}
    ORVANE_SIGN_PASSWORD_FILE=${orvane_sign_PASSWORD_FILE}
    ORVANE_SIGN_TIMESTAMP_URL=${orvane_sign_TIMESTAMP_URL}
    ORVANE_SIGN_URL=${orvane_sign_URL})
set(orvane_sign_release_program COMMAND ${orvane_sign_environment} ${orvane_sign_script} ${orvane_release_program})
set(orvane_sign_depends ${orvane_sign_script} ${orvane_sign_PFX})
set(orvane_installer_sign_option -DSIGN=${orvane_sign_script})

add_custom_command(
  OUTPUT ${orvane_release_compose}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_release_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:orvane-compose> ${orvane_release_compose}
  COMMAND ${orvane_sign_environment} ${orvane_sign_script} ${orvane_release_compose}
  DEPENDS orvane-compose ${orvane_sign_depends}
  COMMENT "Signing a copy of orvane-compose.exe" VERBATIM)
add_custom_target(orvane-compose-signed ALL DEPENDS ${orvane_release_compose})
