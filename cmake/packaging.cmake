# Installation and the Debian package.
#
#   cmake --install build/default --prefix ~/.local   # or any other prefix
#   cd build/default && cpack -G DEB                  # kinlist_<version>_<arch>.deb
#
# kinlist starts kinlist-cmd from its own directory, so the two programs must
# stay side by side in bin/; the prefix itself may be anywhere.

include(GNUInstallDirs)

install(TARGETS kinlist kinlist-cmd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed as Debian ships them (-n: no name or time stamp
# in the header, so that the same page gives the same bytes).
find_program(KINLIST_GZIP gzip REQUIRED)
set(kinlist_man_pages kinlist.1 kinlist-cmd.1)
set(kinlist_compressed_man_pages)
foreach(page IN LISTS kinlist_man_pages)
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${KINLIST_GZIP} ${source} ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND kinlist_compressed_man_pages ${compressed})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${kinlist_compressed_man_pages})
install(FILES ${kinlist_compressed_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The example family, settings file and blank page template included, for
# the user to copy and try.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/family/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The package's maintainer: set it to your own name and address when you
# build a package to hand out.
set(KINLIST_MAINTAINER "kinlist maintainers <maintainers@users.noreply.c-seed-91fb2eaf.example>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME kinlist)
set(CPACK_PACKAGE_VENDOR "kinlist maintainers")
set(CPACK_PACKAGE_CONTACT "${KINLIST_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "date-ordered index and pedigree chart of family-history pages")
set(CPACK_PACKAGE_DESCRIPTION
  "kinlist is for family historians who keep one hand-written HTML page per
person or family event in one directory, each file name beginning with a
date label. Run in that directory, it writes index.htm: a link to every
page in date order, a mark on each page that records residences,
occupations or documents, and a pedigree chart of six generations built
from the parent links inside the pages. The pages themselves are only read.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KINLIST_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The index is read in a web browser.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "www-browser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
