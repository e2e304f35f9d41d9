#include "CListClock.h"

#include "CClock.h"
#include "CCountdowns.h"
#include "CDesktopPresence.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CItemView.h"
#include "Cp1252.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const programTitle = "Lotwick";
} // namespace

CListClock::CListClock(CItemView& view, CFrameHost& frame) : m_view(view), m_frame(frame)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CListClock::OnTick);
    m_endedUpdateWake.setSingleShot(true);
    connect(&m_endedUpdateWake, &QTimer::timeout, this, &CListClock::CheckEndedUpdateTimer);
}

void CListClock::Start(int periodMs)
{
    if (periodMs == m_nPeriod)
        return;
    m_timer.stop();
    m_timer.start(periodMs);
    m_nPeriod = periodMs;
}

void CListClock::Stop()
{
    m_timer.stop();
    StopEndedUpdateTimer();
}

void CListClock::ResetAutoUpdateSchedule()
{
    m_dtNextAutoUpdate = DateTime::Now();
}

void CListClock::OnTick()
{
    CItemList& list = m_view.GetItemList();
    const CProgramSettings& settings = m_view.GetSettings();
    CItemModel* const model = m_view.Model();
    const DateTimeSpan offset = m_view.GetTimeOffset();

    // Minimised, the frame's title carries the countdown and nothing else runs.
    if (m_frame.IsFrameMinimized())
    {
        std::string title = programTitle;
        {
            std::lock_guard lock(list.Lock());
            if (CItem* next = list.NextToEnd())
            {
                list.UpdateTimeLeft(*next, offset, DateTime::Now());
                title = next->m_strTimeLeft;
            }
        }
        m_frame.SetFrameTitle(FromCp1252(title));
        return;
    }

    // Shown, the title is the program's name again.
    m_frame.SetFrameTitle(QString::fromLatin1(programTitle));

    // The countdowns, whether shown or not, so that the alarm reads a current time.
    m_view.Countdowns().UpdateLargeDisplay();
    m_view.Countdowns().RunAlarm();

    // Endings rebuild the list; several within a second lead to one update.
    // The count is kept by the list; the rows are recomputed below, the
    // hidden items here once the first of them is due to end.
    {
        std::lock_guard lock(list.Lock());
        EndHiddenItems(offset, DateTime::Now());
    }
    const unsigned ended = static_cast<unsigned>(list.CountEnded());
    if (ended != m_nLastEndedCount)
    {
        m_nLastEndedCount = ended;
        m_view.Desktop().NotifyEndedOwnItems();
        m_view.RebuildList();
        if (!m_bFirstTick && settings.m_bUpdateEndedItem)
            RestartEndedUpdateTimer();
    }

    // Only the time-left texts that changed are rewritten, in runs of
    // neighbouring rows.
    if (model && !TimeLeftColumnIsCurrent(offset))
    {
        std::vector<std::pair<int, int>> changed;
        {
            std::lock_guard lock(list.Lock());
            const std::vector<CItem*>& rows = model->Rows();
            // The remaining time is counted in the clock's whole seconds.
            const std::int64_t ms = CClock::EpochMs();
            const std::int64_t second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
            const DateTime now = DateTime::Now();
            std::string before;
            // With many rows the items no longer fit in the processor's
            // caches, and each row waits for its item: ask for the items a
            // few rows ahead while this one is worked on. What the tick uses
            // of an item lies in two neighbouring cache lines.
            constexpr std::size_t ahead = 16;
            // A row's remaining time changes only with the clock, and with
            // a page the worker read or an edit, both of which make the
            // row's stamp new (OnItemUpdated, RebuildList); a new offset or
            // a clock set back makes all new (TimeLeftColumnIsCurrent). So a
            // row is passed over, without reaching for its item, until the
            // second in which its text can next change: the next second in
            // the last day, the next minute before that ("%dd %dh %dm", less
            // a second for rounding), never for an ended item or one without
            // an end date.
            for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            {
                if (static_cast<std::size_t>(row) + ahead < rows.size() &&
                    model->StampAt(row + static_cast<int>(ahead)).validUntil < second)
                {
                    const CItem* next = rows[static_cast<std::size_t>(row) + ahead];
                    __builtin_prefetch(&next->m_dtEnd);
                    __builtin_prefetch(&next->m_strTimeLeft);
                }
                CItemModel::TimeLeftStamp& last = model->StampAt(row);
                if (last.validUntil >= second)
                    continue;
                CItem* item = rows[static_cast<std::size_t>(row)];
                before = item->m_strTimeLeft;
                list.UpdateTimeLeft(*item, offset, now);
                std::int64_t until = second;
                if (item->IsEnded() || item->HasNoEnd())
                    until = std::numeric_limits<std::int64_t>::max();
                else if (const DateTimeSpan::Parts parts = item->m_tsTimeLeft.GetParts();
                         parts.days != 0)
                    until = second + std::max(0, parts.seconds - 1);
                last.validUntil = until;
                if (item->m_strTimeLeft == before)
                    continue;
                if (!changed.empty() && changed.back().second == row - 1)
                    changed.back().second = row;
                else
                    changed.emplace_back(row, row);
            }
        }
        for (const auto& [first, last] : changed)
            model->RowsChanged(first, last, CItemView::ColTimeLeft);
    }

    // The automatic update of the next items, every AutoTime minutes.
    if (settings.m_bAutoUpdate)
    {
        const DateTime now = DateTime::Now();
        if (now >= m_dtNextAutoUpdate)
        {
            m_dtNextAutoUpdate = now + DateTimeSpan(0, 0, settings.m_nAutoTime, 0);
            m_view.UpdateOpenItems(settings.m_nAutoCount);
        }
    }

    m_bFirstTick = false;
}

bool CListClock::TimeLeftColumnIsCurrent(const DateTimeSpan& offset)
{
    CItemModel* const model = m_view.Model();
    const std::int64_t ms = CClock::EpochMs();
    const std::int64_t second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    // The stamps hold for this offset, for a clock that goes forward, and
    // while local time keeps its distance to the clock (a change to or from
    // summer time moves the remaining times at once).
    const std::int64_t localMinusClock =
        static_cast<std::int64_t>(std::llround(DateTime::Now().m_dt * 86400.0)) - second;
    if (second < m_nTimeLeftSecond || offset.m_span != m_tsTimeLeftOffset.m_span ||
        offset.GetStatus() != m_tsTimeLeftOffset.GetStatus() ||
        localMinusClock != m_nLocalMinusClock)
        model->ResetStamps();
    m_nLocalMinusClock = localMinusClock;
    // Every row was looked at in this second with this offset, and none has
    // been made new since: the half-second tick in the same second has
    // nothing to do.
    const bool current = !model->TakeStampsTouched() && second == m_nTimeLeftSecond;
    m_nTimeLeftSecond = second;
    m_tsTimeLeftOffset = offset;
    return current;
}

void CListClock::NoteHiddenEnd(const CItem& item)
{
    if (item.HasNoEnd())
        return;
    // An item without a valid end time ends at its next recomputation.
    const double end = item.IsEnded() || !item.m_dtEnd.IsValid()
                           ? -std::numeric_limits<double>::infinity()
                           : item.m_dtEnd.GetSortKey();
    m_dNextHiddenEnd = std::min(m_dNextHiddenEnd, end);
}

void CListClock::EndHiddenItems(const DateTimeSpan& offset, const DateTime& now)
{
    CItemList& list = m_view.GetItemList();
    // An item ends once the site's clock has passed its end time.
    if (m_hiddenOpen.empty() || (now + offset).GetSortKey() < m_dNextHiddenEnd)
        return;
    m_dNextHiddenEnd = std::numeric_limits<double>::infinity();
    std::erase_if(m_hiddenOpen,
                  [&](CItem* item)
                  {
                      list.UpdateTimeLeft(*item, offset, now);
                      if (item->IsEnded())
                          return true;
                      NoteHiddenEnd(*item);
                      return false;
                  });
}

void CListClock::RestartEndedUpdateTimer()
{
    m_endedUpdateDueMs = CClock::TickMs() + endedUpdateDelayMs;
    m_endedUpdateWake.start(endedUpdateDelayMs);
}

void CListClock::StopEndedUpdateTimer()
{
    m_endedUpdateDueMs.reset();
    m_endedUpdateWake.stop();
}

void CListClock::CheckEndedUpdateTimer()
{
    if (!m_endedUpdateDueMs)
        return;
    const std::int64_t now = CClock::TickMs();
    if (now >= *m_endedUpdateDueMs)
    {
        OnEndedUpdateTimer();
        return;
    }
    // Woken early (the program's clock is held by a test): look again later.
    m_endedUpdateWake.start(static_cast<int>(*m_endedUpdateDueMs - now));
}

void CListClock::OnEndedUpdateTimer()
{
    StopEndedUpdateTimer();
    m_view.UpdateEndedItems();
}

void CListClock::ClearHiddenItems()
{
    m_hiddenOpen.clear();
    m_dNextHiddenEnd = std::numeric_limits<double>::infinity();
}

void CListClock::AddHiddenItem(CItem& item)
{
    m_hiddenOpen.push_back(&item);
    NoteHiddenEnd(item);
}

void CListClock::NoteHiddenItemUpdated(CItem* item)
{
    std::lock_guard lock(m_view.GetItemList().Lock());
    if (item->IsEnded() &&
        std::find(m_hiddenOpen.begin(), m_hiddenOpen.end(), item) == m_hiddenOpen.end())
        m_hiddenOpen.push_back(item);
    NoteHiddenEnd(*item);
}
