/*
 * Checks how an item turns its end time into a time left, an end text, an ended state and a
 * colour, and how item numbers and user ids are read from raw text. The fixture freezes the
 * process-wide clock, so results are exact to the second and time moves only when a test moves it.
 * The usual path is to set m_dtEnd, call UpdateTimeLeft or UpdateEndText with the site clock's
 * offset, and then read the stored results. Changing the end time or the clock alone does not
 * refresh them. The URL and user id tables need no clock and stand outside the fixture.
 */
#include "CClock.h"
#include "CItem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The local clock stands still at 2009-06-14 12:00:00 for each test.
class ItemTest : public ::testing::Test
{
protected:
    void SetUp() override { SetNow(DateTime(2009, 6, 14, 12, 0, 0)); }
    // The frozen clock is shared by the whole process, so it must be given back or later tests
    // outside this fixture would run at a standstill.
    void TearDown() override { CClock::UseSystem(); }

    static void SetNow(const DateTime& local)
    {
        // Freeze takes milliseconds while ToUnixTime gives seconds. The cast comes before the
        // multiplication so that the product is formed in 64 bits.
        CClock::Freeze(static_cast<std::int64_t>(local.ToUnixTime()) * 1000);
    }

    // The end is counted from the frozen now, so the item has exactly this span left until a test
    // moves the clock. The caller still has to run UpdateTimeLeft.
    static CItem EndingIn(long days, int hours, int minutes, int seconds)
    {
        CItem item;
        item.m_dtEnd = DateTime::Now() + DateTimeSpan(days, hours, minutes, seconds);
        return item;
    }

    const DateTimeSpan noOffset{};
};
} // namespace

// IsEnded reports what the last recomputation stored, so a fresh item is not ended until
// UpdateTimeLeft has run. The text "Ended" also shows that the default end time is not treated as
// invalid, which would leave the text empty.
TEST_F(ItemTest, NewItemCountsAsEndedAfterItsFirstRecomputation)
{
    CItem item;
    EXPECT_FALSE(item.IsEnded());
    item.UpdateTimeLeft(noOffset);
    EXPECT_TRUE(item.IsEnded());
    EXPECT_EQ(item.m_strTimeLeft, "Ended");
}

// From one full day on, the text shows days and drops the seconds without rounding: 12d 3h 4m 59s
// gives "12d 3h 4m". Below a day it shows hours, minutes and seconds, zeros included, so 23h 59m
// 59s is the longest such text.
TEST_F(ItemTest, TimeLeftTexts)
{
    struct Case
    {
        long days;
        int hours, minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "0h 0m 0s"},   {1, 0, 5, 0, "1d 0h 5m"},    {0, 23, 59, 59, "23h 59m 59s"},
        {1, 0, 0, 0, "1d 0h 0m"},   {12, 3, 4, 59, "12d 3h 4m"}, {0, 0, 0, 1, "0h 0m 1s"},
        {0, 10, 9, 8, "10h 9m 8s"},
    };
    for (const Case& c : cases)
    {
        CItem item = EndingIn(c.days, c.hours, c.minutes, c.seconds);
        item.UpdateTimeLeft(noOffset);
        EXPECT_EQ(item.m_strTimeLeft, c.text);
        EXPECT_FALSE(item.IsEnded()) << c.text;
    }
}

TEST_F(ItemTest, ExactlyZeroIsOpenAndOneSecondLaterEnded)
{
    CItem item = EndingIn(0, 0, 0, 0);
    // Set beforehand so that the reset to 0 by UpdateTimeLeft can be seen.
    item.m_bEndedUpdated = 1;
    item.UpdateTimeLeft(noOffset);
    EXPECT_EQ(item.m_strTimeLeft, "0h 0m 0s");
    EXPECT_FALSE(item.IsEnded());
    // Open again: eligible for a new after-end update.
    EXPECT_EQ(item.IsEndedUpdated(), 0);

    // The mark must outlast the recomputation that finds the item ended, otherwise the after-end
    // update would count as still to be done. Only an open item has it cleared.
    item.SetEndedUpdated();
    CClock::Advance(1000);
    item.UpdateTimeLeft(noOffset);
    EXPECT_EQ(item.m_strTimeLeft, "Ended");
    EXPECT_TRUE(item.IsEnded());
    EXPECT_EQ(item.IsEndedUpdated(), 1);
}

TEST_F(ItemTest, InvalidEndTimeEndsWithEmptyTextsAndKeepsTheRest)
{
    CItem item = EndingIn(0, 1, 0, 0);
    // Stores a real time left of one hour first, so that the comparison below can tell a kept
    // value from a cleared one.
    item.UpdateTimeLeft(noOffset);
    const DateTimeSpan before = item.m_tsTimeLeft;
    item.m_bEndedUpdated = 1;
    item.m_strEnds = "old";
    item.m_dtEnd.SetStatus(DateTime::invalid);

    item.UpdateTimeLeft(noOffset);
    item.UpdateEndText(noOffset);
    EXPECT_TRUE(item.IsEnded());
    EXPECT_EQ(item.m_strTimeLeft, "");
    EXPECT_EQ(item.m_strEnds, "");
    EXPECT_EQ(item.m_tsTimeLeft, before);
    EXPECT_EQ(item.IsEndedUpdated(), 1);
}

TEST_F(ItemTest, AnItemWithoutAnEndDateIsOpenWithoutATimeLeftAndGoodTilCancelled)
{
    CItem item;
    item.m_bEndedUpdated = 1;
    item.SetNoEnd();
    EXPECT_TRUE(item.HasNoEnd());
    EXPECT_EQ(item.m_dtEnd.m_dt, 0.0);
    // An offset must not turn the missing end date into a real one, not even one of 400 days;
    // -0.125 is three hours back.
    for (const DateTimeSpan& offset : {noOffset, DateTimeSpan(-0.125), DateTimeSpan(400.0)})
    {
        item.UpdateTimeLeft(offset);
        item.UpdateEndText(offset);
        EXPECT_FALSE(item.IsEnded());
        EXPECT_EQ(item.m_strTimeLeft, "");
        EXPECT_EQ(item.m_strEnds, "Good 'Til Cancelled");
        EXPECT_EQ(item.IsEndedUpdated(), 0);
        // Drawn like an item with more than a day left.
        EXPECT_EQ(item.GetTimeLeftColor(0, 1), 0x00FF00u);
        // Here channel 0, the low byte, is the long-time channel, so the full value lands in red:
        // 0x0000FF.
        EXPECT_EQ(item.GetTimeLeftColor(2, 0), 0x0000FFu);
    }
    // An invalid end time still ends the item.
    item.m_dtEnd.SetStatus(DateTime::invalid);
    EXPECT_FALSE(item.HasNoEnd());
    item.UpdateTimeLeft(noOffset);
    EXPECT_TRUE(item.IsEnded());
}

// Site clock three hours behind the local clock: an item ending at 10:00 site
// time ends at 1 PM local time.
TEST_F(ItemTest, OffsetMovesEndTextAndEnd)
{
    // The offset is site time minus local time and is subtracted from the end: 10:00 - (-3h) =
    // 13:00 local. The time left must use the same direction, hence one second left at 12:59:59.
    const DateTimeSpan offset(0, -3, 0, 0);
    CItem item;
    item.m_dtEnd = DateTime(2009, 6, 14, 10, 0, 0);
    item.UpdateEndText(offset);
    EXPECT_EQ(item.m_strEnds, "Sun, Jun 14 01:00:00 PM");

    SetNow(DateTime(2009, 6, 14, 12, 59, 59));
    item.UpdateTimeLeft(offset);
    EXPECT_EQ(item.m_strTimeLeft, "0h 0m 1s");
    SetNow(DateTime(2009, 6, 14, 13, 0, 0));
    item.UpdateTimeLeft(offset);
    EXPECT_EQ(item.m_strTimeLeft, "0h 0m 0s");
    SetNow(DateTime(2009, 6, 14, 13, 0, 1));
    item.UpdateTimeLeft(offset);
    EXPECT_TRUE(item.IsEnded());
}

TEST_F(ItemTest, EndText)
{
    CItem item;
    item.m_dtEnd = DateTime(2009, 6, 14, 19, 30, 0);
    item.UpdateEndText(noOffset);
    EXPECT_EQ(item.m_strEnds, "Sun, Jun 14 07:30:00 PM");
    // Hour 0 is written as 12 AM, the day keeps its leading zero, and the year does not appear.
    item.m_dtEnd = DateTime(2010, 12, 5, 0, 7, 9);
    item.UpdateEndText(noOffset);
    EXPECT_EQ(item.m_strEnds, "Sun, Dec 05 12:07:09 AM");
}

// The end text is built without the general formatter; both must agree on
// every day of the week and month, both halves of the day, the hours around
// noon and midnight, dates before 1899-12-30, fractions of a second that
// round, and the ends of the years the formatter knows.
TEST_F(ItemTest, EndTextAgreesWithTheGeneralFormatter)
{
    // Values are days since 1899-12-30. The pairs around -657434 and 2958465 step just over both
    // ends of the formatter's range, where the two texts must still agree. 0.4999999 of a day is
    // 43199.99 seconds, a hair before noon, and 0.9999999 is a hair before midnight.
    std::vector<double> values = {-657434.0,
                                  -657434.5,
                                  -1.25,
                                  -0.5,
                                  0.0,
                                  0.5,
                                  2958465.0,
                                  2958465.999988,
                                  2958466.0,
                                  -657435.0,
                                  40000.0 + 0.4999999,
                                  40000.0 + 0.9999999};
    // 997 days is 142 weeks and 3 days, so the weekday shifts from step to step, while the .37
    // moves the time of day. The walk starts and ends outside the formatter's range.
    for (double day = -700000.0; day < 3000000.0; day += 997.37)
        values.push_back(day);
    // Runs through 2009-06-14 in steps of 7 minutes, with 0.3 seconds added that must not show in
    // the text.
    for (int minute = 0; minute < 24 * 60; minute += 7)
        values.push_back(39978.0 + minute / 1440.0 + 0.3 / 86400.0);
    const DateTimeSpan offsets[] = {noOffset, DateTimeSpan(0, -3, 0, 0), DateTimeSpan(1, 2, 3, 4)};
    for (double value : values)
        for (const DateTimeSpan& offset : offsets)
        {
            CItem item;
            item.m_dtEnd = DateTime(value);
            item.UpdateEndText(offset);
            EXPECT_EQ(item.m_strEnds, (item.m_dtEnd - offset).Format("%a, %b %d %I:%M:%S %p"))
                << value;
        }
}

// The colour fades over the last day. From 24 to 12 hours the short channel rises to 255 while the
// long one stays full; from 12 hours to 0 the long one falls. Both midpoints are 127.5, which
// comes out as 128 at 18 hours and as 127 at 6 hours. With one channel given twice, 18 hours
// yields 255 and not 128.
TEST_F(ItemTest, TimeLeftColor)
{
    struct Case
    {
        long days;
        int hours, minutes, seconds;
        int shortChannel, longChannel;
        std::uint32_t rgb;
    };
    // Red sits in the low byte and blue in the third, so channels 0, 1 and 2 are red, green and
    // blue.
    auto rgb = [](int r, int g, int b) { return std::uint32_t(r | g << 8 | b << 16); };
    const Case cases[] = {
        {1, 0, 0, 1, 0, 1, rgb(0, 255, 0)},
        {1, 0, 0, 0, 0, 1, rgb(0, 255, 0)},
        {0, 18, 0, 0, 0, 1, rgb(128, 255, 0)},
        {0, 12, 0, 0, 0, 1, rgb(255, 255, 0)},
        {0, 6, 0, 0, 0, 1, rgb(255, 127, 0)},
        {0, 0, 0, 1, 0, 1, rgb(255, 0, 0)},
        // Other channels, and the same channel twice: the long-time write wins.
        {3, 0, 0, 0, 2, 0, rgb(255, 0, 0)},
        {0, 6, 0, 0, 2, 1, rgb(0, 127, 255)},
        {0, 18, 0, 0, 1, 1, rgb(0, 255, 0)},
        {0, 6, 0, 0, 0, 0, rgb(127, 0, 0)},
    };
    for (const Case& c : cases)
    {
        CItem item = EndingIn(c.days, c.hours, c.minutes, c.seconds);
        item.UpdateTimeLeft(noOffset);
        EXPECT_EQ(item.GetTimeLeftColor(c.shortChannel, c.longChannel), c.rgb)
            << c.days << "d " << c.hours << "h " << c.seconds << "s channels " << c.shortChannel
            << "," << c.longChannel;
    }
}

TEST(ItemNumber, FromUrl)
{
    struct Case
    {
        const char* url;
        double number;
    };
    // A number in an "/itm/" path wins over "&item=", which in turn wins over "QitemZ"; 0 stands
    // for no number. "&item=" must match in lower case, while "/itm/" matches in any case and may
    // have a title before the number. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // it becomes 9007199254740992.
    const Case cases[] = {
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=270680279290&rd=1", 270680279290.0},
        {"http://cgi.ebay.com/Old-clock_W0QQitemZ123456789QQcmdZViewItem", 123456789.0},
        {"http://cgi.ebay.com/x_W0QQitemZ111QQ?ViewItem&item=222", 222.0},
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem", 0.0},
        {"http://cgi.ebay.com/?ViewItem&ITEM=5", 0.0},
        {"http://cgi.ebay.com/?ViewItem&item=", 0.0},
        {"http://cgi.ebay.com/?ViewItem&item=12.5&x", 12.5},
        {"http://cgi.ebay.com/?ViewItem&item=12.&x", 12.0},
        {"", 0.0},
        // Leading digits and an optional fraction, nothing else.
        {"http://x/?ViewItem&item=0x1F", 0.0},
        {"http://x/?ViewItem&item=inf", 0.0},
        {"http://x/?ViewItem&item=nan", 0.0},
        {"http://x/?ViewItem&item=NAN(1)", 0.0},
        {"http://x/?ViewItem&item=12e3", 12.0},
        {"http://x/?ViewItem&item=12.5e3", 12.5},
        {"http://x/?ViewItem&item=-5", 0.0},
        {"http://x/?ViewItem&item=+5", 0.0},
        {"http://x/?ViewItem&item= 7", 0.0},
        {"http://x/?ViewItem&item=.5", 0.0},
        {"http://x/?ViewItem&item=007", 7.0},
        {"http://x/?ViewItem&item=123456789012345678901234567890", 1.2345678901234568e29},
        {"http://x/QitemZ12,5QQ", 12.0},
        // Where the markers stand, and how long the number is.
        {"&item=5", 5.0},
        {"http://x/?a=1&item", 0.0},
        {"http://x/?a=1&ite&item=8", 8.0},
        {"http://x/QitemZ", 0.0},
        {"QitemZ9", 9.0},
        {"http://x/QQitemQitemZ31", 31.0},
        {"http://x/?ViewItem&item=999999999999999", 999999999999999.0},
        {"http://x/?ViewItem&item=999999999999999&y", 999999999999999.0},
        {"http://x/?ViewItem&item=9007199254740993", 9007199254740992.0},
        {"http://x/?ViewItem&item=123456789012345.75", 123456789012345.75},
        {"https://www.ebay.com/itm/Brass-clock/123456789012", 123456789012.0},
        {"https://www.ebay.com/itm/123456789012?hash=item1c&item=5", 123456789012.0},
        {"https://www.ebay.com/itm/1234567890123456789", 1234567890123456789.0},
        // The scheme's letters in any case; the host ends at the first of
        // '/', '?' and '#', and only "/itm/" right after it makes the path's
        // number count.
        {"HTTPS://WWW.EBAY.COM/ITM/Clock/42", 42.0},
        {"hTtP://www.ebay.com/iTm/43/", 43.0},
        {"www.ebay.com/itm/44", 44.0},
        {"https://www.ebay.com?q=/itm/45&item=46", 46.0},
        {"https://www.ebay.com#/itm/47", 0.0},
        {"https:/www.ebay.com/itm/48", 0.0},
        {"httpx://www.ebay.com/itm/49", 0.0},
        {"http://www.ebay.com/ws/itm/50&item=51", 51.0},
    };
    // The comparison is exact, so the parser must round to the same double as the literal in the
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(ItemNumberFromUrl(c.url), c.number) << c.url;

    // Far more digits than a double can hold make no usable number.
    EXPECT_EQ(ItemNumberFromUrl("http://x/?ViewItem&item=" + std::string(400, '9')), 0.0);
    // A long run that fits is read in full, not cut off.
    EXPECT_EQ(ItemNumberFromUrl("http://x/?ViewItem&item=" + std::string(300, '1') + "&a"),
              std::stod(std::string(300, '1')));

    // ComputeItemNumber reads the item's own URL and stores the result in m_dItemNumber.
    CItem item;
    item.m_strUrl = cases[0].url;
    item.ComputeItemNumber();
    EXPECT_EQ(item.m_dItemNumber, 270680279290.0);
}

TEST(UserId, Unescape)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Some escapes are decoded, such as %28 to "(", while %2E vanishes. An escape cut short by the
    // end of the text is dropped, as in "x%4". In "%%2121" the first "%" takes "%2" with it and
    // leaves "121". What remains is not decoded again: "%25%21" ends as "%21", not "!".
    const Case cases[] = {
        {"john%2Esmith", "johnsmith"},
        {"bid%28x%29", "bid(x)"},
        {"a%", "a"},
        {"%25%21", "%21"},
        {"hey%21%40you", "hey!@you"},
        {"x%4", "x"},
        {"plain", "plain"},
        {"%%2121", "121"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        // UnescapeUserId changes the string in place, so it gets a copy of the table's text.
        std::string id = c.in;
        UnescapeUserId(id);
        EXPECT_EQ(id, c.out) << c.in;
    }
}
