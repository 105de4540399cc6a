# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed Kalvento keeps its parts, under the prefix (FHS places). The programs find
# them from their own folder (<prefix>/bin), so the prefix may change at install time
# (cmake --install --prefix) and DESTDIR installs work.
include(GNUInstallDirs)
set(KALVENTO_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/kalvento)
# The modules the window loads when it first needs them (the chart).
set(KALVENTO_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/kalvento)
set(KALVENTO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kalvento)
set(KALVENTO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalvento)
# The name the desktop entry, the AppStream metadata and the icon share.
set(KALVENTO_APP_ID io.github.kalvento.Kalvento)

# The same places as seen from the folder of the installed executables.
foreach(part LIBEXEC MODULE DATA DOC)
  set(full ${KALVENTO_INSTALL_${part}DIR})
  if(NOT IS_ABSOLUTE "${full}")
    set(full ${CMAKE_INSTALL_PREFIX}/${full})
  endif()
  file(RELATIVE_PATH KALVENTO_BIN_TO_${part} ${CMAKE_INSTALL_FULL_BINDIR} ${full})
endforeach()
