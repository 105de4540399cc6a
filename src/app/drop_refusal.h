// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class QMimeData;

// Whether a drag carries a local path at all; anything else (a web address, plain text) is
// refused while it is over the window.
bool CarriesLocalPath(const QMimeData* mime);

// Why the folder of a drop (or one named on the command line, or chosen) is not run: one
// existing folder, not the root, with a UTF-8 name, is run. Empty when it is to run; folderPath
// is then its clean path.
QString DropRefusal(const QList<QUrl>& urls, QString* folderPath);
