/*
 * Checks the bar that shows the day and date as text: the formats and their fallbacks, the hour
 * offset, the width, the drawing and the stored record. The fixture freezes the clock at a known
 * Sunday noon and makes this bar the only one in the manager, so texts and rectangles can be given
 * as constants. Tests set the bar's fields directly and read FormatText, or advance the clock and
 * let UpdateDisplay take over the new text. TearDown returns to the system clock, since the frozen
 * one is shared by the whole process.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
class DayDateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock(); // Sunday 2009-06-14 12:00:00, day 165 of the year
        manager.Initialize(&host, 10);
        bar = static_cast<CBarDayDate*>(manager.AddBar(barDayDate));
        manager.GetDisplaySize(nullptr);
    }
    void TearDown() override { CClock::UseSystem(); }

    RecordingHost host;
    RecordingDisplayMgr manager;
    CBarDayDate* bar = nullptr;
};
} // namespace

TEST_F(DayDateTest, Defaults)
{
    EXPECT_EQ(bar->GetType(), barDayDate);
    EXPECT_EQ(bar->m_nDateFormat, 6);
    EXPECT_EQ(bar->m_nDayFormat, 0);
    EXPECT_EQ(bar->m_bShowDayOfYear, 0);
    EXPECT_EQ(bar->FormatText(), "2009/06/14");
}

TEST_F(DayDateTest, EveryFormatAndItsFallback)
{
    struct Case
    {
        int day;
        int date;
        bool dayOfYear;
        const char* text;
    };
    // A day format of 0 shows no day, 2 the full name, and any other value tried here the short
    // name. Date format 0 shows no date, and values outside 0 to 9 fall back to the form of 6.
    const Case cases[] = {
        {0, 0, false, ""},
        {0, 1, false, "06/14/09"},
        {0, 2, false, "14/06/09"},
        {0, 3, false, "06/14/2009"},
        {0, 4, false, "14/06/2009"},
        {0, 5, false, "09/06/14"},
        {0, 6, false, "2009/06/14"},
        {0, 7, false, "14-Jun-09"},
        {0, 8, false, "Jun 14, 2009"},
        {0, 9, false, "June 14, 2009"},
        {0, 10, false, "2009/06/14"},
        {0, -1, false, "2009/06/14"},
        {1, 0, false, "Sun"},
        {2, 0, false, "Sunday"},
        {3, 0, false, "Sun"},
        {-1, 0, false, "Sun"},
        {2, 9, false, "Sunday, June 14, 2009"},
        {1, 7, true, "Sun, 14-Jun-09 (165)"},
        {0, 6, true, "2009/06/14 (165)"},
        {2, 0, true, "Sunday (165)"},
        {0, 0, true, " (165)"},
    };
    // The comma appears when both day and date are present. The day number brings its own leading
    // space, which is why it stands as " (165)" when nothing else is shown.
    for (const Case& c : cases)
    {
        bar->m_nDayFormat = c.day;
        bar->m_nDateFormat = c.date;
        bar->m_bShowDayOfYear = c.dayOfYear;
        EXPECT_EQ(bar->FormatText(), c.text) << c.day << " " << c.date << " " << c.dayOfYear;
    }
}

TEST_F(DayDateTest, ClockOffsetMovesTheDate)
{
    bar->m_nDayFormat = 2;
    bar->m_bShowDayOfYear = 1;
    bar->m_nClockOffset = -13;
    // Noon minus 13 hours is 23:00 on the day before, and noon plus 12 is exactly midnight of the
    // next day. Weekday, date and day number must all move together.
    EXPECT_EQ(bar->FormatText(), "Saturday, 2009/06/13 (164)");
    bar->m_nClockOffset = 12;
    EXPECT_EQ(bar->FormatText(), "Monday, 2009/06/15 (166)");
}

TEST_F(DayDateTest, InvalidatesOnlyWhenTheTextChanges)
{
    manager.UpdateDisplay();
    ASSERT_EQ(manager.invalidated.size(), 1u);
    // The bar is alone in a display at the origin, so its row starts at (0, 0).
    EXPECT_EQ(manager.invalidated[0],
              QRect(0, 0, manager.GetDisplayArea().width(), bar->GetHeight()));
    EXPECT_EQ(bar->GetText(), "2009/06/14");
    CClock::Advance(3600 * 1000);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 1u) << "same day";
    // The clock stood at 13:00, so 12 more hours lead to 01:00 on the 15th and the text changes.
    CClock::Advance(12 * 3600 * 1000);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 2u);
    EXPECT_EQ(bar->GetText(), "2009/06/15");
}

TEST_F(DayDateTest, DrawsTheTextCentredInTheBrightColour)
{
    bar->m_nDayFormat = 2;
    bar->m_crBright = Colors::yellow;
    bar->m_crBackground = Colors::blue;
    // Asked for after the format change, because the longer text needs a wider display.
    const QSize size = manager.GetDisplaySize(nullptr);
    EXPECT_GT(size.width(), 100) << "the bar is as wide as its text";
    const QImage image = RenderDisplay(manager);
    // The limits start crossed over, so a picture without a yellow pixel leaves right below left
    // and stops at the assertion below.
    int left = size.width();
    int right = -1;
    for (int y = 0; y < size.height(); ++y)
    {
        for (int x = 0; x < size.width(); ++x)
        {
            // Blended pixels at the edges of the letters do not match exactly and are left out of
            // the measurement.
            const std::uint32_t pixel = PixelRef(image, x, y);
            if (pixel == Colors::yellow)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    // Compares the free space on both sides; a few pixels are allowed for rounding and for the
    // space built into the letters.
    EXPECT_LE(std::abs(left - (size.width() - 1 - right)), 3) << "centred";
    EXPECT_EQ(PixelRef(image, 0, 0), Colors::blue);
    if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
        image.save(QString::fromUtf8(folder) + QStringLiteral("/daydate.png"));
}

TEST_F(DayDateTest, WidthHoldsTheLongestNames)
{
    bar->m_nDayFormat = 2;
    bar->m_nDateFormat = 9;
    const int width = bar->GetSize(nullptr).width();
    const QFontMetrics metrics(bar->GetFont());
    // The sample has the longest weekday and month names together, so a bar wider than this has
    // room for any other day.
    EXPECT_GT(width, metrics.horizontalAdvance(QStringLiteral("Wednesday, September 30, 2009")));
    CClock::Advance(3LL * 86400 * 1000); // a Wednesday
    EXPECT_EQ(bar->GetSize(nullptr).width(), width) << "the same from day to day";
    bar->m_nDayFormat = 0;
    bar->m_nDateFormat = 0;
    EXPECT_EQ(bar->GetSize(nullptr).width(), 0) << "nothing to show";
}

TEST_F(DayDateTest, StoredFieldsReadBack)
{
    bar->m_nDateFormat = 9;
    bar->m_nDayFormat = 2;
    bar->m_bShowDayOfYear = 1;
    // The offset is not among the three values checked at the end; it travels in the CBar part.
    bar->m_nClockOffset = -5;
    const std::string bytes = SerializeBar(*bar);
    CBarDayDate copy;
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    EXPECT_EQ(copy.m_nDateFormat, 9);
    EXPECT_EQ(copy.m_nDayFormat, 2);
    EXPECT_EQ(copy.m_bShowDayOfYear, 1);
    EXPECT_EQ(copy.m_nClockOffset, -5);
    EXPECT_EQ(SerializeBar(copy), bytes);
    // The CBar part (100 bytes), then schema 2 and the three values.
    ASSERT_EQ(bytes.size(), 100u + 16u);
    // Schema, date format, day format and the day-of-year flag, four bytes each: 16 bytes after
    // the first 100. The date comes before the day.
    const std::int32_t tail[] = {2, 9, 2, 1};
    EXPECT_EQ(bytes.substr(100), std::string(reinterpret_cast<const char*>(tail), sizeof tail));
}

TEST_F(DayDateTest, SchemaOneHasNoDayOfYear)
{
    std::string bytes = SerializeBar(*bar).substr(0, 100);
    // A schema 1 record ends after the date format 3 and the day format 1. The 77 stands for
    // whatever follows the bar in a file.
    const std::int32_t tail[] = {1, 3, 1, 77};
    bytes.append(reinterpret_cast<const char*>(tail), sizeof tail);
    CBarDayDate copy;
    // Set beforehand so that the 0 expected below proves that reading an old record resets the
    // flag instead of leaving it alone.
    copy.m_bShowDayOfYear = 1;
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    EXPECT_EQ(copy.m_nDateFormat, 3);
    EXPECT_EQ(copy.m_nDayFormat, 1);
    EXPECT_EQ(copy.m_bShowDayOfYear, 0);
    std::int32_t next = 0;
    in >> next;
    EXPECT_EQ(next, 77) << "the value after the record is left for the next reader";
}
