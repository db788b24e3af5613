# The dictionary loading pipeline and the searches, listed once: tools/ and dictionary/ build
# the program's libraries wk_tools, wk_dictionary and wk_search from these lists, and fuzz/
# builds its instrumented and plain copies from the same files.
get_filename_component(wordkite_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# File, text, generator and codec helpers (wk_tools).
set(WORDKITE_TOOLS_SOURCES
    ${wordkite_root}/tools/StrTools.cpp
    ${wordkite_root}/tools/StrTools.h
    ${wordkite_root}/tools/FileDiskTools.cpp
    ${wordkite_root}/tools/FileDiskTools.h
    ${wordkite_root}/tools/TextBuffer.cpp
    ${wordkite_root}/tools/TextBuffer.h
    ${wordkite_root}/tools/Tools.cpp
    ${wordkite_root}/tools/Tools.h)

# The tagged string list and the dictionary file that fills it (wk_dictionary).
set(WORDKITE_DICTIONARY_SOURCES
    ${wordkite_root}/dictionary/StrList.cpp
    ${wordkite_root}/dictionary/StrList.h
    ${wordkite_root}/dictionary/DictionaryFile.cpp
    ${wordkite_root}/dictionary/DictionaryFile.h)

# The word search and dictionary lookup (wk_search).
set(WORDKITE_SEARCH_SOURCES
    ${wordkite_root}/dictionary/AnswerPattern.cpp
    ${wordkite_root}/dictionary/AnswerPattern.h
    ${wordkite_root}/dictionary/WordIndex.cpp
    ${wordkite_root}/dictionary/WordIndex.h
    ${wordkite_root}/dictionary/WordSearch.cpp
    ${wordkite_root}/dictionary/WordSearch.h)

# All of it, from file bytes to a Find.
set(WORDKITE_LOADER_SOURCES ${WORDKITE_TOOLS_SOURCES} ${WORDKITE_DICTIONARY_SOURCES}
                            ${WORDKITE_SEARCH_SOURCES})
