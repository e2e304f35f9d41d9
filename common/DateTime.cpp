#include "DateTime.h"

#include "CClock.h"

#include <cmath>
#include <cstdint>

namespace
{

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day numbers count from 1899-12-30, day 0 of OLE dates.
constexpr std::int64_t kUnixEpochDay = 25569;
constexpr std::int64_t kFirstDay = -657434; // 0100-01-01
constexpr std::int64_t kLastDay = 2958465;  // 9999-12-31

// Rounds towards minus infinity where the built-in division rounds towards zero: -1 / 86400000 is
// 0, but the millisecond before midnight belongs to day -1. Expects a positive b.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian calendar by eras of 400 years (days since 1970-01-01).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end of the year. 1970-01-01
    // becomes day 306 of year 1969, in era 4 at year 369: 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // The exact reverse of DaysFromCivil, again with years starting in March. Day 0 gives era 4,
    // year 369 and day 306, hence month index 10, which is January, and the year moves up by one
    // to 1970.
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// An OLE date on a scale that runs forward through 1899-12-30: before that
// day the fraction counts forward from midnight while the whole part counts
// back, so -1.25 (1899-12-29 06:00) is -0.75 days on this scale.
double LinearDays(double ole)
{
    if (ole >= 0 || !std::isfinite(ole))
        return ole;
    // A value between -1 and 0 has whole part 0, so -0.25 and 0.25 both mean 06:00 on 1899-12-30.
    const double whole = std::trunc(ole);
    return whole + (whole - ole);
}

// Milliseconds since 1899-12-30 00:00 on the linear scale, rounded; false
// outside the years 100-9999 (and for NaN).
bool LinearMs(double ole, std::int64_t& ms)
{
    // Rounding comes before the split into day and time, so a value a fraction of a millisecond
    // short of midnight becomes 00:00 of the next day and not a 24th hour.
    const double rounded = std::round(LinearDays(ole) * static_cast<double>(kMsPerDay));
    // Written as a negated "in range" because comparisons with NaN are false. It also keeps the
    // conversion to an integer below within its limits.
    if (!(rounded >= static_cast<double>(kFirstDay * kMsPerDay) &&
          rounded < static_cast<double>((kLastDay + 1) * kMsPerDay)))
        return false;
    ms = static_cast<std::int64_t>(rounded);
    return true;
}

double OleFromLinearMs(std::int64_t ms)
{
    const std::int64_t day = FloorDiv(ms, kMsPerDay);
    const double fraction =
        static_cast<double>(ms - day * kMsPerDay) / static_cast<double>(kMsPerDay);
    // Before day 0 the fraction is subtracted, undoing LinearDays: -0.75 days lies in day -1 with
    // 0.25 of it gone, giving -1.25.
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Orders values as points in time at the millisecond, also outside the
// years the parts can show.
double SortKey(double ole)
{
    // Stays a double, since a value far outside the calendar might not fit an integer.
    return std::round(LinearDays(ole) * static_cast<double>(kMsPerDay));
}

DateTime InvalidDateTime()
{
    DateTime dt;
    dt.SetStatus(DateTime::invalid);
    return dt;
}

DateTimeSpan InvalidSpan()
{
    DateTimeSpan span;
    span.SetStatus(DateTimeSpan::invalid);
    return span;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // The month was checked above, so the index stays within the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
    {
        // The old value does not survive a refused one.
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    // For 2000-01-01 12:00 this is 10957 + 25569 = 36526, and with half a day in milliseconds the
    // stored value becomes 36526.5.
    const std::int64_t dayNumber = DaysFromCivil(year, month, day) + kUnixEpochDay;
    const std::int64_t msOfDay = ((hour * 60 + minute) * 60 + second) * 1000LL;
    m_dt = OleFromLinearMs(dayNumber * kMsPerDay + msOfDay);
    m_status = valid;
    return true;
}

bool DateTime::GetParts(Parts& parts) const
{
    std::int64_t ms = 0;
    if (m_status != valid || !LinearMs(m_dt, ms))
        return false;
    const std::int64_t dayNumber = FloorDiv(ms, kMsPerDay);
    // Never negative, thanks to the floor division, so the parts below need no sign handling for
    // early dates.
    const std::int64_t msOfDay = ms - dayNumber * kMsPerDay;
    CivilFromDays(dayNumber - kUnixEpochDay, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(msOfDay / 3'600'000);
    parts.minute = static_cast<int>(msOfDay / 60'000 % 60);
    parts.second = static_cast<int>(msOfDay / 1000 % 60);
    parts.millisecond = static_cast<int>(msOfDay % 1000);
    // Day 0, 1899-12-30, was a Saturday.
    parts.dayOfWeek = static_cast<int>((dayNumber % 7 + 13) % 7) + 1;
    parts.dayOfYear =
        static_cast<int>(dayNumber - kUnixEpochDay - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

int DateTime::GetYear() const
{
    Parts p;
    // -1 cannot be mistaken for a year, as GetParts succeeds only for 100-9999. Each getter
    // repeats the whole breakdown; for several parts, one GetParts call does the work once.
    return GetParts(p) ? p.year : -1;
}

int DateTime::GetMonth() const
{
    Parts p;
    return GetParts(p) ? p.month : -1;
}

int DateTime::GetDay() const
{
    Parts p;
    return GetParts(p) ? p.day : -1;
}

int DateTime::GetHour() const
{
    Parts p;
    return GetParts(p) ? p.hour : -1;
}

int DateTime::GetMinute() const
{
    Parts p;
    return GetParts(p) ? p.minute : -1;
}

int DateTime::GetSecond() const
{
    Parts p;
    return GetParts(p) ? p.second : -1;
}

int DateTime::GetDayOfWeek() const
{
    Parts p;
    return GetParts(p) ? p.dayOfWeek : -1;
}

int DateTime::GetDayOfYear() const
{
    Parts p;
    return GetParts(p) ? p.dayOfYear : -1;
}

DateTime DateTime::Now()
{
    // The floor division also drops to the earlier second before 1970, where -1 ms belongs to
    // second -1.
    return FromUnixTime(static_cast<std::time_t>(FloorDiv(CClock::EpochMs(), 1000)));
}

DateTime DateTime::FromUnixTime(std::time_t t)
{
    std::tm local{};
    if (!localtime_r(&t, &local))
        return InvalidDateTime();
    // A leap second shows as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // The constructor checks the ranges, so a time beyond the year 9999 comes out invalid.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, second);
}

std::time_t DateTime::ToUnixTime() const
{
    Parts p;
    // The same value mktime returns on failure, and also the valid time one second before 1970;
    // check IsValid first where that matters.
    if (!GetParts(p))
        return static_cast<std::time_t>(-1);
    std::tm local{};
    local.tm_year = p.year - 1900;
    local.tm_mon = p.month - 1;
    local.tm_mday = p.day;
    local.tm_hour = p.hour;
    local.tm_min = p.minute;
    local.tm_sec = p.second;
    // Leaves it to mktime to work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

DateTimeSpan DateTime::operator-(const DateTime& other) const
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!IsValid() || !other.IsValid() || !LinearMs(m_dt, a) || !LinearMs(other.m_dt, b))
        return InvalidSpan();
    // Subtracted as integers on the even scale, so the result is right across 1899-12-30 too.
    // These are wall-clock times: a day with a clock change still counts as 24 hours.
    return DateTimeSpan(static_cast<double>(a - b) / static_cast<double>(kMsPerDay));
}

DateTime DateTime::operator+(const DateTimeSpan& span) const
{
    std::int64_t ms = 0;
    if (!IsValid() || !span.IsValid() || !LinearMs(m_dt, ms))
        return InvalidDateTime();
    const double step = std::round(span.m_span * static_cast<double>(kMsPerDay));
    // Anything longer than the whole calendar cannot land inside it.
    constexpr double kCalendarMs = static_cast<double>((kLastDay - kFirstDay + 1) * kMsPerDay);
    // Tested before the conversion to an integer, which could overflow otherwise; the negated form
    // turns away NaN as well.
    if (!(std::fabs(step) <= kCalendarMs))
        return InvalidDateTime();
    const std::int64_t result = ms + static_cast<std::int64_t>(step);
    if (result < kFirstDay * kMsPerDay || result >= (kLastDay + 1) * kMsPerDay)
        return InvalidDateTime();
    return DateTime(OleFromLinearMs(result));
}

DateTime DateTime::operator-(const DateTimeSpan& span) const
{
    return *this + -span;
}

bool DateTime::operator==(const DateTime& other) const
{
    // Values that differ by less than the rounding count as equal, but a valid and an invalid one
    // do not, even with the same number.
    return m_status == other.m_status && SortKey(m_dt) == SortKey(other.m_dt);
}

double DateTime::GetSortKey() const
{
    return SortKey(m_dt);
}

bool DateTime::operator<(const DateTime& other) const
{
    // Uses the same key as the equality test, so two values that round to the same millisecond are
    // neither before nor after each other.
    return SortKey(m_dt) < SortKey(other.m_dt);
}

DateTime DateTime::Parse(std::string_view text)
{
    // The outcome of the parse is left in the status of the returned value, so callers test
    // IsValid.
    DateTime dt;
    dt.ParseDateTime(text);
    return dt;
}
