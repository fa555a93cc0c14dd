# music.cmake -- the generator of data/myold64.mod, the target that remakes
# it, and the tests that hold the committed file to the generator and play it
# through the real libmikmod.

add_executable(makemusic
  ${CMAKE_CURRENT_LIST_DIR}/makemusic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_song.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_instruments.cpp)

# Not part of ALL: the module is committed, and only `make music` rewrites it.
set(MUSIC_FILE ${CMAKE_SOURCE_DIR}/data/myold64.mod)
add_custom_target(music
  COMMAND makemusic ${MUSIC_FILE}
  DEPENDS makemusic
  COMMENT "Composing data/myold64.mod"
  VERBATIM)

if(COLOURTILT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The root enables testing only after it has added tools/, too late for
  # this directory's test list to be written.
  enable_testing()
  add_executable(music_test ${CMAKE_CURRENT_LIST_DIR}/music_test.cpp)
  target_link_libraries(music_test PRIVATE GTest::gtest_main PkgConfig::MEDIA Threads::Threads)
  target_compile_definitions(music_test PRIVATE
    MUSIC_FILE="${MUSIC_FILE}"
    MAKEMUSIC="$<TARGET_FILE:makemusic>")
  add_dependencies(music_test makemusic)
  # One process a test: libmikmod keeps its drivers and player in globals.
  gtest_discover_tests(music_test TEST_PREFIX music. PROPERTIES TIMEOUT 300 LABELS unit)
endif()
