#pragma once

#include "LotwickCommonExport.h"

#include <cstdint>

// The one source of the current time. The program reads the system clock;
// tests freeze it at a chosen instant and move it on by hand, so that
// countdowns, schedules and alarms are tested without sleeping.
class LOTWICKCOMMON_EXPORT CClock
{
public:
    // Milliseconds since the Unix epoch.
    static std::int64_t EpochMs();
    // A millisecond count that only moves forward (the tick count). A frozen
    // clock moves it exactly as much as it moves the time.
    static std::int64_t TickMs();

    // Freezes the clock at this instant (milliseconds since the Unix epoch).
    static void Freeze(std::int64_t epochMs);
    // Moves a frozen clock on; ignored while the system clock is in use. A
    // negative step sets the time back and leaves the tick count where it is.
    static void Advance(std::int64_t ms);
    // Returns to the system clock.
    static void UseSystem();
    static bool IsFrozen();
};
