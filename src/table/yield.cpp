#include "yield.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

// The hook is set by the application on its user-interface thread, but the table store also runs
// on the run's worker thread. The hook is swapped under a mutex and called through a copy taken
// under it, so setting and calling never race; the hook itself decides what to do on which
// thread. The flag keeps the common case (no hook) free of the lock.
namespace {
std::mutex hookMutex;
std::shared_ptr<const YieldHook> installedHook;
std::atomic<bool> hookInstalled{false};
} // namespace

void SetYieldHook(YieldHook hook) {
    std::shared_ptr<const YieldHook> next;
    if (hook)
        next = std::make_shared<const YieldHook>(std::move(hook));
    std::shared_ptr<const YieldHook> previous;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        previous = std::exchange(installedHook, next);
        hookInstalled.store(next != nullptr, std::memory_order_release);
    }
    // The old hook (and what it captured) is released outside the lock.
}

void Yield() {
    if (!hookInstalled.load(std::memory_order_acquire))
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
