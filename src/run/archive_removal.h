// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include "platform/file_ops.h"

// Whether a reported row's archive may go once it is measured and checked: the row succeeded,
// made the archive itself, and neither the reading back nor its own extraction found it wrong (a
// difference, an error, a failed extraction). Any other archive is evidence of what happened, and
// stays.
bool ArchiveMayGo(const RowResult& result);

// Removes the archive of a row that ArchiveMayGo lets go, if it is still the file the row left
// (left: its identity just after the row's last run), and marks the result so; archivePath keeps
// naming it. An archive that changed since, or that cannot be removed, stays, and the detail says
// why.
void RemoveMeasuredArchive(RowResult& result, const platform::FileIdentity& left);
