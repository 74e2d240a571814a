# What keeps a cold build short: ccache set up for precompiled headers, a fast linker where one is
# installed, precompiled headers shared by every target of a kind, and test programs compiled for
# debugging rather than speed.

# ccache, with the sloppiness its manual asks for when precompiled headers are in use (without it
# every compile that uses one is a miss). Set here so CI and `cmake --build` get it alike. The base
# folder (paths under it are hashed relative to it) and leaving the working folder out of the hash
# let a clone in another folder, as CI makes, hit what a build elsewhere cached.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(TARVIK_CCACHE_SLOPPINESS "pch_defines,time_macros,include_file_mtime,include_file_ctime")
  # The deepest folder holding both the sources and the build.
  set(tarvik_ccache_base "${PROJECT_SOURCE_DIR}")
  cmake_path(IS_PREFIX tarvik_ccache_base "${PROJECT_BINARY_DIR}" NORMALIZE tarvik_binary_inside)
  while(NOT tarvik_binary_inside)
    cmake_path(GET tarvik_ccache_base PARENT_PATH tarvik_ccache_base)
    cmake_path(IS_PREFIX tarvik_ccache_base "${PROJECT_BINARY_DIR}" NORMALIZE tarvik_binary_inside)
  endwhile()
  # Qt's test library defines its checkout's folders on every unit that links it (for
  # QFINDTESTDATA, which no test here uses): left in the hash, no other clone would hit them.
  set(tarvik_ccache_env CCACHE_SLOPPINESS=${TARVIK_CCACHE_SLOPPINESS} CCACHE_BASEDIR=${tarvik_ccache_base}
      CCACHE_NOHASHDIR=1 "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*")
  set(CMAKE_C_COMPILER_LAUNCHER env ${tarvik_ccache_env} ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER env ${tarvik_ccache_env} ${CCACHE_PROGRAM})
endif()

# A faster linker: mold, else lld, else the default. Presets cannot look for tools and CMake 3.25
# has no CMAKE_LINKER_TYPE, so the compiler driver is told with -fuse-ld once the flag links.
include(CheckLinkerFlag)
set(TARVIK_LINKER "auto" CACHE STRING "Linker for programs: auto (mold, else lld), mold, lld or default")
set_property(CACHE TARVIK_LINKER PROPERTY STRINGS auto mold lld default)
set(tarvik_linker_candidates)
if(TARVIK_LINKER STREQUAL "auto")
  set(tarvik_linker_candidates mold lld)
elseif(NOT TARVIK_LINKER STREQUAL "default")
  set(tarvik_linker_candidates ${TARVIK_LINKER})
endif()
foreach(candidate ${tarvik_linker_candidates})
  if(candidate STREQUAL "lld")
    find_program(TARVIK_LINKER_PROGRAM_lld NAMES ld.lld lld)
  else()
    find_program(TARVIK_LINKER_PROGRAM_${candidate} NAMES ${candidate})
  endif()
  if(TARVIK_LINKER_PROGRAM_${candidate})
    check_linker_flag(CXX "-fuse-ld=${candidate}" TARVIK_LINKER_WORKS_${candidate})
    if(TARVIK_LINKER_WORKS_${candidate})
      add_link_options(-fuse-ld=${candidate})
      # Debian's mold 1.10 can start the read-only-after-relocation range a few bytes before the
      # writable segment, on a page nothing maps, and the loader then refuses the program
      # ("cannot apply additional memory protection after relocation"); segments of their own
      # pages keep that range on mapped pages.
      if(candidate STREQUAL "mold")
        add_link_options(LINKER:-z,separate-loadable-segments)
      endif()
      # Static initialisers (.text.startup) and cold paths (.text.unlikely) in sections of their
      # own, as GNU ld's default script groups them: mold and lld otherwise scatter each file's
      # initialiser through the code, and running them at load maps nearly all of a library's
      # code (the kernel maps 64 kB, or a whole 2 MB page of the file, around each page touched):
      # 4 to 6 of the world library's 7.6 MB in the sign-in page's app, which never draws a world.
      add_link_options(LINKER:-z,keep-text-section-prefix)
      message(STATUS "Linking with ${candidate} (${TARVIK_LINKER_PROGRAM_${candidate}})")
      break()
    endif()
  endif()
endforeach()

# Test programs are built far more often than they run: with TARVIK_FAST_TESTS they compile with
# -Og (the product libraries they link keep their own optimisation). -Og makes
# -Wmaybe-uninitialized report false positives inside libstdc++. Their failures are read in the
# test output, not a debugger, so outside a Debug build they carry no debug information
# (TARVIK_TEST_DEBUG_INFO=ON gives them the build's own); the libraries they link keep theirs, so
# a backtrace through product code still names its lines.
option(TARVIK_FAST_TESTS "Compile test programs with -Og" ON)
option(TARVIK_TEST_DEBUG_INFO "Debug information in test programs outside a Debug build" OFF)
set(TARVIK_TEST_OPTIMIZATION "")
if(TARVIK_FAST_TESTS)
  list(APPEND TARVIK_TEST_OPTIMIZATION "$<$<NOT:$<CONFIG:Debug>>:-Og;-Wno-maybe-uninitialized>")
endif()
set(TARVIK_TEST_DEBUG "")
if(NOT TARVIK_TEST_DEBUG_INFO)
  set(TARVIK_TEST_DEBUG "$<$<NOT:$<CONFIG:Debug>>:-g0>")
endif()
list(APPEND TARVIK_TEST_OPTIMIZATION ${TARVIK_TEST_DEBUG})

# Test sources compile in batches (one unity source per few test files): each batch parses
# GoogleTest, Qt and the project's headers once instead of once per file. Files that define a name
# alike (a helper in an anonymous namespace, a fixture, a macro) go to different batches
# (scripts/unity-groups.py, at configure time). A test that gains such a name after the grouping was
# made fails to compile with a redefinition: configure again (or rename the helper).
option(TARVIK_UNITY_TESTS "Compile test programs in batches of test files" ON)
set(TARVIK_UNITY_TEST_BATCH 8 CACHE STRING "Test files per batch of a unity build")
# The system's interpreter first: a version manager's shim takes about 0.2 s a start, and
# configure starts the grouping once per target (40 s of a 65 s configure went to shims).
find_program(TARVIK_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
# A change to the grouping groups again.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/unity-groups.py)

# tarvik_test_unity(<target>): the target's C++ sources in batches. The batch sources are written
# here rather than by CMake's UNITY_BUILD, whose batches include each file by its absolute path:
# that path would reach __FILE__ and the preprocessed text, and a checkout in another folder would
# miss ccache for every batch. These include each file by its path relative to the batch.
function(tarvik_test_unity target)
  if(NOT TARVIK_UNITY_TESTS)
    return()
  endif()
  tarvik_unity(${target})
endfunction()

# Libraries compile in batches too: most of a library unit's time is the Qt, standard and project
# headers it parses, once per batch instead of once per file. A source with properties of its own
# (definitions, options, dependencies) or made by the build stays a unit of its own.
option(TARVIK_UNITY_LIBRARIES "Compile libraries in batches of source files" ON)
function(tarvik_library_unity target)
  if(TARVIK_UNITY_LIBRARIES)
    # At the end of the folder, once its sources and their properties are all known.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tarvik_unity [[${target}]])")
  endif()
endfunction()

# A QML module's files become byte code in C++ arrays, one unit per file, each parsing the QML
# engine's private header for a few lines of its own: batches parse it once. Each file's arrays
# sit in a namespace named after the file, so they share a unit without clashes.
set(TARVIK_QML_CACHE_BATCH 24 CACHE STRING "QML byte-code files per compiled unit")
function(tarvik_qml_cache_unity target)
  get_target_property(sources ${target} SOURCES)
  set(cached)
  foreach(source ${sources})
    if(source MATCHES "/\\.rcc/qmlcache/.+_(qml|js|mjs)\\.cpp$")
      list(APPEND cached ${source})
    endif()
  endforeach()
  list(LENGTH cached count)
  if(count LESS 2)
    return()
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_qml_unity)
  set(batches)
  set(text "")
  set(members)
  set(number 0)
  list(APPEND cached "")  # flushes the last batch
  foreach(file IN LISTS cached)
    if(file)
      file(RELATIVE_PATH relative ${folder} ${file})
      string(APPEND text "#include \"${relative}\"\n")
      list(APPEND members ${file})
    endif()
    list(LENGTH members size)
    if(size GREATER 0 AND (size EQUAL TARVIK_QML_CACHE_BATCH OR NOT file))
      set(batch ${folder}/${target}_qml_${number}.cpp)
      file(WRITE ${batch}.in "// Generated by tarvik_qml_cache_unity: QML byte code of ${target}.\n${text}")
      configure_file(${batch}.in ${batch} COPYONLY)
      set_source_files_properties(${batch} PROPERTIES SKIP_AUTOGEN ON OBJECT_DEPENDS "${members}")
      list(APPEND batches ${batch})
      math(EXPR number "${number} + 1")
      set(text "")
      set(members)
    endif()
  endforeach()
  list(REMOVE_ITEM cached "")
  set_source_files_properties(${cached} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

function(tarvik_unity target)
  get_target_property(done ${target} TARVIK_UNITY_DONE)
  if(done)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY TARVIK_UNITY_DONE ON)
  tarvik_qml_cache_unity(${target})
  get_target_property(sources ${target} SOURCES)
  set(units)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE unit)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${unit}" NORMALIZE in_tree)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${unit}" NORMALIZE in_build)
    if(NOT in_tree OR in_build OR NOT EXISTS "${unit}")
      continue()
    endif()
    set(own OFF)
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES OBJECT_DEPENDS
                     SKIP_PRECOMPILE_HEADERS SKIP_UNITY_BUILD_INCLUSION GENERATED)
      get_source_file_property(value "${unit}" ${property})
      if(value)
        set(own ON)
      endif()
    endforeach()
    if(NOT own)
      list(APPEND units ${unit})
    endif()
  endforeach()
  list(LENGTH units count)
  if(count LESS 2)
    return()
  endif()
  execute_process(COMMAND ${TARVIK_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/unity-groups.py ${TARVIK_UNITY_TEST_BATCH} ${units}
                  OUTPUT_VARIABLE groups RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/unity-groups.py could not group the sources of ${target}")
  endif()
  string(REPLACE "\n" ";" lines "${groups}")
  set(numbers)
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+)\t(.+)$")
      list(APPEND numbers ${CMAKE_MATCH_1})
      list(APPEND group_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES numbers)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batched)
  set(batches)
  foreach(number ${numbers})
    list(LENGTH group_${number} size)
    if(size LESS 2)
      continue()
    endif()
    set(text "// Generated by tarvik_unity: files of ${target} compiled as one unit.\n")
    foreach(unit ${group_${number}})
      file(RELATIVE_PATH relative ${folder} ${unit})
      string(APPEND text "#include \"${relative}\"\n")
      list(APPEND batched ${unit})
    endforeach()
    set(batch ${folder}/${target}_${number}.cpp)
    # Rewritten only when it changes, so configuring again rebuilds nothing.
    file(WRITE ${batch}.in "${text}")
    configure_file(${batch}.in ${batch} COPYONLY)
    # The files a batch stands for, for settings that follow what a file holds (the fuzz build's).
    set_source_files_properties(${batch} PROPERTIES TARVIK_UNITY_MEMBERS "${group_${number}}")
    list(APPEND batches ${batch})
  endforeach()
  # GCC takes the files a batch includes for headers, and warns of every type they give internal
  # linkage to (a coroutine frame holding an anonymous-namespace helper): no fault in one unit.
  set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if(NOT batches)
    return()
  endif()
  set(kept)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE absolute)
    if(NOT absolute IN_LIST batched)
      list(APPEND kept ${source})
    endif()
  endforeach()
  # The folder checks read what the target's own files include, not the batches.
  set_property(TARGET ${target} PROPERTY TARVIK_SOURCES_BEFORE_UNITY ${sources})
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

# tarvik_test_build_speed(<target>): batches and no debug information for a test program made
# without tarvik_test.
function(tarvik_test_build_speed target)
  tarvik_test_unity(${target})
  target_compile_options(${target} PRIVATE ${TARVIK_TEST_DEBUG})
endfunction()

# Debug information. Full DWARF (-g) costs about a fifth of every compile; line tables and
# function names (-g1) keep backtraces, crash reports and a debugger's stepping by line, without
# local variables. A Debug build keeps full information; TARVIK_DEBUG_INFO=full restores it for
# the optimised build.
set(TARVIK_DEBUG_INFO "lines" CACHE STRING "Debug information of the optimised build: lines (-g1) or full (-g)")
set_property(CACHE TARVIK_DEBUG_INFO PROPERTY STRINGS lines full)
if(TARVIK_DEBUG_INFO STREQUAL "lines")
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
elseif(NOT TARVIK_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "TARVIK_DEBUG_INFO is \"${TARVIK_DEBUG_INFO}\": use lines or full")
endif()

# Precompiled headers. The standard library, GoogleTest and the Qt Core headers were parsed again
# in nearly every translation unit. Four holder targets precompile them once each; every target
# reuses the holder whose kind (library or program, with or without Qt) and flags match its own.
# The full JSON header stays out: most units only need `Json` declared (foundation/JsonFwd.h), and
# loading it from a precompiled header costs more than the few units that use it would save.
option(TARVIK_PRECOMPILED_HEADERS "Precompile the stable heavy headers" ON)
# The fuzz build compiles the libraries it instruments with sanitizer flags that a shared header
# precompiled without them cannot serve (clang refuses the AST file), so it precompiles nothing.
if(TARVIK_FUZZ AND TARVIK_PRECOMPILED_HEADERS)
  message(STATUS "TARVIK_FUZZ: precompiled headers off")
  set(TARVIK_PRECOMPILED_HEADERS OFF CACHE BOOL "Precompile the stable heavy headers" FORCE)
endif()

if(TARVIK_PRECOMPILED_HEADERS)
  # A precompiled header only serves units whose macros match its own. -pthread defines _REENTRANT
  # and reached only the targets that link Threads, so every unit gets it, the holders included.
  add_compile_options(-pthread)
endif()

set(TARVIK_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
  <optional> <span> <sstream> <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility>
  <variant> <vector>)
set(TARVIK_PCH_GTEST <gtest/gtest.h>)
set(TARVIK_PCH_QT
  <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QMap>
  <QtCore/QVariant> <QtCore/QPointer> <QtCore/QDebug> <QtCore/QEventLoop> <QtCore/QCoreApplication>
  <QtCore/QUrl> <QtCore/QLoggingCategory> <QtCore/QMetaType>)

function(tarvik_make_pch_holder name type)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS;OPTIONS" ${ARGN})
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  if(type STREQUAL "EXECUTABLE")
    file(WRITE ${source}.in "// Holds precompiled headers for test programs; never run.\nint main() { return 0; }\n")
  else()
    file(WRITE ${source}.in "// Holds precompiled headers for libraries.\n")
  endif()
  configure_file(${source}.in ${source} COPYONLY)
  if(type STREQUAL "EXECUTABLE")
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${source})
  endif()
  if(ARG_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  endif()
  if(ARG_OPTIONS)
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

if(TARVIK_PRECOMPILED_HEADERS)
  tarvik_make_pch_holder(tarvik_pch_plain STATIC HEADERS ${TARVIK_PCH_STD})
  tarvik_make_pch_holder(tarvik_pch_qt STATIC HEADERS ${TARVIK_PCH_STD} ${TARVIK_PCH_QT}
    LINKS Qt6::Core)
  if(TARVIK_BUILD_TESTS)
    tarvik_make_pch_holder(tarvik_pch_plain_tests EXECUTABLE HEADERS ${TARVIK_PCH_STD} ${TARVIK_PCH_GTEST}
      LINKS GTest::gtest OPTIONS ${TARVIK_TEST_OPTIMIZATION})
    tarvik_make_pch_holder(tarvik_pch_qt_tests EXECUTABLE
      HEADERS ${TARVIK_PCH_STD} ${TARVIK_PCH_GTEST} ${TARVIK_PCH_QT}
      LINKS GTest::gtest Qt6::Core OPTIONS ${TARVIK_TEST_OPTIMIZATION})
  endif()
endif()

# tarvik_use_pch(<target>) marks a target for a shared precompiled header; the holder is chosen
# once every target is known, since whether a target sees Qt depends on what it links.
function(tarvik_use_pch target)
  if(TARVIK_PRECOMPILED_HEADERS)
    set_property(GLOBAL APPEND PROPERTY TARVIK_PCH_TARGETS ${target})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    tarvik_library_unity(${target})
  endif()
endfunction()

# True in <out> when <target> links Qt, directly or through a library it links publicly.
function(tarvik_links_qt target out)
  get_property(known GLOBAL PROPERTY TARVIK_LINKS_QT_${target} SET)
  if(known)
    get_property(result GLOBAL PROPERTY TARVIK_LINKS_QT_${target})
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  set(result OFF)
  get_target_property(type ${target} TYPE)
  set(links)
  get_target_property(direct ${target} LINK_LIBRARIES)
  if(direct AND NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND links ${direct})
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  foreach(link ${links})
    if(link MATCHES "^Qt6::" OR link MATCHES "^QCoro")
      set(result ON)
      break()
    endif()
    if(link MATCHES "^\\$<" OR NOT TARGET ${link})
      continue()
    endif()
    get_target_property(imported ${link} IMPORTED)
    if(imported)
      continue()
    endif()
    tarvik_links_qt(${link} sub)
    if(sub)
      set(result ON)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TARVIK_LINKS_QT_${target} ${result})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tarvik_assign_pch)
  get_property(targets GLOBAL PROPERTY TARVIK_PCH_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    tarvik_links_qt(${target} qt)
    if(type STREQUAL "EXECUTABLE")
      set(holder tarvik_pch_plain_tests)
      if(qt)
        set(holder tarvik_pch_qt_tests)
      endif()
    else()
      set(holder tarvik_pch_plain)
      if(qt)
        set(holder tarvik_pch_qt)
      endif()
    endif()
    if(TARGET ${holder})
      target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
  endforeach()
endfunction()

if(TARVIK_PRECOMPILED_HEADERS)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarvik_assign_pch)
endif()

# QML modules compile their files to byte code only. qmlcachegen's ahead-of-time C++ is a tenth
# of a cold build and comes out in a different order on each run, so no second checkout hit
# ccache for it; the QML engine runs the byte code through its own JIT.
option(TARVIK_QML_BYTECODE_ONLY "Compile QML to byte code only, without ahead-of-time C++" ON)
function(tarvik_qml_targets dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tarvik_qml_targets(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
function(tarvik_qml_bytecode_only)
  tarvik_qml_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
      set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
  endforeach()
endfunction()
if(TARVIK_QML_BYTECODE_ONLY)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarvik_qml_bytecode_only)
endif()

# The code moc and qmltyperegistrar write for a library (its meta-objects and its QML types'
# registration, run once at start) is a sixth of a cold build, mostly the optimiser over Qt's
# metatype and container templates each typed row instantiates: -O1 compiles it in about three
# quarters of the time and it runs no slower that anyone could see. The library's own code keeps
# the build's optimisation; test programs keep their -Og.
option(TARVIK_LIGHT_GENERATED_CODE "Compile libraries' moc and QML registration code with -O1" ON)
function(tarvik_light_generated_code)
  tarvik_qml_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(binary ${target} BINARY_DIR)
    set(generated)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      list(APPEND generated ${binary}/${target}_autogen/mocs_compilation.cpp)
    endif()
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
      list(APPEND generated ${binary}/${target}_qmltyperegistrations.cpp)
    endif()
    if(generated)
      set_property(SOURCE ${generated} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                   $<$<NOT:$<CONFIG:Debug>>:-O1>)
    endif()
  endforeach()
endfunction()
if(TARVIK_LIGHT_GENERATED_CODE)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarvik_light_generated_code)
endif()
