/*
 * Queues notifications from worker threads and hands them to the observer on the owner thread,
 * with one mutex guarding the queue and its flags. Queued notifications are numbered from 1 and
 * Deliver records the number it has just handled, so waiting means comparing numbers with
 * m_handled. The observer and the wake callback are called with the mutex released. Once shut, the
 * notifier queues nothing more and its waits return.
 */
#include "CUpdateNotifier.h"

#include "CUpdateObserver.h"

#include <utility>

namespace
{
// The run-finished notice is the only one nobody waits for.
constexpr int runFinished = 0;
} // namespace

CUpdateNotifier::CUpdateNotifier(CUpdateObserver& observer, std::function<void()> wake,
                                 std::size_t maxPending)
    : m_observer(observer), m_wake(std::move(wake)), m_nMaxPending(maxPending < 1 ? 1 : maxPending),
      m_owner(std::this_thread::get_id())
{
}

CUpdateNotifier::~CUpdateNotifier()
{
    Shut();
}

void CUpdateNotifier::Handle(const Pending& notification)
{
    if (notification.message == WM_UPDATING_ITEM)
        m_observer.OnUpdatingItem(notification.item, notification.shown);
    else if (notification.message == WM_ITEM_UPDATED)
        m_observer.OnItemUpdated(notification.item);
    else
        m_observer.OnRunFinished();
}

// m_bAsked ends a WaitAndDeliver, while a true result tells the caller to call m_wake after
// unlocking. Until Deliver clears m_bWoken, further calls return false, so a burst of posts costs
// one wake-up.
bool CUpdateNotifier::TakeWake()
{
    m_bAsked = true;
    m_changed.notify_all();
    const bool wake = !m_bWoken && m_wake;
    m_bWoken = true;
    return wake;
}

template <typename Done>
void CUpdateNotifier::WaitForOwner(std::unique_lock<std::mutex>& lock, Done done)
{
    if (m_shut || done())
        return;
    if (TakeWake())
    {
        // Unlocked, so that the callback may itself use the notifier. What is handled meanwhile is
        // not missed, as the wait below tests its condition before sleeping.
        lock.unlock();
        m_wake();
        lock.lock();
    }
    m_changed.wait(lock, [&] { return m_shut || done(); });
}

unsigned long long CUpdateNotifier::Post(int message, CItem* item, const std::string& shown)
{
    if (std::this_thread::get_id() == m_owner)
    {
        // Handled on the spot, ahead of anything still queued: an owner waiting for its own
        // notification would wait for itself.
        Handle({message, item, shown, 0});
        return 0;
    }
    std::unique_lock lock(m_mutex);
    if (m_shut)
        return 0;
    const unsigned long long serial = m_nextSerial++;
    m_pending.push_back({message, item, shown, serial});
    m_sent = serial;
    // A polling owner finds it by itself; no thread is woken for it.
    const bool wake = !m_bPolling && TakeWake();
    lock.unlock();
    if (wake)
        m_wake();
    return serial;
}

void CUpdateNotifier::WaitForRoom()
{
    // The notification being handled still counts. With a limit of 2, 5 sent and 3 handled means
    // waiting; at 4 handled there is room.
    const auto roomy = [this] { return m_sent.load() - m_handled.load() < m_nMaxPending; };
    if (roomy())
        return;
    std::unique_lock lock(m_mutex);
    WaitForOwner(lock, roomy);
}

void CUpdateNotifier::WaitHandled(unsigned long long serial)
{
    if (m_handled.load() >= serial)
        return;
    std::unique_lock lock(m_mutex);
    WaitForOwner(lock, [&] { return m_handled.load() >= serial; });
}

void CUpdateNotifier::Flush()
{
    // The number is taken once, so later posts do not prolong the wait.
    WaitHandled(m_sent.load());
}

void CUpdateNotifier::Send(int message, CItem* item, const std::string& shown)
{
    // Post returns 0 when it queued nothing, and WaitHandled(0) returns at once.
    WaitHandled(Post(message, item, shown));
}

void CUpdateNotifier::PostRunFinished()
{
    if (std::this_thread::get_id() == m_owner)
    {
        m_observer.OnRunFinished();
        return;
    }
    std::unique_lock lock(m_mutex);
    if (m_shut)
        return;
    const unsigned long long serial = m_nextSerial++;
    m_pending.push_back({runFinished, nullptr, {}, serial});
    m_sent = serial;
    // The last of a run: nothing follows that would bring it along.
    const bool wake = TakeWake();
    lock.unlock();
    if (wake)
        m_wake();
}

bool CUpdateNotifier::Deliver()
{
    bool any = false;
    std::unique_lock lock(m_mutex);
    // What is posted from now on needs a wake-up of its own, unless this
    // loop still finds it.
    m_bWoken = false;
    m_bAsked = false;
    while (!m_pending.empty() && !m_shut)
    {
        const Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        // Released while the observer runs, so that workers can go on posting.
        lock.unlock();
        Handle(next);
        any = true;
        lock.lock();
        // Set only after the observer has returned, and under the mutex, so a waiter cannot miss
        // the change between its test and its sleep.
        m_handled = next.serial;
        m_changed.notify_all();
    }
    return any;
}

bool CUpdateNotifier::WaitAndDeliver(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, timeout, [&] { return m_shut || m_poked || m_bAsked; });
        m_poked = false;
    }
    // Runs after a timeout too, which is how a polling owner finds posts that did not ask for it.
    return Deliver();
}

void CUpdateNotifier::SetPolling(bool polling)
{
    std::lock_guard lock(m_mutex);
    m_bPolling = polling;
}

void CUpdateNotifier::Poke()
{
    std::lock_guard lock(m_mutex);
    m_poked = true;
    m_changed.notify_all();
}

void CUpdateNotifier::Shut()
{
    std::lock_guard lock(m_mutex);
    m_shut = true;
    // Dropped notifications never raise m_handled; m_shut is what releases those waiting for them.
    m_pending.clear();
    m_changed.notify_all();
}

void CUpdateNotifier::SetMaxPending(std::size_t maxPending)
{
    std::lock_guard lock(m_mutex);
    // With a limit of 0 there would never be room. The notify lets a waiting worker test against
    // the new limit.
    m_nMaxPending = maxPending < 1 ? 1 : maxPending;
    m_changed.notify_all();
}

std::size_t CUpdateNotifier::PendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}
