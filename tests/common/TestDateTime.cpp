/*
 * Checks calendar times, the spans between them and the clock that supplies the current time.
 * Tables of plain calendar parts are turned into DateTime values, sent through arithmetic,
 * comparison, formatting or a time zone, and compared part by part with the expected row. Many
 * rows sit at the edges: the first and last permitted year, leap days, and the days around
 * 1899-12-30, where the stored number changes sign. The clock tests share one process-wide clock,
 * so their fixture puts it back on system time after each test.
 */
#include "CClock.h"
#include "CScopedTimeZone.h"
#include "DateTime.h"
#include "DateTimeSpan.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace
{

// Unchecked parts in the order of the DateTime constructor, so a row can also hold values that
// DateTime must turn down, such as month 13.
struct Ymdhms
{
    int year, month, day, hour, minute, second;
};

// Labels failures with the parts as given, so it works for invalid rows too. The longest row here,
// with year 10000, needs 20 characters of the buffer.
std::string Describe(const Ymdhms& t)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

// The ASSERT leaves only this helper, not the calling test: a value that is not valid skips the
// six part checks and the caller goes on with its next row. The trace names the row in each
// failure message.
void ExpectParts(const DateTime& dt, const Ymdhms& t)
{
    SCOPED_TRACE(Describe(t));
    ASSERT_TRUE(dt.IsValid());
    EXPECT_EQ(dt.GetYear(), t.year);
    EXPECT_EQ(dt.GetMonth(), t.month);
    EXPECT_EQ(dt.GetDay(), t.day);
    EXPECT_EQ(dt.GetHour(), t.hour);
    EXPECT_EQ(dt.GetMinute(), t.minute);
    EXPECT_EQ(dt.GetSecond(), t.second);
}

DateTime Make(const Ymdhms& t)
{
    return DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Works on a copy, so a test can derive an invalid and a null value from the same good one without
// disturbing it.
DateTime WithStatus(DateTime dt, DateTime::Status status)
{
    dt.SetStatus(status);
    return dt;
}

DateTimeSpan WithStatus(DateTimeSpan span, DateTimeSpan::Status status)
{
    span.SetStatus(status);
    return span;
}

// A POSIX rule that needs no zone database: eight hours behind UTC, with daylight time from the
// second Sunday of March to the first Sunday of November. June times are therefore seven hours
// behind, December times eight.
constexpr const char* kPacific = "PST8PDT,M3.2.0,M11.1.0";

} // namespace

// ---------------------------------------------------------------- parts

TEST(DateTimeParts, ConstructedValuesGiveTheirPartsBack)
{
    struct Case
    {
        Ymdhms t;
        int dayOfWeek;
        int dayOfYear;
    };
    // Days of the week run from 1 for Sunday to 7 for Saturday, and days of the year start at 1.
    // June 14, 2009 is 31+28+31+30+31+14 = 165. The two rows for 1899-12-29 must give the same day
    // whatever their hour, and the years 100 and 9999 are the ends of the calendar.
    const Case cases[] = {
        {{2009, 6, 14, 19, 30, 0}, 1, 165},   {{2009, 6, 15, 0, 0, 0}, 2, 166},
        {{2000, 1, 1, 0, 0, 0}, 7, 1},        {{2000, 2, 29, 23, 59, 59}, 3, 60},
        {{2000, 12, 31, 12, 0, 0}, 1, 366},   {{1900, 2, 28, 1, 2, 3}, 4, 59},
        {{1900, 3, 1, 0, 0, 0}, 5, 60},       {{1899, 12, 30, 0, 0, 0}, 7, 364},
        {{1899, 12, 29, 6, 0, 0}, 6, 363},    {{1899, 12, 29, 18, 0, 0}, 6, 363},
        {{1800, 1, 1, 0, 0, 1}, 4, 1},        {{100, 1, 1, 0, 0, 0}, 6, 1},
        {{9999, 12, 31, 23, 59, 59}, 6, 365}, {{2010, 12, 15, 7, 42, 16}, 4, 349},
    };
    for (const Case& c : cases)
    {
        const DateTime dt = Make(c.t);
        ExpectParts(dt, c.t);
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek) << Describe(c.t);
        EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear) << Describe(c.t);
    }
}

TEST(DateTimeParts, OutOfRangePartsMakeTheValueInvalid)
{
    // Each row has exactly one part out of range. Nothing carries over: 24:00:00 is not midnight
    // of the next day, and February 29 is refused in 2009 and in 1900.
    const Ymdhms cases[] = {
        {99, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0},  {2009, 0, 1, 0, 0, 0},
        {2009, 13, 1, 0, 0, 0},  {2009, 6, 0, 0, 0, 0},   {2009, 6, 31, 0, 0, 0},
        {2009, 2, 29, 0, 0, 0},  {1900, 2, 29, 0, 0, 0},  {2009, 1, 32, 0, 0, 0},
        {2009, 6, 14, 24, 0, 0}, {2009, 6, 14, -1, 0, 0}, {2009, 6, 14, 0, 60, 0},
        {2009, 6, 14, 0, -1, 0}, {2009, 6, 14, 0, 0, 60}, {2009, 6, 14, 0, 0, -1},
    };
    for (const Ymdhms& t : cases)
    {
        SCOPED_TRACE(Describe(t));
        const DateTime dt = Make(t);
        EXPECT_EQ(dt.GetStatus(), DateTime::invalid);
        // No real part can be -1, so it serves as the answer of every getter when there is no
        // date.
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetMonth(), -1);
        EXPECT_EQ(dt.GetDay(), -1);
        EXPECT_EQ(dt.GetHour(), -1);
        EXPECT_EQ(dt.GetMinute(), -1);
        EXPECT_EQ(dt.GetSecond(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        EXPECT_EQ(dt.GetDayOfYear(), -1);
    }
}

TEST(DateTimeParts, SetDateTimeRevalidatesAndInvalidates)
{
    DateTime dt;
    // Starting from null shows that a successful set also restores the valid status.
    dt.SetStatus(DateTime::null);
    EXPECT_TRUE(dt.SetDateTime(2009, 6, 14, 19, 30, 0));
    ExpectParts(dt, {2009, 6, 14, 19, 30, 0});
    // A failed set does not keep the earlier good date; the value itself becomes invalid.
    EXPECT_FALSE(dt.SetDateTime(2009, 2, 30, 0, 0, 0));
    EXPECT_EQ(dt.GetStatus(), DateTime::invalid);
}

TEST(DateTimeParts, NullAndRawOutOfRangeValuesHaveNoParts)
{
    EXPECT_EQ(WithStatus(DateTime(2009, 6, 14, 0, 0, 0), DateTime::null).GetYear(), -1);
    // The raw number can lie outside the calendar: 3e6 is past 9999-12-31, which is 2958465, and
    // -7e5 is before 100-01-01, which is -657434. The getters have to notice this from the number,
    // with no status set by the test.
    EXPECT_EQ(DateTime(3e6).GetYear(), -1);
    EXPECT_EQ(DateTime(-7e5).GetDay(), -1);
    EXPECT_EQ(DateTime(std::nan("")).GetHour(), -1);
    DateTime::Parts parts;
    // 1e300 fits no integer type, so converting it to a day count before checking its range would
    // be undefined behavior.
    EXPECT_FALSE(DateTime(1e300).GetParts(parts));
}

TEST(DateTimeParts, LeapYears)
{
    struct Case
    {
        int year;
        bool leap;
    };
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 and 2400 divide
    // by 400 and are leap years.
    const Case cases[] = {{1900, false}, {2000, true},  {2004, true},
                          {2009, false}, {2100, false}, {2400, true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2009, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2009, 12), 31);
    // A month outside 1-12 has 0 days, so no day number can be in range for it.
    EXPECT_EQ(DateTime::DaysInMonth(2009, 0), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2009, 13), 0);
}

// ---------------------------------------------------------------- OLE numbers

TEST(DateTimeOle, PartsMapToTheOleNumber)
{
    struct Case
    {
        Ymdhms t;
        double ole;
    };
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, which counts
    // forward even when the number is negative. 19:30 is 19.5/24 = 0.8125, and 18:00 on 1899-12-29
    // is day -1 with 0.75 written after it, -1.75, not -0.25.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},    {{1899, 12, 30, 12, 0, 0}, 0.5},
        {{1899, 12, 31, 0, 0, 0}, 1.0},    {{1900, 1, 1, 0, 0, 0}, 2.0},
        {{2000, 1, 1, 0, 0, 0}, 36526.0},  {{2009, 6, 14, 19, 30, 0}, 39978.8125},
        {{1899, 12, 29, 0, 0, 0}, -1.0},   {{1899, 12, 29, 6, 0, 0}, -1.25},
        {{1899, 12, 29, 18, 0, 0}, -1.75}, {{1899, 12, 28, 12, 0, 0}, -2.5},
        {{100, 1, 1, 0, 0, 0}, -657434.0}, {{1800, 1, 1, 6, 0, 0}, -36522.25},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(Make(c.t).m_dt, c.ole) << Describe(c.t);
        ExpectParts(DateTime(c.ole), c.t);
    }
}

TEST(DateTimeOle, NegativeFractionBetweenMinusOneAndZeroIsTheFirstDay)
{
    // The whole part is zero, so the fraction is a time of 1899-12-30.
    ExpectParts(DateTime(-0.5), {1899, 12, 30, 12, 0, 0});
    // Equality compares the moments, not the raw numbers, so two different doubles can be equal.
    EXPECT_EQ(DateTime(-0.5), DateTime(0.5));
}

// ---------------------------------------------------------------- arithmetic

TEST(DateTimeArithmetic, AddingAndSubtractingSpans)
{
    struct Case
    {
        Ymdhms start;
        DateTimeSpan span;
        Ymdhms expected;
    };
    // Around day 0 plain addition of doubles goes wrong. 03:00 on 1899-12-30 is 0.125; taking 0.25
    // from it gives -0.125, which reads as 03:00 of the same day, while the right answer, 21:00
    // the day before, is stored as -1.875.
    const Case cases[] = {
        {{2009, 6, 14, 19, 30, 0}, DateTimeSpan(0, -3, 0, 0), {2009, 6, 14, 16, 30, 0}},
        {{2009, 6, 14, 19, 30, 0}, DateTimeSpan(0, 5, 0, 0), {2009, 6, 15, 0, 30, 0}},
        {{2009, 6, 14, 19, 30, 0}, DateTimeSpan(0, 0, 0, 1), {2009, 6, 14, 19, 30, 1}},
        {{2009, 6, 14, 23, 59, 59}, DateTimeSpan(0, 0, 0, 1), {2009, 6, 15, 0, 0, 0}},
        {{2008, 2, 28, 12, 0, 0}, DateTimeSpan(1, 0, 0, 0), {2008, 2, 29, 12, 0, 0}},
        {{2009, 2, 28, 12, 0, 0}, DateTimeSpan(1, 0, 0, 0), {2009, 3, 1, 12, 0, 0}},
        {{2009, 12, 31, 23, 0, 0}, DateTimeSpan(0, 1, 0, 0), {2010, 1, 1, 0, 0, 0}},
        {{2010, 12, 15, 7, 42, 16}, DateTimeSpan(0, -7, -42, -17), {2010, 12, 14, 23, 59, 59}},
        // Across day 0 of the OLE scale, where the raw numbers change direction.
        {{1899, 12, 30, 3, 0, 0}, DateTimeSpan(0, -6, 0, 0), {1899, 12, 29, 21, 0, 0}},
        {{1899, 12, 29, 21, 0, 0}, DateTimeSpan(0, 6, 0, 0), {1899, 12, 30, 3, 0, 0}},
        {{1899, 12, 29, 6, 0, 0}, DateTimeSpan(0, 12, 0, 0), {1899, 12, 29, 18, 0, 0}},
        {{1899, 12, 29, 6, 0, 0}, DateTimeSpan(-2, 0, 0, 0), {1899, 12, 27, 6, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.start));
        ExpectParts(Make(c.start) + c.span, c.expected);
        // Subtracting the negated span must agree with adding it, which covers both operators and
        // the unary minus with the same table.
        ExpectParts(Make(c.start) - -c.span, c.expected);
        DateTime moved = Make(c.start);
        moved += c.span;
        ExpectParts(moved, c.expected);
        // Undoing the step in place must return to the starting parts, also across day 0.
        moved -= c.span;
        ExpectParts(moved, c.start);
    }
}

TEST(DateTimeArithmetic, SecondBySecondStepsNeverDrift)
{
    struct Case
    {
        Ymdhms start;
        Ymdhms end;
    };
    // One day forward in whole seconds; the parts must count 0-59 with no
    // 23:59:59.9999 left behind by the doubles.
    const Case cases[] = {
        {{2009, 6, 14, 0, 0, 0}, {2009, 6, 15, 0, 0, 0}},
        {{1899, 12, 29, 12, 0, 0}, {1899, 12, 30, 12, 0, 0}},
    };
    // One second is 1/86400 of a day, which binary doubles cannot hold exactly. Added 86400 times,
    // even a tiny error could pile up enough to show the wrong second.
    const DateTimeSpan oneSecond(0, 0, 0, 1);
    for (const Case& c : cases)
    {
        DateTime dt = Make(c.start);
        int expectedSecond = c.start.second;
        // Mismatches are counted and checked once after the loop, so a broken step gives one
        // failure instead of thousands.
        int mismatches = 0;
        for (int i = 0; i < 86400; ++i)
        {
            dt += oneSecond;
            // The expected second is kept in integers, apart from the doubles under test, and goes
            // from 59 to 0.
            expectedSecond = (expectedSecond + 1) % 60;
            if (dt.GetSecond() != expectedSecond)
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << Describe(c.start);
        ExpectParts(dt, c.end);
        // Equality is stricter than the parts: a drift of a few milliseconds could leave all the
        // parts right and still fail here.
        EXPECT_EQ(dt, Make(c.end));
    }
}

TEST(DateTimeArithmetic, DifferenceIsASpan)
{
    struct Case
    {
        Ymdhms later;
        Ymdhms earlier;
        long days;
        int hours, minutes, seconds;
    };
    // All parts of a difference carry the same sign or are zero. June 14 19:30 minus June 15 19:35
    // is -1 day and -5 minutes, not -2 days plus 23:55. The rows in 1899 would be wrong if the raw
    // numbers were simply subtracted: -1.75 - (-1.25) is -0.5, yet the later time is 12 hours
    // ahead.
    const Case cases[] = {
        {{2009, 6, 15, 19, 35, 0}, {2009, 6, 14, 19, 30, 0}, 1, 0, 5, 0},
        {{2009, 6, 15, 19, 29, 59}, {2009, 6, 14, 19, 30, 0}, 0, 23, 59, 59},
        {{2009, 6, 14, 19, 30, 1}, {2009, 6, 14, 19, 30, 0}, 0, 0, 0, 1},
        {{2009, 6, 14, 19, 30, 0}, {2009, 6, 14, 19, 30, 1}, 0, 0, 0, -1},
        {{2009, 6, 14, 19, 30, 0}, {2009, 6, 15, 19, 35, 0}, -1, 0, -5, 0},
        {{2010, 3, 1, 0, 0, 0}, {2010, 2, 28, 0, 0, 1}, 0, 23, 59, 59},
        {{1899, 12, 30, 3, 0, 0}, {1899, 12, 29, 21, 0, 0}, 0, 6, 0, 0},
        {{1899, 12, 29, 18, 0, 0}, {1899, 12, 29, 6, 0, 0}, 0, 12, 0, 0},
        {{2009, 6, 14, 0, 0, 0}, {1899, 12, 30, 0, 0, 0}, 39978, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.later) + " - " + Describe(c.earlier));
        const DateTimeSpan span = Make(c.later) - Make(c.earlier);
        ASSERT_TRUE(span.IsValid());
        EXPECT_EQ(span.GetDays(), c.days);
        EXPECT_EQ(span.GetHours(), c.hours);
        EXPECT_EQ(span.GetMinutes(), c.minutes);
        EXPECT_EQ(span.GetSeconds(), c.seconds);
        // The span must lead back to the later time, so subtraction and addition cannot both be
        // wrong in different ways unnoticed.
        EXPECT_EQ(Make(c.earlier) + span, Make(c.later));
    }
}

TEST(DateTimeArithmetic, AnyOperandNotValidGivesAnInvalidResult)
{
    const DateTime good(2009, 6, 14, 19, 30, 0);
    const DateTimeSpan hour(0, 1, 0, 0);
    // Null does not carry through arithmetic: a null operand gives an invalid result, just as an
    // invalid one does.
    for (DateTime::Status status : {DateTime::invalid, DateTime::null})
    {
        SCOPED_TRACE(status);
        const DateTime bad = WithStatus(good, status);
        EXPECT_EQ((bad - good).GetStatus(), DateTimeSpan::invalid);
        EXPECT_EQ((good - bad).GetStatus(), DateTimeSpan::invalid);
        EXPECT_EQ((bad + hour).GetStatus(), DateTime::invalid);
        EXPECT_EQ((bad - hour).GetStatus(), DateTime::invalid);
    }
    for (DateTimeSpan::Status status : {DateTimeSpan::invalid, DateTimeSpan::null})
    {
        SCOPED_TRACE(status);
        const DateTimeSpan bad = WithStatus(hour, status);
        EXPECT_EQ((good + bad).GetStatus(), DateTime::invalid);
        EXPECT_EQ((good - bad).GetStatus(), DateTime::invalid);
        EXPECT_EQ((hour + bad).GetStatus(), DateTimeSpan::invalid);
        EXPECT_EQ((bad - hour).GetStatus(), DateTimeSpan::invalid);
        EXPECT_EQ((-bad).GetStatus(), DateTimeSpan::invalid);
    }
}

TEST(DateTimeArithmetic, ResultsOutsideTheCalendarAreInvalid)
{
    // One second past either end of the calendar is enough to make the result invalid.
    EXPECT_EQ((DateTime(9999, 12, 31, 23, 59, 59) + DateTimeSpan(0, 0, 0, 1)).GetStatus(),
              DateTime::invalid);
    EXPECT_EQ((DateTime(100, 1, 1, 0, 0, 0) - DateTimeSpan(0, 0, 0, 1)).GetStatus(),
              DateTime::invalid);
    // A span may hold any double, so the sum has to be checked. NaN needs care because each
    // ordered comparison with it is false, and a test of the form "below the minimum or above the
    // maximum" would let it through.
    EXPECT_EQ((DateTime(2009, 6, 14, 0, 0, 0) + DateTimeSpan(1e300)).GetStatus(),
              DateTime::invalid);
    EXPECT_EQ((DateTime(2009, 6, 14, 0, 0, 0) + DateTimeSpan(std::nan(""))).GetStatus(),
              DateTime::invalid);
    // The difference itself would be an ordinary number; the result is invalid because 1e9 is no
    // date.
    EXPECT_EQ((DateTime(1e9) - DateTime(2009, 6, 14, 0, 0, 0)).GetStatus(), DateTimeSpan::invalid);
}

// ---------------------------------------------------------------- comparison

TEST(DateTimeCompare, OrdersPointsInTime)
{
    // In time order; before day 0 the raw numbers do not sort this way.
    const DateTime ordered[] = {
        DateTime(100, 1, 1, 0, 0, 0),
        DateTime(1899, 12, 28, 23, 0, 0),
        DateTime(-1.0),
        DateTime(-1.25),
        DateTime(-1.75),
        DateTime(0.0),
        DateTime(0.25),
        DateTime(2009, 6, 14, 19, 30, 0),
        DateTime(2009, 6, 14, 19, 30, 1),
        DateTime(9999, 12, 31, 23, 59, 59),
    };
    const std::size_t n = std::size(ordered);
    // Each pair is compared in both orders and each value with itself. The rows -1.0, -1.25 and
    // -1.75 are midnight, 06:00 and 18:00 of one day, so they rise in time while the numbers fall.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
        {
            SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
            EXPECT_EQ(ordered[i] > ordered[j], i > j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] != ordered[j], i != j);
        }
}

TEST(DateTimeCompare, EqualityTakesTheStatusAndTheMillisecond)
{
    const DateTime a(2009, 6, 14, 19, 30, 0);
    EXPECT_NE(a, WithStatus(a, DateTime::invalid));
    EXPECT_NE(a, WithStatus(a, DateTime::null));
    // The same instant reached by arithmetic compares equal to the parts.
    EXPECT_EQ(DateTime(2009, 6, 14, 0, 0, 0) + DateTimeSpan(0, 19, 30, 0), a);
    // 1e-10 of a day is under 9 microseconds and is ignored, while the two milliseconds in the
    // next check make the values differ.
    EXPECT_EQ(DateTime(a.m_dt + 1e-10), a);
    EXPECT_NE(DateTime(a.m_dt + 2.0 / 86400000.0), a);
}

// ---------------------------------------------------------------- spans

TEST(DateTimeSpanParts, PartsOfSpans)
{
    struct Case
    {
        double days;
        long d;
        int h, m, s;
        double totalSeconds;
    };
    // A span is first freed of the tiny error of the doubles and then cut toward zero. One minute
    // less 1e-12 of a day is about 86 nanoseconds short; cutting it directly would give 59 seconds
    // instead of one minute. A real fraction stays in the total: 1.5 seconds has the part 1 but
    // the total 1.5.
    const Case cases[] = {
        {0.0, 0, 0, 0, 0, 0.0},
        {1.0, 1, 0, 0, 0, 86400.0},
        {1.5, 1, 12, 0, 0, 129600.0},
        {0.125, 0, 3, 0, 0, 10800.0},
        {1.0 - 1.0 / 86400.0, 0, 23, 59, 59, 86399.0},
        {59.0 / 86400.0, 0, 0, 0, 59, 59.0},
        // A hair short of whole seconds, as subtraction of doubles leaves them.
        {60.0 / 86400.0 - 1e-12, 0, 0, 1, 0, 60.0},
        {1.0 - 1e-11, 1, 0, 0, 0, 86400.0},
        {(86400.0 + 300.0) / 86400.0 - 1e-13, 1, 0, 5, 0, 86700.0},
        {-0.125, 0, -3, 0, 0, -10800.0},
        {-(1.0 - 1.0 / 86400.0), 0, -23, -59, -59, -86399.0},
        {-1.5 - 1.0 / 86400.0, -1, -12, 0, -1, -129601.0},
        {-(60.0 / 86400.0) + 1e-12, 0, 0, -1, 0, -60.0},
        {1.5 / 86400.0, 0, 0, 0, 1, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.days);
        const DateTimeSpan span(c.days);
        EXPECT_EQ(span.GetDays(), c.d);
        EXPECT_EQ(span.GetHours(), c.h);
        EXPECT_EQ(span.GetMinutes(), c.m);
        EXPECT_EQ(span.GetSeconds(), c.s);
        // The comparison is exact, so the total must be freed of that error as well, not only the
        // parts.
        EXPECT_EQ(span.GetTotalSeconds(), c.totalSeconds);
        const DateTimeSpan::Parts parts = span.GetParts();
        EXPECT_EQ(parts.days, c.d);
        EXPECT_EQ(parts.hours, c.h);
        EXPECT_EQ(parts.minutes, c.m);
        EXPECT_EQ(parts.seconds, c.s);
    }
}

TEST(DateTimeSpanParts, DifferencesOfWholeSecondsSplitExactly)
{
    // Every split of differences between whole-second times must add up to
    // the number of seconds, whatever error the doubles carry.
    const DateTime base(2009, 6, 14, 19, 30, 0);
    int mismatches = 0;
    // The range reaches more than two days to each side of zero. The step 7 shares no factor with
    // 60, so the seconds part takes all its values.
    for (int n = -200000; n <= 200000; n += 7)
    {
        const DateTime later = base + DateTimeSpan(0, 0, 0, n);
        const DateTimeSpan span = later - base;
        const long total = span.GetDays() * 86400L + span.GetHours() * 3600L +
                           span.GetMinutes() * 60L + span.GetSeconds();
        // The sum alone would accept 59 seconds split as one minute and -1 second, so the signs
        // are checked too.
        const bool sameSign =
            n >= 0 ? (span.GetHours() >= 0 && span.GetMinutes() >= 0 && span.GetSeconds() >= 0)
                   : (span.GetHours() <= 0 && span.GetMinutes() <= 0 && span.GetSeconds() <= 0);
        if (total != n || !sameSign || span.GetTotalSeconds() != n || span.GetSeconds() > 59 ||
            span.GetSeconds() < -59)
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DateTimeSpanParts, BuiltFromParts)
{
    struct Case
    {
        long d;
        int h, m, s;
        double totalSeconds;
    };
    // Unlike the parts of a date, those of a span may exceed their usual range and are simply
    // added up: 25 hours are 90000 seconds, and -1 day with -5 minutes is -86400 - 300 = -86700.
    const Case cases[] = {
        {0, 0, 0, 0, 0.0},       {1, 2, 3, 4, 93784.0},    {0, 25, 0, 0, 90000.0},
        {0, -3, 0, 0, -10800.0}, {-1, 0, -5, 0, -86700.0}, {0, 0, 90, 0, 5400.0},
    };
    for (const Case& c : cases)
    {
        const DateTimeSpan span(c.d, c.h, c.m, c.s);
        EXPECT_TRUE(span.IsValid());
        EXPECT_EQ(span.GetTotalSeconds(), c.totalSeconds) << c.totalSeconds;
        DateTimeSpan set;
        // Begins as invalid to show that SetSpan makes the span valid again.
        set.SetStatus(DateTimeSpan::invalid);
        set.SetSpan(c.d, c.h, c.m, c.s);
        EXPECT_TRUE(set.IsValid());
        EXPECT_EQ(set, span);
    }
    EXPECT_DOUBLE_EQ(DateTimeSpan(1, 12, 0, 0).GetTotalDays(), 1.5);
}

TEST(DateTimeSpanParts, ArithmeticAndComparison)
{
    const DateTimeSpan hour(0, 1, 0, 0);
    const DateTimeSpan minute(0, 0, 1, 0);
    EXPECT_EQ((hour + minute).GetTotalSeconds(), 3660.0);
    EXPECT_EQ((hour - minute).GetTotalSeconds(), 3540.0);
    EXPECT_EQ((-hour).GetTotalSeconds(), -3600.0);
    DateTimeSpan s = hour;
    s += minute;
    s -= hour;
    EXPECT_EQ(s.GetTotalSeconds(), 60.0);
    EXPECT_LT(minute, hour);
    EXPECT_GT(hour, minute);
    EXPECT_LE(minute, minute);
    EXPECT_GE(-minute, -hour);
    EXPECT_NE(hour, minute);
}

TEST(DateTimeSpanFormat, Pictures)
{
    struct Case
    {
        DateTimeSpan span;
        const char* pattern;
        const char* expected;
    };
    // The sign is written once, before the first number that is printed, so -1 day -2 hours gives
    // "-1 02:00". Days are left out when the picture has no %D: 2 days 23:59:59 prints as 23:59:59
    // and is not turned into 71 hours. An unknown code and a lone percent sign at the end stay as
    // they are.
    const Case cases[] = {
        {DateTimeSpan(0, 1, 2, 3), "%H:%M:%S", "01:02:03"},
        {DateTimeSpan(2, 23, 59, 59), "%H:%M:%S", "23:59:59"},
        {DateTimeSpan(2, 23, 59, 59), "%D days %H:%M:%S", "2 days 23:59:59"},
        {DateTimeSpan(0, 0, 0, 3), "%H:%M:%S", "00:00:03"},
        {DateTimeSpan(0, 0, 0, -3), "%H:%M:%S", "-00:00:03"},
        {DateTimeSpan(-1, -2, 0, 0), "left: %D %H:%M", "left: -1 02:00"},
        {DateTimeSpan(1.0 - 1e-11), "%D %H:%M:%S", "1 00:00:00"},
        {DateTimeSpan(0, 0, 5, 0), "100%% %M%q%", "100% 05%q%"},
        {DateTimeSpan(123, 0, 0, 0), "%D", "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.Format(c.pattern), c.expected) << c.pattern;
    // Without a picture the span is written as hours, minutes and seconds.
    EXPECT_EQ(DateTimeSpan(0, 1, 2, 3).Format(), "01:02:03");
    EXPECT_EQ(WithStatus(DateTimeSpan(0, 1, 2, 3), DateTimeSpan::invalid).Format(), "");
    EXPECT_EQ(WithStatus(DateTimeSpan(0, 1, 2, 3), DateTimeSpan::null).Format(), "");
}

// ---------------------------------------------------------------- format

TEST(DateTimeFormat, Pictures)
{
    struct Case
    {
        Ymdhms t;
        const char* pattern;
        const char* expected;
    };
    const Ymdhms june{2009, 6, 14, 19, 30, 0};
    // The # flag drops leading zeros from numbers and selects the long form of %c and %x; unknown
    // codes stay in the text with their flag. %U counts weeks from the first Sunday of the year
    // and %W from the first Monday, with the days before it in week 0. Sunday, June 14, 2009 is
    // therefore in week 24 by %U, but still in 23 by %W. Midnight and noon are both 12 on the
    // twelve-hour clock.
    const Case cases[] = {
        {june, "%a, %b %d %I:%M:%S %p", "Sun, Jun 14 07:30:00 PM"},
        {june, "%b %d, %Y %I:%M:%S %p", "Jun 14, 2009 07:30:00 PM"},
        {june, "Ends %A, %b %d, %Y %I:%M:%S %p", "Ends Sunday, Jun 14, 2009 07:30:00 PM"},
        {june, "%B %d %y", "June 14 09"},
        {june, "%H %j %m %w %U %W", "19 165 06 0 24 23"},
        {june, "%c", "06/14/09 19:30:00"},
        {june, "%#c", "Sunday, June 14, 2009 19:30:00"},
        {june, "%x|%X", "06/14/09|19:30:00"},
        {june, "%#x", "Sunday, June 14, 2009"},
        {june, "100%%", "100%"},
        {june, "%q %Q %#q", "%q %Q %#q"},
        {june, "end %", "end %"},
        {june, "end %#", "end %#"},
        {june, "", ""},
        {{2009, 6, 14, 0, 5, 0}, "%I:%M %p", "12:05 AM"},
        {{2009, 6, 14, 12, 5, 0}, "%I:%M %p", "12:05 PM"},
        {{2009, 6, 14, 11, 59, 59}, "%I:%M:%S %p", "11:59:59 AM"},
        {{2009, 6, 14, 13, 0, 0}, "%I %p", "01 PM"},
        {{2009, 1, 4, 8, 7, 6}, "%#d %#m %#H %#M %#S %#I %#j %#y", "4 1 8 7 6 8 4 9"},
        {{2009, 1, 4, 8, 7, 6}, "%d %m %H %M %S %I %j %y", "04 01 08 07 06 08 004 09"},
        {{2009, 1, 1, 0, 0, 0}, "%a %U %W %w %j", "Thu 00 00 4 001"},
        {{2009, 1, 4, 0, 0, 0}, "%a %U %W", "Sun 01 00"},
        {{2009, 1, 5, 0, 0, 0}, "%a %U %W", "Mon 01 01"},
        {{2000, 12, 31, 0, 0, 0}, "%a %j %U", "Sun 366 53"},
        {{1899, 12, 29, 6, 0, 0}, "%Y-%m-%d %H:%M %A", "1899-12-29 06:00 Friday"},
        {{100, 3, 1, 0, 0, 0}, "%Y %y %B", "0100 00 March"},
        {{2010, 12, 15, 7, 42, 16}, "%b-%d-%y %H:%M:%S", "Dec-15-10 07:42:16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.t).Format(c.pattern), c.expected) << c.pattern;
}

TEST(DateTimeFormat, EveryMonthAndDayName)
{
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
    {
        const DateTime dt(2009, m, 1, 0, 0, 0);
        EXPECT_EQ(dt.Format("%B"), months[m - 1]);
        // The short name is the first three letters of the long one, for months and for days.
        EXPECT_EQ(dt.Format("%b"), std::string(months[m - 1], 3));
    }
    const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
    // 2009-06-14 was a Sunday.
    for (int d = 0; d < 7; ++d)
    {
        const DateTime dt(2009, 6, 14 + d, 0, 0, 0);
        EXPECT_EQ(dt.Format("%A"), days[d]);
        EXPECT_EQ(dt.Format("%a"), std::string(days[d], 3));
        // Ties the numbering of GetDayOfWeek to the names: d = 0 is Sunday and must give 1.
        EXPECT_EQ(dt.GetDayOfWeek(), d + 1);
    }
}

TEST(DateTimeFormat, NotValidFormatsAsEmpty)
{
    const DateTime june(2009, 6, 14, 19, 30, 0);
    EXPECT_EQ(WithStatus(june, DateTime::invalid).Format("%Y"), "");
    EXPECT_EQ(WithStatus(june, DateTime::null).Format("text"), "");
    // A number past the calendar has no parts to print, so the text is empty, as it is for a null
    // picture below.
    EXPECT_EQ(DateTime(5e6).Format("%Y"), "");
    EXPECT_EQ(june.Format(nullptr), "");
}

// ---------------------------------------------------------------- clock

class ClockTest : public ::testing::Test
{
protected:
    // The clock is static state that outlives a test. TearDown runs even after a failed ASSERT, so
    // a frozen clock cannot leak into later tests.
    void TearDown() override { CClock::UseSystem(); }
};

TEST_F(ClockTest, FrozenClockMovesOnlyWithAdvance)
{
    EXPECT_FALSE(CClock::IsFrozen());
    CClock::Freeze(1'245'000'000'000);
    EXPECT_TRUE(CClock::IsFrozen());
    // The tick count starts at an arbitrary value, so the test only looks at how far it moves from
    // here.
    const std::int64_t tick = CClock::TickMs();
    EXPECT_EQ(CClock::EpochMs(), 1'245'000'000'000);
    EXPECT_EQ(CClock::TickMs(), tick);

    // Moving forward changes both readings by the same amount, here 1500 ms.
    CClock::Advance(1500);
    EXPECT_EQ(CClock::EpochMs(), 1'245'000'001'500);
    EXPECT_EQ(CClock::TickMs(), tick + 1500);

    // Setting the time back leaves the tick count alone.
    CClock::Advance(-500);
    EXPECT_EQ(CClock::EpochMs(), 1'245'000'001'000);
    EXPECT_EQ(CClock::TickMs(), tick + 1500);

    // Freezing again picks a new time but keeps the tick count going.
    CClock::Freeze(1'000);
    EXPECT_EQ(CClock::EpochMs(), 1'000);
    EXPECT_EQ(CClock::TickMs(), tick + 1500);
}

TEST_F(ClockTest, SystemClockIgnoresAdvanceAndTicksStayMonotonic)
{
    const std::int64_t before = CClock::EpochMs();
    CClock::Advance(86'400'000);
    // Had the step of one day been applied, the difference would be at least 86'400'000.
    EXPECT_LT(CClock::EpochMs() - before, 86'400'000);
    EXPECT_FALSE(CClock::IsFrozen());

    CClock::Freeze(0);
    // Puts the tick count a week ahead of real time. If UseSystem went back to the plain system
    // count, the reading would drop and anything that measures time by ticks would see it run
    // backwards.
    CClock::Advance(7 * 86'400'000LL);
    const std::int64_t frozenTick = CClock::TickMs();
    CClock::UseSystem();
    EXPECT_FALSE(CClock::IsFrozen());
    // Back on the system clock the tick count carries on from the frozen one.
    EXPECT_GE(CClock::TickMs(), frozenTick);
    // The frozen time was only seven days after the start of 1970, so a value beyond 2009 shows
    // that the real time is back.
    EXPECT_GT(CClock::EpochMs(), 1'245'000'000'000);
}

TEST_F(ClockTest, ReadersOnAnotherThreadSeeTheClockMoveForward)
{
    CClock::Freeze(1'000'000);
    std::atomic<bool> stop{false};
    // The reader only counts, and the test judges the count after the thread has ended.
    std::atomic<int> backwards{0};
    std::thread reader(
        [&]
        {
            std::int64_t lastEpoch = 0;
            std::int64_t lastTick = CClock::TickMs();
            while (!stop.load())
            {
                // The two readings are separate calls and the clock may advance between them, so
                // each is compared with its own last value and never with the other.
                const std::int64_t epoch = CClock::EpochMs();
                const std::int64_t tick = CClock::TickMs();
                if (epoch < lastEpoch || tick < lastTick)
                    ++backwards;
                lastEpoch = epoch;
                lastTick = tick;
            }
        });
    for (int i = 0; i < 20000; ++i)
        CClock::Advance(1);
    stop = true;
    // The thread uses locals of this test by reference, so it must end before they go out of
    // scope.
    reader.join();
    EXPECT_EQ(backwards.load(), 0);
    // 1'000'000 plus 20000 steps of 1 ms; a lost step would show here.
    EXPECT_EQ(CClock::EpochMs(), 1'020'000);
}

TEST_F(ClockTest, NowIsTheLocalTimeOfTheClockInWholeSeconds)
{
    struct Case
    {
        const char* tz;
        std::int64_t epochMs;
        Ymdhms first;  // at epochMs
        Ymdhms second; // 1500 ms later
    };
    // The milliseconds are kept by the clock and dropped only in the result. From 30.250 seconds,
    // 1500 ms lead to 31.750 and so to 31, but from 30.600 they lead to 32.100 and so to 32. For
    // -500 ms, division toward zero would give second 0 and the date 1970-01-01.
    const Case cases[] = {
        // 2009-06-15 02:30:00.250 UTC
        {"UTC0", 1'245'033'000'250, {2009, 6, 15, 2, 30, 0}, {2009, 6, 15, 2, 30, 1}},
        {kPacific, 1'245'033'000'250, {2009, 6, 14, 19, 30, 0}, {2009, 6, 14, 19, 30, 1}},
        {"UTC0", 1'245'033'000'600, {2009, 6, 15, 2, 30, 0}, {2009, 6, 15, 2, 30, 2}},
        // Before 1970 the milliseconds still round down to the earlier second.
        {"UTC0", -500, {1969, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.epochMs));
        // Must be in place before Now() is called, since the zone decides the local parts, and it
        // stays until the end of this round.
        CScopedTimeZone zone(c.tz);
        CClock::Freeze(c.epochMs);
        const DateTime first = DateTime::Now();
        ExpectParts(first, c.first);
        // Equality counts milliseconds, so this fails if the 250 ms of the clock are still in the
        // value, which the parts would not show.
        EXPECT_EQ(first, Make(c.first));
        CClock::Advance(1500);
        const DateTime second = DateTime::Now();
        ExpectParts(second, c.second);
        EXPECT_EQ(second, Make(c.second));
    }
}

TEST(DateTimeUnix, LocalTimeRoundTrip)
{
    struct Case
    {
        const char* tz;
        std::time_t t;
        Ymdhms local;
    };
    // The Pacific rows cover both halves of the year: the June one is 02:30 UTC less seven hours,
    // the December one 15:42:16 UTC less eight. The last row is day 0 of the OLE scale, 25569 days
    // before 1970.
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
        {"UTC0", 1'245'007'800, {2009, 6, 14, 19, 30, 0}},
        {kPacific, 1'245'033'000, {2009, 6, 14, 19, 30, 0}},
        {kPacific, 1'292'427'736, {2010, 12, 15, 7, 42, 16}},
        {"UTC0", -86'400, {1969, 12, 31, 0, 0, 0}},
        {"UTC0", -2'209'161'600, {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.t));
        CScopedTimeZone zone(c.tz);
        ExpectParts(DateTime::FromUnixTime(c.t), c.local);
        // The way back has to find out by itself whether daylight time applied to the local parts;
        // a wrong guess would be off by 3600 seconds.
        EXPECT_EQ(Make(c.local).ToUnixTime(), c.t);
    }
    // A date that is not valid gives -1, the value mktime also returns when it fails.
    EXPECT_EQ(WithStatus(DateTime(2009, 6, 14, 0, 0, 0), DateTime::invalid).ToUnixTime(),
              static_cast<std::time_t>(-1));
}
