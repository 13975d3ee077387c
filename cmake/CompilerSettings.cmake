# The one place for compiler settings: every target links ombrelis_settings.
add_library(ombrelis_settings INTERFACE)

option(OMBRELIS_WERROR "Treat compiler warnings as errors" OFF)

target_compile_options(ombrelis_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Wshadow=local
  -Woverloaded-virtual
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
