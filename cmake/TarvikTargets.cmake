# tarvik_library(<name> SOURCES ... [LINKS ...]) makes one static library per folder.
# tarvik_test(<name> SOURCES ... LINKS ... [ENV ...]) adds a GoogleTest program next to the code it tests.
function(tarvik_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

function(tarvik_test name)
  if(NOT TARVIK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TARVIK_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/testdata")
  # Tests never touch the rider's own data folders; the test marker keeps the support log off.
  set(env "QT_QPA_PLATFORM=offscreen" "TARVIK_TEST_RUN=1"
      "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/config"
      "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/data" ${ARG_ENV})
  # The environment goes through `env` as the test launcher: gtest_discover_tests would hand a
  # list of ENVIRONMENT entries to CTest as separate properties, and only the first would reach
  # the test. The launcher serves discovery and every run alike.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${env})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# tarvik_folder(<target> [LINKS ...] [TEST_LINKS ...] [TEST_ENV ...]) builds the folder it is called
# from: every *.cpp but the tests into the static library <target>, every *Test.cpp into
# <target>_tests, which links the library.
function(tarvik_folder name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS;TEST_ENV" ${ARGN})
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
  if(test_sources)
    tarvik_test(${name}_tests SOURCES ${test_sources} LINKS ${name} ${ARG_TEST_LINKS} ENV ${ARG_TEST_ENV})
  endif()
endfunction()
