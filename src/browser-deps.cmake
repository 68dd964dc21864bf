# Text of the PDF reports that the portal sends.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POPPLER_QT6 REQUIRED IMPORTED_TARGET poppler-qt6)
target_link_libraries(kerovan_browser PUBLIC PkgConfig::POPPLER_QT6)
