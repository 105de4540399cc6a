// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include <QString>

#include <memory>

struct CompressJob;
struct RunOptions;

namespace platform {
class CancelToken;
} // namespace platform

// What a front end installs as RunOptions::afterRow to read every row's archive back: for a row
// that succeeded or exited non-zero, and whose archive is there, the archive is compared with the
// folder and the outcome put into the row's verification; other rows stay NotChecked. The folder is
// walked and hashed once, by TakeSnapshot or else on the first call (on the run's thread). Copies
// share that snapshot, so the step can be handed to RunOptions by value.
class VerifyStep {
public:
    // timeLimitMs bounds the reading of one archive (0 or less: no bound); cancel, when given,
    // stops a reading in progress.
    VerifyStep(const QString& folderPath, int timeLimitMs, platform::CancelToken* cancel = nullptr);

    void operator()(RowResult& result, const CompressJob& job) const;

    // What a row's own extractor gave back in the folder at treePath, against the same snapshot.
    Verification CheckTree(const QString& treePath) const;

    // Walks and hashes the folder now, if not yet done: a front end calls it before the first
    // row, so the archives are compared with the folder as it was when the run began. False when
    // the folder could not be read (errorString() says why; every row's check is then an error).
    bool TakeSnapshot() const;

    // What a front end does to check a run's archives: a step over the folder, bounded by the
    // options' time limit, its snapshot taken now (before any row runs), set as the after-row step
    // and as the check of what the rows' own extractors give back.
    static void InstallOn(RunOptions& options, const QString& folderPath,
                          platform::CancelToken* cancel);

    // The snapshot's failure, once taken: empty while the folder could be read.
    QString errorString() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
