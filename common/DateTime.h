#pragma once

#include "LotwickCommonExport.h"

#include "DateTimeSpan.h"

#include <ctime>
#include <string>
#include <string_view>

// A local date and time as an OLE Automation date: days since
// 30 December 1899 00:00, the fraction being the time of day (for dates
// before 1899-12-30 the fraction still counts forward from midnight, as OLE
// dates do), plus a status. Arithmetic with an invalid value is invalid.
class LOTWICKCOMMON_EXPORT DateTime
{
public:
    enum Status
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    DateTime() = default;
    explicit DateTime(double oleDate) : m_dt(oleDate) {}
    // Invalid when a part is out of range (year 100-9999, month 1-12, day of
    // the month, hour 0-23, minute and second 0-59).
    DateTime(int year, int month, int day, int hour, int minute, int second);

    // The current local wall-clock time in whole seconds, read through CClock.
    static DateTime Now();
    // Local wall-clock time of a Unix time; and back (mktime rules).
    static DateTime FromUnixTime(std::time_t t);
    std::time_t ToUnixTime() const;

    Status GetStatus() const { return m_status; }
    void SetStatus(Status status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    // Returns false and makes the value invalid when a part is out of range.
    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);

    // Parts of a valid value; -1 for a value that is not valid.
    int GetYear() const;
    int GetMonth() const;     // 1-12
    int GetDay() const;       // 1-31
    int GetHour() const;      // 0-23
    int GetMinute() const;    // 0-59
    int GetSecond() const;    // 0-59
    int GetDayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const; // 1-366

    // The broken-down form of a value, rounded to the millisecond.
    struct Parts
    {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        int dayOfWeek = 0; // 1 = Sunday ... 7 = Saturday
        int dayOfYear = 0; // 1-366
    };
    // False for a value that is not valid or lies outside the years 100-9999.
    bool GetParts(Parts& parts) const;

    static bool IsLeapYear(int year);
    // 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    DateTimeSpan operator-(const DateTime& other) const;
    DateTime operator+(const DateTimeSpan& span) const;
    DateTime operator-(const DateTimeSpan& span) const;
    DateTime& operator+=(const DateTimeSpan& span) { return *this = *this + span; }
    DateTime& operator-=(const DateTimeSpan& span) { return *this = *this - span; }

    // Compared as points in time (OLE dates before 1899-12-30 do not sort by
    // their raw numbers).
    // What the comparisons compare: the point in time as milliseconds since
    // 1899-12-30, whatever the status. Callers that sort many values take it
    // once per value.
    double GetSortKey() const;
    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator<(const DateTime& other) const;
    bool operator<=(const DateTime& other) const { return !(other < *this); }
    bool operator>(const DateTime& other) const { return other < *this; }
    bool operator>=(const DateTime& other) const { return !(*this < other); }

    // strftime-style pictures with English names whatever the user's locale:
    // %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %x %X %y %Y %%, and the
    // '#' flag (%#d) that drops leading zeros. Empty for a value not valid.
    std::string Format(const char* pattern) const;

    // Lenient reading of a date-and-time text (see DateTimeParse.cpp); on
    // failure the value becomes invalid and false is returned, never throws.
    bool ParseDateTime(std::string_view text);
    static DateTime Parse(std::string_view text);

    double m_dt = 0.0;
    Status m_status = valid;
};
