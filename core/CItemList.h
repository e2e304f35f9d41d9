#pragma once

#include "CPageRefusal.h"
#include "DateTime.h"
#include "DateTimeSpan.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

class CItem;
class CSiteAccess;
class CUpdateNotifier;

// The watched items in the order they were added, their data file, the
// settings that go with them, and the update queue the worker runs.
//
// One re-entrant lock guards the items, their order, the queue, the busy flag,
// the update item and the writing of the data file. Nobody holds it while a
// page is fetched, a notification is sent or a message is shown.
class CItemList
{
public:
    // The colours setting: channels, then background, expired and updating
    // colours (0x00BBGGRR).
    enum ColorIndex
    {
        ShortChannel,
        LongChannel,
        BackgroundColor,
        ExpiredColor,
        UpdatingColor
    };

    // Loads the list settings and works out the data file path.
    explicit CItemList(CSiteAccess* site = nullptr);
    // Saves the list settings and deletes the items; the items themselves
    // were saved when they last changed.
    ~CItemList();

    CItemList(const CItemList&) = delete;
    CItemList& operator=(const CItemList&) = delete;

    std::recursive_mutex& Lock() const { return m_lock; }

    // Appends the item (the list owns it) and computes its item number.
    void Add(CItem* item);
    // Fetches the page, makes an item of it, appends and saves it; null when
    // the page could not be fetched, or when the site's answer was not the
    // item's page (refusal, when given, says why; a line on standard error
    // says so too). The item keeps the site's stored form of the address
    // (CSiteAccess::StoredUrl).
    CItem* AddFromUrl(const std::string& url, CPageRefusal* refusal = nullptr);
    // Takes the item off the queue, deletes it and saves; nothing when the
    // item is not in the list.
    void Remove(CItem* item);
    // The same for many items at once, with one save at the end when any of
    // them was in the list.
    void Remove(const std::vector<CItem*>& items);
    void RemoveAll();

    bool Contains(const CItem* item) const;
    CItem* FindByUrl(const std::string& url) const;
    // The items whose IsEnded is true, kept up to date as items join, leave
    // and are recomputed through the list (no pass over the items).
    int CountEnded() const;
    // The open item with the earliest end time; never one without an end date.
    CItem* NextToEnd() const;
    // All items by ascending end time, stable; the destination does not own
    // them. End times that are no number at all come next, and items without
    // an end date last, in list order.
    void SortByEndTime(std::vector<CItem*>& destination) const;
    void RecomputeAll(const DateTimeSpan& offset);
    // CItem::UpdateTimeLeft of one of the list's items, keeping the ended
    // count; the windows recompute items through this. The caller holds the
    // lock (the clock tick calls it for every listed row).
    void UpdateTimeLeft(CItem& item, const DateTimeSpan& offset, const DateTime& now);
    void RefreshEndTexts(const DateTimeSpan& offset);
    void ClearMyItemFlags();

    // The items in list order. Hold the lock while using the result.
    const std::vector<std::unique_ptr<CItem>>& Items() const { return m_items; }
    std::size_t GetCount() const;

    std::string GetUserID() const;
    void SetUserID(const std::string& userId);

    // Fills the item from its page text with the list's user ID.
    bool ScrapeItemPage(CItem& item, const char* page) const;

    // The data file. A save whose bytes are those this list last wrote, to a
    // file that is still as it left it, writes nothing.
    bool Save();
    bool Load();
    // Empty when there is no folder to keep the data file in.
    const std::string& GetDataFilePath() const { return m_strDataFile; }
    // A list that may not write (another copy of the program owns the data
    // folder) saves neither its items nor its settings.
    void SetWritable(bool writable) { m_bWritable = writable; }

    void LoadListSettings();
    void SaveListSettings();

    // The update queue.
    void Enqueue(CItem* item);
    // The worker's body: works the queue item by item, telling the notifier's
    // observer before and after each, and saves the list at the end.
    void RunUpdates(CUpdateNotifier& notifier);
    void RequestStop() { m_bStop = true; }
    bool IsBusy() const;
    CItem* GetUpdatingItem() const;
    std::size_t QueueLength() const;
    // The answers of the runs so far that were not their items' pages (the
    // items were left as they were), handed over once.
    std::vector<CPageRefusal> TakeRunRefusals();

    // Colours, read and written directly by the windows.
    std::uint32_t m_colors[5] = {0, 1, 0x000000, 0xC0C0C0, 0x606060};

private:
    void ComputeDataFilePath(const std::string& dataPath);
    // Under the lock: the queue's head leaves the queue.
    void PopQueueHead();
    void ClearQueue();

    CSiteAccess* m_site;
    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CItem>> m_items;
    // How many of them are ended.
    int m_nEnded = 0;
    CItem* m_pUpdateItem = nullptr;
    bool m_bBusy = false;
    std::atomic<bool> m_bStop = false;
    // The queue and, for the membership test, the same items as a set.
    std::deque<CItem*> m_queue;
    std::unordered_set<const CItem*> m_queued;
    std::vector<CPageRefusal> m_runRefusals;
    std::string m_strUserID = "UserID";
    std::string m_strDataFile;
    bool m_bWritable = true;

    // What the last save wrote, and the file as it stood right after.
    struct SavedFile
    {
        std::string path;
        std::size_t bytes = 0;
        std::size_t hash = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const SavedFile& other) const = default;
    };
    static bool StampFile(const std::string& path, SavedFile& stamp);
    // One save at a time, taken after m_lock, so that saves reach the file
    // in the order their contents were taken.
    std::mutex m_saveMutex;
    SavedFile m_saved;
    bool m_bSavedValid = false;
};
