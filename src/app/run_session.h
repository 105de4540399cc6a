#pragma once

#include "cancel_token.h"
#include "compress_job.h"
#include "run_driver.h"

#include <thread>

class Form1;
class CSVDBS;

// One run on its own thread, so the window keeps painting. What the run reports reaches the
// window as queued calls, each carrying a copy of the record.
class RunSession {
public:
    RunSession(Form1& form, int generation, CSVDBS& table, platform::ArchiverLibraries& libraries,
               RunOptions options, CompressJob job);
    ~RunSession(); // waits for the thread

    // Ends the running archiver; the run stops after its row.
    void Cancel() { m_cancel.Cancel(); }

private:
    class Observer : public RunObserver {
    public:
        Observer(Form1& form, int generation) : m_form(&form), m_generation(generation) {}
        void RowStarted(int ordinal, int selectedCount, const CompressJob& job) override;
        void AddResultRow(const CompressJob& job) override;
        void Finished();

    private:
        Form1* m_form;
        int m_generation;
    };

    void Run(CSVDBS& table, platform::ArchiverLibraries& libraries, RunOptions options);

    Observer m_observer;
    platform::CancelToken m_cancel;
    CompressJob m_job;
    std::thread m_thread;
};
