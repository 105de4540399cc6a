# SPDX-License-Identifier: GPL-3.0-or-later
# Two sets of texts, each with one translation. The window's and the run's texts are written in
# Japanese; translations/kalvento_en.ts holds their English. The terminal's own texts (kalvento-cli's
# messages, kalvento's --help) are written in English; translations/kalvento_ja.ts holds their
# Japanese. A build only compiles the committed .ts files (src/language embeds them); `cmake --build
# <dir> --target kalvento_lupdate` refreshes both from the sources, and tst_translation runs the
# same commands on copies to find texts a .ts lacks.
set(KALVENTO_TS_FILE ${CMAKE_SOURCE_DIR}/translations/kalvento_en.ts)
set(KALVENTO_JA_TS_FILE ${CMAKE_SOURCE_DIR}/translations/kalvento_ja.ts)

# The terminal's texts: kalvento-cli's folder, and the file of kalvento's answers before a window.
# The launcher has no Qt.
file(GLOB_RECURSE kalvento_console_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/cli/*.cpp ${CMAKE_SOURCE_DIR}/src/cli/*.h)
list(APPEND kalvento_console_sources ${CMAKE_SOURCE_DIR}/src/app/information_options.cpp)
file(GLOB_RECURSE kalvento_translated_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER kalvento_translated_sources EXCLUDE REGEX "/src/platform/launcher/")
list(REMOVE_ITEM kalvento_translated_sources ${kalvento_console_sources})
list(SORT kalvento_translated_sources)
list(SORT kalvento_console_sources)

# The arguments of one lupdate run over sources, from source_language to target_language, into
# out (the .ts file is added by the caller with -ts).
function(kalvento_lupdate_arguments out list_name sources source_language target_language)
  set(lupdate_list ${sources})
  # src/ is the one include root, as for the build.
  list(APPEND lupdate_list "-I${CMAKE_SOURCE_DIR}/src")
  set(list_file ${CMAKE_BINARY_DIR}/${list_name})
  list(JOIN lupdate_list "\n" lupdate_text)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${lupdate_text}\n" @ONLY)
  # Locations are left out so that the file changes only where a text does; texts gone from the
  # sources leave it.
  set(${out} -no-obsolete -locations none -source-language ${source_language}
      -target-language ${target_language} @${list_file} PARENT_SCOPE)
endfunction()
kalvento_lupdate_arguments(KALVENTO_LUPDATE_ARGUMENTS kalvento_lupdate_sources.lst
  "${kalvento_translated_sources}" ja_JP en)
kalvento_lupdate_arguments(KALVENTO_JA_LUPDATE_ARGUMENTS kalvento_ja_lupdate_sources.lst
  "${kalvento_console_sources}" en ja_JP)

add_custom_target(kalvento_lupdate
  COMMAND Qt6::lupdate ${KALVENTO_LUPDATE_ARGUMENTS} -ts ${KALVENTO_TS_FILE}
  COMMAND Qt6::lupdate ${KALVENTO_JA_LUPDATE_ARGUMENTS} -ts ${KALVENTO_JA_TS_FILE}
  COMMENT "Refreshing ${KALVENTO_TS_FILE} and ${KALVENTO_JA_TS_FILE} from the sources"
  VERBATIM)
