/*
 * Turns a choice of items into entries in the list's update queue and then starts the worker. The
 * two methods that examine item state hold the list lock while choosing and release it before the
 * start.
 */
#include "CUpdateRequests.h"

#include "CItem.h"
#include "CItemList.h"
#include "CUpdateWorker.h"

CUpdateRequests::CUpdateRequests(CItemList& list, CUpdateWorker& worker,
                                 std::function<bool()> isOnline)
    : m_list(list), m_worker(worker), m_isOnline(std::move(isOnline))
{
}

void CUpdateRequests::UpdateSelectedItems(const std::vector<CItem*>& selected)
{
    if (!m_isOnline())
        return;
    for (CItem* item : selected)
        m_list.Enqueue(item);
    m_worker.Start();
}

void CUpdateRequests::UpdateOpenItems(int n)
{
    if (!m_isOnline())
        return;
    {
        std::lock_guard lock(m_list.Lock());
        std::vector<CItem*> byEnd;
        m_list.SortByEndTime(byEnd);
        int offered = 0;
        for (CItem* item : byEnd)
        {
            if (item->IsEnded())
                continue;
            m_list.Enqueue(item);
            // With n = 2 the walk stops after the second open item; ended items do not count. With
            // n at zero or below the counter is never touched and every open item is offered.
            if (n > 0 && ++offered >= n)
                break;
        }
    }
    m_worker.Start();
}

void CUpdateRequests::UpdateEndedItems(const std::vector<CItem*>& shown)
{
    if (!m_isOnline())
        return;
    {
        std::lock_guard lock(m_list.Lock());
        for (CItem* item : shown)
            if (item->IsEnded() && item->IsEndedUpdated() == 0)
                m_list.Enqueue(item);
    }
    m_worker.Start();
}
