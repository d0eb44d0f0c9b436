# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it. The
# programs' install rules sit beside their targets (src/app, bench); the content lookup in
# src/core/ContentFolder.cpp relies on the bin/ to share/stuntway/ layout set here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stuntway)
install(FILES ${PROJECT_SOURCE_DIR}/docs/script.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stuntway)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stuntway.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stuntway.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME stuntway)
set(CPACK_PACKAGE_VENDOR "Stuntway developers")
set(CPACK_PACKAGE_CONTACT "Stuntway developers <stuntway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-stunt driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of three era-themed modes, a level and a car, then drive elevated stunt tracks: ramps, jumps, brake zones, breakable glass platforms and gaps over drop zones, against a countdown and a health bar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface text is drawn with DejaVu from the system's font folder; SDL and libepoxy open
# the OpenGL and EGL libraries at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
