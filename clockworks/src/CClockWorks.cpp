/*
 * Keeps the time of one display without a thread or timer of its own: the time run is the seconds
 * saved in m_dRunBefore plus the ticks since m_nRunStartTick, and a reading is worked out from
 * that or, for clock and countdown, from the wall clock. GetTime, Stop and Lap go through
 * TimerTime or CheckAlert before they change or report anything, so a zero or an alert that came
 * due since the last reading is acted on first. ClearRun puts the run state back and is shared by
 * construction, mode changes, resets and loading. After Serialize has read a record, CheckSettings
 * has to follow, since values are taken from the archive as they come.
 */
#include "ClockWorks.h"

#include "CArchive.h"
#include "CClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
CSerializable* CreateClockWorks()
{
    return new CClockWorks;
}

const CClassRegistration registration(CClockWorks::classRecord);

// Written as the first value of a record, and reading accepts this number alone. Changing the
// order, type or number of the fields in Serialize calls for a new one.
constexpr std::int32_t recordSchema = 1;

// Keeps ParseTime's arithmetic inside 64-bit microseconds and int days.
constexpr double largestSeconds = 9.0e12;

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The current local time with its milliseconds, as an OLE date.
DateTime NowPrecise()
{
    const std::int64_t ms = CClock::EpochMs();
    std::int64_t seconds = ms / 1000;
    std::int64_t rest = ms % 1000;
    // Division truncates toward zero, so a moment before 1970 leaves a negative rest: -1 ms gives
    // 0 s and -1 ms, which becomes -1 s and 999 ms.
    if (rest < 0)
    {
        rest += 1000;
        --seconds;
    }
    DateTime now = DateTime::FromUnixTime(static_cast<std::time_t>(seconds));
    // The date counts in days and a day has 86400000 ms, so a rest of 500 ms adds half a second.
    // An invalid date is passed on unchanged.
    if (now.IsValid())
        now.m_dt += static_cast<double>(rest) / 86400000.0;
    return now;
}

void WriteBool(CArchive& ar, bool value)
{
    ar << static_cast<std::int32_t>(value ? 1 : 0);
}

bool ReadBool(CArchive& ar)
{
    std::int32_t value = 0;
    ar >> value;
    return value != 0;
}

// Both branches must go through the fields in the same order, because nothing written here names a
// field. The texts are stored whatever their flags say.
void SerializeActions(CArchive& ar, CClockActions& actions)
{
    if (ar.IsStoring())
    {
        WriteBool(ar, actions.m_bBeep);
        WriteBool(ar, actions.m_bRunProgram);
        ar << actions.m_strProgram;
        WriteBool(ar, actions.m_bPlayWav);
        ar << actions.m_strWavFile;
        WriteBool(ar, actions.m_bShowMessage);
        ar << actions.m_strMessage;
    }
    else
    {
        actions.m_bBeep = ReadBool(ar);
        actions.m_bRunProgram = ReadBool(ar);
        ar >> actions.m_strProgram;
        actions.m_bPlayWav = ReadBool(ar);
        ar >> actions.m_strWavFile;
        actions.m_bShowMessage = ReadBool(ar);
        ar >> actions.m_strMessage;
    }
}
} // namespace

const CClassRecord CClockWorks::classRecord{"CClockWorks", 1, false, &CreateClockWorks, nullptr};

// The countdown end starts as the current moment, so a new engine's countdown has no time left
// until an end is set.
CClockWorks::CClockWorks() : m_dtCountdownEnd(DateTime::Now())
{
    ClearRun();
}

CClockWorks::~CClockWorks() = default;

void CClockWorks::Initialize(QObject* hostWindow, void* owner, int profileCode)
{
    m_pHost = hostWindow;
    m_pOwner = owner;
    m_nProfileCode = profileCode;
}

void CClockWorks::CheckSettings()
{
    // Serialize stores the mode unchecked, so this is where a bad one is caught. The run is
    // dropped with it, as it belonged to no known mode.
    if (m_nMode < CW_MODE_CLOCK || m_nMode > CW_MODE_COUNTDOWN)
    {
        m_nMode = CW_MODE_CLOCK;
        m_bRunning = false;
        ClearRun();
    }
    m_dStopwatchStartTime = Finite(m_dStopwatchStartTime);
    m_timer.m_dStartTime = Finite(m_timer.m_dStartTime);
    m_alert.m_dDelayTime = Finite(m_alert.m_dDelayTime);
    if (m_alert.m_dDelayTime < 0)
        m_alert.m_dDelayTime = 0;
    if (!m_dtCountdownEnd.IsValid())
        m_dtCountdownEnd = DateTime::Now();
}

void CClockWorks::SetMode(int mode)
{
    // Choosing the current mode again returns here, so it does not stop a running stopwatch or
    // timer.
    if (mode < CW_MODE_CLOCK || mode > CW_MODE_COUNTDOWN || mode == m_nMode)
        return;
    m_nMode = mode;
    m_bRunning = false;
    ClearRun();
}

double CClockWorks::GetTime()
{
    switch (m_nMode)
    {
    case CW_MODE_CLOCK:
    {
        const std::int64_t ms = CClock::EpochMs();
        std::int64_t seconds = ms / 1000;
        std::int64_t rest = ms % 1000;
        if (rest < 0)
        {
            rest += 1000;
            --seconds;
        }
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (localtime_r(&t, &local) == nullptr)
            return 0.0;
        // A leap second may be reported as 60; holding it at 59 keeps the last reading of a day at
        // 86399.999 or below.
        const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + second + rest / 1000.0;
    }
    case CW_MODE_STOPWATCH:
    {
        // The alert is checked while lapping too, as the run goes on behind the lap time shown.
        const double run = RunSeconds();
        CheckAlert(run);
        return m_bLapping ? m_dLapTime : m_dStopwatchStartTime + run;
    }
    case CW_MODE_TIMER:
    {
        // Read before m_bLapping is looked at: meeting zero can stop the timer and end the lap,
        // and then the 0 is reported instead of the old lap time.
        const double left = TimerTime();
        return m_bLapping ? m_dLapTime : left;
    }
    case CW_MODE_COUNTDOWN:
        return CountdownTime();
    default:
        return 0.0;
    }
}

void CClockWorks::ParseTime(double t, TIMEDATA* out)
{
    double magnitude = std::fabs(t);
    if (std::isnan(magnitude))
        magnitude = 0.0;
    // Infinity ends up here as well. 9.0e12 s is 9.0e18 microseconds, just inside a signed 64-bit
    // number, and about 104 million days, which fit an int.
    if (magnitude > largestSeconds)
        magnitude = largestSeconds;
    // Rounded to the microsecond first, so that a time such as 0.3 s, stored a
    // hair below, still shows its 300 thousandths; then truncated.
    const std::int64_t micro = std::llround(magnitude * 1e6);
    // Splits off the units from the smallest up. For -93784.5 s the result is 500 thousandths, 4
    // seconds, 3 minutes, 2 hours and 1 day.
    std::int64_t ms = micro / 1000;
    out->nThousandths = static_cast<int>(ms % 1000);
    ms /= 1000;
    out->nSeconds = static_cast<int>(ms % 60);
    ms /= 60;
    out->nMinutes = static_cast<int>(ms % 60);
    ms /= 60;
    out->nHours = static_cast<int>(ms % 24);
    out->nDays = static_cast<int>(ms / 24);
}

bool CClockWorks::Start()
{
    if ((m_nMode != CW_MODE_STOPWATCH && m_nMode != CW_MODE_TIMER) || m_bRunning)
        return false;
    // Comes before the test for zero, so that a timer of 300 s that stopped at zero (300 s run)
    // starts again when reset on start is set; without it, 300 - 300 leaves nothing and the start
    // is refused.
    if (m_nMode == CW_MODE_STOPWATCH ? m_bStopwatchResetOnStart : m_timer.m_bResetOnStart)
        ClearRun();
    // A timer held at zero would stop again at once.
    if (m_nMode == CW_MODE_TIMER && m_timer.m_bStopAtZero && !m_timer.m_bContinuous &&
        m_timer.m_dStartTime - m_dRunBefore <= 0)
        return false;
    // m_dRunBefore stays as it is, so starting after a stop carries on from the time already run.
    m_nRunStartTick = CClock::TickMs();
    m_bRunning = true;
    return true;
}

bool CClockWorks::Stop()
{
    if (!m_bRunning)
        return false;
    // The timer may have met zero since the last reading; that comes first.
    if (m_nMode == CW_MODE_TIMER)
    {
        // Called for its effects. If it stopped the timer at zero, there is no run left to stop
        // and the call reports false.
        TimerTime();
        if (!m_bRunning)
            return false;
    }
    else
        CheckAlert(RunSeconds());
    // Must come before m_bRunning is cleared: RunSeconds leaves out the current run once the
    // engine counts as stopped.
    m_dRunBefore = RunSeconds();
    m_bRunning = false;
    m_bLapping = false;
    return true;
}

bool CClockWorks::Lap()
{
    if (!m_bRunning)
        return false;
    double now;
    if (m_nMode == CW_MODE_TIMER)
    {
        // Zero and the alert are dealt with even when this call only ends a lap; a timer that
        // stops here takes no lap.
        now = TimerTime();
        if (!m_bRunning)
            return false;
    }
    else
    {
        const double run = RunSeconds();
        CheckAlert(run);
        now = m_dStopwatchStartTime + run;
    }
    if (m_bLapping)
        m_bLapping = false;
    else
    {
        m_dLapTime = now;
        m_bLapping = true;
    }
    return true;
}

bool CClockWorks::Reset()
{
    if ((m_nMode != CW_MODE_STOPWATCH && m_nMode != CW_MODE_TIMER) || m_bRunning)
        return false;
    ClearRun();
    return true;
}

void CClockWorks::SetTime()
{
    if (m_nMode != CW_MODE_STOPWATCH && m_nMode != CW_MODE_TIMER)
        return;
    // ClearRun leaves m_bRunning alone, so a running engine goes on running, from 0.
    ClearRun();
    if (m_bRunning)
        m_nRunStartTick = CClock::TickMs();
}

bool CClockWorks::AddTime(double seconds)
{
    if (!std::isfinite(seconds))
        return false;
    if (m_nMode == CW_MODE_COUNTDOWN)
    {
        if (!m_dtCountdownEnd.IsValid())
            return false;
        // Dates count in days, so 3600 s move the end by 1/24. If the last reading was 10 s and 60
        // s are taken off, the next one is about -50 s and CountdownTime acts on the crossing.
        m_dtCountdownEnd.m_dt += seconds / 86400.0;
        // The reading goes on watching for zero across the move, so that
        // taking the countdown past zero acts as reaching it does.
        if (m_bCountdownSeen)
            m_dtCountdownSeenEnd = m_dtCountdownEnd;
        return true;
    }
    if (m_nMode != CW_MODE_TIMER)
        return false;
    const double start = m_timer.m_dStartTime;
    const double left = start - RunSeconds();
    double change = seconds;
    if (!m_bRunning && left + change < 0)
        change = std::min(0.0, -left);
    // Time is added by lowering the time run, which may become negative. With a start of 300 s and
    // 100 s run, adding 60 makes the run 40 and the time left 260. Taking 500 off that timer while
    // stopped is cut to 200, which leaves 0.
    m_dRunBefore -= change;
    if (m_bLapping)
        m_dLapTime += change;
    // Back above zero, zero is there to be met again.
    if (left + change > 0)
        m_bTimerAtZero = false;
    return true;
}

void CClockWorks::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << recordSchema << static_cast<std::int32_t>(m_nMode);
        ar << m_dtCountdownEnd;
        WriteBool(ar, m_bCountdownStopAtZero);
        SerializeActions(ar, m_countdownAtZero);
        ar << m_dStopwatchStartTime;
        WriteBool(ar, m_bStopwatchResetOnStart);
        ar << m_timer.m_dStartTime;
        WriteBool(ar, m_timer.m_bContinuous);
        WriteBool(ar, m_timer.m_bResetOnStart);
        WriteBool(ar, m_timer.m_bStopAtZero);
        WriteBool(ar, m_timer.m_bCloseHostAtZero);
        SerializeActions(ar, m_timer.m_atZero);
        WriteBool(ar, m_alert.m_bEnabled);
        ar << m_alert.m_dDelayTime;
        WriteBool(ar, m_alert.m_bBeep);
        WriteBool(ar, m_alert.m_bPlayWav);
        ar << m_alert.m_strWavFile;
        WriteBool(ar, m_alert.m_bShowMessage);
        ar << m_alert.m_strMessage;
        ar.WriteRaw(m_byOutputMask.data(), m_byOutputMask.size());
        ar.WriteRaw(m_byOutputValues.data(), m_byOutputValues.size());
        return;
    }

    std::int32_t schema = 0;
    ar >> schema;
    // Thrown before any member is touched, so an engine that meets an unknown schema keeps its
    // settings and its run.
    if (schema != recordSchema)
        throw CArchiveException(CArchiveException::BadSchema,
                                "timing engine record schema " + std::to_string(schema));
    std::int32_t mode = 0;
    ar >> mode;
    m_nMode = mode;
    ar >> m_dtCountdownEnd;
    m_bCountdownStopAtZero = ReadBool(ar);
    SerializeActions(ar, m_countdownAtZero);
    ar >> m_dStopwatchStartTime;
    m_bStopwatchResetOnStart = ReadBool(ar);
    ar >> m_timer.m_dStartTime;
    m_timer.m_bContinuous = ReadBool(ar);
    m_timer.m_bResetOnStart = ReadBool(ar);
    m_timer.m_bStopAtZero = ReadBool(ar);
    m_timer.m_bCloseHostAtZero = ReadBool(ar);
    SerializeActions(ar, m_timer.m_atZero);
    m_alert.m_bEnabled = ReadBool(ar);
    ar >> m_alert.m_dDelayTime;
    m_alert.m_bBeep = ReadBool(ar);
    m_alert.m_bPlayWav = ReadBool(ar);
    ar >> m_alert.m_strWavFile;
    m_alert.m_bShowMessage = ReadBool(ar);
    ar >> m_alert.m_strMessage;
    ar.ReadRaw(m_byOutputMask.data(), m_byOutputMask.size());
    ar.ReadRaw(m_byOutputValues.data(), m_byOutputValues.size());
    m_bRunning = false;
    // Has to follow the reading of the timer's start time, which ClearRun compares with zero.
    ClearRun();
}

void CClockWorks::SetPerformer(std::shared_ptr<CClockPerformer> performer)
{
    m_pPerformer = std::move(performer);
}

double CClockWorks::RunSeconds() const
{
    if (!m_bRunning)
        return m_dRunBefore;
    // With 12.5 s saved and 3250 ms on the tick count since the start, the result is 15.75.
    return m_dRunBefore + static_cast<double>(CClock::TickMs() - m_nRunStartTick) / 1000.0;
}

double CClockWorks::TimerTime()
{
    const double start = m_timer.m_dStartTime;
    double run = RunSeconds();
    // Checked before zero is handled, because CheckAlert ignores a stopped engine: an alert due at
    // the very second the timer stops would otherwise be lost.
    CheckAlert(run);
    double left = start - run;
    if (m_bRunning && left <= 0)
    {
        // The test of start also keeps the division below from dividing by zero. A looping timer
        // returns from this branch, so it does not ask the host to close.
        if (m_timer.m_bContinuous && start > 0)
        {
            // Every lap of the loop met zero, but a late reading acts once.
            const double loops = std::floor(run / start);
            // Only the part of the current loop is kept: with a start of 10 s and a late reading
            // at 34 s, three loops are dropped, 4 s remain run and 6 s are left. The alert's delay
            // then counts from the loop's start.
            run -= loops * start;
            m_dRunBefore = run;
            m_nRunStartTick = CClock::TickMs();
            m_dAlertBase = 0.0;
            m_bAlertDone = false;
            PerformActions(m_timer.m_atZero);
            CheckAlert(run);
            return start - run;
        }
        if (!m_bTimerAtZero)
        {
            // Set before the actions run, so that a timer running on below zero, or a reading made
            // from inside an action, does not repeat them.
            m_bTimerAtZero = true;
            PerformActions(m_timer.m_atZero);
            if (m_timer.m_bCloseHostAtZero)
            {
                CClockPerformer fallback;
                (m_pPerformer ? *m_pPerformer : fallback).CloseHost(m_pHost.data());
            }
        }
        if (m_timer.m_bStopAtZero)
        {
            // Pins the time run to the start time, so that later readings give exactly 0 however
            // late zero was noticed, and Start can tell that the timer is used up.
            m_dRunBefore = start > 0 ? start : 0.0;
            m_bRunning = false;
            m_bLapping = false;
            left = 0.0;
        }
    }
    if (m_timer.m_bStopAtZero && left < 0)
        left = 0.0;
    return left;
}

double CClockWorks::CountdownTime()
{
    if (!m_dtCountdownEnd.IsValid())
        return 0.0;
    const DateTimeSpan span = m_dtCountdownEnd - NowPrecise();
    const double left = span.IsValid() ? span.GetTotalSeconds() : 0.0;
    // The first reading for an end is only recorded, so an end that has already passed when it is
    // set or loaded triggers nothing. After that, readings of 0.4 and then -0.1 run the actions,
    // and -1.1 does not run them again.
    if (!m_bCountdownSeen || m_dtCountdownSeenEnd != m_dtCountdownEnd)
    {
        m_bCountdownSeen = true;
        m_dtCountdownSeenEnd = m_dtCountdownEnd;
    }
    else if (m_dCountdownLast > 0 && left <= 0)
        PerformActions(m_countdownAtZero);
    m_dCountdownLast = left;
    if (m_bCountdownStopAtZero && left < 0)
        return 0.0;
    return left;
}

void CClockWorks::CheckAlert(double runSeconds)
{
    if (!m_alert.m_bEnabled || m_bAlertDone || !m_bRunning)
        return;
    if (runSeconds - m_dAlertBase < m_alert.m_dDelayTime)
        return;
    m_bAlertDone = true;
    // The program flag stays false, so an alert does not start a program.
    CClockActions actions;
    actions.m_bBeep = m_alert.m_bBeep;
    actions.m_bPlayWav = m_alert.m_bPlayWav;
    actions.m_strWavFile = m_alert.m_strWavFile;
    actions.m_bShowMessage = m_alert.m_bShowMessage;
    actions.m_strMessage = m_alert.m_strMessage;
    PerformActions(actions);
}

void CClockWorks::PerformActions(const CClockActions& actions)
{
    // Stands in when no performer was set, or null was.
    CClockPerformer fallback;
    CClockPerformer& performer = m_pPerformer ? *m_pPerformer : fallback;
    if (actions.m_bBeep)
        performer.Beep();
    if (actions.m_bPlayWav && !actions.m_strWavFile.empty())
        performer.PlayWav(actions.m_strWavFile);
    if (actions.m_bRunProgram && !actions.m_strProgram.empty())
        performer.RunProgram(actions.m_strProgram);
    if (actions.m_bShowMessage)
        performer.ShowMessage(actions.m_strMessage);
}

void CClockWorks::ClearRun()
{
    m_dRunBefore = 0.0;
    m_nRunStartTick = CClock::TickMs();
    m_bLapping = false;
    m_dLapTime = 0.0;
    m_bAlertDone = false;
    m_dAlertBase = 0.0;
    // A timer that starts at or below zero has no zero left to meet.
    m_bTimerAtZero = m_timer.m_dStartTime <= 0;
    // Makes the next countdown reading a first one, with no earlier value to compare against.
    m_bCountdownSeen = false;
}
