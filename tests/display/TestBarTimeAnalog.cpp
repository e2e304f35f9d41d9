/*
 * Paints analog clock bars into images and measures what is on them, so the checks rest on pixels
 * rather than on the bar's drawing calls. The fixture freezes time, sets up a display manager and
 * hands out bars with known hand colours. The tests paint, walk a circle around the centre to find
 * each hand's angle, and compare it with the angle computed from the time. Others probe single
 * points for face, marks, numbers and threshold colours. The archive test needs no display: it
 * compares stored bytes with a record built by hand.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t backdrop = 0x00503010; // the display's background
constexpr std::uint32_t hourColor = Colors::red;
constexpr std::uint32_t minuteColor = Colors::green;
constexpr std::uint32_t secondColor = Colors::blue;
constexpr int diameter = 300;

// Smoothed edges blend; a pixel counts as a colour when it is close to it.
bool Near(std::uint32_t a, std::uint32_t b)
{
    // Adds up the differences of the three low bytes and ignores the top byte. The limit covers
    // the sum, so one channel may be off by 59, while 20 in each of three channels is already too
    // far.
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8)
        distance +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return distance < 60;
}

// Angles run clockwise from 12 o'clock, which is why sine goes with x and cosine is subtracted
// from y, as y grows downwards. From centre (150, 150) with radius 60, 0 degrees gives (150, 90)
// and 90 degrees gives (210, 150).
QPoint OnRay(QPointF centre, double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // The pixel that holds the point.
    return QPoint(static_cast<int>(std::floor(centre.x() + radius * std::sin(a))),
                  static_cast<int>(std::floor(centre.y() - radius * std::cos(a))));
}

// The mean angle (clockwise from 12 o'clock) at which the colour crosses
// the circle of the radius; NaN when it does not.
double AngleOf(const QImage& image, QPointF centre, double radius, std::uint32_t color)
{
    // The hits are summed as unit vectors, not as degrees. A hand at 12 o'clock hits at both
    // 359.75 and 0.25; averaging the numbers would give 180, while the vectors give 0.
    double x = 0;
    double y = 0;
    int hits = 0;
    // Quarter degrees are fine enough not to step over a pixel: on a circle of radius 60, one step
    // moves about 0.26 pixels. A pixel sampled several times merely weighs more in the mean.
    for (int step = 0; step < 360 * 4; ++step)
    {
        const double degrees = step / 4.0;
        const QPoint p = OnRay(centre, degrees, radius);
        if (!Near(PixelRef(image, p.x(), p.y()), color))
            continue;
        x += std::sin(degrees * std::numbers::pi / 180.0);
        y += std::cos(degrees * std::numbers::pi / 180.0);
        ++hits;
    }
    if (hits == 0)
        return std::nan("");
    // The arguments are swapped against the usual order, so that the result counts clockwise from
    // the top: x = 1, y = 0 gives 90. It lies between -180 and 180, and the next line lifts the
    // left half, so -90 becomes 270.
    const double mean = std::atan2(x, y) * 180.0 / std::numbers::pi;
    return mean < 0 ? mean + 360.0 : mean;
}

// True when the pixel is nearer to the first colour than to the second.
bool Closer(std::uint32_t pixel, std::uint32_t a, std::uint32_t b)
{
    const auto distance = [](std::uint32_t x, std::uint32_t y)
    {
        int sum = 0;
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>((x >> shift) & 0xFF) -
                            static_cast<int>((y >> shift) & 0xFF));
        return sum;
    };
    // A tie counts as not closer. This suits smoothed pixels, which rarely match a colour exactly
    // but still lean to one side.
    return distance(pixel, a) < distance(pixel, b);
}

// The shorter way round the circle: 359 and 1 differ by 358, and the result is 2. NaN passes
// through, so a check such as "less than 3" fails when the hand was not found.
double AngleDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Gives each test a frozen clock and a fresh manager, so that a painted time can't move on between
// the update and the checks.
class DisplayBarTimeAnalogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        AdvanceTickTo(0, 1000);
        manager.Initialize(&host, 10);
        manager.GetBackground().m_crColor = backdrop;
    }
    // The clock is shared by the whole process; without this, later tests would go on with a
    // frozen one.
    void TearDown() override { CClock::UseSystem(); }

    // The bar belongs to the manager, and the reference is dead once DeleteBar has been called on
    // it. Hands are given as width, length and colour. The three colours differ strongly so that a
    // circle scan can tell the hands apart.
    CBarTimeAnalog& AddClock(int mode, int format)
    {
        manager.SetMode(mode);
        auto* bar = static_cast<CBarTimeAnalog*>(manager.AddBar(barTimeAnalog));
        bar->m_nDiameter = diameter;
        bar->m_nFormat = format;
        bar->m_hour = {3, 50, hourColor};
        bar->m_minute = {3, 70, minuteColor};
        bar->m_second = {3, 80, secondColor};
        return *bar;
    }

    // One update and one paint of the whole display onto a magenta window.
    QImage Show(const char* name) { return UpdateAndPaint(manager, name); }

    // Declared before the manager, which is given its address: members are destroyed in reverse
    // order, so the host outlives the manager.
    RecordingHost host;
    RecordingDisplayMgr manager;
};
} // namespace

TEST(DisplayBarTimeAnalog, Defaults)
{
    const CBarTimeAnalog bar;
    EXPECT_EQ(bar.GetType(), barTimeAnalog);
    EXPECT_EQ(bar.m_nDiameter, 150);
    EXPECT_EQ(bar.m_bFace, 1);
    // The colours are written in decimal here: 16777215 is 0xFFFFFF, 8421504 is 0x808080 and
    // 12632256 is 0xC0C0C0.
    EXPECT_EQ(bar.m_crBackground, 16777215u);
    EXPECT_EQ(bar.m_bBorder, 1);
    EXPECT_EQ(bar.m_crDim, 8421504u);
    EXPECT_EQ(bar.m_bHashmarks, 1);
    EXPECT_EQ(bar.m_crHashmarks, 0u);
    EXPECT_EQ(bar.m_bNumbers, 1);
    EXPECT_EQ(bar.m_crBright, 0u);
    EXPECT_EQ(bar.m_bDial, 1);
    EXPECT_EQ(bar.m_crDial, 12632256u);
    EXPECT_EQ(bar.m_hour.nWidth, 3);
    EXPECT_EQ(bar.m_minute.nWidth, 2);
    EXPECT_EQ(bar.m_second.nWidth, 1);
    EXPECT_EQ(bar.m_hour.nLength, 50);
    EXPECT_EQ(bar.m_minute.nLength, 70);
    EXPECT_EQ(bar.m_second.nLength, 80);
    EXPECT_EQ(bar.m_hour.crColor, 255u);
    EXPECT_EQ(bar.m_minute.crColor, 0u);
    EXPECT_EQ(bar.m_second.crColor, 0u);
}

TEST_F(DisplayBarTimeAnalogTest, SizeIsTheDiameterCappedAtTheProfile)
{
    CDisplayMgr small;
    small.Initialize(&host, 0);
    struct Case
    {
        CDisplayMgr* owner;
        int diameter, expected;
    };
    // The cap depends on the number given to the manager's Initialize: with 10, a wish for 900
    // ends at 800; with 0, 700 ends at 650. The first case lies below its cap and stays as it is.
    const Case cases[] = {{&manager, 150, 150}, {&manager, 900, 800}, {&small, 700, 650}};
    for (const Case& c : cases)
    {
        auto* bar = static_cast<CBarTimeAnalog*>(c.owner->AddBar(barTimeAnalog));
        bar->m_nDiameter = c.diameter;
        // The diameter is changed after AddBar, so the bar is initialised with the new value in
        // place before its size is asked for.
        bar->Initialize(c.owner);
        EXPECT_EQ(bar->GetSize(nullptr), QSize(c.expected, c.expected)) << c.diameter;
    }
}

TEST_F(DisplayBarTimeAnalogTest, HandAnglesPerMode)
{
    // Rules: seconds and minutes 6 degrees each; the clock's hour hand
    // (12-hour hours x 60 + minutes) x 0.5; elsewhere total hours x 6.
    const auto angles = [](int hours, int minutes, int seconds, bool clock)
    {
        // At 15:40 the clock's hour hand stands at (3 x 60 + 40) x 0.5 = 110 degrees. A stopwatch
        // at 37 hours points to 37 x 6 = 222; the remainder matters only from 60 hours on.
        const double hour = clock ? ((hours > 12 ? hours - 12 : hours) * 60 + minutes) * 0.5
                                  : std::fmod(hours * 6.0, 360.0);
        return std::vector<double>{hour, minutes * 6.0, seconds * 6.0};
    };
    struct Case
    {
        const char* png;
        int mode;
        int format;
        int hours, minutes, seconds;
    };
    // In each of these times the three hands stand at least 10 degrees apart, so no hand covers
    // another on the scanned circle. The closest pair is 15:40:20, with the hour hand at 110 and
    // the second hand at 120.
    const Case cases[] = {
        {"lotwick-analog-clock.png", CW_MODE_CLOCK, 13, 15, 40, 20},
        {"lotwick-analog-clock-am.png", CW_MODE_CLOCK, 13, 3, 7, 45},
        {"lotwick-analog-stopwatch.png", CW_MODE_STOPWATCH, 8, 37, 10, 50},
        {"lotwick-analog-timer.png", CW_MODE_TIMER, 8, 2, 25, 40},
        {"lotwick-analog-countdown.png", CW_MODE_COUNTDOWN, 14, 52, 45, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.png);
        const double t = c.hours * 3600.0 + c.minutes * 60.0 + c.seconds;
        manager.SetMode(c.mode);
        // Each mode reads its time from another place, so the same hours, minutes and seconds are
        // planted where that mode looks. The clock is frozen in milliseconds, the others take
        // seconds. The countdown gets half a second more, which keeps the shown second away from
        // its boundary.
        if (c.mode == CW_MODE_CLOCK)
        {
            const DateTime now(2009, 6, 14, c.hours, c.minutes, c.seconds);
            CClock::Freeze(static_cast<std::int64_t>(now.ToUnixTime()) * 1000);
        }
        else if (c.mode == CW_MODE_STOPWATCH)
            manager.GetClockWorks().m_dStopwatchStartTime = t;
        else if (c.mode == CW_MODE_TIMER)
            manager.GetClockWorks().m_timer.m_dStartTime = t;
        else
            SetCountdownLeft(manager, t + 0.5);

        CBarTimeAnalog& bar = AddClock(c.mode, c.format);
        const QImage image = Show(c.png);
        const std::vector<double> expected =
            angles(c.hours, c.minutes, c.seconds, c.mode == CW_MODE_CLOCK);
        // The hour angle is also asked for directly and compared exactly; the painted hands below
        // can only be measured to within a tolerance.
        EXPECT_DOUBLE_EQ(bar.GetHourAngle(bar.GetShownTime()), expected[0]);
        const QPointF centre(diameter / 2.0, diameter / 2.0);
        const std::uint32_t colors[] = {hourColor, minuteColor, secondColor};
        // The circle has a radius of 60 pixels, short enough for even the hour hand to cross it.
        // There, the allowed 1.5 degrees are about 1.6 pixels.
        for (int hand = 0; hand < 3; ++hand)
        {
            const double found = AngleOf(image, centre, diameter * 0.2, colors[hand]);
            ASSERT_FALSE(std::isnan(found)) << "hand " << hand;
            EXPECT_LT(AngleDistance(found, expected[static_cast<std::size_t>(hand)]), 1.5)
                << "hand " << hand << " at " << found;
        }
        // The next case must find a display without this bar, and a clock that no longer holds
        // this case's time.
        manager.DeleteBar(&bar);
        FreezeClock();
    }
}

TEST_F(DisplayBarTimeAnalogTest, HandsOnlyForTheUnitsTheFormatShows)
{
    struct Case
    {
        int format;
        bool hour, minute, second;
    };
    // Format 0 shows seconds alone, 4 minutes and seconds, 12 hours and minutes. At 2:15:40 no two
    // hands coincide, so a missing colour means a missing hand and not a covered one.
    const Case cases[] = {{0, false, false, true}, {4, false, true, true}, {12, true, true, false}};
    manager.GetClockWorks().m_dStopwatchStartTime = 2 * 3600 + 15 * 60 + 40;
    for (const Case& c : cases)
    {
        CBarTimeAnalog& bar = AddClock(CW_MODE_STOPWATCH, c.format);
        const QImage image = Show("lotwick-analog-units.png");
        const QPointF centre(diameter / 2.0, diameter / 2.0);
        EXPECT_EQ(!std::isnan(AngleOf(image, centre, 50, hourColor)), c.hour) << c.format;
        EXPECT_EQ(!std::isnan(AngleOf(image, centre, 50, minuteColor)), c.minute) << c.format;
        EXPECT_EQ(!std::isnan(AngleOf(image, centre, 50, secondColor)), c.second) << c.format;
        manager.DeleteBar(&bar);
    }
}

TEST_F(DisplayBarTimeAnalogTest, FaceMarksBorderNumbersAndDial)
{
    // A quarter of a second puts the fraction hand at 90 degrees, while hours, minutes and seconds
    // are zero and leave the three main hands at 12 o'clock, clear of most probes below.
    manager.GetClockWorks().m_dStopwatchStartTime = 0.25;
    CBarTimeAnalog& bar = AddClock(CW_MODE_STOPWATCH, 11);
    bar.m_crHashmarks = Colors::black;
    bar.m_crDim = 0x808080;
    const int width = diameter + 100; // the face stands in the middle of the bar
    manager.m_nMinDisplayWidth = width;
    const QImage image = Show("lotwick-analog-face.png");
    // The probes are computed from this width, so the test stops here if it is wrong: the face's
    // centre is (200, 150), with 50 pixels of display on either side.
    ASSERT_EQ(image.width(), width);
    const QPointF centre(width / 2.0, diameter / 2.0);
    const auto at = [&](double degrees, double radius)
    {
        const QPoint p = OnRay(centre, degrees, radius);
        return PixelRef(image, p.x(), p.y());
    };
    EXPECT_EQ(PixelRef(image, 2, 2), backdrop) << "outside the face the display shows";
    EXPECT_EQ(PixelRef(image, width - 3, diameter - 3), backdrop);
    EXPECT_EQ(at(45, diameter * 0.3), Colors::white) << "face";
    // Steps of 7 visit marks 0 and 35, which fall on five-minute positions, as well as plain
    // minute marks such as 7 and 14.
    for (int mark = 0; mark < 60; mark += 7)
    {
        // Every mark sits between the rims of the two circles, the face
        // between the marks.
        EXPECT_TRUE(Closer(at(mark * 6.0, diameter * 0.475), Colors::black, Colors::white))
            << "mark " << mark;
        // Marks are 6 degrees apart, so 3 degrees further is the middle of a gap.
        EXPECT_EQ(at(mark * 6.0 + 3.0, diameter * 0.475), Colors::white) << "mark " << mark;
    }
    // Taken 1.5 pixels inside the rim and between two marks, so that the dark value can't come
    // from a mark.
    EXPECT_TRUE(Closer(at(3, diameter * 0.5 - 1.5), 0x808080, Colors::white)) << "border";

    // The 3 o'clock number lies inside the circle of 0.45 diameters.
    int numberPixels = 0;
    // The window spans about 30 by 17 pixels left of the inner circle, level with the centre. The
    // hands all point upwards and can't add dark pixels here.
    for (int x = static_cast<int>(centre.x() + diameter * 0.35); x < centre.x() + diameter * 0.45;
         ++x)
        for (int y = diameter / 2 - 8; y <= diameter / 2 + 8; ++y)
            numberPixels += Closer(PixelRef(image, x, y), Colors::black, Colors::white) ? 1 : 0;
    EXPECT_GT(numberPixels, 10);

    // The fraction dial below the centre, its hand at a quarter turn.
    const QPointF dial(centre.x(), centre.y() + diameter * 0.2);
    // The probe lies to the lower left of the dial's centre, since its hand points right and would
    // cover a pixel on that side.
    EXPECT_TRUE(
        Near(PixelRef(image, static_cast<int>(dial.x()) - 8, static_cast<int>(dial.y()) + 8),
             bar.m_crDial));
    EXPECT_LT(AngleDistance(AngleOf(image, dial, diameter * 0.05, secondColor), 90.0), 3.0);

    // Without the flags (and with a format without fraction) only the hands
    // remain on the face.
    bar.m_bHashmarks = bar.m_bNumbers = bar.m_bBorder = 0;
    bar.m_nFormat = 8;
    const QImage bare = Show("lotwick-analog-bare.png");
    // These points lie one degree beside each mark at radius 144, where a mark or the border would
    // darken them. The longest hand, with length 80, ends before that.
    for (int mark = 0; mark < 60; mark += 7)
        EXPECT_EQ(PixelRef(bare, OnRay(centre, mark * 6.0 + 1, diameter * 0.48).x(),
                           OnRay(centre, mark * 6.0 + 1, diameter * 0.48).y()),
                  Colors::white);
    // The dial's own flag is still set; the format without a fraction is what removes it.
    EXPECT_EQ(PixelRef(bare, static_cast<int>(dial.x()) - 8, static_cast<int>(dial.y()) + 8),
              Colors::white);
    // A colour the host sets directly shows at the next paint.
    bar.m_crBackground = Colors::yellow;
    const QImage yellow = Show("lotwick-analog-yellow.png");
    EXPECT_EQ(PixelRef(yellow, OnRay(centre, 45, diameter * 0.3).x(),
                       OnRay(centre, 45, diameter * 0.3).y()),
              Colors::yellow);
    // With the face off, the same point shows the display's background instead of yellow.
    bar.m_bFace = 0;
    const QImage faceless = Show("lotwick-analog-faceless.png");
    EXPECT_EQ(PixelRef(faceless, OnRay(centre, 45, diameter * 0.3).x(),
                       OnRay(centre, 45, diameter * 0.3).y()),
              backdrop);
}

TEST_F(DisplayBarTimeAnalogTest, NumbersStayInsideTheirCircle)
{
    manager.GetClockWorks().m_dStopwatchStartTime = 0;
    // Three sizes, because the numbers have to fit at each diameter: for 150 the limit is 67.5
    // pixels from the centre, plus a little for smoothing.
    for (const int size : {75, 150, 300})
    {
        CBarTimeAnalog& bar = AddClock(CW_MODE_STOPWATCH, 0);
        bar.m_nDiameter = size;
        // Marks and border are dark and lie outside the numbers' circle, so they would fail the
        // distance check.
        bar.m_bHashmarks = bar.m_bBorder = 0;
        // A pure blue pixel is 255 away from black and 510 from white, so a long second hand would
        // be counted among the number pixels.
        bar.m_second.nLength = 1;
        const QImage image = Show("lotwick-analog-numbers.png");
        const QPointF centre(size / 2.0, size / 2.0);
        int numberPixels = 0;
        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                // Outside the face's rim the display's background shows.
                const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                // The outer two pixels are skipped because the backdrop counts as dark too: it is
                // 144 away from black and 621 from white.
                if (r > size * 0.5 - 2 ||
                    !Closer(PixelRef(image, x, y), Colors::black, Colors::white))
                    continue;
                ++numberPixels;
                EXPECT_LE(r, size * 0.45 + 1.5) << size << " at " << x << "," << y;
            }
        }
        // Guards against an empty face, which would pass the distance check without testing a
        // thing.
        EXPECT_GT(numberPixels, size / 2) << size;
        manager.DeleteBar(&bar);
    }
}

TEST_F(DisplayBarTimeAnalogTest, ThresholdColours)
{
    // The 320.5 seconds left lie below the limit of 600, so this threshold applies. Its three
    // colours go to the hands, to the marks and to the face, in that order.
    auto* threshold = new CThreshold(600, Colors::yellow, Colors::blue, 0x202020);
    manager.m_arThresholds.Add(threshold);
    manager.SetMode(CW_MODE_COUNTDOWN);
    SetCountdownLeft(manager, 5 * 60 + 20.5);
    // Minutes and seconds only, the second hand too short to cross the
    // circle the minute hand is looked for on.
    CBarTimeAnalog& bar = AddClock(CW_MODE_COUNTDOWN, 4);
    // The scan runs at 90 pixels of a radius of 150. A length of 40 percent ends at 60 and one of
    // 70 percent at 105, so only the minute hand crosses. Both hands are yellow here; with both
    // crossing, at 30 and 120 degrees, the mean would be 75.
    bar.m_second.nLength = 40;
    bar.m_bUseThresholdColors = 1;
    const QImage image = Show("lotwick-analog-threshold.png");
    const QPointF centre(diameter / 2.0, diameter / 2.0);
    EXPECT_EQ(bar.GetLastThreshold(), threshold);
    // 200 degrees is well away from both hands, so only the face can colour this pixel.
    EXPECT_EQ(PixelRef(image, OnRay(centre, 200, diameter * 0.3).x(),
                       OnRay(centre, 200, diameter * 0.3).y()),
              0x202020u)
        << "face";
    EXPECT_LT(AngleDistance(AngleOf(image, centre, diameter * 0.3, Colors::yellow), 30.0), 1.5)
        << "the minute hand in the threshold's colour";
    EXPECT_TRUE(std::isnan(AngleOf(image, centre, diameter * 0.3, minuteColor)));
    EXPECT_TRUE(Closer(PixelRef(image, OnRay(centre, 0, diameter * 0.48).x(),
                                OnRay(centre, 0, diameter * 0.48).y()),
                       Colors::blue, 0x202020))
        << "marks in the threshold's dim colour";

    // Without the flag the bar keeps its own colours.
    bar.m_bUseThresholdColors = 0;
    const QImage own = Show("lotwick-analog-own.png");
    EXPECT_EQ(PixelRef(own, OnRay(centre, 200, diameter * 0.3).x(),
                       OnRay(centre, 200, diameter * 0.3).y()),
              Colors::white);
}

TEST_F(DisplayBarTimeAnalogTest, UpdateInvalidatesTheWholeBarAndDrawingLeavesThePainterAsItWas)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    // A second bar above moves the clock down, so the expected rectangle tests the bar's own
    // offset along with the display's position.
    auto* caption = manager.AddBar(barCaption);
    CBarTimeAnalog& bar = AddClock(CW_MODE_STOPWATCH, 8);
    manager.m_nMinDisplayWidth = 400;
    manager.SetDisplayPosition(3, 4);
    manager.GetDisplaySize(nullptr);
    // Time stands still between the two rounds, yet the second update has to invalidate the whole
    // bar again.
    for (int i = 0; i < 2; ++i)
    {
        manager.invalidated.clear();
        manager.UpdateDisplay();
        ASSERT_FALSE(manager.invalidated.empty());
        // Only the last rectangle is compared, since the caption above may have reported its own
        // before it.
        EXPECT_EQ(manager.invalidated.back(), QRect(3, 4 + caption->GetHeight(), 400, diameter));
    }

    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    // The pen and the hint are set to values that drawing smoothed hands would disturb, so leaving
    // either behind shows up below.
    painter.setPen(Qt::green);
    bar.Draw(&painter, 0, 0, 400, diameter);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
}

TEST(DisplayBarArchive, AnalogTimeParts)
{
    CBarTimeAnalog bar;
    bar.m_nFormat = 8;
    bar.m_nCharCount = 7;
    bar.m_nDiameter = 321;
    // Widths, lengths and colours all differ from one another, so two fields swapped in the stored
    // order can't go unnoticed.
    bar.m_hour = {4, 45, 0x010101};
    bar.m_minute = {5, 66, 0x020202};
    bar.m_second = {6, 91, 0x030303};
    bar.m_bBorder = 0;
    bar.m_bHashmarks = 1;
    bar.m_bNumbers = 0;
    bar.m_bFace = 1;
    bar.m_bDial = 0;
    bar.m_crHashmarks = 0x040404;
    bar.m_crDial = 0x050505;
    std::string expected;
    {
        // The archive lives in its own block and is closed before the string is used. The explicit
        // integer types fix how many bytes each value takes.
        CArchive ar(expected);
        ar << std::int32_t{2} << std::int32_t{1} << std::int32_t{0} << std::int32_t{1}
           << std::uint32_t{16777215} << std::uint32_t{0} << std::uint32_t{8421504}
           << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
        // The font is stored as the raw bytes of the struct, so its memory layout is part of the
        // stored format.
        ar.WriteRaw(&bar.GetLogFont(), sizeof(LogFont));
        ar << std::int32_t{1} << std::int32_t{0} << std::int32_t{0} << std::int32_t{0}
           << std::int32_t{7} << std::int32_t{8} << std::int32_t{2} << 10.0 << std::int32_t{0}
           << std::int32_t{1000} << std::int32_t{0} << std::int32_t{0} << std::uint32_t{0};
        // After the leading 1 come the diameter, width and length of the hour, minute and second
        // hands, and the flags for border, marks, numbers, face and dial.
        for (const int value : {1, 321, 4, 45, 5, 66, 6, 91, 0, 1, 0, 1, 0})
            ar << std::int32_t{value};
        // The colours follow in an order of their own: marks and dial first, then the hour, minute
        // and second hands.
        ar << std::uint32_t{0x040404} << std::uint32_t{0x050505} << std::uint32_t{0x010101}
           << std::uint32_t{0x020202} << std::uint32_t{0x030303};
        ar.Close();
    }
    const std::string bytes = StoreBarObject(bar);
    const std::unique_ptr<CBar> read = LoadBarObject(bytes);
    // The loaded object must be of the right class, not just some bar. The pointer is borrowed;
    // the unique_ptr above still owns the bar.
    auto* analog = dynamic_cast<CBarTimeAnalog*>(read.get());
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(StoreBarObject(*analog), bytes) << "written again, byte for byte";
    EXPECT_NE(bytes.find(expected), std::string::npos) << "the data follows the class record";
    EXPECT_EQ(analog->m_nDiameter, 321);
    EXPECT_EQ(analog->m_hour.nWidth, 4);
    EXPECT_EQ(analog->m_hour.nLength, 45);
    EXPECT_EQ(analog->m_minute.nWidth, 5);
    EXPECT_EQ(analog->m_minute.nLength, 66);
    EXPECT_EQ(analog->m_second.nWidth, 6);
    EXPECT_EQ(analog->m_second.nLength, 91);
    EXPECT_EQ(analog->m_bBorder, 0);
    EXPECT_EQ(analog->m_bHashmarks, 1);
    EXPECT_EQ(analog->m_bNumbers, 0);
    EXPECT_EQ(analog->m_bFace, 1);
    EXPECT_EQ(analog->m_bDial, 0);
    EXPECT_EQ(analog->m_crHashmarks, 0x040404u);
    EXPECT_EQ(analog->m_crDial, 0x050505u);
    EXPECT_EQ(analog->m_hour.crColor, 0x010101u);
    EXPECT_EQ(analog->m_minute.crColor, 0x020202u);
    EXPECT_EQ(analog->m_second.crColor, 0x030303u);
    EXPECT_EQ(analog->m_nFormat, 8);
    EXPECT_EQ(analog->m_crBackground, 16777215u);
}
