// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// "1.1.1": the program's version.
QString KalventoVersion();

// What the About box says: the version, the licence and the libraries with theirs.
QString AboutText();
