// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// "1.1.1": the program's version.
QString KalventoVersion();

// `kalvento --help` and `kalvento --version` are answered on standard output before any window
// (or display) is needed; the exit status when one of them was asked, else nothing.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

// What the About box says: the version, the licence and the libraries with theirs.
QString AboutText();
