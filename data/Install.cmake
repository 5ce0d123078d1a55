# `cmake --install build --prefix P` installs a working program; the Debian package (cmake/Package.cmake) installs
# the same with P = /usr:
#   P/lib/teilvorrat/   the program's own folder, with the demo and copy tools. Where the user can write there
#                       (a home folder's prefix) the program keeps its INI file, log and print-outs beside itself;
#                       otherwise in the user's own folders (core::ProgramFolders)
#   P/bin/teilvorrat    the launcher that starts it in that folder
#   P/bin/teilvorrat-*  links to the command-line tools in that folder, so they are on the PATH and still find
#                       the program's configuration as the program does
#   P/share/man/man1/   a manual page for each program (data/man/)
#   P/share/applications/teilvorrat.desktop and P/share/icons/hicolor/scalable/apps/teilvorrat.svg
#   P/share/teilvorrat/mysql-schema.sql  the schema to create on a MySQL/MariaDB server
#   P/share/teilvorrat/boards/  the demo workshop's boards: BOM files to try the page "Stückliste" on
#   P/share/doc/teilvorrat/  the guide with its pictures, and the README
set(teilvorrat_installed_programs teilvorrat teilvorrat-demo teilvorrat-copy teilvorrat-bom teilvorrat-lager
                                  teilvorrat-etikett teilvorrat-scan teilvorrat-import)
install(TARGETS ${teilvorrat_installed_programs} RUNTIME DESTINATION lib/teilvorrat)
# What an installation or the package needs built, and no more: scripts/package.sh builds this target.
add_custom_target(installed_programs)
add_dependencies(installed_programs ${teilvorrat_installed_programs})
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/teilvorrat-launcher.sh DESTINATION bin RENAME teilvorrat)
set(teilvorrat_tools ${teilvorrat_installed_programs})
list(REMOVE_ITEM teilvorrat_tools teilvorrat)
install(CODE "set(teilvorrat_tools \"${teilvorrat_tools}\")")
install(CODE [[
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    foreach(tool IN LISTS teilvorrat_tools)
        set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/${tool}")
        message(STATUS "Installing: ${link}")
        file(CREATE_LINK "../lib/teilvorrat/${tool}" "${link}" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
    endforeach()
]])
# Manual pages go compressed, without a time stamp in the gzip header, as Debian wants them.
file(GLOB teilvorrat_man_pages ${CMAKE_CURRENT_LIST_DIR}/man/*.1)
foreach(page IN LISTS teilvorrat_man_pages)
    get_filename_component(name ${page} NAME)
    configure_file(${page} ${CMAKE_BINARY_DIR}/man/${name} COPYONLY)
    execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${name} COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_BINARY_DIR}/man/${name}.gz DESTINATION share/man/man1)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/teilvorrat.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/sql/mysql-schema.sql DESTINATION share/teilvorrat)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/demo/boards DESTINATION share/teilvorrat)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/teilvorrat)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/guide DESTINATION share/doc/teilvorrat)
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
