# art.cmake -- makeart, our program that draws every picture of the game, the
# `art` target that redraws data/graphics with it, and the art test.
# After changing a picture's code: `cmake --build BUILD --target art`, look at
# the result, and commit tools/art and data/graphics together.
pkg_check_modules(ARTPNG REQUIRED IMPORTED_TARGET libpng)

file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.cpp)
add_library(colourtiltart STATIC ${ART_SOURCES})
target_include_directories(colourtiltart PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(colourtiltart PUBLIC PkgConfig::MEDIA PkgConfig::ARTPNG)

add_executable(makeart ${CMAKE_CURRENT_SOURCE_DIR}/makeart.cpp)
target_link_libraries(makeart PRIVATE colourtiltart)

# The lettering in the pictures is Vera, the same copy the game reads.
set(ART_FONT ${CMAKE_SOURCE_DIR}/data/Vera.ttf)
set(ART_DIR ${CMAKE_SOURCE_DIR}/data/graphics)
add_custom_target(art
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_DIR}
  COMMAND makeart ${ART_DIR} ${ART_FONT}
  COMMENT "Drawing the pictures into data/graphics")
add_dependencies(art makeart gamefont)

if(COLOURTILT_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  add_executable(arttest ${CMAKE_CURRENT_SOURCE_DIR}/arttest.cpp)
  target_link_libraries(arttest PRIVATE colourtiltart GTest::gtest_main)
  target_compile_definitions(arttest PRIVATE
    ART_DIR="${ART_DIR}" ART_FONT="${ART_FONT}")
  add_dependencies(arttest gamefont)
  add_test(NAME art.pictures COMMAND arttest)
  set_tests_properties(art.pictures PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endif()
