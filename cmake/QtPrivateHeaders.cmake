# wordkite_require_qt_gui_private()
# Stops the configuration with the names of the Debian packages to install when Qt's private
# GUI headers cannot be used. Without this check CMake fails later, while generating, with
# "non-existent path" and "XKB::XKB but the target was not found", which name no package.
function(wordkite_require_qt_gui_private)
    set(missing "")
    if(NOT TARGET Qt6::GuiPrivate)
        list(APPEND missing qt6-base-private-dev)
    else()
        get_target_property(dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir IN LISTS dirs)
            if(NOT dir MATCHES "^\\$<" AND NOT EXISTS "${dir}")
                list(APPEND missing qt6-base-private-dev)
                break()
            endif()
        endforeach()
        # Qt's private GUI target names xkbcommon in its link interface.
        find_package(XKB QUIET)
        if(NOT TARGET XKB::XKB)
            list(APPEND missing libxkbcommon-dev)
        endif()
    endif()
    if(missing)
        list(JOIN missing " " names)
        message(FATAL_ERROR
            "The tests need Qt's private GUI headers, which come from Debian's ${names}: "
            "install them (bash scripts/setup.sh does), or configure with "
            "-DWORDKITE_TESTS=OFF -DWORDKITE_BENCH=OFF to build only the program.")
    endif()
endfunction()
