# tarvik_library(<name> SOURCES ... [LINKS ...]) makes one static library per folder.
# tarvik_test(<name> SOURCES ... LINKS ... [ENV ...] [OWN_ENTRIES ...]) adds a GoogleTest program next to the code it tests.
function(tarvik_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  tarvik_use_pch(${name})
endfunction()

# TARVIK_SEALED_HOME: what runs every test that requires the real_home fixture, before its program:
# the real home is an overlay there, whose writes land in the trap folder for the
# real_home_untouched check (scripts/with-sealed-home.sh), the checkout and the build kept as they
# are.
set(TARVIK_HOME_TRAP ${CMAKE_BINARY_DIR}/test-tmp/home-trap)
set(TARVIK_SEALED_HOME ${PROJECT_SOURCE_DIR}/scripts/with-sealed-home.sh "$ENV{HOME}" ${TARVIK_HOME_TRAP}
    ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} --)

# tarvik_test_home(<var> <folder>) sets <var> to the environment of a home of a test's own in
# <folder>: HOME and every XDG folder, so nothing a test or a library it loads keeps (Qt's QML
# cache, the route snapshots, GStreamer's registry) lands in the real home.
function(tarvik_test_home var folder)
  file(MAKE_DIRECTORY ${folder})
  set(${var} "HOME=${folder}" "XDG_CONFIG_HOME=${folder}/config" "XDG_DATA_HOME=${folder}/data"
      "XDG_CACHE_HOME=${folder}/cache" "XDG_STATE_HOME=${folder}/state" PARENT_SCOPE)
endfunction()

function(tarvik_test name)
  if(NOT TARVIK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;ENV;OWN_ENTRIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${TARVIK_TEST_OPTIMIZATION})
  tarvik_test_unity(${name})
  tarvik_use_pch(${name})
  # Tests never touch the rider's own data folders; the test marker keeps the support log off.
  # Checkout paths reach tests here (testing/TestPaths.h), never as compile flags, so test objects
  # stay the same in every checkout and ccache shares them.
  tarvik_test_home(home_env "${CMAKE_CURRENT_BINARY_DIR}/${name}-home")
  set(env "QT_QPA_PLATFORM=offscreen" "TARVIK_TEST_RUN=1" "TARVIK_TESTDATA_DIR=${PROJECT_SOURCE_DIR}/testdata"
      ${home_env}
      # Temporary folders of tests (gtest's TempDir) under this build, so two checkouts testing at
      # once never share a fixed-name folder.
      "TEST_TMPDIR=${CMAKE_BINARY_DIR}/test-tmp/"
      # What a golden test made when it differs from its golden file (testing/GoldenFile.h).
      "TARVIK_GOLDEN_ACTUAL_DIR=${CMAKE_BINARY_DIR}/golden-actual"
      # A window draws when its test asks for a frame (ui/Testing/WindowFrame.h), not every 16 ms
      # of wall time: five or six frames for each one asked, each repainted in software, were
      # most of a journey's time, and how many came hung on the machine's speed.
      "QT_QPA_UPDATE_IDLE_TIME=86400000"
      # No test reaches the internet: what a test does not point at the local backend (the sign-in
      # backdrop's live riders, for one) asks a local port that refuses at once. The production
      # host was looked up on the network, and a lookup still running at exit crashed in Qt.
      "VelmoraAPIBaseURL=https://127.0.0.1:1/" ${ARG_ENV})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
  # The environment goes through `env` as the test launcher: gtest_discover_tests would hand a
  # list of ENVIRONMENT entries to CTest as separate properties, and only the first would reach
  # the test. The launcher serves discovery and every run alike.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${env} ${TARVIK_SEALED_HOME})
  # OWN_ENTRIES: gtest patterns of tests that need a world of their own (an X server, a file for
  # another program to check) and run under CTest entries of their own; they are left out here,
  # where they would only stand aside.
  if(ARG_OWN_ENTRIES)
    list(JOIN ARG_OWN_ENTRIES ":" own)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${own}" PROPERTIES FIXTURES_REQUIRED real_home)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES FIXTURES_REQUIRED real_home)
  endif()
endfunction()

# tarvik_folder(<target> [LINKS ...] [TEST_LINKS ...] [TEST_ENV ...]) builds the folder it is called
# from: every *.cpp but the tests into the static library <target>, every *Test.cpp into
# <target>_tests, which links the library.
function(tarvik_folder name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS;TEST_ENV;TEST_OWN_ENTRIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(lib_sources)
  set(test_sources)
  foreach(f ${sources})
    # A type whose own name ends in "Test" (RampTest.h) is code, not a test.
    string(REGEX REPLACE "\\.cpp$" ".h" header_of_f ${f})
    if(f MATCHES "Test\\.cpp$" AND NOT EXISTS ${header_of_f})
      list(APPEND test_sources ${f})
    else()
      list(APPEND lib_sources ${f})
    endif()
  endforeach()
  tarvik_library(${name} SOURCES ${lib_sources} ${headers} LINKS ${ARG_LINKS})
  tarvik_register_folder(${name} library)
  if(test_sources)
    tarvik_test(${name}_tests SOURCES ${test_sources} LINKS ${name} ${ARG_TEST_LINKS} ENV ${ARG_TEST_ENV}
                OWN_ENTRIES ${ARG_TEST_OWN_ENTRIES})
    if(TARGET ${name}_tests)
      tarvik_register_folder(${name}_tests test)
    endif()
  endif()
endfunction()

# tarvik_register_folder(<target> <library|test|program>) lists a target for the include-vs-link
# and header checks; the manifest (folder, direct links, sources, whether it sees Qt) is written
# once every target is known.
function(tarvik_register_folder target kind)
  set_property(GLOBAL APPEND PROPERTY TARVIK_FOLDER_TARGETS "${target}|${kind}|${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

function(tarvik_write_folder_manifest)
  get_property(entries GLOBAL PROPERTY TARVIK_FOLDER_TARGETS)
  set(lines "")
  foreach(entry ${entries})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 target)
    list(GET fields 1 kind)
    list(GET fields 2 dir)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    if(folder MATCHES "^(src|ui)/")
      string(REGEX REPLACE "^(src|ui)/" "" folder "${folder}")
    else()
      # A program outside src/ and ui/ owns no folder others include.
      set(folder ":${folder}")
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    set(folder_links)
    foreach(link ${links})
      if(TARGET ${link} AND link MATCHES "^tarvik_")
        list(APPEND folder_links ${link})
      endif()
    endforeach()
    get_target_property(sources ${target} TARVIK_SOURCES_BEFORE_UNITY)
    if(NOT sources)
      get_target_property(sources ${target} SOURCES)
    endif()
    set(absolute)
    foreach(s ${sources})
      if(NOT s MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE a)
        list(APPEND absolute ${a})
      endif()
    endforeach()
    # Headers beside the sources are part of the folder even when the target does not list them.
    file(GLOB headers ${dir}/*.h)
    list(APPEND absolute ${headers})
    list(REMOVE_DUPLICATES absolute)
    tarvik_links_qt(${target} qt)
    string(APPEND lines "${target}\t${kind}\t${folder}\t${folder_links}\t${absolute}\t${qt}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/tarvik-folders.txt "${lines}")
endfunction()
# The plugin lists first: they add the links the manifest lists.
include(${CMAKE_CURRENT_LIST_DIR}/TarvikUiModule.cmake)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarvik_write_ui_plugin_lists)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarvik_write_folder_manifest)
