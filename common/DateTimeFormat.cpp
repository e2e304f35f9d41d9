/*
 * Expands strftime-style patterns into text for a DateTime. Format splits the value into parts
 * once, then walks the pattern, copying plain characters and handing each conversion letter to
 * AppendConversion, which appends to the same output string. A '#' after the percent sign travels
 * along as the alternate flag: it drops leading zeros from numbers such as the day or hour and
 * picks the long date for c and x.
 */
#include "DateTime.h"

#include <cstdio>

// The names are English whatever the user's locale: the site's texts and the
// program's own pictures are English, so strftime and the C library's locale
// are not used.
namespace
{

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

void AppendNumber(std::string& out, int value, int width, bool dropZeros)
{
    char buffer[16];
    // The '*' takes the field width from the argument, so 7 with width 2 gives "07"; width 1 pads
    // nothing and gives "7".
    std::snprintf(buffer, sizeof buffer, "%0*d", dropZeros ? 1 : width, value);
    out += buffer;
}

void AppendAbbreviation(std::string& out, const char* name)
{
    // Relies on every name in the tables having at least three letters; "May" is the shortest.
    out.append(name, 3);
}

// Appends one conversion; false when the letter is not one this formatter knows.
bool AppendConversion(std::string& out, char letter, bool alternate, const DateTime::Parts& p)
{
    const int weekday = p.dayOfWeek - 1; // 0 = Sunday
    // January 1 becomes 0, which the week formulas below count from.
    const int yearDay = p.dayOfYear - 1;
    switch (letter)
    {
    case 'a':
        AppendAbbreviation(out, kDayNames[weekday]);
        break;
    case 'A':
        out += kDayNames[weekday];
        break;
    case 'b':
        AppendAbbreviation(out, kMonthNames[p.month - 1]);
        break;
    case 'B':
        out += kMonthNames[p.month - 1];
        break;
    case 'c':
        // Short form "06/14/09 19:30:00"; with '#' the long form
        // "Sunday, June 14, 2009 19:30:00".
        AppendConversion(out, 'x', alternate, p);
        out += ' ';
        AppendConversion(out, 'X', alternate, p);
        break;
    case 'd':
        AppendNumber(out, p.day, 2, alternate);
        break;
    case 'H':
        AppendNumber(out, p.hour, 2, alternate);
        break;
    case 'I':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        AppendNumber(out, p.hour % 12 == 0 ? 12 : p.hour % 12, 2, alternate);
        break;
    case 'j':
        AppendNumber(out, p.dayOfYear, 3, alternate);
        break;
    case 'm':
        AppendNumber(out, p.month, 2, alternate);
        break;
    case 'M':
        AppendNumber(out, p.minute, 2, alternate);
        break;
    case 'p':
        out += p.hour < 12 ? "AM" : "PM";
        break;
    case 'S':
        AppendNumber(out, p.second, 2, alternate);
        break;
    case 'U':
        // Counts the Sundays up to this day, so days before the first Sunday are in week 0. June
        // 14, 2009 is a Sunday with yearDay 164: (164 + 7 - 0) / 7 = 24.
        AppendNumber(out, (yearDay + 7 - weekday) / 7, 2, alternate);
        break;
    case 'W':
        // The same count with weeks starting on Monday: (weekday + 6) % 7 makes Monday 0 and
        // Sunday 6. June 14, 2009 gives (164 + 7 - 6) / 7 = 23.
        AppendNumber(out, (yearDay + 7 - (weekday + 6) % 7) / 7, 2, alternate);
        break;
    case 'w':
        AppendNumber(out, weekday, 1, false);
        break;
    case 'x':
        if (alternate)
        {
            out += kDayNames[weekday];
            out += ", ";
            out += kMonthNames[p.month - 1];
            out += ' ';
            AppendNumber(out, p.day, 1, true);
            out += ", ";
            AppendNumber(out, p.year, 4, false);
        }
        else
        {
            AppendNumber(out, p.month, 2, false);
            out += '/';
            AppendNumber(out, p.day, 2, false);
            out += '/';
            AppendNumber(out, p.year % 100, 2, false);
        }
        break;
    case 'X':
        AppendNumber(out, p.hour, 2, false);
        out += ':';
        AppendNumber(out, p.minute, 2, false);
        out += ':';
        AppendNumber(out, p.second, 2, false);
        break;
    case 'y':
        AppendNumber(out, p.year % 100, 2, alternate);
        break;
    case 'Y':
        AppendNumber(out, p.year, 4, false);
        break;
    case '%':
        out += '%';
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

std::string DateTime::Format(const char* pattern) const
{
    std::string out;
    Parts parts;
    if (pattern == nullptr || !GetParts(parts))
        return out;
    for (const char* p = pattern; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            out += *p;
            continue;
        }
        // Remembers the percent sign, because p moves on to a '#' and an unknown conversion must
        // be copied with both.
        const char* start = p;
        const bool alternate = p[1] == '#';
        if (alternate)
            ++p;
        // The terminator is tested first, so AppendConversion gets a real letter. It appends
        // nothing before it returns false, so no partial output precedes the copied text.
        if (p[1] == '\0' || !AppendConversion(out, p[1], alternate, parts))
        {
            // Unknown or cut-off conversions stay as they were written.
            out.append(start, p + 1);
            // Stepping on from here would carry p past the terminator.
            if (p[1] == '\0')
                break;
            out += p[1];
        }
        ++p;
    }
    return out;
}
