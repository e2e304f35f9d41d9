// The lenient date-and-time reader. It reads the end times of item pages and
// the official time page (after the caller has cut the zone name off) and
// what a user types; everything else is invalid.
//
//   text     = ws* [weekday wdsep] date [[","] ws+ time] ws*
//   weekday  = English day name, full or abbreviated ("Sun", "Tues",
//              "Thurs", "Sunday"), with an optional "."; the day it names is
//              not checked against the date
//   wdsep    = "," ws* | ws+
//   date     = month dsep day dsep year          Jun-14-09, June 14, 2009
//            | day dsep month dsep year          14-Jun-09, 14 Jun 2009
//            | year4 dsep month dsep day         2009-Jun-14
//            | year4 nsep num nsep num           2009-06-14 (always Y-M-D)
//            | num nsep num nsep num             6/14/2009, 14.06.09
//   month    = English month name, full or three letters, or "Sept"
//   dsep     = ws* ["-" | "/" | "." | ","] ws*, at least one character
//   nsep     = "/" | "-" | "."  (the same character both times, no spaces)
//   day      = 1-2 digits;  num = 1-2 digits, or 2 or 4 for the year
//   year     = 2 or 4 digits; 00-29 are 2000-2029, 30-99 are 1930-1999
//   time     = hour ":" mm [":" ss] [ws* ampm]
//   hour     = 1-2 digits: 0-23, or 1-12 with ampm (12 AM is midnight)
//   mm, ss   = 2 digits each, 0-59
//   ampm     = "AM" | "PM" | "A.M" ["."] | "P.M" ["."], any case
//   ws       = space, tab, line break or the non-breaking space 0xA0
//
// Names are matched without regard to case. An all-numeric date that does
// not start with a four-digit year takes the order of the day, month and year
// from the date format of the current LC_TIME locale (nl_langinfo(D_FMT)):
// month first for en_US and the C locale, day first for en_GB and en_AU. A
// date without a time is midnight; a time without seconds has 0 seconds.

#include "AsciiText.h"
#include "DateTime.h"

#include <array>
#include <langinfo.h>

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           static_cast<unsigned char>(c) == 0xA0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// 1-12, or 0 when the word is no month name.
int MonthFromName(std::string_view word)
{
    static constexpr std::array<std::string_view, 12> kNames = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (EqualsNoCase(word, kNames[i]) || EqualsNoCase(word, kNames[i].substr(0, 3)))
            return static_cast<int>(i) + 1;
    return EqualsNoCase(word, "sept") ? 9 : 0;
}

bool IsWeekdayName(std::string_view word)
{
    static constexpr std::array<std::string_view, 7> kNames = {
        "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    for (std::string_view name : kNames)
        if (EqualsNoCase(word, name) || EqualsNoCase(word, name.substr(0, 3)))
            return true;
    return EqualsNoCase(word, "tues") || EqualsNoCase(word, "thur") || EqualsNoCase(word, "thurs");
}

enum class DateOrder
{
    MonthDayYear,
    DayMonthYear,
    YearMonthDay
};

// The order of the first day, month and year conversions of the locale's
// date format.
DateOrder LocaleDateOrder()
{
    const char* format = nl_langinfo(D_FMT);
    if (format == nullptr)
        return DateOrder::MonthDayYear;
    std::string_view f(format);
    for (std::size_t i = 0; i < f.size(); ++i)
    {
        if (f[i] != '%')
            continue;
        ++i;
        // Flags, widths and the E and O modifiers.
        while (i < f.size() && (f[i] == '-' || f[i] == '_' || f[i] == '0' || f[i] == '^' ||
                                f[i] == '#' || f[i] == 'E' || f[i] == 'O' || IsDigit(f[i])))
            ++i;
        if (i >= f.size())
            break;
        switch (f[i])
        {
        case 'd':
        case 'e':
            return DateOrder::DayMonthYear;
        case 'm':
        case 'b':
        case 'B':
        case 'h':
        case 'D':
            return DateOrder::MonthDayYear;
        case 'y':
        case 'Y':
        case 'C':
        case 'G':
        case 'g':
        case 'F':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

int ExpandYear(int year, int digits)
{
    if (digits != 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// A cursor over the text; nothing is read past its end.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    std::size_t Pos() const { return m_pos; }
    void Rewind(std::size_t pos) { m_pos = pos; }

    std::size_t SkipSpaces()
    {
        const std::size_t start = m_pos;
        while (!AtEnd() && IsSpace(m_text[m_pos]))
            ++m_pos;
        return m_pos - start;
    }

    bool Consume(char c)
    {
        if (AtEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    std::string_view Word()
    {
        const std::size_t start = m_pos;
        while (!AtEnd() && IsLetter(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    // The whole run of digits; false (and nothing read) when there is none or
    // more than four.
    bool Number(int& value, int& digits)
    {
        const std::size_t start = m_pos;
        value = 0;
        while (!AtEnd() && IsDigit(m_text[m_pos]) && m_pos - start < 5)
            value = value * 10 + (m_text[m_pos++] - '0');
        digits = static_cast<int>(m_pos - start);
        if (digits == 0 || digits > 4)
        {
            m_pos = start;
            return false;
        }
        return true;
    }

    // A run of digits of one of the given lengths.
    bool Number(int& value, int minDigits, int maxDigits)
    {
        int digits = 0;
        const std::size_t start = m_pos;
        if (!Number(value, digits) || digits < minDigits || digits > maxDigits)
        {
            m_pos = start;
            return false;
        }
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

struct Fields
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Between the parts of a date with a month name.
bool DateSeparator(Reader& r)
{
    const std::size_t start = r.Pos();
    r.SkipSpaces();
    const char c = r.Peek();
    if (c == '-' || c == '/' || c == '.' || c == ',')
        r.Consume(c);
    r.SkipSpaces();
    return r.Pos() > start;
}

bool Year(Reader& r, int& year)
{
    int digits = 0;
    if (!r.Number(year, digits) || (digits != 2 && digits != 4))
        return false;
    year = ExpandYear(year, digits);
    return true;
}

bool MonthName(Reader& r, int& month)
{
    month = MonthFromName(r.Word());
    return month != 0;
}

bool NamedDate(Reader& r, Fields& f)
{
    if (IsLetter(r.Peek()))
        return MonthName(r, f.month) && DateSeparator(r) && r.Number(f.day, 1, 2) &&
               DateSeparator(r) && Year(r, f.year);
    int first = 0;
    int digits = 0;
    if (!r.Number(first, digits) || !DateSeparator(r) || !MonthName(r, f.month) ||
        !DateSeparator(r))
        return false;
    if (digits == 4)
    {
        f.year = first;
        return r.Number(f.day, 1, 2);
    }
    if (digits > 2)
        return false;
    f.day = first;
    return Year(r, f.year);
}

bool NumericDate(Reader& r, Fields& f)
{
    int first = 0;
    int firstDigits = 0;
    if (!r.Number(first, firstDigits))
        return false;
    const char separator = r.Peek();
    if (separator != '/' && separator != '-' && separator != '.')
        return false;
    r.Consume(separator);
    int second = 0;
    int third = 0;
    int thirdDigits = 0;
    if (!r.Number(second, 1, 2) || !r.Consume(separator) || !r.Number(third, thirdDigits))
        return false;

    DateOrder order = firstDigits == 4 ? DateOrder::YearMonthDay : LocaleDateOrder();
    const bool yearFirst = order == DateOrder::YearMonthDay;
    const int yearDigits = yearFirst ? firstDigits : thirdDigits;
    const int dayDigits = yearFirst ? thirdDigits : firstDigits;
    if ((yearDigits != 2 && yearDigits != 4) || dayDigits > 2)
        return false;
    const int year = ExpandYear(yearFirst ? first : third, yearDigits);
    switch (order)
    {
    case DateOrder::MonthDayYear:
        f = {year, first, second};
        break;
    case DateOrder::DayMonthYear:
        f = {year, second, first};
        break;
    case DateOrder::YearMonthDay:
        f = {year, second, third};
        break;
    }
    return true;
}

bool Date(Reader& r, Fields& f)
{
    const std::size_t start = r.Pos();
    if (NamedDate(r, f))
        return true;
    r.Rewind(start);
    return NumericDate(r, f);
}

// "AM", "PM", "A.M.", "P.M." (last dot optional) in any case; 0 when there is none, else 'a' or
// 'p'.
char Meridiem(Reader& r)
{
    const std::size_t start = r.Pos();
    const std::string_view word = r.Word();
    if (EqualsNoCase(word, "am") || EqualsNoCase(word, "pm"))
        return AsciiLower(word[0]);
    if ((EqualsNoCase(word, "a") || EqualsNoCase(word, "p")) && r.Consume('.') &&
        EqualsNoCase(r.Word(), "m"))
    {
        r.Consume('.');
        return AsciiLower(word[0]);
    }
    r.Rewind(start);
    return 0;
}

bool Time(Reader& r, Fields& f)
{
    if (!r.Number(f.hour, 1, 2) || !r.Consume(':') || !r.Number(f.minute, 2, 2))
        return false;
    f.second = 0;
    if (r.Consume(':') && !r.Number(f.second, 2, 2))
        return false;
    const std::size_t beforeMeridiem = r.Pos();
    r.SkipSpaces();
    const char meridiem = Meridiem(r);
    if (meridiem == 0)
    {
        r.Rewind(beforeMeridiem);
        return f.hour <= 23;
    }
    if (f.hour < 1 || f.hour > 12)
        return false;
    f.hour = f.hour % 12 + (meridiem == 'p' ? 12 : 0);
    return true;
}

bool Text(Reader& r, Fields& f)
{
    r.SkipSpaces();
    const std::size_t start = r.Pos();
    if (IsWeekdayName(r.Word()))
    {
        r.Consume('.');
        const bool comma = r.Consume(',');
        if (r.SkipSpaces() == 0 && !comma)
            return false;
    }
    else
    {
        r.Rewind(start);
    }
    if (!Date(r, f))
        return false;
    const bool comma = r.Consume(',');
    const std::size_t spaces = r.SkipSpaces();
    if (r.AtEnd())
        return !comma;
    if (spaces == 0 || !Time(r, f))
        return false;
    r.SkipSpaces();
    return r.AtEnd();
}

} // namespace

bool DateTime::ParseDateTime(std::string_view text)
{
    Reader reader(text);
    Fields f;
    if (!Text(reader, f))
    {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    return SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}
