// The clock tick of the item list window: the minimised title, the alarm,
// endings and their delayed update, the time-left column and the automatic
// update schedule. Time moves only when a test moves the clock.
#include "ItemViewTestSupport.h"

#include "CCountdowns.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CListClock.h"
#include "CWorkerNotices.h"

#include <QSignalSpy>
#include <QTableView>
#include <cstdlib>
#include <ctime>

namespace
{
constexpr std::int64_t tickMs = CListClock::periodMs;

std::int64_t Seconds(double s)
{
    return static_cast<std::int64_t>(s * 1000);
}
} // namespace

class ItemViewTickTest : public ItemViewTest
{
protected:
    // Ticks every 500 ms until the clock has moved on by this much, firing
    // the ended-update timer whenever it is due, as the event loop would.
    // step is called after every tick with the time since the start.
    void RunFor(std::int64_t ms, const std::function<void(std::int64_t)>& step = {})
    {
        for (std::int64_t t = 0; t < ms; t += tickMs)
        {
            CClock::Advance(tickMs);
            m_elapsed += tickMs;
            View().Clock().OnTick();
            View().Clock().CheckEndedUpdateTimer();
            if (step)
                step(m_elapsed);
        }
    }

    int Fetched(const CItem* item) const
    {
        return m_site.ItemRequestCount(CDemoSite::UnitedStates,
                                       static_cast<std::uint64_t>(item->m_dItemNumber));
    }

    std::int64_t m_elapsed = 0;
};

// ---- minimised --------------------------------------------------------------------

TEST_F(ItemViewTickTest, MinimisedTheTitleCountsDownAndEverythingElseWaits)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetInt(key, "UseAlarm", 1);
            SetDouble(key, "AlarmTime", 1e9);
            key.SetText("AlarmWAV", "/sounds/alarm.wav");
            SetInt(key, "AutoUpdate", 1);
            SetInt(key, "UpdateEndedItem", 1);
            SetByte(key, "ShowEnded", 0);
        });
    MakeView();
    m_frame.minimized = true;

    View().Clock().OnTick();
    EXPECT_EQ(m_frame.LastTitle(), QStringLiteral("Lotwick"));

    CItem* soon = AddItem("Soon", 10, true);
    CItem* later = AddItem("Later", 600, true);
    Refresh();
    View().Clock().OnTick();
    EXPECT_EQ(m_frame.LastTitle(), QStringLiteral("0h 0m 10s"));
    RunFor(Seconds(1));
    EXPECT_EQ(m_frame.LastTitle(), QStringLiteral("0h 0m 9s"));

    // The first item ends; the title moves on to the next one.
    RunFor(Seconds(14));
    EXPECT_EQ(m_frame.LastTitle(), QStringLiteral("0h 9m 45s"));
    EXPECT_TRUE(m_sounds->Requests().empty());
    EXPECT_EQ(View().Model()->rowCount(), 2) << "no rebuild while minimised";
    EXPECT_EQ(Fetched(soon) + Fetched(later), 0) << "no automatic update while minimised";

    // Restored, the first full tick catches up. It is still the first full
    // tick, so the ending schedules no update of its own.
    m_frame.minimized = false;
    View().Clock().OnTick();
    EXPECT_EQ(m_frame.LastTitle(), QStringLiteral("Lotwick"));
    EXPECT_EQ(m_sounds->Paths(), (std::vector<std::string>{"/sounds/alarm.wav"}));
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"Later"}));
    EXPECT_FALSE(View().Clock().IsEndedUpdatePending());
    View().WaitForUpdates();
    EXPECT_EQ(Fetched(later), 1);
    EXPECT_EQ(Fetched(soon), 0);
}

// ---- alarm ------------------------------------------------------------------------

TEST_F(ItemViewTickTest, TheAlarmSoundsOncePerArming)
{
    struct Case
    {
        const char* name;
        std::int32_t useAlarm;
        const char* wav;
        std::vector<std::int64_t> soundsAt; // ms since the start
        bool armedAfterFirstAlarmTime;
    };
    // Ten minutes and 25 minutes to go, AlarmTime 300: five minutes before
    // the first end; five minutes before the second, once the first has
    // ended and the second has become the target; and when the last item
    // ends, the target becomes none and the alarm fires on the next tick.
    const Case cases[] = {
        {"sounds", 1, "/sounds/alarm.wav", {Seconds(300), Seconds(1200), Seconds(1502)}, false},
        {"silent with no file", 1, "", {}, false},
        {"off", 0, "/sounds/alarm.wav", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreSettings(
            [&c](CSettingsKey& key)
            {
                SetInt(key, "UseAlarm", c.useAlarm);
                SetDouble(key, "AlarmTime", 300.0);
                key.SetText("AlarmWAV", c.wav);
            });
        MakeView();
        m_sounds->Clear();
        m_elapsed = 0;
        AddItem("First", 600);
        CItem* second = AddItem("Second", 1500);
        Refresh();
        EXPECT_TRUE(View().Countdowns().IsAlarmArmed());
        View().Clock().OnTick();

        std::vector<std::int64_t> soundsAt;
        bool armedAfter = true;
        RunFor(Seconds(1800),
               [&](std::int64_t now)
               {
                   if (m_sounds->Requests().size() > soundsAt.size())
                       soundsAt.push_back(now);
                   if (now == Seconds(300))
                       armedAfter = View().Countdowns().IsAlarmArmed();
                   if (now == Seconds(700))
                   {
                       EXPECT_EQ(View().Countdowns().GetCountdownTarget(), second);
                   }
               });
        EXPECT_EQ(soundsAt, c.soundsAt);
        EXPECT_EQ(armedAfter, c.armedAfterFirstAlarmTime);
        for (const auto& request : m_sounds->Requests())
        {
            EXPECT_EQ(request.path, c.wav);
            EXPECT_EQ(request.overlap, CSoundPlayer::KeepPlaying);
        }
        DestroyViewAndItems();
        CClock::Advance(-m_elapsed);
    }
}

TEST_F(ItemViewTickTest, AnEmptyListAtStartUpNeverSoundsTheAlarm)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetInt(key, "UseAlarm", 1);
            SetDouble(key, "AlarmTime", 0.0);
            key.SetText("AlarmWAV", "/sounds/alarm.wav");
        });
    MakeView();
    EXPECT_FALSE(View().Countdowns().IsAlarmArmed());
    RunFor(Seconds(5));
    EXPECT_TRUE(m_sounds->Requests().empty());
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), nullptr);
    EXPECT_LE(View().Countdowns().GetCountdownTime(), 0.0);
}

// ---- endings ------------------------------------------------------------------------

TEST_F(ItemViewTickTest, EndingsLeadToOneEndedItemUpdateASecondAfterTheLast)
{
    struct Case
    {
        const char* name;
        std::int64_t endsA;
        std::int64_t endsB;
        // An item is seen ended by the tick after the one that marks it, and
        // the update follows a second after the last change of the count.
        std::int64_t firesAt;
    };
    const Case cases[] = {
        {"same second", 30, 30, Seconds(32.5)},
        {"a second apart", 30, 31, Seconds(33.5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreSettings([](CSettingsKey& key) { SetInt(key, "UpdateEndedItem", 1); });
        MakeView();
        m_elapsed = 0;
        CItem* a = AddItem("Ends A", c.endsA, true);
        CItem* b = AddItem("Ends B", c.endsB, true);
        CItem* open = AddItem("Open", 3600, true);
        Refresh();
        View().Clock().OnTick();

        std::int64_t firedAt = -1;
        bool wasPending = false;
        RunFor(Seconds(40),
               [&](std::int64_t now)
               {
                   if (wasPending && !View().Clock().IsEndedUpdatePending() && firedAt < 0)
                       firedAt = now;
                   wasPending = View().Clock().IsEndedUpdatePending();
               });
        EXPECT_EQ(firedAt, c.firesAt);
        View().WaitForUpdates();
        EXPECT_EQ(Fetched(a), 1);
        EXPECT_EQ(Fetched(b), 1);
        EXPECT_EQ(Fetched(open), 0);
        DestroyViewAndItems();
        CClock::Advance(-m_elapsed);
    }
}

TEST_F(ItemViewTickTest, TheEndedUpdateTimerWaitsForTheClock)
{
    StoreSettings([](CSettingsKey& key) { SetInt(key, "UpdateEndedItem", 1); });
    MakeView();
    CItem* ending = AddItem("Ending", 1, true);
    Refresh();
    View().Clock().OnTick();
    RunFor(Seconds(2.5));
    ASSERT_TRUE(View().Clock().IsEndedUpdatePending());

    CClock::Advance(999);
    View().Clock().CheckEndedUpdateTimer();
    EXPECT_TRUE(View().Clock().IsEndedUpdatePending());
    CClock::Advance(1);
    View().Clock().CheckEndedUpdateTimer();
    EXPECT_FALSE(View().Clock().IsEndedUpdatePending());
    View().WaitForUpdates();
    EXPECT_EQ(Fetched(ending), 1);

    // Fetched once since its end: a later ended-item update leaves it alone.
    View().Clock().OnEndedUpdateTimer();
    View().WaitForUpdates();
    EXPECT_EQ(Fetched(ending), 1);
}

TEST_F(ItemViewTickTest, AnItemEndedAtStartUpIsListedButNotUpdatedByTheFirstTick)
{
    StoreSettings([](CSettingsKey& key) { SetInt(key, "UpdateEndedItem", 1); });
    MakeView();
    // In the item list but not yet listed: the first tick sees the ended
    // count change from 0 and rebuilds.
    CItem* ended = AddItem("Ended before start", -60, true);
    View().GetItemList().RecomputeAll(View().GetTimeOffset());
    ASSERT_EQ(View().Model()->rowCount(), 0);

    View().Clock().OnTick();
    EXPECT_EQ(View().Model()->rowCount(), 1);
    EXPECT_FALSE(View().Clock().IsEndedUpdatePending());
    RunFor(Seconds(5));
    View().WaitForUpdates();
    EXPECT_EQ(Fetched(ended), 0);
}

// Items the filters hide are not recomputed by every tick, but they still end
// at their end time: the ended count changes, the list is rebuilt and, with
// ended items shown, the item appears among them; the countdown moves on.
TEST_F(ItemViewTickTest, HiddenItemsEndAtTheirEndTime)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetByte(key, "ShowOpen", 0);
            SetInt(key, "UpdateEndedItem", 1);
        });
    MakeView();
    CItem* soon = AddItem("Soon", 10, true);
    CItem* later = AddItem("Later", 3600, true);
    Refresh();
    View().Clock().OnTick();
    EXPECT_TRUE(ListedDescriptions().empty());
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), soon);
    EXPECT_EQ(View().GetItemList().CountEnded(), 0);

    RunFor(Seconds(10));
    EXPECT_TRUE(ListedDescriptions().empty()) << "no time has passed its end";
    RunFor(Seconds(1.5));
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"Soon"}));
    EXPECT_EQ(View().GetItemList().CountEnded(), 1);
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), later);
    // And as an ending among the listed rows, it is updated a second later.
    RunFor(Seconds(2));
    View().WaitForUpdates();
    EXPECT_EQ(Fetched(soon), 1);
    EXPECT_EQ(Fetched(later), 0);
}

// ---- the time-left column -----------------------------------------------------

TEST_F(ItemViewTickTest, OnlyChangedTimeLeftTextsAreRewritten)
{
    StoreSettings();
    MakeView();
    AddItem("Near", 3600);
    AddItem("Far", 2 * 86400 + 30);
    Refresh();
    CItemModel& model = *View().Model();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    View().Clock().OnTick();
    EXPECT_EQ(changes.count(), 0);

    AdvanceAndTick(1000);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(0, CItemView::ColTimeLeft));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.index(0, CItemView::ColTimeLeft));
    EXPECT_EQ(model.data(model.index(0, CItemView::ColTimeLeft)).toString(),
              QStringLiteral("0h 59m 59s"));
    EXPECT_EQ(model.data(model.index(1, CItemView::ColTimeLeft)).toString(),
              QStringLiteral("2d 0h 0m"));

    // At the minute both change: neighbouring rows go in one run.
    changes.clear();
    AdvanceAndTick(30'000);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(0, CItemView::ColTimeLeft));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.index(1, CItemView::ColTimeLeft));
    EXPECT_EQ(model.data(model.index(1, CItemView::ColTimeLeft)).toString(),
              QStringLiteral("1d 23h 59m"));
}

// Rows whose text cannot change yet are passed over; every tick, every row
// still shows what a fresh computation of its item gives, across minute and
// day boundaries, fractions of a second in the end time, a new offset and a
// clock set back.
TEST_F(ItemViewTickTest, EveryRowShowsAFreshComputationAtEveryTick)
{
    StoreSettings();
    MakeView();
    const double second = 1.0 / 86400;
    const double ends[] = {86400 + 30, 86400 + 30.5, 86400 - 20, 2 * 86400 + 59.999, 3 * 86400 + 1,
                           45,         0.25,         -5,         5 * 86400 + 60};
    for (double end : ends)
    {
        CItem* item = AddItem("Item", 0);
        item->m_dtEnd = DateTime(DateTime::Now().m_dt + end * second);
    }
    AddItem("No end", 0)->SetNoEnd();
    AddItem("Invalid", 0)->m_dtEnd.SetStatus(DateTime::invalid);
    Refresh();
    CItemModel& model = *View().Model();
    const auto check = [&](const char* when)
    {
        for (int row = 0; row < model.rowCount(); ++row)
        {
            CItem fresh;
            fresh.m_dtEnd = model.ItemAt(row)->m_dtEnd;
            fresh.UpdateTimeLeft(View().GetTimeOffset());
            ASSERT_EQ(model.data(model.index(row, CItemView::ColTimeLeft)).toString().toStdString(),
                      fresh.m_strTimeLeft)
                << when << ", row " << row << ", " << m_elapsed << " ms";
        }
    };
    RunFor(Seconds(130), [&](std::int64_t) { check("running"); });
    View().GetTimeSync().SetTimeOffset(DateTimeSpan(0, 0, 0, 17));
    RunFor(Seconds(70), [&](std::int64_t) { check("after a new offset"); });
    CClock::Advance(-Seconds(90));
    RunFor(Seconds(70), [&](std::int64_t) { check("after the clock was set back"); });
}

// Local time steps back an hour when summer time ends, and every remaining
// time grows by that hour at once, also on rows whose text was not due to
// change for a while.
TEST_F(ItemViewTickTest, RowsFollowTheEndOfSummerTime)
{
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    StoreSettings();
    MakeView();
    // 2026-10-25 00:59:30 UTC, half a minute before 03:00 summer time
    // becomes 02:00.
    CClock::Freeze((static_cast<std::int64_t>(1792886400) + 59 * 60 + 30) * 1000);
    CItem* item = AddItem("Clock", 0);
    // Its text would next change in 59 seconds.
    item->m_dtEnd = DateTime::Now() + DateTimeSpan(3, 0, 0, 59);
    Refresh();
    CItemModel& model = *View().Model();
    const auto shown = [&]
    { return model.data(model.index(0, CItemView::ColTimeLeft)).toString().toStdString(); };
    View().Clock().OnTick();
    EXPECT_EQ(shown(), "3d 0h 0m");
    RunFor(Seconds(31));
    CItem fresh;
    fresh.m_dtEnd = item->m_dtEnd;
    fresh.UpdateTimeLeft(View().GetTimeOffset());
    EXPECT_EQ(shown(), fresh.m_strTimeLeft);
    EXPECT_EQ(shown(), "3d 1h 0m");

    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// ---- automatic updates ---------------------------------------------------------

TEST_F(ItemViewTickTest, AutomaticUpdatesTakeTheNextItemsEveryInterval)
{
    struct Case
    {
        std::int32_t count;
        int expected; // of seven open items
    };
    for (const Case c : {Case{5, 5}, Case{0, 7}, Case{2, 2}})
    {
        SCOPED_TRACE(c.count);
        StoreSettings(
            [&c](CSettingsKey& key)
            {
                SetInt(key, "AutoUpdate", 1);
                SetInt(key, "AutoCount", c.count);
                SetInt(key, "AutoTime", 5);
            });
        MakeView();
        std::vector<CItem*> items;
        for (int i = 0; i < 7; ++i)
            items.push_back(AddItem("Clock " + std::to_string(i), 3600 * (7 - i), true));
        Refresh();
        const auto fetched = [&]
        {
            View().WaitForUpdates();
            std::vector<int> counts;
            // Earliest end first.
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                counts.push_back(Fetched(*it));
            return counts;
        };
        std::vector<int> once(7, 0);
        std::fill(once.begin(), once.begin() + c.expected, 1);
        std::vector<int> twice = once;
        for (int& n : twice)
            n *= 2;

        // The schedule was reset at creation: the first full tick updates.
        View().Clock().OnTick();
        EXPECT_EQ(fetched(), once);
        EXPECT_EQ(View().Clock().GetNextAutoUpdate(), StartTime() + DateTimeSpan(0, 0, 5, 0));

        AdvanceAndTick(Seconds(299));
        EXPECT_EQ(fetched(), once);
        AdvanceAndTick(Seconds(1));
        EXPECT_EQ(fetched(), twice);
        DestroyViewAndItems();
        CClock::Advance(-Seconds(300));
    }
}

TEST_F(ItemViewTickTest, OfflineNothingIsQueuedButTheScheduleAdvances)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetInt(key, "AutoUpdate", 1);
            SetInt(key, "UpdateEndedItem", 1);
        });
    m_site.Stop();
    MakeView();
    ASSERT_FALSE(View().IsOnline());
    AddItem("Ending", 2);
    AddItem("Open", 3600);
    Refresh();
    m_frame.statusTexts.clear();

    View().Clock().OnTick();
    EXPECT_EQ(View().Clock().GetNextAutoUpdate(), StartTime() + DateTimeSpan(0, 0, 5, 0));
    RunFor(Seconds(300));
    EXPECT_EQ(View().Clock().GetNextAutoUpdate(), StartTime() + DateTimeSpan(0, 0, 10, 0));
    EXPECT_FALSE(View().Clock().IsEndedUpdatePending()) << "the ended-item update came and went";
    EXPECT_FALSE(View().IsBusy());
    EXPECT_TRUE(m_frame.statusTexts.empty()) << "no worker ran";
}

TEST_F(ItemViewTickTest, ARowIsCountedAgainWhenItsEndOrTheOffsetChanges)
{
    StoreSettings();
    MakeView();
    CItem* item = AddItem("Clock", 3600);
    Refresh();
    View().Clock().OnTick();
    CItemModel& model = *View().Model();
    const auto timeLeft = [&]
    { return model.data(model.index(0, CItemView::ColTimeLeft)).toString(); };
    EXPECT_EQ(timeLeft(), QStringLiteral("1h 0m 0s"));

    // Within the same second of the clock: the worker read a new end and
    // said so...
    {
        std::lock_guard lock(View().GetItemList().Lock());
        item->m_dtEnd += DateTimeSpan(0, 1, 0, 0);
    }
    View().WorkerNotices().OnItemUpdated(item);
    View().Clock().OnTick();
    EXPECT_EQ(timeLeft(), QStringLiteral("2h 0m 0s"));

    // ...or the site's clock was found to run ahead.
    View().GetTimeSync().SetTimeOffset(DateTimeSpan(0, 0, 0, 30));
    View().Clock().OnTick();
    EXPECT_EQ(timeLeft(), QStringLiteral("1h 59m 30s"));
}
