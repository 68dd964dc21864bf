# Libraries of the core beyond Qt.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(kerovan_core PUBLIC qt6keychain)
