# Symbol visibility of the project's shared libraries.
#
# Every target compiles with hidden symbols (CMAKE_CXX_VISIBILITY_PRESET in
# the top-level file); a library exports only what its public headers mark
# with the macro of its generated export header, <BaseName>Export.h, such as
# KIVO5DISPLAY_EXPORT from Kivo5DisplayExport.h.

include(GenerateExportHeader)

# lotwick_export_header(<target> [BASE_NAME <name>] [ALSO <target>...])
# Generates <name>Export.h (name defaults to the target's) into the build
# folder, puts that folder on the include path of the target and of each
# target under ALSO (the library built from an object library's objects),
# and records the file for lotwick_install_library, which installs it beside
# the public headers.
function(lotwick_export_header target)
  cmake_parse_arguments(E "" "BASE_NAME" "ALSO" ${ARGN})
  if(NOT E_BASE_NAME)
    set(E_BASE_NAME ${target})
  endif()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/export)
  set(_file ${_dir}/${E_BASE_NAME}Export.h)
  generate_export_header(${target} BASE_NAME ${E_BASE_NAME} EXPORT_FILE_NAME ${_file})
  foreach(_t IN ITEMS ${target} ${E_ALSO})
    target_include_directories(${_t} PUBLIC ${_dir})
    set_property(TARGET ${_t} PROPERTY LOTWICK_EXPORT_HEADER ${_file})
  endforeach()
endfunction()
