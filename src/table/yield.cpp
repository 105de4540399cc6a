// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/yield.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include <time.h>

// The hook is set by the application on its user-interface thread, but the table store also runs
// on the run's worker thread. The hook is swapped under a mutex and called through a copy taken
// under it, so setting and calling never race; the hook itself decides what to do on which
// thread. Only a call that is due takes the lock: most calls end at the clock check.
namespace {
std::mutex hookMutex;
std::shared_ptr<const YieldHook> installedHook;
std::atomic<bool> hookInstalled{false};
std::atomic<std::int64_t> intervalNs{0};

// The coarse clock is read from memory, without a system call or a time-stamp instruction; its
// tick (a few milliseconds) is fine enough for keeping a window painted.
std::int64_t CoarseNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool HookIsDue() {
    thread_local std::int64_t lastRunNs = INT64_MIN / 2;
    const std::int64_t interval = intervalNs.load(std::memory_order_relaxed);
    if (interval <= 0)
        return true;
    const std::int64_t now = CoarseNowNs();
    if (now - lastRunNs < interval)
        return false;
    lastRunNs = now;
    return true;
}
} // namespace

void SetYieldHook(YieldHook hook, std::chrono::milliseconds interval) {
    std::shared_ptr<const YieldHook> next;
    if (hook)
        next = std::make_shared<const YieldHook>(std::move(hook));
    std::shared_ptr<const YieldHook> previous;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        previous = std::exchange(installedHook, next);
        intervalNs.store(std::chrono::nanoseconds(interval).count(), std::memory_order_relaxed);
        hookInstalled.store(next != nullptr, std::memory_order_release);
    }
    // The old hook (and what it captured) is released outside the lock.
}

void Yield() {
    if (!hookInstalled.load(std::memory_order_relaxed) || !HookIsDue())
        return;
    std::shared_ptr<const YieldHook> hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = installedHook;
    }
    // Called outside the lock, so a hook may itself set a new hook or yield again.
    if (hook)
        (*hook)();
}
