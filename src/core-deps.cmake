# Libraries of the core beyond Qt.
find_package(PkgConfig REQUIRED)
find_package(Qt6Keychain REQUIRED)
target_link_libraries(kerovan_core PUBLIC qt6keychain)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(kerovan_core PUBLIC PkgConfig::XLSXWRITER)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(kerovan_core PUBLIC PkgConfig::SODIUM)
