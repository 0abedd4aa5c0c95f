# Install rules for a Linux desktop: the game in games/, its assets in share/lathervale/ (where
# the game looks for them from games/, src/platform/assets.cpp), the menu entry, the icon in the
# hicolor theme, the AppStream metainfo, the man page and the copyright notice.
if(ANDROID)
  return()
endif()
include(GNUInstallDirs)
# The day of the release named by the project's version (metainfo, man page); bump them together.
set(LV_RELEASE_DATE 2027-01-02)
set(LV_APP_ID org.lathervale.Lathervale)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "the game finds its assets in ../share/lathervale from games/; "
    "CMAKE_INSTALL_DATADIR must stay 'share', not '${CMAKE_INSTALL_DATADIR}'")
endif()
set(LV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(LV_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)

configure_file(${LV_PACKAGING_DIR}/${LV_APP_ID}.metainfo.xml.in
  ${LV_PACKAGING_OUT}/${LV_APP_ID}.metainfo.xml @ONLY)
configure_file(${LV_PACKAGING_DIR}/lathervale.6.in ${LV_PACKAGING_OUT}/lathervale.6 @ONLY)

# The icon at the hicolor theme's usual sizes, drawn from the game's own SVG.
set(LV_ICON_SVG ${LV_PACKAGING_DIR}/icons/lathervale.svg)
set(LV_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(LV_RSVG_CONVERT rsvg-convert)
find_program(LV_GZIP gzip)
set(LV_PACKAGING_FILES)
foreach(size IN LISTS LV_ICON_SIZES)
  set(png ${LV_PACKAGING_OUT}/icons/${size}/${LV_APP_ID}.png)
  if(LV_RSVG_CONVERT)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_PACKAGING_OUT}/icons/${size}
      COMMAND ${LV_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${LV_ICON_SVG}
      DEPENDS ${LV_ICON_SVG} VERBATIM)
    list(APPEND LV_PACKAGING_FILES ${png})
  endif()
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Man pages are installed compressed, without a time stamp in the gzip header.
set(LV_MAN_GZ ${LV_PACKAGING_OUT}/lathervale.6.gz)
if(LV_GZIP)
  add_custom_command(OUTPUT ${LV_MAN_GZ}
    COMMAND ${LV_GZIP} -9 -n -c ${LV_PACKAGING_OUT}/lathervale.6 > ${LV_MAN_GZ}
    DEPENDS ${LV_PACKAGING_OUT}/lathervale.6)
  list(APPEND LV_PACKAGING_FILES ${LV_MAN_GZ})
endif()
add_custom_target(lv_packaging_files ALL DEPENDS ${LV_PACKAGING_FILES})
if(NOT LV_RSVG_CONVERT OR NOT LV_GZIP)
  message(WARNING "rsvg-convert or gzip is missing (scripts/install-deps installs them): "
    "the game builds, but cannot be installed")
  install(CODE "message(FATAL_ERROR \"rsvg-convert or gzip was missing when the build was "
    "configured: install them (scripts/install-deps) and configure again\")")
endif()

install(TARGETS lathervale RUNTIME DESTINATION games)
# The sprite manifest and the sound notes are for the game's developers.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lathervale
  PATTERN "*.md" EXCLUDE)
install(FILES ${LV_PACKAGING_DIR}/${LV_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${LV_APP_ID}.svg)
install(FILES ${LV_PACKAGING_OUT}/${LV_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LV_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LV_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
