# Installation and the Debian package.
#
#   cmake --install build/default --prefix ~/.local   # or any other prefix
#   cd build/default && cpack -G DEB                  # kinlist_<version>_<arch>.deb
#
# kinlist starts kinlist-cmd from its own directory, so the two programs must
# stay side by side in bin/; the prefix itself may be anywhere. The package
# is made to pass lintian without an error or a warning
# (tests/install_test.sh runs it).

include(GNUInstallDirs)

install(TARGETS kinlist kinlist-cmd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The package's maintainer: set it to your own name and address when you
# build a package to hand out. The changelog's entry is signed with it too.
set(KINLIST_MAINTAINER "kinlist maintainers <maintainers@users.noreply.c-seed-91fb2eaf.example>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# Files compressed as Debian ships them (-n: no name or time stamp in the
# header, so that the same file gives the same bytes).
find_program(KINLIST_GZIP gzip REQUIRED)
function(kinlist_compress source compressed comment)
  get_filename_component(dir ${compressed} DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${KINLIST_GZIP} ${source} ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${comment}"
    VERBATIM)
endfunction()

# Manual pages.
set(kinlist_man_pages kinlist.1 kinlist-cmd.1)
set(kinlist_compressed_man_pages)
foreach(page IN LISTS kinlist_man_pages)
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  kinlist_compress(${PROJECT_SOURCE_DIR}/man/${page} ${compressed} "the manual page ${page}")
  list(APPEND kinlist_compressed_man_pages ${compressed})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${kinlist_compressed_man_pages})
install(FILES ${kinlist_compressed_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file, in Debian's machine-readable format, made from
# LICENSE: its "Copyright (c)" line gives the holders, the text after that
# line the licence, each line indented by one blank and an empty one
# written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kinlist_license)
if(NOT kinlist_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE holds no \"Copyright (c)\" line followed by the licence text")
endif()
set(KINLIST_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" KINLIST_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " KINLIST_LICENSE_TEXT " ${KINLIST_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian changelog. Its newest entry must be the package's version: a
# new version needs a new entry before it can be packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog.Debian.in kinlist_changelog_top
  LIMIT_COUNT 1)
set(kinlist_package_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
if(NOT kinlist_changelog_top MATCHES "^kinlist \\(${kinlist_package_version}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog.Debian.in begins with \"${kinlist_changelog_top}\"; "
    "its newest entry must be that of version ${kinlist_package_version}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.Debian.in
  ${PROJECT_BINARY_DIR}/doc/changelog.Debian @ONLY)
kinlist_compress(${PROJECT_BINARY_DIR}/doc/changelog.Debian
  ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz "the Debian changelog")
add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz)

# The changelog and the lintian overrides go into the Debian package only:
# their component is left out of a plain "cmake --install" and added to the
# package below.
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kinlist
  COMPONENT debian EXCLUDE_FROM_ALL)

# The desktop entry, in the menus with its two actions, and its icons. It
# claims no MIME type, so that it never becomes the program that opens a
# folder.
install(FILES ${PROJECT_SOURCE_DIR}/desktop/kinlist.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS KINLIST_ICON_SIZES)
  install(FILES ${KINLIST_ICON_DIR}/${size}x${size}/kinlist.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The same three actions in the menu of a folder, each where its file
# managers look for it under share/: file-manager/actions (Caja with
# caja-actions, PCManFM), nemo/actions, kio/servicemenus (KDE) and
# nautilus-python/extensions (Nautilus with python3-nautilus).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/desktop/folder-menu/
  DESTINATION ${CMAKE_INSTALL_DATADIR}
  PATTERN __pycache__ EXCLUDE)
# KDE starts a service menu from a user's own folders only when the file is
# executable (or owned by root): so it is, except under /usr, where the
# package's files are root's and Debian wants data files not executable.
install(CODE "
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(CHMOD \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/kio/servicemenus/kinlist.desktop\"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
  endif()")

# The example family, settings file and blank page template included, for
# the user to copy and try.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/family/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME kinlist)
set(CPACK_PACKAGE_VENDOR "kinlist maintainers")
set(CPACK_PACKAGE_CONTACT "${KINLIST_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "date-ordered index and pedigree chart of family-history pages")
set(CPACK_PACKAGE_DESCRIPTION
  "kinlist is for family historians who keep one hand-written HTML page per
person or family event in one directory, each file name beginning with a
date label. Run in that directory, or chosen in the menu of that folder in
a file manager, it writes index.htm: a link to every page in date order, a
mark on each page that records residences, occupations or documents, and a
pedigree chart of six generations built from the parent links inside the
pages. The pages themselves are only read.")
set(CPACK_STRIP_FILES ON)
# Everything a plain installation holds, and the Debian-only files.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KINLIST_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps (package dpkg-dev),
# and Xlib, which kinlist loads itself (dlopen) when it opens its window and
# which dpkg-shlibdeps therefore cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6")
# The index is read in a web browser; Nautilus offers kinlist in a folder's
# menu only with its Python extensions, Caja only with its actions extension.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "www-browser, python3-nautilus, caja-actions")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
