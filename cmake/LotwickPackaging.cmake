# Packages of an installed tree: cpack -G DEB (or TGZ) in a build folder.
# For a distribution, configure with CMAKE_INSTALL_PREFIX=/usr so that the
# libraries go to the multiarch folder (scripts/package does all of it).
#
# One Debian package per install component (LotwickInstall.cmake):
#   lotwick            Program      the programs, help, entries, icons, manual pages
#   libkivo5display5   Display      libKivo5Display
#   libkivo5controls5  Controls     libKivo5Controls
#   liblotwickcommon5  Runtime      LotwickCommon, Kivo5ClockWorks, Kivo5Hardware, Kivo5XML
#   libkivo5-dev       Development  headers, CMake packages, .so links
# Each carries its machine-readable copyright file and compressed changelog
# under share/doc/<package>; the library packages carry shlibs files and an
# ldconfig trigger.

set(LOTWICK_PACKAGES
  Program lotwick
  Display libkivo5display5
  Controls libkivo5controls5
  Runtime liblotwickcommon5
  Development libkivo5-dev)

set(_lotwick_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_lotwick_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_lotwick_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${_lotwick_packaging}/changelog > ${_lotwick_changelog}
  DEPENDS ${_lotwick_packaging}/changelog
  VERBATIM)
add_custom_target(lotwick_changelog ALL DEPENDS ${_lotwick_changelog})

set(_pairs ${LOTWICK_PACKAGES})
while(_pairs)
  list(POP_FRONT _pairs _component _package)
  install(FILES ${_lotwick_packaging}/copyright ${_lotwick_changelog}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${_package} COMPONENT ${_component})
  string(TOUPPER ${_component} _upper)
  set(CPACK_DEBIAN_${_upper}_PACKAGE_NAME ${_package})
  set(CPACK_DEBIAN_${_upper}_FILE_NAME DEB-DEFAULT)
endwhile()
# The lintian overrides: three misspellings are the programs' own texts.
install(FILES ${_lotwick_packaging}/lotwick.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME lotwick
  COMPONENT Program)
install(FILES ${_lotwick_packaging}/libkivo5controls5.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME libkivo5controls5
  COMPONENT Controls)

set(CPACK_PACKAGE_NAME lotwick)
set(CPACK_PACKAGE_VENDOR "Marrowfen Software")
set(CPACK_PACKAGE_CONTACT "Marrowfen Software <support@marrowfen.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.marrowfen.example/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL Program Display Controls Runtime Development)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Dependencies between the packages; those on the system's libraries come
# from dpkg-shlibdeps.
set(CPACK_COMPONENT_PROGRAM_DEPENDS Display Controls Runtime)
set(CPACK_COMPONENT_DISPLAY_DEPENDS Controls Runtime)
set(CPACK_COMPONENT_CONTROLS_DEPENDS Runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Display Controls Runtime)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION net)
set(CPACK_DEBIAN_DISPLAY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CONTROLS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)

set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
"Watches eBay auctions and counts them down
Lotwick keeps a list of the eBay items you watch. Copy an item page's
address in the web browser and Lotwick adds the item, reads its title,
price, end time, high bidder, seller and shipping cost from the page and
counts it down second by second against the site's own clock, with a large
seven-segment countdown, a small always-on-top timer window, an alarm and
updates in the background.

The package also holds Kivo Timer, a window with one timer display (clock,
stopwatch, timer or countdown) for a talk, a match or an exam.")
set(CPACK_COMPONENT_DISPLAY_DESCRIPTION
"timer displays made of bars (shared library)
Kivo5Display draws configurable timer displays made of stacked bars: time
in digital, seven-segment and analog styles, captions, dates, indicators,
buttons, scoreboards and messages, with thresholds that change their look
as time passes, saved to and loaded from display files.

This package holds the shared library used by Lotwick and Kivo Timer.")
set(CPACK_COMPONENT_CONTROLS_DESCRIPTION
"pickers, version check and support mail (shared library)
Kivo5Controls supplies dialogs to pick a duration, a number, a date and
time, a colour and a font, a check for a newer version of a program and a
support request form with its mail client.

This package holds the shared library used by Lotwick and the display
library.")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"run-time libraries of the Kivo5 display and controls libraries
The libraries the display and controls libraries need at run time:
LotwickCommon (settings store, date and time types, archive encoding and
the platform layer), Kivo5ClockWorks (timing engine), Kivo5Hardware (input
and output devices) and Kivo5XML (XML reader).")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
"development files of the Kivo5 display and controls libraries
Headers, CMake packages (find_package(Kivo5Display) and
find_package(Kivo5Controls)) and the .so links of the display and controls
libraries and the libraries they build on, for programs that host timer
displays or use the pickers.")

# The libraries' packages: the library cache is refreshed by dpkg's ldconfig
# trigger; the maintainer scripts of their own keep cpack from adding
# ldconfig calls.
foreach(_upper DISPLAY CONTROLS RUNTIME)
  set(CPACK_DEBIAN_${_upper}_PACKAGE_CONTROL_EXTRA
    ${_lotwick_packaging}/triggers ${_lotwick_packaging}/postinst ${_lotwick_packaging}/postrm)
endforeach()

include(CPack)
