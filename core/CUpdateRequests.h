#pragma once

#include <functional>
#include <vector>

class CItem;
class CItemList;
class CUpdateWorker;

// The three ways the item list window chooses items for an update. Each
// queues its choice and starts a worker (even when it queued nothing); none
// does anything while the program is offline.
class CUpdateRequests
{
public:
    CUpdateRequests(CItemList& list, CUpdateWorker& worker, std::function<bool()> isOnline);

    // The selected rows, from the top row down.
    void UpdateSelectedItems(const std::vector<CItem*>& selected);
    // Open items by end time; with n above zero the walk ends after n items
    // have been offered, taken or not.
    void UpdateOpenItems(int n);
    // The shown items that have ended and were not updated since.
    void UpdateEndedItems(const std::vector<CItem*>& shown);

private:
    CItemList& m_list;
    CUpdateWorker& m_worker;
    std::function<bool()> m_isOnline;
};
