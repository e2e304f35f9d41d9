/*
 * Covers CBarTimeFont, the time bar whose digits come from a font: its default font, cell size,
 * colours, transparency and archive form. The fixture freezes the clock and sets up a countdown
 * manager, so that a painted bar has a known text and a background colour that none of the bars
 * use. Glyph shapes depend on the installed fonts, so painted results are checked by counting
 * pixels of exact colours against loose lower bounds. The archive test needs no manager and works
 * on the stored bytes.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"
#include "FontConversion.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
class DisplayBarTimeFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        // Phase 0 of the 1000 tick cycle lies outside the span in which blinking text is blanked,
        // so the digits are visible when painted.
        AdvanceTickTo(0, 1000);
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_COUNTDOWN);
        manager.GetBackground().m_crColor = 0x00503010;
        // The extra half second keeps the time away from a change of the displayed second, so the
        // text is steadily 02:34:56.
        SetCountdownLeft(manager, 2 * 3600 + 34 * 60 + 56.5);
    }
    // The frozen clock is shared state and would otherwise carry over into the tests that run
    // next.
    void TearDown() override { CClock::UseSystem(); }

    QImage Show(const char* name) { return UpdateAndPaint(manager, name); }

    // Declared before the manager, which is given its address, so that it is destroyed after the
    // manager.
    RecordingHost host;
    RecordingDisplayMgr manager;
};
} // namespace

TEST_F(DisplayBarTimeFontTest, StartsAtTwentyAndAHalfPoints)
{
    const CBarTimeFont bar;
    EXPECT_EQ(bar.GetType(), barTimeFont);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // A negative height is the LOGFONT convention for character height in pixels. At 96 dpi, 20.5
    // points are 20.5 * 96 / 72 = 27.33, which gives -27.
    EXPECT_EQ(bar.GetLogFont().height, -static_cast<int>(std::lround(20.5 * dpi / 72.0)));
    EXPECT_STREQ(bar.GetLogFont().faceName, "Arial");
}

TEST_F(DisplayBarTimeFontTest, CellIsTheWidestAndTallestDigit)
{
    for (const int pixels : {12, 27, 60})
    {
        auto* bar = static_cast<CBarTimeFont*>(manager.AddBar(barTimeFont));
        LogFont font = bar->GetLogFont();
        font.height = -pixels;
        bar->SetFont(&font);
        // The images are generated after SetFont, so that the sizes checked below belong to the
        // new font.
        bar->GenerateDigitBitmaps(nullptr);
        const QFontMetrics metrics(FontFromLogFont(font));
        int widest = 0;
        for (const char digit : std::string("0123456789"))
            widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
        const QSize cell(widest, metrics.height());
        EXPECT_EQ(bar->MeasureCell(), cell) << pixels;
        // The factor 10 is the character count of the default countdown format, D HH:MM:SS. The
        // bar must be created by a manager in countdown mode for it to hold.
        EXPECT_EQ(bar->GetSize(nullptr), QSize(10 * widest, metrics.height())) << pixels;
        for (int i = 0; i < CBarTime::imageCount; ++i)
            EXPECT_EQ(bar->GetDigitImage(i).size(), cell) << pixels << " image " << i;
        // The bar is removed before the next size, so each round starts with an empty display.
        manager.DeleteBar(bar);
    }
}

TEST_F(DisplayBarTimeFontTest, ImagesInTheBarsOrTheThresholdsColours)
{
    // The threshold lies at 3600 seconds. The fixture's 9296.5 seconds are above it, so the bar
    // first shows its own colours; the 2400.5 seconds set later are below it and switch to the
    // threshold's.
    auto* threshold = new CThreshold(3600, Colors::yellow, Colors::darkYellow, 0x101060);
    manager.m_arThresholds.Add(threshold);
    auto* bar = static_cast<CBarTimeFont*>(manager.AddBar(barTimeFont));
    bar->m_crBright = Colors::green;
    bar->m_crBackground = Colors::black;
    bar->m_bUseThresholdColors = 1;
    bar->GenerateDigitBitmaps(nullptr);

    // The digit '8' is drawn in the text colour, the blank is background only.
    const QImage& eight = bar->GetDigitImage(8);
    // Only pixels of the exact text colour count, and the limit is low because the number depends
    // on the font.
    EXPECT_GT(CountPixels(eight, Colors::green), 20);
    EXPECT_EQ(CountPixels(bar->GetDigitImage(CBarTime::imageBlank), Colors::black),
              eight.width() * eight.height());
    EXPECT_GT(CountPixels(bar->GetDigitImage(1), Colors::green),
              CountPixels(bar->GetDigitImage(CBarTime::imagePoint), Colors::green));

    const QImage own = Show("lotwick-font-own.png");
    EXPECT_EQ(bar->GetText(), "  02:34:56");
    EXPECT_GT(CountPixels(own, Colors::green), 100);

    SetCountdownLeft(manager, 40 * 60 + 0.5);
    const QImage warned = Show("lotwick-font-threshold.png");
    EXPECT_EQ(bar->GetLastThreshold(), threshold);
    EXPECT_EQ(CountPixels(warned, Colors::green), 0);
    EXPECT_GT(CountPixels(warned, Colors::yellow), 100);
    EXPECT_EQ(PixelRef(warned, 1, 1), 0x101060u) << "the bar's background";
}

TEST_F(DisplayBarTimeFontTest, TransparentImagesLetTheDisplayShowThrough)
{
    auto* bar = static_cast<CBarTimeFont*>(manager.AddBar(barTimeFont));
    bar->m_crBright = Colors::white;
    bar->m_crBackground = Colors::black;
    bar->m_bTransparent = 1;
    bar->GenerateDigitBitmaps(nullptr);
    EXPECT_FALSE(bar->GetDigitMask(0).isNull());
    const QImage image = Show("lotwick-font-transparent.png");
    EXPECT_EQ(CountPixels(image, Colors::black), 0) << "no background pixel reaches the display";
    EXPECT_GT(CountPixels(image, Colors::white), 100);
    // More than half of the picture has to be the display's own colour, which rules out a filled
    // cell behind the digits.
    EXPECT_GT(CountPixels(image, 0x00503010), image.width() * image.height() / 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            // Blended edges would carry traces of the bar's black background onto the display, so
            // just two colours are allowed.
            const std::uint32_t pixel = PixelRef(image, x, y);
            ASSERT_TRUE(pixel == Colors::white || pixel == 0x00503010u)
                << "no smoothed fringe at " << x << "," << y;
        }
}

TEST(DisplayBarArchive, FontTimeParts)
{
    CBarTimeFont bar;
    bar.m_nFormat = 9;
    bar.m_nCharCount = 9;
    bar.m_nTicksPerSecond = 10;
    bar.m_bBlinkOnNegative = 1;
    LogFont font = bar.GetLogFont();
    font.height = -33;
    font.weight = 700;
    std::strcpy(font.faceName, "Liberation Serif");
    bar.SetFont(&font);
    const std::string bytes = StoreBarObject(bar);
    std::string tail;
    {
        // The expected bytes are written by hand in storage order. The braced types fix the width
        // of each value, so a changed member type or order breaks the comparison. The archive is
        // closed and destroyed before tail is read.
        CArchive ar(tail);
        ar.WriteRaw(&font, sizeof font);
        ar << std::int32_t{1} << std::int32_t{1} << std::int32_t{0} << std::int32_t{0}
           << std::int32_t{9} << std::int32_t{9} << std::int32_t{2} << 10.0 << std::int32_t{0}
           << std::int32_t{10} << std::int32_t{0} << std::int32_t{0} << std::uint32_t{0};
        ar << std::int32_t{1};
        ar.Close();
    }
    // This has to hold before the subtraction below, which would wrap around for a shorter string
    // and make substr throw. Comparing only the end leaves out whatever is stored ahead of the
    // font.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    const std::unique_ptr<CBar> read = LoadBarObject(bytes);
    // The cast proves that loading recreated the concrete class; the object stays owned by read.
    auto* time = dynamic_cast<CBarTimeFont*>(read.get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->m_nFormat, 9);
    EXPECT_EQ(time->m_nTicksPerSecond, 10);
    EXPECT_EQ(time->m_bBlinkOnNegative, 1);
    // The whole structure is compared, including bytes behind the end of the face name. That works
    // because font began as a copy of the bar's own LogFont and is stored raw.
    EXPECT_EQ(std::memcmp(&time->GetLogFont(), &font, sizeof font), 0);
    EXPECT_EQ(StoreBarObject(*time), bytes) << "written again, byte for byte";
}
