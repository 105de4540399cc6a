# SPDX-License-Identifier: GPL-3.0-or-later
# The window's texts are written in Japanese; translations/kalvento_en.ts holds their English.
# A build only compiles the committed .ts (src/app embeds it); `cmake --build <dir> --target
# kalvento_lupdate` refreshes it from the sources, and tst_translation runs the same command on a
# copy to find texts the .ts lacks.
set(KALVENTO_TS_FILE ${CMAKE_SOURCE_DIR}/translations/kalvento_en.ts)

# Every folder whose texts the window shows. kalvento-cli's own messages stay English and the
# launcher has no Qt.
file(GLOB_RECURSE kalvento_translated_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER kalvento_translated_sources EXCLUDE REGEX "/src/(cli|platform/launcher)/")
list(SORT kalvento_translated_sources)
set(kalvento_lupdate_list ${kalvento_translated_sources})
# src/ is the one include root, as for the build.
list(APPEND kalvento_lupdate_list "-I${CMAKE_SOURCE_DIR}/src")
set(KALVENTO_LUPDATE_SOURCES ${CMAKE_BINARY_DIR}/kalvento_lupdate_sources.lst)
list(JOIN kalvento_lupdate_list "\n" kalvento_lupdate_text)
file(CONFIGURE OUTPUT ${KALVENTO_LUPDATE_SOURCES} CONTENT "${kalvento_lupdate_text}\n" @ONLY)

# Locations are left out so that the file changes only where a text does; texts gone from the
# sources leave it.
set(KALVENTO_LUPDATE_ARGUMENTS
  -no-obsolete -locations none -source-language ja_JP -target-language en
  @${KALVENTO_LUPDATE_SOURCES})

add_custom_target(kalvento_lupdate
  COMMAND Qt6::lupdate ${KALVENTO_LUPDATE_ARGUMENTS} -ts ${KALVENTO_TS_FILE}
  COMMENT "Refreshing ${KALVENTO_TS_FILE} from the sources"
  VERBATIM)
