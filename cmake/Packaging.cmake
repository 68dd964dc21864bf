# Install rules and the Debian package (`cmake --build build --target package`, or
# `make package`): the program and the command-line tool, the menu entry, the icon in
# the hicolor theme, the AppStream metainfo and the manual pages. The test portal and
# the maker's signing tool are never installed.
include(GNUInstallDirs)

set(KEROVAN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
# The year of submission is the project's major version; its last tax year one before.
set(KEROVAN_FILE_YEAR ${PROJECT_VERSION_MAJOR})
math(EXPR KEROVAN_LAST_TAX_YEAR "${KEROVAN_FILE_YEAR} - 1")

install(TARGETS kerovan26 kerovan26-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${KEROVAN_PACKAGING_DIR}/kerovan26.desktop.in ${packaging_out}/kerovan26.desktop @ONLY)
install(FILES ${packaging_out}/kerovan26.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: the drawing itself, and the sizes menus ask for rendered from it.
install(FILES ${KEROVAN_PACKAGING_DIR}/kerovan26.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 48 128 256)
  set(png ${packaging_out}/icons/${size}/kerovan26.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KEROVAN_PACKAGING_DIR}/kerovan26.svg
    DEPENDS ${KEROVAN_PACKAGING_DIR}/kerovan26.svg
    VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${KEROVAN_PACKAGING_DIR}/kerovan26.metainfo.xml.in ${packaging_out}/gr.kerovan.kerovan26.metainfo.xml @ONLY)
install(FILES ${packaging_out}/gr.kerovan.kerovan26.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The command-line tool's manual page comes from its own declarations of commands and
# options (kerovan26-cli --man-page), the program's is written by hand.
set(cli_man ${packaging_out}/kerovan26-cli.1.gz)
set(program_man ${packaging_out}/kerovan26.1.gz)
add_custom_command(OUTPUT ${cli_man}
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:kerovan26-cli> -DARGUMENT=--man-page -DOUTPUT=${cli_man}
          -P ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  DEPENDS kerovan26-cli ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  VERBATIM)
configure_file(${KEROVAN_PACKAGING_DIR}/kerovan26.1.in ${packaging_out}/kerovan26.1.page @ONLY)
add_custom_command(OUTPUT ${program_man}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${packaging_out}/kerovan26.1.page -DOUTPUT=${program_man}
          -P ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  DEPENDS ${packaging_out}/kerovan26.1.page ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  VERBATIM)
install(FILES ${cli_man} ${program_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants the copyright and a compressed changelog in the package's doc folder
# (changelog.gz: the package is native, its version has no Debian revision).
set(changelog ${packaging_out}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${KEROVAN_PACKAGING_DIR}/changelog -DOUTPUT=${changelog}
          -P ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  DEPENDS ${KEROVAN_PACKAGING_DIR}/changelog ${PROJECT_SOURCE_DIR}/cmake/GzipOutput.cmake
  VERBATIM)
install(FILES ${KEROVAN_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kerovan26)

add_custom_target(kerovan_package_files ALL DEPENDS ${icon_files} ${cli_man} ${program_man} ${changelog})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerovan26)
set(CPACK_PACKAGE_VENDOR "Kerovan")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kerovan <info@kerovan.gr>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kerovan26)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KEROVAN_UPDATE_BASE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Beyond the libraries: the browser's own process, the fonts of the PDF pages and the
# screen's platform plugin, opening pages and files, and the session bus over which
# the credential store (Secret Service) answers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation, xdg-utils, dbus-user-session | dbus-x11")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager | keepassxc")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Φύλλο ανάλωσης κεφαλαίου με άντληση των Ε1 από το TAXISnet
Για έναν φορολογούμενο και τη σύζυγό του, το ΠΟΡΙΣΤΡΑ ${KEROVAN_FILE_YEAR} συντάσσει το φύλλο
ανάλωσης κεφαλαίου των φορολογικών ετών 2000 έως ${KEROVAN_LAST_TAX_YEAR}: εισοδήματα, τεκμήρια,
δαπάνες απόκτησης, ελάχιστο ποσό διαβίωσης και διαθέσιμο υπόλοιπο. Τα ποσά
κάθε έτους διαβάζονται από τα Ε1 και τα εκκαθαριστικά της πύλης της ΑΑΔΕ μέσα
από ενσωματωμένο πρόγραμμα περιήγησης. Εξαγωγή σε xlsx, CSV και PDF.
.
Περιέχει το πρόγραμμα kerovan26 και το εργαλείο γραμμής εντολών kerovan26-cli.")
include(CPack)
