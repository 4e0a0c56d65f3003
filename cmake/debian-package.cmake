# The Linux install and its Debian package: the module in the library
# folder, orb-host in bin/ with its manual page and bash completion (both
# written from its help texts when it is built), the header, the bundled
# data in share/orb/ (where orb-host looks beside its bin/), and the
# copyright and changelog Debian wants under share/doc/orb/.
set(orb_docs ${PROJECT_BINARY_DIR}/docs)
set(orb_man_page ${orb_docs}/orb-host.1.gz)
set(orb_completion ${orb_docs}/orb-host.bash-completion)
add_custom_command(
  OUTPUT ${orb_man_page} ${orb_completion}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orb_docs}
  COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/make-man-page.sh $<TARGET_FILE:orb-host> ${orb_docs}/orb-host.1
  # -n: no name or time in the gzip header, so the same build gives the same bytes.
  COMMAND gzip -9nf ${orb_docs}/orb-host.1
  COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/make-bash-completion.sh $<TARGET_FILE:orb-host> ${orb_completion}
  DEPENDS orb-host ${PROJECT_SOURCE_DIR}/cmake/help-texts.sh
          ${PROJECT_SOURCE_DIR}/cmake/make-man-page.sh ${PROJECT_SOURCE_DIR}/cmake/make-bash-completion.sh
  COMMENT "Writing the manual page and the bash completion of orb-host from its help texts"
  VERBATIM)
add_custom_target(orb-host-docs ALL DEPENDS ${orb_man_page} ${orb_completion})

# A shared library is read, not run: no execute bits.
install(TARGETS ORB LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS orb-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orb)
install(FILES include/orb.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${orb_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${orb_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME orb-host)
# The package's contact: a placeholder in the reserved .example domain
# (lintian refuses .local) until the project names a real one.
set(ORB_DEB_MAINTAINER "ORB developers <dev@orb.example>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
configure_file(cmake/debian/changelog.in ${orb_docs}/changelog @ONLY)
set(orb_changelog ${orb_docs}/changelog.gz)
add_custom_command(
  OUTPUT ${orb_changelog}
  COMMAND gzip -9nc ${orb_docs}/changelog > ${orb_changelog}
  DEPENDS ${orb_docs}/changelog
  VERBATIM)
add_custom_target(orb-changelog ALL DEPENDS ${orb_changelog})
install(FILES cmake/debian/copyright ${orb_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orb)

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_NAME orb)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORB_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries orb-host and the module link (libc, libstdc++) from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libORB.so has no version in its name, so no shlibs file; dpkg runs
# ldconfig for it through the trigger.
configure_file(cmake/debian/triggers ${orb_docs}/triggers COPYONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${orb_docs}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The long description; cpack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY
# before it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The contest module of the ORB prefix contest (CW and SSB editions) for
contest-logging hosts, as the shared library libORB.so with its C header,
and orb-host, a host program that loads the module and drives it through
its exports: it scores logs, writes Cabrillo and ADIF files, lists DX
spots, explains the score of a call and writes an HTML report of a
contest. The bundled contest definitions, country file and sample log are
in /usr/share/orb.")
