#pragma once

#include "DateTime.h"
#include "DateTimeSpan.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

class CFrameHost;
class CItem;
class CItemView;

// The list window's clock: the tick that counts the rows down (only the
// time-left texts that change are rewritten), carries the countdown in the
// frame's title while it is minimised, runs the countdowns and the alarm,
// rebuilds the list when items end and starts the automatic updates; and the
// ended-item update it schedules a second after the last ending.
class CListClock : public QObject
{
public:
    static constexpr int periodMs = 500;
    static constexpr int endedUpdateDelayMs = 1000;

    CListClock(CItemView& view, CFrameHost& frame);

    CListClock(const CListClock&) = delete;
    CListClock& operator=(const CListClock&) = delete;

    // (Re)starts the clock timer unless it already runs with this period.
    void Start(int periodMs);
    int GetPeriod() const { return m_nPeriod; }
    // The clock and the ended-item update stop (the window goes).
    void Stop();
    void OnTick();

    // The ended-item update, one second after the number of ended items changed.
    void OnEndedUpdateTimer();
    // The ended-update timer runs on the program's clock: when its time has
    // come, this fires it. Its own wake-up timer calls this too.
    void CheckEndedUpdateTimer();
    bool IsEndedUpdatePending() const { return m_endedUpdateDueMs.has_value(); }

    // The next automatic update is due at once.
    void ResetAutoUpdateSchedule();
    const DateTime& GetNextAutoUpdate() const { return m_dtNextAutoUpdate; }

    // The open items the filters hide, which the tick looks at only once the
    // earliest of them is due to end. Under the list lock: the list's
    // rebuild starts them anew and adds each one it leaves out.
    void ClearHiddenItems();
    void AddHiddenItem(CItem& item);
    // A notice told of an item that has no row: its page may have brought an
    // earlier end, or opened an ended one again. Takes the list lock.
    void NoteHiddenItemUpdated(CItem* item);

private:
    void StopEndedUpdateTimer();
    void RestartEndedUpdateTimer();
    // Under the list lock.
    void EndHiddenItems(const DateTimeSpan& offset, const DateTime& now);
    void NoteHiddenEnd(const CItem& item);
    bool TimeLeftColumnIsCurrent(const DateTimeSpan& offset);

    CItemView& m_view;
    CFrameHost& m_frame;
    QTimer m_timer;
    int m_nPeriod = -1;
    std::optional<std::int64_t> m_endedUpdateDueMs; // on CClock::TickMs
    QTimer m_endedUpdateWake;
    unsigned m_nLastEndedCount = 0;
    // The hidden open items, and the earliest end time among them
    // (DateTime::GetSortKey; infinite for none, minus infinity when one must
    // be looked at now): the tick recomputes the listed rows, and these only
    // once that time has come, for their ended state.
    std::vector<CItem*> m_hiddenOpen;
    double m_dNextHiddenEnd = 0;
    // The second of the clock and the offset of the last pass over the rows.
    std::int64_t m_nTimeLeftSecond = std::numeric_limits<std::int64_t>::min();
    DateTimeSpan m_tsTimeLeftOffset;
    // Local time less the clock, in seconds, at the last pass.
    std::int64_t m_nLocalMinusClock = 0;
    bool m_bFirstTick = true;
    DateTime m_dtNextAutoUpdate;
};
