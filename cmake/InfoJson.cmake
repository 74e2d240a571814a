# Generates Info.json, the stand-in for the bundle information of the original: version texts
# and product configuration come from cache values here, never from constants in sources.
set(TARVIK_INFO_JSON "${PROJECT_BINARY_DIR}/share/tarvik/Info.json")
if(TARVIK_DEBUG_BUILD)
  set(TARVIK_INFO_DEBUG "true")
else()
  set(TARVIK_INFO_DEBUG "false")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/Info.json.in ${TARVIK_INFO_JSON} @ONLY)
install(FILES ${TARVIK_INFO_JSON} DESTINATION share/tarvik)
