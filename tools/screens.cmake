# Renders every screen of the game to PNGs: `cmake --build BUILD --target screenshots`
# writes them to docs/screens/. On the test kit's fake clock, with its looks
# (tests/kit).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SCREENSHOT_PNG REQUIRED IMPORTED_TARGET libpng)
add_executable(screenshots EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/screenshots.cpp)
target_link_libraries(screenshots PRIVATE ctkitscreen ctfakeclock ctlooks colourtiltgame
  PkgConfig::SCREENSHOT_PNG)
add_custom_target(screens
  COMMAND screenshots ${COLOURTILT_WORK_DIR} ${CMAKE_SOURCE_DIR}/docs/screens
  DEPENDS screenshots
  COMMENT "Rendering every screen to docs/screens/")
