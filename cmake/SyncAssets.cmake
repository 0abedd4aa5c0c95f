# cmake -DSRC=DIR -DDST=DIR -P SyncAssets.cmake: makes DST a copy of SRC, copying only files
# that changed and removing the ones SRC no longer has. DST/locale/ holds the catalogues the build
# compiles there (cmake/Locale.cmake), so it is left alone.
cmake_minimum_required(VERSION 3.22)
file(GLOB_RECURSE src_files RELATIVE ${SRC} ${SRC}/*)
if(IS_DIRECTORY ${DST})
  file(GLOB_RECURSE dst_files RELATIVE ${DST} ${DST}/*)
  foreach(f IN LISTS dst_files)
    if(NOT f IN_LIST src_files AND NOT f MATCHES "^locale/")
      file(REMOVE ${DST}/${f})
    endif()
  endforeach()
endif()
foreach(f IN LISTS src_files)
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
endforeach()
