#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CItem;
class CUpdateObserver;

// Carries the update worker's notifications to the thread that owns the
// observer (the window's thread), in the order they were posted. The worker
// does not wait for each one: a thread put to sleep and woken again costs
// more than fetching a page from a near server, so it posts them and goes
// on, and waits only where the order of what the user sees depends on it
// (CItemList::RunUpdates says where). The owner hands them over in Deliver,
// which its event loop calls when woken, or while it waits for the worker to
// end; so waiting for a worker never deadlocks with a notification.
class CUpdateNotifier
{
public:
    // wake is called from the worker when a notification waits and the owner
    // has not been woken for it yet; it should make the owner thread call
    // Deliver soon (a queued call into its event loop). The owner thread is
    // the one that constructs the notifier.
    explicit CUpdateNotifier(CUpdateObserver& observer, std::function<void()> wake = {});
    ~CUpdateNotifier();

    // Worker side: WM_UPDATING_ITEM (with the text the status bar shows for
    // the item, taken when it became the update item) or WM_ITEM_UPDATED.
    // Returns at once with the notification's number for WaitHandled; on the
    // owner thread itself the observer has handled it on return (number 0).
    unsigned long long Post(int message, CItem* item, const std::string& shown = {});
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
    // Owner side: waits up to the timeout for a notification or a Poke, then
    // delivers what is waiting.
    bool WaitAndDeliver(std::chrono::milliseconds timeout);
    // Wakes WaitAndDeliver (a worker thread has ended).
    void Poke();
    // From now on notifications are dropped and waiting senders return.
    void Shut();

    // How many notifications wait to be handled.
    std::size_t PendingCount() const;

private:
    struct Pending
    {
        int message;
        CItem* item;
        std::string shown;
        unsigned long long serial;
    };

    void Handle(const Pending& notification);
    // Under the mutex: queues the notification; true when the owner must be woken.
    bool Queue(Pending notification);

    CUpdateObserver& m_observer;
    std::function<void()> m_wake;
    std::thread::id m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    unsigned long long m_nextSerial = 1;
    // Written under the mutex; read without it by a worker that looks before
    // it sleeps.
    std::atomic<unsigned long long> m_handled = 0;
    unsigned long long m_sent = 0;
    // The owner has been woken and has not yet begun to deliver.
    bool m_bWoken = false;
    bool m_poked = false;
    bool m_shut = false;
};
