// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The context of kalvento-cli's own texts in the translations. They are written in English;
// translations/kalvento_ja.ts gives their Japanese, installed under a Japanese locale.
struct CliTexts {
    Q_DECLARE_TR_FUNCTIONS(cli)
};
