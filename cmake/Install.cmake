# Install rules for a Linux desktop: the game in games/, its assets in share/lathervale/ (where
# the game looks for them from games/, src/engine/core/assets.cpp), the menu entry, the icon in the
# hicolor theme, the AppStream metainfo, the man page and the copyright notice.
if(ANDROID)
  return()
endif()
include(GNUInstallDirs)
set(LV_APP_ID org.lathervale.Lathervale)
set(LV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(LV_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The debian/ source package carries the same changelog and copyright (Debian wants them as
# files there, not links).
foreach(file changelog copyright)
  file(READ ${LV_PACKAGING_DIR}/${file} LV_PACKAGING_TEXT)
  file(READ ${CMAKE_SOURCE_DIR}/debian/${file} LV_DEBIAN_TEXT)
  if(NOT LV_PACKAGING_TEXT STREQUAL LV_DEBIAN_TEXT)
    message(FATAL_ERROR "debian/${file} differs from packaging/${file}: copy it over")
  endif()
endforeach()

# packaging/changelog's newest entry is the release: its version must be the project's, and its
# day dates the metainfo and the man page.
file(STRINGS ${LV_PACKAGING_DIR}/changelog LV_CHANGELOG_TOP LIMIT_COUNT 1)
file(STRINGS ${LV_PACKAGING_DIR}/changelog LV_CHANGELOG_SIGNED REGEX "^ -- ")
list(GET LV_CHANGELOG_SIGNED 0 LV_CHANGELOG_SIGNED)
if(NOT LV_CHANGELOG_TOP MATCHES "^lathervale \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: "
    "add one for it")
endif()
if(NOT LV_CHANGELOG_SIGNED MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "packaging/changelog: no date in '${LV_CHANGELOG_SIGNED}'")
endif()
set(LV_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND LV_MONTHS ${CMAKE_MATCH_2} LV_MONTH)
math(EXPR LV_MONTH "${LV_MONTH} + 1" OUTPUT_FORMAT DECIMAL)
if(LV_MONTH LESS 10)
  set(LV_MONTH 0${LV_MONTH})
endif()
set(LV_RELEASE_DATE ${CMAKE_MATCH_3}-${LV_MONTH}-${CMAKE_MATCH_1})

# The game's font is DejaVu's: where Debian's fonts-dejavu-core has it, the install links to that
# file instead of carrying a second copy (and the package depends on it).
set(LV_DEBIAN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(EXISTS ${LV_DEBIAN_FONT})
  set(LV_SYSTEM_FONT ON)
else()
  set(LV_SYSTEM_FONT OFF)
endif()
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "the game finds its assets in ../share/lathervale from games/; "
    "CMAKE_INSTALL_DATADIR must stay 'share', not '${CMAKE_INSTALL_DATADIR}'")
endif()
configure_file(${LV_PACKAGING_DIR}/${LV_APP_ID}.metainfo.xml.in
  ${LV_PACKAGING_OUT}/english/${LV_APP_ID}.metainfo.xml @ONLY)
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
# The man page and the changelog are installed compressed, without a time stamp in the header.
set(LV_MAN_GZ ${LV_PACKAGING_OUT}/lathervale.6.gz)
set(LV_CHANGELOG_GZ ${LV_PACKAGING_OUT}/changelog.gz)
if(LV_GZIP)
  add_custom_command(OUTPUT ${LV_MAN_GZ}
    COMMAND ${LV_GZIP} -9 -n -c ${LV_PACKAGING_OUT}/lathervale.6 > ${LV_MAN_GZ}
    DEPENDS ${LV_PACKAGING_OUT}/lathervale.6)
  add_custom_command(OUTPUT ${LV_CHANGELOG_GZ}
    COMMAND ${LV_GZIP} -9 -n -c ${LV_PACKAGING_DIR}/changelog > ${LV_CHANGELOG_GZ}
    DEPENDS ${LV_PACKAGING_DIR}/changelog)
  list(APPEND LV_PACKAGING_FILES ${LV_MAN_GZ} ${LV_CHANGELOG_GZ})
endif()
# The menu entry and the metainfo with their translations (packaging/po/LANG.po, the languages
# of packaging/po/LINGUAS; docs/i18n.md).
find_program(LV_MSGFMT msgfmt REQUIRED)
file(GLOB LV_PACKAGING_PO CONFIGURE_DEPENDS ${LV_PACKAGING_DIR}/po/*.po)
set(LV_DESKTOP ${LV_PACKAGING_OUT}/${LV_APP_ID}.desktop)
set(LV_METAINFO ${LV_PACKAGING_OUT}/${LV_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${LV_DESKTOP}
  COMMAND ${LV_MSGFMT} --desktop --template=${LV_PACKAGING_DIR}/${LV_APP_ID}.desktop
    -d ${LV_PACKAGING_DIR}/po -o ${LV_DESKTOP}
  DEPENDS ${LV_PACKAGING_DIR}/${LV_APP_ID}.desktop ${LV_PACKAGING_PO}
    ${LV_PACKAGING_DIR}/po/LINGUAS VERBATIM)
add_custom_command(OUTPUT ${LV_METAINFO}
  COMMAND ${LV_MSGFMT} --xml --template=${LV_PACKAGING_OUT}/english/${LV_APP_ID}.metainfo.xml
    -d ${LV_PACKAGING_DIR}/po -o ${LV_METAINFO}
  DEPENDS ${LV_PACKAGING_OUT}/english/${LV_APP_ID}.metainfo.xml ${LV_PACKAGING_PO}
    ${LV_PACKAGING_DIR}/po/LINGUAS VERBATIM)
list(APPEND LV_PACKAGING_FILES ${LV_DESKTOP} ${LV_METAINFO})
add_custom_target(lv_packaging_files ALL DEPENDS ${LV_PACKAGING_FILES})
if(NOT LV_RSVG_CONVERT OR NOT LV_GZIP)
  message(WARNING "rsvg-convert or gzip is missing (scripts/install-deps installs them): "
    "the game builds, but cannot be installed")
  install(CODE "message(FATAL_ERROR \"rsvg-convert or gzip was missing when the build was "
    "configured: install them (scripts/install-deps) and configure again\")")
endif()

install(TARGETS lathervale RUNTIME DESTINATION games)
# The sprite manifest and the sound notes are for the game's developers.
set(LV_ASSET_EXCLUDES PATTERN "*.md" EXCLUDE)
if(LV_SYSTEM_FONT)
  list(APPEND LV_ASSET_EXCLUDES PATTERN "DejaVuSans-Bold.ttf" EXCLUDE)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lathervale
  ${LV_ASSET_EXCLUDES})
if(LV_SYSTEM_FONT)
  # Relative below /usr (Debian's rule for links within one top folder), else absolute.
  install(CODE "
    set(font \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lathervale/fonts/DejaVuSans-Bold.ttf\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(target ../../fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    else()
      set(target ${LV_DEBIAN_FONT})
    endif()
    file(REMOVE \"\${font}\")
    file(CREATE_LINK \"\${target}\" \"\${font}\" SYMBOLIC)
    message(STATUS \"Installing: \${font} -> \${target}\")")
endif()
install(FILES ${LV_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${LV_APP_ID}.svg)
install(FILES ${LV_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LV_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LV_PACKAGING_DIR}/copyright ${LV_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Both packages (debian/ and CPack's) carry the same overrides, each with its reason.
install(FILES ${LV_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME lathervale)
