# SPDX-License-Identifier: GPL-3.0-or-later
# Copies SRC to DST unless DST exists: the command table next to the executable is the user's,
# and a rebuild must not undo their choices.
if(NOT EXISTS "${DST}")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
