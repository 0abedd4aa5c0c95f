# The web edition (emcmake, scripts/web). The libraries come from the prefix scripts/web-libs
# builds from Debian's source packages, linked by path: emscripten's ports would download them.
# They are given the desktop's target names, so the engine's layers link the same way.
set(LV_WEB_PREFIX "" CACHE PATH "Prefix scripts/web-libs built the web libraries into")
if(NOT EXISTS "${LV_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "LV_WEB_PREFIX must name a prefix made by scripts/web-libs")
endif()

# libc++ 13 lacks <coroutine>, std::ranges::any_of and from_chars for doubles: stand-ins, found
# before the standard headers. Coroutines on wasm need tail calls.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/compat/web")
add_compile_options(-mtail-call -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fwasm-exceptions)

function(lv_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${A_LIBS})
    if(NOT EXISTS "${LV_WEB_PREFIX}/lib/${l}")
      message(FATAL_ERROR "${LV_WEB_PREFIX}/lib/${l} is missing: rebuild the prefix")
    endif()
    list(APPEND libs "${LV_WEB_PREFIX}/lib/${l}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

lv_web_library(PkgConfig::SDL2
  INCLUDES "${LV_WEB_PREFIX}/include/SDL2" "${LV_WEB_PREFIX}/include"
  LIBS libSDL2_ttf.a libharfbuzz.a libfreetype.a libSDL2_image.a libSDL2_mixer.a libSDL2.a)
lv_web_library(PkgConfig::SQLITE3 INCLUDES "${LV_WEB_PREFIX}/include" LIBS libsqlite3.a)
lv_web_library(box2d::box2d INCLUDES "${LV_WEB_PREFIX}/include" LIBS libbox2d.a)
lv_web_library(nlohmann_json::nlohmann_json INCLUDES "${LV_WEB_PREFIX}/include")
# tl::expected is headers only: the desktop's copy (libexpected-dev), alone in a folder of its
# own, since /usr/include would bring the desktop's C library along.
set(LV_TL_EXPECTED_HEADER /usr/include/tl/expected.hpp)
if(NOT EXISTS "${LV_TL_EXPECTED_HEADER}")
  message(FATAL_ERROR "${LV_TL_EXPECTED_HEADER} is missing: scripts/install-deps installs it")
endif()
file(COPY "${LV_TL_EXPECTED_HEADER}" DESTINATION "${CMAKE_BINARY_DIR}/web-include/tl")
lv_web_library(tl::expected INCLUDES "${CMAKE_BINARY_DIR}/web-include")
# The page's web requests go through the browser's fetch, and it has one thread.
lv_web_library(PkgConfig::CURL)
lv_web_library(Threads::Threads)

# Sources whose desktop form needs libcurl, a thread or a raw socket; their browser forms live
# in the layers' browser/ folders.
set(LV_DESKTOP_ONLY_SOURCES
  src/engine/core/run_loop.cpp
  src/engine/services/web_client.cpp
  src/engine/services/mail_sender.cpp
  src/engine/services/net/icmp_ping.cpp
  src/engine/services/net/interfaces.cpp
  src/engine/services/store_durability.cpp)
list(TRANSFORM LV_DESKTOP_ONLY_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/")

# What the page's module needs beyond the defaults: the browser's fetch, IndexedDB for the
# settings store, SDL's audio resume, the exit code of a driver run, and a heap that grows.
set(LV_WEB_LINK_OPTIONS
  -sFETCH=1 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sMIN_CHROME_VERSION=112
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,ENV]")
# SDL's sound needs these library functions; their '$' goes through a response file, which
# neither CMake nor Ninja escapes.
file(WRITE "${CMAKE_BINARY_DIR}/sdl-link.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
list(APPEND LV_WEB_LINK_OPTIONS "@${CMAKE_BINARY_DIR}/sdl-link.rsp")

# The page's module: lathervale.js, .wasm, and .data with the assets at /assets (sounds as Ogg
# Vorbis: scripts/web-assets). The page (packaging/web/) is our own: emscripten's HTML output is
# not used.
function(lv_web_app target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(web_assets "${CMAKE_BINARY_DIR}/web-assets")
  set(stamp "${CMAKE_BINARY_DIR}/web-assets.stamp")
  # The compiled catalogues (cmake/Locale.cmake) go with them: every language, as on the desktop.
  file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS langs REGEX "^[^#]")
  set(catalogues)
  foreach(lang IN LISTS langs)
    list(APPEND catalogues "${CMAKE_BINARY_DIR}/assets/locale/${lang}.mo")
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-assets" "${CMAKE_SOURCE_DIR}/assets" "${web_assets}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_BINARY_DIR}/assets/locale"
      "${web_assets}/locale"
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${assets} ${catalogues} "${CMAKE_SOURCE_DIR}/scripts/web-assets"
    COMMENT "Making the web edition's assets")
  add_custom_target(lv_web_assets DEPENDS ${stamp})
  add_dependencies(${target} lv_web_assets)
  set(store_sync "${CMAKE_SOURCE_DIR}/src/engine/services/browser/store_sync.js")
  target_link_options(${target} PRIVATE ${LV_WEB_LINK_OPTIONS}
    "SHELL:--pre-js ${store_sync}"
    "SHELL:--preload-file ${web_assets}@/assets")
  # Relinked, so repacked, when the assets change.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${store_sync}" "${stamp}")
endfunction()

# The browser forms share their classes' headers with the desktop forms, whose worker-thread
# members they have no use for.
file(GLOB LV_BROWSER_FORMS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/services/browser/*.cpp")
set_source_files_properties(${LV_BROWSER_FORMS} PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
# The device's facts are read from Linux's files; a page has none, so their readers go unused.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/services/services.cpp"
  PROPERTIES COMPILE_OPTIONS -Wno-unused-function)
