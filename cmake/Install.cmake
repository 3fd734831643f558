# `cmake --install build/release --prefix DIR`: the game, its referee and its server in DIR/bin, its files in DIR/share/zerlinq
# (where the program looks for them, beside itself), its menu entry and icon, and the licences of what it is made
# with. The installed game runs from any folder and keeps the player's data in the XDG folders.
install(TARGETS zerlinq zerlinq-referee RUNTIME DESTINATION bin)
if(TARGET zerlinq-server)
  install(TARGETS zerlinq-server RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/zerlinq PATTERN desktop EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/zerlinq.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/docs/third-party.md ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/zerlinq)
# The menu entry runs the installed program by its full path, so that it works without the prefix on PATH.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  file(READ \"${CMAKE_SOURCE_DIR}/assets/desktop/zerlinq.desktop\" entry)
  string(REPLACE \"Exec=zerlinq \" \"Exec=\\\"\${prefix}/bin/zerlinq\\\" \" entry \"\${entry}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${prefix}/share/applications\")
  file(WRITE \"\$ENV{DESTDIR}\${prefix}/share/applications/zerlinq.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/share/applications/zerlinq.desktop\")
")
