# The warnings our own code is held to, in one place: the INTERFACE target wk_warnings.
# wordkite_link_warnings(folder) links it to every library and program defined in the folder
# and below, so a target added later gets it without asking. Third-party code never links it,
# and Qt's, GoogleTest's and Google Benchmark's headers reach us through imported targets,
# whose include folders are system folders: their warnings do not count.
# With WORDKITE_WERROR=ON (as CI builds) every warning fails the build.
include_guard(GLOBAL)

option(WORDKITE_WERROR "Treat compiler warnings as errors" OFF)

set(wordkite_warnings -Wall -Wextra -Wshadow -Wpedantic -Wimplicit-fallthrough)
set(wordkite_cxx_warnings -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor)
add_library(wk_warnings INTERFACE)
target_compile_options(wk_warnings INTERFACE ${wordkite_warnings}
                       "$<$<COMPILE_LANGUAGE:CXX>:${wordkite_cxx_warnings}>"
                       $<$<BOOL:${WORDKITE_WERROR}>:-Werror>)

# Links wk_warnings to every target that compiles code in `folder` and its subfolders.
function(wordkite_link_warnings folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE wk_warnings)
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        wordkite_link_warnings(${subfolder})
    endforeach()
endfunction()
