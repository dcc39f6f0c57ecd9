# `cpack -G DEB` in a build folder: a Debian package of what `make install` installs,
# under /usr. Its dependencies are the runtime libraries the two programs link, as
# dpkg-shlibdeps (dpkg-dev) finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shelfdex)
set(CPACK_PACKAGE_VENDOR Velkenbrook)
set(CPACK_PACKAGE_CONTACT "Velkenbrook <shelfdex@velkenbrook.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velkenbrook's interactive book catalogue, with a demo disc")
# The extended description as Debian shows it: lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen, keyboard-only catalogue of a publisher's books, in 640x480\n"
    "and 16 colours: search by ISBN, title, author, subject, series and year, read\n"
    "the details and synopses of the books found, collect an order and print it,\n"
    "with the customer's details kept between runs.\n"
    "With shelfdex-disc, the tool that makes a catalogue disc from a book-trade\n"
    "feed (ONIX for Books or CSV) and checks a disc, and a demo disc.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A Debian revision, so that the package's own changes have a changelog of their own.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(SHELFDEX_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# /usr/share/doc/shelfdex: the copyright file in the machine-readable format and the
# package's changelog, compressed as Debian wants them; lintian's notes on the disc.
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.Debian.in ${doc_dir}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${doc_dir}/changelog.Debian.gz
  COMMAND sh -c "gzip -9nc changelog.Debian > changelog.Debian.gz"
  DEPENDS ${doc_dir}/changelog.Debian
  WORKING_DIRECTORY ${doc_dir}
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${doc_dir}/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${doc_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME shelfdex)
include(CPack)
