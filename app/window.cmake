# The main window (unit Unit1, its pictures) and the program wordkite, which the build puts
# beside the shipped dictionary data.zvk.
if(WORDKITE_GUI)
    include(GNUInstallDirs)

    add_library(wk_app STATIC
        ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Unit1.h)
    target_link_libraries(wk_app PUBLIC wk_frame wk_graphics wk_search wk_dictionary wk_tools
                                        wk_weblink wk_platform)
    set(wordkite_pictures MAIN_INPUTBOX MAIN_CLEAR MAIN_FIND MAIN_DICT MAIN_SPLIT)
    list(TRANSFORM wordkite_pictures PREPEND pictures/)
    list(TRANSFORM wordkite_pictures APPEND .bmp)
    qt_add_resources(wk_app "app_pictures" PREFIX "/res/BITMAP"
                     BASE ${CMAKE_CURRENT_LIST_DIR}/pictures
                     FILES ${wordkite_pictures})

    add_executable(wordkite ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
    target_link_libraries(wordkite PRIVATE wk_app)
    # Building the program builds the dictionary it reads.
    add_dependencies(wordkite wordkite-data)

    # Installed as a folder of its own, the program beside its dictionary (it reads
    # data.zvk from its own folder), reached through a link in bin/.
    set(wordkite_install_dir ${CMAKE_INSTALL_LIBDIR}/wordkite)
    install(TARGETS wordkite RUNTIME DESTINATION ${wordkite_install_dir})
    install(FILES ${CMAKE_BINARY_DIR}/bin/data.zvk DESTINATION ${wordkite_install_dir})
    install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin}\")
        file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
             \"\${CMAKE_INSTALL_PREFIX}/${wordkite_install_dir}/wordkite\")
        message(STATUS \"Installing: \${bin}/wordkite -> \${target}\")
        file(CREATE_LINK \"\${target}\" \"\${bin}/wordkite\" SYMBOLIC)
    ")
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/wordkite.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size IN ITEMS 48 128 256)
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/pictures/wordkite-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME wordkite.png)
    endforeach()
endif()
