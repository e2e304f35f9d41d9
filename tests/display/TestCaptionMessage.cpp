/*
 * Tests how the caption and message bars choose, place and repaint their text. The caption tests
 * render the bar and compare the whole picture with one drawn by hand at computed left edges,
 * while the message tests look at single pixels and rows. Text and threshold changes reach a bar
 * through the manager's UpdateDisplay, so a test changes something, updates, and then renders or
 * looks at the recorded invalidated rectangles. Scrolling and blinking depend on the tick count,
 * which the caption tests move to a chosen remainder of a period. Sizes have to be worked out with
 * GetDisplaySize before anything is drawn.
 */
#include "CClock.h"
#include "Cp1252.h"
#include "DisplayTestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr int barWidth = 200;

// Holds one caption bar, 200 pixels wide, green on black, in a countdown display with a frozen
// clock. The known colours and font let Expected draw the same picture independently.
class DisplayCaptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_COUNTDOWN);
        caption = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        caption->m_crBright = Colors::green;
        caption->m_crBackground = Colors::black;
        LogFont font = caption->GetLogFont();
        font.height = -19;
        caption->SetFont(&font);
        caption->SetCaptionText("Ends Sunday");
        // The order matters: font and minimum width go in first, GetDisplaySize then works out the
        // layout, and after that the bar knows its height.
        manager.m_nMinDisplayWidth = barWidth;
        manager.GetDisplaySize(nullptr);
        height = caption->GetHeight();
    }
    void TearDown() override { CClock::UseSystem(); }

    // Measures the text the bar shows now, not the one last set, so it has to be called after the
    // update that brings a new caption in.
    int TextWidth() const
    {
        return QFontMetrics(caption->GetFont()).horizontalAdvance(FromCp1252(caption->GetText()));
    }

    QImage Render() const
    {
        QImage image(barWidth, height, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        caption->Draw(&painter, 0, 0, barWidth, height);
        return image;
    }

    // The caption's text drawn by hand at the given left edges.
    QImage Expected(const std::vector<int>& lefts, std::uint32_t text = Colors::green,
                    std::uint32_t fill = Colors::black) const
    {
        QImage image(barWidth, height, QImage::Format_RGB32);
        // Colours have red in the lowest byte, so they are taken apart by hand: 0x0000FF is red
        // and 0xFF0000 is blue.
        image.fill(QColor(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF));
        QPainter painter(&image);
        const QFont font = caption->GetFont();
        const QFontMetrics metrics(font, &image);
        painter.setFont(font);
        painter.setPen(QColor(text & 0xFF, (text >> 8) & 0xFF, (text >> 16) & 0xFF));
        // drawText wants the baseline, not the top. The line is centred vertically with
        // whole-number division and the ascent is added; a pixel of difference from the bar's own
        // rounding would fail the comparison.
        const int baseline = (height - metrics.height()) / 2 + metrics.ascent();
        // An empty list leaves nothing but the fill, which is how the empty caption is checked.
        for (int left : lefts)
            painter.drawText(left, baseline, FromCp1252(caption->GetText()));
        return image;
    }

    RecordingHost host;
    RecordingDisplayMgr manager;
    CBarCaption* caption = nullptr;
    int height = 0;
};
} // namespace

TEST_F(DisplayCaptionTest, StillCaptionIsCentredAndInvalidatedOnlyWhenItChanges)
{
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetText(), "Ends Sunday");
    EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(0, 0, barWidth, height)});
    EXPECT_EQ(Render(), Expected({(barWidth - TextWidth()) / 2}));

    // Forgets the first rectangle, so that the next update must add nothing for the check to pass.
    manager.invalidated.clear();
    manager.UpdateDisplay();
    EXPECT_TRUE(manager.invalidated.empty());

    // A new text shows from the next update.
    caption->SetCaptionText("Lotwick");
    EXPECT_EQ(caption->GetText(), "Ends Sunday");
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetText(), "Lotwick");
    EXPECT_EQ(manager.invalidated.size(), 1u);
}

TEST_F(DisplayCaptionTest, ScrollingOneCaptionAtGivenTickCounts)
{
    manager.UpdateDisplay();
    const int tw = TextWidth();
    struct Case
    {
        int speed;
        int p;          // pixels moved, modulo width + text width
        int withinStep; // ms past the moment the pixel was reached
    };
    // Speed 250: a pixel every 4 ms; 70: every 14 ms; 1: every second.
    const Case cases[] = {
        {250, 0, 0},  {250, 1, 3}, {250, 50, 0}, {250, barWidth, 2}, {250, barWidth + tw - 1, 0},
        {70, 37, 13}, {1, 5, 999}};
    for (const Case& c : cases)
    {
        caption->m_nScrollSpeed = c.speed;
        // Whole-number division, as the bar's timing has it: 1000 / 70 gives 14 ms, not 14.28.
        const int step = 1000 / c.speed;
        // One full pass is the bar width plus the text width, so the remainder is taken over that
        // many steps.
        AdvanceTickTo(static_cast<std::int64_t>(c.p) * step + c.withinStep,
                      static_cast<std::int64_t>(step) * (barWidth + tw));
        EXPECT_EQ(Render(), Expected({barWidth - c.p})) << "speed " << c.speed << " p " << c.p;
    }
}

TEST_F(DisplayCaptionTest, ScrollingRepeatedCaptionsAtGivenTickCounts)
{
    manager.UpdateDisplay();
    caption->m_bScrollOneOnly = 0;
    caption->m_nScrollSpeed = 250;
    const int tw = TextWidth();
    // Copies are 50 pixels apart, so the picture repeats after the text width plus 50.
    const int period = tw + 50;
    // Moves the first copy from 50 through 1 (p 49) and 0 (p 50) to 1 - tw, its last visible
    // column. One pixel later the pattern starts again at 50.
    for (const int p : {0, 1, 49, 50, period - 1})
    {
        AdvanceTickTo(static_cast<std::int64_t>(p) * 4, 4LL * period);
        std::vector<int> lefts;
        // Further copies follow to the right until one would start beyond the bar. The copy before
        // the first ends at or left of the edge and needs no drawing.
        for (int left = 50 - p; left < barWidth; left += period)
            lefts.push_back(left);
        EXPECT_EQ(Render(), Expected(lefts)) << "p " << p;
    }
}

TEST_F(DisplayCaptionTest, ScrollingCaptionIsInvalidatedWhenItMoves)
{
    // 70 pixels a second: one pixel every 14 ms of the tick count.
    caption->m_nScrollSpeed = 70;
    // 14000 ms is a whole number of 14 ms steps, so the remainders 0 and 13 lie in the same step
    // and 14 begins the next one. Repeated updates within a step add no rectangle.
    AdvanceTickTo(0, 14000);
    for (int i = 0; i < 3; ++i)
        manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 1u);
    AdvanceTickTo(13, 14000);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 1u);
    AdvanceTickTo(14, 14000);
    manager.UpdateDisplay();
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 2u);
    // A new text is drawn at once, whether or not it has moved.
    caption->SetCaptionText("Another caption");
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 3u);
}

TEST_F(DisplayCaptionTest, EmptyTextDrawsOnlyTheFill)
{
    caption->SetCaptionText("");
    manager.UpdateDisplay();
    EXPECT_EQ(Render(), Expected({}));
    caption->m_bTransparent = 1;
    QImage image = Render();
    EXPECT_EQ(PixelRef(image, 0, 0), 0x00FF00FFu) << "transparent: the picture stays";
}

TEST_F(DisplayCaptionTest, ThresholdMessageReplacesTheCaption)
{
    auto* threshold = new CThreshold(300, Colors::red, Colors::darkRed, Colors::blue);
    threshold->SetMessage("Going, going", 1);
    threshold->SetBlink(1);
    manager.m_arThresholds.Add(threshold);
    caption->m_bShowThresholdMessages = 1;
    // Phase 0 of the one-second blink is a visible one, so the message can be seen when it comes.
    AdvanceTickTo(0, 1000);

    // 4000 left is above the threshold's 300, so the caption keeps its own text; 100 left, further
    // down, brings the threshold in.
    SetCountdownLeft(manager, 4000);
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetText(), "Ends Sunday");

    // The change of threshold only repaints; the message follows next time.
    manager.invalidated.clear();
    SetCountdownLeft(manager, 100);
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetLastThreshold(), threshold);
    EXPECT_EQ(caption->GetText(), "Ends Sunday");
    EXPECT_EQ(manager.invalidated.size(), 1u);
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetText(), "Going, going");

    // Blinking hides the message only while the bar follows threshold colours.
    struct Case
    {
        int useColors, phase;
        const char* text;
    };
    // The message is hidden from 251 to 749 ms of each second, and both edges, 250 and 750, still
    // show it. The first row is in the middle of that gap but stays visible, because the bar does
    // not follow threshold colours.
    const Case cases[] = {
        {0, 500, "Going, going"}, {1, 250, "Going, going"}, {1, 251, ""}, {1, 749, ""},
        {1, 750, "Going, going"}, {1, 0, "Going, going"}};
    for (const Case& c : cases)
    {
        caption->m_bUseThresholdColors = c.useColors;
        AdvanceTickTo(c.phase, 1000);
        manager.UpdateDisplay();
        EXPECT_EQ(caption->GetText(), c.text) << c.useColors << " at " << c.phase;
    }

    // Without its message bit the caption text stays.
    threshold->SetMessage("Going, going", 0);
    threshold->SetBlink(0);
    manager.UpdateDisplay();
    EXPECT_EQ(caption->GetText(), "Ends Sunday");
}

TEST_F(DisplayCaptionTest, ThresholdColoursOnlyWithMessagesAndThresholdColours)
{
    auto* threshold = new CThreshold(300, Colors::red, Colors::darkRed, Colors::blue);
    manager.m_arThresholds.Add(threshold);
    SetCountdownLeft(manager, 100);
    struct Case
    {
        int showMessages, useColors;
        std::uint32_t text, fill;
    };
    // Both flags are needed: with either one off the bar keeps its own green on black.
    const Case cases[] = {{1, 1, Colors::red, Colors::blue},
                          {1, 0, Colors::green, Colors::black},
                          {0, 1, Colors::green, Colors::black}};
    for (const Case& c : cases)
    {
        caption->m_bShowThresholdMessages = c.showMessages;
        caption->m_bUseThresholdColors = c.useColors;
        // Updated twice because the first update after a change of threshold may do no more than
        // take note of it.
        manager.UpdateDisplay();
        manager.UpdateDisplay();
        EXPECT_EQ(Render(), Expected({(barWidth - TextWidth()) / 2}, c.text, c.fill))
            << c.showMessages << c.useColors;
    }
}

namespace
{
// Holds one message bar. No clock is frozen, since these tests do not depend on time.
class DisplayMessageBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.Initialize(&host, 10);
        bar = static_cast<CBarMessage*>(manager.AddBar(barMessage));
        lineHeight = QFontMetrics(bar->GetFont()).height();
    }

    // The bar at (0, 10) of a taller picture.
    QImage Render(int width)
    {
        // The width has to be set before GetDisplaySize, which works out the height used below.
        // UpdateDisplay then takes the message in as the text to draw.
        manager.m_nMinDisplayWidth = width;
        manager.GetDisplaySize(nullptr);
        manager.UpdateDisplay();
        // The extra 20 rows are ten above and ten below the bar, where painting outside its
        // rectangle would show.
        QImage image(width, bar->GetHeight() + 20, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        bar->Draw(&painter, 0, 10, width, bar->GetHeight());
        return image;
    }

    // Rows holding a pixel of the colour.
    static std::vector<int> RowsWith(const QImage& image, std::uint32_t color)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                // One match is enough for a row, so each row appears once and in rising order;
                // front() and back() are the top and bottom of the text. Pixels blended at the
                // edges of letters do not match the exact colour.
                if (PixelRef(image, x, y) == color)
                {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    RecordingHost host;
    RecordingDisplayMgr manager;
    CBarMessage* bar = nullptr;
    int lineHeight = 0;
};
} // namespace

TEST_F(DisplayMessageBarTest, HeightIsLinesOfTextPlusMargins)
{
    struct Case
    {
        int lines, expectedLines;
    };
    // The number of lines is held between 1 and 10, so 0 counts as 1 and 25 as 10. The 4 added
    // pixels are two of margin above and two below.
    const Case cases[] = {{1, 1}, {3, 3}, {10, 10}, {0, 1}, {25, 10}};
    for (const Case& c : cases)
    {
        bar->m_nLines = c.lines;
        EXPECT_EQ(bar->GetSize(nullptr), QSize(0, c.expectedLines * lineHeight + 4)) << c.lines;
    }
}

TEST_F(DisplayMessageBarTest, InvalidatedOnlyWhenTheMessageChanges)
{
    manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();
    EXPECT_TRUE(manager.invalidated.empty()) << "an empty message is what it shows";
    manager.SetRemoteMessage("Bid now", Colors::yellow, Colors::blue);
    EXPECT_EQ(bar->m_crBright, Colors::yellow);
    EXPECT_EQ(bar->m_crBackground, Colors::blue);
    manager.UpdateDisplay();
    manager.UpdateDisplay();
    EXPECT_EQ(bar->GetText(), "Bid now");
    EXPECT_EQ(manager.invalidated.size(), 1u);
}

TEST_F(DisplayMessageBarTest, EmptyMessageDrawsOnlyTheBackground)
{
    bar->m_crBackground = Colors::blue;
    const QImage image = Render(120);
    // As many blue rows as the bar is high; together with the loop below, which finds the bar's
    // own rows blue, this means none lie outside it.
    EXPECT_EQ(RowsWith(image, Colors::blue).size(), static_cast<std::size_t>(bar->GetHeight()));
    for (int y = 10; y < 10 + bar->GetHeight(); ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(PixelRef(image, x, y), Colors::blue) << x << "," << y;
}

TEST_F(DisplayMessageBarTest, TextIsClippedInsideTheMargins)
{
    // Three lines of text in a bar with room for one, so that what does not fit has to be cut off
    // at the margin.
    manager.SetRemoteMessage("Line one\nLine two\nLine three", Colors::white, Colors::black);
    const QImage image = Render(300);
    const int top = 10 + 2;
    const int bottom = 10 + bar->GetHeight() - 2; // exclusive
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const std::uint32_t pixel = PixelRef(image, x, y);
            // Pixels inside the margins are left unchecked, as letters may blend the two colours
            // there. The last check makes sure that some text was drawn at all.
            if (y < 10 || y >= 10 + bar->GetHeight())
            {
                ASSERT_EQ(pixel, 0x00FF00FFu) << "outside the bar at " << x << "," << y;
            }
            else if (y < top || y >= bottom || x < 2 || x >= 298)
            {
                ASSERT_EQ(pixel, Colors::black) << "margin at " << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(RowsWith(image, Colors::white).empty());
}

TEST_F(DisplayMessageBarTest, LongMessagesWrapAtWords)
{
    bar->m_nLines = 3;
    manager.SetRemoteMessage("An auction you watch ends in five minutes", Colors::white,
                             Colors::black);
    const QImage image = Render(160);
    const std::vector<int> rows = RowsWith(image, Colors::white);
    // back() and front() below need at least one row. Rows as far apart as a line height cannot
    // belong to a single line, whose rows differ by one less at most.
    ASSERT_FALSE(rows.empty());
    // Text on more than one line of the bar.
    EXPECT_GE(rows.back() - rows.front(), lineHeight);
    EXPECT_LT(rows.back(), 10 + bar->GetHeight() - 2);
}
