# tarvik_ui_module(<Name> ...) makes the feature module ui/<Name>: the static library and QML module
# Tarvik.<Name> (target tarvik_ui_<name>) from the folder's C++ and QML, linked to the modules its
# QML imports, and its test program tarvik_ui_<name>_tests from the folders' *Test.cpp and
# tests/ (fixtures included), with the static plugins its views load.
#
#   SUBFOLDERS <folder>...   subfolders whose C++ and QML are the module's too (a large module groups
#                            its files by what they show); their files keep their plain includes
#                            and QML type names, as if they sat in the module's own folder
#   IMPORTS <Module>...      feature modules its QML imports (Tarvik.<Module>); each is linked
#   LINKS <target>...        what its C++ uses besides
#   DEPENDENCIES <uri>...    QML modules its types build on (QtQuick) or name without importing
#   RESOURCES <file>...      files beside the QML, relative to the folder
#   VIEW_TESTS               its tests load its QML: the test program imports the plugin of this
#                            module and of every module it imports, directly or not
#   TEST_IMPORTS <Module>... modules the view tests load beyond those
#   KIT_FIXTURE              its tests show views through the design kit's fixture
#   PLUGINS_HEADER <file>    writes <file>, the plugin list of this module and all it imports, for
#                            the programs that open it (the shell's)
#   TEST_SOURCES, TEST_LINKS, TEST_ENV, TEST_OWN_ENTRIES   as tarvik_test takes them
#
# The plugin lists are written once every module is known (the imports of an import may come later).
function(tarvik_ui_module name)
  cmake_parse_arguments(ARG "VIEW_TESTS;KIT_FIXTURE" "PLUGINS_HEADER"
    "SUBFOLDERS;IMPORTS;LINKS;DEPENDENCIES;RESOURCES;TEST_IMPORTS;TEST_SOURCES;TEST_LINKS;TEST_ENV;TEST_OWN_ENTRIES" ${ARGN})
  string(TOLOWER ${name} lower)
  set(target tarvik_ui_${lower})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  set(folders ${dir})
  foreach(sub ${ARG_SUBFOLDERS})
    list(APPEND folders ${dir}/${sub})
  endforeach()
  set(cpp)
  set(h)
  set(qml)
  foreach(folder ${folders})
    file(GLOB folder_cpp CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB folder_h CONFIGURE_DEPENDS ${folder}/*.h)
    # A QML file in a subfolder is registered by its base name, at its path under the module.
    file(GLOB folder_qml RELATIVE ${dir} CONFIGURE_DEPENDS ${folder}/*.qml)
    list(APPEND cpp ${folder_cpp})
    list(APPEND h ${folder_h})
    list(APPEND qml ${folder_qml})
  endforeach()
  list(FILTER cpp EXCLUDE REGEX "Test\\.cpp$")
  set(imports)
  set(import_targets)
  foreach(module ${ARG_IMPORTS})
    string(TOLOWER ${module} m)
    list(APPEND imports Tarvik.${module})
    list(APPEND import_targets tarvik_ui_${m})
  endforeach()
  set(dependencies)
  if(ARG_DEPENDENCIES)
    set(dependencies DEPENDENCIES ${ARG_DEPENDENCIES})
  endif()
  set(resources)
  if(ARG_RESOURCES)
    set(resources RESOURCES ${ARG_RESOURCES})
  endif()
  set(import_list)
  if(imports)
    set(import_list IMPORTS ${imports})
  endif()

  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI Tarvik.${name}
    VERSION 1.0
    ${dependencies}
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${qml}
    SOURCES ${cpp} ${h}
    ${resources}
    ${import_list}
  )
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/ui)
  if(ARG_SUBFOLDERS)
    # A file includes another of its module by name, whichever of its folders either sits in.
    target_include_directories(${target} PRIVATE ${folders})
  endif()
  tarvik_use_pch(${target})
  tarvik_register_folder(${target} library)
  target_link_libraries(${target} PUBLIC ${import_targets} ${ARG_LINKS} Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick)
  set_property(GLOBAL APPEND PROPERTY TARVIK_UI_MODULES ${name})
  set_property(GLOBAL PROPERTY TARVIK_UI_IMPORTS_${name} ${ARG_IMPORTS})
  if(ARG_PLUGINS_HEADER)
    set(generated ${PROJECT_BINARY_DIR}/ui-plugins)
    target_include_directories(${target} PUBLIC ${generated})
    set_property(GLOBAL APPEND PROPERTY TARVIK_UI_PLUGIN_HEADERS "${name}|${generated}/${ARG_PLUGINS_HEADER}|${target}")
  endif()

  if(NOT TARVIK_BUILD_TESTS)
    return()
  endif()
  list(TRANSFORM folders APPEND /*Test.cpp OUTPUT_VARIABLE test_globs)
  file(GLOB tests CONFIGURE_DEPENDS ${test_globs} ${dir}/tests/*Test.cpp)
  file(GLOB fixtures CONFIGURE_DEPENDS ${dir}/tests/*.cpp ${dir}/tests/*.h)
  list(FILTER fixtures EXCLUDE REGEX "Test\\.cpp$")
  if(NOT tests)
    return()
  endif()
  tarvik_test(${target}_tests SOURCES ${tests} ${fixtures} ${ARG_TEST_SOURCES}
    LINKS ${target} ${ARG_TEST_LINKS} Qt6::Test
    ENV QT_QUICK_BACKEND=software "TARVIK_TEST_OUTPUT=${CMAKE_CURRENT_BINARY_DIR}/test-output" ${ARG_TEST_ENV}
    OWN_ENTRIES ${ARG_TEST_OWN_ENTRIES})
  if(NOT TARGET ${target}_tests)
    return()
  endif()
  target_include_directories(${target}_tests PRIVATE ${folders} ${dir}/tests)
  if(ARG_KIT_FIXTURE)
    # Added after the test batches are made, so the kit's plugin import never meets another in one unit.
    set(kit ${PROJECT_SOURCE_DIR}/ui/Design/tests)
    target_sources(${target}_tests PRIVATE ${kit}/KitFixture.h ${kit}/KitFixture.cpp)
    target_include_directories(${target}_tests PRIVATE ${kit} ${PROJECT_SOURCE_DIR}/ui/Design)
    target_link_libraries(${target}_tests PRIVATE tarvik_ui_design Qt6::QuickControls2)
  endif()
  if(ARG_VIEW_TESTS)
    set_property(GLOBAL APPEND PROPERTY TARVIK_UI_VIEW_TESTS ${name})
    set_property(GLOBAL PROPERTY TARVIK_UI_TEST_IMPORTS_${name} ${ARG_TEST_IMPORTS})
  endif()
  tarvik_register_folder(${target}_tests test)
endfunction()

# The module and every module it imports, directly or not, the module first.
function(tarvik_ui_import_closure name out)
  set(seen)
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo module)
    if(module IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${module})
    get_property(next GLOBAL PROPERTY TARVIK_UI_IMPORTS_${module})
    list(APPEND todo ${next})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tarvik_ui_plugin_lines modules out)
  set(lines "")
  foreach(module ${modules})
    string(APPEND lines "Q_IMPORT_QML_PLUGIN(Tarvik_${module}Plugin)\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(tarvik_write_ui_plugin_lists)
  get_property(headers GLOBAL PROPERTY TARVIK_UI_PLUGIN_HEADERS)
  foreach(entry ${headers})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 path)
    list(GET fields 2 target)
    tarvik_ui_import_closure(${name} modules)
    tarvik_ui_plugin_lines("${modules}" lines)
    set(text "#pragma once\n// Written by the build (tarvik_ui_module): the static QML plugins of Tarvik.${name} and every\n// module it imports. Their types are C++ as well as QML, so each program that opens it pulls them\n// in by name: include this in exactly one source file of the program.\n#include <QtQml/qqmlextensionplugin.h>\n\n${lines}")
    file(CONFIGURE OUTPUT ${path} CONTENT "${text}")
    foreach(module ${modules})
      string(TOLOWER ${module} m)
      target_link_libraries(${target} PUBLIC tarvik_ui_${m}plugin)
    endforeach()
  endforeach()
  get_property(view_tests GLOBAL PROPERTY TARVIK_UI_VIEW_TESTS)
  foreach(name ${view_tests})
    string(TOLOWER ${name} lower)
    get_property(more GLOBAL PROPERTY TARVIK_UI_TEST_IMPORTS_${name})
    set(modules)
    foreach(root ${name} ${more})
      tarvik_ui_import_closure(${root} closure)
      list(APPEND modules ${closure})
    endforeach()
    list(REMOVE_DUPLICATES modules)
    tarvik_ui_plugin_lines("${modules}" lines)
    set(path ${PROJECT_BINARY_DIR}/ui-plugins/${name}TestPlugins.cpp)
    file(CONFIGURE OUTPUT ${path} CONTENT
      "// Written by the build (tarvik_ui_module): the views under test load from the static QML plugins\n// of Tarvik.${name} and every module it imports.\n#include <QtQml/qqmlextensionplugin.h>\n\n${lines}")
    set_source_files_properties(${path} TARGET_DIRECTORY tarvik_ui_${lower}_tests PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(tarvik_ui_${lower}_tests PRIVATE ${path})
    foreach(module ${modules})
      string(TOLOWER ${module} m)
      target_link_libraries(tarvik_ui_${lower}_tests PRIVATE tarvik_ui_${m}plugin tarvik_ui_${m})
    endforeach()
  endforeach()
endfunction()
