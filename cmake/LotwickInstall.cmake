# Install rules shared by the program, the tools and the libraries.
#
# Layout: programs in bin/, the libraries in the library folder with
# versioned names (libX.so.5.26, SONAME libX.so.5), a run path relative to
# $ORIGIN so an installed tree works wherever it is unpacked, and for the
# libraries meant for other hosts their public headers under include/<Name>
# and a CMake package under <libdir>/cmake/<Name>.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Run paths from bin/ and from the library folder to the library folder.
file(RELATIVE_PATH _lotwick_bin_to_lib
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(LOTWICK_PROGRAM_RPATH "$ORIGIN/${_lotwick_bin_to_lib}")
set(LOTWICK_LIBRARY_RPATH "$ORIGIN")

set(LOTWICK_EXPORT_SET Kivo5Targets)
set(LOTWICK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake)

# Install components, one package each (cpack -G DEB): Program (the programs
# and everything they show: help, entries, icons, manual pages), Display and
# Controls (the two public libraries), Runtime (the four libraries those need
# at run time) and Development (headers, CMake packages, .so links).
set(LOTWICK_PROGRAM_COMPONENT Program)

# lotwick_install_program(<target>)
# A program of the project: into bin/, finding the project's libraries
# through its run path.
function(lotwick_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${LOTWICK_PROGRAM_RPATH}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${LOTWICK_PROGRAM_COMPONENT})
endfunction()

# lotwick_install_manual_page(<file>)
# A manual page of the programs, compressed as distributions ship them, into
# the section its name ends in.
function(lotwick_install_manual_page file)
  get_filename_component(_name ${file} NAME)
  string(REGEX MATCH "[0-9]$" _section ${_name})
  set(_out ${CMAKE_BINARY_DIR}/man/${_name}.gz)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${file} > ${_out}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(lotwick_man_${_name} ALL DEPENDS ${_out})
  install(FILES ${_out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${_section}
    COMPONENT ${LOTWICK_PROGRAM_COMPONENT})
endfunction()

# lotwick_install_library(<target> COMPONENT <component> [HEADERS <folder>...]
#                         [HEADER_FILES <file>...])
# A shared library of the project: versioned, with a run path to its
# siblings, exported as Kivo5::<target>, in the install component given.
# Its headers (the .h files of each folder under HEADERS, HEADER_FILES and
# its generated export header) go to include/<target> and its .so link to
# the Development component.
#
# The build tree names the project's option target and the source folders in
# the library's usage requirements; an installed copy must name neither, so
# both are limited to the build tree here and the installed header folder is
# added instead.
function(lotwick_install_library target)
  cmake_parse_arguments(L "" "COMPONENT" "HEADERS;HEADER_FILES" ${ARGN})
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "${LOTWICK_LIBRARY_RPATH}"
    EXPORT_NAME ${target})

  get_target_property(_includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(_wrapped)
  if(_includes)
    foreach(_dir IN LISTS _includes)
      list(APPEND _wrapped "$<BUILD_INTERFACE:${_dir}>")
    endforeach()
  endif()
  list(APPEND _wrapped "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${target}>")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_wrapped}")

  get_target_property(_links ${target} INTERFACE_LINK_LIBRARIES)
  if(_links)
    list(TRANSFORM _links REPLACE "^lotwick_options$" "$<BUILD_INTERFACE:lotwick_options>")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${_links}")
  endif()

  install(TARGETS ${target} EXPORT ${LOTWICK_EXPORT_SET}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${L_COMPONENT}
    NAMELINK_COMPONENT Development)
  # All headers land side by side, as the library's users include them by
  # file name; a listed folder inside another is left out of the outer one.
  foreach(_dir IN LISTS L_HEADERS)
    set(_inner)
    foreach(_other IN LISTS L_HEADERS)
      if(_other MATCHES "^${_dir}/")
        get_filename_component(_name ${_other} NAME)
        list(APPEND _inner PATTERN ${_name} EXCLUDE)
      endif()
    endforeach()
    install(DIRECTORY ${_dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target}
      COMPONENT Development FILES_MATCHING PATTERN "*.h" ${_inner})
  endforeach()
  # The export header generated for the library (cmake/LotwickExports.cmake).
  get_target_property(_export_header ${target} LOTWICK_EXPORT_HEADER)
  if(_export_header)
    list(APPEND L_HEADER_FILES ${_export_header})
  endif()
  if(L_HEADER_FILES)
    install(FILES ${L_HEADER_FILES} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${target}
      COMPONENT Development)
  endif()
endfunction()

# lotwick_install_package(<name>)
# A CMake package for find_package(<name>): the shared target file of every
# exported library plus the dependencies on Qt.
function(lotwick_install_package name)
  set(LOTWICK_PACKAGE_NAME ${name})
  configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/Kivo5PackageConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/${name}Config.cmake
    INSTALL_DESTINATION ${LOTWICK_PACKAGE_DIR}/${name})
  write_basic_package_version_file(
    ${CMAKE_BINARY_DIR}/cmake/${name}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES
    ${CMAKE_BINARY_DIR}/cmake/${name}Config.cmake
    ${CMAKE_BINARY_DIR}/cmake/${name}ConfigVersion.cmake
    DESTINATION ${LOTWICK_PACKAGE_DIR}/${name} COMPONENT Development)
endfunction()

# The target file every package includes; once.
function(lotwick_install_exports)
  install(EXPORT ${LOTWICK_EXPORT_SET} NAMESPACE Kivo5::
    DESTINATION ${LOTWICK_PACKAGE_DIR}/Kivo5 COMPONENT Development)
endfunction()
