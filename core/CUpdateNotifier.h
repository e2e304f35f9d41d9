#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CItem;
class CUpdateObserver;

// Carries the update worker's notifications to the thread that owns the
// observer (the window's thread), in the order they were posted.
//
// A thread put to sleep and woken again costs more than fetching a page from
// a near server, so neither side pays that per notification: the worker
// posts them and goes on, and the owner takes all that wait at once, woken
// for the first one and then looking again every pollInterval while it
// polls. The worker waits only when the owner has fallen maxPending
// notifications behind, and where the order of what the user sees depends
// on it (CItemList::RunUpdates). Waiting for a worker never deadlocks with a
// notification: the waiting owner hands them over itself.
class CUpdateNotifier
{
public:
    // How far the owner may fall behind before the worker waits for it.
    static constexpr std::size_t defaultMaxPending = 64;
    // How often a polling owner looks for notifications.
    static constexpr std::chrono::milliseconds pollInterval{16};

    // wake is called from the worker when the owner must look soon (a
    // notification came while it does not poll, or the worker waits for
    // it); it should make the owner thread call Deliver (a queued call into
    // its event loop). The owner thread is the one that constructs the
    // notifier. With maxPending 2 the worker keeps in step with the owner
    // item by item.
    explicit CUpdateNotifier(CUpdateObserver& observer, std::function<void()> wake = {},
                             std::size_t maxPending = defaultMaxPending);
    ~CUpdateNotifier();

    // Worker side: WM_UPDATING_ITEM (with the text the status bar shows for
    // the item, taken when it became the update item) or WM_ITEM_UPDATED.
    // Returns at once with the notification's number for WaitHandled; on the
    // owner thread itself the observer has handled it on return (number 0).
    unsigned long long Post(int message, CItem* item, const std::string& shown = {});
    // Worker side: returns once fewer than maxPending notifications wait.
    void WaitForRoom();
    // Worker side: returns once the notification of that number, and every
    // one before it, has been handled (or the notifier has been shut).
    void WaitHandled(unsigned long long serial);
    // Worker side: waits until everything posted has been handled.
    void Flush();
    // Worker side: Post, then wait for it to be handled.
    void Send(int message, CItem* item, const std::string& shown = {});
    // Worker side: the run has ended; the owner repaints. Does not wait.
    void PostRunFinished();

    // Owner side: handles every waiting notification; true when there was one.
    bool Deliver();
    // Owner side: waits up to the timeout for the worker to ask for the
    // owner or for a Poke, then delivers what is waiting.
    bool WaitAndDeliver(std::chrono::milliseconds timeout);
    // Owner side: whether the owner looks every pollInterval by itself; while
    // it does not, the first notification wakes it.
    void SetPolling(bool polling);
    // Wakes WaitAndDeliver (a worker thread has ended).
    void Poke();
    // From now on notifications are dropped and waiting senders return.
    void Shut();

    // How many notifications wait to be handled.
    std::size_t PendingCount() const;
    // How far the owner may fall behind from now on (at least 1).
    void SetMaxPending(std::size_t maxPending);

private:
    struct Pending
    {
        int message;
        CItem* item;
        std::string shown;
        unsigned long long serial;
    };

    void Handle(const Pending& notification);
    // Under the mutex: true when the owner should be woken now (and it
    // counts as woken from then on).
    bool TakeWake();
    // Under the mutex (held by lock): wakes the owner and waits until done.
    template <typename Done> void WaitForOwner(std::unique_lock<std::mutex>& lock, Done done);

    CUpdateObserver& m_observer;
    std::function<void()> m_wake;
    std::atomic<std::size_t> m_nMaxPending;
    std::thread::id m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    unsigned long long m_nextSerial = 1;
    // Written under the mutex; read without it by a worker that looks before
    // it waits.
    std::atomic<unsigned long long> m_handled = 0;
    std::atomic<unsigned long long> m_sent = 0;
    // The owner has been woken and has not yet begun to deliver.
    bool m_bWoken = false;
    bool m_bPolling = false;
    // A worker waits for the owner (WaitAndDeliver returns for it).
    bool m_bAsked = false;
    bool m_poked = false;
    bool m_shut = false;
};
