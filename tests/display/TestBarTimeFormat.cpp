/*
 * Pins down the text that time values turn into, mainly through CBarTimeDigital::FormatTime, and
 * the defaults a bar takes from its manager. The fixture supplies a stopwatch manager with one
 * bar; tests set the bar's format, character count and flags and then format a number of seconds.
 * FormatTime is not a pure function: it reads the manager's mode, the current threshold and the
 * tick, and it raises m_nCharCount and notifies the host when a text outgrows it. The last two
 * tests cover separate formatters, which have sign and day rules of their own.
 */
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
class DisplayBarTimeFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        // Outside the blink phase unless a test moves it.
        AdvanceTickTo(0, 1000);
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        bar = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use bar
        // without checking it.
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { CClock::UseSystem(); }

    // Sets all four inputs on each call, so no case inherits them from the one before. FormatTime
    // may raise m_nCharCount, which callers can read afterwards.
    std::string Format(int format, int count, double t, int leadingZeros = 0, int ticks = 1000)
    {
        bar->m_nFormat = format;
        bar->m_nCharCount = count;
        bar->m_bLeadingZeros = leadingZeros;
        bar->m_nTicksPerSecond = ticks;
        return bar->FormatTime(t);
    }

    RecordingHost host;
    CDisplayMgr manager;
    CBarTimeDigital* bar = nullptr;
};
} // namespace

TEST(DisplayBarTimeFormatNames, TheNineteenFormats)
{
    const char* const names[] = {
        "S",       "S.t",      "S.th",       "S.tht",        "M:SS",          "M:SS.t",
        "M:SS.th", "M:SS.tht", "H:MM:SS",    "H:MM:SS.t",    "H:MM:SS.th",    "H:MM:SS.tht",
        "HH:MM",   "HH:MM:SS", "D HH:MM:SS", "D HH:MM:SS.t", "D HH:MM:SS.th", "D HH:MM:SS.tht",
        "D HH:MM"};
    for (int code = 0; code < CBarTime::formatCount; ++code)
        EXPECT_STREQ(CBarTime::GetFormatName(code), names[code]) << code;
    // Codes outside 0 to 18 give an empty string, not a null pointer.
    EXPECT_STREQ(CBarTime::GetFormatName(-1), "");
    EXPECT_STREQ(CBarTime::GetFormatName(19), "");
}

TEST_F(DisplayBarTimeFormatTest, FormatsWithoutNotification)
{
    struct Case
    {
        int format, count;
        double t;
        int zeros, ticks;
        const char* text;
    };
    // 3725.5 seconds are 1:02:05.5 and 90061 are one day plus 1:01:01. The largest unit takes the
    // overflow: M:SS shows 62:05 for 3725, and H:MM:SS shows 25 hours. Fractions are cut, not
    // rounded, first to the ticks per second and then to the digits shown, so 3725.567 at 100
    // ticks gives .56 or .560. The count is a minimum width filled on the left. Leading zeros
    // widen the first field, except that HH stops at two digits and takes a blank before it.
    const Case cases[] = {
        {11, 11, 3725.5, 0, 1000, "1:02:05.500"},
        // Ten ticks a second: the fraction 5 becomes 500.
        {11, 11, 3725.5, 0, 10, "1:02:05.500"},
        {9, 9, 3725.5, 0, 10, "1:02:05.5"},
        {10, 10, 3725.567, 0, 100, "1:02:05.56"},
        {11, 11, 3725.567, 0, 100, "1:02:05.560"},
        {11, 11, 3725.567, 0, 1, "1:02:05.000"},
        {11, 12, 3725.5, 0, 1000, " 1:02:05.500"},
        {11, 12, 3725.5, 1, 1000, "01:02:05.500"},
        {0, 6, 3725.5, 0, 1000, "  3725"},
        {0, 6, 3725.5, 1, 1000, "003725"},
        {1, 8, 3725.25, 0, 1000, "  3725.2"},
        {2, 7, 3725.5, 0, 1000, "3725.50"},
        {3, 9, 65.007, 0, 1000, "   65.007"},
        {4, 5, 3725, 0, 1000, "62:05"},
        {4, 6, 65, 1, 1000, "001:05"},
        {6, 8, 65.43, 0, 1000, " 1:05.43"},
        {7, 9, 65.43, 0, 1000, " 1:05.430"},
        {8, 8, 3725, 0, 1000, " 1:02:05"},
        {8, 9, 3725, 1, 1000, "001:02:05"},
        {8, 8, 90061, 0, 1000, "25:01:01"},
        {12, 5, 3725, 0, 1000, " 1:02"},
        {12, 5, 3725, 1, 1000, "01:02"},
        {12, 6, 3725, 1, 1000, " 01:02"},
        {13, 8, 3725, 0, 1000, " 1:02:05"},
        {13, 8, 90061, 0, 1000, "25:01:01"},
        // The day field is blank without leading zeros on day 0.
        {14, 10, 3725, 0, 1000, "  01:02:05"},
        {14, 10, 3725, 1, 1000, "0 01:02:05"},
        {14, 10, 90061, 0, 1000, "1 01:01:01"},
        {14, 11, 90061, 1, 1000, "01 01:01:01"},
        {15, 12, 3725.5, 0, 1000, "  01:02:05.5"},
        {16, 13, 90061.25, 0, 1000, "1 01:01:01.25"},
        {17, 14, 90061.25, 1, 1000, "1 01:01:01.250"},
        {18, 7, 3725, 0, 1000, "  01:02"},
        {18, 7, 90061, 0, 1000, "1 01:01"},
        {18, 8, 90061, 1, 1000, "01 01:01"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Format(c.format, c.count, c.t, c.zeros, c.ticks), c.text)
            << "format " << c.format << " count " << c.count << " t " << c.t;
        // None of these texts is longer than its count, so the count stays as set and the host
        // hears nothing.
        EXPECT_EQ(bar->m_nCharCount, c.count) << "format " << c.format;
    }
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(DisplayBarTimeFormatTest, MinusReplacesALeadingBlankOrZero)
{
    struct Case
    {
        int format, count, zeros;
        double t;
        const char* text;
    };
    // The sign overwrites the first character if that is a blank or zero: "  5" becomes "- 5". The
    // last case starts with the digit 1, which must not be lost, so the minus goes in front and
    // the text grows from 10 to 11 characters.
    const Case cases[] = {
        {8, 8, 0, -5, "-0:00:05"},      {8, 9, 1, -5, "-00:00:05"},
        {0, 3, 0, -5, "- 5"},           {0, 3, 1, -5, "-05"},
        {14, 10, 0, -65, "- 00:01:05"}, {14, 10, 0, -90061, "-1 01:01:01"},
    };
    for (const Case& c : cases)
    {
        host.codes.clear();
        const std::string text = Format(c.format, c.count, c.t, c.zeros);
        EXPECT_EQ(text, c.text) << "format " << c.format << " t " << c.t;
        // The count follows the text in the case that grows as well as in those that keep their
        // width.
        EXPECT_EQ(bar->m_nCharCount, static_cast<int>(text.size()));
    }
}

TEST_F(DisplayBarTimeFormatTest, MinusInFrontGrowsTheCountOnce)
{
    // "0:00:05" has ':' second, so the minus goes in front.
    EXPECT_EQ(Format(8, 7, -5), "-0:00:05");
    EXPECT_EQ(bar->m_nCharCount, 8);
    EXPECT_EQ(host.codes, std::vector<int>{CDisplayNotifyEvent::layoutChanged});
    ASSERT_EQ(host.senders.size(), 1u);
    // The notification names the manager as its sender, not the bar.
    EXPECT_EQ(host.senders[0], &manager);
}

TEST_F(DisplayBarTimeFormatTest, GrowingTextRaisesTheCountAndNotifiesOnce)
{
    bar->m_nFormat = 8;
    bar->m_nCharCount = 7;
    // One hundred hours need 9 characters where 7 were set, which raises the count and sends the
    // single notification.
    EXPECT_EQ(bar->FormatTime(100 * 3600.0), "100:00:00");
    EXPECT_EQ(bar->m_nCharCount, 9);
    EXPECT_EQ(bar->FormatTime(101 * 3600.0 + 1), "101:00:01");
    // The count is not lowered again: a short time is padded to the 9 characters reached before,
    // so the layout stays put.
    EXPECT_EQ(bar->FormatTime(5.0), "  0:00:05");
    EXPECT_EQ(bar->m_nCharCount, 9);
    EXPECT_EQ(host.codes, std::vector<int>{CDisplayNotifyEvent::layoutChanged});
}

TEST_F(DisplayBarTimeFormatTest, TwelveHourClock)
{
    manager.SetMode(CW_MODE_CLOCK);
    struct Case
    {
        int hours24;
        double t;
        const char* text;
    };
    // In 12-hour form hour 0 is written as 12, 12 stays 12 and 13 becomes 1. In 24-hour form the
    // hour is printed unchanged, so half past midnight reads 0:30.
    const Case cases[] = {
        {0, 30 * 60.0, "12:30:00"},       {0, 13 * 3600.0 + 5 * 60, " 1:05:00"},
        {0, 12 * 3600.0 + 1, "12:00:01"}, {0, 11 * 3600.0 + 59 * 60, "11:59:00"},
        {1, 30 * 60.0, " 0:30:00"},       {1, 13 * 3600.0 + 5 * 60, "13:05:00"},
    };
    for (const Case& c : cases)
    {
        bar->m_b24Hour = c.hours24;
        EXPECT_EQ(Format(13, 8, c.t), c.text) << c.t << " 24-hour " << c.hours24;
    }
    bar->m_b24Hour = 0;
    EXPECT_EQ(Format(12, 5, 30 * 60.0, 1), "12:30");
    EXPECT_EQ(Format(13, 8, 13 * 3600.0 + 5 * 60, 1), "01:05:00");
}

TEST_F(DisplayBarTimeFormatTest, TaxiFare)
{
    struct Case
    {
        int unit, zeros, places, count;
        double rate, t;
        const char* text;
    };
    // The fare is the time in the chosen unit times the rate: 5400 seconds are 1.5 hours, at 10 an
    // hour 15.00. Nine seconds at 0.5 give 4.5, which prints as 4 without decimals because printf
    // rounds an exact tie to the even digit. A negative fare keeps its sign next to the digits,
    // after the padding.
    const Case cases[] = {
        {CBarTime::perHour, 0, 2, 8, 10.0, 5400, "   15.00"},
        {CBarTime::perHour, 1, 2, 8, 10.0, 5400, "00015.00"},
        {CBarTime::perMinute, 0, 1, 6, 2.0, 90, "   3.0"},
        {CBarTime::perSecond, 0, 0, 4, 0.5, 9, "   4"},
        // The printf sign, not the time rule.
        {CBarTime::perHour, 0, 2, 8, 10.0, -3600, "  -10.00"},
    };
    bar->m_bTaxiMode = 1;
    for (const Case& c : cases)
    {
        bar->m_nTaxiUnit = c.unit;
        bar->m_bLeadingZeros = c.zeros;
        bar->m_nDecimalPlaces = c.places;
        bar->m_nCharCount = c.count;
        bar->m_dTaxiRate = c.rate;
        EXPECT_EQ(bar->FormatTime(c.t), c.text) << c.t;
    }
    // No fare in clock mode.
    manager.SetMode(CW_MODE_CLOCK);
    bar->m_nCharCount = 8;
    bar->m_nFormat = 13;
    bar->m_bLeadingZeros = 0;
    EXPECT_EQ(bar->FormatTime(3600), " 1:00:00");
}

TEST_F(DisplayBarTimeFormatTest, BlinkPhaseBlanksTheText)
{
    bar->m_nFormat = 8;
    bar->m_nCharCount = 8;
    struct Case
    {
        int phase;
        bool blank;
    };
    // The text is blank from tick 250 to 750 of each 1000, both ends included; the values around
    // them test the edges.
    const Case phases[] = {{0, false},  {249, false}, {250, true}, {500, true},
                           {750, true}, {751, false}, {999, false}};

    bar->m_bBlinkOnNegative = 1;
    for (const Case& c : phases)
    {
        AdvanceTickTo(c.phase, 1000);
        // The blank text has as many characters as the time, so the bar keeps its width while
        // blinking.
        EXPECT_EQ(bar->FormatTime(-5), c.blank ? "        " : "-0:00:05") << c.phase;
        EXPECT_EQ(bar->FormatTime(5), " 0:00:05") << "positive times never blink";
    }

    // A blinking threshold blanks whatever the sign.
    bar->m_bBlinkOnNegative = 0;
    // The timer starts at 50 seconds, below the threshold's 100, so setting the time and updating
    // the display makes this threshold the manager's current one. That is asserted before the
    // loop, since the expected blanks depend on it.
    auto* threshold = new CThreshold(100, Colors::red, Colors::darkRed, Colors::black);
    threshold->SetBlink(1);
    manager.m_arThresholds.Add(threshold);
    manager.SetMode(CW_MODE_TIMER);
    manager.GetClockWorks().m_timer.m_dStartTime = 50;
    manager.SetTime();
    manager.UpdateDisplay();
    ASSERT_EQ(manager.GetThreshold(), threshold);
    for (const Case& c : phases)
    {
        AdvanceTickTo(c.phase, 1000);
        EXPECT_EQ(bar->FormatTime(5), c.blank ? "        " : " 0:00:05") << c.phase;
        EXPECT_EQ(bar->FormatTime(-5), c.blank ? "        " : "-0:00:05") << c.phase;
    }
}

TEST_F(DisplayBarTimeFormatTest, InitializePicksTheModesDefaultFormat)
{
    // A count other than the default's (read from a display file, say)
    // changes only where the format changes with it.
    struct Case
    {
        int mode, storedCount, format, count;
    };
    // A new bar starts with format 11 and count 11. Stopwatch and timer also default to format 11,
    // so a stored count of 15 or 13 survives there. Clock and countdown switch to formats 13 and
    // 14 and replace any stored count with 8 and 10.
    const Case cases[] = {{CW_MODE_CLOCK, 11, 13, 8},  {CW_MODE_STOPWATCH, 11, 11, 11},
                          {CW_MODE_TIMER, 11, 11, 11}, {CW_MODE_COUNTDOWN, 11, 14, 10},
                          {CW_MODE_CLOCK, 15, 13, 8},  {CW_MODE_STOPWATCH, 15, 11, 15},
                          {CW_MODE_TIMER, 13, 11, 13}, {CW_MODE_COUNTDOWN, 15, 14, 10}};
    for (const Case& c : cases)
    {
        CDisplayMgr other;
        other.Initialize(&host, 10);
        other.SetMode(c.mode);
        // Declared after the manager it is initialized with, so the bar is destroyed first.
        auto time = std::make_unique<CBarTimeDigital>();
        time->m_nCharCount = c.storedCount;
        time->Initialize(&other);
        EXPECT_EQ(time->m_nFormat, c.format) << "mode " << c.mode;
        EXPECT_EQ(time->m_nCharCount, c.count) << "mode " << c.mode << ", count " << c.storedCount;
    }
}

TEST_F(DisplayBarTimeFormatTest, InitializeCapsTheCellAtTheProfile)
{
    CDisplayMgr small;
    small.Initialize(&host, 0); // at most 50 pixels high
    CBarTimeDigital* digital = nullptr;
    {
        auto owned = std::make_unique<CBarTimeDigital>();
        owned->m_nDigitHeight = 80;
        owned->m_nDigitWidth = 48;
        owned->Initialize(&small);
        EXPECT_EQ(owned->m_nDigitHeight, 50);
        // The width is not scaled along with the height: 48 * 50 / 80 would be 30, but the
        // expected width is 37.
        EXPECT_EQ(owned->m_nDigitWidth, 37);
        // The unique_ptr is moved into the manager, so the bar is reached through the returned
        // pointer from here on.
        digital = static_cast<CBarTimeDigital*>(small.AppendBar(std::move(owned)));
    }
    // The stored image must have the capped size, not the 48 by 80 that was asked for.
    EXPECT_EQ(digital->GetDigitImage(8).size(), QSize(37, 50));
}

TEST_F(DisplayBarTimeFormatTest, GetFormattedTimeStyles)
{
    struct Case
    {
        double t;
        int style;
        const char* text;
    };
    // Style 1 keeps hours, minutes and seconds and adds days only when there are any. Style 2 also
    // drops leading fields that are zero, so 5.25 gives "05.250". A minus replaces a leading zero,
    // as in "-1:02:05.500", but goes in front of a day number. Other styles give an empty string.
    const Case cases[] = {
        {3725.5, 1, "01:02:05.500"},
        {90061.25, 1, "1 01:01:01.250"},
        {-90061.25, 1, "-1 01:01:01.250"},
        {-3725.5, 1, "-1:02:05.500"},
        {90061.25, 2, "1 01:01:01.250"},
        {3725.5, 2, "01:02:05.500"},
        {65.5, 2, "01:05.500"},
        {5.25, 2, "05.250"},
        {-65.5, 2, "-1:05.500"},
        {3725.5, 0, ""},
        {3725.5, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDisplayMgr::GetFormattedTime(c.t, c.style), c.text)
            << c.t << " style " << c.style;
}

TEST(DisplayThresholdTimeString, DaysOnlyWhenThereAreAny)
{
    struct Case
    {
        double t;
        const char* text;
    };
    // Fractions are cut, so 59.9 stays at 59 seconds, and 86399 is the last whole second without a
    // day field. Unlike in GetFormattedTime, the minus goes in front without taking a zero: -65
    // gives "-00:01:05".
    const Case cases[] = {
        {0, "00:00:00"},         {3725, "01:02:05"},
        {59.9, "00:00:59"},      {86399, "23:59:59"},
        {90061, "1 01:01:01"},   {-65, "-00:01:05"},
        {-90061, "-1 01:01:01"}, {10 * 86400.0, "10 00:00:00"},
    };
    for (const Case& c : cases)
    {
        CThreshold threshold;
        threshold.SetTime(c.t);
        EXPECT_EQ(threshold.GetTimeString(), c.text) << c.t;
    }
}
