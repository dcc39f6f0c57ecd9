# `cpack -G DEB` in a build folder: a Debian package of what `make install` installs,
# under /usr. Its dependencies are the runtime libraries the two programs link, as
# dpkg-shlibdeps (dpkg-dev) finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shelfdex)
set(CPACK_PACKAGE_VENDOR Velkenbrook)
set(CPACK_PACKAGE_CONTACT "Velkenbrook <shelfdex@velkenbrook.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velkenbrook's interactive book catalogue, with a demo disc")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen, keyboard-only catalogue of the publisher's books: search by ISBN, title, author, subject, series and year, read the details and synopses, and print an order. With shelfdex-disc, the tool that makes a catalogue disc from a book-trade feed, and a demo disc.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
