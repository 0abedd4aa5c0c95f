# The Debian package, by CPack's DEB generator: scripts/package configures a release build with
# Debian's hardening flags and runs cpack there (README, "Installing").
if(ANDROID)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lathervale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lathervale developers")
set(CPACK_PACKAGE_CONTACT "The Lathervale developers <maintainers@lathervale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laundry game for children")
# The synopsis is the summary above; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lathervale lets young children do a family's laundry: sort the clothes into
their baskets, wash each pile, hang it in the sun and catch what the wind
blows away, then iron and fold it. Every task earns coins for the shop.
Made for children of 3 to 7. It shows no advertisements and goes online only
once a parent allows it in the parents' corner, behind a question for
grown-ups; a school can lock the parents' choices and run it as a kiosk.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LV_SYSTEM_FONT)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The same modes whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
