/*
 * Builds a display of caption, seven-segment countdown and caption with two warning thresholds,
 * and checks the digits' proportions and their colours as time runs down. All measures of a digit
 * are derived from its height in one helper, which also renews the images. The colour test sets
 * the remaining time, lays the display out, updates it and paints it into an image, in that order,
 * and then probes single pixels at positions computed from the same measures. With an output
 * folder set, each picture is also saved along with an enlarged part.
 */
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The main program's large countdown: caption, seven-segment time, caption,
// with its two warning thresholds.
class DisplayLargeCountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        manager.SetMode(CW_MODE_COUNTDOWN);
        manager.Initialize(&host, 10);
        manager.m_strSettingsKey = "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0";
        manager.m_nMinDisplayWidth = 600;
        upper = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
        lower = static_cast<CBarCaption*>(manager.AddBar(barCaption));

        time->m_nFormat = 14;
        time->m_crBright = Colors::green;
        time->m_crDim = Colors::darkGreen;
        time->m_crBackground = Colors::black;
        // Without this the digits would keep the three colours above and the thresholds would not
        // show.
        time->m_bUseThresholdColors = 1;
        // Replaces the bar's own measures by those for 80 pixels, on which the pixel positions in
        // the colour test are based.
        ApplyDigitHeight(80);

        auto* red = new CThreshold;
        // Limits are in seconds left: red from 300, five minutes, and yellow from 3600, an hour.
        // Below five minutes both are passed and red is the one that shows.
        red->SetTime(300);
        red->SetHiColor(Colors::red, 1);
        red->SetLoColor(Colors::darkRed, 1);
        auto* yellow = new CThreshold;
        yellow->SetTime(3600);
        yellow->SetHiColor(Colors::yellow, 1);
        yellow->SetLoColor(Colors::darkYellow, 1);
        manager.m_arThresholds.Add(red);
        manager.m_arThresholds.Add(yellow);

        // Begins with a complete font from the bar and changes only what matters; both captions
        // then get the same one and so the same height.
        LogFont font = upper->GetLogFont();
        font.height = -19;
        font.weight = 400;
        font.outPrecision = 3;
        font.clipPrecision = 2;
        font.quality = 1;
        font.pitchAndFamily = 0x22;
        std::strcpy(font.faceName, "Arial");
        for (CBarCaption* caption : {upper, lower})
        {
            caption->SetFont(&font);
            caption->m_crBright = Colors::green;
        }
        upper->SetCaptionText("Ends Sunday, Jun 14, 2009 02:00:00 PM");
        lower->SetCaptionText("Pocket watch, silver, 1890s, running");
    }
    void TearDown() override { CClock::UseSystem(); }

    void ApplyDigitHeight(int h)
    {
        time->m_nDigitHeight = h;
        // Integer division throughout, each value resting on the one before: height 110 gives
        // width 330 / 5 = 66, weight 66 / 5 = 13, gap 13 / 4 = 3 and border 6.
        time->m_nDigitWidth = 3 * h / 5;
        time->m_nSegmentWeight = time->m_nDigitWidth / 5;
        // The gap is at least 2. For height 50 the weight is 6 and 6 / 4 would give only 1.
        time->m_nSegmentGap = std::max(time->m_nSegmentWeight / 4, 2);
        time->m_nBorder = 2 * time->m_nSegmentGap;
        // The existing images have the old measures, so they are made again, in the colours of the
        // threshold active now.
        time->GenerateDigitBitmaps(manager.GetThreshold());
    }

    // One tick and one paint of the host window, as the program does them.
    QImage Show(double secondsLeft, const char* name)
    {
        // The time is set first, so that UpdateDisplay chooses text and threshold for it and Draw
        // paints the result.
        SetCountdownLeft(manager, secondsLeft);
        const QSize size = manager.GetDisplaySize(nullptr);
        manager.SetDisplayPosition(10, 10);
        manager.UpdateDisplay();
        // Leaves a margin of 10 pixels on each side of the display, matching its position at (10,
        // 10).
        QImage window(size.width() + 20, size.height() + 20, QImage::Format_RGB32);
        window.fill(QColor(212, 208, 200));
        QPainter painter(&window);
        manager.Draw(&painter);
        painter.end();
        if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
        {
            const QString path =
                QString::fromUtf8(folder) + QStringLiteral("/") + QString::fromUtf8(name);
            window.save(path);
            // The colon and its neighbours five times enlarged, pixel for pixel.
            const QImage cells = window.copy(10 + 60 + 4 * 48, 10 + upper->GetHeight(), 3 * 48, 80);
            // QImage scales without smoothing by default, so each pixel becomes a sharp 5 x 5
            // square and the 144 x 80 cut-out becomes 720 x 400.
            cells.scaled(cells.size() * 5)
                .save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-zoom.png")));
        }
        return window;
    }

    RecordingHost host;
    CDisplayMgr manager;
    CBarCaption* upper = nullptr;
    CBarTimeDigital* time = nullptr;
    CBarCaption* lower = nullptr;
};
} // namespace

TEST_F(DisplayLargeCountdownTest, GeometryOfDigitHeights)
{
    struct Case
    {
        int height, width, weight, gap, border;
    };
    // The two smaller heights reach the minimum gap of 2, while the larger ones get it from the
    // weight.
    const Case cases[] = {
        {50, 30, 6, 2, 4}, {80, 48, 9, 2, 4}, {110, 66, 13, 3, 6}, {140, 84, 16, 4, 8}};
    for (const Case& c : cases)
    {
        ApplyDigitHeight(c.height);
        EXPECT_EQ(time->m_nDigitWidth, c.width);
        EXPECT_EQ(time->m_nSegmentWeight, c.weight);
        EXPECT_EQ(time->m_nSegmentGap, c.gap);
        EXPECT_EQ(time->m_nBorder, c.border);
        // The image must have the new size too, which shows that it was made again and not only
        // the fields changed.
        EXPECT_EQ(time->GetDigitImage(0).size(), QSize(c.width, c.height));
    }
}

TEST_F(DisplayLargeCountdownTest, DigitsChangeColourAtTheThresholds)
{
    struct Case
    {
        double left;
        const char* png;
        const char* text;
        std::uint32_t lit, unlit;
    };
    // The extra half second keeps the time away from a full second, where a tiny rounding error
    // could show 01:59:59. The three times lie above both limits, between them and below both.
    const Case cases[] = {
        {2 * 3600 + 0.5, "lotwick-countdown-2h.png", "  02:00:00", Colors::green,
         Colors::darkGreen},
        {30 * 60 + 0.5, "lotwick-countdown-30m.png", "  00:30:00", Colors::yellow,
         Colors::darkYellow},
        {2 * 60 + 0.5, "lotwick-countdown-2m.png", "  00:02:00", Colors::red, Colors::darkRed},
    };
    for (const Case& c : cases)
    {
        const QImage window = Show(c.left, c.png);
        EXPECT_EQ(time->GetText(), c.text);
        const int captionHeight = upper->GetHeight();
        // The height is two captions plus exactly the 80 of the digits, so the time bar adds no
        // margin of its own.
        EXPECT_EQ(manager.GetDisplayArea(), QRect(10, 10, 600, 2 * captionHeight + 80));

        // The last '0' sits in the last of ten cells 48 wide, centred.
        const int cell = 10 + (600 - 480) / 2 + 9 * 48;
        const int top = 10 + captionHeight;
        // With a border of 4 and a weight of 9 the top segment covers rows 4 to 12, so row 8 is in
        // its middle. The same holds for column 8 of the left segment. Row 40 is the middle bar,
        // which a 0 leaves unlit, and (1, 1) lies in the border.
        EXPECT_EQ(PixelRef(window, cell + 24, top + 8), c.lit) << c.png << ": segment a";
        EXPECT_EQ(PixelRef(window, cell + 8, top + 20), c.lit) << c.png << ": segment f";
        EXPECT_EQ(PixelRef(window, cell + 24, top + 40), c.unlit) << c.png << ": segment g";
        EXPECT_EQ(PixelRef(window, cell + 1, top + 1), Colors::black) << c.png;
        // The captions keep their own colours.
        EXPECT_EQ(lower->m_crBright, Colors::green);
    }
}
