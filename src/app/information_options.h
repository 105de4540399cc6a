// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// `kalvento --help` and `kalvento --version` are answered on standard output before any window
// (or display) is needed, in the terminal's language as kalvento-cli speaks it; the exit status
// when one of them was asked, else nothing.
std::optional<int> AnswerInformationOptions(int argc, char** argv);
