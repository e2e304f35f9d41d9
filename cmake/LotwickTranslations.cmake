# Translations: one .ts file per language and catalogue, kept in
# translations/, compiled to .qm files beside the programs in the build tree
# (bin/translations/) and installed under share/lotwick/translations.
#
#   lotwick_add_translations(<catalogue> TARGET <target> SOURCE_TARGETS <t>...
#                            [SOURCES <file>...] [COMPONENT <component>])
#
# The catalogue gathers the texts of the sources (and the headers beside
# them) of SOURCE_TARGETS; its .qm files are built with TARGET. Building the
# target update_translations runs lupdate over the sources and refreshes
# every .ts file; the build itself never touches them. The .qm files go to
# the install component given (the programs' one by default).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(LOTWICK_LANGUAGES de CACHE STRING "The languages of the shipped translations")
set(LOTWICK_TRANSLATIONS_BUILD_DIR ${CMAKE_BINARY_DIR}/bin/translations)
set(LOTWICK_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/lotwick/translations)

function(lotwick_add_translations catalogue)
  cmake_parse_arguments(T "" "TARGET;COMPONENT" "SOURCE_TARGETS;SOURCES" ${ARGN})
  if(NOT T_COMPONENT)
    set(T_COMPONENT ${LOTWICK_PROGRAM_COMPONENT})
  endif()
  set(_sources)
  set(_includes)
  foreach(_t IN LISTS T_SOURCE_TARGETS)
    get_target_property(_dir ${_t} SOURCE_DIR)
    get_target_property(_files ${_t} SOURCES)
    foreach(_f IN LISTS _files)
      if(NOT _f MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${_dir})
      list(APPEND _sources ${_abs})
      get_filename_component(_stem ${_abs} NAME_WLE)
      get_filename_component(_folder ${_abs} DIRECTORY)
      if(EXISTS ${_folder}/${_stem}.h)
        list(APPEND _sources ${_folder}/${_stem}.h)
      endif()
      list(APPEND _includes ${_folder})
    endforeach()
    get_target_property(_incs ${_t} INCLUDE_DIRECTORIES)
    if(_incs)
      foreach(_i IN LISTS _incs)
        if(NOT _i MATCHES "\\$<" AND IS_ABSOLUTE ${_i})
          list(APPEND _includes ${_i})
        endif()
      endforeach()
    endif()
  endforeach()
  foreach(_f IN LISTS T_SOURCES)
    get_filename_component(_abs ${_f} ABSOLUTE)
    list(APPEND _sources ${_abs})
  endforeach()
  list(REMOVE_DUPLICATES _sources)
  list(REMOVE_DUPLICATES _includes)

  set(_ts_files)
  foreach(_lang IN LISTS LOTWICK_LANGUAGES)
    set(_ts ${PROJECT_SOURCE_DIR}/translations/${catalogue}_${_lang}.ts)
    set_source_files_properties(${_ts} PROPERTIES OUTPUT_LOCATION ${LOTWICK_TRANSLATIONS_BUILD_DIR})
    list(APPEND _ts_files ${_ts})
  endforeach()
  # No line numbers and no texts that have gone: a .ts file changes only
  # when a text does.
  qt_add_translations(${T_TARGET}
    TS_FILES ${_ts_files}
    SOURCES ${_sources}
    INCLUDE_DIRECTORIES ${_includes}
    LUPDATE_OPTIONS -locations none -no-obsolete -source-language en
    QM_FILES_OUTPUT_VARIABLE _qm_files)
  install(FILES ${_qm_files} DESTINATION ${LOTWICK_TRANSLATIONS_INSTALL_DIR}
    COMPONENT ${T_COMPONENT})
endfunction()
