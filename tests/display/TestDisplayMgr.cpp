/*
 * Google Test cases that take a display manager through adding bars, laying them out, updating and
 * drawing, and through the calls it forwards to its clock engine. The fixture freezes the clock
 * and starts its manager in countdown mode with host code 10, so displayed times move only by
 * CClock::Advance or an explicit setting. RecordingDisplayMgr collects the invalidated rectangles
 * and RecordingHost the notification codes, and the tests compare these lists as a whole. Layout
 * tests call GetDisplaySize after changing bars or position, before they read positions or
 * rectangles.
 */
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class DisplayMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is frozen before the manager is set up, so nothing the manager reads during
        // setup comes from the running system clock.
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_COUNTDOWN);
    }
    // The clock source is shared by the whole process, so it has to be put back or later tests
    // would inherit the frozen time.
    void TearDown() override { CClock::UseSystem(); }

    // A caption, the digital time (31 high, 10 characters of 18) and a
    // second caption; returns the caption height.
    int AddThreeBars()
    {
        // The static casts rely on AddBar creating exactly the class that belongs to each type
        // constant; AddBarMakesTheTypesItKnows checks that pairing with dynamic_cast.
        top = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
        bottom = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        return top->GetSize(nullptr).height();
    }

    // Declared before the manager because members are destroyed in reverse order: the manager
    // holds a pointer to this host and must go first.
    RecordingHost host;
    RecordingDisplayMgr manager;
    // These three point to bars held by the manager and stay null until a test adds the bars.
    CBarCaption* top = nullptr;
    CBarTimeDigital* time = nullptr;
    CBarCaption* bottom = nullptr;
};
} // namespace

TEST(DisplayProfile, ByHostCode)
{
    struct Case
    {
        int code, dpi;
        int digitHeight, analog, fontSize, hwIn, hwOut, thresholds, negative;
    };
    // The font limit is the digit height converted from pixels to points and rounded: 200 * 72 /
    // 96 = 150, 200 * 72 / 120 = 120, and 50 * 72 / 96 = 37.5 gives 38. A resolution of 0 can't be
    // divided by and yields 30 whatever the code. Codes 0, 11 and -3 all get the smaller limits
    // with the optional features off.
    const Case cases[] = {
        {10, 96, 200, 800, 150, 1, 1, 1, 1}, {10, 120, 200, 800, 120, 1, 1, 1, 1},
        {10, 0, 200, 800, 30, 1, 1, 1, 1},   {0, 96, 50, 650, 38, 0, 0, 0, 0},
        {11, 72, 50, 650, 50, 0, 0, 0, 0},   {-3, 0, 50, 650, 30, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CDisplayProfile p = CDisplayProfile::FromCode(c.code, c.dpi);
        EXPECT_EQ(p.m_nMaxDigitHeight, c.digitHeight) << c.code;
        EXPECT_EQ(p.m_nMaxAnalogSize, c.analog) << c.code;
        EXPECT_EQ(p.m_nMaxFontSize, c.fontSize) << c.code << " at " << c.dpi;
        EXPECT_EQ(p.m_bHardwareInput, c.hwIn) << c.code;
        EXPECT_EQ(p.m_bHardwareOutput, c.hwOut) << c.code;
        EXPECT_EQ(p.m_bThresholds, c.thresholds) << c.code;
        EXPECT_EQ(p.m_bNegativeTimes, c.negative) << c.code;
        // These four flags are 0 for both groups of codes, so they are not columns of the table.
        EXPECT_EQ(p.m_bLogging, 0);
        EXPECT_EQ(p.m_bScoreboard, 0);
        EXPECT_EQ(p.m_bRemoteMessage, 0);
        EXPECT_EQ(p.m_bCloseAtZero, 0);
    }
}

TEST(DisplayProfile, KivoTimerGrantsEverythingButLogging)
{
    const CDisplayProfile p = CDisplayProfile::FromCode(CDisplayProfile::kivoTimerCode, 96);
    EXPECT_EQ(CDisplayProfile::kivoTimerCode, 20);
    EXPECT_EQ(p.m_nMaxDigitHeight, 400);
    EXPECT_EQ(p.m_nMaxAnalogSize, 800);
    // 400 pixels at 96 dpi are 400 * 72 / 96 = 300 points.
    EXPECT_EQ(p.m_nMaxFontSize, 300);
    EXPECT_EQ(p.m_bLogging, 0);
    for (int flag : {p.m_bHardwareInput, p.m_bHardwareOutput, p.m_bThresholds, p.m_bScoreboard,
                     p.m_bRemoteMessage, p.m_bNegativeTimes, p.m_bCloseAtZero})
        EXPECT_EQ(flag, 1);
}

TEST_F(DisplayMgrTest, InitializeTakesTheWindowsResolution)
{
    // The resolution depends on the screen the test runs on, so the expected value is computed
    // with the same rounding instead of being written as a constant.
    const int expected = static_cast<int>(std::lround(200 * 72.0 / host.logicalDpiY()));
    EXPECT_EQ(manager.GetProfile().m_nMaxFontSize, expected);
    EXPECT_EQ(manager.GetParent(), &host);
    EXPECT_EQ(manager.m_arThresholds.GetDisplayMgr(), &manager);
    EXPECT_EQ(manager.GetClockWorks().GetOwner(), &manager);
    EXPECT_EQ(manager.GetClockWorks().GetProfileCode(), 10);

    // With no window there is no resolution to ask for, and the font limit falls back to the same
    // 30 that a resolution of 0 gives.
    CDisplayMgr windowless;
    windowless.Initialize(nullptr, 10);
    EXPECT_EQ(windowless.GetProfile().m_nMaxFontSize, 30);
    windowless.NotifyParent(CDisplayNotifyEvent::start); // nowhere to go, no harm
}

TEST_F(DisplayMgrTest, FieldDefaults)
{
    // Initialize is deliberately not called here, so the values checked are those that
    // construction alone leaves behind. The fixture's own manager would not do, since SetUp has
    // already changed it.
    CDisplayMgr fresh;
    EXPECT_EQ(fresh.m_nMinDisplayWidth, 40);
    EXPECT_EQ(fresh.m_nStartStopMode, 0);
    EXPECT_EQ(fresh.m_bStartOnLap, 0);
    EXPECT_EQ(fresh.m_pIODeviceManager, nullptr);
    EXPECT_EQ(fresh.m_strSettingsKey, "");
    EXPECT_EQ(fresh.GetThreshold(), nullptr);
    EXPECT_EQ(fresh.GetDisplayArea(), QRect(0, 0, 0, 0));
    EXPECT_EQ(fresh.GetBarCount(), 0);
}

TEST_F(DisplayMgrTest, AddBarMakesTheTypesItKnows)
{
    struct Case
    {
        int type;
        bool made;
    };
    // The types that can't be made stand in the middle of the table, so the bars added after them
    // also show that a refused type leaves the list usable.
    const Case cases[] = {{barTimeDigital, true}, {barCaption, true},    {barMessage, true},
                          {barUndefined, false},  {-1, false},           {11, false},
                          {barTimeAnalog, true},  {barScoreboard, true}, {barDayDate, true},
                          {barIndicators, true},  {barButtons, true},    {barTimeFont, true},
                          {barTimeBitmap, true}};
    int count = 0;
    for (const Case& c : cases)
    {
        CBar* bar = manager.AddBar(c.type);
        EXPECT_EQ(bar != nullptr, c.made) << c.type;
        if (bar == nullptr)
        {
            // A refused type must leave no empty entry behind, or every later bar would sit one
            // place too low.
            EXPECT_EQ(manager.GetBarCount(), count) << c.type;
            continue;
        }
        ++count;
        EXPECT_EQ(bar->GetType(), c.type);
        EXPECT_EQ(bar->GetDisplayMgr(), &manager) << "initialized";
        EXPECT_EQ(manager.GetBar(count - 1), bar) << "at the bottom";
    }
    // The indices count only the bars that were made: barTimeAnalog is the seventh row of the
    // table but bar 3, because three rows before it were refused. Reordering the table means
    // renumbering these lines.
    EXPECT_NE(dynamic_cast<CBarTimeDigital*>(manager.GetBar(0)), nullptr);
    EXPECT_NE(dynamic_cast<CBarCaption*>(manager.GetBar(1)), nullptr);
    EXPECT_NE(dynamic_cast<CBarMessage*>(manager.GetBar(2)), nullptr);
    EXPECT_NE(dynamic_cast<CBarTimeAnalog*>(manager.GetBar(3)), nullptr);
    EXPECT_NE(dynamic_cast<CBarScoreboard*>(manager.GetBar(4)), nullptr);
    EXPECT_NE(dynamic_cast<CBarDayDate*>(manager.GetBar(5)), nullptr);
    EXPECT_NE(dynamic_cast<CBarIndicators*>(manager.GetBar(6)), nullptr);
    EXPECT_NE(dynamic_cast<CBarButtons*>(manager.GetBar(7)), nullptr);
    EXPECT_NE(dynamic_cast<CBarTimeFont*>(manager.GetBar(8)), nullptr);
    EXPECT_NE(dynamic_cast<CBarTimeBitmap*>(manager.GetBar(9)), nullptr);
    EXPECT_FALSE(static_cast<CBarTimeDigital*>(manager.GetBar(0))->GetDigitImage(8).isNull())
        << "a digital bar makes its images when initialized";
}

TEST_F(DisplayMgrTest, DisplaySizeCountsVisibleBarsOnly)
{
    const int captionHeight = AddThreeBars();
    // With a caption height of 0 the sums below would hold even if captions were left out of the
    // layout, so the test stops here in that case.
    ASSERT_GT(captionHeight, 0);
    // Heights add up while the width is the largest one needed: ten characters of 18 make 180,
    // which beats the default minimum of 40.
    EXPECT_EQ(manager.GetDisplaySize(nullptr), QSize(180, 2 * captionHeight + 31));
    EXPECT_EQ(manager.GetBitmap().size(), QSize(180, 2 * captionHeight + 31));

    manager.m_nMinDisplayWidth = 600;
    EXPECT_EQ(manager.GetDisplaySize(nullptr), QSize(600, 2 * captionHeight + 31));

    // Hiding the time bar takes its 31 rows away, but the width stays at 600 because the minimum
    // decides it. Only after the minimum drops to 40 does the loss of the 180 wide bar show.
    time->m_bVisible = 0;
    EXPECT_EQ(manager.GetDisplaySize(nullptr), QSize(600, 2 * captionHeight));
    manager.m_nMinDisplayWidth = 40;
    EXPECT_EQ(manager.GetDisplaySize(nullptr), QSize(40, 2 * captionHeight));

    top->m_bVisible = 0;
    bottom->m_bVisible = 0;
    EXPECT_EQ(manager.GetDisplaySize(nullptr), QSize(40, 0));
    // An image with no rows is a null image in Qt, so code that uses the bitmap has to expect this
    // when all bars are hidden.
    EXPECT_TRUE(manager.GetBitmap().isNull());

    CDisplayMgr empty;
    empty.Initialize(&host, 10);
    EXPECT_EQ(empty.GetDisplaySize(nullptr), QSize(40, 0));
}

TEST_F(DisplayMgrTest, HiddenBarsMoveTheOthersUp)
{
    const int h = AddThreeBars();
    manager.SetDisplayPosition(10, 20);
    // Called for its effect, not its result: it works out the layout that GetDisplayArea,
    // GetBarYPosition and GetClickedBar are then asked about.
    manager.GetDisplaySize(nullptr);
    EXPECT_EQ(manager.GetDisplayArea(), QRect(10, 20, 180, 2 * h + 31));
    // Bar positions are relative to the top of the display and leave out the offset of 20, whereas
    // GetClickedBar takes window coordinates that include it.
    EXPECT_EQ(manager.GetBarYPosition(top), 0);
    EXPECT_EQ(manager.GetBarYPosition(time), h);
    EXPECT_EQ(manager.GetBarYPosition(bottom), h + 31);

    struct Point
    {
        QPoint at;
        CBar* bar;
    };
    // The points sit on both sides of each edge. The display covers x from 10 to 189, so 189 hits
    // and 190 misses; the time bar covers rows 20 + h to 20 + h + 30, and row 20 + h + 31 already
    // belongs to the bottom caption.
    const Point points[] = {{{10, 20}, top},
                            {{189, 20 + h - 1}, top},
                            {{100, 20 + h}, time},
                            {{100, 20 + h + 30}, time},
                            {{100, 20 + h + 31}, bottom},
                            {{9, 25}, nullptr},
                            {{190, 25}, nullptr},
                            {{100, 19}, nullptr},
                            {{100, 20 + 2 * h + 31}, nullptr}};
    for (const Point& p : points)
        EXPECT_EQ(manager.GetClickedBar(p.at), p.bar) << p.at.x() << "," << p.at.y();

    time->m_bVisible = 0;
    manager.GetDisplaySize(nullptr);
    // A hidden bar has no position and reports -1, the same answer as for a bar that was never
    // added or for null.
    EXPECT_EQ(manager.GetBarYPosition(time), -1);
    EXPECT_EQ(manager.GetBarYPosition(bottom), h);
    // Without the time bar the display is only the minimum width wide.
    EXPECT_EQ(manager.GetDisplayArea(), QRect(10, 20, 40, 2 * h));
    EXPECT_EQ(manager.GetClickedBar(QPoint(30, 20 + h)), bottom);
    // The display now covers x from 10 to 49, so 50 is the first column outside, although it was
    // inside while the time bar was visible.
    EXPECT_EQ(manager.GetClickedBar(QPoint(50, 20 + h)), nullptr);
    CBar stranger;
    EXPECT_EQ(manager.GetBarYPosition(&stranger), -1);
    EXPECT_EQ(manager.GetBarYPosition(nullptr), -1);

    // Updates skip the hidden bar and place the others where they are drawn.
    SetCountdownLeft(manager, 3725);
    manager.invalidated.clear();
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated,
              (std::vector<QRect>{QRect(10, 20, 40, h), QRect(10, 20 + h, 40, h)}));
    EXPECT_EQ(time->GetText(), "") << "hidden bars are not updated";
}

TEST_F(DisplayMgrTest, TimeBarInvalidatesOnlyTheChangedCharacters)
{
    time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    manager.SetDisplayPosition(5, 7);
    manager.m_nMinDisplayWidth = 300;
    manager.GetDisplaySize(nullptr);
    // The spare width is split evenly: (300 - 180) / 2 = 60, plus the display's x of 5, puts the
    // first cell at 65.
    const int left = 5 + (300 - 180) / 2; // ten cells of 18 centred

    SetCountdownLeft(manager, 3725.2);
    manager.UpdateDisplay();
    EXPECT_EQ(time->GetText(), "  01:02:05");
    // The first text has a different length from the empty one before it, so the full width of 300
    // is repainted, margins included. The list was not cleared beforehand, so this also shows that
    // adding the bar and laying it out invalidated nothing.
    EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(5, 7, 300, 31)}) << "new length";

    struct Step
    {
        int advanceMs;
        const char* text;
        int firstCell; // -1: nothing to repaint
    };
    // The steps add up from 3725.2 seconds left, and fractions are cut off: 500 ms leave 3724.7,
    // shown as 01:02:04, and 200 ms more leave 3724.5 with the same text and no repaint. Going
    // from 01:02:00 to 01:01:59 first differs at cell 6, so the repaint starts at x 65 + 6 * 18 =
    // 173 and runs 72 to the right end. The last step reaches minus one day and 119.5 seconds,
    // which needs an eleventh character; -2 marks the repaint of the whole bar.
    const Step steps[] = {
        {500, "  01:02:04", 9},     {200, "  01:02:04", -1},
        {4000, "  01:02:00", 9},    {1000, "  01:01:59", 6},
        {3600000, "  00:01:59", 3}, {119000, "  00:00:00", 6},
        {1000, "- 00:00:00", 0},    {86400000 + 119000, "-1 00:01:59", -2},
    };
    for (const Step& s : steps)
    {
        // Each step is judged alone, so rectangles from the step before have to be dropped first.
        manager.invalidated.clear();
        CClock::Advance(s.advanceMs);
        manager.UpdateDisplay();
        EXPECT_EQ(time->GetText(), s.text);
        if (s.firstCell == -1)
            EXPECT_TRUE(manager.invalidated.empty()) << s.text;
        else if (s.firstCell == -2)
            EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(5, 7, 300, 31)}) << s.text;
        else
            EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(left + 18 * s.firstCell, 7,
                                                                    18 * (10 - s.firstCell), 31)})
                << s.text;
    }
    // The count grew with the minus and the host heard of it.
    EXPECT_EQ(time->m_nCharCount, 11);
    // Comparing the whole list shows that the host was told once, and that the steps with an
    // unchanged length sent nothing.
    EXPECT_EQ(host.codes, std::vector<int>{CDisplayNotifyEvent::layoutChanged});
}

TEST_F(DisplayMgrTest, NewThresholdRebuildsAndRepaintsTheWholeTimeBar)
{
    time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    time->m_bUseThresholdColors = 1;
    time->m_crBright = Colors::green;
    // The digit images are drawn ahead of time, so a colour set on the bar shows only after they
    // have been generated again.
    time->GenerateDigitBitmaps(nullptr);
    manager.m_arThresholds.Add(new CThreshold(300, Colors::red, Colors::darkRed, Colors::black));
    manager.GetDisplaySize(nullptr);
    // 301.5 seconds lie just above the threshold of 300, and the 2 seconds that follow lead to
    // 299.5, just below it.
    SetCountdownLeft(manager, 301.5);
    manager.UpdateDisplay();
    EXPECT_EQ(PixelRef(time->GetDigitImage(8), 9, 3), Colors::green);

    manager.invalidated.clear();
    CClock::Advance(2000);
    manager.UpdateDisplay();
    EXPECT_EQ(time->GetText(), "  00:04:59");
    // From 00:05:01 to 00:04:59 only the cells from 6 onward differ, which would be x 108 and a
    // width of 72. The colour change affects the unchanged digits too, so the full 180 must be
    // repainted.
    EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(0, 0, 180, 31)});
    EXPECT_EQ(PixelRef(time->GetDigitImage(8), 9, 3), Colors::red);
}

TEST_F(DisplayMgrTest, DrawCopiesTheOffscreenImageAtThePosition)
{
    time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    time->m_crBright = Colors::green;
    time->m_crDim = Colors::darkGreen;
    time->m_crBackground = Colors::black;
    time->GenerateDigitBitmaps(nullptr);
    manager.GetBackground().m_crColor = Colors::blue;
    manager.m_nMinDisplayWidth = 200;
    manager.SetDisplayPosition(3, 4);
    manager.GetDisplaySize(nullptr);
    SetCountdownLeft(manager, 3725.5);
    manager.UpdateDisplay();

    QImage window(220, 40, QImage::Format_RGB32);
    // Magenta is used by none of the bars or backgrounds here, so a pixel that still has it was
    // not touched by Draw.
    window.fill(Qt::magenta);
    QPainter painter(&window);
    manager.Draw(&painter);
    painter.end();
    EXPECT_EQ(PixelRef(window, 2, 4), 0x00FF00FFu) << "left of the display";
    EXPECT_EQ(PixelRef(window, 3, 3), 0x00FF00FFu) << "above the display";
    EXPECT_EQ(PixelRef(window, 3, 4), Colors::black) << "the time bar fills its rectangle";
    // The last cell: '5' at x 3 + 10 + 9 * 18 in the window.
    const int cell = 3 + 10 + 9 * 18;
    // The offsets pick one pixel inside a segment. In a 5 the top segment is lit and takes the
    // bright colour, while the upper right one is off and takes the dim colour.
    EXPECT_EQ(PixelRef(window, cell + 9, 4 + 3), Colors::green) << "segment a of 5";
    EXPECT_EQ(PixelRef(window, cell + 14, 4 + 9), Colors::darkGreen) << "segment b of 5";
    EXPECT_EQ(manager.GetBitmap(), window.copy(3, 4, 200, 31));

    // A transparent bar lets the background through its gaps only.
    time->m_bTransparent = 1;
    // Transparency is part of the prepared digit images, so they are made again before drawing.
    // Unlit segments stay dim green, and only the area between segments shows the blue background.
    time->GenerateDigitBitmaps(nullptr);
    painter.begin(&window);
    manager.Draw(&painter);
    painter.end();
    EXPECT_EQ(PixelRef(window, 3, 4), Colors::blue);
    EXPECT_EQ(PixelRef(window, cell + 9, 4 + 8), Colors::blue) << "inside the 5";
    EXPECT_EQ(PixelRef(window, cell + 9, 4 + 3), Colors::green);
    EXPECT_EQ(PixelRef(window, cell + 14, 4 + 9), Colors::darkGreen);

    // An invisible background shows the host's see-through colour.
    manager.SetInvisible(1);
    painter.begin(&window);
    manager.Draw(&painter);
    painter.end();
    EXPECT_EQ(PixelRef(window, 3, 4), CBackground::invisibleColor);
    EXPECT_EQ(PixelRef(window, cell + 9, 4 + 3), Colors::green);
}

TEST(DisplayMgrOutputs, OutputString)
{
    struct Case
    {
        std::uint8_t mask, values;
        const char* text;
    };
    // Bit 0 is written leftmost and a dash separates the low four bits from the high four: 0x05
    // has bits 0 and 2 set and reads 1010-0000. A set mask bit prints x whatever the value bit is,
    // as 0x0F with 0x01 shows.
    const Case cases[] = {{0x00, 0x05, "1010-0000"}, {0x0F, 0x01, "xxxx-0000"},
                          {0x00, 0xF0, "0000-1111"}, {0xFF, 0x00, "xxxx-xxxx"},
                          {0x80, 0x7F, "1111-111x"}, {0x00, 0x00, "0000-0000"}};
    for (const Case& c : cases)
        EXPECT_EQ(CDisplayMgr::GetOutputString(c.mask, c.values), c.text);
}

TEST_F(DisplayMgrTest, OutputBitsGoToTheEngine)
{
    // Each slot gets its own pair of values, such as 0x12 and 0x22 for slot 2, so mixed up slots
    // or a swapped mask and value would be noticed.
    for (int index = 0; index < 4; ++index)
        manager.SetOutputBits(index, static_cast<std::uint8_t>(0x10 + index),
                              static_cast<std::uint8_t>(0x20 + index));
    // Indices outside 0 to 3 must be ignored; the loop below confirms that none of the four slots
    // took over 0xFF.
    manager.SetOutputBits(4, 0xFF, 0xFF);
    manager.SetOutputBits(-1, 0xFF, 0xFF);
    for (int index = 0; index < 4; ++index)
    {
        std::uint8_t mask = 0;
        std::uint8_t values = 0;
        manager.GetOutputBits(index, &mask, &values);
        EXPECT_EQ(mask, 0x10 + index);
        EXPECT_EQ(values, 0x20 + index);
        EXPECT_EQ(manager.GetClockWorks().m_byOutputMask[index], 0x10 + index);
    }
    // The variables start with recognizable values because GetOutputBits must leave both untouched
    // for a bad index, so callers have to initialize them.
    std::uint8_t mask = 0xAB;
    std::uint8_t values = 0xCD;
    manager.GetOutputBits(4, &mask, &values);
    EXPECT_EQ(mask, 0xAB);
    EXPECT_EQ(values, 0xCD);
}

TEST_F(DisplayMgrTest, DisplayTimeAddsTheOffsetInClockModeOnly)
{
    manager.SetMode(CW_MODE_CLOCK);
    manager.UpdateDisplay();
    const double now = manager.GetTime();
    EXPECT_EQ(manager.GetDisplayTime(0), now);
    // The offset is in hours: 2 adds 7200 seconds and -3 takes off 10800. Exact comparison works
    // because the frozen clock gives the update and GetTime the same moment.
    EXPECT_EQ(manager.GetDisplayTime(2), now + 7200);
    EXPECT_EQ(manager.GetDisplayTime(-3), now - 10800);

    manager.SetMode(CW_MODE_COUNTDOWN);
    SetCountdownLeft(manager, 90);
    manager.UpdateDisplay();
    EXPECT_NEAR(manager.GetDisplayTime(0), 90, 1e-3);
    EXPECT_EQ(manager.GetDisplayTime(2), manager.GetDisplayTime(0));

    // The last update's time, not the engine's current one.
    CClock::Advance(5000);
    EXPECT_NEAR(manager.GetDisplayTime(0), 90, 1e-3);
}

TEST_F(DisplayMgrTest, ClockBarWithAnOffset)
{
    manager.SetMode(CW_MODE_CLOCK);
    auto* clock = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    clock->m_b24Hour = 1;
    clock->m_nClockOffset = 2;
    manager.UpdateDisplay();
    // The frozen clock stands at 12:00:00 local time.
    EXPECT_EQ(clock->GetText(), "14:00:00");
}

TEST_F(DisplayMgrTest, ButtonStates)
{
    struct Case
    {
        int mode;
        bool running, startOnLap, resetOnStart;
        double timerStart;
        int start, stop, lap, reset;
    };
    // Clock and countdown modes offer none of the four buttons. Start and reset are for a stopped
    // stopwatch or timer, stop and lap for a running one. Start on lap also enables lap while
    // stopped. A timer with a start time of 0 can't be started unless it resets on start.
    const Case cases[] = {
        {CW_MODE_CLOCK, false, false, false, 300, 0, 0, 0, 0},
        {CW_MODE_COUNTDOWN, false, false, false, 300, 0, 0, 0, 0},
        {CW_MODE_STOPWATCH, false, false, false, 300, 1, 0, 0, 1},
        {CW_MODE_STOPWATCH, false, true, false, 300, 1, 0, 1, 1},
        {CW_MODE_STOPWATCH, true, false, false, 300, 0, 1, 1, 0},
        {CW_MODE_TIMER, false, false, false, 300, 1, 0, 0, 1},
        {CW_MODE_TIMER, false, false, false, 0, 0, 0, 0, 1},
        {CW_MODE_TIMER, false, false, true, 0, 1, 0, 0, 1},
        {CW_MODE_TIMER, true, false, false, 300, 0, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        manager.SetMode(c.mode);
        // One manager serves all rows, so each setting is written every time, or a row would
        // inherit it from the row before.
        manager.m_bStartOnLap = c.startOnLap;
        manager.GetClockWorks().m_timer.m_bResetOnStart = c.resetOnStart;
        manager.GetClockWorks().m_timer.m_dStartTime = c.timerStart;
        manager.SetTime();
        if (c.running)
        {
            ASSERT_TRUE(manager.Start());
        }
        EXPECT_EQ(manager.IsRunning(), c.running);
        const int states[] = {c.start, c.stop, c.lap, c.reset};
        // Buttons 0 to 3 are start, stop, lap and reset, in the order of the array.
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ(manager.GetButtonState(button), states[button])
                << "mode " << c.mode << " running " << c.running << " button " << button;
        // These other button numbers report 1 in every mode, running or not.
        for (const int other : {4, 7, 8, 10})
            EXPECT_EQ(manager.GetButtonState(other), 1);
        if (c.running)
        {
            // A running row is stopped again so that the next one can change the mode and begin
            // from a stopped state.
            ASSERT_TRUE(manager.Stop());
        }
    }
}

TEST_F(DisplayMgrTest, EngineForwarders)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    EXPECT_EQ(manager.GetMode(), CW_MODE_STOPWATCH);
    EXPECT_TRUE(manager.Start());
    EXPECT_TRUE(manager.IsRunning());
    CClock::Advance(2500);
    EXPECT_NEAR(manager.GetTime(), 2.5, 1e-6);
    EXPECT_TRUE(manager.Lap());
    EXPECT_TRUE(manager.IsLapping());
    EXPECT_TRUE(manager.Stop());
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_TRUE(manager.Reset());
    EXPECT_EQ(manager.GetTime(), 0.0);

    TIMEDATA parts{};
    // 90061.25 is 86400 + 3600 + 60 + 1.25, which gives one of each unit and 250 thousandths. The
    // parts come out positive, so a caller that needs the sign must take it from the original
    // number.
    CDisplayMgr::ParseTime(-90061.25, &parts);
    EXPECT_EQ(parts.nDays, 1);
    EXPECT_EQ(parts.nHours, 1);
    EXPECT_EQ(parts.nMinutes, 1);
    EXPECT_EQ(parts.nSeconds, 1);
    EXPECT_EQ(parts.nThousandths, 250);

    const DateTime end(2009, 6, 15, 8, 30, 0);
    manager.SetCountdownTime(end);
    EXPECT_EQ(manager.GetClockWorks().m_dtCountdownEnd, end);
}

TEST_F(DisplayMgrTest, NotifyParentIsSynchronous)
{
    int seenBefore = -1;
    // Records how many codes have arrived by the end of each notification. The base class runs
    // first so that its list already includes the current one.
    struct Host : RecordingHost
    {
        bool event(QEvent* e) override
        {
            const bool handled = RecordingHost::event(e);
            if (e->type() == CDisplayNotifyEvent::eventType && seen != nullptr)
                *seen = static_cast<int>(codes.size());
            return handled;
        }
        int* seen = nullptr;
    } other;
    other.seen = &seenBefore;
    CDisplayMgr display;
    display.Initialize(&other, 10);
    for (int code = 0; code <= 10; ++code)
    {
        display.NotifyParent(code);
        // The count is read right after the call without running the event loop. An event that was
        // only queued would leave it at its old value.
        EXPECT_EQ(seenBefore, code + 1) << "handled before NotifyParent returns";
    }
    EXPECT_EQ(other.codes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (CDisplayMgr* sender : other.senders)
        EXPECT_EQ(sender, &display);
    // The host recognizes notifications by this number, so it has to stay the same on both sides.
    EXPECT_EQ(static_cast<int>(CDisplayNotifyEvent::eventType), QEvent::User + 1);
}

TEST_F(DisplayMgrTest, InvalidationReachesTheHostWindow)
{
    // A plain widget with an ordinary manager, to follow an invalidation all the way to a real
    // paint event. The region is accumulated because Qt may deliver the repaint in several events.
    struct PaintedHost : QWidget
    {
        void paintEvent(QPaintEvent* event) override { painted += event->region(); }
        QRegion painted;
    } window;
    window.resize(300, 100);
    window.show();
    // Showing the window causes a full paint of its own; it is handled and forgotten here so that
    // only the manager's repaint is measured.
    QCoreApplication::processEvents();
    window.painted = QRegion();

    CDisplayMgr display;
    display.Initialize(&window, 10);
    display.SetMode(CW_MODE_COUNTDOWN);
    CBar* caption = display.AddBar(barCaption);
    display.SetDisplayPosition(20, 10);
    display.GetDisplaySize(nullptr);
    display.UpdateDisplay(); // the caption's first text repaints its rectangle
    // Qt delays widget updates until events are processed, so nothing would have been painted yet
    // without this call.
    QCoreApplication::processEvents();
    // A caption alone asks for no more than the minimum width, hence 40 columns at the display
    // position.
    EXPECT_EQ(window.painted, QRegion(20, 10, 40, caption->GetHeight()));
}

TEST_F(DisplayMgrTest, DeleteBar)
{
    AddThreeBars();
    EXPECT_TRUE(manager.DeleteBar(time));
    EXPECT_EQ(manager.GetBarCount(), 2);
    // The bottom caption moves from index 2 to 1, so an index kept across a deletion may refer to
    // another bar.
    EXPECT_EQ(manager.GetBar(1), bottom);
    CBar stranger;
    // This bar lives on the stack and was never added, so the manager must refuse it and leave it
    // alone.
    EXPECT_FALSE(manager.DeleteBar(&stranger));
    EXPECT_EQ(manager.GetBar(2), nullptr);
    EXPECT_EQ(manager.GetBar(-1), nullptr);
}
