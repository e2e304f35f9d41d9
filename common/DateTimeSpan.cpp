/*
 * Builds, combines, splits and prints time spans held as a double number of days. The part getters
 * and Format go through TotalMs, which turns the span into whole milliseconds, and cut the days,
 * hours, minutes and seconds out of that integer by division and remainder. Arithmetic works on
 * the unrounded doubles and checks the status of its operands first.
 */
#include "DateTimeSpan.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{

constexpr std::int64_t kMsPerDay = 86'400'000;

// The span in whole milliseconds. Every part is taken from this rounded
// count, so a difference of whole-second times that the doubles leave a hair
// short of a second (or of a day) still splits into the right parts.
std::int64_t TotalMs(double days)
{
    const double ms = std::round(days * static_cast<double>(kMsPerDay));
    // About 100 million days; the parts of a span longer than that (or NaN)
    // are not worth showing.
    constexpr double kLimit = 1e16;
    // Written as a negated comparison because NaN compares false with everything and so ends up
    // here too. The test must come before the cast, which is undefined for a double that does not
    // fit the integer.
    if (!(std::fabs(ms) < kLimit))
        return 0;
    return static_cast<std::int64_t>(ms);
}

// The result of arithmetic on an operand that is not valid: 0 days with status invalid, even when
// the operand's status was null.
DateTimeSpan InvalidSpan()
{
    DateTimeSpan span;
    span.SetStatus(DateTimeSpan::invalid);
    return span;
}

void AppendTwoDigits(std::string& out, std::int64_t value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    out += buffer;
}

} // namespace

DateTimeSpan::DateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetSpan(days, hours, minutes, seconds);
}

void DateTimeSpan::SetSpan(long days, int hours, int minutes, int seconds)
{
    // Summed as doubles, so large parts do not overflow an int. Parts may lie outside their usual
    // range or be negative: 25 hours become 90000 seconds, which read back as 1 day and 1 hour.
    const double totalSeconds = static_cast<double>(days) * 86400.0 +
                                static_cast<double>(hours) * 3600.0 +
                                static_cast<double>(minutes) * 60.0 + static_cast<double>(seconds);
    m_span = totalSeconds / 86400.0;
    m_status = valid;
}

double DateTimeSpan::GetTotalSeconds() const
{
    // Rounds by itself instead of calling TotalMs, so the size limit there does not turn a very
    // long span into 0.
    return std::round(m_span * static_cast<double>(kMsPerDay)) / 1000.0;
}

long DateTimeSpan::GetDays() const
{
    // Integer division and remainder both truncate toward zero, so -36 hours give -1 day here and
    // -12 from GetHours.
    return static_cast<long>(TotalMs(m_span) / kMsPerDay);
}

int DateTimeSpan::GetHours() const
{
    return static_cast<int>(TotalMs(m_span) % kMsPerDay / 3'600'000);
}

int DateTimeSpan::GetMinutes() const
{
    return static_cast<int>(TotalMs(m_span) % 3'600'000 / 60'000);
}

int DateTimeSpan::GetSeconds() const
{
    return static_cast<int>(TotalMs(m_span) % 60'000 / 1000);
}

DateTimeSpan::Parts DateTimeSpan::GetParts() const
{
    // One rounded count serves all four parts, with the same formulas as the single getters.
    const std::int64_t ms = TotalMs(m_span);
    return {static_cast<long>(ms / kMsPerDay), static_cast<int>(ms % kMsPerDay / 3'600'000),
            static_cast<int>(ms % 3'600'000 / 60'000), static_cast<int>(ms % 60'000 / 1000)};
}

DateTimeSpan DateTimeSpan::operator+(const DateTimeSpan& other) const
{
    if (!IsValid() || !other.IsValid())
        return InvalidSpan();
    return DateTimeSpan(m_span + other.m_span);
}

DateTimeSpan DateTimeSpan::operator-(const DateTimeSpan& other) const
{
    if (!IsValid() || !other.IsValid())
        return InvalidSpan();
    return DateTimeSpan(m_span - other.m_span);
}

DateTimeSpan DateTimeSpan::operator-() const
{
    if (!IsValid())
        return InvalidSpan();
    return DateTimeSpan(-m_span);
}

std::string DateTimeSpan::Format(const char* pattern) const
{
    std::string out;
    if (!IsValid() || pattern == nullptr)
        return out;
    const std::int64_t total = TotalMs(m_span);
    // TotalMs keeps the count below 1e16, so the negation cannot overflow.
    const std::int64_t magnitude = total < 0 ? -total : total;
    // A negative span shows its sign once, in front of its first part.
    bool signPending = total < 0;
    // Each known part calls this before its digits, and only the first call can print the '-'.
    // Literal text does not trigger it: "in %H" for -5 hours gives "in -05".
    auto sign = [&]
    {
        if (signPending)
            out += '-';
        signPending = false;
    };
    for (const char* p = pattern; *p != '\0'; ++p)
    {
        // A lone percent sign at the end of the pattern is copied as plain text.
        if (*p != '%' || p[1] == '\0')
        {
            out += *p;
            continue;
        }
        ++p;
        switch (*p)
        {
        case 'D':
            sign();
            out += std::to_string(magnitude / kMsPerDay);
            break;
        case 'H':
            sign();
            // Whole days are cut off even when the pattern has no %D, so 25 hours print as "01".
            AppendTwoDigits(out, magnitude % kMsPerDay / 3'600'000);
            break;
        case 'M':
            sign();
            AppendTwoDigits(out, magnitude % 3'600'000 / 60'000);
            break;
        case 'S':
            sign();
            AppendTwoDigits(out, magnitude % 60'000 / 1000);
            break;
        case '%':
            out += '%';
            break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return out;
}
