# The local test portal: a library for the tests and the executable kerovan26-testportal
# (the demo runs it). Its sources are not named Test*, so they are not taken for tests.
set(testportal_dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB testportal_sources CONFIGURE_DEPENDS ${testportal_dir}/*.cpp ${testportal_dir}/*.h)
list(FILTER testportal_sources EXCLUDE REGEX "/(Test[^/]*|PortalMain\\.cpp)$")

add_library(kerovan_testportal STATIC ${testportal_sources})
target_include_directories(kerovan_testportal PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The portal checks tax numbers with the program's own check.
target_link_libraries(kerovan_testportal PUBLIC kerovan_options kerovan_core Qt6::Gui Qt6::Network Qt6::HttpServer)
target_link_libraries(kerovan_testsupport PUBLIC kerovan_testportal)

add_executable(kerovan26-testportal ${testportal_dir}/PortalMain.cpp)
# It writes the sample taxpayers as the program's taxpayer records for the demo.
target_link_libraries(kerovan26-testportal PRIVATE kerovan_testportal kerovan_core)

# The portal's own tests read its report PDF back with poppler.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TESTPORTAL_POPPLER REQUIRED IMPORTED_TARGET poppler-qt6)
if(TARGET TestLocalPortal)
  target_link_libraries(TestLocalPortal PRIVATE PkgConfig::TESTPORTAL_POPPLER)
endif()
if(TARGET TestLocalPortal)
  target_compile_definitions(TestLocalPortal PRIVATE TESTPORTAL_PATH="$<TARGET_FILE:kerovan26-testportal>")
  add_dependencies(TestLocalPortal kerovan26-testportal)
endif()
