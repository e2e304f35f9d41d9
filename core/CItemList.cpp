#include "CItemList.h"

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CHttpSession.h"
#include "CItem.h"
#include "CPrompter.h"
#include "CSiteAccess.h"
#include "CUpdateNotifier.h"
#include "CUpdateObserver.h"
#include "Cp1252.h"
#include "DataFolder.h"
#include "SettingsKeyAccess.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
const char* const dataFileName = "Lotwk.510";
// An item record holds at least its version, its end time (status and
// value) and nine length prefixes.
constexpr std::size_t minimumRecordBytes = 4 + 12 + 9;

// The file's size; 0 when it cannot be told.
std::size_t FileSize(std::FILE* file)
{
    struct stat info
    {
    };
    return ::fstat(::fileno(file), &info) == 0 && info.st_size > 0
               ? static_cast<std::size_t>(info.st_size)
               : 0;
}
} // namespace

CItemList::CItemList(CSiteAccess* site) : m_site(site)
{
    LoadListSettings();
}

CItemList::~CItemList()
{
    SaveListSettings();
    RemoveAll();
}

// ---- settings ---------------------------------------------------------------

void CItemList::LoadListSettings()
{
    const std::uint32_t defaults[5] = {0, 1, 0x000000, 0xC0C0C0, 0x606060};
    std::copy(std::begin(defaults), std::end(defaults), m_colors);
    std::string userId = "UserID";
    std::string dataPath;
    if (auto key = OpenSettingsKey())
    {
        key->QueryBinary("Colors", m_colors, sizeof m_colors);
        key->QueryText("UserID", userId);
        key->QueryText("DataPath", dataPath);
    }
    {
        std::lock_guard lock(m_lock);
        m_strUserID = userId;
    }
    ComputeDataFilePath(dataPath);
}

void CItemList::SaveListSettings()
{
    if (!m_bWritable)
        return;
    auto key = CreateSettingsKey();
    if (!key)
    {
        ReportSettingsNotSaved();
        return;
    }
    key->SetBinary("Colors", m_colors, sizeof m_colors);
    key->SetText("UserID", GetUserID());
    CommitSettingsKey(*key, true);
}

void CItemList::ComputeDataFilePath(const std::string& dataPath)
{
    std::string folder = dataPath.empty() ? DefaultDataFolder() : dataPath;
    if (folder.empty())
    {
        m_strDataFile.clear();
        return;
    }
    if (folder.back() != '/')
        folder += '/';
    m_strDataFile = folder + dataFileName;
}

std::string CItemList::GetUserID() const
{
    std::lock_guard lock(m_lock);
    return m_strUserID;
}

void CItemList::SetUserID(const std::string& userId)
{
    std::lock_guard lock(m_lock);
    m_strUserID = userId;
}

// ---- items ------------------------------------------------------------------

void CItemList::Add(CItem* item)
{
    std::lock_guard lock(m_lock);
    item->ComputeItemNumber();
    m_items.emplace_back(item);
    m_nEnded += item->IsEnded() ? 1 : 0;
}

CItem* CItemList::AddFromUrl(const std::string& url, CPageRefusal* refusal)
{
    if (!m_site)
        return nullptr;
    const std::string stored = m_site->StoredUrl(url);
    CPageRefusal refused;
    std::unique_ptr<char[]> page = m_site->FetchPage(stored, &refused);
    CItem* added = nullptr;
    if (page)
    {
        auto item = std::make_unique<CItem>();
        item->m_strUrl = stored;
        // The item number first: the page must be the page of that number.
        item->ComputeItemNumber();
        std::lock_guard lock(m_lock);
        if (m_site->ReadItemPage(*item, page.get(), GetUserID(), refused))
        {
            added = item.get();
            Add(item.release());
        }
    }
    if (refused)
    {
        LogRefusal(refused, "the item was not added");
        if (refusal)
            *refusal = std::move(refused);
    }
    if (added)
        Save();
    return added;
}

void CItemList::Remove(CItem* item)
{
    Remove(std::vector<CItem*>{item});
}

void CItemList::Remove(const std::vector<CItem*>& items)
{
    {
        std::lock_guard lock(m_lock);
        const std::unordered_set<const CItem*> doomed(items.begin(), items.end());
        const std::size_t before = m_items.size();
        for (const CItem* item : doomed)
            if (m_queued.erase(item) != 0)
                std::erase(m_queue, item);
        if (m_pUpdateItem != nullptr && doomed.count(m_pUpdateItem) != 0)
            m_pUpdateItem = nullptr;
        std::erase_if(m_items,
                      [this, &doomed](const std::unique_ptr<CItem>& p)
                      {
                          if (doomed.count(p.get()) == 0)
                              return false;
                          m_nEnded -= p->IsEnded() ? 1 : 0;
                          return true;
                      });
        if (m_items.size() == before)
            return;
    }
    Save();
}

void CItemList::RemoveAll()
{
    std::lock_guard lock(m_lock);
    ClearQueue();
    m_pUpdateItem = nullptr;
    m_items.clear();
    m_nEnded = 0;
}

bool CItemList::Contains(const CItem* item) const
{
    std::lock_guard lock(m_lock);
    return std::any_of(m_items.begin(), m_items.end(),
                       [item](const std::unique_ptr<CItem>& p) { return p.get() == item; });
}

std::size_t CItemList::GetCount() const
{
    std::lock_guard lock(m_lock);
    return m_items.size();
}

CItem* CItemList::FindByUrl(const std::string& url) const
{
    const double number = ItemNumberFromUrl(url);
    std::lock_guard lock(m_lock);
    for (const auto& item : m_items)
    {
        if (item->m_dItemNumber != 0 && number != 0 && item->m_dItemNumber == number)
            return item.get();
        if (item->m_strUrl == url)
            return item.get();
    }
    return nullptr;
}

int CItemList::CountEnded() const
{
    std::lock_guard lock(m_lock);
    return m_nEnded;
}

void CItemList::UpdateTimeLeft(CItem& item, const DateTimeSpan& offset, const DateTime& now)
{
    const bool wasEnded = item.IsEnded();
    item.UpdateTimeLeft(offset, now);
    m_nEnded += (item.IsEnded() ? 1 : 0) - (wasEnded ? 1 : 0);
}

CItem* CItemList::NextToEnd() const
{
    std::lock_guard lock(m_lock);
    CItem* next = nullptr;
    for (const auto& item : m_items)
    {
        if (item->IsEnded() || item->HasNoEnd())
            continue;
        if (!next || item->m_dtEnd < next->m_dtEnd)
            next = item.get();
    }
    return next;
}

void CItemList::SortByEndTime(std::vector<CItem*>& destination) const
{
    destination.clear();
    std::lock_guard lock(m_lock);
    // The end times are sorted beside their items rather than through them:
    // each item lives in its own allocation, and with many items following
    // the pointer at every comparison misses the caches.
    struct Keyed
    {
        double end;
        CItem* item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_items.size());
    // Items without an end date follow all others, in list order.
    std::vector<CItem*> noEnd;
    for (const auto& item : m_items)
        if (item->HasNoEnd())
            noEnd.push_back(item.get());
        else
            keyed.push_back({item->m_dtEnd.m_dt, item.get()});
    // Stored numbers, whatever their status; equal end times keep list order.
    // A stored value that is no number compares with nothing, so those go
    // last, which keeps the order a strict one.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         if (std::isnan(a.end) || std::isnan(b.end))
                             return !std::isnan(a.end) && std::isnan(b.end);
                         return a.end < b.end;
                     });
    destination.reserve(m_items.size());
    for (const Keyed& k : keyed)
        destination.push_back(k.item);
    destination.insert(destination.end(), noEnd.begin(), noEnd.end());
}

void CItemList::RecomputeAll(const DateTimeSpan& offset)
{
    std::lock_guard lock(m_lock);
    const DateTime now = DateTime::Now();
    m_nEnded = 0;
    for (const auto& item : m_items)
    {
        item->UpdateTimeLeft(offset, now);
        m_nEnded += item->IsEnded() ? 1 : 0;
        if (item->m_strEnds.empty())
            item->UpdateEndText(offset);
    }
}

void CItemList::RefreshEndTexts(const DateTimeSpan& offset)
{
    std::lock_guard lock(m_lock);
    for (const auto& item : m_items)
        item->UpdateEndText(offset);
}

void CItemList::ClearMyItemFlags()
{
    std::lock_guard lock(m_lock);
    for (const auto& item : m_items)
        item->m_bMyItem = 0;
}

bool CItemList::ScrapeItemPage(CItem& item, const char* page) const
{
    if (m_site && page)
        m_site->ScrapeItemPage(item, page, GetUserID());
    return true;
}

// ---- data file --------------------------------------------------------------

bool CItemList::StampFile(const std::string& path, SavedFile& stamp)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs =
        static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

bool CItemList::Save()
{
    // Without a data folder (no home folder) nothing can be kept; the user
    // was told so once at start.
    if (m_strDataFile.empty() || !m_bWritable)
        return false;
    bool saved = false;
    {
        // The items are taken under the list's lock; the file is written
        // (and flushed to the disk, which takes what the disk takes) after
        // it, so that the window and the worker go on meanwhile.
        std::unique_lock lock(m_lock);
        std::lock_guard saving(m_saveMutex);
        std::string bytes;
        bool ok;
        {
            CArchive ar(bytes);
            ar << static_cast<std::int32_t>(m_items.size());
            for (const auto& item : m_items)
                ar.WriteObject(item.get());
            ok = ar.Close();
        }
        const std::string path = m_strDataFile;
        lock.unlock();

        // Nothing changed since the last save (an update run that found
        // every page as it was): the file holds these bytes already, on the
        // disk, unless somebody else has written, replaced or removed it.
        SavedFile wanted;
        wanted.path = path;
        wanted.bytes = bytes.size();
        wanted.hash = std::hash<std::string_view>{}(bytes);
        SavedFile now = wanted;
        if (ok && m_bSavedValid && StampFile(path, now) && now == m_saved)
            return true;

        m_bSavedValid = false;
        CAtomicFile out(path, CAtomicFile::CreateFolder);
        if (std::FILE* file = ok ? out.Open() : nullptr)
        {
            ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            saved = ok && out.Commit();
        }
        if (saved && StampFile(path, wanted))
        {
            m_saved = wanted;
            m_bSavedValid = true;
        }
    }
    if (!saved)
        Prompt(ToCp1252(QCoreApplication::translate(
            "CItemList", "Unable to save items.  Lotwk.510 may be read only.")));
    return saved;
}

bool CItemList::Load()
{
    if (m_strDataFile.empty())
        return true;
    CAtomicFile::RemoveStaleTemporaries(m_strDataFile);
    std::FILE* file = std::fopen(m_strDataFile.c_str(), "rb");
    if (!file)
        return true;
    const std::size_t fileSize = FileSize(file);
    std::string damage;
    std::size_t read = 0;
    {
        std::lock_guard lock(m_lock);
        try
        {
            CArchive ar(file, CArchive::load);
            std::int32_t count = 0;
            ar >> count;
            // No record is shorter than its version and end time, so a
            // count beyond that is not believed when making room.
            if (count > 0)
            {
                const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(count),
                                                               fileSize / minimumRecordBytes);
                m_items.reserve(m_items.size() + room);
                // Each item and its class record.
                ar.ReserveObjects(room + 1);
            }
            for (std::int32_t i = 0; i < count; ++i)
            {
                // Every record must be a new item: a back reference would
                // leave the list owning one item twice.
                std::unique_ptr<CSerializable> object = ar.ReadNewObject(&CItem::classRecord);
                if (!object)
                    throw CArchiveException(CArchiveException::BadIndex, "missing item record");
                // As Add does, under the lock already held.
                auto* item = static_cast<CItem*>(object.release());
                item->ComputeItemNumber();
                m_items.emplace_back(item);
                m_nEnded += item->IsEnded() ? 1 : 0;
                ++read;
            }
            // A count that says fewer records than the file holds (a flipped
            // bit, or 0 or less) would lose the rest at the next save.
            if (!ar.AtEnd())
                damage = "bytes left after " + std::to_string(read) +
                         (read == 1 ? " counted record" : " counted records");
        }
        catch (const CArchiveException& e)
        {
            damage = e.what();
        }
    }
    std::fclose(file);

    if (!damage.empty())
    {
        const std::string kept = KeepDamagedCopy(m_strDataFile);
        auto translated = [](const char* source)
        { return QCoreApplication::translate("CItemList", source); };
        // One pass of arg(): a '%' in the name or the damage stays as it is.
        QString text =
            translated(QT_TRANSLATE_NOOP("CItemList", "The item file %1 is damaged (%2)."))
                .arg(FromCp1252(m_strDataFile), FromCp1252(damage));
        text += QStringLiteral("  ");
        text += read == 1
                    ? translated(QT_TRANSLATE_NOOP("CItemList", "1 item was read from it."))
                    : translated(QT_TRANSLATE_NOOP("CItemList", "%1 items were read from it."))
                          .arg(read);
        text += QStringLiteral("  ");
        text += kept.empty()
                    ? translated(QT_TRANSLATE_NOOP("CItemList",
                                                   "A copy of the damaged file could not be kept."))
                    : translated(
                          QT_TRANSLATE_NOOP("CItemList", "The damaged file has been kept as %1."))
                          .arg(FromCp1252(kept));
        Prompt(ToCp1252(text), CPrompter::Ok, CPrompter::Warning);
    }
    return true;
}

// ---- update queue -----------------------------------------------------------

void CItemList::Enqueue(CItem* item)
{
    std::lock_guard lock(m_lock);
    if (!item || item->m_bDontUpdate)
        return;
    if (m_queued.insert(item).second)
        m_queue.push_back(item);
}

void CItemList::PopQueueHead()
{
    m_queued.erase(m_queue.front());
    m_queue.pop_front();
}

void CItemList::ClearQueue()
{
    m_queue.clear();
    m_queued.clear();
}

bool CItemList::IsBusy() const
{
    std::lock_guard lock(m_lock);
    return m_bBusy;
}

CItem* CItemList::GetUpdatingItem() const
{
    std::lock_guard lock(m_lock);
    return m_pUpdateItem;
}

std::size_t CItemList::QueueLength() const
{
    std::lock_guard lock(m_lock);
    return m_queue.size();
}

std::vector<CPageRefusal> CItemList::TakeRunRefusals()
{
    std::lock_guard lock(m_lock);
    return std::exchange(m_runRefusals, {});
}

void CItemList::RunUpdates(CUpdateNotifier& notifier)
{
    {
        std::lock_guard lock(m_lock);
        if (m_bBusy)
            return;
        m_bBusy = true;
        m_bStop = false;
    }

    // One session for the whole run: consecutive pages of a site reuse its
    // connection and TLS session instead of opening a new one per page.
    CHttpSession session;
    // Busy is cleared exactly once, under the same holding of the lock that
    // decides the run is over: an item queued before that is taken by this
    // run, and a run started after it keeps its own busy flag.
    auto finish = [this]
    {
        ClearQueue();
        m_bBusy = false;
        m_pUpdateItem = nullptr;
    };
    // The notifications are posted, not waited for (see CUpdateNotifier).
    // Before the next item the worker waits while the window is too far
    // behind; and before the run is over until the window has handled every
    // notification, so that each reaches an item of a busy list (deleting is
    // disabled while busy) and anything queued meanwhile joins this run.
    for (;;)
    {
        notifier.WaitForRoom();
        CItem* item;
        std::string url;
        std::string shown;
        {
            std::unique_lock lock(m_lock);
            if (m_queue.empty() || m_bStop)
            {
                lock.unlock();
                notifier.Flush();
                lock.lock();
                if (m_queue.empty() || m_bStop)
                {
                    finish();
                    break;
                }
            }
            item = m_queue.front();
            m_pUpdateItem = item;
            url = item->m_strUrl;
            shown = item->m_strDescription.empty() ? item->m_strUrl : item->m_strDescription;
        }
        notifier.Post(WM_UPDATING_ITEM, item, shown);

        if (!url.empty())
        {
            CPageRefusal refused;
            std::unique_ptr<char[]> page =
                m_site ? m_site->FetchPageInSession(url, session, &refused) : nullptr;
            if (!page && !refused)
            {
                // The fetch has told the user; the rest of the queue is dropped.
                {
                    std::lock_guard lock(m_lock);
                    ClearQueue();
                }
                notifier.Post(WM_ITEM_UPDATED, item);
                notifier.Flush();
                std::lock_guard lock(m_lock);
                m_bBusy = false;
                m_pUpdateItem = nullptr;
                break;
            }
            // An answer that is not the item's page changes nothing of the
            // item, not even its ended-updated mark, and the run goes on; the
            // next update that takes the item fetches it again.
            std::lock_guard lock(m_lock);
            // The item may have been deleted while its page was on the way;
            // deleting takes it off the queue.
            if (page && m_queued.count(item) != 0 &&
                m_site->ReadItemPage(*item, page.get(), GetUserID(), refused))
            {
                if (item->IsEnded())
                    item->SetEndedUpdated();
            }
            if (refused && m_queued.count(item) != 0)
            {
                LogRefusal(refused, "the item was left as it was");
                m_runRefusals.push_back(std::move(refused));
            }
        }
        notifier.Post(WM_ITEM_UPDATED, item);

        std::lock_guard lock(m_lock);
        if (!m_queue.empty() && m_queue.front() == item)
            PopQueueHead();
    }
    notifier.PostRunFinished();
    Save();
}
