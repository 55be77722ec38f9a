# Imported targets for the static libraries of the dependency cache.
if(WIN32)
  set(KESTROVE_PREFIX ${KESTROVE_DEPS}/windows)
else()
  set(KESTROVE_PREFIX ${KESTROVE_DEPS}/host)
endif()

function(kestrove_import name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION ${KESTROVE_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${KESTROVE_PREFIX}/include)
  if(ARGN)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

find_package(Threads REQUIRED)
kestrove_import(dep_zlib libz.a)
kestrove_import(dep_jpeg libjpeg.a)
kestrove_import(dep_webp libwebp.a Threads::Threads)
kestrove_import(dep_webpmux libwebpmux.a dep_webp)
kestrove_import(dep_webpdemux libwebpdemux.a dep_webp)
kestrove_import(dep_aom libaom.a Threads::Threads)
kestrove_import(dep_avif libavif.a dep_aom)
