wordkite_add_test(test_wordkite_dict
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WordkiteDictTest.cpp LIBS wk_dictionary)
target_compile_definitions(test_wordkite_dict PRIVATE
    WORDKITE_DICT_EXE="$<TARGET_FILE:wordkite-dict>")
add_dependencies(test_wordkite_dict wordkite-dict)
