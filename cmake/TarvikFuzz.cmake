# Fuzz targets: libFuzzer programs in a clang build with -DTARVIK_FUZZ=ON, corpus runners otherwise.
#
# In the fuzz build every library a target reads through (and the foundation under them) is built
# with coverage instrumentation, AddressSanitizer and UndefinedBehaviorSanitizer; undefined
# behaviour stops the run like a crash (-fno-sanitize-recover), so it counts as a finding. The
# "fuzz" preset is that build with Debian's clang 14 in build/fuzz (precompiled headers off, see
# cmake/TarvikBuildSpeed.cmake):
#   cmake --preset fuzz && cmake --build build/fuzz --target fuzz_zwo -j4
#   build/fuzz/fuzz/fuzz_zwo -max_len=65536 -max_total_time=180 testdata/workouts
# Corpora stay small (no file over a few hundred KiB): libFuzzer mutates every corpus file, and
# multi-megabyte inputs slow the XML readers about twentyfold. -max_len=65536 keeps generated
# inputs in the same range.
# Otherwise each target is a plain program with a standalone main that runs its corpus, every
# truncation and single-byte changes through the same entry point; CTest runs it ("<name>_corpus").
option(TARVIK_FUZZ "Build the fuzz targets as libFuzzer programs (clang only)" OFF)
set(TARVIK_FUZZ_LIBFUZZER OFF)
if(TARVIK_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(TARVIK_FUZZ_LIBFUZZER ON)
  else()
    message(WARNING "TARVIK_FUZZ needs clang; building the fuzz targets as corpus runners")
  endif()
endif()
set(TARVIK_FUZZ_SANITIZERS "address,undefined")

# tarvik_fuzz_instrument(<library>...): coverage and sanitizers for libraries a target reads
# through; each library once.
function(tarvik_fuzz_instrument)
  if(NOT TARVIK_FUZZ_LIBFUZZER)
    return()
  endif()
  get_property(done GLOBAL PROPERTY TARVIK_FUZZ_INSTRUMENTED)
  foreach(library tarvik_foundation ${ARGN})
    # Only the project's own libraries (the world library's vw_ ones and its static C interface
    # too); imported ones (Qt) come prebuilt.
    if(TARGET ${library} AND library MATCHES "^(tarvik_|vw_|velmora_world_static$)" AND NOT library IN_LIST done)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,${TARVIK_FUZZ_SANITIZERS}
                                                -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
      target_link_options(${library} INTERFACE -fsanitize=fuzzer-no-link,${TARVIK_FUZZ_SANITIZERS})
      # clang 14 cannot compile coroutines with UndefinedBehaviorSanitizer ("Cannot represent a
      # difference across sections"); files with coroutines keep coverage and AddressSanitizer. A
      # batch of the library's files (cmake/TarvikBuildSpeed.cmake) is read by the files it holds.
      get_target_property(sources ${library} SOURCES)
      get_target_property(folder ${library} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
          if(IS_ABSOLUTE "${source}")
            set(file "${source}")
          else()
            set(file "${folder}/${source}")
          endif()
          get_property(members SOURCE "${file}" TARGET_DIRECTORY ${library} PROPERTY TARVIK_UNITY_MEMBERS)
          if(NOT members)
            set(members "${file}")
          endif()
          foreach(member IN LISTS members)
            set(coroutine "")
            if(EXISTS "${member}")
              file(STRINGS "${member}" coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
            endif()
            if(coroutine)
              set_property(SOURCE "${file}" TARGET_DIRECTORY ${library} APPEND PROPERTY COMPILE_OPTIONS
                           -fno-sanitize=undefined)
              break()
            endif()
          endforeach()
        endif()
      endforeach()
      list(APPEND done ${library})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TARVIK_FUZZ_INSTRUMENTED "${done}")
endfunction()

# tarvik_fuzz_sources(<name> SOURCES ... LINKS ... [INCLUDES <folder>...]): a product folder's own
# files that fuzz targets compile in where linking the folder's library would build far more than
# they read, compiled once for every target that lists <name> among its LINKS (instrumented in the
# fuzz build like the libraries).
function(tarvik_fuzz_sources name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  foreach(library ${ARG_LINKS})
    if(NOT TARGET ${library})
      return()
    endif()
  endforeach()
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  target_compile_features(${name} PRIVATE cxx_std_20)
  if(TARVIK_FUZZ_LIBFUZZER)
    tarvik_fuzz_instrument(${name})
  else()
    target_compile_options(${name} PRIVATE ${TARVIK_TEST_DEBUG})
  endif()
endfunction()

# tarvik_fuzz_target(<name> SOURCES ... LINKS ... CORPUS <folder>... [INSTRUMENT <library>...]): a
# product folder's own files go in through tarvik_fuzz_sources.
function(tarvik_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;CORPUS;INSTRUMENT" ${ARGN})
  foreach(library ${ARG_LINKS} ${ARG_INSTRUMENT})
    if(NOT TARGET ${library})
      return()
    endif()
  endforeach()
  tarvik_fuzz_instrument(${ARG_LINKS} ${ARG_INSTRUMENT})
  add_executable(${name} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY TARVIK_FUZZ_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_compile_features(${name} PRIVATE cxx_std_20)
  if(TARVIK_FUZZ_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${TARVIK_FUZZ_SANITIZERS}
                                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,${TARVIK_FUZZ_SANITIZERS})
    # A target whose own sources (a listed header included) hold coroutines drops
    # UndefinedBehaviorSanitizer, as the libraries' files with coroutines do.
    foreach(source IN LISTS ARG_SOURCES)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE file)
      file(STRINGS "${file}" coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
      if(coroutine)
        target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
        break()
      endif()
    endforeach()
  else()
    # The corpus runner's main is compiled once for every target; the linker takes main from it.
    if(NOT TARGET tarvik_fuzz_main)
      add_library(tarvik_fuzz_main STATIC ${PROJECT_SOURCE_DIR}/fuzz/StandaloneFuzzMain.cpp)
      target_compile_features(tarvik_fuzz_main PRIVATE cxx_std_20)
      target_compile_options(tarvik_fuzz_main PRIVATE ${TARVIK_TEST_DEBUG})
    endif()
    target_link_libraries(${name} PRIVATE tarvik_fuzz_main)
    # A corpus run is a test: its failures are read in its output.
    target_compile_options(${name} PRIVATE ${TARVIK_TEST_DEBUG})
    if(TARVIK_BUILD_TESTS)
      tarvik_test_home(fuzz_home ${CMAKE_BINARY_DIR}/fuzz-home/${name})
      list(JOIN fuzz_home ";" fuzz_home)
      add_test(NAME ${name}_corpus COMMAND ${TARVIK_SEALED_HOME} $<TARGET_FILE:${name}> ${ARG_CORPUS})
      set_tests_properties(${name}_corpus PROPERTIES FIXTURES_REQUIRED real_home
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVIK_TEST_RUN=1;${fuzz_home}")
    endif()
  endif()
endfunction()
