# The version is written once, in project(); this header carries it to the code.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in
  ${PROJECT_BINARY_DIR}/generated/Version.h @ONLY)
add_library(ombrelis_version INTERFACE)
add_library(Ombrelis::version ALIAS ombrelis_version)
target_include_directories(ombrelis_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
