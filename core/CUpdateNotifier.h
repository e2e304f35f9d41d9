#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CItem;
class CUpdateObserver;

// Carries the update worker's notifications to the thread that owns the
// observer (the window's thread) and makes the worker wait until each has
// been handled there. The owner hands them over in Deliver, which its event
// loop calls when woken, or while it waits for the worker to end; so waiting
// for a worker never deadlocks with a notification it is blocked on.
class CUpdateNotifier
{
public:
    // wake is called from the worker when a notification waits; it should make
    // the owner thread call Deliver soon (a queued call into its event loop).
    // The owner thread is the one that constructs the notifier.
    explicit CUpdateNotifier(CUpdateObserver& observer, std::function<void()> wake = {});
    ~CUpdateNotifier();

    // Worker side: WM_UPDATING_ITEM or WM_ITEM_UPDATED for the item; returns
    // once the observer has handled it (at once on the owner thread itself,
    // and without delivering once the notifier has been shut).
    void Send(int message, CItem* item);
    // Worker side: the run has ended; the owner repaints. Does not wait.
    void PostRunFinished();

    // Owner side: handles every waiting notification; true when there was one.
    bool Deliver();
    // Owner side: waits up to the timeout for a notification or a Poke, then
    // delivers what is waiting.
    bool WaitAndDeliver(std::chrono::milliseconds timeout);
    // Wakes WaitAndDeliver (a worker thread has ended).
    void Poke();
    // From now on notifications are dropped and waiting senders return.
    void Shut();

private:
    struct Pending
    {
        int message;
        CItem* item;
        unsigned long long serial;
    };

    CUpdateObserver& m_observer;
    std::function<void()> m_wake;
    std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    unsigned long long m_nextSerial = 1;
    // Written under the mutex; read without it by a sender that looks
    // before it sleeps, and by the owner that looks for the next one.
    std::atomic<unsigned long long> m_handled = 0;
    std::atomic<unsigned long long> m_sent = 0;
    bool m_poked = false;
    bool m_shut = false;
};
