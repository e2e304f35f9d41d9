#pragma once

#include "DateTime.h"
#include "DateTimeSpan.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

class CItemList;

// The site's clock as the program sees it: the time offset (the site's
// official time minus local time), whether the program is online, and the
// current site number. Owned by the item list window and used on its thread
// only (but for SharedTimeOffset); a synchronisation blocks that thread for
// the length of the request.
class CTimeSync
{
public:
    // The official time page is read into a buffer of this many bytes: the
    // body's first bytes, then a zero byte.
    static constexpr std::size_t timePageBufferSize = 40'000;

    // Reads the official time page of the current site and, when the time on
    // it can be read, makes the offset that time minus now. When the page
    // cannot be read, the offset is measured from the Date headers of the
    // answers of the site's home page host instead (CDateHeaderClock), to a
    // fraction of a second. False only when neither source answers; no
    // message, but standard error says which source was used.
    bool SyncTimeOffset();

    // Makes the site current, synchronises, and then recomputes the end text
    // of every item of the list (when one is given) with the offset in force.
    void SetSite(int site, CItemList* list);
    // The Refresh Time Offset command: synchronises and tells the user by how
    // much the offset changed. The items' end texts stay as they are.
    void RefreshTimeOffset();

    const DateTimeSpan& GetTimeOffset() const { return m_tsOffset; }
    void SetTimeOffset(const DateTimeSpan& offset)
    {
        m_tsOffset = offset;
        m_sharedOffset = offset.IsValid() ? offset.m_span : 0.0;
    }
    // The offset for the update worker, which reads page end times into the
    // site's clock: safe from any thread; 0 while the offset is not valid.
    DateTimeSpan SharedTimeOffset() const { return DateTimeSpan(m_sharedOffset.load()); }
    // False until a synchronisation succeeds, and after one fails.
    bool IsOnline() const { return m_bOnline; }
    // The number as set, which may lie outside 0-3; lookups take such a
    // number as site 0.
    int GetSite() const { return m_nSite; }

    // The official time printed on a time page of the site; false when the
    // page has no time that can be read.
    static bool ReadOfficialTime(int site, std::string_view page, DateTime& time);
    // "Time Offset adjusted by hh:mm:ss." for a change between two offsets.
    static std::string AdjustmentMessage(const DateTimeSpan& previous, const DateTimeSpan& current);

private:
    bool SyncFromTimePage();
    void ShowOfflineMessageIfNeeded() const;

    DateTimeSpan m_tsOffset;
    std::atomic<double> m_sharedOffset = 0.0;
    bool m_bOnline = false;
    int m_nSite = 0;
};
