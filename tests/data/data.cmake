# The shipped dictionary, loaded from the build's bin/ folder as the program finds it.
wordkite_add_test(test_shipped_dictionary
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShippedDictionaryTest.cpp
    LIBS wk_dictionary wk_search)
target_compile_definitions(test_shipped_dictionary
    PRIVATE WORDKITE_SHIPPED_DICTIONARY="${CMAKE_BINARY_DIR}/bin/data.zvk"
            WORDKITE_WORD_LIST="${WORDKITE_WORD_LIST}" WORDKITE_SCOWL_DIR="${WORDKITE_SCOWL_DIR}")
add_dependencies(test_shipped_dictionary wordkite-data)
