# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh) packs what data/Install.cmake
# installs, with the prefix /usr, into teilvorrat_<version>_amd64.deb. The dependencies on libraries are
# computed from the programs by dpkg-shlibdeps; only what Qt loads at run time as a plugin is named here.

# The version is the program's own, as its window and log show it.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/app/fMain.h teilvorrat_version_line REGEX "TeilvorratVersion = \"[^\"]+\"")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" TEILVORRAT_VERSION "${teilvorrat_version_line}")

# Debian wants the changelog of a package compressed, without a time stamp in the gzip header.
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/debian/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION share/doc/teilvorrat)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teilvorrat)
set(CPACK_PACKAGE_VERSION ${TEILVORRAT_VERSION})
set(CPACK_PACKAGE_VENDOR "Teilvorrat developers")
set(CPACK_PACKAGE_CONTACT "Teilvorrat developers <teilvorrat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "parts inventory of an electronics workshop")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Teilvorrat keeps the parts inventory of an electronics workshop: components"
       "sorted into a tree of types, where and how many of them are stored, where"
       "they can be bought, pictures of components and packages, and orders that"
       "book their quantity into stock. It works on a local SQLite file or on a"
       "MySQL/MariaDB server. The user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The desktop entry names the launcher by the prefix it is installed for: /usr, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Plugins Qt loads at run time: the windowing system (no window without it), the SVG icon, more picture formats,
# the German texts of Qt's dialogs; and the MIME database that picks the program for a datasheet.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, qt6-image-formats-plugins, qt6-translations-l10n, shared-mime-info")
# cpack packs the targets already built (scripts/package.sh builds them), rather than building every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
