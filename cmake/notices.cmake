cmake_minimum_required(VERSION 3.25)
# Joins the licence texts of every source built into the program and ffmpeg.exe, and of the
# compiler's runtime linked into it, into one file with a heading per component. SOURCE_OFFER,
# written by the ffmpeg build, names the exact sources and configuration of ffmpeg.exe, which
# the LGPL asks to be given with it.
set(text "Kestrove includes the following third-party software.\n")
set(runtime_notices
  "MinGW-w64 runtime and winpthreads|/usr/share/doc/mingw-w64-common/copyright"
  "GCC runtime libraries (libgcc, libstdc++)|/usr/share/doc/gcc-mingw-w64-base/copyright")

file(GLOB packages LIST_DIRECTORIES true ${LICENCES}/*)
# A second folder, optional, holds the licences of what ffmpeg.exe carries.
if(EXTRA_LICENCES)
  file(GLOB extra LIST_DIRECTORIES true ${EXTRA_LICENCES}/*)
  list(APPEND packages ${extra})
endif()
list(SORT packages)
foreach(dir IN LISTS packages)
  get_filename_component(name ${dir} NAME)
  file(READ ${dir}/version version)
  string(STRIP "${version}" version)
  string(APPEND text "\n\n==============================================================================\n"
                     "${name} ${version}\n"
                     "==============================================================================\n")
  file(GLOB files ${dir}/*)
  list(SORT files)
  foreach(f IN LISTS files)
    get_filename_component(fname ${f} NAME)
    if(NOT fname STREQUAL "version")
      file(READ ${f} body)
      string(APPEND text "\n--- ${fname} ---\n\n${body}")
    endif()
  endforeach()
endforeach()

if(SOURCE_OFFER)
  file(READ ${SOURCE_OFFER} offer)
  # The recorded line is shell-quoted; commas need no escape for a reader.
  string(REPLACE "\\," "," offer "${offer}")
  string(APPEND text "\n\n==============================================================================\n"
                     "Source code of ffmpeg.exe\n"
                     "==============================================================================\n\n${offer}")
endif()

foreach(entry IN LISTS runtime_notices)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  if(EXISTS ${path})
    file(READ ${path} body)
    string(APPEND text "\n\n==============================================================================\n"
                       "${name}\n"
                       "==============================================================================\n\n${body}")
  endif()
endforeach()

file(WRITE ${OUTPUT} "${text}")
