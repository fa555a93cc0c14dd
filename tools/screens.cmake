# Renders every screen of the game to PNGs: `cmake --build BUILD --target screenshots`
# writes them to docs/screens/.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SCREENSHOT_PNG REQUIRED IMPORTED_TARGET libpng)
add_executable(screenshots EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_SOURCE_DIR}/screenshots.cpp
  ${CMAKE_SOURCE_DIR}/tests/harness/fakeclock.cpp)
target_include_directories(screenshots PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(screenshots PRIVATE colourtiltgame PkgConfig::SCREENSHOT_PNG)
target_link_options(screenshots PRIVATE
  -Wl,--wrap=SDL_GetTicks -Wl,--wrap=SDL_Delay -Wl,--wrap=SDL_PollEvent -Wl,--wrap=SDL_WaitEvent)
add_custom_target(screens
  COMMAND screenshots ${COLOURTILT_WORK_DIR} ${CMAKE_SOURCE_DIR}/docs/screens
  DEPENDS screenshots
  COMMENT "Rendering every screen to docs/screens/")
