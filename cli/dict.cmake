# wordkite-dict, the command-line companion; lands in bin/ beside the program and data.zvk.
add_executable(wordkite-dict
    ${CMAKE_CURRENT_LIST_DIR}/WordkiteDict.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.h)
target_link_libraries(wordkite-dict PRIVATE wk_search)

# Installed beside the program and its dictionary (it reads data.zvk from its own folder),
# reached through a link in bin/.
include(GNUInstallDirs)
install(TARGETS wordkite-dict RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/wordkite)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/wordkite/wordkite-dict\")
    message(STATUS \"Installing: \${bin}/wordkite-dict -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${bin}/wordkite-dict\" SYMBOLIC)
")
