# The shown texts' catalogues: the build extracts the message template (po/lathervale.pot in the
# build folder) from the sources and scene files, and compiles each po/LANG.po into
# assets/locale/LANG.mo beside the game. A .po with an error fails the build, msgfmt naming its
# line. docs/i18n.md says how to add a message or a language.
find_program(LV_MSGFMT msgfmt REQUIRED)
find_program(LV_XGETTEXT xgettext REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS LV_LANGUAGES REGEX "^[^#]")
set(LV_LANGUAGES ${LV_LANGUAGES} CACHE INTERNAL "languages with a catalogue")
set(LV_POT ${CMAKE_BINARY_DIR}/po/lathervale.pot)
file(GLOB_RECURSE LV_MESSAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)
add_custom_command(OUTPUT ${LV_POT}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/i18n/extract-messages
    --root ${CMAKE_SOURCE_DIR} --out ${LV_POT}
  DEPENDS ${LV_MESSAGE_SOURCES} ${CMAKE_SOURCE_DIR}/scripts/i18n/extract-messages
  COMMENT "Extracting the shown texts into lathervale.pot" VERBATIM)

set(LV_LOCALE_DIR ${CMAKE_BINARY_DIR}/assets/locale)
set(LV_CATALOGUES)
foreach(lang IN LISTS LV_LANGUAGES)
  set(mo ${LV_LOCALE_DIR}/${lang}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_LOCALE_DIR}
    COMMAND ${LV_MSGFMT} --check --output-file=${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue" VERBATIM)
  list(APPEND LV_CATALOGUES ${mo})
endforeach()
add_custom_target(lv_catalogues ALL DEPENDS ${LV_POT} ${LV_CATALOGUES})
if(TARGET lv_assets)
  # The copy of assets/ leaves locale/ alone (cmake/SyncAssets.cmake); build it first all the same.
  add_dependencies(lv_catalogues lv_assets)
endif()
add_dependencies(lathervale lv_catalogues)
if(NOT ANDROID)
  install(FILES ${LV_CATALOGUES} DESTINATION ${CMAKE_INSTALL_DATADIR}/lathervale/locale)
endif()
