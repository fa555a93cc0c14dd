# web.cmake -- the game for the browser, with Debian's emscripten: the
# shared sources and the browser's own target folder src/platform/web/
# (its waits, its host, and the library calls it replaces), FreeType and
# libmikmod built for the web by scripts/web-build.sh (COLOURTILT_WEB_PREFIX).
# Makes SITE_DIR: the page, its manifest, icons and service worker, the
# game's .js, .wasm and .data; and in tests/ the text layer's check program.
set(COLOURTILT_WEB_PREFIX "" CACHE PATH "FreeType and libmikmod built for the web")
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(VERA_DIR /usr/share/fonts/truetype/ttf-bitstream-vera)

add_compile_options(-Wall -Wextra -Oz)
add_compile_definitions(COLOURTILT_VERSION="${PROJECT_VERSION}")
if(COLOURTILT_WERROR)
  add_compile_options(-Werror)
endif()

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/src/platform/(console|desktop|port|web)/")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)

set(WEB_INCLUDES ${CMAKE_SOURCE_DIR}/src ${COLOURTILT_WEB_PREFIX}/include
    ${COLOURTILT_WEB_PREFIX}/include/freetype2)
set(WEB_LIBRARIES ${COLOURTILT_WEB_PREFIX}/lib/libmikmod.a ${COLOURTILT_WEB_PREFIX}/lib/libfreetype.a)

# The game's working folder as the browser sees it: data/ without any
# score file of the desktop's, and the font beside it.
set(DATA_STAGE ${CMAKE_BINARY_DIR}/data)
add_custom_command(
  OUTPUT ${DATA_STAGE}/Vera.ttf
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DATA_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/graphics ${DATA_STAGE}/graphics
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/myold64.mod ${DATA_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${VERA_DIR}/Vera.ttf ${DATA_STAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/ttf-bitstream-vera/copyright ${DATA_STAGE}/Vera-licence.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/data/myold64.mod ${VERA_DIR}/Vera.ttf
  COMMENT "Staging the game's data for the browser")
add_custom_target(webdata DEPENDS ${DATA_STAGE}/Vera.ttf)

# Pictures are decoded by stb_image from the packaged files, as the
# desktop's SDL_image reads them: no colour management of the browser's.
# The music's buffers are asked longer than its library asks (webhost.cpp),
# and a picture whose pixels are written is cut to 16-bit colour again
# (webscreen.cpp).
set(WEB_LINK_OPTIONS -O2 -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sSTB_IMAGE=1
    -Wl,--wrap=SDL_OpenAudio -Wl,--wrap=SDL_UnlockSurface)

add_executable(colourtilt ${GAME_SOURCES} ${WEB_SOURCES})
add_dependencies(colourtilt webdata)
target_include_directories(colourtilt PRIVATE ${WEB_INCLUDES})
target_link_libraries(colourtilt PRIVATE ${WEB_LIBRARIES})
target_link_options(colourtilt PRIVATE ${WEB_LINK_OPTIONS} -lidbfs.js
                    --preload-file ${DATA_STAGE}@/data)
set_target_properties(colourtilt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})

# The page, and the home screen's icons the art target draws.
file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${WEB_DIR}/page/*)
set(WEB_ICONS ${CMAKE_SOURCE_DIR}/packaging/icons/icon-192.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/icon-512.png)
add_custom_target(webpage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_FILES} ${WEB_ICONS} ${SITE_DIR}/
  DEPENDS ${PAGE_FILES} ${WEB_ICONS}
  COMMENT "Copying the page into ${SITE_DIR}")

# The service worker, written again after every build: its cache is named
# for the hash of the files it keeps.
add_custom_target(webcache ALL
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${SITE_DIR} -DTEMPLATE=${WEB_DIR}/sw.js.in
          -P ${CMAKE_SOURCE_DIR}/cmake/webcache.cmake
  DEPENDS ${WEB_DIR}/sw.js.in ${CMAKE_SOURCE_DIR}/cmake/webcache.cmake
  COMMENT "Writing the service worker into ${SITE_DIR}")
add_dependencies(webcache colourtilt webpage)

# The text layer's check: every game string printed as the desktop's
# SDL_ttf would draw it (tests/web/textdump.cpp, built natively too).
add_executable(textdump ${CMAKE_SOURCE_DIR}/tests/web/textdump.cpp ${WEB_DIR}/webtext.cpp)
target_include_directories(textdump PRIVATE ${WEB_INCLUDES})
target_link_libraries(textdump PRIVATE ${COLOURTILT_WEB_PREFIX}/lib/libfreetype.a)
target_link_options(textdump PRIVATE -O2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1
                    --preload-file ${VERA_DIR}/Vera.ttf@/Vera.ttf)
set_target_properties(textdump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# Every fixed screen of the game, rendered in the browser by the same
# program that renders docs/screens/ on the desktop (tools/screenshots.cpp),
# on the fake clock; tests/web/shots.html runs it and keeps the pictures.
set(LIBRARY_SOURCES ${GAME_SOURCES})
list(REMOVE_ITEM LIBRARY_SOURCES ${CMAKE_SOURCE_DIR}/src/flow/main.cpp)
add_executable(screenshots ${CMAKE_SOURCE_DIR}/tools/screenshots.cpp
               ${CMAKE_SOURCE_DIR}/tests/kit/events.cpp ${CMAKE_SOURCE_DIR}/tests/kit/fakeclock.cpp
               ${CMAKE_SOURCE_DIR}/tests/kit/files.cpp ${CMAKE_SOURCE_DIR}/tests/kit/gamedir.cpp
               ${CMAKE_SOURCE_DIR}/tests/kit/looks.cpp ${LIBRARY_SOURCES} ${WEB_SOURCES})
add_dependencies(screenshots webdata)
target_include_directories(screenshots PRIVATE ${WEB_INCLUDES} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(screenshots PRIVATE ${WEB_LIBRARIES})
target_link_options(screenshots PRIVATE ${WEB_LINK_OPTIONS}
  -Wl,--wrap=SDL_GetTicks -Wl,--wrap=SDL_Delay -Wl,--wrap=SDL_PollEvent -Wl,--wrap=SDL_WaitEvent
  -Wl,--wrap=_Z16idleWithoutEventv -Wl,--wrap=_Z14restUntilEventj
  -Wl,--wrap=_Z12waitFrameEndjj
  --preload-file ${DATA_STAGE}@/data)
set_target_properties(screenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_custom_target(webtestpages ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/shots.html
          ${CMAKE_SOURCE_DIR}/tests/web/text.html ${CMAKE_BINARY_DIR}/tests/
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/shots.html ${CMAKE_SOURCE_DIR}/tests/web/text.html)
