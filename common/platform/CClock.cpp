#include "CClock.h"

#include <chrono>
#include <mutex>

namespace
{

// The update worker reads the clock while the window thread may freeze or
// advance it in tests, so every access goes through one mutex.
struct ClockState
{
    std::mutex mutex;
    bool frozen = false;
    std::int64_t frozenEpochMs = 0;
    std::int64_t frozenTickMs = 0;
    // Added to the steady clock so that the tick count carries on from where
    // a frozen clock left it instead of jumping back.
    std::int64_t tickOffsetMs = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

std::int64_t SystemEpochMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::int64_t CClock::EpochMs()
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozen ? s.frozenEpochMs : SystemEpochMs();
}

std::int64_t CClock::TickMs()
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozen ? s.frozenTickMs : SteadyMs() + s.tickOffsetMs;
}

void CClock::Freeze(std::int64_t epochMs)
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.frozen)
        s.frozenTickMs = SteadyMs() + s.tickOffsetMs;
    s.frozen = true;
    s.frozenEpochMs = epochMs;
}

void CClock::Advance(std::int64_t ms)
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.frozen)
        return;
    s.frozenEpochMs += ms;
    // The tick count never runs backwards, even when the time is set back.
    if (ms > 0)
        s.frozenTickMs += ms;
}

void CClock::UseSystem()
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.frozen)
        return;
    s.tickOffsetMs = s.frozenTickMs - SteadyMs();
    s.frozen = false;
}

bool CClock::IsFrozen()
{
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozen;
}
