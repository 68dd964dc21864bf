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
target_compile_options(kerovan_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# The worksheet's amounts follow double arithmetic step by step; a fused multiply-add
# (the default on some targets) would move results by a cent.
target_compile_options(kerovan_options INTERFACE -ffp-contract=off)
target_compile_definitions(kerovan_options INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH)
