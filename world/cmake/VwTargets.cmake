# vw_folder(<target> [LINKS ...] [TEST_LINKS ...] [GPU]) builds the folder it is called from: every
# *.cpp but the tests into the static library <target>, every *Test.cpp into <target>_tests.
# lavapipe rasterises in the drawing thread (LP_NUM_THREADS=0): the pictures are the same, a test
# takes one core and about two thirds of the CPU time its own rasteriser threads cost, and two
# such tests share two cores where each held both.
set(VW_TEST_ENV
    "VK_DRIVER_FILES=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json"
    "LP_NUM_THREADS=0"
    "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/world-cache"
    "HOME=${CMAKE_BINARY_DIR}/world-home"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/world-home/config"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/world-home/data"
    "VW_TESTDATA_DIR=${PROJECT_SOURCE_DIR}/testdata/world"
    "VW_COURSE_FILES_DIR=${VW_COURSE_FILES_DIR}"
    "VW_COURSE_ROUTES_DIR=${VW_COURSE_ROUTES_DIR}")

function(vw_test name)
  cmake_parse_arguments(ARG "GPU" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  if(COMMAND tarvik_test_build_speed)
    tarvik_test_build_speed(${name})
  endif()
  target_include_directories(${name} PRIVATE ${VW_ROOT}/src ${VW_ROOT}/include ${VW_ROOT}/tests)
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${VW_TEST_ENV} ${TARVIK_SEALED_HOME})
  if(ARG_GPU)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS gpu TIMEOUT 600 FIXTURES_REQUIRED real_home)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES FIXTURES_REQUIRED real_home)
  endif()
endfunction()

function(vw_folder name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources)
  set(test_sources)
  foreach(f ${sources})
    if(f MATCHES "Test\\.cpp$")
      list(APPEND test_sources ${f})
    else()
      list(APPEND lib_sources ${f})
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_sources})
  target_include_directories(${name} PUBLIC ${VW_ROOT}/src ${VW_ROOT}/include)
  target_compile_options(${name} PRIVATE -fvisibility=hidden)
  tarvik_library_unity(${name})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  if(test_sources AND TARVIK_BUILD_TESTS)
    vw_test(${name}_tests SOURCES ${test_sources} LINKS ${name} ${ARG_TEST_LINKS})
  endif()
endfunction()
