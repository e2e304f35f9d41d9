/*
 * Builds the text for both GetTimeString methods in FormatEngineTime, which takes the magnitude
 * from CClockWorks::ParseTime and the sign from the time itself.
 */
#include "TimeString.h"

#include "ClockWorks.h"

#include <cstdio>

std::string FormatEngineTime(double t)
{
    TIMEDATA parts{};
    CClockWorks::ParseTime(t, &parts);
    const bool zero = parts.nDays == 0 && parts.nHours == 0 && parts.nMinutes == 0 &&
                      parts.nSeconds == 0 && parts.nThousandths == 0;
    // A time that rounds to nothing is shown without a sign.
    const char* sign = t < 0 && !zero ? "-" : "";
    char text[64];
    int length;
    if (parts.nDays != 0)
        length = std::snprintf(text, sizeof text, "%s%d %02d:%02d:%02d", sign, parts.nDays,
                               parts.nHours, parts.nMinutes, parts.nSeconds);
    else
        length = std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", sign, parts.nHours,
                               parts.nMinutes, parts.nSeconds);
    // length leaves out the terminating null, so the fraction is written over it: -93784.5 first
    // gives "-1 02:03:04", then "-1 02:03:04.500".
    if (parts.nThousandths != 0)
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%03d",
                      parts.nThousandths);
    return text;
}

std::string CTimer::GetTimeString(double t) const
{
    return FormatEngineTime(t);
}

std::string CAlert::GetTimeString(double t) const
{
    return FormatEngineTime(t);
}
