# What `cmake --install` puts on a Linux desktop, and the .deb made from it.
include(GNUInstallDirs)

set(OMBRELIS_APP_ID fr.ombrelis.Ombrelis)
set(OMBRELIS_HOMEPAGE "https://ombrelis.fr/" CACHE STRING "The maker's home page, as shown in the metainfo")

install(TARGETS ombrelis ombrelis-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${OMBRELIS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${OMBRELIS_APP_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${OMBRELIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${OMBRELIS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: one PNG per size, made from the SVG by scripts/make-pictures.sh.
foreach(size 16 22 24 32 48 64 128 256)
  set(icon ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/${OMBRELIS_APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "Missing icon ${icon}: run scripts/make-pictures.sh")
  endif()
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/ombrelis.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${OMBRELIS_APP_ID}.svg)

install(FILES ${PROJECT_SOURCE_DIR}/resources/man/ombrelis.1 ${PROJECT_SOURCE_DIR}/resources/man/ombrelis-cli.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The French pages beside the English ones: man picks them under a French locale.
install(FILES ${PROJECT_SOURCE_DIR}/resources/man/fr/ombrelis.1 ${PROJECT_SOURCE_DIR}/resources/man/fr/ombrelis-cli.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide-utilisateur.md ${PROJECT_SOURCE_DIR}/docs/user-guide.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ombrelis)

# The web page (web/build-page.sh), for a recipient without Ombrelis: installed
# when the build is pointed at it, as `make package` and `make test` do; `make run`
# never needs emscripten.
set(OMBRELIS_WEB_PAGE "" CACHE FILEPATH "The page made by web/build-page.sh, installed when set")
if(OMBRELIS_WEB_PAGE)
  install(FILES ${OMBRELIS_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/ombrelis)
endif()

# The .deb: `cpack -G DEB` in a release build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrelis)
set(CPACK_PACKAGE_VENDOR "Ombrelis")
set(CPACK_PACKAGE_CONTACT "Ombrelis <contact@ombrelis.fr>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hide a secret message inside an ordinary text")
set(CPACK_PACKAGE_DESCRIPTION
  "Ombrelis hides a secret text message inside an ordinary-looking cover text,\n\
with invisible Unicode characters, and reveals it again. It imports cover text\n\
from .txt and .rtf files, generates Lorem-ipsum filler, cleans files of hidden\n\
messages, shreds files and reads the message aloud. Its companion ombrelis-cli\n\
does the same from a terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${OMBRELIS_HOMEPAGE})
# Library dependencies are read off the binaries by dpkg-shlibdeps; the data
# packages below are loaded at run time, so no binary names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-wayland: the window runs natively on Wayland desktops; the colour emoji
# font: messages with emoji show them instead of empty boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, hunspell-fr | hunspell-dictionary-fr, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-color-emoji")
if(OMBRELIS_BUILD_PYTHON)
  # The module `ombrelis` (python/) is built for one Python version; Dask is
  # needed by ombrelis.dask only.
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", python3 (>= ${OMBRELIS_PYTHON_VERSION}), python3 (<< ${OMBRELIS_PYTHON_NEXT_VERSION})")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
