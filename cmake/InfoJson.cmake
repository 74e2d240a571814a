# Generates Info.json, the stand-in for the bundle information of the original: version texts
# and product configuration come from cache values here, never from constants in sources.
set(TARVIK_INFO_JSON "${PROJECT_BINARY_DIR}/share/tarvik/Info.json")
if(TARVIK_DEBUG_BUILD)
  set(TARVIK_INFO_DEBUG "true")
else()
  set(TARVIK_INFO_DEBUG "false")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/Info.json.in ${TARVIK_INFO_JSON} @ONLY)
install(FILES ${TARVIK_INFO_JSON} DESTINATION ${TARVIK_INSTALL_RESOURCES})
# The bundle information the helper reads from an app folder (identifier and versions) is the same.
install(FILES ${TARVIK_INFO_JSON} DESTINATION ${TARVIK_APP_CONTENTS} RENAME Info.plist)
# The helper reads the build settings (feed roots, code-signing anchor, the app's identifier) from
# its own bundle; its Info.plist names the helper itself.
configure_file(${PROJECT_SOURCE_DIR}/cmake/HelperInfo.json.in ${PROJECT_BINARY_DIR}/share/tarvik/HelperInfo.json @ONLY)
install(FILES ${TARVIK_INFO_JSON} DESTINATION "${TARVIK_HELPER_CONTENTS}/Resources")
install(FILES ${PROJECT_BINARY_DIR}/share/tarvik/HelperInfo.json DESTINATION "${TARVIK_HELPER_CONTENTS}" RENAME Info.plist)
