# The game looks for its assets beside its executable (src/engine/core/assets.cpp): the build keeps
# an exact copy of assets/ there, so a build folder runs wherever it is moved or copied, with or
# without the source tree. Android reads them from its package instead.
if(NOT ANDROID)
  file(GLOB_RECURSE LV_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  # Rewritten only when the list changes, so a file removed from assets/ also reruns the copy.
  set(LV_ASSET_LIST ${CMAKE_CURRENT_BINARY_DIR}/asset-files.txt)
  file(CONFIGURE OUTPUT ${LV_ASSET_LIST} CONTENT "${LV_ASSET_FILES}")
  set(LV_ASSETS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/assets.stamp)
  add_custom_command(OUTPUT ${LV_ASSETS_STAMP}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets
      -DDST=$<TARGET_FILE_DIR:lathervale>/assets -P ${CMAKE_SOURCE_DIR}/cmake/SyncAssets.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${LV_ASSETS_STAMP}
    DEPENDS ${LV_ASSET_FILES} ${LV_ASSET_LIST} ${CMAKE_SOURCE_DIR}/cmake/SyncAssets.cmake
    COMMENT "Copying the assets beside the game")
  add_custom_target(lv_assets ALL DEPENDS ${LV_ASSETS_STAMP})
  add_dependencies(lathervale lv_assets)
endif()
