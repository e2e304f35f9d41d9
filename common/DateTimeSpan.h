#pragma once

#include "LotwickCommonExport.h"

#include <string>

// A time span in days (fraction = part of a day) with a status, the partner
// of DateTime. Arithmetic with an invalid span stays invalid.
class LOTWICKCOMMON_EXPORT DateTimeSpan
{
public:
    enum Status
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    DateTimeSpan() = default;
    explicit DateTimeSpan(double days) : m_span(days) {}
    DateTimeSpan(long days, int hours, int minutes, int seconds);

    Status GetStatus() const { return m_status; }
    void SetStatus(Status status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    // The raw number of days.
    double GetTotalDays() const { return m_span; }
    // The span in seconds, rounded to the millisecond so that spans built from
    // differences of whole-second times never come out a hair short.
    double GetTotalSeconds() const;

    // Whole days truncated toward zero, then the hours (0-23), minutes (0-59)
    // and seconds (0-59) of the rest; negative spans give non-positive parts.
    // Taken from the stored number whatever the status.
    long GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    // The four parts above at once, for callers that want them all.
    struct Parts
    {
        long days;
        int hours;
        int minutes;
        int seconds;
    };
    Parts GetParts() const;

    void SetSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpan operator+(const DateTimeSpan& other) const;
    DateTimeSpan operator-(const DateTimeSpan& other) const;
    DateTimeSpan operator-() const;
    DateTimeSpan& operator+=(const DateTimeSpan& other) { return *this = *this + other; }
    DateTimeSpan& operator-=(const DateTimeSpan& other) { return *this = *this - other; }

    bool operator==(const DateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const DateTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const DateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator<=(const DateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>(const DateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator>=(const DateTimeSpan& other) const { return m_span >= other.m_span; }

    // strftime-style: %D days, %H hours, %M minutes, %S seconds (two digits
    // for H, M, S), %% a percent sign; "%H:%M:%S" is the usual picture. A
    // negative span prints its magnitude with one '-' before its first part.
    // Empty for a span that is not valid.
    std::string Format(const char* pattern = "%H:%M:%S") const;

    double m_span = 0.0;
    Status m_status = valid;
};
