# The translation bundle, linked into fusora_ui: the program's Polish
# catalogue compiled from polish.ts, its English one (english.ts: only the
# singular forms of the texts with a count), Qt's own Polish base catalogue
# as the system provides it, and the four empty English catalogues (only the
# .qm magic number) that the English language setting installs.

set(FUSORA_TR_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations)
set(FUSORA_TR_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/translations)
file(MAKE_DIRECTORY ${FUSORA_TR_BINARY_DIR})

# Qt's Polish catalogues come with Debian's qttranslations5-l10n.
get_target_property(FUSORA_QMAKE Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${FUSORA_QMAKE} -query QT_INSTALL_TRANSLATIONS
                OUTPUT_VARIABLE FUSORA_QT_TRANSLATIONS OUTPUT_STRIP_TRAILING_WHITESPACE)
set(FUSORA_QTBASE_PL "${FUSORA_QT_TRANSLATIONS}/qtbase_pl.qm")
if(NOT EXISTS "${FUSORA_QTBASE_PL}")
    message(FATAL_ERROR "Qt's Polish catalogue ${FUSORA_QTBASE_PL} is missing: "
                        "install the Debian package qttranslations5-l10n (scripts/install-deps.sh does).")
endif()

set_source_files_properties(${FUSORA_TR_SOURCE_DIR}/polish.ts ${FUSORA_TR_SOURCE_DIR}/english.ts
                            PROPERTIES OUTPUT_LOCATION ${FUSORA_TR_BINARY_DIR})
qt5_add_translation(FUSORA_POLISH_QM ${FUSORA_TR_SOURCE_DIR}/polish.ts ${FUSORA_TR_SOURCE_DIR}/english.ts
                    OPTIONS -silent)

add_custom_command(OUTPUT ${FUSORA_TR_BINARY_DIR}/qtbase_pl.qm
    COMMAND ${CMAKE_COMMAND} -E copy ${FUSORA_QTBASE_PL} ${FUSORA_TR_BINARY_DIR}/qtbase_pl.qm
    DEPENDS ${FUSORA_QTBASE_PL} VERBATIM)

set(FUSORA_TR_EMPTY qtbase_en.qm qtquickcontrols_en.qm qtquickcontrols2_en.qm qt_en.qm)
set(FUSORA_TR_ENTRIES "")
set(FUSORA_TR_DEPENDS ${FUSORA_POLISH_QM} ${FUSORA_TR_BINARY_DIR}/qtbase_pl.qm)
foreach(qm ${FUSORA_TR_EMPTY})
    string(APPEND FUSORA_TR_ENTRIES "        <file alias=\"${qm}\">${FUSORA_TR_SOURCE_DIR}/${qm}</file>\n")
    list(APPEND FUSORA_TR_DEPENDS ${FUSORA_TR_SOURCE_DIR}/${qm})
endforeach()
file(WRITE ${FUSORA_TR_BINARY_DIR}/translations.qrc
"<RCC>
    <qresource prefix=\"/translations\">
        <file alias=\"polish.qm\">${FUSORA_TR_BINARY_DIR}/polish.qm</file>
        <file alias=\"english.qm\">${FUSORA_TR_BINARY_DIR}/english.qm</file>
        <file alias=\"qtbase_pl.qm\">${FUSORA_TR_BINARY_DIR}/qtbase_pl.qm</file>
${FUSORA_TR_ENTRIES}    </qresource>
</RCC>
")

# The two large catalogues are stored zlib-compressed; the empty ones would
# only grow, and rcc leaves them as they are.
add_custom_command(OUTPUT ${FUSORA_TR_BINARY_DIR}/qrc_translations.cpp
    COMMAND Qt5::rcc --compress-algo zlib --name translations
            --output ${FUSORA_TR_BINARY_DIR}/qrc_translations.cpp ${FUSORA_TR_BINARY_DIR}/translations.qrc
    DEPENDS ${FUSORA_TR_BINARY_DIR}/translations.qrc ${FUSORA_TR_DEPENDS}
    VERBATIM)
set_source_files_properties(${FUSORA_TR_BINARY_DIR}/qrc_translations.cpp PROPERTIES SKIP_AUTOGEN ON)
target_sources(fusora_ui PRIVATE ${FUSORA_TR_BINARY_DIR}/qrc_translations.cpp)
