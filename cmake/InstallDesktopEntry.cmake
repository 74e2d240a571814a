# Writes the desktop entry of this install: the template's "Exec=tarvik" becomes the program in the
# installed app folder, quoted as the desktop entry format asks (a prefix may hold spaces).
file(READ "${TARVIK_DESKTOP_TEMPLATE}" entry)
set(program "${CMAKE_INSTALL_PREFIX}/${TARVIK_APP_PROGRAM}")
foreach(reserved "\\" "\"" "`" "$")
  string(REPLACE "${reserved}" "\\${reserved}" program "${program}")
endforeach()
string(REPLACE "Exec=tarvik " "Exec=\"${program}\" " entry "${entry}")
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
message(STATUS "Installing: ${folder}/tarvik.desktop")
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${folder}/tarvik.desktop" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${folder}/tarvik.desktop")
