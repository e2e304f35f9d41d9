/*
 * Drives the clock engine through its four modes on a frozen clock, so that expected times can be
 * written as exact numbers. A test writes settings straight into the engine's fields, moves the
 * clock by hand and then reads the time. The reading itself is when the engine notices that zero
 * or an alert has been passed, and it then calls its performer, which here only writes the request
 * into a list the test compares. The clock, the time zone and the installed sound player belong to
 * the whole process, so they are put back after use. Parsing and formatting of times are checked
 * without the fixture, and saving and loading through archives held in memory.
 */
#include "ClockWorks.h"

#include "CArchive.h"
#include "CClock.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSoundPlayer.h"

#include <QCoreApplication>
#include <QObject>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// 2024-03-01 12:34:56.789 UTC.
constexpr std::int64_t baseEpochMs = 1'709'296'496'789;

// Writes down what the engine asks for instead of doing it.
class CRecordingPerformer : public CClockPerformer
{
public:
    // Each request becomes one string holding its kind and argument, so a single comparison of the
    // list checks what was asked for, how often and in which order.
    void Beep() override { events.push_back("beep"); }
    void PlayWav(const std::string& path) override { events.push_back("wav " + path); }
    void RunProgram(const std::string& path) override { events.push_back("run " + path); }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    void CloseHost(QObject* host) override
    {
        // Only whether a host was passed is recorded, which is enough to show that the pointer
        // given to Initialize reaches the performer.
        events.push_back(host != nullptr ? "close host" : "close nothing");
    }

    std::vector<std::string> events;
};

// Changes the zone for the whole process. The C library may go on using the old zone until tzset
// reads TZ again. In these strings the number is what to add to local time to get UTC, so "EST5"
// is five hours behind and "JST-9" nine hours ahead.
void SetZone(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

class ClockWorksTest : public ::testing::Test
{
protected:
    // The zone and the clock are fixed before the engine exists, so whatever it reads while being
    // set up is already repeatable. The recording performer goes in last and is shared with the
    // fixture, which keeps its own pointer to look at the events.
    void SetUp() override
    {
        SetZone("UTC0");
        CClock::Freeze(baseEpochMs);
        m_performer = std::make_shared<CRecordingPerformer>();
        m_engine = std::make_unique<CClockWorks>();
        m_engine->Initialize(&m_host, this, 10);
        m_engine->CheckSettings();
        m_engine->SetPerformer(m_performer);
    }
    // The engine goes first, while the frozen clock is still in place and the host it was given is
    // still alive. Only then do the clock and the zone go back, so that the next test does not
    // inherit them.
    void TearDown() override
    {
        m_engine.reset();
        CClock::UseSystem();
        unsetenv("TZ");
        tzset();
    }

    // Moves the clock in whole milliseconds. Rounding rather than truncating matters because a
    // product such as 89.211 * 1000 may land a hair below the whole number and would lose a
    // millisecond.
    void Advance(double seconds) { CClock::Advance(std::llround(seconds * 1000)); }
    // Reads the time once per second for this many seconds, as a display does.
    void RunFor(int seconds)
    {
        // The clock moves before each reading, so RunFor(3) reads at 1, 2 and 3 seconds and never
        // at the starting instant. A test that needs a reading at the start has to call GetTime
        // itself first.
        for (int i = 0; i < seconds; ++i)
        {
            Advance(1);
            m_engine->GetTime();
        }
    }
    // Returned by reference so that a test can clear the list between phases and count only what
    // comes after.
    std::vector<std::string>& Events() { return m_performer->events; }

    QObject m_host;
    std::shared_ptr<CRecordingPerformer> m_performer;
    std::unique_ptr<CClockWorks> m_engine;
};
} // namespace

TEST(ClockWorksParseTime, BreaksTheMagnitudeDown)
{
    struct Case
    {
        double t;
        TIMEDATA expected;
    };
    // The expected fields run from days down to thousandths: 3723.5 is 3600 + 2 * 60 + 3.5, giving
    // 1 h, 2 min, 3 s and 500 thousandths, and 90061.001 gives one of each unit.
    const Case cases[] = {
        {0.0, {0, 0, 0, 0, 0}},
        {0.3, {0, 0, 0, 0, 300}}, // a hair below 0.3 in binary
        {59.999, {0, 0, 0, 59, 999}},
        {59.9996, {0, 0, 0, 59, 999}}, // thousandths are truncated, not rounded
        {1.9999999, {0, 0, 0, 2, 0}},  // within a microsecond counts as there
        {3723.5, {0, 1, 2, 3, 500}},
        {-3723.5, {0, 1, 2, 3, 500}}, // the sign stays with the time
        {86399.999, {0, 23, 59, 59, 999}},
        {90061.001, {1, 1, 1, 1, 1}},
        {-86400.0, {1, 0, 0, 0, 0}},
        {-0.0004, {0, 0, 0, 0, 0}},
        {1000.0 * 86400 + 5, {1000, 0, 0, 5, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        // Starting from -1, which no expected value uses, exposes a field that ParseTime leaves
        // unwritten, even where the right answer is 0.
        TIMEDATA out{-1, -1, -1, -1, -1};
        CClockWorks::ParseTime(c.t, &out);
        EXPECT_EQ(out.nDays, c.expected.nDays);
        EXPECT_EQ(out.nHours, c.expected.nHours);
        EXPECT_EQ(out.nMinutes, c.expected.nMinutes);
        EXPECT_EQ(out.nSeconds, c.expected.nSeconds);
        EXPECT_EQ(out.nThousandths, c.expected.nThousandths);
    }
}

TEST(ClockWorksParseTime, HugeTimesStayInRange)
{
    // Only ranges are checked, as there is no meaningful exact answer. 1e15 s is about 11.6
    // billion days, more than a 32-bit integer can hold, so a plain conversion could come out
    // negative. The negative input must still give positive days because the magnitude is what
    // gets broken down.
    for (double t : {std::numeric_limits<double>::infinity(), -1e300, 1e15})
    {
        TIMEDATA out{};
        CClockWorks::ParseTime(t, &out);
        EXPECT_GT(out.nDays, 0);
        EXPECT_GE(out.nHours, 0);
        EXPECT_LT(out.nHours, 24);
        EXPECT_LT(out.nThousandths, 1000);
    }
}

TEST(ClockWorksTimeString, TimerAndAlertShowDaysOnlyWhenThereAreAny)
{
    struct Case
    {
        double t;
        const char* text;
    };
    // Thousandths appear only when they are not zero, and the day count only when there is a whole
    // day. The last case truncates to nothing, and the minus sign must go with it, or the display
    // would show "-00:00:00".
    const Case cases[] = {
        {0.0, "00:00:00"},
        {59.0, "00:00:59"},
        {61.5, "00:01:01.500"},
        {3600.0, "01:00:00"},
        {-3600.0, "-01:00:00"},
        {90061.0, "1 01:01:01"},
        {-2.0 * 86400 - 0.25, "-2 00:00:00.250"},
        {-0.0001, "00:00:00"},
    };
    const CTimer timer;
    const CAlert alert;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(timer.GetTimeString(c.t), c.text);
        EXPECT_EQ(alert.GetTimeString(c.t), c.text);
    }
}

TEST_F(ClockWorksTest, ClockModeShowsTheLocalTimeOfDay)
{
    struct Case
    {
        const char* zone;
        double expected;
    };
    // 12:34:56.789 UTC.
    const Case cases[] = {
        {"UTC0", 12 * 3600 + 34 * 60 + 56.789},
        {"EST5", 7 * 3600 + 34 * 60 + 56.789},
        {"JST-9", 21 * 3600 + 34 * 60 + 56.789},
    };
    // No mode has been set here: clock mode is what the fixture's engine starts in.
    EXPECT_EQ(m_engine->GetMode(), CW_MODE_CLOCK);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        // The zone changes under a living engine and the very next reading must follow it, so the
        // offset must not be remembered from an earlier reading.
        SetZone(c.zone);
        EXPECT_NEAR(m_engine->GetTime(), c.expected, 1e-9);
    }
    SetZone("UTC0");
    // 12:34:56.789 plus 11:25:03.211 is exactly 24:00:00, where the reading must wrap to 0 instead
    // of showing 86400. Going on by 86399.5 s stays within the new day, half a second before the
    // next wrap.
    Advance(11 * 3600 + 25 * 60 + 3.211); // to midnight
    EXPECT_NEAR(m_engine->GetTime(), 0.0, 1e-9);
    Advance(86399.5);
    EXPECT_NEAR(m_engine->GetTime(), 86399.5, 1e-9);
}

TEST_F(ClockWorksTest, ClockAndCountdownCannotBeStartedOrStopped)
{
    for (int mode : {CW_MODE_CLOCK, CW_MODE_COUNTDOWN})
    {
        SCOPED_TRACE(mode);
        m_engine->SetMode(mode);
        // Both modes follow the time of day, so there is nothing to start. Every control must
        // report that by returning false, and the refused Start must not leave the engine marked
        // as running.
        EXPECT_FALSE(m_engine->Start());
        EXPECT_FALSE(m_engine->IsRunning());
        EXPECT_FALSE(m_engine->Stop());
        EXPECT_FALSE(m_engine->Lap());
        EXPECT_FALSE(m_engine->Reset());
    }
}

TEST_F(ClockWorksTest, SetModeTakesOnlyTheFourModesAndStopsTheEngine)
{
    m_engine->SetMode(CW_MODE_STOPWATCH);
    ASSERT_TRUE(m_engine->Start());
    Advance(5);
    // A number outside the four modes is ignored altogether: the mode stays and the running watch
    // is not stopped.
    m_engine->SetMode(7);
    EXPECT_EQ(m_engine->GetMode(), CW_MODE_STOPWATCH);
    EXPECT_TRUE(m_engine->IsRunning());
    m_engine->SetMode(-1);
    EXPECT_EQ(m_engine->GetMode(), CW_MODE_STOPWATCH);

    // A real change of mode stops the watch and drops the 5 seconds it had counted, so coming back
    // to it shows 0.
    m_engine->SetMode(CW_MODE_TIMER);
    EXPECT_FALSE(m_engine->IsRunning());
    m_engine->SetMode(CW_MODE_STOPWATCH);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 0.0);
}

TEST_F(ClockWorksTest, StopwatchCountsOnlyWhileRunning)
{
    m_engine->SetMode(CW_MODE_STOPWATCH);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 0.0);
    EXPECT_FALSE(m_engine->Stop());
    ASSERT_TRUE(m_engine->Start());
    // A second Start is refused and must not begin the count again, which the reading of 1.5 below
    // confirms.
    EXPECT_FALSE(m_engine->Start());
    EXPECT_TRUE(m_engine->IsRunning());
    Advance(1.5);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 1.5);
    EXPECT_FALSE(m_engine->Reset()); // not while running
    ASSERT_TRUE(m_engine->Stop());
    EXPECT_FALSE(m_engine->IsRunning());
    // Time that passes while the watch is stopped must not be counted, neither in the reading now
    // nor after the next Start: 1.5 + 0.25 gives 1.75.
    Advance(10);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 1.5);
    ASSERT_TRUE(m_engine->Start()); // goes on from where it stopped
    Advance(0.25);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 1.75);
    ASSERT_TRUE(m_engine->Stop());
    ASSERT_TRUE(m_engine->Reset());
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 0.0);
}

TEST_F(ClockWorksTest, StopwatchStartTimeAndResetOnStart)
{
    struct Case
    {
        bool resetOnStart;
        double afterSecondRun;
    };
    // The start time is an offset added to the time run. Without a reset the two runs add up, 100
    // + 2 + 3 = 105; with it the second Start drops the first run, leaving 103.
    const Case cases[] = {{false, 100 + 2 + 3}, {true, 100 + 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resetOnStart);
        // The engine is kept for all cases, and passing through another mode clears the time
        // counted in the previous one.
        m_engine->SetMode(CW_MODE_CLOCK);
        m_engine->SetMode(CW_MODE_STOPWATCH);
        m_engine->m_dStopwatchStartTime = 100;
        m_engine->m_bStopwatchResetOnStart = c.resetOnStart;
        // The stopwatch takes its start time from the field directly, with no call to SetTime.
        EXPECT_DOUBLE_EQ(m_engine->GetTime(), 100);
        m_engine->Start();
        Advance(2);
        m_engine->Stop();
        m_engine->Start();
        Advance(3);
        EXPECT_DOUBLE_EQ(m_engine->GetTime(), c.afterSecondRun);
    }
}

TEST_F(ClockWorksTest, LapHoldsTheTimeWhileTheWatchRunsOn)
{
    m_engine->SetMode(CW_MODE_STOPWATCH);
    EXPECT_FALSE(m_engine->Lap()); // stopped
    m_engine->Start();
    Advance(4);
    ASSERT_TRUE(m_engine->Lap());
    EXPECT_TRUE(m_engine->IsLapping());
    // The watch goes on behind the held reading: it shows 4 for these 3 seconds, and ending the
    // lap reveals 7.
    Advance(3);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 4);
    ASSERT_TRUE(m_engine->Lap()); // back to the running time
    EXPECT_FALSE(m_engine->IsLapping());
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 7);

    // This lap is taken at 7 and the watch stops a second later. Stop must drop the held 7 and
    // show 8, or the last second would seem lost.
    m_engine->Lap();
    Advance(1);
    ASSERT_TRUE(m_engine->Stop()); // ends the lap; the final time shows
    EXPECT_FALSE(m_engine->IsLapping());
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 8);
}

TEST_F(ClockWorksTest, TimerShowsTheTimeLeft)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 10;
    // SetTime puts the start time written to the field into effect.
    m_engine->SetTime();
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 10);
    ASSERT_TRUE(m_engine->Start());
    Advance(2.5);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 7.5);
    // The lap holds 7.5 while another second runs off, so ending it shows 10 - 3.5 = 6.5.
    m_engine->Lap();
    Advance(1);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 7.5);
    m_engine->Lap();
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 6.5);
    m_engine->Stop();
    Advance(100);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 6.5);
    m_engine->Reset();
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 10);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ClockWorksTest, TimerAtZeroActsOnceAndStopsWhenAsked)
{
    struct Case
    {
        bool stopAtZero;
        double after;
        bool running;
    };
    // After 7 seconds a 3 s timer either stays at 0 and is stopped, or reads 3 - 7 = -4 and goes
    // on running.
    const Case cases[] = {{true, 0.0, false}, {false, -4.0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stopAtZero);
        Events().clear();
        m_engine->SetMode(CW_MODE_CLOCK);
        m_engine->SetMode(CW_MODE_TIMER);
        m_engine->m_timer.m_dStartTime = 3;
        m_engine->m_timer.m_bStopAtZero = c.stopAtZero;
        m_engine->m_timer.m_atZero.m_bBeep = true;
        m_engine->m_timer.m_atZero.m_bPlayWav = true;
        m_engine->m_timer.m_atZero.m_strWavFile = "/sounds/zero.wav";
        m_engine->m_timer.m_atZero.m_bRunProgram = true;
        m_engine->m_timer.m_atZero.m_strProgram = "/usr/bin/true";
        m_engine->m_timer.m_atZero.m_bShowMessage = true;
        m_engine->m_timer.m_atZero.m_strMessage = "Time is up";
        m_engine->SetTime();
        m_engine->Start();
        RunFor(2);
        EXPECT_TRUE(Events().empty());
        // Zero falls on the first of these five readings. The others find the timer at or past
        // zero and must not repeat the actions, so the list below holds each action once, in the
        // order they are performed.
        RunFor(5);
        EXPECT_DOUBLE_EQ(m_engine->GetTime(), c.after);
        EXPECT_EQ(m_engine->IsRunning(), c.running);
        EXPECT_EQ(Events(), (std::vector<std::string>{"beep", "wav /sounds/zero.wav",
                                                      "run /usr/bin/true", "message Time is up"}));
    }
}

TEST_F(ClockWorksTest, TimerHeldAtZeroStartsAgainOnlyWithResetOnStart)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 2;
    m_engine->m_timer.m_bStopAtZero = true;
    m_engine->SetTime();
    m_engine->Start();
    RunFor(3);
    ASSERT_FALSE(m_engine->IsRunning());
    // With nothing left to count, Start is refused instead of running for no time and acting at
    // zero again.
    EXPECT_FALSE(m_engine->Start());

    // Now Start first goes back to the full 2 seconds, so there is something to run and it
    // succeeds.
    m_engine->m_timer.m_bResetOnStart = true;
    ASSERT_TRUE(m_engine->Start());
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 2);
}

TEST_F(ClockWorksTest, TimerPassingZeroUnreadStillActsAndStopsOnStop)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 2;
    m_engine->m_timer.m_bStopAtZero = true;
    m_engine->m_timer.m_atZero.m_bBeep = true;
    m_engine->SetTime();
    m_engine->Start();
    // Nothing reads the time between Start and Stop, so Stop has to find out for itself that zero
    // was passed 3 seconds ago. It beeps once, holds the time at 0 and returns false.
    Advance(5);
    EXPECT_FALSE(m_engine->Stop()); // it had already stopped itself
    EXPECT_EQ(Events(), std::vector<std::string>{"beep"});
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 0.0);
}

TEST_F(ClockWorksTest, ContinuousTimerLoopsAndActsAtEveryZero)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 3;
    m_engine->m_timer.m_bContinuous = true;
    m_engine->m_timer.m_bCloseHostAtZero = true; // a loop never ends, so never closes
    m_engine->m_timer.m_atZero.m_bBeep = true;
    m_engine->SetTime();
    m_engine->Start();
    // Zeros fall at 3 and 6 seconds, hence two beeps. One second into the third loop leaves 3 - 1
    // = 2.
    RunFor(7);
    EXPECT_TRUE(m_engine->IsRunning());
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 2); // 7 s into 3 s loops
    EXPECT_EQ(Events(), (std::vector<std::string>{"beep", "beep"}));

    Events().clear();
    // The total is now 13.5 s. The zeros at 9 and 12 were both passed between two readings and are
    // answered with a single beep; 1.5 s into the current loop leaves 1.5.
    Advance(6.5); // two loops unread: one reading, one action
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 1.5);
    EXPECT_EQ(Events(), std::vector<std::string>{"beep"});
}

TEST_F(ClockWorksTest, TimerClosesTheHostAtZeroWhenAsked)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 1;
    m_engine->m_timer.m_bCloseHostAtZero = true;
    m_engine->SetTime();
    m_engine->Start();
    // Zero is reached at the first reading and two more follow, so the host must be asked to close
    // only once.
    RunFor(3);
    EXPECT_EQ(Events(), std::vector<std::string>{"close host"});
}

TEST_F(ClockWorksTest, SetTimePutsANewStartTimeIntoEffectWhileRunning)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 60;
    m_engine->SetTime();
    m_engine->Start();
    Advance(10);
    m_engine->m_timer.m_dStartTime = 30;
    // While running, this starts the count afresh from the new time: the 10 seconds already run
    // are dropped, so one second later 29 is left, not 19.
    m_engine->SetTime();
    EXPECT_TRUE(m_engine->IsRunning());
    Advance(1);
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 29);
}

TEST_F(ClockWorksTest, AddTimeMovesATimerRunningOrStopped)
{
    // Each case: a 100 s timer, how long it ran (and whether it still runs),
    // counting on or stopping at zero, the seconds added: the time left then.
    struct Case
    {
        const char* name;
        double run;
        bool running;
        bool stopAtZero;
        double added;
        double left;
    };
    // Time left is 100 - run + added, within limits. Stopped with 30 left, taking 60 off ends at
    // 0; stopped at -30, taking more off changes nothing. A running timer may go below zero, 30 -
    // 60 = -30, unless it stops at zero, where it is held at 0.
    const Case cases[] = {
        {"stopped, a minute more", 0, false, true, 60, 160},
        {"stopped, ten seconds off", 40, false, true, -10, 50},
        {"stopped, not below zero", 70, false, false, -60, 0},
        {"stopped past zero, not lower", 130, false, false, -60, -30},
        {"stopped past zero, back before it", 130, false, false, 60, 30},
        {"running, into overtime", 70, true, false, -60, -30},
        {"running overtime, deeper", 130, true, false, -60, -90},
        {"running overtime, back before zero", 130, true, false, 60, 30},
        {"running, held at zero", 70, true, true, -60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_engine->SetMode(CW_MODE_CLOCK);
        m_engine->SetMode(CW_MODE_TIMER);
        m_engine->m_timer.m_dStartTime = 100;
        m_engine->m_timer.m_bStopAtZero = c.stopAtZero;
        m_engine->SetTime();
        ASSERT_TRUE(m_engine->Start());
        Advance(c.run);
        // This reading lets the engine notice a zero passed during the run before the time is
        // moved.
        m_engine->GetTime();
        if (!c.running)
            m_engine->Stop();
        EXPECT_TRUE(m_engine->AddTime(c.added));
        EXPECT_DOUBLE_EQ(m_engine->GetTime(), c.left);
    }
}

TEST_F(ClockWorksTest, AddTimeMeetsZeroAgainAndLeavesOtherModesAlone)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 10;
    m_engine->m_timer.m_bStopAtZero = false;
    m_engine->m_timer.m_atZero.m_bBeep = true;
    m_engine->SetTime();
    m_engine->Start();
    RunFor(12);
    EXPECT_EQ(Events(), std::vector<std::string>{"beep"});
    // Back before zero, the timer reaches it again and acts again.
    ASSERT_TRUE(m_engine->AddTime(60));
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 58);
    RunFor(59);
    EXPECT_EQ(Events(), (std::vector<std::string>{"beep", "beep"}));
    // A value that is not a number is refused; added in, it would make every later reading NaN as
    // well.
    EXPECT_FALSE(m_engine->AddTime(std::numeric_limits<double>::quiet_NaN()));

    // A countdown moves its end; taking it past zero acts as reaching it.
    m_engine->SetMode(CW_MODE_COUNTDOWN);
    m_engine->m_countdownAtZero.m_bPlayWav = true;
    m_engine->m_countdownAtZero.m_strWavFile = "end.wav";
    // 71 s have passed: 12:36:07.789, the end 22.211 s on.
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 12, 36, 30);
    EXPECT_NEAR(m_engine->GetTime(), 22.211, 1e-6);
    ASSERT_TRUE(m_engine->AddTime(60));
    EXPECT_NEAR(m_engine->GetTime(), 82.211, 1e-6);
    // From 82.211 this goes to -37.789 without any clock movement, so it is the change itself that
    // crosses zero and must play the sound. The earlier beeps are still in the list, which is why
    // only its last entry is compared.
    ASSERT_TRUE(m_engine->AddTime(-120));
    EXPECT_NEAR(m_engine->GetTime(), -37.789, 1e-6);
    EXPECT_EQ(Events().back(), "wav end.wav");

    for (const int mode : {CW_MODE_CLOCK, CW_MODE_STOPWATCH})
    {
        m_engine->SetMode(mode);
        m_engine->Start();
        Advance(5);
        // The clock is frozen, so two readings with no movement between them must agree exactly
        // unless AddTime changed something.
        const double before = m_engine->GetTime();
        EXPECT_FALSE(m_engine->AddTime(60));
        EXPECT_DOUBLE_EQ(m_engine->GetTime(), before);
    }
}

TEST_F(ClockWorksTest, CountdownCountsToItsEndAndBeyond)
{
    m_engine->SetMode(CW_MODE_COUNTDOWN);
    // 12:36:26 local, 89.211 s after the frozen instant.
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 12, 36, 26);
    EXPECT_NEAR(m_engine->GetTime(), 89.211, 1e-6);
    Advance(89.211);
    EXPECT_NEAR(m_engine->GetTime(), 0.0, 1e-6);
    Advance(3600);
    EXPECT_NEAR(m_engine->GetTime(), -3600.0, 1e-6);
    // The end passed an hour ago, yet setting this is enough for the next reading to show 0
    // instead of -3600.
    m_engine->m_bCountdownStopAtZero = true;
    EXPECT_DOUBLE_EQ(m_engine->GetTime(), 0.0);
}

TEST_F(ClockWorksTest, CountdownFollowsTheLocalZone)
{
    // It is 07:34:56.789 in this zone. The end is a local time, so 07:35:00 is 3.211 s ahead;
    // taken as UTC it would lie about five hours back.
    SetZone("EST5");
    m_engine->SetMode(CW_MODE_COUNTDOWN);
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 7, 35, 0); // 03.211 s on
    EXPECT_NEAR(m_engine->GetTime(), 3.211, 1e-6);
}

TEST_F(ClockWorksTest, CountdownActsOnceWhenItPassesZero)
{
    m_engine->SetMode(CW_MODE_COUNTDOWN);
    m_engine->m_countdownAtZero.m_bPlayWav = true;
    m_engine->m_countdownAtZero.m_strWavFile = "end.wav";
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 12, 35, 0);
    // Lets the engine see the end still ahead, 3.211 s away, so that a later reading past it
    // counts as a crossing.
    m_engine->GetTime();
    RunFor(2);
    EXPECT_TRUE(Events().empty());
    // Two seconds have gone and 1.211 s are left, so the second of these readings is the first one
    // past the end. The three after it must stay silent.
    RunFor(5);
    EXPECT_EQ(Events(), std::vector<std::string>{"wav end.wav"});
}

TEST_F(ClockWorksTest, CountdownEndInThePastIsNegativeAndDoesNotAct)
{
    m_engine->SetMode(CW_MODE_COUNTDOWN);
    m_engine->m_countdownAtZero.m_bBeep = true;
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 12, 0, 0);
    // From 12:00:00 to 12:34:56.789 is 2096.789 s. An end already past at the first reading was
    // never crossed, so neither this reading nor the three after it may beep.
    EXPECT_NEAR(m_engine->GetTime(), -(34 * 60 + 56.789), 1e-6);
    RunFor(3);
    // A new end ahead, then passed: that one acts.
    m_engine->m_dtCountdownEnd = DateTime(2024, 3, 1, 12, 35, 1);
    // It is now 12:34:59.789, so the new end is 1.211 s ahead. This reading sees it there, and the
    // crossing comes at the second reading below.
    m_engine->GetTime();
    RunFor(3);
    EXPECT_EQ(Events(), std::vector<std::string>{"beep"});
}

TEST_F(ClockWorksTest, AlertFallsDueOnceAfterItsDelay)
{
    m_engine->SetMode(CW_MODE_STOPWATCH);
    m_engine->m_alert.m_bEnabled = true;
    m_engine->m_alert.m_dDelayTime = 5;
    m_engine->m_alert.m_bBeep = true;
    m_engine->m_alert.m_bPlayWav = true;
    m_engine->m_alert.m_strWavFile = "alert.wav";
    m_engine->m_alert.m_bShowMessage = true;
    m_engine->m_alert.m_strMessage = "Five seconds";
    m_engine->Start();
    RunFor(3);
    m_engine->Stop(); // the delay counts the time run only
    Advance(100);
    m_engine->GetTime();
    EXPECT_TRUE(Events().empty());
    m_engine->Start();
    // Three seconds were run before the pause, so the delay of 5 is reached at the second of these
    // readings. The 100 seconds spent stopped do not count, and the last two readings do not act
    // again.
    RunFor(4);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"beep", "wav alert.wav", "message Five seconds"}));

    Events().clear();
    m_engine->Stop();
    m_engine->Reset(); // arms it again
    m_engine->Start();
    // The fifth reading falls exactly on the delay, so reaching it is enough to act. The three
    // events are one beep, one sound and one message.
    RunFor(5);
    EXPECT_EQ(Events().size(), 3u);

    Events().clear();
    m_engine->m_alert.m_bEnabled = false;
    m_engine->Stop();
    m_engine->Reset();
    m_engine->Start();
    RunFor(10);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ClockWorksTest, AlertIsArmedAgainAtEachLoopOfTheTimer)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 10;
    m_engine->m_timer.m_bContinuous = true;
    m_engine->m_alert.m_bEnabled = true;
    m_engine->m_alert.m_dDelayTime = 4;
    m_engine->m_alert.m_bBeep = true;
    m_engine->SetTime();
    m_engine->Start();
    // The timer's own zeros at 10 and 20 have no action set and add nothing to the count.
    RunFor(25); // alerts at 4, 14 and 24
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(ClockWorksTest, CheckSettingsBringsValuesBackIntoRange)
{
    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = std::numeric_limits<double>::quiet_NaN();
    m_engine->m_dStopwatchStartTime = std::numeric_limits<double>::infinity();
    m_engine->m_alert.m_dDelayTime = -5;
    m_engine->m_dtCountdownEnd.SetStatus(DateTime::invalid);
    // NaN, infinity and a negative delay all become 0, and the invalid date becomes the present
    // moment. That last one can be compared for equality only because the clock is frozen.
    m_engine->CheckSettings();
    EXPECT_EQ(m_engine->GetMode(), CW_MODE_TIMER);
    EXPECT_EQ(m_engine->m_timer.m_dStartTime, 0.0);
    EXPECT_EQ(m_engine->m_dStopwatchStartTime, 0.0);
    EXPECT_EQ(m_engine->m_alert.m_dDelayTime, 0.0);
    EXPECT_TRUE(m_engine->m_dtCountdownEnd.IsValid());
    EXPECT_EQ(m_engine->m_dtCountdownEnd, DateTime::Now());
}

TEST_F(ClockWorksTest, InitializeKeepsTheOwnerAndProfile)
{
    EXPECT_EQ(m_engine->GetOwner(), this);
    EXPECT_EQ(m_engine->GetProfileCode(), 10);
}

namespace
{
// Gives the settings distinctive values so that one skipped or swapped while saving or loading
// shows up in the comparison.
void FillSettings(CClockWorks& engine)
{
    engine.SetMode(CW_MODE_TIMER);
    engine.m_dtCountdownEnd = DateTime(2031, 7, 4, 18, 30, 15);
    engine.m_bCountdownStopAtZero = true;
    // The byte 0xE9 followed by a full stop is not valid UTF-8, so the file name survives only if
    // strings are stored byte for byte.
    engine.m_countdownAtZero = {true, true, "/opt/run me", true, "c\xE9.wav", true, "Fin"};
    engine.m_dStopwatchStartTime = -12.5;
    engine.m_bStopwatchResetOnStart = true;
    engine.m_timer.m_dStartTime = 5400.25;
    engine.m_timer.m_bContinuous = true;
    engine.m_timer.m_bResetOnStart = true;
    engine.m_timer.m_bStopAtZero = false;
    engine.m_timer.m_bCloseHostAtZero = true;
    engine.m_timer.m_atZero = {false, true, "prog", false, "t.wav", true, ""};
    engine.m_alert.m_bEnabled = true;
    engine.m_alert.m_dDelayTime = 42;
    engine.m_alert.m_bBeep = true;
    engine.m_alert.m_bPlayWav = true;
    engine.m_alert.m_strWavFile = "a.wav";
    engine.m_alert.m_bShowMessage = true;
    engine.m_alert.m_strMessage = std::string(300, 'm'); // longer than a one-byte length
    engine.m_byOutputMask = {0x01, 0x80, 0xFF, 0x00};
    engine.m_byOutputValues = {0xAA, 0x55, 0x00, 0x7F};
}

// Compares the settings alone. Whether an engine is running and how much it has counted are left
// out, because a loaded engine starts out stopped.
void ExpectSameSettings(const CClockWorks& a, const CClockWorks& b)
{
    EXPECT_EQ(a.GetMode(), b.GetMode());
    EXPECT_EQ(a.m_dtCountdownEnd, b.m_dtCountdownEnd);
    EXPECT_EQ(a.m_bCountdownStopAtZero, b.m_bCountdownStopAtZero);
    EXPECT_TRUE(a.m_countdownAtZero == b.m_countdownAtZero);
    EXPECT_EQ(a.m_dStopwatchStartTime, b.m_dStopwatchStartTime);
    EXPECT_EQ(a.m_bStopwatchResetOnStart, b.m_bStopwatchResetOnStart);
    EXPECT_TRUE(a.m_timer == b.m_timer);
    EXPECT_TRUE(a.m_alert == b.m_alert);
    EXPECT_EQ(a.m_byOutputMask, b.m_byOutputMask);
    EXPECT_EQ(a.m_byOutputValues, b.m_byOutputValues);
}
} // namespace

TEST_F(ClockWorksTest, SerializeRoundTripsEverySetting)
{
    FillSettings(*m_engine);
    // Run for 30 seconds before saving, so that running state leaking into the record would show:
    // the loaded timer must read its full 5400.25.
    m_engine->Start();
    Advance(30);

    std::string bytes;
    {
        CArchive out(bytes);
        m_engine->Serialize(out);
        out << std::int32_t{0x5EA1}; // what follows the record is still in place
        out.Close();
    }
    // This engine has neither been initialized nor given a performer, so loading must work without
    // both.
    CClockWorks loaded;
    CArchive in{std::string_view(bytes)};
    loaded.Serialize(in);
    std::int32_t after = 0;
    in >> after;
    // Reading back the marker proves that Serialize consumed exactly what it wrote; one byte too
    // many or too few would garble this number.
    EXPECT_EQ(after, 0x5EA1);
    ExpectSameSettings(*m_engine, loaded);
    // The running state is not part of the record.
    EXPECT_FALSE(loaded.IsRunning());
    EXPECT_DOUBLE_EQ(loaded.GetTime(), 5400.25);
}

TEST_F(ClockWorksTest, SerializeAsAnObjectWithItsClassRecord)
{
    FillSettings(*m_engine);
    std::string bytes;
    {
        CArchive out(bytes);
        out.WriteObject(m_engine.get());
        out.Close();
    }
    CArchive in{std::string_view(bytes)};
    // Here the archive creates the engine itself from the class record, where the test above
    // filled an existing one.
    std::unique_ptr<CSerializable> object = in.ReadNewObject(&CClockWorks::classRecord);
    auto* loaded = dynamic_cast<CClockWorks*>(object.get());
    // An assertion that ends the test, since the pointer is dereferenced on the next line.
    ASSERT_NE(loaded, nullptr);
    ExpectSameSettings(*m_engine, *loaded);
}

TEST_F(ClockWorksTest, DamagedRecordsAreRefused)
{
    std::string bytes;
    {
        CArchive out(bytes);
        m_engine->Serialize(out);
        out.Close();
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        CArchiveException::Cause cause;
    };
    std::string otherSchema = bytes;
    // The record opens with its schema number, so changing the first byte makes an otherwise whole
    // record one of an unknown schema.
    otherSchema[0] = 2;
    const Case cases[] = {
        {"other schema", otherSchema, CArchiveException::BadSchema},
        {"cut short", bytes.substr(0, bytes.size() - 1), CArchiveException::EndOfFile},
        {"empty", std::string(), CArchiveException::EndOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CClockWorks loaded;
        // The archive is given only a view of the bytes, which stay owned by the case for as long
        // as the archive lives.
        CArchive in{std::string_view(c.bytes)};
        try
        {
            loaded.Serialize(in);
            // Reached only if the damaged record loads without complaint; without this the case
            // would pass unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.GetCause(), c.cause);
        }
    }
}

// The default performer: sounds go to the installed player, messages to the
// prompter once the event loop runs.
TEST_F(ClockWorksTest, DefaultPerformerUsesThePlayerAndThePrompter)
{
    auto player = std::make_shared<CRecordingSoundPlayer>();
    auto prompter = std::make_shared<CScriptedPrompter>();
    CSoundPlayer::Install(player);
    CPrompter::Install(prompter);
    // Passing null replaces the recording performer with the engine's default one.
    m_engine->SetPerformer(nullptr);

    m_engine->SetMode(CW_MODE_TIMER);
    m_engine->m_timer.m_dStartTime = 1;
    m_engine->m_timer.m_atZero.m_bPlayWav = true;
    m_engine->m_timer.m_atZero.m_strWavFile = "/sounds/zero.wav";
    m_engine->m_timer.m_atZero.m_bShowMessage = true;
    m_engine->m_timer.m_atZero.m_strMessage = "Done";
    m_engine->SetTime();
    m_engine->Start();
    RunFor(2);
    EXPECT_EQ(player->Requests(), (std::vector<CRecordingSoundPlayer::Request>{
                                      {"/sounds/zero.wav", CSoundPlayer::KeepPlaying}}));
    // The sound was requested during the reading, but the message waits for the event loop, so
    // reading the time never blocks on a message box. It is delivered by processEvents below.
    EXPECT_TRUE(prompter->Texts().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter->Texts(), std::vector<std::string>{"Done"});

    // The installed player is shared by the whole process, so it is taken out again before other
    // tests run.
    CSoundPlayer::Install(nullptr);
}
