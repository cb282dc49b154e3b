# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: "cpack -G DEB" in a release build folder makes
# pitchap_<version>-<release>_<arch>.deb. Its Depends line comes from
# dpkg-shlibdeps, so it names the libraries the programs really link.
set(PITCHAP_DEB_RELEASE 1)
set(PITCHAP_MAINTAINER
    "Seed c129ada6 maintainers <maintainers@users.noreply.c-seed-c129ada6.example>")

# What Debian keeps beside every package: the copyright file and the
# package's own change log, compressed. Only the package installs them.
execute_process(COMMAND date -u -R -d ${PITCHAP_RELEASE_DATE}
                OUTPUT_VARIABLE PITCHAP_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(debian_doc ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${debian_doc}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9 -n -k -f changelog.Debian
                WORKING_DIRECTORY ${debian_doc} COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${debian_doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian_package EXCLUDE_FROM_ALL)
# The first upload to the archive would close a bug that asks for the
# package; one built from this source closes none.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pitchap
        COMPONENT debian_package EXCLUDE_FROM_ALL)

# One package of everything "cmake --install" installs, less the licence
# text, plus the files above.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian_package)

set(CPACK_PACKAGE_NAME pitchap)
set(CPACK_PACKAGE_VENDOR "The pitchap maintainers")
set(CPACK_PACKAGE_CONTACT "${PITCHAP_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PITCHAP_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PITCHAP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by dpkg-shlibdeps: the platform plugins that
# open a window at all, and the metric twin of the window's "Times New
# Roman", which its layout is measured in; and the design report's font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pitch autopilot design for aircraft")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "pitchap designs the pitch autopilot of an aircraft with rigid feedback.
From the five coefficients of the aircraft's linear pitch model, or one of
eight flight regimes, it computes the autopilot's four gear ratios,
simulates the closed-loop pitch step response and draws it. The chart
zooms, reads out values, marks rise, peak and settling time and exports
to PNG, SVG, PDF and CSV; the design report and the response samples are
saved as text files.
.
The package holds the Qt window program pitchap and the command-line
program pitchap-cli, which runs the same design from a shell.")
include(CPack)
