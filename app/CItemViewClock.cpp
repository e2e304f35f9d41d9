// The clock tick of the item list window and the timers it drives.
#include "CClock.h"
#include "CCountdowns.h"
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

void CItemView::StartClock(int periodMs)
{
    if (periodMs == m_nClockPeriod)
        return;
    m_clockTimer.stop();
    m_clockTimer.start(periodMs);
    m_nClockPeriod = periodMs;
}

void CItemView::ResetAutoUpdateSchedule()
{
    m_dtNextAutoUpdate = DateTime::Now();
}

void CItemView::OnClockTick()
{
    const DateTimeSpan offset = m_timeSync.GetTimeOffset();

    // 1. Minimised, the frame's title carries the countdown and nothing else runs.
    if (m_frame.IsFrameMinimized())
    {
        std::string title = programTitle;
        {
            std::lock_guard lock(m_list->Lock());
            if (CItem* next = m_list->NextToEnd())
            {
                m_list->UpdateTimeLeft(*next, offset, DateTime::Now());
                title = next->m_strTimeLeft;
            }
        }
        m_frame.SetFrameTitle(FromCp1252(title));
        return;
    }

    // 2.
    m_frame.SetFrameTitle(QString::fromLatin1(programTitle));

    // 3. Whether shown or not, so that the alarm reads a current time.
    m_countdowns->UpdateLargeDisplay();

    // 4.
    m_countdowns->RunAlarm();

    // 5. Endings rebuild the list; several within a second lead to one update.
    // The count is kept by the list; the rows are recomputed below, the
    // hidden items here once the first of them is due to end.
    {
        std::lock_guard lock(m_list->Lock());
        EndHiddenItems(offset, DateTime::Now());
    }
    const unsigned ended = static_cast<unsigned>(m_list->CountEnded());
    if (ended != m_nLastEndedCount)
    {
        m_nLastEndedCount = ended;
        NotifyEndedOwnItems();
        RebuildList();
        if (!m_bFirstTick && m_settings.m_bUpdateEndedItem)
            RestartEndedUpdateTimer();
    }

    // 6. Only the time-left texts that changed are rewritten, in runs of
    // neighbouring rows.
    if (m_model && !TimeLeftColumnIsCurrent(offset))
    {
        std::vector<std::pair<int, int>> changed;
        {
            std::lock_guard lock(m_list->Lock());
            const std::vector<CItem*>& rows = m_model->Rows();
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
                    m_model->StampAt(row + static_cast<int>(ahead)).validUntil < second)
                {
                    const CItem* next = rows[static_cast<std::size_t>(row) + ahead];
                    __builtin_prefetch(&next->m_dtEnd);
                    __builtin_prefetch(&next->m_strTimeLeft);
                }
                CItemModel::TimeLeftStamp& last = m_model->StampAt(row);
                if (last.validUntil >= second)
                    continue;
                CItem* item = rows[static_cast<std::size_t>(row)];
                before = item->m_strTimeLeft;
                m_list->UpdateTimeLeft(*item, offset, now);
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
            m_model->RowsChanged(first, last, ColTimeLeft);
    }

    // 7.
    if (m_settings.m_bAutoUpdate)
    {
        const DateTime now = DateTime::Now();
        if (now >= m_dtNextAutoUpdate)
        {
            m_dtNextAutoUpdate = now + DateTimeSpan(0, 0, m_settings.m_nAutoTime, 0);
            UpdateOpenItems(m_settings.m_nAutoCount);
        }
    }

    // 8.
    m_bFirstTick = false;
}

bool CItemView::TimeLeftColumnIsCurrent(const DateTimeSpan& offset)
{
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
        m_model->ResetStamps();
    m_nLocalMinusClock = localMinusClock;
    // Every row was looked at in this second with this offset, and none has
    // been made new since: the half-second tick in the same second has
    // nothing to do.
    const bool current = !m_model->TakeStampsTouched() && second == m_nTimeLeftSecond;
    m_nTimeLeftSecond = second;
    m_tsTimeLeftOffset = offset;
    return current;
}

void CItemView::NoteHiddenEnd(const CItem& item)
{
    if (item.HasNoEnd())
        return;
    // An item without a valid end time ends at its next recomputation.
    const double end = item.IsEnded() || !item.m_dtEnd.IsValid()
                           ? -std::numeric_limits<double>::infinity()
                           : item.m_dtEnd.GetSortKey();
    m_dNextHiddenEnd = std::min(m_dNextHiddenEnd, end);
}

void CItemView::EndHiddenItems(const DateTimeSpan& offset, const DateTime& now)
{
    // An item ends once the site's clock has passed its end time.
    if (m_hiddenOpen.empty() || (now + offset).GetSortKey() < m_dNextHiddenEnd)
        return;
    m_dNextHiddenEnd = std::numeric_limits<double>::infinity();
    std::erase_if(m_hiddenOpen,
                  [&](CItem* item)
                  {
                      m_list->UpdateTimeLeft(*item, offset, now);
                      if (item->IsEnded())
                          return true;
                      NoteHiddenEnd(*item);
                      return false;
                  });
}

void CItemView::RestartEndedUpdateTimer()
{
    m_endedUpdateDueMs = CClock::TickMs() + endedUpdateDelayMs;
    m_endedUpdateWake.start(endedUpdateDelayMs);
}

void CItemView::StopEndedUpdateTimer()
{
    m_endedUpdateDueMs.reset();
    m_endedUpdateWake.stop();
}

void CItemView::CheckEndedUpdateTimer()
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

void CItemView::OnEndedUpdateTimer()
{
    StopEndedUpdateTimer();
    UpdateEndedItems();
}
