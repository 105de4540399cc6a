// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/verify_step.h"

#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"
#include "verify/tree_verifier.h"

#include "run/run_driver.h"

#include "platform/file_ops.h"
#include "platform/steady_clock.h"

#include <QMutex>

struct VerifyStep::State {
    QString folderPath;
    int timeLimitMs = 0;
    platform::CancelToken* cancel = nullptr;
    QMutex mutex; // guards the taking: a copy of the step may be asked on another thread
    bool taken = false;
    bool readable = false;
    FolderSnapshot snapshot;
};

VerifyStep::VerifyStep(const QString& folderPath, int timeLimitMs, platform::CancelToken* cancel)
    : m_state(std::make_shared<State>()) {
    m_state->folderPath = folderPath;
    m_state->timeLimitMs = timeLimitMs;
    m_state->cancel = cancel;
}

void VerifyStep::operator()(RowResult& result, const CompressJob& job) const {
    (void)job;
    // An archive a non-zero exit left is read back too: those are the lossy ones (names too long
    // for the format, a link that could not be followed), and the check says what they lack.
    const bool readable = !result.failed() || result.status == RowResult::Status::ExitFailed;
    if (!readable || result.archivePath.isEmpty() || !platform::PathExists(result.archivePath))
        return;
    State& state = *m_state;
    if (!TakeSnapshot()) {
        result.verification = Verification();
        result.verification.result = Verification::Result::Error;
        result.verification.reason = state.snapshot.errorString();
        return;
    }
    const qint64 deadlineNs = state.timeLimitMs > 0
                                  ? platform::SteadyNowNs() + qint64(state.timeLimitMs) * 1000000
                                  : ArchiveVerifier::kNoDeadline;
    ArchiveVerifier verifier(state.cancel);
    result.verification = verifier.Verify(result.archivePath, state.snapshot, deadlineNs);
}

Verification VerifyStep::CheckTree(const QString& treePath) const {
    if (!TakeSnapshot()) {
        Verification failed;
        failed.result = Verification::Result::Error;
        failed.reason = m_state->snapshot.errorString();
        return failed;
    }
    return VerifyTree(treePath, m_state->snapshot, m_state->cancel);
}

bool VerifyStep::TakeSnapshot() const {
    State& state = *m_state;
    const QMutexLocker lock(&state.mutex);
    if (!state.taken) {
        state.readable = state.snapshot.Take(state.folderPath, state.cancel);
        state.taken = true;
    }
    return state.readable; // taken once, the snapshot is only read
}

void VerifyStep::InstallOn(RunOptions& options, const QString& folderPath,
                           platform::CancelToken* cancel) {
    const VerifyStep step(folderPath, options.waitLimitMs, cancel);
    step.TakeSnapshot();
    options.afterRow = step;
    options.checkTree = [step](const QString& tree) { return step.CheckTree(tree); };
}

QString VerifyStep::errorString() const {
    const QMutexLocker lock(&m_state->mutex);
    return m_state->taken ? m_state->snapshot.errorString() : QString();
}
