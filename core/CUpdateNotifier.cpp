#include "CUpdateNotifier.h"

#include "CUpdateObserver.h"

#include <thread>

namespace
{
// The run-finished notice is the only one nobody waits for.
constexpr int runFinished = 0;

// A notification is handled in microseconds, and the worker sends the next
// one right after the last was handled (the one after an item and the one
// before the next). Both sides therefore look for a while before they sleep:
// a thread put to sleep and woken again costs far more than the handling.
constexpr auto spinTime = std::chrono::microseconds(50);

template <typename Done> bool SpinUntil(Done&& done)
{
    const auto until = std::chrono::steady_clock::now() + spinTime;
    do
    {
        for (int i = 0; i < 64; ++i)
            if (done())
                return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return done();
}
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
    m_sent = serial;
    m_changed.notify_all();
    lock.unlock();
    if (m_wake)
        m_wake();
    if (SpinUntil([&] { return m_handled.load() >= serial; }))
        return;
    lock.lock();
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
    m_sent = m_nextSerial;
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
    for (;;)
    {
        if (m_pending.empty() && !m_shut && any)
        {
            // The worker's next notification usually follows at once.
            lock.unlock();
            const unsigned long long handled = m_handled;
            SpinUntil([&] { return m_sent.load() > handled; });
            lock.lock();
        }
        if (m_pending.empty() || m_shut)
            break;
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
        m_changed.wait_for(lock, timeout, [&] { return m_shut || m_poked || !m_pending.empty(); });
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
