# The one place for compiler settings: every target links ombrelis_settings.
add_library(ombrelis_settings INTERFACE)

option(OMBRELIS_WERROR "Treat compiler warnings as errors" OFF)

target_compile_options(ombrelis_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  # A local that hides another local: GCC's alone, Clang has no such narrow one.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<BOOL:${OMBRELIS_WERROR}>:-Werror>)

target_compile_definitions(ombrelis_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_KEYWORDS
  QT_USE_QSTRINGBUILDER
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>
  $<$<CONFIG:Debug>:QT_FORCE_ASSERTS>)

if(OMBRELIS_SANITIZE)
  set(_ombrelis_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(ombrelis_settings INTERFACE ${_ombrelis_sanitizers})
  target_link_options(ombrelis_settings INTERFACE ${_ombrelis_sanitizers})
endif()

# lld links the test programs several times faster than the default linker.
option(OMBRELIS_USE_LLD "Link with lld when the compiler can" ON)
if(OMBRELIS_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld OMBRELIS_LINKER_LLD)
  if(OMBRELIS_LINKER_LLD)
    target_link_options(ombrelis_settings INTERFACE -fuse-ld=lld)
  endif()
endif()

# A unity build compiles a target's sources a batch at a time: the Qt, GoogleTest
# and standard headers are parsed once per batch instead of once per file.
# `make` turns it on for its fresh builds; developers rebuilding one file at a
# time leave it off (CMAKE_UNITY_BUILD).
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
