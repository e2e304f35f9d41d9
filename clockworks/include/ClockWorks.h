#pragma once

#include "Kivo5ClockWorksExport.h"

// Kivo5ClockWorks: the timing engine behind every display. One CClockWorks
// runs in one of four modes and reports a time in seconds (a double, negative
// allowed) that the display shows. Its intervals are measured with the tick
// count of CClock and its wall-clock times with CClock's epoch time, so tests
// freeze and advance that clock instead of sleeping.
//
// The engine is passive: it looks at the clock only when asked. Reaching
// zero (timer, countdown) and the alert falling due are noticed by GetTime,
// which the display calls on every update; the actions then run once.
//
// All texts are Windows-1252 bytes. An engine belongs to one thread (the
// user-interface thread of its display).

#include "CSerializable.h"
#include "DateTime.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CArchive;

// The modes, as the display library branches on them.
constexpr int CW_MODE_CLOCK = 0;
constexpr int CW_MODE_STOPWATCH = 1;
constexpr int CW_MODE_TIMER = 2;
constexpr int CW_MODE_COUNTDOWN = 3;

// The broken-down magnitude of a time (the sign stays with the time).
struct KIVO5CLOCKWORKS_EXPORT TIMEDATA
{
    int nDays;
    int nHours;       // 0-23
    int nMinutes;     // 0-59
    int nSeconds;     // 0-59
    int nThousandths; // 0-999
};

// What happens when a timer or countdown reaches zero. Each action has its
// flag; a text is kept when its flag is off.
struct KIVO5CLOCKWORKS_EXPORT CClockActions
{
    bool m_bBeep = false;
    bool m_bRunProgram = false;
    std::string m_strProgram; // path of the program, started without arguments
    bool m_bPlayWav = false;
    std::string m_strWavFile;
    bool m_bShowMessage = false;
    std::string m_strMessage;

    bool operator==(const CClockActions&) const = default;
};

// Carries out what the engine decides to do. The default one beeps, plays
// through CSoundPlayer (beside any sound already playing), starts the program detached, shows the
// message through the prompter once control is back in the event loop, and asks the host window to
// close. Tests give the engine their own.
class KIVO5CLOCKWORKS_EXPORT CClockPerformer
{
public:
    virtual ~CClockPerformer();
    virtual void Beep();
    virtual void PlayWav(const std::string& path);
    virtual void RunProgram(const std::string& path);
    virtual void ShowMessage(const std::string& text);
    // host may be null (an engine initialized without a window).
    virtual void CloseHost(QObject* host);
};

// The timer mode's settings.
class KIVO5CLOCKWORKS_EXPORT CTimer
{
public:
    // "[-][D ]HH:MM:SS", with ".mmm" when the time has thousandths; the days
    // appear only when there are any.
    std::string GetTimeString(double t) const;

    double m_dStartTime = 300.0; // seconds the timer starts from
    bool m_bContinuous = false;  // starts again from the start time at zero
    bool m_bResetOnStart = false;
    bool m_bStopAtZero = true;
    bool m_bCloseHostAtZero = false;
    CClockActions m_atZero;

    bool operator==(const CTimer&) const = default;
};

// The alert of the stopwatch and timer modes: once the engine has run for the
// delay time since its last reset (or since the timer last looped), its
// actions run once.
class KIVO5CLOCKWORKS_EXPORT CAlert
{
public:
    // The same form as CTimer::GetTimeString.
    std::string GetTimeString(double t) const;

    bool m_bEnabled = false;
    double m_dDelayTime = 60.0; // seconds, not negative
    bool m_bBeep = false;
    bool m_bPlayWav = false;
    std::string m_strWavFile;
    bool m_bShowMessage = false;
    std::string m_strMessage;

    bool operator==(const CAlert&) const = default;
};

class KIVO5CLOCKWORKS_EXPORT CClockWorks : public CSerializable
{
public:
    static const CClassRecord classRecord;

    CClockWorks();
    ~CClockWorks() override;
    CClockWorks(const CClockWorks&) = delete;
    CClockWorks& operator=(const CClockWorks&) = delete;

    // hostWindow is the window asked to close when the timer's close-host
    // option fires (kept weakly; may be null); owner is the display manager
    // that owns this engine (kept, never dereferenced); the profile code is
    // the host's.
    void Initialize(QObject* hostWindow, void* owner, int profileCode);
    // Brings the settings back into range (after Initialize and after a
    // display file was read): a mode outside 0-3 becomes clock, times that are
    // not finite become 0, a negative alert delay becomes 0, an invalid
    // countdown end becomes the current time.
    void CheckSettings();

    // Changing the mode stops the engine and resets it; a mode outside 0-3,
    // or the mode already set, changes nothing.
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }

    // Seconds, by mode: clock, the local time of day (0 to below 86400);
    // stopwatch, the start time plus the time run; timer, the time left
    // (start time minus the time run), 0 once stopped at zero, negative past
    // zero otherwise; countdown, the seconds until the countdown end, negative
    // once it has passed (0 then with stop at zero). While lapping, stopwatch
    // and timer report the time taken at the lap.
    double GetTime();
    // The magnitude of t, truncated to the thousandth; out may not be null.
    static void ParseTime(double t, TIMEDATA* out);

    // Stopwatch and timer only. Start: when stopped (from 0 time run when
    // reset on start is set), except a timer held at zero that would stop
    // again at once; Stop: when running, also ends a lap; Lap: when
    // running, takes the lap time or, while lapping, shows the running time
    // again; Reset: when stopped, back to the start time. Each returns whether
    // it did anything.
    bool Start();
    bool Stop();
    bool Lap();
    bool Reset();
    bool IsRunning() const { return m_bRunning; }
    bool IsLapping() const { return m_bLapping; }
    // Puts the current mode's start time into effect at once (the time run
    // becomes 0, a lap ends), running or not; for a settings change to show.
    void SetTime();
    // Timer and countdown only: adds seconds to the time left (negative
    // takes them off), running or not. A stopped timer is not taken below
    // zero (nor lower than it already stands); a running one may pass zero
    // and then meets it as it would have. A countdown moves its end. False
    // in the other modes.
    bool AddTime(double seconds);

    // Reading resets the running state (stopped, nothing run).
    void Serialize(CArchive& ar) override;
    const CClassRecord& GetClassRecord() const override { return classRecord; }

    // Who carries out the actions; null puts the default one back.
    void SetPerformer(std::shared_ptr<CClockPerformer> performer);

    int GetProfileCode() const { return m_nProfileCode; }
    void* GetOwner() const { return m_pOwner; }

    // Settings, edited in place by the display's property pages.
    DateTime m_dtCountdownEnd;
    bool m_bCountdownStopAtZero = false;
    CClockActions m_countdownAtZero;

    double m_dStopwatchStartTime = 0.0;
    bool m_bStopwatchResetOnStart = false;

    CTimer m_timer;
    CAlert m_alert;

    // Hardware output bytes, set through the display manager.
    std::array<std::uint8_t, 4> m_byOutputMask{};
    std::array<std::uint8_t, 4> m_byOutputValues{};

private:
    // Seconds run since the last reset, including the current run.
    double RunSeconds() const;
    double TimerTime();
    double CountdownTime();
    void CheckAlert(double runSeconds);
    void PerformActions(const CClockActions& actions);
    void ClearRun();

    int m_nMode = CW_MODE_CLOCK;
    bool m_bRunning = false;
    bool m_bLapping = false;
    double m_dLapTime = 0.0;
    double m_dRunBefore = 0.0;        // seconds run before the current run
    std::int64_t m_nRunStartTick = 0; // tick count at the current run's start
    bool m_bAlertDone = false;
    double m_dAlertBase = 0.0;   // run seconds at which the alert's delay starts
    bool m_bTimerAtZero = false; // the timer's zero was met in this run
    // The countdown's last reading, to notice when it passes zero; it starts
    // again when the end or the mode changes.
    bool m_bCountdownSeen = false;
    double m_dCountdownLast = 0.0;
    DateTime m_dtCountdownSeenEnd;

    QPointer<QObject> m_pHost;
    void* m_pOwner = nullptr;
    int m_nProfileCode = 0;
    std::shared_ptr<CClockPerformer> m_pPerformer;
};
