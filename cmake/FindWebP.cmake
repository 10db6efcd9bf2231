# Finds libwebp and its demux library (which reads animations frame by
# frame) and defines the imported targets WebP::webp and WebP::demux; with
# the mux library (which the tests' animation encoder needs), WebP::mux too.
find_path(WebP_INCLUDE_DIR webp/decode.h)
find_library(WebP_LIBRARY NAMES webp)
find_library(WebP_DEMUX_LIBRARY NAMES webpdemux)
find_library(WebP_MUX_LIBRARY NAMES webpmux)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(WebP REQUIRED_VARS WebP_LIBRARY WebP_DEMUX_LIBRARY WebP_INCLUDE_DIR)

if(WebP_FOUND AND NOT TARGET WebP::webp)
  add_library(WebP::webp UNKNOWN IMPORTED)
  set_target_properties(WebP::webp PROPERTIES IMPORTED_LOCATION "${WebP_LIBRARY}"
                                              INTERFACE_INCLUDE_DIRECTORIES "${WebP_INCLUDE_DIR}")
  add_library(WebP::demux UNKNOWN IMPORTED)
  set_target_properties(WebP::demux PROPERTIES IMPORTED_LOCATION "${WebP_DEMUX_LIBRARY}"
                                               INTERFACE_LINK_LIBRARIES WebP::webp)
  if(WebP_MUX_LIBRARY)
    add_library(WebP::mux UNKNOWN IMPORTED)
    set_target_properties(WebP::mux PROPERTIES IMPORTED_LOCATION "${WebP_MUX_LIBRARY}"
                                               INTERFACE_LINK_LIBRARIES WebP::webp)
  endif()
endif()
mark_as_advanced(WebP_INCLUDE_DIR WebP_LIBRARY WebP_DEMUX_LIBRARY WebP_MUX_LIBRARY)
