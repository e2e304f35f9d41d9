#include "CUpdateNotifier.h"

#include "CUpdateObserver.h"

namespace
{
// The run-finished notice is the only one nobody waits for.
constexpr int runFinished = 0;
} // namespace

CUpdateNotifier::CUpdateNotifier(CUpdateObserver& observer, std::function<void()> wake)
    : m_observer(observer), m_wake(std::move(wake)), m_owner(std::this_thread::get_id())
{
}

CUpdateNotifier::~CUpdateNotifier()
{
    Shut();
}

void CUpdateNotifier::Send(int message, CItem* item)
{
    if (std::this_thread::get_id() == m_owner)
    {
        if (message == WM_UPDATING_ITEM)
            m_observer.OnUpdatingItem(item);
        else if (message == WM_ITEM_UPDATED)
            m_observer.OnItemUpdated(item);
        return;
    }

    std::unique_lock lock(m_mutex);
    if (m_shut)
        return;
    const unsigned long long serial = m_nextSerial++;
    m_pending.push_back({message, item, serial});
    m_changed.notify_all();
    if (m_wake)
    {
        lock.unlock();
        m_wake();
        lock.lock();
    }
    m_changed.wait(lock, [&] { return m_shut || m_handled >= serial; });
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
    m_pending.push_back({runFinished, nullptr, m_nextSerial++});
    m_changed.notify_all();
    if (m_wake)
    {
        lock.unlock();
        m_wake();
    }
}

bool CUpdateNotifier::Deliver()
{
    bool any = false;
    std::unique_lock lock(m_mutex);
    while (!m_pending.empty() && !m_shut)
    {
        const Pending next = m_pending.front();
        m_pending.pop_front();
        lock.unlock();
        if (next.message == WM_UPDATING_ITEM)
            m_observer.OnUpdatingItem(next.item);
        else if (next.message == WM_ITEM_UPDATED)
            m_observer.OnItemUpdated(next.item);
        else
            m_observer.OnRunFinished();
        any = true;
        lock.lock();
        m_handled = next.serial;
        m_changed.notify_all();
    }
    return any;
}

bool CUpdateNotifier::WaitAndDeliver(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, timeout,
                           [&] { return m_shut || m_poked || !m_pending.empty(); });
        m_poked = false;
    }
    return Deliver();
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
    m_pending.clear();
    m_changed.notify_all();
}
