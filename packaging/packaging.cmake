# packaging.cmake -- what `cmake --install` puts on a system, and the Debian
# package CPack makes of it (`cpack -G DEB`, or scripts/package.sh from a
# clean clone). The game itself runs unchanged in a working folder: the
# launcher makes one in the player's home, linked to the installed data.
include(GNUInstallDirs)

set(COLOURTILT_ID io.github.colourtilt.ColourTilt)
set(COLOURTILT_PRIVATE_DIR lib/games/colourtilt CACHE STRING
    "Where the game binary goes, under the prefix; the launcher runs it from there")
set(COLOURTILT_LAUNCHER_DIR games CACHE STRING "Where the launcher goes, under the prefix")
set(COLOURTILT_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/games/colourtilt)
set(COLOURTILT_FULL_PRIVATE_DIR ${CMAKE_INSTALL_PREFIX}/${COLOURTILT_PRIVATE_DIR})
set(COLOURTILT_FULL_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${COLOURTILT_DATA_SUBDIR})
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(STAGED ${CMAKE_BINARY_DIR}/packaging)
# The day this version was released, for the man page, the metainfo and the
# changelog; moves with the version in the root CMakeLists.txt.
set(COLOURTILT_RELEASE_DATE 2026-12-21)
set(COLOURTILT_RELEASE_STAMP "Mon, 21 Dec 2026 00:00:00 +0000")

# Where the metainfo's screenshots are published: docs/screens/ of the
# tagged release in the public repository.
set(COLOURTILT_SCREENS_URL
    https://raw.githubusercontent.com/colourtilt/colourtilt/v${PROJECT_VERSION}/docs/screens
    CACHE STRING "Public address of docs/screens/ for this version")

# The launcher finds the game and its data from where it lies itself, so an
# install under any prefix (`cmake --install --prefix` too) holds together.
file(RELATIVE_PATH LAUNCHER_TO_GAME /${COLOURTILT_LAUNCHER_DIR} /${COLOURTILT_PRIVATE_DIR})
file(RELATIVE_PATH LAUNCHER_TO_DATA /${COLOURTILT_LAUNCHER_DIR} /${COLOURTILT_DATA_SUBDIR})
configure_file(${PACKAGING_DIR}/colourtilt.sh.in ${STAGED}/colourtilt @ONLY)
# The man page and the metainfo carry the paths and the version.
configure_file(${PACKAGING_DIR}/colourtilt.6.in ${STAGED}/colourtilt.6 @ONLY)
configure_file(${PACKAGING_DIR}/${COLOURTILT_ID}.metainfo.xml.in
               ${STAGED}/${COLOURTILT_ID}.metainfo.xml @ONLY)
configure_file(${PACKAGING_DIR}/changelog.in ${STAGED}/changelog @ONLY)

# Debian wants the man page and the changelog compressed, without a time stamp.
find_program(GZIP gzip REQUIRED)
foreach(file colourtilt.6 changelog)
  add_custom_command(OUTPUT ${STAGED}/${file}.gz
    COMMAND ${GZIP} -9 -n -c ${STAGED}/${file} > ${STAGED}/${file}.gz
    DEPENDS ${STAGED}/${file})
endforeach()
add_custom_target(packagefiles ALL DEPENDS ${STAGED}/colourtilt.6.gz ${STAGED}/changelog.gz)


install(TARGETS colourtilt RUNTIME DESTINATION ${COLOURTILT_PRIVATE_DIR})
# A stripped install (the package's) drops the compilers' notes too, as
# Debian's own packaging tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
      \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${COLOURTILT_PRIVATE_DIR}/colourtilt
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(PROGRAMS ${STAGED}/colourtilt DESTINATION ${COLOURTILT_LAUNCHER_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/graphics DESTINATION ${COLOURTILT_DATA_SUBDIR}
        FILES_MATCHING PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/data/myold64.mod DESTINATION ${COLOURTILT_DATA_SUBDIR})
# The installed data folder links to Debian's copy of the font, relatively
# from wherever the install puts it, so the link holds under any root.
install(CODE "
  file(RELATIVE_PATH link \${CMAKE_INSTALL_PREFIX}/${COLOURTILT_DATA_SUBDIR} ${VERA_FONT})
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${COLOURTILT_DATA_SUBDIR}/Vera.ttf -> \${link}\")
  file(CREATE_LINK \${link}
       \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${COLOURTILT_DATA_SUBDIR}/Vera.ttf SYMBOLIC)")
install(FILES ${PACKAGING_DIR}/${COLOURTILT_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${STAGED}/${COLOURTILT_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${PACKAGING_DIR}/icons/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${COLOURTILT_ID}.png)
endforeach()
install(FILES ${STAGED}/colourtilt.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${STAGED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/colourtilt)
install(FILES ${VERA_LICENCE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/colourtilt
        RENAME copyright.ttf-bitstream-vera)
install(FILES ${PACKAGING_DIR}/colourtilt.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME colourtilt)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME colourtilt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "Colour Tilt developers <colourtilt@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game of colour weights on a wheel")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Walk a 64 x 64 grid of six colours: every landing shifts six colour
weights around a colour wheel, and a level is won when one colour passes
the goal before the clock runs out. Combos give seconds back, and six
bonus items (a long jump, a colour shift, a stop clock, a random walk, a
greyout and a paint) help on the way. Two ten-place high-score tables,
Normal and Hard, are kept in the player's home.

Made for a 320 x 240 handheld; on the desktop it plays in a window with
the keyboard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# sdl12-compat gives the scaled window; classic SDL 1.2 (which
# dpkg-shlibdeps names) stays beside it, for COLOURTILT_SDL12COMPAT=off.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ttf-bitstream-vera, libsdl1.2-compat")
set(CPACK_STRIP_FILES ON)
include(CPack)
