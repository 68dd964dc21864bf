find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(kerovan_core PUBLIC PkgConfig::XLSXWRITER)
