# One interface target carries the language level, warnings and Qt defines for every target.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(kerovan_options INTERFACE)
target_compile_features(kerovan_options INTERFACE cxx_std_20)
# -Wshadow: a name that hides another is read as the other one; -Wold-style-cast: a C cast
# may silently reinterpret. Qt's headers are system headers, so only our code is held to them.
target_compile_options(kerovan_options INTERFACE -Wall -Wextra -Wno-unused-parameter -Wshadow -Wold-style-cast)
# The worksheet's amounts follow double arithmetic step by step; a fused multiply-add
# (the default on some targets) would move results by a cent.
target_compile_options(kerovan_options INTERFACE -ffp-contract=off)
target_compile_definitions(kerovan_options INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH)

# CI builds with warnings as errors.
option(KEROVAN_WERROR "Treat compiler warnings as errors" OFF)
if(KEROVAN_WERROR)
  target_compile_options(kerovan_options INTERFACE -Werror)
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build (make test SANITIZE=1).
option(KEROVAN_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(KEROVAN_SANITIZE)
  # Undefined behaviour stops the test that met it instead of printing and going on.
  target_compile_options(kerovan_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  target_link_options(kerovan_options INTERFACE -fsanitize=address,undefined)
endif()

# Layout and lint of the sources, when the tools are installed.
find_program(CLANG_FORMAT_PROGRAM NAMES clang-format clang-format-14)
if(CLANG_FORMAT_PROGRAM)
  file(GLOB_RECURSE format_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
    ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
    ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
    ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp)
  add_custom_target(format COMMAND ${CLANG_FORMAT_PROGRAM} -i ${format_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-format")
endif()
find_program(RUN_CLANG_TIDY_PROGRAM NAMES run-clang-tidy run-clang-tidy-14)
if(RUN_CLANG_TIDY_PROGRAM)
  add_custom_target(tidy COMMAND ${RUN_CLANG_TIDY_PROGRAM} -quiet -p ${CMAKE_BINARY_DIR} "${PROJECT_SOURCE_DIR}/src/.*\\.cpp$"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-tidy")
endif()
