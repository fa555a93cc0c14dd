# art.cmake -- makeart, our program that draws every picture of the game and
# its icons (the desktop's, and the browser's for a home screen), the `art`
# target that redraws data/graphics and packaging/icons with it, and the art
# test.
# After changing a picture's code: `cmake --build BUILD --target art`, look at
# the result, and commit tools/art with data/graphics and packaging/icons.
pkg_check_modules(ARTPNG REQUIRED IMPORTED_TARGET libpng)

file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.cpp)
add_library(colourtiltart STATIC ${ART_SOURCES})
target_include_directories(colourtiltart PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(colourtiltart PUBLIC PkgConfig::MEDIA PkgConfig::ARTPNG)

add_executable(makeart ${CMAKE_CURRENT_SOURCE_DIR}/makeart.cpp)
target_link_libraries(makeart PRIVATE colourtiltart)

# The lettering in the pictures is Vera, the same copy the game reads.
set(ART_FONT ${VERA_FONT})
set(ART_DIR ${CMAKE_SOURCE_DIR}/data/graphics)
set(ICON_DIR ${CMAKE_SOURCE_DIR}/packaging/icons)
add_custom_target(art
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_DIR} ${ICON_DIR}
  COMMAND makeart ${ART_DIR} ${ART_FONT}
  COMMAND makeart --icons ${ICON_DIR}
  COMMENT "Drawing the pictures into data/graphics and the icons into packaging/icons")
add_dependencies(art makeart)

if(COLOURTILT_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  add_executable(arttest ${CMAKE_CURRENT_SOURCE_DIR}/arttest.cpp)
  target_link_libraries(arttest PRIVATE colourtiltart GTest::gtest_main)
  target_compile_definitions(arttest PRIVATE
    ART_DIR="${ART_DIR}" ART_FONT="${ART_FONT}" ICON_DIR="${ICON_DIR}")
  add_test(NAME art.pictures COMMAND arttest)
  set_tests_properties(art.pictures PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" LABELS unit)
endif()
