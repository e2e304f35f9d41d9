#include "CUpdateWorker.h"

#include "CItemList.h"
#include "CUpdateNotifier.h"

#include <chrono>

CUpdateWorker::CUpdateWorker(CItemList& list, CUpdateNotifier& notifier)
    : m_list(list), m_notifier(notifier)
{
}

CUpdateWorker::~CUpdateWorker()
{
    StopAndWait();
}

void CUpdateWorker::Start()
{
    std::lock_guard lock(m_mutex);
    // One worker at a time: while one runs, it takes the items just queued
    // itself, and runs the queue once more when they came too late for the
    // run it was in.
    for (const Worker& w : m_workers)
        if (!*w.done)
        {
            m_bRunAgain = true;
            return;
        }
    JoinFinishedLocked();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread(
        [this, done]
        {
            for (;;)
            {
                m_list.RunUpdates(m_notifier);
                // The list's lock first, as everywhere: whoever queues items
                // holds it and may then start a worker.
                std::lock_guard listLock(m_list.Lock());
                std::lock_guard relock(m_mutex);
                const bool again = m_bRunAgain && m_list.QueueLength() > 0;
                m_bRunAgain = false;
                if (!again)
                {
                    *done = true;
                    break;
                }
            }
            m_notifier.Poke();
        });
    m_workers.push_back({std::move(thread), std::move(done)});
}

bool CUpdateWorker::IsRunning() const
{
    return RunningCount() > 0;
}

int CUpdateWorker::RunningCount() const
{
    std::lock_guard lock(m_mutex);
    int running = 0;
    for (const Worker& w : m_workers)
        running += *w.done ? 0 : 1;
    return running;
}

void CUpdateWorker::JoinFinished()
{
    std::lock_guard lock(m_mutex);
    JoinFinishedLocked();
}

void CUpdateWorker::JoinFinishedLocked()
{
    for (auto it = m_workers.begin(); it != m_workers.end();)
    {
        if (*it->done)
        {
            it->thread.join();
            it = m_workers.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void CUpdateWorker::Wait()
{
    // Looking every little while, the workers need not wake this thread for
    // each notification.
    m_notifier.SetPolling(true);
    while (IsRunning())
        m_notifier.WaitAndDeliver(CUpdateNotifier::pollInterval);
    m_notifier.SetPolling(false);
    m_notifier.Deliver();
    JoinFinished();
}

void CUpdateWorker::StopAndWait()
{
    // A run that has only just begun clears the stop flag as it starts, so the
    // request is repeated until every worker has ended.
    while (IsRunning())
    {
        m_list.RequestStop();
        m_notifier.WaitAndDeliver(std::chrono::milliseconds(50));
    }
    m_notifier.Deliver();
    JoinFinished();
}
