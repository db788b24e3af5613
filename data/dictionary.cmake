# The shipped dictionary: WordNet, the English word list, SCOWL's lists by size and our
# table of function words become dictionary text, which wordkite-dict packs into data.zvk beside the program.
# Runs again only when the generator or one of its sources changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WORDKITE_WORDNET_DIR /usr/share/wordnet CACHE PATH "WordNet database folder (wordnet-base)")
set(WORDKITE_WORD_LIST /usr/share/dict/american-english CACHE FILEPATH
    "English word list (wamerican)")
set(WORDKITE_SCOWL_DIR /usr/share/dict/scowl CACHE PATH "SCOWL word lists by size (scowl)")

set(wordkite_dictionary_script ${CMAKE_CURRENT_LIST_DIR}/make_dictionary.py)
set(wordkite_function_words ${CMAKE_CURRENT_LIST_DIR}/function_words.txt)
set(wordkite_dictionary_text ${CMAKE_BINARY_DIR}/data/dictionary.txt)
set(wordkite_dictionary_file ${CMAKE_BINARY_DIR}/bin/data.zvk)
set(wordkite_dictionary_sources ${WORDKITE_WORD_LIST})
foreach(part IN ITEMS noun verb adj adv)
    list(APPEND wordkite_dictionary_sources ${WORDKITE_WORDNET_DIR}/index.${part}
         ${WORDKITE_WORDNET_DIR}/data.${part} ${WORDKITE_WORDNET_DIR}/${part}.exc)
endforeach()
list(APPEND wordkite_dictionary_sources ${WORDKITE_WORDNET_DIR}/cntlist.rev)
file(GLOB wordkite_scowl_lists ${WORDKITE_SCOWL_DIR}/*-words.*
     ${WORDKITE_SCOWL_DIR}/*-abbreviations.* ${WORDKITE_SCOWL_DIR}/special-*)
if(NOT wordkite_scowl_lists)
    message(FATAL_ERROR "No SCOWL word lists in ${WORDKITE_SCOWL_DIR}: install Debian's scowl")
endif()
list(APPEND wordkite_dictionary_sources ${wordkite_scowl_lists})

add_custom_command(
    OUTPUT ${wordkite_dictionary_text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
    COMMAND Python3::Interpreter ${wordkite_dictionary_script} ${wordkite_dictionary_text}
            --wordnet ${WORDKITE_WORDNET_DIR} --words ${WORDKITE_WORD_LIST}
            --scowl ${WORDKITE_SCOWL_DIR}
            --function-words ${wordkite_function_words}
    DEPENDS ${wordkite_dictionary_script} ${wordkite_function_words}
            ${wordkite_dictionary_sources}
    COMMENT "Writing the dictionary text from WordNet and the word lists"
    VERBATIM)

add_custom_command(
    OUTPUT ${wordkite_dictionary_file}
    COMMAND $<TARGET_FILE:wordkite-dict> pack ${wordkite_dictionary_text} ${wordkite_dictionary_file}
    DEPENDS wordkite-dict ${wordkite_dictionary_text}
    COMMENT "Packing the dictionary into data.zvk"
    VERBATIM)

add_custom_target(wordkite-data ALL DEPENDS ${wordkite_dictionary_file})
