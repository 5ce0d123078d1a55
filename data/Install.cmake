# `cmake --install build --prefix P` installs a working program:
#   P/lib/teilvorrat/   the program's own folder (it keeps its INI file, log and print-outs beside itself, so
#                       the prefix must be writable), with the demo and copy tools
#   P/bin/teilvorrat    the launcher that starts it in that folder
#   P/share/applications/teilvorrat.desktop and P/share/icons/hicolor/scalable/apps/teilvorrat.svg
install(TARGETS teilvorrat teilvorrat-demo teilvorrat-copy RUNTIME DESTINATION lib/teilvorrat)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/teilvorrat-launcher.sh DESTINATION bin RENAME teilvorrat)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/teilvorrat.svg DESTINATION share/icons/hicolor/scalable/apps)
# The desktop entry names the launcher by its absolute path: ~/.local/bin is not on every session's PATH. The
# prefix is known only when installing, so the entry is written then.
install(CODE "set(teilvorrat_desktop_in \"${CMAKE_CURRENT_LIST_DIR}/teilvorrat.desktop.in\")")
install(CODE [[
    set(launcher "${CMAKE_INSTALL_PREFIX}/bin/teilvorrat")
    set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/teilvorrat.desktop")
    message(STATUS "Installing: ${entry}")
    configure_file("${teilvorrat_desktop_in}" "${entry}" @ONLY)
    # Written here rather than by install(FILES), so it is recorded by hand: uninstalling by the manifest
    # removes it too.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
]])
