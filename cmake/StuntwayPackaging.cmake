# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it. The
# programs' install rules sit beside their targets (src/app, bench); the content lookup in
# src/core/ContentFolder.cpp relies on the bin/ to share/stuntway/ layout set here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stuntway)
install(FILES ${PROJECT_SOURCE_DIR}/docs/script.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stuntway)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stuntway.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stuntway.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The licence and the changelog where Debian looks for them; the changelog is compressed the
# way Debian's tools do it (best compression, no name or time stored, so builds are the same).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stuntway)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stuntway)

set(CPACK_PACKAGE_NAME stuntway)
set(CPACK_PACKAGE_VENDOR "Stuntway developers")
# Who answers for the package; a packager sets their own address.
set(STUNTWAY_PACKAGE_CONTACT "Stuntway developers <maintainers@stuntway.example>"
    CACHE STRING "the Debian package's maintainer, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${STUNTWAY_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-stunt driving game")
# Debian wraps nothing: each line of the long description stays under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Pick one of three era-themed modes, a level and a car, then drive elevated
stunt tracks: ramps, jumps, brake zones, breakable glass platforms and gaps
over drop zones, against a countdown and a health bar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs land in /usr/bin, beside the level checker and the benchmark, not in /usr/games:
# Debian's games section is for packages whose programs are there.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface text is drawn with DejaVu from the system's font folder; SDL and libepoxy open
# the OpenGL and EGL libraries at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
